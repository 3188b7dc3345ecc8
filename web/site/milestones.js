// The milestones panel: the road of the plan, one row per milestone in level order and the plan
// on screen last, as the document lays it out (PlanRoad). The page only shows the rows and hands
// the document what the user does with one: open it, or remove it, each one step of its own.

import {Panel, patchRows, placePanels} from './panel.js';

const Changed = 'changed since the row before';
const Lowered = 'lowered since the row before: a respecialisation';
const Mark = {lowered: '\u2193 '};

// The slots any row's class uses, each headed by its skill when every row has the same one
// there, else by its place ("Line 3"), and then each row names its own.
function slotColumns(road) {
    const columns = [];
    for (let slot = 0; slot < 8; ++slot) {
        const names = new Set(road.map((row) => row.lines[slot].name).filter(Boolean));
        if (names.size)
            columns.push({slot, heading: names.size === 1 ? [...names][0] : `Line ${slot + 1}`});
    }
    return columns;
}

function cell(tag, text, {changed = false, lowered = false, description = ''} = {}) {
    const c = document.createElement(tag);
    if (lowered) {
        const mark = document.createElement('span');
        mark.className = 'roadMark';
        mark.setAttribute('aria-hidden', 'true');
        mark.textContent = Mark.lowered;
        c.append(mark);
    }
    c.append(text);
    if (changed)
        c.classList.add('changed');
    if (lowered)
        c.classList.add('lowered');
    const said = [lowered ? Lowered : changed ? Changed : '', description].filter(Boolean);
    if (said.length)
        c.setAttribute('aria-description', said.join('; '));
    return c;
}

function signed(n) {
    return n < 0 ? `\u2212${-n}` : `+${n}`;
}

export class MilestonesPanel extends Panel {
    // onOpen and onRemove are given a milestone row's level, in ten-thousandths; markKeys are
    // Mark Milestone's keys, which the empty road's line names.
    constructor(title, {onOpen, onRemove, markKeys}) {
        super('frmMilestones', title);
        this.markKeys = markKeys;
        this.onOpen = onOpen;
        this.onRemove = onRemove;
        this.road = [];
        this.rowKeys = [];
        this.selected = 0;
        // The row kept selected through a change of the road: a milestone's level, or the plan
        // on screen.
        this.selectedLevel = null;

        this.table = document.createElement('table');
        this.table.id = 'lstMilestones';
        this.table.setAttribute('role', 'grid');
        this.table.setAttribute('aria-readonly', 'true');
        this.table.setAttribute('aria-label', title);
        this.head = document.createElement('thead');
        this.rows = document.createElement('tbody');
        this.table.append(this.head, this.rows);
        const scroller = document.createElement('div');
        scroller.className = 'panelTable';
        scroller.append(this.table);

        this.legend = document.createElement('p');
        this.legend.id = 'lblMilestonesLegend';
        this.legend.className = 'panelLegend';

        const buttons = document.createElement('div');
        buttons.className = 'buttons';
        this.openButton = this.button('cmdOpenMilestone', 'Open Milestone', 'Enter',
                                      () => this.openSelected());
        this.removeButton = this.button('cmdRemoveMilestone', 'Remove Milestone', 'Delete',
                                        () => this.removeSelected());
        buttons.append(this.openButton, this.removeButton);
        this.body.append(scroller, this.legend, buttons);

        this.rows.addEventListener('keydown', (event) => this.key(event));
        this.rows.addEventListener('click', (event) => {
            const row = event.target.closest('tr');
            if (row)
                this.select(Number(row.dataset.row), true);
        });
        this.rows.addEventListener('dblclick', (event) => {
            const row = event.target.closest('tr');
            if (row) {
                this.select(Number(row.dataset.row), true);
                this.openSelected();
            }
        });
    }

    button(id, caption, keys, run) {
        const b = document.createElement('button');
        b.type = 'button';
        b.id = id;
        b.textContent = caption;
        b.setAttribute('aria-keyshortcuts', keys);
        b.addEventListener('click', run);
        return b;
    }

    focusInside() {
        this.rowElement(this.selected)?.focus();
    }

    rowElement(index) {
        return this.rows.children[index];
    }

    selectedRow() {
        return this.road[this.selected];
    }

    // The road as it stands now, the selection kept on the same milestone (or on the row that
    // took the place of one removed). Only the rows that changed are made anew: as the user
    // plans, that is the last row alone.
    update(road) {
        const hadFocus = this.rows.contains(document.activeElement);
        this.road = road;
        const at = road.findIndex((row) => this.selectedLevel === 'screen'
            ? row.milestone < 0 : row.milestone >= 0 && row.level === this.selectedLevel);
        this.selected = at >= 0 ? at : Math.min(this.selected, road.length - 1);
        this.draw();
        this.select(this.selected, hadFocus);
    }

