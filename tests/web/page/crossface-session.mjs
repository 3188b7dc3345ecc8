// The page's half of the cross-face sessions, and what both halves share: seeded random sessions
// of user actions, made up step by step from what the page shows, done on the page as a user
// does them, and then given to the desktop's driver (tests/web/crossface_desktop.cpp), whose
// states are compared line by line with the page's.
//
// An action is one JSON object (click, dblclick, key, choose, type, shortcut, wait; the desktop
// driver also takes save, open and paste, which the page does through its menus), a state one
// line of JSON with the keys in the order the desktop driver writes them.

import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPlanner, shownState } from './harness.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
export const buildDir = resolve(process.env.PLANWICK_BUILD ?? join(here, '../../../build'));
export const desktopDriver = join(buildDir, 'tests/web/crossface_desktop');
export const desktopProgram = join(buildDir, 'bin/planwick');

// Why the desktop half cannot run, or null: the session driver and the program, which the
// native build makes together.
export function desktopMissing() {
    const missing = [desktopDriver, desktopProgram].find((path) => !existsSync(path));
    if (!missing)
        return null;
    return `no ${missing}: build the native tree (cmake --preset default ` +
        '&& cmake --build --preset default) or name its folder in PLANWICK_BUILD';
}

export const RefusalCaption = 'Free Up Points';
// The refusal caption goes back to the points after 1.5 s on both faces.
const RefusalWait = 1600;
// A user has no more patience than this with one control.
const ActionTimeout = 5000;

// A small, well-mixed generator of 32-bit numbers from a seed, so that a session is the same
// every time its seed is run.
export function mulberry32(seed) {
    let a = seed >>> 0;
    const next = () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    return {
        next,
        below: (n) => Math.floor(next() * n),
        pick: (items) => items[Math.floor(next() * items.length)],
    };
}

// What a user types into the level box: good levels, the edges of the rules' ranges (whole
// levels to 40, half ones above), and texts the rules refuse or read only in part.
export const TypedLevels = [
    '5', '6', '12', '20', '33', '39', '40', '40.5', '41', '45', '45.5', '47.5', '49', '49.5', '50',
    '50.0', '51', '99', '4', '0', '05', '5.0', '7.25', '49.9', '45.', '.5', '40,5', '1,5', '-5',
    ' 12', '12 ', '4 5', '4a', 'abc', 'x', 'e', '1e1', '0x10', '',
];

const LevelButtons = ['cmdFiveDown', 'cmdLevelDown', 'cmdLevelUp', 'cmdFiveUp', 'cmdCalculate',
    'cmdClear'];
const LineButtons = ['cmdMinus5', 'cmdMinus', 'cmdPlus', 'cmdPlus5'];

// The next action, drawn from what the page shows now. Only what a user can do is drawn: a key
// only on a control that takes the focus (shown and enabled), a click only on an enabled
// control, a list's item only among its items.
//
// The refusal caption is the one thing on screen that time changes, and the two faces take
// their steps at different speeds. So while it shows, the next action is one whose result does
// not depend on whether it has gone back yet: a step down (refused again, or done and showing
// the points), Clear, an undo or redo that has a step to take (each shows the points), or a wait
// long enough for it to go back on both.
//
// A session goes through moods of some tens of steps each, as a user does: climbing the levels,
// spending the points, stepping down into refusals, or a bit of everything; so that it reaches
// level 50, long lines, omitted lines and refusals alike.
export const Moods = {
    climb: { cmdLevelUp: 3, cmdFiveUp: 3, cmdCalculate: 2, Enter: 2, type: 1.5 },
    spend: { cmdPlus: 3, cmdPlus5: 3 },
    descend: { cmdLevelDown: 3, cmdFiveDown: 4, cmdMinus: 2, cmdMinus5: 2 },
    mixed: {},
};

