// The page's main paths, through the clicks and keys a user gives: the lists, the buttons, the
// level box and its lock, the refusal, the menus, the guide pane, Hide Browser, the About boxes
// and the plan link. Expected values are the desktop window's: its recorded session
// (../session.states.jsonl) and the figures its own tests check.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import {
    addressOf, brief, chooseMenuItem, guideTitle, itemCaption, noticeOf, openPlanner, plannerSuite, pressOnWindow, shownState, typeLevel,
} from './harness.mjs';

const StartCode = 'PW1ADDUADgAAAAAAAAA4e0';
// Berserker at 20 with 100 points, Left Axe at 20 and Parry omitted.
const BerserkerCode = 'PW1XsNQAZCcAAAAx48';
const OmitTip = 'Double click to omit skill';
const ActivateTip = 'Double click to activate skill';

// Cases of one group run side by side, each in a context of its own.
const together = { concurrency: 4 };

const suite = plannerSuite();
const { withPlanner } = suite;

async function expectShown(page, expected) {
    const state = await shownState(page);
    const shown = { ...brief(state), code: state.code };
    const picked = Object.fromEntries(Object.keys(expected).map((key) => [key, shown[key]]));
    assert.deepEqual(picked, expected);
    return state;
}

const caption = (slot) => `#fraSkill${slot} .skillCaption`;

describe('the desktop\'s recorded session', together, () => {
    // The session the desktop driver ran to write the states: the same actions, given as a user
    // gives them, show the same after every step.
    test('every step shows what the desktop showed', async () => {
        const here = new URL('../', import.meta.url);
        const lines = async (name) => (await readFile(new URL(name, here), 'utf8'))
            .split('\n').filter(Boolean).map((line) => JSON.parse(line));
        const actions = await lines('session.jsonl');
        const states = await lines('session.states.jsonl');
        assert.equal(states.length, actions.length + 1);
        await withPlanner('', async ({ page }) => {
            // What the desktop driver can reach: a shown control, and a button only enabled
            // (an omitted line's frame still takes its keys).
            const usable = async (id) => await page.isVisible(`#${id}`) &&
                (id.startsWith('fraSkill') || page.isEnabled(`#${id}`));
            const compare = async (step) => {
                const { step: _, ...desktop } = states[step + 1];
                assert.deepEqual(await shownState(page), desktop,
                    `after step ${step}: ${JSON.stringify(actions[step] ?? 'start-up')}`);
            };
            await compare(-1);
            for (const [step, a] of actions.entries()) {
                if (a.act === 'click' && await usable(a.id)) {
                    await page.click(`#${a.id}`);
                } else if (a.act === 'dblclick' && await page.isVisible(`#${a.id}`)) {
                    await page.dblclick(`#${a.id} .skillCaption`);
                } else if (a.act === 'key' && await usable(a.id)) {
                    await page.focus(`#${a.id}`);
                    await page.keyboard.press(a.key);
                } else if (a.act === 'choose') {
                    await page.selectOption(`#${a.id}`, { index: a.index });
                } else if (a.act === 'type') {
                    await typeLevel(page, a.text);
                } else if (a.act === 'shortcut') {
                    await pressOnWindow(page, a.keys.replace('Ctrl', 'Control'));
                } else if (a.act === 'wait') {
                    await page.waitForTimeout(a.ms);
                }
                await compare(step);
            }
        });
    });
});

describe('the lists', together, () => {
    test('cmbRealm: another realm clears the plan and shows its first class', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdLevelUp');
            await page.dblclick(caption(5));
            await page.selectOption('#cmbRealm', { label: 'Midgard' });
            const state = await expectShown(page, {
                realm: 2, class: 0, level: '5', locked: false, points: '14',
                values: '1,1,1,1,1,1,1,1',
            });
            assert.equal(state.classes.length, 10);
            assert.equal(state.classes[0], 'Berserker');
            assert.deepEqual(state.lines.map((l) => l.name),
                ['Left Axe', 'Parry', '', '', 'Swords', 'Axes', 'Hammers', '']);
            for (const slot of [0, 1, 4, 5, 6])
                assert.equal(state.lines[slot].tip, OmitTip);
            for (const slot of [0, 1, 2, 3, 4, 5, 6, 7])
                assert.equal(await page.isVisible(`#fraSkill${slot}`), state.lines[slot].name !== '');
            assert.equal(await guideTitle(page), 'Berserker');
            assert.equal(await page.isEnabled('#cmdCalculate'), true);
        });
    });

    const classChoices = [
        { name: 'by mouse', choose: (page) => page.selectOption('#cmbClass', { label: 'Cabalist' }) },
        {
            name: 'by the arrow key on the closed list',
            choose: async (page) => {
                await page.focus('#cmbClass');
                await page.keyboard.press('ArrowDown');
            },
        },
    ];
    for (const { name, choose } of classChoices) {
        test(`cmbClass ${name}: the class's lines and guide page, the plan cleared`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                await choose(page);
                const state = await expectShown(page, {
                    realm: 0, class: 1, level: '5', locked: false, points: '14',
                });
                assert.equal(state.lines[4].name, 'Matter');
                assert.equal(await page.isVisible('#fraSkill0'), false);
                assert.equal(await guideTitle(page), 'Cabalist');
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Choose Cabalist');
            });
        });
    }

    test('the realm shown chosen again keeps the plan', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdLevelUp');
            await page.selectOption('#cmbRealm', { label: 'Albion' });
            await expectShown(page, { realm: 0, class: 0, level: '6', points: '26' });
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Level Up');
        });
    });
});

