// The planner's controls, made from the design table at the places and sizes the desktop window
// has at scale 1, and the document's screen shown on them. Every text that comes from a plan goes
// in as text, never as markup.

import {MenuBarHeight} from './menus.js';

const SkillParts = ['cmdMinus5', 'cmdMinus', 'lblSkill', 'cmdPlus', 'cmdPlus5'];

// "Le&vel:" as text with its access key underlined, and the key itself.
export function captionInto(element, caption) {
    element.replaceChildren();
    let key = '';
    for (let i = 0; i < caption.length; ++i) {
        const c = caption[i];
        if (c === '&' && i + 1 < caption.length) {
            const next = caption[++i];
            if (next !== '&' && !key) {
                key = next.toLowerCase();
                const u = document.createElement('span');
                u.className = 'accessKey';
                u.textContent = next;
                element.append(u);
                continue;
            }
            element.append(next);
            continue;
        }
        element.append(c);
    }
    return key;
}

export function plainCaption(caption) {
    return caption.replace(/&(.)/g, '$1');
}

function place(element, c, dx = 0, dy = 0) {
    element.style.left = `${c.left + dx}px`;
    element.style.top = `${c.top + dy}px`;
    element.style.width = `${c.width}px`;
    element.style.height = `${c.height}px`;
}

function applyFont(element, font) {
    if (font.face === 'Arial')
        element.classList.add('arial');
    element.style.fontSize = `${font.points}pt`;
    if (font.bold)
        element.style.fontWeight = 'bold';
}

function arrowPicture(direction, colour) {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 32 32');
    svg.setAttribute('aria-hidden', 'true');
    const path = document.createElementNS(ns, 'path');
    path.setAttribute('d', direction === 'left' ? 'M4 16 L16 4 L16 11 L28 11 L28 21 L16 21 L16 28 Z'
                                                : 'M28 16 L16 4 L16 11 L4 11 L4 21 L16 21 L16 28 Z');
    path.setAttribute('fill', colour);
    svg.append(path);
    return svg;
}

export class PlannerWindow {
    constructor(design, root) {
        this.design = design;
        this.root = root;
        this.byName = new Map();
        this.accessKeys = new Map();
        this.shown = {};
        this.controls = new Map();
        for (const c of design.controls)
            this.controls.set(c.slot >= 0 && c.parent !== 'fraSkill' ? `${c.name}${c.slot}` : c.name, c);
        const colours = design.colours;
        root.style.setProperty('--caption', colours.caption);
        root.style.setProperty('--points', colours.points);
        root.style.setProperty('--points-ground', colours.pointsGround);
    }

    control(name) {
        const c = this.controls.get(name);
        if (!c)
            throw new Error(`no control ${name} in the layout`);
        return c;
    }

    element(name) {
        return this.byName.get(name);
    }

