// The time of each user action in the page, measured in the page: a seeded run of clicks, list
// choices and keys as a user gives them (level up and down, raise and lower lines, class and
// realm changes, a typed level and Enter, undo and redo): clicks and keys through headless
// Chromium's own input, a list's choice as the driver makes it (the events a list sends).
//
// Each action is timed from its input event (the click, the list's change, the key) to the end
// of the frame that shows its result, less the wait for that frame to begin: the page's handlers
// (the engine's work in WebAssembly and the page's changes to its elements), then the browser's
// style, layout and paint of the frame. The listeners that time it sit on the window, first in
// the capture phase and last in the bubble phase, so they bracket every handler of the page
// without changing what any of them does.
//
//   node bench/web/actions.mjs [ACTIONS] [SEED]     (default 400 actions, seed 1)

import {launchBrowser, openPlanner, printTable, quantile, seeded, serveSite, verdict,
        wholeArgument} from './figures.mjs';

const GoalMedian = 1;
const GoalP99 = 4;
const count = wholeArgument(2, 400);
const seed = wholeArgument(3, 1, 0);

function instrument() {
    let armed = null;
    const matches = (event) => armed && armed.type === event.type &&
        (!armed.key || event.key.toLowerCase() === armed.key);
    for (const type of ['click', 'change', 'keydown']) {
        window.addEventListener(type, (event) => {
            if (matches(event) && armed.start === undefined)
                armed.start = performance.now();
        }, true);
        window.addEventListener(type, (event) => {
            const action = armed;
            if (!matches(event) || action.start === undefined || action.handled !== undefined)
                return;
            action.handled = performance.now();
            requestAnimationFrame(() => {
                action.frameStart = performance.now();
                // A task posted from the frame's animation callback runs once the frame is drawn.
                const channel = new MessageChannel();
                channel.port1.onmessage = () => {
                    action.frameEnd = performance.now();
                    action.done();
                };
                channel.port2.postMessage(0);
            });
        });
    }
    const usable = (id) => {
        const e = document.getElementById(id);
        return Boolean(e && !e.disabled && e.offsetParent !== null);
    };
    const buttons = ['cmdLevelUp', 'cmdLevelDown', 'cmdFiveUp', 'cmdFiveDown', 'cmdClear',
                     'cmdCalculate'];
    for (let slot = 0; slot < 8; ++slot)
        for (const part of ['cmdPlus', 'cmdMinus', 'cmdPlus5', 'cmdMinus5'])
            buttons.push(`${part}${slot}`);
    window.__actionTimer = {
        arm(type, key) {
            armed = {type, key};
            armed.finished = new Promise((done) => {
                armed.done = done;
            });
        },
        async result() {
            const action = armed;
            const timedOut = await Promise.race([
                action.finished.then(() => false),
                new Promise((done) => setTimeout(() => done(true), 5000)),
            ]);
            if (timedOut)
                return null;
            return {handler: action.handled - action.start,
                    frame: action.frameEnd - action.frameStart,
                    wall: action.frameEnd - action.start};
        },
        state() {
            const level = document.getElementById('txtLevel');
            return {
                buttons: buttons.filter(usable),
                locked: level.readOnly,
                classes: document.getElementById('cmbClass').options.length,
                classIndex: document.getElementById('cmbClass').selectedIndex,
                realms: document.getElementById('cmbRealm').options.length,
                realmIndex: document.getElementById('cmbRealm').selectedIndex,
                undo: !document.getElementById('mnuUndo').disabled,
                redo: !document.getElementById('mnuRedo').disabled,
            };
        },
    };
}

// What a frame costs this browser with no handler at all, on the start-up plan with its guide
// page: with nothing changed, and with one line's number changed; an action's frame is hardly
// cheaper than the second.
async function frameFloors() {
    const drawn = () => new Promise((done) => requestAnimationFrame(() => {
        const start = performance.now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now() - start);
        channel.port2.postMessage(0);
    }));
    const label = document.getElementById('lblSkill0');
    const shown = label.textContent;
    const idle = [];
    const changed = [];
    for (let i = 0; i < 100; ++i) {
        idle.push(await drawn());
        label.textContent = String(i % 2 ? shown : `${shown}0`);
        changed.push(await drawn());
    }
    label.textContent = shown;
    return {idle, changed};
}

const random = seeded(seed);
const pick = (list) => list[Math.floor(random() * list.length)];
const otherIndex = (n, current) => (current + 1 + Math.floor(random() * (n - 1))) % n;