describe('the buttons and the level box', together, () => {
    // Each row: what the user does from start-up (Armsman, multiplier 2), and what then shows.
    const cases = [
        {
            name: 'cmdLevelUp: a level and its points, the level entry locked',
            act: (page) => page.click('#cmdLevelUp'),
            shown: { level: '6', locked: true, points: '26', code: 'PW1AjqYAGgAAAAAAAAAFR8' },
        },
        {
            name: 'cmdFiveUp: five levels',
            act: (page) => page.click('#cmdFiveUp'),
            shown: { level: '10', locked: true, points: '94' },
        },
        {
            name: 'cmdLevelDown: the level and its points back',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdPlus4');
                await page.click('#cmdLevelDown');
            },
            shown: { level: '5', locked: true, points: '12', values: '1,1,1,1,2,1,1,1' },
        },
        {
            name: 'cmdFiveDown: five levels back, as the desktop does from 10 with a line at 6',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus53');
                await page.click('#cmdLevelDown');
                await page.click('#cmdFiveDown');
            },
            shown: { level: '5', locked: true, points: '0', values: '1,1,1,5,1,1,1,1' },
        },
        {
            name: 'cmdPlus and cmdMinus: a line up and down by one',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus0');
                await page.click('#cmdPlus0');
                await page.click('#cmdMinus0');
            },
            shown: { level: '11', points: '114', values: '2,1,1,1,1,1,1,1' },
        },
        {
            name: 'cmdPlus5 and cmdMinus5: a line up and down by five',
            act: async (page) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus51');
                await page.click('#cmdPlus52');
                await page.click('#cmdMinus51');
            },
            shown: { level: '10', points: '74', values: '1,1,6,1,1,1,1,1' },
        },
        {
            name: 'cmdMinus on a line at 1 changes nothing',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdMinus7');
                await page.click('#cmdMinus57');
            },
            shown: { level: '6', points: '26', values: '1,1,1,1,1,1,1,1' },
        },
        {
            name: 'cmdClear: the start-up plan, the level entry open again',
            act: async (page) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus51');
                await page.dblclick(caption(2));
                await page.click('#cmdClear');
            },
            shown: { level: '5', locked: false, points: '14', values: '1,1,1,1,1,1,1,1', code: StartCode },
        },
        {
            name: 'cmdCalculate: up to the typed level',
            act: async (page) => {
                await typeLevel(page, '12');
                await page.click('#cmdCalculate');
            },
            shown: { level: '12', locked: true, points: '140' },
        },
        {
            name: 'cmdCalculate: a half level',
            act: async (page) => {
                await typeLevel(page, '41.5');
                await page.click('#cmdCalculate');
            },
            shown: { level: '41.5', locked: true, points: '1787' },
        },
        {
            name: 'txtLevel: a typed level stands in the plan before Calculate',
            act: (page) => typeLevel(page, '20'),
            shown: { level: '20', locked: false, points: '14', code: 'PW1ADDUADgAAAAAAAACIgVM-' },
        },
        {
            name: 'txtLevel: Enter calculates',
            act: async (page) => {
                await typeLevel(page, '12');
                await page.keyboard.press('Enter');
            },
            shown: { level: '12', locked: true, points: '140' },
        },
        {
            name: 'txtLevel: a text that is no number clears the plan on Enter',
            act: async (page) => {
                await typeLevel(page, 'abc');
                await page.keyboard.press('Enter');
            },
            shown: { level: '5', locked: false, points: '14', code: StartCode },
        },
        {
            name: 'txtLevel: the locked box takes no typing, Enter no Calculate',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#txtLevel');
                await page.keyboard.type('9');
                await page.keyboard.press('Enter');
            },
            shown: { level: '6', locked: true, points: '26' },
        },
        {
            name: 'cmdLevelUp at 50 changes nothing',
            act: async (page) => {
                await typeLevel(page, '50');
                await page.keyboard.press('Enter');
                const before = await shownState(page);
                await page.click('#cmdLevelUp');
                assert.deepEqual(await shownState(page), before);
            },
            shown: { level: '50', locked: true },
        },
        {
            name: 'Enter on a button presses that button',
            act: async (page) => {
                await typeLevel(page, '12');
                await page.keyboard.press('Enter');
                await page.focus('#cmdLevelUp');
                await page.keyboard.press('Enter');
            },
            shown: { level: '13', points: '166' },
        },
        {
            name: 'Enter on a list presses Calculate',
            act: async (page) => {
                await typeLevel(page, '6');
                await page.focus('#cmbClass');
                await page.keyboard.press('Enter');
            },
            shown: { class: 0, level: '6', locked: true, points: '26' },
        },
        {
            name: 'Alt+V goes to the level box, Alt+C calculates',
            act: async (page) => {
                await page.focus('#cmbRealm');
                await page.keyboard.press('Alt+v');
                await page.keyboard.press('Control+A');
                await page.keyboard.type('41.5');
                await page.keyboard.press('Alt+c');
            },
            shown: { level: '41.5', locked: true, points: '1787' },
        },
        {
            name: 'Alt+L clears',
            act: async (page) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus50');
                await page.keyboard.press('Alt+l');
            },
            shown: { level: '5', locked: false, points: '14', values: '1,1,1,1,1,1,1,1' },
        },
        {
            name: 'a double click on a frame omits its line, its points back',
            act: async (page) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus51');
                await page.dblclick(caption(1));
            },
            shown: { level: '10', points: '94', values: '1,1o,1,1,1,1,1,1' },
            tips: { 1: ActivateTip },
        },
        {
            name: 'a double click on an omitted frame takes its line back',
            act: async (page) => {
                await page.dblclick(caption(1));
                await page.dblclick(caption(1));
            },
            shown: { locked: false, values: '1,1,1,1,1,1,1,1' },
            tips: { 1: OmitTip, 0: '' },
        },
        {
            name: 'Delete on a line\'s button omits it, Insert on its frame takes it back',
            act: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdPlus2');
                await page.focus('#cmdMinus2');
                await page.keyboard.press('Delete');
                const omitted = brief(await shownState(page));
                assert.equal(omitted.values, '1,1,1o,1,1,1,1,1');
                assert.equal(omitted.points, '26');
                assert.equal(await page.evaluate(() => document.activeElement.id), 'fraSkill2');
                await page.keyboard.press('Insert');
            },
            shown: { level: '6', points: '26', values: '1,1,1,1,1,1,1,1' },
            tips: { 2: OmitTip },
        },
    ];
    for (const { name, act, shown, tips = {} } of cases) {
        test(name, async () => {
            await withPlanner('', async ({ page }) => {
                await act(page);
                const state = await expectShown(page, shown);
                for (const [slot, tip] of Object.entries(tips))
                    assert.equal(state.lines[slot].tip, tip, `tip of line ${slot}`);
                // The lock and Calculate go together, as on the desktop.
                assert.equal(await page.isEnabled('#cmdCalculate'), !state.locked);
                assert.equal(await page.getAttribute('#txtLevel', 'readonly') !== null, state.locked);
            });
        });
    }
});