export function nextAction(rng, view, session) {
    const { state } = view;
    const mood = Moods[session.mood] ?? {};
    const choices = [];
    const add = (weight, make, kind) => {
        if (weight > 0)
            choices.push([weight * (mood[kind] ?? 1), make]);
    };
    const open = !state.locked;
    const shown = [];
    const active = [];
    const omitted = [];
    state.lines.forEach((line, slot) => {
        if (!view.visible[slot])
            return;
        shown.push(slot);
        (line.omitted ? omitted : active).push(slot);
    });

    if (state.points === RefusalCaption) {
        add(3, () => ({ act: 'click', id: 'cmdLevelDown' }));
        add(1, () => ({ act: 'click', id: 'cmdFiveDown' }));
        add(1, () => ({ act: 'click', id: 'cmdClear' }));
        add(view.undo ? 3 : 0, () => ({ act: 'shortcut', keys: 'Ctrl+Z' }));
        add(view.redo ? 1 : 0, () => ({ act: 'shortcut', keys: 'Ctrl+Y' }));
        add(session.waits > 0 ? 1.5 : 0, () => {
            --session.waits;
            return { act: 'wait', ms: RefusalWait };
        });
    } else {
        add(10, () => ({ act: 'click', id: 'cmdLevelUp' }), 'cmdLevelUp');
        add(5, () => ({ act: 'click', id: 'cmdFiveUp' }), 'cmdFiveUp');
        add(5, () => ({ act: 'click', id: 'cmdLevelDown' }), 'cmdLevelDown');
        add(2, () => ({ act: 'click', id: 'cmdFiveDown' }), 'cmdFiveDown');
        add(open ? 5 : 0, () => ({ act: 'click', id: 'cmdCalculate' }), 'cmdCalculate');
        add(0.7, () => ({ act: 'click', id: 'cmdClear' }));
        if (active.length) {
            add(12, () => ({ act: 'click', id: `cmdPlus${rng.pick(active)}` }), 'cmdPlus');
            add(5, () => ({ act: 'click', id: `cmdPlus5${rng.pick(active)}` }), 'cmdPlus5');
            add(5, () => ({ act: 'click', id: `cmdMinus${rng.pick(active)}` }), 'cmdMinus');
            add(2, () => ({ act: 'click', id: `cmdMinus5${rng.pick(active)}` }), 'cmdMinus5');
            add(1.5, () => ({ act: 'key', id: `${rng.pick(LineButtons)}${rng.pick(active)}`,
                key: 'Delete' }));
        }
        add(shown.length ? 2.5 : 0, () => ({ act: 'dblclick', id: `fraSkill${rng.pick(shown)}` }));
        add(omitted.length ? 1.5 : 0, () => ({ act: 'key', id: `fraSkill${rng.pick(omitted)}`,
            key: 'Insert' }));
        add(active.length ? 0.2 : 0, () => ({ act: 'key', id: `fraSkill${rng.pick(active)}`,
            key: 'Insert' }));
        add(0.3, () => ({ act: 'key', key: 'Delete',
            id: rng.pick(LevelButtons.filter((b) => open || b !== 'cmdCalculate')) }));
        add(open ? 4 : 1, () => ({ act: 'key', id: 'txtLevel', key: 'Enter' }), 'Enter');
        add(open ? 30 : 0.4, () => ({ act: 'type', id: 'txtLevel', text: rng.pick(TypedLevels) }),
            'type');
        add(0.8, () => ({ act: 'choose', id: 'cmbRealm', index: rng.below(state.realms.length) }));
        add(state.classes.length ? 1.8 : 0,
            () => ({ act: 'choose', id: 'cmbClass', index: rng.below(state.classes.length) }));
        add(view.undo ? 5 : 0.2, () => ({ act: 'shortcut', keys: 'Ctrl+Z' }));
        add(view.redo ? 15 : 0.2, () => ({ act: 'shortcut', keys: 'Ctrl+Y' }));
    }
    let x = rng.next() * choices.reduce((sum, [w]) => sum + w, 0);
    for (const [weight, make] of choices) {
        x -= weight;
        if (x < 0)
            return make();
    }
    return choices[choices.length - 1][1]();
}

// A point on the frame that no child covers: its caption, as on the desktop.
async function frameCaptionPoint(page, id) {
    return page.evaluate((frameId) => {
        const frame = document.getElementById(frameId);
        const caption = frame.querySelector('.skillCaption').getBoundingClientRect();
        if (caption.width > 0 && caption.height > 0)
            return { x: caption.left + caption.width / 2, y: caption.top + caption.height / 2 };
        const r = frame.getBoundingClientRect();
        return { x: r.left + 2, y: r.top + 2 };
    }, id);
}

// Does an action on the page as a user does it: the mouse on the control, the focus on it and
// the key, the list's item, the box's text selected and typed over, the window's keys away from
// the level box (whose own undo would take Ctrl+Z).
export async function perform(page, action) {
    const at = `#${action.id}`;
    switch (action.act) {
    case 'click':
        await page.click(at, { timeout: ActionTimeout });
        break;
    case 'dblclick': {
        const { x, y } = await frameCaptionPoint(page, action.id);
        await page.mouse.dblclick(x, y);
        break;
    }
    case 'key':
        await page.focus(at, { timeout: ActionTimeout });
        await page.keyboard.press(action.key);
        break;
    case 'choose':
        await page.selectOption(at, { index: action.index }, { timeout: ActionTimeout });
        break;
    case 'type':
        await page.click(at, { timeout: ActionTimeout });
        await page.keyboard.press('Control+A');
        if (action.text)
            await page.keyboard.type(action.text);
        break;
    case 'shortcut':
        await page.evaluate(() => document.activeElement?.blur());
        await page.keyboard.press(action.keys.replace('Ctrl', 'Control'));
        break;
    case 'wait':
        await page.waitForTimeout(action.ms);
        break;
    default:
        throw new Error(`the page driver has no action "${action.act}"`);
    }
}

// The state line of a step, keys in the desktop's order; the page's address holds no code
// where the desktop's Copy Plan Code refuses.
export async function stateLine(page, step) {
    const shown = await shownState(page);
    return { step, ...shown, code: shown.code || null };
}

