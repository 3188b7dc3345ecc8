// Keeping and sharing a plan in the page: plan files opened (picked or dropped) and saved (a
// download), the clipboard's items, and undo and redo. The files are the desktop's own: the
// first writer's files kept beside its plan tests, byte for byte.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import {
    andAnswered, brief, chooseMenuItem, doubleClickRepeatedly, dropOn, guideTitle, itemCaption, noticeOf, openPlanFile, plannerSuite, pressOnWindow, pressRepeatedly, savePlanFile, shownState, typeLevel,
} from './harness.mjs';

const planFiles = new URL('../../plans/planfiles/', import.meta.url);
const StartCode = 'PW1ADDUADgAAAAAAAAA4e0';
const BerserkerCode = 'PW1XsNQAZCcAAAAx48';
// The desktop's summary of that plan, as its plan text tests have it.
const BerserkerText = 'Planwick plan\nRealm: Midgard\nClass: Berserker\nLevel: 20\n' +
    'Points left: 100\nLeft Axe: 20\nParry: 1 (omitted)\nSwords: 1\nAxes: 1\nHammers: 1\n' +
    `Plan code: ${BerserkerCode}\n`;
const NoCode = 'This plan\'s level text is too long for a plan code. Save the plan as a file to ' +
    'keep it.';
const Clipboard = { permissions: ['clipboard-read', 'clipboard-write'] };

// Cases of one group run side by side, each in a context of its own; the clipboard is the
// browser's one, so its cases run one by one.
const together = { concurrency: 4 };

const suite = plannerSuite();
const { withPlanner } = suite;

const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());
const setClipboard = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);

describe('plan files', together, () => {
    // The desktop's files and the plans they hold, as the window shows them.
    const files = [
        {
            file: 'armsman-fresh',
            shown: { realm: 0, class: 0, level: '5', locked: false, points: '14',
                values: '1,1,1,1,1,1,1,1' },
            guide: 'Armsman',
        },
        {
            file: 'berserker-50',
            shown: { realm: 2, class: 0, level: '50', locked: true, points: '3000',
                values: '50,50,1,1,44,17,12,1' },
            guide: 'Berserker',
        },
        {
            file: 'half-level-omitted',
            shown: { realm: 1, class: 0, level: '45.5', locked: true, points: '12',
                values: '45,1o,1,1,1,1,1,1' },
            guide: 'Bard',
        },
        {
            // A level text of quotes, controls, accents and emoji, too long for a code.
            file: 'odd-level-text',
            shown: { realm: 0, class: 1, locked: true, points: '31', values: '1,1,1,1,20,12,3,1' },
            guide: 'Cabalist',
            noCode: true,
        },
    ];
    for (const { file, shown, guide, noCode } of files) {
        test(`${file}: opened from the file chooser, saved again byte for byte`, async () => {
            const bytes = await readFile(new URL(`${file}.planwick`, planFiles));
            await withPlanner('', async ({ page }) => {
                // A plan in progress first, so that even the start-up plan's file is a change.
                await page.click('#cmdLevelUp');
                await andAnswered(page, () => openPlanFile(page,
                    { name: `${file}.planwick`, mimeType: 'application/json', buffer: bytes }));
                const state = await shownState(page);
                const picked = brief(state);
                for (const key of Object.keys(picked))
                    if (!(key in shown))
                        delete picked[key];
                assert.deepEqual(picked, shown);
                assert.equal(await noticeOf(page), '');
                assert.equal(await guideTitle(page), guide);
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Open Plan');
                assert.equal(state.code === '', Boolean(noCode));
                const saved = await savePlanFile(page);
                assert.match(saved.name, /\.planwick$/);
                assert.ok(saved.bytes.equals(bytes), `saved:\n${saved.bytes}`);
            });
        });
    }

    test('the start-up plan saves as the desktop\'s file, by Ctrl+S', async () => {
        const bytes = await readFile(new URL('armsman-fresh.planwick', planFiles));
        await withPlanner('', async ({ page }) => {
            const saved = await savePlanFile(page, 'key');
            assert.ok(saved.bytes.equals(bytes), `saved:\n${saved.bytes}`);
            // Saving is no step and changes nothing.
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo');
        });
    });

    test('a plan with no code is kept whole in its file, and opens by Ctrl+O', async () => {
        const typed = ' 20 as typed, too long for any code';
        let saved;
        await withPlanner('', async ({ page }) => {
            await typeLevel(page, typed);
            assert.equal((await shownState(page)).code, '');
            await chooseMenuItem(page, 'mnuCopyPlanCode');
            assert.equal(await noticeOf(page), NoCode);
            saved = await savePlanFile(page);
            assert.equal(JSON.parse(saved.bytes).levelText, typed);
        });
        await withPlanner('', async ({ page }) => {
            await andAnswered(page, () => openPlanFile(page,
                { name: 'typed.planwick', mimeType: 'application/json', buffer: saved.bytes },
                'key'));
            assert.equal(await page.inputValue('#txtLevel'), typed);
            assert.equal((await shownState(page)).locked, false);
        });
    });

    test('a dropped plan file opens, the level box included', async () => {
        const text = await readFile(new URL('berserker-50.planwick', planFiles), 'utf8');
        await withPlanner('', async ({ page }) => {
            await andAnswered(page, () =>
                dropOn(page, '#txtLevel', { files: [{ name: 'b.planwick', text }] }));
            assert.deepEqual(brief(await shownState(page)), {
                realm: 2, class: 0, level: '50', locked: true, points: '3000',
                values: '50,50,1,1,44,17,12,1',
            });
        });
    });

    test('two dropped files: one line of notice, nothing opened', async () => {
        const text = await readFile(new URL('berserker-50.planwick', planFiles), 'utf8');
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdLevelUp');
            const before = await shownState(page);
            await andAnswered(page, () => dropOn(page, '#Frame1', {
                files: [{ name: 'a.planwick', text }, { name: 'b.planwick', text }],
            }));
            assert.equal(await noticeOf(page), 'Drop one plan file at a time.');
            assert.deepEqual(await shownState(page), before);
        });
    });

    const droppedTexts = [
        { name: 'a text with a code', text: `my armsman: ${BerserkerCode}` },
        { name: 'a link with a code', text: `https://example.org/?plan=${BerserkerCode}` },
    ];
    for (const { name, text } of droppedTexts) {
        test(`a dropped text opens its code: ${name}`, async () => {
            await withPlanner('', async ({ page }) => {
                await andAnswered(page, () => dropOn(page, '#Frame1', { text }));
                assert.equal((await shownState(page)).code, BerserkerCode);
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Open Plan');
            });
        });
    }
});