describe('double clicks on a line', together, () => {
    // As the desktop's window tests have them: only a left double click on the frame itself
    // (here its caption) omits or takes back the line; a double click on a button is two clicks.
    const cases = [
        { name: 'right on the caption', omitted: false, on: 'caption', button: 'right', value: '3' },
        { name: 'middle on the caption', omitted: false, on: 'caption', button: 'middle', value: '3' },
        { name: 'right on an omitted caption', omitted: true, on: 'caption', button: 'right', value: '1' },
        { name: 'on the value label', omitted: false, on: 'lblSkill', value: '3' },
        { name: 'on an omitted value label', omitted: true, on: 'lblSkill', value: '1' },
        { name: 'on a disabled button', omitted: true, on: 'cmdPlus', value: '1' },
        { name: 'on another disabled button', omitted: true, on: 'cmdMinus5', value: '1' },
        { name: 'on a button', omitted: false, on: 'cmdPlus', value: '5' },
    ];
    for (const { name, omitted, on, button = 'left', value } of cases) {
        test(name, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdFiveUp');
                if (omitted) {
                    await page.dblclick(caption(2));
                } else {
                    await page.click('#cmdPlus2');
                    await page.click('#cmdPlus2');
                }
                // A disabled button takes no click of its own; the pointer lands on it all
                // the same.
                await page.dblclick(on === 'caption' ? caption(2) : `#${on}2`, { button, force: true });
                const line = (await shownState(page)).lines[2];
                assert.deepEqual({ value: line.value, omitted: line.omitted }, { value, omitted });
                assert.equal(line.tip, omitted ? ActivateTip : '');
            });
        });
    }
});