// What a user may do next, with how often a user does it; each says which event starts it.
function choices(state, page) {
    const list = [];
    const add = (kind, weight, trigger, key, run, prepare) =>
        list.push({kind, weight, trigger, key, run, prepare});
    const level = state.buttons.filter((b) => /^cmd(Level|Five)/.test(b));
    const lines = state.buttons.filter((b) => /^cmd(Plus|Minus)/.test(b));
    if (level.length)
        add('level up or down', 3, 'click', '', () => page.click(`#${pick(level)}`));
    if (lines.length)
        add('raise or lower a line', 5, 'click', '', () => page.click(`#${pick(lines)}`));
    if (state.classes > 1)
        add('class change', 1, 'change', '', () => page.selectOption('#cmbClass', {
            index: otherIndex(state.classes, state.classIndex)}));
    if (state.realms > 1)
        add('realm change', 0.3, 'change', '', () => page.selectOption('#cmbRealm', {
            index: otherIndex(state.realms, state.realmIndex)}));
    if (!state.locked)
        add('typed level + Enter', 2, 'keydown', 'enter', () => page.press('#txtLevel', 'Enter'),
            () => page.fill('#txtLevel', String(1 + Math.floor(random() * 50))));
    if (state.buttons.includes('cmdClear'))
        add('clear', 0.6, 'click', '', () => page.click('#cmdClear'));
    // From the guide's pane, so that the keys undo the plan and not the level box's typing.
    if (state.undo)
        add('undo (Ctrl+Z)', 1.5, 'keydown', 'z', () => page.keyboard.press('Control+z'),
            () => page.focus('#WebBrowser'));
    if (state.redo)
        add('redo (Ctrl+Y)', 3, 'keydown', 'y', () => page.keyboard.press('Control+y'),
            () => page.focus('#WebBrowser'));
    return list;
}

function choose(list) {
    let at = random() * list.reduce((sum, c) => sum + c.weight, 0);
    for (const c of list) {
        at -= c.weight;
        if (at < 0)
            return c;
    }
    return list[list.length - 1];
}

const site = await serveSite();
const browser = await launchBrowser();
const samples = [];
let lost = 0;
let floors;
try {
    const {context, page, problems} = await openPlanner(browser, site);
    floors = await page.evaluate(frameFloors);
    await page.evaluate(instrument);
    for (let i = 0; i < count; ++i) {
        const state = await page.evaluate(() => window.__actionTimer.state());
        const action = choose(choices(state, page));
        if (action.prepare)
            await action.prepare();
        await page.evaluate(([type, key]) => window.__actionTimer.arm(type, key),
                            [action.trigger, action.key]);
        await action.run();
        const timing = await page.evaluate(() => window.__actionTimer.result());
        if (timing)
            samples.push({kind: action.kind, ...timing});
        else
            ++lost;
    }
    await context.close();
    if (problems.length)
        console.log(`the page reported:\n  ${problems.join('\n  ')}`);
} finally {
    await browser.close();
    await site.close();
}

const ms = (value) => value.toFixed(2);
const row = (what, list) => {
    const total = list.map((s) => s.handler + s.frame);
    const handler = list.map((s) => s.handler);
    return [what, list.length, ms(quantile(handler, 0.5)), ms(quantile(handler, 0.99)),
            ms(quantile(total, 0.5)), ms(quantile(total, 0.99)), ms(Math.max(...total))];
};
const kinds = [...new Set(samples.map((s) => s.kind))].sort();
// A page that is not isolated from other origins reads its clock in steps of 0.1 ms.
console.log(`${samples.length} actions in the page (seed ${seed}), ms, measured in the page ` +
            'on its clock (0.1 ms steps)' +
            (lost ? `; ${lost} actions gave no event and are not counted` : ''));
printTable(['action', 'n', 'handlers med', 'p99', 'to frame drawn med', 'p99', 'max'],
           [...kinds.map((kind) => row(kind, samples.filter((s) => s.kind === kind))),
            row('all actions', samples)]);
console.log();
console.log('frames with no handler, on the start-up plan, for the floor (ms):');
printTable(['frame', 'n', 'med', 'p99'], [
    ['nothing changed', floors.idle.length, ms(quantile(floors.idle, 0.5)),
     ms(quantile(floors.idle, 0.99))],
    ['one line\'s number changed', floors.changed.length, ms(quantile(floors.changed, 0.5)),
     ms(quantile(floors.changed, 0.99))],
]);
const all = samples.map((s) => s.handler + s.frame);
const wall = samples.map((s) => s.wall);
console.log();
console.log('"to frame drawn": from the input event to the end of the frame that shows the ' +
            'result,\nless the wait for that frame to begin ' +
            `(with the wait: median ${ms(quantile(wall, 0.5))}, p99 ${ms(quantile(wall, 0.99))})`);
const handlers = samples.map((s) => s.handler);
const goals = (what, values) => console.log(
    `${what}: goal median <= ${GoalMedian} ms ${verdict(quantile(values, 0.5), GoalMedian)}, ` +
    `goal p99 <= ${GoalP99} ms ${verdict(quantile(values, 0.99), GoalP99)}`);
goals('to the frame drawn', all);
goals('the handlers alone', handlers);