    // The client area under the menu bar: the guide's pane first, so that the planner's pane is
    // drawn over their one-pixel overlap; the controls in the order the Tab key walks.
    build(client) {
        const frame = this.control('Frame1');
        const browserFrame = this.control('fraBrowser');
        const window = this.control('frmPlanwick');
        client.style.width = `${window.width}px`;
        client.style.height = `${window.height}px`;
        this.root.style.width = `${window.width}px`;

        const fraBrowser = document.createElement('div');
        fraBrowser.id = 'fraBrowser';
        fraBrowser.className = 'pane';
        place(fraBrowser, browserFrame);
        const pane = document.createElement('div');
        pane.id = 'Frame1';
        pane.className = 'pane';
        place(pane, frame);
        client.append(pane, fraBrowser);
        this.byName.set('fraBrowser', fraBrowser);
        this.byName.set('Frame1', pane);

        const line1 = document.createElement('div');
        line1.id = 'Line1';
        line1.className = 'control';
        place(line1, this.control('Line1'));
        pane.append(line1);

        const make = (name, tag) => {
            const c = this.control(name);
            const e = document.createElement(tag);
            e.id = name;
            e.className = 'control';
            place(e, c);
            applyFont(e, c.font);
            if (c.spoken)
                e.setAttribute('aria-label', c.spoken);
            this.byName.set(name, e);
            return e;
        };
        const button = (name) => {
            const b = make(name, 'button');
            b.type = 'button';
            const key = captionInto(b, this.control(name).caption);
            if (key)
                this.accessKeys.set(key, b);
            return b;
        };

        const cmbRealm = make('cmbRealm', 'select');
        for (const realm of this.design.realms)
            cmbRealm.append(new Option(realm, realm));
        cmbRealm.selectedIndex = -1;
        const cmbClass = make('cmbClass', 'select');
        const label1 = make('Label1', 'label');
        label1.htmlFor = 'txtLevel';
        const levelKey = captionInto(label1, this.control('Label1').caption);
        const txtLevel = make('txtLevel', 'input');
        txtLevel.type = 'text';
        txtLevel.value = this.control('txtLevel').caption;
        // As long as the desktop's box takes.
        txtLevel.maxLength = 32767;
        txtLevel.spellcheck = false;
        txtLevel.autocomplete = 'off';
        this.accessKeys.set(levelKey, txtLevel);
        pane.append(cmbRealm, cmbClass, label1);
        // The level box before the buttons around it, as the desktop's Tab walks them.
        pane.append(txtLevel, button('cmdFiveDown'), button('cmdLevelDown'), button('cmdLevelUp'),
                    button('cmdFiveUp'));
        const label2 = make('Label2', 'div');
        label2.classList.add('label');
        label2.textContent = plainCaption(this.control('Label2').caption);
        const points = make('lblPoints', 'div');
        points.textContent = this.control('lblPoints').caption;
        // The shown number is what a screen reader reads; this says what it is.
        points.setAttribute('role', 'status');
        points.setAttribute('aria-description', 'Points left');
        pane.append(label2, points, button('cmdCalculate'), button('cmdClear'));

        this.lines = [];
        for (let slot = 0; slot < 8; ++slot)
            pane.append(this.buildLine(slot));

        const guide = make('WebBrowser', 'div');
        guide.classList.remove('control');
        guide.tabIndex = 0;
        guide.setAttribute('role', 'document');
        guide.setAttribute('aria-label', 'Guide');
        fraBrowser.append(guide);

        // The arrows belong to the planner's pane, which cuts them off at its lower edge, but
        // come after the guide in the Tab order.
        const clip = document.createElement('div');
        clip.id = 'arrowClip';
        place(clip, frame);
        client.append(clip);
        for (const [name, direction, tip] of [['imgBack', 'left', this.design.backTip],
                                              ['imgForward', 'right', this.design.forwardTip]]) {
            const a = make(name, 'div');
            a.className = 'arrow';
            a.tabIndex = 0;
            a.setAttribute('role', 'button');
            a.title = tip;
            a.append(arrowPicture(direction, this.design.colours.arrow));
            clip.append(a);
        }
        this.layOut(window.height);
    }

    buildLine(slot) {
        const c = this.control(`fraSkill${slot}`);
        const frame = document.createElement('div');
        frame.id = `fraSkill${slot}`;
        frame.className = 'skillFrame';
        place(frame, c);
        applyFont(frame, c.font);
        // A place in the Tab walk without being a stop: the focus stays here when the line is
        // omitted by key, and Insert takes it back.
        frame.tabIndex = -1;
        frame.setAttribute('role', 'group');
        const caption = document.createElement('span');
        caption.className = 'skillCaption';
        frame.append(caption);
        const parts = {};
        for (const name of SkillParts) {
            const p = this.control(name);
            const e = document.createElement(name === 'lblSkill' ? 'div' : 'button');
            e.id = `${name}${slot}`;
            e.className = name === 'lblSkill' ? 'control skillValue' : 'control';
            // Inside the frame's border, as a group box's children are placed.
            place(e, p, -1, -1);
            applyFont(e, p.font);
            if (name === 'lblSkill') {
                e.textContent = p.caption;
            } else {
                e.type = 'button';
                e.textContent = plainCaption(p.caption);
            }
            parts[name] = e;
            frame.append(e);
            this.byName.set(e.id, e);
        }
        this.byName.set(frame.id, frame);
        this.lines.push({frame, caption, parts});
        this.nameLine(slot, '');
        return frame;
    }