describe('keys on a line', together, () => {
    // As the desktop's window tests have them: Delete on any of the line's buttons omits the
    // line as a double click on its frame does, every point back; other keys do not.
    const cases = [
        ...['cmdMinus5', 'cmdMinus', 'cmdPlus', 'cmdPlus5'].map((button) =>
            ({ name: `Delete on ${button}`, button, key: 'Delete', omits: true })),
        { name: 'Ctrl+Delete', button: 'cmdPlus', key: 'Control+Delete', omits: false },
        { name: 'Shift+Delete', button: 'cmdPlus', key: 'Shift+Delete', omits: false },
        { name: 'Insert on an active line', button: 'cmdPlus', key: 'Insert', omits: false },
        { name: 'Space still presses the button', button: 'cmdPlus', key: ' ', value: '4' },
    ];
    for (const { name, button, key, omits, value = omits ? '1' : '3' } of cases) {
        test(name, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus2');
                await page.click('#cmdPlus2');
                const points = Number((await shownState(page)).points);
                await page.focus(`#${button}2`);
                await page.keyboard.press(key);
                const state = await shownState(page);
                assert.deepEqual({ value: state.lines[2].value, omitted: state.lines[2].omitted },
                    { value, omitted: Boolean(omits) });
                if (omits) {
                    assert.equal(state.points, String(points + 3 + 2));
                    assert.equal(state.lines[2].tip, ActivateTip);
                } else if (key !== ' ') {
                    assert.equal(state.points, String(points));
                }
            });
        });
    }

    // Omitting by key leaves the focus on the frame, where Insert takes the line back; Tab goes
    // on from there, past the omitted line.
    test('omitted by key and back', async () => {
        await withPlanner('', async ({ page }) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.focus('#cmdPlus0');
            await page.keyboard.press('Delete');
            assert.equal((await shownState(page)).lines[0].omitted, true);
            assert.equal(await focused(), 'fraSkill0');
            // The level entry is still open: omitting a line at 1 does not lock it.
            assert.equal(await page.isEnabled('#cmdCalculate'), true);
            await page.keyboard.press('Delete');
            assert.equal((await shownState(page)).lines[0].omitted, true);
            await page.keyboard.press('Insert');
            assert.equal((await shownState(page)).lines[0].omitted, false);
            assert.equal((await shownState(page)).lines[0].tip, OmitTip);
            assert.equal(await focused(), 'cmdMinus50');
            await page.keyboard.press('Delete');
            assert.equal(await focused(), 'fraSkill0');
            await page.keyboard.press('Tab');
            assert.equal(await focused(), 'cmdMinus51');
            await page.keyboard.press('Shift+Tab');
            assert.equal(await focused(), 'cmdClear');
            // The omission is one step of the history, as a double click is.
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Omit Crossbows');
            await chooseMenuItem(page, 'mnuUndo');
            assert.equal((await shownState(page)).lines[0].omitted, false);
        });
    });
});

describe('the Tab key', together, () => {
    // The desktop window's order: the lists, the level box and its buttons, each shown and
    // active line's buttons, then the guide pane.
    const head = ['cmbRealm', 'cmbClass', 'txtLevel', 'cmdFiveDown', 'cmdLevelDown', 'cmdLevelUp',
        'cmdFiveUp', 'cmdCalculate', 'cmdClear'];
    const line = (slot) => ['cmdMinus5', 'cmdMinus', 'cmdPlus', 'cmdPlus5'].map((b) => `${b}${slot}`);
    const cases = [
        { name: 'through every line to the guide pane', slots: [0, 1, 2, 3, 4, 5, 6, 7] },
        {
            name: 'past an omitted line',
            setUp: (page) => page.dblclick(caption(0)),
            slots: [1, 2, 3, 4, 5, 6, 7],
        },
        {
            name: 'past the lines a class has not',
            setUp: (page) => page.selectOption('#cmbClass', { label: 'Cabalist' }),
            slots: [4, 5, 6],
        },
    ];
    for (const { name, setUp, slots } of cases) {
        test(name, async () => {
            await withPlanner('', async ({ page }) => {
                await setUp?.(page);
                const order = [...head, ...slots.flatMap(line), 'WebBrowser'];
                await page.focus('#cmbRealm');
                const walked = ['cmbRealm'];
                for (let i = 1; i < order.length; ++i) {
                    await page.keyboard.press('Tab');
                    walked.push(await page.evaluate(() => document.activeElement.id));
                }
                assert.deepEqual(walked, order);
                await page.keyboard.press('Shift+Tab');
                assert.equal(await page.evaluate(() => document.activeElement.id), order.at(-2));
            });
        });
    }
});