    draw() {
        const columns = slotColumns(this.road);
        const headings = ['Level', 'Class', 'Points', ...columns.map((c) => c.heading), 'Spent'];
        const headingsKey = JSON.stringify(headings);
        if (headingsKey !== this.headingsKey) {
            this.headingsKey = headingsKey;
            const top = document.createElement('tr');
            for (const heading of headings) {
                const th = document.createElement('th');
                th.scope = 'col';
                th.textContent = heading;
                top.append(th);
            }
            this.head.replaceChildren(top);
        }
        const last = this.road.length - 1;
        if (last === 0 && this.legendFor !== 'empty') {
            this.legendFor = 'empty';
            const keys = this.markKeys ? ` (${this.markKeys})` : '';
            this.legend.replaceChildren(`No milestones yet: Mark Milestone${keys} keeps the plan ` +
                                        'on screen as the milestone of its level.');
        } else if (last > 0 && this.legendFor !== 'road') {
            this.legendFor = 'road';
            const mark = document.createElement('span');
            mark.className = 'changed';
            mark.textContent = 'Bold';
            this.legend.replaceChildren(mark, ': changed since the row above. ',
                                        Mark.lowered.trim(), ': lowered, a respecialisation. ' +
                                        'The last row is the plan on screen.');
        }
        const keys = this.road.map((row, index) =>
            `${headingsKey}${index}/${last}${JSON.stringify(row)}`);
        const reshaped = keys.length !== this.rowKeys.length || keys[0] !== this.rowKeys[0];
        this.rowKeys = patchRows(this.rows, this.rowKeys, keys,
                                 (index) => this.makeRow(index, columns));
        // A table of other columns or rows may no longer fit beside the window.
        if (reshaped && this.isOpen)
            placePanels();
    }

    makeRow(index, columns) {
        const row = this.road[index];
        const last = index === this.road.length - 1;
        const tr = document.createElement('tr');
        tr.id = `rowMilestone${index}`;
        tr.dataset.row = String(index);
        tr.tabIndex = -1;
        tr.setAttribute('aria-selected', 'false');
        if (last)
            tr.classList.add('onScreen');
        const level = cell('th', last ? `${row.levelText} (on screen)` : row.levelText);
        level.scope = 'row';
        tr.append(level);
        tr.append(cell('td', row.className, {changed: row.classChanged, description: row.realm}));
        tr.append(cell('td', String(row.points)));
        for (const {slot, heading} of columns) {
            const line = row.lines[slot];
            if (!line.name) {
                // A slot the class before used is a change of its own, as the desktop marks it.
                tr.append(cell('td', '\u2014', {changed: line.changed,
                                                 description: 'not a line of this class'}));
                continue;
            }
            const named = line.name === heading ? '' : `${line.name} `;
            const text = `${named}${line.value}${line.omitted ? ' (omitted)' : ''}`;
            const c = cell('td', text, {
                changed: line.changed,
                lowered: line.lowered,
                description: line.nameBefore ? `in place of ${line.nameBefore}` : '',
            });
            if (line.nameBefore)
                c.title = `In place of ${line.nameBefore}`;
            tr.append(c);
        }
        // What the row spent beyond the row before (the first: beyond a fresh plan), as the
        // desktop's window shows it: nothing where it spent the same.
        const since = row.spentSince !== 0 ? ` (${signed(row.spentSince)})` : '';
        tr.append(cell('td', `${row.spent}${since}`));
        return tr;
    }

    select(index, focus) {
        if (!this.road.length)
            return;
        this.selected = Math.max(0, Math.min(index, this.road.length - 1));
        const row = this.selectedRow();
        this.selectedLevel = row.milestone < 0 ? 'screen' : row.level;
        [...this.rows.rows].forEach((tr, i) => {
            const on = i === this.selected;
            if (tr.tabIndex !== (on ? 0 : -1)) {
                tr.setAttribute('aria-selected', String(on));
                tr.tabIndex = on ? 0 : -1;
            }
        });
        const isMilestone = row.milestone >= 0;
        this.openButton.disabled = !isMilestone;
        this.removeButton.disabled = !isMilestone;
        const selected = this.rowElement(this.selected);
        if (focus && selected && document.activeElement !== selected)
            selected.focus();
    }

    openSelected() {
        const row = this.selectedRow();
        if (row && row.milestone >= 0)
            this.onOpen(row.level);
    }

    removeSelected() {
        const row = this.selectedRow();
        if (!row || row.milestone < 0)
            return;
        const fromButton = document.activeElement === this.removeButton;
        this.onRemove(row.level);
        // The button of a row that is gone hands the focus to the rows, as Delete leaves it.
        if (fromButton && this.removeButton.disabled)
            this.focusInside();
    }

    key(event) {
        if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey)
            return;
        const moves = {
            ArrowDown: this.selected + 1,
            ArrowUp: this.selected - 1,
            Home: 0,
            End: this.road.length - 1,
            PageDown: this.selected + 5,
            PageUp: this.selected - 5,
        };
        if (event.key in moves)
            this.select(moves[event.key], true);
        else if (event.key === 'Enter')
            this.openSelected();
        else if (event.key === 'Delete')
            this.removeSelected();
        else
            return;
        event.preventDefault();
    }
}