describe('the clipboard', () => {
    const copies = [
        {
            name: 'Copy Plan Code, from the menu',
            copy: (page) => chooseMenuItem(page, 'mnuCopyPlanCode'), copied: () => BerserkerCode,
        },
        {
            name: 'Copy Plan Code, by Ctrl+Shift+C',
            copy: (page) => pressOnWindow(page, 'Control+Shift+C'), copied: () => BerserkerCode,
        },
        {
            name: 'Copy Plan Link, from the menu',
            copy: (page) => chooseMenuItem(page, 'mnuCopyPlanLink'),
            copied: () => `${suite.site.url}#${BerserkerCode}`,
        },
        {
            name: 'Copy Plan Link, by Ctrl+Shift+L',
            copy: (page) => pressOnWindow(page, 'Control+Shift+L'),
            copied: () => `${suite.site.url}#${BerserkerCode}`,
        },
        {
            name: 'Copy Plan as Text, from the menu',
            copy: (page) => chooseMenuItem(page, 'mnuCopyPlanText'), copied: () => BerserkerText,
        },
        {
            name: 'Copy Plan as Text, by Alt+Shift+T',
            copy: (page) => pressOnWindow(page, 'Alt+Shift+T'), copied: () => BerserkerText,
        },
        {
            // The page copies within the user's click, which needs no permission.
            name: 'Copy Plan Code, the page not allowed the clipboard',
            copy: (page) => chooseMenuItem(page, 'mnuCopyPlanCode'), copied: () => BerserkerCode,
            permissions: [],
        },
    ];
    for (const { name, copy, copied, permissions } of copies) {
        test(name, async () => {
            await withPlanner(BerserkerCode, async ({ page, context }) => {
                if (!permissions)
                    await setClipboard(page, 'kept');
                await copy(page);
                await context.grantPermissions(Clipboard.permissions);
                assert.equal(await clipboardText(page), copied());
                assert.equal(await noticeOf(page), '');
                // Copying is no step.
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Open Plan');
                assert.equal((await shownState(page)).code, BerserkerCode);
            }, permissions ? { permissions } : Clipboard);
        });
    }

    test('a plan with no code: Copy Plan Code and Copy Plan Link say so, copy nothing', async () => {
        await withPlanner('', async ({ page }) => {
            await typeLevel(page, '12345678901234567890');
            await setClipboard(page, 'kept');
            for (const item of ['mnuCopyPlanCode', 'mnuCopyPlanLink']) {
                await chooseMenuItem(page, item);
                assert.equal(await noticeOf(page), NoCode);
                assert.equal(await clipboardText(page), 'kept');
            }
        }, Clipboard);
    });

    // Paste Plan Code finds the code wherever it stands in the copied text, as on the desktop;
    // CODE stands for the plan's code, SUMMARY for its text.
    const pastes = [
        { name: 'a code below a note', text: 'Here is my plan, try it:\n\nCODE\n' },
        { name: 'in a chat line', text: '[20:14] <ana> my armsman: CODE' },
        { name: 'a copied summary', text: 'SUMMARY' },
        { name: 'a link', text: 'https://example.org/planner/#CODE' },
        { name: 'by Ctrl+Shift+V', text: 'CODE', key: 'Control+Shift+V' },
        { name: 'by Ctrl+V on the page', text: 'CODE', key: 'Control+V' },
        { name: 'not a code', text: 'hello', reason: 'not a Planwick plan code' },
        { name: 'nothing', text: '', reason: 'no plan code' },
        { name: 'a newer Planwick\'s code', text: 'PW9AAAAAAAAA', reason: 'newer Planwick' },
        { name: 'a damaged code', text: 'PW1AAAAAAAAAAAAAAAAA', reason: 'damaged' },
        { name: 'damaged in a chat line', text: 'my armsman: PW1XsNQAZCcAAAAx4', reason: 'damaged' },
        { name: 'two plans', text: `${BerserkerCode} or ${StartCode}`, reason: 'more than one' },
        {
            name: 'a code past a long text',
            text: `${'a line of a long chat\n'.repeat(10000)}CODE`,
            reason: 'not a Planwick plan code',
        },
    ];
    for (const { name, text, key, reason } of pastes) {
        test(`Paste Plan Code: ${name}`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                const before = await shownState(page);
                await setClipboard(page, text.replace('CODE', BerserkerCode)
                    .replace('SUMMARY', BerserkerText));
                await andAnswered(page, () => key ? pressOnWindow(page, key)
                    : chooseMenuItem(page, 'mnuPastePlanCode'));
                const notice = await noticeOf(page);
                if (reason) {
                    assert.ok(notice.includes(reason), notice);
                    assert.deepEqual(await shownState(page), before);
                } else {
                    assert.equal(notice, '');
                    assert.equal((await shownState(page)).code, BerserkerCode);
                    assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Paste Plan Code');
                }
            }, Clipboard);
        });
    }

    test('Paste Plan Code, the page not allowed to read the clipboard: a line says what works',
        async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                const before = await shownState(page);
                await andAnswered(page, () => chooseMenuItem(page, 'mnuPastePlanCode'));
                assert.match(await noticeOf(page), /did not let the page read the clipboard.*Ctrl\+V/);
                assert.deepEqual(await shownState(page), before);
            });
        });

    // The plan keys work from the level box, which keeps Ctrl+C for its own text.
    test('the plan keys from the level box', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#txtLevel');
            await page.keyboard.press('Control+A');
            await page.keyboard.press('Control+C');
            assert.equal(await clipboardText(page), '5');
            await page.keyboard.press('Control+Shift+C');
            assert.equal(await clipboardText(page), StartCode);
            await page.click('#cmdFiveUp');
            assert.equal(await page.inputValue('#txtLevel'), '10');
            await page.focus('#txtLevel');
            await andAnswered(page, () => page.keyboard.press('Control+Shift+V'));
            assert.equal(await page.inputValue('#txtLevel'), '5');
            assert.equal(await noticeOf(page), '');
        }, Clipboard);
    });

    test('Ctrl+V in the open level box pastes into the box, not a plan', async () => {
        await withPlanner('', async ({ page }) => {
            await setClipboard(page, '12');
            await page.click('#txtLevel');
            await page.keyboard.press('Control+A');
            await page.keyboard.press('Control+V');
            await page.keyboard.press('Enter');
            assert.deepEqual(brief(await shownState(page)).points, '140');
        }, Clipboard);
    });
});