describe('the refusal', together, () => {
    // A step down that would take back more points than are unspent: the points caption says
    // so for 1.5 s, and a second refusal in that time holds it 1.5 s from then.
    test('lblPoints shows "Free Up Points" for 1.5 s, then the points again', async () => {
        const opened = await openPlanner(suite.browser, suite.site, '');
        const { page, context } = opened;
        try {
            await context.clock.install();
            await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
            await typeLevel(page, '20');
            await page.click('#cmdLevelDown');
            await expectShown(page, { level: '20', locked: true, points: 'Free Up Points' });
            await page.clock.runFor(1000);
            await page.click('#cmdLevelDown');
            await page.clock.runFor(1499);
            assert.equal(await page.textContent('#lblPoints'), 'Free Up Points');
            await page.clock.runFor(1);
            await expectShown(page, { level: '20', locked: true, points: '14',
                code: 'PW1AsNQADgAAAAAAAAA5ly' });
            // The caption coming back is no step of its own.
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Level Down');
            assert.deepEqual(opened.problems, []);
        } finally {
            await context.close();
        }
    });
});

describe('the menus', together, () => {
    const tree = {
        mnuFile: ['mnuOpenPlan', 'mnuSavePlanAs', '-', 'mnuCopyPlanCode', 'mnuPastePlanCode',
            'mnuCopyPlanLink', 'mnuCopyPlanText', '-', 'mnuMarkMilestone', 'mnuMilestones',
            'mnuCompareWith', '-', 'mnuUndo', 'mnuRedo'],
        mnuOptions: ['mnuHideBrowser'],
        mnuAbout: ['mnuSkellamere', 'mnuSkellamerePlanwick'],
    };
    // The captions with the keys that work in a browser beside them; Copy Plan as Text has
    // Alt+Shift+T, as the browser keeps Ctrl+Shift+T.
    const captions = {
        mnuFile: 'Planwick', mnuOptions: 'Options', mnuAbout: 'About',
        mnuOpenPlan: 'Open Plan…|Ctrl+O', mnuSavePlanAs: 'Save Plan As…|Ctrl+S',
        mnuCopyPlanCode: 'Copy Plan Code|Ctrl+Shift+C', mnuPastePlanCode: 'Paste Plan Code|Ctrl+Shift+V',
        mnuCopyPlanLink: 'Copy Plan Link|Ctrl+Shift+L', mnuCopyPlanText: 'Copy Plan as Text|Alt+Shift+T',
        mnuMarkMilestone: 'Mark Milestone|Ctrl+M', mnuMilestones: 'Milestones…|Ctrl+Shift+M',
        mnuCompareWith: 'Compare With…|', mnuUndo: 'Undo|Ctrl+Z', mnuRedo: 'Redo|Ctrl+Y', mnuHideBrowser: 'Hide Browser|Ctrl+H',
        mnuSkellamere: 'Skellamere|', mnuSkellamerePlanwick: 'Skellamere Planwick|',
    };
    const accessKeys = {
        mnuFile: 'n', mnuOptions: 'O', mnuAbout: 'A', mnuOpenPlan: 'O', mnuSavePlanAs: 'S',
        mnuCopyPlanCode: 'C', mnuPastePlanCode: 'P', mnuCopyPlanLink: 'L', mnuCopyPlanText: 'T',
        mnuMarkMilestone: 'M', mnuMilestones: 'i', mnuCompareWith: 'W', mnuUndo: 'U', mnuRedo: 'R',
        mnuHideBrowser: 'H',
    };

    test('by click: each menu\'s items, captions, keys and access letters; no Exit', async () => {
        await withPlanner('', async ({ page }) => {
            const titles = await page.$$eval('#menuBar .menuTitle', (t) => t.map((e) => e.id));
            assert.deepEqual(titles, Object.keys(tree));
            assert.equal(await page.$('#mnuExit'), null);
            for (const [menu, items] of Object.entries(tree)) {
                assert.equal(await page.isVisible(`#${menu}Items`), false);
                await page.click(`#${menu}`);
                assert.equal(await page.isVisible(`#${menu}Items`), true);
                assert.equal(await page.getAttribute(`#${menu}`, 'aria-expanded'), 'true');
                const shown = await page.$$eval(`#${menu}Items > *`, (list) => list.map((e) =>
                    e.getAttribute('role') === 'separator' ? { id: '-' } : {
                        id: e.id,
                        text: `${e.children[0].textContent}|${e.children[1].textContent}`,
                        key: e.querySelector('.accessKey')?.textContent ?? '',
                        disabled: e.disabled,
                        checked: e.getAttribute('aria-checked'),
                    }));
                assert.deepEqual(shown.map((s) => s.id), items);
                for (const item of shown.filter((s) => s.id !== '-')) {
                    assert.equal(item.text, captions[item.id]);
                    assert.equal(item.key, accessKeys[item.id] ?? '');
                    // Undo and Redo wait for a step; Hide Browser is unchecked.
                    assert.equal(item.disabled, item.id === 'mnuUndo' || item.id === 'mnuRedo');
                    assert.equal(item.checked, item.id === 'mnuHideBrowser' ? 'false' : null);
                }
                assert.equal(await page.textContent(`#${menu} .accessKey`), accessKeys[menu]);
                assert.equal(await page.textContent(`#${menu}`), captions[menu]);
                // A second click closes it.
                await page.click(`#${menu}`);
                assert.equal(await page.isVisible(`#${menu}Items`), false);
            }
            // Open, then a click elsewhere closes the menu and does nothing else.
            await page.click('#mnuFile');
            await page.click('#WebBrowser > :not([hidden]) h1');
            assert.equal(await page.isVisible('#mnuFileItems'), false);
            await expectShown(page, { level: '5', locked: false, points: '14' });
        });
    });

    test('by keys: Alt and the access letter, the arrows, Escape, an item\'s letter', async () => {
        await withPlanner('', async ({ page }) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.focus('#cmdFiveUp');
            await page.keyboard.press('Alt+n');
            assert.equal(await page.isVisible('#mnuFileItems'), true);
            assert.equal(await focused(), 'mnuOpenPlan');
            await page.keyboard.press('ArrowDown');
            assert.equal(await focused(), 'mnuSavePlanAs');
            // Undo and Redo are disabled: the walk goes past them, round to the first.
            await page.keyboard.press('ArrowUp');
            await page.keyboard.press('ArrowUp');
            assert.equal(await focused(), 'mnuCompareWith');
            await page.keyboard.press('ArrowRight');
            assert.equal(await page.isVisible('#mnuFileItems'), false);
            assert.equal(await page.isVisible('#mnuOptionsItems'), true);
            assert.equal(await focused(), 'mnuHideBrowser');
            await page.keyboard.press('ArrowRight');
            assert.equal(await page.isVisible('#mnuAboutItems'), true);
            await page.keyboard.press('Escape');
            assert.equal(await page.isVisible('#mnuAboutItems'), false);
            assert.equal(await focused(), 'cmdFiveUp');
            // Alt+O is the Options menu, and H its item.
            await page.keyboard.press('Alt+o');
            assert.equal(await focused(), 'mnuHideBrowser');
            await page.keyboard.press('h');
            assert.equal(await page.isVisible('#mnuOptionsItems'), false);
            assert.equal(await page.getAttribute('#mnuHideBrowser', 'aria-checked'), 'true');
            // Enter on an item chooses it: About's first box.
            await page.keyboard.press('Alt+a');
            assert.equal(await focused(), 'mnuSkellamere');
            await page.keyboard.press('Enter');
            assert.equal(await page.isVisible('#dlgInformation'), true);
            assert.equal(await page.textContent('#dlgInformationTitle'), 'The Skellamere');
            await page.keyboard.press('Escape');
            assert.equal(await page.isVisible('#dlgInformation'), false);
            // The plan saw none of these keys.
            await expectShown(page, { level: '5', locked: false, points: '14' });
        });
    });
});