    nameLine(slot, name) {
        const line = this.lines[slot];
        line.caption.textContent = name;
        line.frame.setAttribute('aria-label', name);
        const skill = name || 'this skill';
        for (const part of ['cmdMinus5', 'cmdMinus', 'cmdPlus', 'cmdPlus5'])
            line.parts[part].setAttribute('aria-label', this.control(part).spoken.replace('%1', skill));
        line.parts.lblSkill.setAttribute('aria-description', name);
    }

    // The panes follow the window's height as the desktop's do; the arrows show only in a window
    // taller than the folded one.
    layOut(clientHeight) {
        const h = this.design.heights;
        const outer = clientHeight + (this.root.querySelector('#menuBar') ? MenuBarHeight : 0);
        const window = this.control('frmPlanwick');
        const width = window.width - h.paneWidthMargin;
        const browser = this.element('fraBrowser');
        const paneHeight = Math.max(0, outer - h.collapsed);
        browser.style.width = `${width}px`;
        browser.style.height = `${paneHeight}px`;
        browser.hidden = paneHeight === 0;
        const guide = this.element('WebBrowser');
        guide.style.width = `${width}px`;
        guide.style.height = `${paneHeight}px`;
        this.root.querySelector('#client').style.height = `${clientHeight}px`;
        for (const name of ['imgBack', 'imgForward'])
            this.element(name).hidden = outer <= h.images;
        this.outerHeight = outer;
    }

    // Shows what changed since the last screen.
    show(screen) {
        const was = this.shown;
        const e = (name) => this.byName.get(name);
        if (was.realm !== screen.realm)
            e('cmbRealm').selectedIndex = screen.realm;
        const classes = screen.classes.join('\n');
        if (was.classes !== classes) {
            const list = e('cmbClass');
            list.replaceChildren(...screen.classes.map((name) => new Option(name, name)));
            list.selectedIndex = screen.classPosition;
        } else if (was.classPosition !== screen.classPosition) {
            e('cmbClass').selectedIndex = screen.classPosition;
        }
        const level = e('txtLevel');
        if (level.value !== screen.levelText)
            level.value = screen.levelText;
        if (was.entryOpen !== screen.entryOpen) {
            level.readOnly = !screen.entryOpen;
            e('cmdCalculate').disabled = !screen.entryOpen;
        }
        if (was.caption !== screen.caption)
            e('lblPoints').textContent = screen.caption;
        const lines = was.lines || [];
        screen.lines.forEach((line, slot) => {
            const before = lines[slot] || {};
            const shown = this.lines[slot];
            if (before.name !== line.name)
                this.nameLine(slot, line.name);
            if (before.visible !== line.visible)
                shown.frame.hidden = !line.visible;
            if (before.value !== line.value)
                shown.parts.lblSkill.textContent = line.value;
            if (before.active !== line.active) {
                shown.frame.classList.toggle('omitted', !line.active);
                for (const part of ['cmdMinus5', 'cmdMinus', 'cmdPlus', 'cmdPlus5'])
                    shown.parts[part].disabled = !line.active;
                shown.frame.setAttribute('aria-disabled', String(!line.active));
            }
            if (before.tip !== line.tip || before.active !== line.active) {
                shown.frame.title = line.tip
                    ? `${line.tip}\n${line.active ? this.design.omitKeyHint
                                                  : this.design.activateKeyHint}`
                    : '';
                shown.frame.dataset.tip = line.tip;
            }
        });
        this.shown = {...screen, classes};
    }
}