describe('undo and redo', together, () => {
    // After a typical action Undo names it and Redo is off; after Undo, Redo names it. Each row
    // starts five levels up, then sets up what its step needs.
    const named = [
        { step: 'Level Up', act: (page) => page.click('#cmdLevelUp') },
        { step: 'Five Levels Up', act: (page) => page.click('#cmdFiveUp') },
        { step: 'Level Down', act: (page) => page.click('#cmdLevelDown') },
        { step: 'Five Levels Down', act: (page) => page.click('#cmdFiveDown') },
        { step: 'Raise Parry', act: (page) => page.click('#cmdPlus1') },
        { step: 'Raise Parry by Five', act: (page) => page.click('#cmdPlus51') },
        {
            step: 'Lower Parry',
            setUp: (page) => page.click('#cmdPlus1'),
            act: (page) => page.click('#cmdMinus1'),
        },
        {
            step: 'Lower Parry by Five',
            setUp: (page) => page.click('#cmdPlus51'),
            act: (page) => page.click('#cmdMinus51'),
        },
        { step: 'Omit Shields', act: (page) => page.dblclick('#fraSkill6 .skillCaption') },
        {
            step: 'Activate Shields',
            setUp: (page) => page.dblclick('#fraSkill6 .skillCaption'),
            act: (page) => page.dblclick('#fraSkill6 .skillCaption'),
        },
        { step: 'Clear', act: (page) => page.click('#cmdClear') },
        { step: 'Choose Midgard', act: (page) => page.selectOption('#cmbRealm', { index: 2 }) },
        { step: 'Choose Wizard', act: (page) => page.selectOption('#cmbClass', { label: 'Wizard' }) },
        {
            step: 'Calculate',
            setUp: async (page) => {
                await page.click('#cmdClear');
                await typeLevel(page, '20');
            },
            act: (page) => page.click('#cmdCalculate'),
        },
        {
            step: 'Open Plan',
            act: async (page) => {
                await page.goto(`${suite.site.url}#${BerserkerCode}`);
                await page.waitForFunction((c) => location.hash === `#${c}`, BerserkerCode);
            },
        },
    ];
    for (const { step, setUp, act } of named) {
        test(`the step named "${step}"`, async () => {
            await withPlanner('', async ({ page }) => {
                assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo');
                assert.equal(await itemCaption(page, 'mnuRedo'), 'Redo');
                await page.click('#cmdFiveUp');
                await setUp?.(page);
                const before = await shownState(page);
                await act(page);
                const done = await shownState(page);
                assert.equal(await itemCaption(page, 'mnuUndo'), `Undo ${step}`);
                assert.equal(await page.textContent('#mnuUndo .accessKey'), 'U');
                assert.equal(await page.isEnabled('#mnuUndo'), true);
                assert.equal(await page.isEnabled('#mnuRedo'), false);
                await chooseMenuItem(page, 'mnuUndo');
                assert.equal(await itemCaption(page, 'mnuRedo'), `Redo ${step}`);
                assert.equal(await page.isEnabled('#mnuRedo'), true);
                assert.deepEqual(await shownState(page), before);
                await chooseMenuItem(page, 'mnuRedo');
                assert.deepEqual(await shownState(page), done);
            });
        });
    }

    // As the desktop's history tests have them: nothing changed, no step. Each row starts five
    // levels up unless it sets itself up.
    const fiveUp = (page) => page.click('#cmdFiveUp');
    const unchanged = [
        {
            name: 'the realm shown chosen again',
            act: (page) => page.selectOption('#cmbRealm', { index: 0 }),
        },
        {
            name: 'the class shown chosen again',
            act: (page) => page.selectOption('#cmbClass', { index: 0 }),
        },
        { name: 'Clear on a fresh plan', setUp: () => {}, act: (page) => page.click('#cmdClear') },
        { name: 'lowering a line at 1, locked', act: (page) => page.click('#cmdMinus0') },
        {
            name: 'Level Up at 50',
            setUp: async (page) => {
                await typeLevel(page, '50');
                await page.click('#cmdCalculate');
            },
            act: (page) => page.click('#cmdLevelUp'),
        },
        {
            name: 'the refusal caption\'s timer',
            setUp: async (page) => {
                await page.click('#cmdLevelUp');
                await page.click('#cmdPlus50');
                await page.click('#cmdPlus1');
                await page.click('#cmdLevelDown');
                assert.equal(await page.textContent('#lblPoints'), 'Free Up Points');
            },
            act: (page) => page.waitForFunction(() =>
                document.getElementById('lblPoints').textContent !== 'Free Up Points'),
            changes: true,
        },
        {
            // An opened plan's frames all have their hints, as a code's plan has them.
            name: 'opening the plan already shown',
            setUp: (page) => dropOn(page, '#Frame1', { text: BerserkerCode }),
            act: (page) => dropOn(page, '#Frame1', { text: BerserkerCode }),
        },
        { name: 'Copy Plan Code', act: (page) => chooseMenuItem(page, 'mnuCopyPlanCode') },
        { name: 'Save Plan As', act: (page) => savePlanFile(page) },
        { name: 'Hide Browser', act: (page) => chooseMenuItem(page, 'mnuHideBrowser') },
        {
            name: 'a guide link',
            act: (page) => page.click('#WebBrowser > :not([hidden]) nav a:text-is("Albion")'),
        },
    ];
    for (const { name, setUp = fiveUp, act, changes } of unchanged) {
        test(`no step: ${name}`, async () => {
            await withPlanner('', async ({ page }) => {
                await setUp(page);
                const caption = await itemCaption(page, 'mnuUndo');
                const before = await shownState(page);
                await act(page);
                assert.equal(await itemCaption(page, 'mnuUndo'), caption);
                assert.equal(await page.isEnabled('#mnuRedo'), false);
                if (!changes)
                    assert.deepEqual(await shownState(page), before);
            });
        });
    }

    test('the keys: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, state for state', async () => {
        await withPlanner('', async ({ page }) => {
            const actions = [
                (p) => p.click('#cmdFiveUp'), (p) => p.click('#cmdPlus52'),
                (p) => p.dblclick('#fraSkill1 .skillCaption'), (p) => p.click('#cmdLevelUp'),
                (p) => p.selectOption('#cmbRealm', { index: 1 }), (p) => typeLevel(p, '33'),
                (p) => p.keyboard.press('Enter'), (p) => p.click('#cmdPlus55'),
            ];
            const states = [await shownState(page)];
            for (const act of actions) {
                await act(page);
                states.push(await shownState(page));
            }
            // Typing is no step of its own: the Enter after it is.
            const steps = states.length - 2;
            for (let i = steps; i > 0; --i) {
                await pressOnWindow(page, 'Control+z');
                const at = i <= 5 ? i - 1 : i;
                assert.deepEqual(await shownState(page), states[at], `undone to ${at}`);
            }
            assert.equal(await page.isEnabled('#mnuUndo'), false);
            for (let i = 1; i <= steps; ++i) {
                await pressOnWindow(page, i % 2 ? 'Control+y' : 'Control+Shift+Z');
                const at = i <= 5 ? i : i + 1;
                assert.deepEqual(await shownState(page), states[at], `redone to ${at}`);
            }
            assert.equal(await page.isEnabled('#mnuRedo'), false);
        });
    });

    // Ctrl+Z in the open level box undoes the typing first; once the box has nothing to undo,
    // and once a step has used the text, it undoes plan steps.
    test('typing is the level box\'s own to undo', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdFiveUp');
            await page.click('#cmdClear');
            await typeLevel(page, '20');
            await page.keyboard.press('Control+z');
            assert.equal(await page.inputValue('#txtLevel'), '5');
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Clear');
            await page.keyboard.press('End');
            await page.keyboard.type('0');
            await page.keyboard.press('Enter');
            assert.equal(await page.inputValue('#txtLevel'), '50');
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Calculate');
            // The locked box has no typing to undo: the plan's step is undone, typed text and all.
            await page.keyboard.press('Control+z');
            assert.equal(await page.inputValue('#txtLevel'), '50');
            assert.equal((await shownState(page)).locked, false);
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Clear');
            await page.keyboard.press('Control+y');
            assert.equal((await shownState(page)).locked, true);
            assert.equal(await page.inputValue('#txtLevel'), '50');
        });
    });
});

// A flood of input of its own, which would hold up the input of cases beside it.
describe('the history\'s depth', () => {
    test('the history keeps the last 1000 steps', async () => {
        await withPlanner('', async ({ page }) => {
            // 1003 omissions and activations of a line: the three oldest steps are dropped.
            await doubleClickRepeatedly(page, '#fraSkill0 .skillCaption', 1003);
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Omit Crossbows');
            await page.click('#Label2');
            await pressRepeatedly(page, 'Control+z', 999);
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Activate Crossbows');
            await page.keyboard.press('Control+z');
            assert.equal(await page.isEnabled('#mnuUndo'), false);
            // Back at the third step, not at start-up.
            assert.equal((await shownState(page)).lines[0].omitted, true);
            await page.keyboard.press('Control+y');
            assert.equal(await itemCaption(page, 'mnuUndo'), 'Undo Activate Crossbows');
            assert.equal((await shownState(page)).lines[0].omitted, false);
        });
    });
});