describe('the guide pane', together, () => {
    test('links between guide pages, and the back and forward pictures', async () => {
        await withPlanner('', async ({ page }) => {
            assert.equal(await guideTitle(page), 'Armsman');
            assert.equal(await page.getAttribute('#imgBack', 'title'), 'Back');
            assert.equal(await page.getAttribute('#imgForward', 'title'), 'Forward');
            // Nothing earlier or later yet.
            await page.click('#imgBack');
            await page.click('#imgForward');
            assert.equal(await guideTitle(page), 'Armsman');
            await page.click('#WebBrowser > :not([hidden]) nav a:text-is("Albion")');
            assert.equal(await guideTitle(page), 'Albion');
            await page.click('#WebBrowser > :not([hidden]) a:text-is("Cabalist")');
            assert.equal(await guideTitle(page), 'Cabalist');
            // The guide is read, not obeyed: the plan keeps its class.
            await expectShown(page, { class: 0 });
            await page.click('#imgBack');
            assert.equal(await guideTitle(page), 'Albion');
            await page.click('#imgBack');
            assert.equal(await guideTitle(page), 'Armsman');
            await page.click('#imgForward');
            assert.equal(await guideTitle(page), 'Albion');
            // By keys: Enter on a link; Space and Enter on the pictures.
            await page.focus('#WebBrowser > :not([hidden]) a:text-is("Cleric")');
            await page.keyboard.press('Enter');
            assert.equal(await guideTitle(page), 'Cleric');
            await page.focus('#imgBack');
            await page.keyboard.press(' ');
            assert.equal(await guideTitle(page), 'Albion');
            await page.focus('#imgForward');
            await page.keyboard.press('Enter');
            assert.equal(await guideTitle(page), 'Cleric');
            // A click on an arrow leaves the focus where it was; Enter on a focused arrow
            // presses it, not Calculate.
            await page.focus('#txtLevel');
            await page.click('#imgBack');
            assert.equal(await guideTitle(page), 'Albion');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'txtLevel');
            await page.keyboard.type('7');
            await page.focus('#imgForward');
            await page.keyboard.press('Enter');
            assert.equal(await guideTitle(page), 'Cleric');
            await expectShown(page, { level: '57', locked: false, points: '14' });
            // A class chosen shows its page.
            await page.selectOption('#cmbRealm', { label: 'Hibernia' });
            assert.equal(await guideTitle(page), 'Bard');
            await page.click('#imgBack');
            assert.equal(await guideTitle(page), 'Cleric');
            // No guide link is an address the browser could follow on its own.
            assert.equal(await page.$$eval('#WebBrowser a[href]', (links) => links.length), 0);
        });
    });
});