// What the next action is drawn from: the state, and what a user sees beside it (which lines
// are shown, whether Undo and Redo have a step to take).
async function view(page, step) {
    const state = await stateLine(page, step);
    const extra = await page.evaluate(() => ({
        visible: [...Array(8).keys()].map((i) => !document.getElementById(`fraSkill${i}`).hidden),
        undo: !document.getElementById('mnuUndo').disabled,
        redo: !document.getElementById('mnuRedo').disabled,
    }));
    return { state, ...extra };
}

// A seeded session of `steps` actions made up and done on a fresh page; its actions and the
// page's state before the first (step -1) and after each.
export async function runPageSession(browser, site, seed, steps, { waits = 4 } = {}) {
    const rng = mulberry32(seed);
    const session = { waits, mood: 'mixed' };
    const { context, page, problems } = await openPlanner(browser, site);
    try {
        const actions = [];
        let now = await view(page, -1);
        const states = [now.state];
        for (let step = 0; step < steps; ++step) {
            if (step % 40 === 0)
                session.mood = rng.pick(Object.keys(Moods));
            const action = nextAction(rng, now, session);
            actions.push(action);
            await perform(page, action);
            now = await view(page, step);
            states.push(now.state);
        }
        return { actions, states, problems, page, context };
    } catch (error) {
        await context.close();
        throw error;
    }
}

export async function writeActions(path, actions) {
    await writeFile(path, actions.map((a) => JSON.stringify(a)).join('\n') + '\n');
}

// Runs a program of the native build to its end: its status, stdout and stderr. It is ended by
// its own id should it outlive `timeout`.
export function runProgram(program, args, { timeout = 240000, env = {} } = {}) {
    return new Promise((done, fail) => {
        const child = spawn(program, args, {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', ...env },
            stdio: ['ignore', 'pipe', 'pipe'],
        });
        let stdout = '';
        let stderr = '';
        child.stdout.setEncoding('utf8').on('data', (d) => { stdout += d; });
        child.stderr.setEncoding('utf8').on('data', (d) => { stderr += d; });
        const timer = setTimeout(() => {
            stderr += `\n(ended after ${timeout} ms)`;
            child.kill('SIGKILL');
        }, timeout);
        child.on('error', (error) => {
            clearTimeout(timer);
            fail(error);
        });
        child.on('close', (status, signal) => {
            clearTimeout(timer);
            done({ status: status ?? signal, stdout, stderr });
        });
    });
}

// The desktop's states for an actions file, parsed.
export async function runDesktop(actionsPath) {
    const run = await runProgram(desktopDriver, [actionsPath]);
    const states = run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    return { ...run, states };
}

// The first step at which the two faces' states differ, as a message naming both; null when
// they agree at every step.
export function firstDifference(actions, pageStates, desktopStates) {
    const count = Math.max(pageStates.length, desktopStates.length);
    for (let i = 0; i < count; ++i) {
        const a = pageStates[i];
        const b = desktopStates[i];
        const one = JSON.stringify(a);
        const other = JSON.stringify(b);
        if (one === other)
            continue;
        const step = i - 1;
        const fields = a && b ? Object.keys(a).filter((k) =>
            JSON.stringify(a[k]) !== JSON.stringify(b[k])) : [];
        return [
            `step ${step}` + (step >= 0 ? ` after ${JSON.stringify(actions[step])}` : ' (start)') +
                (fields.length ? `, differing in ${fields.join(', ')}` : ''),
            step > 0 ? `  the step before: ${JSON.stringify(actions[step - 1])}` : null,
            `  page:    ${one ?? '(no state)'}`,
            `  desktop: ${other ?? '(no state)'}`,
        ].filter(Boolean).join('\n');
    }
    return null;
}

// What a session went through, to tell whether it reached the states worth comparing.
export function sessionSummary(actions, states) {
    // Each kind of action, keys and lists told apart.
    const kinds = {};
    for (const a of actions) {
        const kind = a.act === 'key' ? `key ${a.key}` : a.act === 'shortcut' ? a.keys
            : a.act === 'choose' ? `choose ${a.id}` : a.act;
        kinds[kind] = (kinds[kind] ?? 0) + 1;
    }
    return {
        kinds,
        atFifty: states.filter((s) => s.level === '50' && s.locked).length,
        halfLevels: states.filter((s) => /\.5$/.test(s.level)).length,
        refusals: states.filter((s) => s.points === RefusalCaption).length,
        omittedLines: Math.max(...states.map((s) => s.lines.filter((l) => l.omitted).length)),
        highestValue: Math.max(...states.flatMap((s) => s.lines.map((l) => Number(l.value) || 0))),
        realms: new Set(states.map((s) => s.realm)).size,
        classes: new Set(states.map((s) => `${s.realm}/${s.class}`)).size,
        badLevelTexts: states.filter((s) => !/^\d+(\.5)?$/.test(s.level)).length,
    };
}