describe('Options > Hide Browser', together, () => {
    const ways = [
        { name: 'by the menu', toggle: (page) => chooseMenuItem(page, 'mnuHideBrowser') },
        { name: 'by Ctrl+H', toggle: (page) => pressOnWindow(page, 'Control+h') },
    ];
    for (const { name, toggle } of ways) {
        test(`${name}: folds the guide pane away and back`, async () => {
            await withPlanner('', async ({ page }) => {
                // The window's outer height and the guide pane's, in pixels at scale 1.
                const look = () => page.evaluate(() => {
                    const pane = document.getElementById('fraBrowser');
                    return {
                        outer: document.getElementById('frmPlanwick').offsetHeight,
                        pane: pane.hidden ? 0 : pane.offsetHeight,
                        arrows: !document.getElementById('imgBack').hidden &&
                            !document.getElementById('imgForward').hidden,
                        checked: document.getElementById('mnuHideBrowser').getAttribute('aria-checked'),
                    };
                });
                // At start the client area is the design's 640 pixels under the menu bar, and the
                // pane takes what is beyond the folded height (2850 twips).
                const menu = await page.evaluate(() => document.getElementById('menuBar').offsetHeight);
                const start = await look();
                assert.deepEqual(start,
                    { outer: 640 + menu, pane: 640 + menu - 190, arrows: true, checked: 'false' });
                await toggle(page);
                assert.deepEqual(await look(), { outer: 190, pane: 0, arrows: false, checked: 'true' });
                // A class chosen while folded still takes the guide to its page.
                await page.selectOption('#cmbClass', { label: 'Cabalist' });
                // Unfolding goes to the unfolded height (10410 twips), not back to the first.
                await toggle(page);
                assert.deepEqual(await look(), { outer: 694, pane: 504, arrows: true, checked: 'false' });
                assert.equal(await guideTitle(page), 'Cabalist');
                await expectShown(page, { class: 1, level: '5' });
            });
        });
    }
});

describe('About', together, () => {
    const boxes = [
        {
            item: 'mnuSkellamere', title: 'The Skellamere',
            text: (url) => `${url}\nGuide pages made by Planwick from its own class tables.`,
        },
        {
            item: 'mnuSkellamerePlanwick', title: 'Skellamere Planwick',
            text: () => 'Author: The Planwick developers\nemail: not given',
        },
    ];
    for (const { item, title, text } of boxes) {
        test(`${item}: the page's own box, closed by OK`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                await chooseMenuItem(page, item);
                assert.equal(await page.evaluate(() =>
                    document.querySelector('dialog:modal')?.id), 'dlgInformation');
                assert.equal(await page.textContent('#dlgInformationTitle'), title);
                assert.equal(await page.textContent('#dlgInformationText'), text(suite.site.url));
                // While the box is up the window takes no keys.
                await page.keyboard.press('Control+z');
                await page.click('#cmdInformationOk');
                assert.equal(await page.isVisible('#dlgInformation'), false);
                await expectShown(page, { level: '6', points: '26' });
            });
        });
    }
});

describe('the plan link', together, () => {
    test('a link with a code opens its plan, one step to undo', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            const state = await expectShown(page, {
                realm: 2, class: 0, level: '20', locked: true, points: '100',
                values: '20,1o,1,1,1,1,1,1', code: BerserkerCode,
            });
            assert.equal(state.lines[1].tip, ActivateTip);
            assert.equal(await guideTitle(page), 'Berserker');
            assert.equal(await noticeOf(page), '');
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Open Plan');
            await chooseMenuItem(page, 'mnuUndo');
            await expectShown(page, { realm: 0, level: '5', code: StartCode });
        });
    });

    // The desktop's refusals of such codes, in a line of the page.
    const badLinks = [
        { name: 'no code at all', fragment: 'hello', reason: 'not a Planwick plan code' },
        { name: 'a damaged code', fragment: 'PW1AAAAAAAAAAAAAAAAA', reason: 'damaged' },
        { name: 'a code one character short', fragment: BerserkerCode.slice(0, -1), reason: 'damaged' },
        { name: 'a newer Planwick\'s code', fragment: 'PW9AAAAAAAAA', reason: 'newer Planwick' },
        { name: 'a stray "%"', fragment: 'PW1%', reason: 'letters, digits' },
    ];
    for (const { name, fragment, reason } of badLinks) {
        test(`a bad link, ${name}: the start-up plan and a line saying why`, async () => {
            await withPlanner(fragment, async ({ page }) => {
                await expectShown(page, {
                    realm: 0, class: 0, level: '5', locked: false, points: '14', code: StartCode,
                });
                const notice = await noticeOf(page);
                assert.ok(notice.includes(reason), notice);
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo');
                // The line clears with the next step that works.
                await page.click('#cmdLevelUp');
                assert.equal(await noticeOf(page), '');
            });
        });
    }

    test('every change is in the address, with no new history entry', async () => {
        await withPlanner('', async ({ page }) => {
            const entries = await page.evaluate(() => history.length);
            assert.equal(new URL(await addressOf(page)).hash, `#${StartCode}`);
            await page.click('#cmdLevelUp');
            assert.equal(new URL(await addressOf(page)).hash, '#PW1AjqYAGgAAAAAAAAAFR8');
            await page.click('#cmdFiveUp');
            assert.equal(new URL(await addressOf(page)).hash, '#PW1AmtsAdAAAAAAAAAAoKZ');
            await pressOnWindow(page, 'Control+z');
            assert.equal(new URL(await addressOf(page)).hash, '#PW1AjqYAGgAAAAAAAAAFR8');
            assert.equal(await page.evaluate(() => history.length), entries);
        });
    });

    // A code put into the address of the open page, as a user edits the address bar.
    const edits = [
        { name: 'another good code opens it', fragment: BerserkerCode, code: BerserkerCode, level: '20' },
        {
            name: 'a bad code leaves the plan and puts its code back',
            fragment: 'PW1AAAAAAAAAAAAAAAAA', code: 'PW1AjqYAGgAAAAAAAAAFR8', level: '6',
            reason: 'damaged',
        },
    ];
    // The page puts its plan's code into the address in a task after the action's; an address
    // the user edits before that task has run is still the one opened.
    test('the address edited right after an action: the edit is read, not the plan\'s own', async () => {
        await withPlanner('', async ({ page }) => {
            await page.evaluate(() => {
                document.getElementById('cmdLevelUp').click();
                location.hash = 'PW1AAAAAAAAAAAAAAAAA';
            });
            await page.waitForFunction(() => document.getElementById('lblNotice').textContent);
            assert.ok((await noticeOf(page)).includes('damaged'));
            await expectShown(page, { level: '6', code: 'PW1AjqYAGgAAAAAAAAAFR8' });
        });
    });

    for (const { name, fragment, code, level, reason } of edits) {
        test(`the address edited: ${name}`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                await page.goto(`${suite.site.url}#${fragment}`);
                await page.waitForFunction((want) => location.hash === `#${want}`, code,
                    { timeout: 5000 });
                await expectShown(page, { level, code });
                const notice = await noticeOf(page);
                assert.ok(reason ? notice.includes(reason) : notice === '', notice);
            });
        });
    }
});
