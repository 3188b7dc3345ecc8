// The milestones in the page, through the keys and clicks a user gives: Mark Milestone and the
// milestones panel (open, remove, undo of each), the panel by keyboard alone and by its
// accessible names, the marks of changed and lowered values, and the plan link and plan file
// that keep the milestones.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import { chooseMenuItem, plannerSuite, pressOnWindow, shownState } from './harness.mjs';

// Berserker at 20 with 100 points, Left Axe at 20 and Parry omitted.
const BerserkerCode = 'PW1XsNQAZCcAAAAx48';
// Made by the plan document's own tests: a Skald at 20 and a Berserker at 30 on the road to a
// Berserker at 40.
const SkaldBerserkerCode = 'PWMX4agADCYQMAAArthqABQJCAgAAyT4AYxIQMAAAMlS';
const StartCode = 'PW1ADDUADgAAAAAAAAA4e0';
const FourMilestonesCode = 'PWMX7xWG_jwAKBAhFhqAHyPCgAAAyT4ChCgUKAAHDUAiqeABQAA4uCEezwAKBAAZRn';
const FourMilestonesText = `Planwick plan
Training steps:
Level 20: Left Axe 1 → 16, Parry 1 → 6 (155 points spent, 249 left)
Level 30: Left Axe 16 → 21, Swords 1 → 6 (115 points spent, 644 left)
Level 40: Left Axe 21 → 31, Parry 6 → 1 (245 points spent, 1109 left)
Level 40.5: Axes 1 → 2 (2 points spent, 1147 left)
Realm: Midgard
Class: Berserker
Level: 45.5
Points left: 1790
Left Axe: 31
Parry: 1
Swords: 6
Axes: 2
Hammers: 2
Plan code: ${FourMilestonesCode}
`;

const Respecialisation = /respecialisation/;

const suite = plannerSuite();
const { withPlanner } = suite;


const undoCaption = (page) => page.textContent('#mnuUndo > span:first-child');

// The milestones table as shown: each row's cells by their column's heading, and which row is
// selected.
async function road(page) {
    return page.evaluate(() => {
        const table = document.getElementById('lstMilestones');
        const headings = [...table.tHead.rows[0].cells].map((c) => c.textContent);
        return [...table.tBodies[0].rows].map((tr) => ({
            id: tr.id,
            selected: tr.getAttribute('aria-selected') === 'true',
            cells: Object.fromEntries([...tr.cells].map((c, i) => [headings[i], c.textContent])),
        }));
    });
}

// The road in short: each row's level and the value in one column (the Berserker's Left Axe).
async function levels(page, column = 'Left Axe') {
    return (await road(page)).map((row) => [row.cells.Level, row.cells[column]].join(' ').trim());
}

async function showMilestones(page) {
    await pressOnWindow(page, 'Control+Shift+M');
    await page.waitForSelector('#frmMilestones', { state: 'visible' });
}

// Two milestones on the road: the Berserker at 20, then at 25 with Left Axe raised to 21.
async function twoMilestones(page) {
    await pressOnWindow(page, 'Control+M');
    await page.click('#cmdFiveUp');
    await page.click('#cmdPlus0');
    await pressOnWindow(page, 'Control+M');
    await showMilestones(page);
}
const TwoMilestones = ['20 20', '25 21', '25 (on screen) 21'];

describe('marking a milestone', () => {
    const marks = [
        { name: 'by Ctrl+M', mark: (page) => pressOnWindow(page, 'Control+M') },
        { name: 'from the menu by mouse', mark: (page) => chooseMenuItem(page, 'mnuMarkMilestone') },
        {
            name: 'from the menu by its access keys',
            mark: async (page) => {
                await page.focus('#cmdLevelUp');
                await page.keyboard.press('Alt+N');
                await page.keyboard.press('M');
            },
        },
    ];
    for (const { name, mark } of marks) {
        test(`${name}: the plan kept at its level, one undoable step`, async () => {
            await withPlanner(BerserkerCode, async ({ page }) => {
                await showMilestones(page);
                assert.deepEqual(await levels(page), ['20 (on screen) 20']);
                await mark(page);
                assert.deepEqual(await levels(page), ['20 20', '20 (on screen) 20']);
                assert.equal(await undoCaption(page), 'Undo Mark Milestone at Level 20');
                const state = await shownState(page);
                assert.match(state.code, /^PWM/, 'the link carries the milestones');
                await pressOnWindow(page, 'Control+Z');
                assert.deepEqual(await levels(page), ['20 (on screen) 20']);
                assert.equal((await shownState(page)).code, BerserkerCode);
                await pressOnWindow(page, 'Control+Y');
                assert.deepEqual(await levels(page), ['20 20', '20 (on screen) 20']);
                assert.equal((await shownState(page)).code, state.code);
            });
        });
    }

    test('again at the same level: the milestone replaced, undo brings the old one back', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await showMilestones(page);
            await pressOnWindow(page, 'Control+M');
            await page.click('#cmdMinus0');
            await pressOnWindow(page, 'Control+M');
            assert.deepEqual(await levels(page), ['20 19', '20 (on screen) 19']);
            assert.equal(await undoCaption(page), 'Undo Mark Milestone at Level 20');
            await pressOnWindow(page, 'Control+Z');
            assert.deepEqual(await levels(page), ['20 20', '20 (on screen) \u2193 19']);
        });
    });

    test('again with nothing changed: no step', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await showMilestones(page);
            await pressOnWindow(page, 'Control+M');
            await pressOnWindow(page, 'Control+M');
            await pressOnWindow(page, 'Control+Z');
            assert.deepEqual(await levels(page), ['20 (on screen) 20']);
            assert.equal(await undoCaption(page), 'Undo Open Plan');
        });
    });
});

describe('the panel\'s rows', () => {
    // Each acts on the first row, the milestone at 20, selected first as the case says. Opened,
    // that milestone is the plan on screen, lowered from the one at 25.
    const actions = [
        {
            name: 'Delete on the row removes it',
            act: async (page) => {
                await page.click('#rowMilestone0');
                await page.keyboard.press('Delete');
            },
            road: ['25 21', '25 (on screen) 21'],
            step: 'Remove Milestone at Level 20',
            shown: { level: '25', axe: '21' },
        },
        {
            name: 'Remove Milestone by mouse removes it',
            act: async (page) => {
                await page.click('#rowMilestone0');
                await page.click('#cmdRemoveMilestone');
            },
            road: ['25 21', '25 (on screen) 21'],
            step: 'Remove Milestone at Level 20',
            shown: { level: '25', axe: '21' },
        },
        {
            name: 'Enter on the row opens it',
            act: async (page) => {
                await page.click('#rowMilestone0');
                await page.keyboard.press('Enter');
            },
            road: ['20 20', '25 21', '20 (on screen) \u2193 20'],
            step: 'Open Milestone at Level 20',
            shown: { level: '20', axe: '20' },
        },
        {
            name: 'a double click on the row opens it',
            act: (page) => page.dblclick('#rowMilestone0'),
            road: ['20 20', '25 21', '20 (on screen) \u2193 20'],
            step: 'Open Milestone at Level 20',
            shown: { level: '20', axe: '20' },
        },
        {
            name: 'Open Milestone by mouse opens it',
            act: async (page) => {
                await page.click('#rowMilestone0');
                await page.click('#cmdOpenMilestone');
            },
            road: ['20 20', '25 21', '20 (on screen) \u2193 20'],
            step: 'Open Milestone at Level 20',
            shown: { level: '20', axe: '20' },
        },
    ];
    for (const { name, act, road: after, step, shown } of actions) {
        test(`${name}, as one step that Undo takes back`, async () => {
            await withPlanner(BerserkerCode, async ({ page }) => {
                await twoMilestones(page);
                assert.deepEqual(await levels(page), TwoMilestones);
                const before = await shownState(page);
                await act(page);
                assert.deepEqual(await levels(page), after);
                assert.equal(await undoCaption(page), `Undo ${step}`);
                const state = await shownState(page);
                assert.deepEqual({ level: state.level, axe: state.lines[0].value }, shown);
                await page.click('#mnuFile');
                await page.click('#mnuUndo');
                assert.deepEqual(await levels(page), TwoMilestones);
                assert.deepEqual(await shownState(page), before);
            });
        });
    }

    test('the plan on screen is neither opened nor removed', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await twoMilestones(page);
            await page.click('#rowMilestone2');
            assert.equal(await page.isDisabled('#cmdOpenMilestone'), true);
            assert.equal(await page.isDisabled('#cmdRemoveMilestone'), true);
            for (const key of ['Enter', 'Delete'])
                await page.keyboard.press(key);
            await page.dblclick('#rowMilestone2');
            assert.deepEqual(await levels(page), TwoMilestones);
            assert.equal(await undoCaption(page), 'Undo Mark Milestone at Level 25');
        });
    });

    test('the last row follows the plan on screen', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await twoMilestones(page);
            await page.click('#cmdLevelUp');
            await page.click('#cmdPlus0');
            assert.deepEqual(await levels(page), ['20 20', '25 21', '26 (on screen) 22']);
            await page.selectOption('#cmbClass', { label: 'Skald' });
            const rows = await road(page);
            assert.equal(rows[2].cells.Class, 'Skald');
            assert.equal(rows[2].cells.Level, '5 (on screen)');
        });
    });
});

describe('the panel by keyboard alone', () => {
    test('arrows, Home and End move; Delete and Enter act; Escape gives the focus back', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await pressOnWindow(page, 'Control+M');
            await page.click('#cmdFiveUp');
            await pressOnWindow(page, 'Control+M');
            await page.click('#cmdFiveUp');
            await pressOnWindow(page, 'Control+M');
            await page.focus('#txtLevel');
            await page.keyboard.press('Control+Shift+M');
            const focused = () => page.evaluate(() => document.activeElement.id);
            const selected = async () => (await road(page)).filter((r) => r.selected).map((r) => r.id);
            assert.equal(await focused(), 'rowMilestone0');
            assert.deepEqual(await selected(), ['rowMilestone0']);
            const moves = [
                ['ArrowDown', 'rowMilestone1'], ['ArrowDown', 'rowMilestone2'],
                ['ArrowDown', 'rowMilestone3'], ['ArrowDown', 'rowMilestone3'],
                ['Home', 'rowMilestone0'], ['ArrowUp', 'rowMilestone0'], ['End', 'rowMilestone3'],
                ['ArrowUp', 'rowMilestone2'],
            ];
            for (const [key, row] of moves) {
                await page.keyboard.press(key);
                assert.equal(await focused(), row, `after ${key}`);
                assert.deepEqual(await selected(), [row], `after ${key}`);
            }
            // The milestone at 30 goes; the focus stays on the row that takes its place.
            await page.keyboard.press('Delete');
            assert.deepEqual(await levels(page), ['20 20', '25 20', '30 (on screen) 20']);
            assert.equal(await focused(), 'rowMilestone2');
            // Ctrl+Z works from the panel as from the planner.
            await page.keyboard.press('Control+Z');
            assert.deepEqual(await levels(page), ['20 20', '25 20', '30 20', '30 (on screen) 20']);
            await page.keyboard.press('Home');
            await page.keyboard.press('Enter');
            assert.equal((await shownState(page)).level, '20');
            assert.equal(await focused(), 'rowMilestone0');
            // Tab walks the panel's buttons, which Space presses.
            await page.keyboard.press('Tab');
            assert.equal(await focused(), 'cmdOpenMilestone');
            await page.keyboard.press('Tab');
            assert.equal(await focused(), 'cmdRemoveMilestone');
            await page.keyboard.press('Space');
            assert.deepEqual(await levels(page), ['25 20', '30 20', '20 (on screen) 20']);
            await page.keyboard.press('Escape');
            assert.equal(await page.isHidden('#frmMilestones'), true);
            assert.equal(await focused(), 'txtLevel');
            // Shown again, where it was left.
            await page.keyboard.press('Control+Shift+M');
            assert.equal(await focused(), 'rowMilestone0');
        });
    });

    test('its names: a panel, a grid, the selected row and the buttons', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await showMilestones(page);
            const panel = page.getByRole('dialog', { name: 'Milestones' });
            assert.equal(await panel.isVisible(), true);
            assert.equal(await panel.getAttribute('aria-modal'), 'false');
            const grid = panel.getByRole('grid', { name: 'Milestones' });
            assert.equal(await grid.isVisible(), true);
            assert.equal(await grid.getByRole('row', { selected: true }).count(), 1);
            assert.match(await page.textContent('#lblMilestonesLegend'), /No milestones yet/);
            for (const name of ['Open Milestone', 'Remove Milestone', 'Close Milestones'])
                assert.equal(await panel.getByRole('button', { name }).count(), 1, name);
            assert.deepEqual(
                await page.$$eval('#lstMilestones thead th', (ths) => ths.map((th) => th.textContent)),
                ['Level', 'Class', 'Points', 'Left Axe', 'Parry', 'Swords', 'Axes', 'Hammers', 'Spent']);
            await page.click('#cmdCloseMilestones');
            assert.equal(await panel.isVisible(), false);
        });
    });
});

describe('where the panel stands', () => {
    // Beside the window where the page has room, else over the guide's pane: never over the
    // planner's controls, and never under the comparison panel when both are open.
    const pages = [
        { width: 1700, beside: true },
        { width: 1024, beside: false },
    ];
    for (const { width, beside } of pages) {
        test(`a page ${width} pixels wide: ${beside ? 'beside the window' : 'over the guide'}`, async () => {
            await withPlanner(BerserkerCode, async ({ page }) => {
                await twoMilestones(page);
                await page.click('#mnuFile');
                await page.click('#mnuCompareWith');
                await page.fill('#txtCompareCode', BerserkerCode);
                await page.keyboard.press('Enter');
                await page.waitForSelector('#frmCompare', { state: 'visible' });
                const box = (id) => page.locator(`#${id}`).boundingBox();
                const [window_, planner, guide, milestones, compare] = await Promise.all(
                    ['frmPlanwick', 'Frame1', 'fraBrowser', 'frmMilestones', 'frmCompare'].map(box));
                const right = (b) => b.x + b.width;
                const bottom = (b) => b.y + b.height;
                for (const panel of [milestones, compare]) {
                    if (beside)
                        assert.ok(panel.x >= right(window_), JSON.stringify({ panel, window_ }));
                    else
                        assert.ok(panel.y >= bottom(planner) && panel.x >= guide.x, JSON.stringify(panel));
                    assert.ok(right(panel) <= width, 'within the page');
                }
                assert.ok(compare.y >= bottom(milestones), 'one under the other');
            }, { viewport: { width, height: 900 } });
        });
    }
});

describe('the marks', () => {
    test('changed values bold, a lowered line an arrow down and a respecialisation', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await twoMilestones(page);
            await page.click('#cmdMinus50');
            const rows = await road(page);
            assert.equal(rows[2].cells['Left Axe'], '\u2193 16');
            const cell = (row, column) => page.locator(`#rowMilestone${row} > :nth-child(${column})`);
            const look = (locator) => locator.evaluate((c) => ({
                classes: [...c.classList].sort().join(' '),
                description: c.getAttribute('aria-description') ?? '',
                bold: Number(getComputedStyle(c).fontWeight) >= 700,
                italic: getComputedStyle(c).fontStyle === 'italic',
            }));
            const cases = [
                // Left Axe from 20 to 21: changed.
                { row: 1, column: 4, classes: 'changed', description: /changed/, bold: true },
                // Left Axe from 21 down to 16: a respecialisation, marked by more than a colour.
                { row: 2, column: 4, classes: 'changed lowered', description: Respecialisation,
                  bold: true, italic: true },
                // Swords stayed at 1.
                { row: 1, column: 6, classes: '', description: /^$/, bold: false },
            ];
            for (const { row, column, classes, description, bold, italic = false } of cases) {
                const got = await look(cell(row, column));
                const name = `row ${row}, column ${column}`;
                assert.equal(got.classes, classes, name);
                assert.match(got.description, description, name);
                assert.equal(got.bold, bold, name);
                assert.equal(got.italic, italic, name);
            }
            assert.equal(await cell(2, 4).locator('[aria-hidden="true"]').textContent(), '\u2193 ');
        });
    });

    test('a road through a class change names each row\'s skills', async () => {
        await withPlanner(SkaldBerserkerCode, async ({ page }) => {
            await showMilestones(page);
            const rows = await road(page);
            assert.deepEqual(rows.map((r) => `${r.cells.Level} ${r.cells.Class}`),
                ['20 Skald', '30 Berserker', '40 (on screen) Berserker']);
            // Slot 1 holds Battlesongs for the Skald and Left Axe for the Berserker.
            assert.deepEqual(rows.map((r) => r.cells['Line 1']),
                ['Battlesongs 10', 'Left Axe 10', 'Left Axe 20']);
            const changedClass = await page.$$eval('#lstMilestones tbody tr > :nth-child(2)',
                (cells) => cells.map((c) => c.classList.contains('changed')));
            assert.deepEqual(changedClass, [true, true, false]);
            const lineOne = page.locator('#rowMilestone1 > :nth-child(4)');
            assert.match(await lineOne.getAttribute('aria-description'), /in place of Battlesongs/);
            // Another skill in the slot is a change, never a respecialisation.
            assert.equal(await lineOne.evaluate((c) => c.classList.contains('lowered')), false);
        });
    });
});

describe('kept and shared with the milestones', () => {
    // The code the document's own tests pin opens here with the same road, and the page's link
    // is that very code.
    test('a link made elsewhere opens with its milestones, and stays the same link', async () => {
        await withPlanner(SkaldBerserkerCode, async ({ page }) => {
            await showMilestones(page);
            assert.deepEqual(await levels(page, 'Line 1'),
                ['20 Battlesongs 10', '30 Left Axe 10', '40 (on screen) Left Axe 20']);
            assert.equal((await shownState(page)).code, SkaldBerserkerCode);
            assert.equal(await page.textContent('#lblNotice'), '');
        });
    });

    // Four milestones, a half level among them, and a respecialisation, as the plan document
    // built for the desktop (g++ on x86-64) wrote the code and the text of them.
    test('four milestones made by the desktop\'s build: the same road, the same text', async () => {
        await withPlanner(FourMilestonesCode, async ({ page }) => {
            await showMilestones(page);
            assert.deepEqual(await levels(page),
                ['20 16', '30 21', '40 31', '40.5 31', '45.5 (on screen) 31']);
            assert.equal((await shownState(page)).code, FourMilestonesCode);
            const parry = page.locator('#rowMilestone2 > :nth-child(5)');
            assert.match(await parry.getAttribute('aria-description'), Respecialisation);
            await chooseMenuItem(page, 'mnuCopyPlanText');
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                FourMilestonesText);
        }, { permissions: ['clipboard-read', 'clipboard-write'] });
    });

    test('fragment → page → fragment: the milestones made here open in a fresh page', async () => {
        let made;
        let shown;
        await withPlanner(BerserkerCode, async ({ page }) => {
            await twoMilestones(page);
            made = await shownState(page);
            shown = await road(page);
            assert.match(made.code, /^PWM[A-Za-z0-9_-]+$/);
            assert.ok(made.code.length <= 200, made.code);
        });
        await withPlanner(made.code, async ({ page }) => {
            await showMilestones(page);
            assert.deepEqual(await road(page), shown);
            assert.deepEqual(await shownState(page), made);
            // Opened as a plan: one step, which Undo takes back with its milestones.
            assert.equal(await undoCaption(page), 'Undo Open Plan');
            await pressOnWindow(page, 'Control+Z');
            assert.deepEqual(await levels(page, 'none'), ['5 (on screen)']);
            assert.equal((await shownState(page)).code, StartCode);
        });
    });

    const damaged = [
        ['cut by one character', SkaldBerserkerCode.slice(0, -1)],
        ['cut in half', SkaldBerserkerCode.slice(0, 22)],
        ['one character mistyped', SkaldBerserkerCode.replace('CYQ', 'CYR')],
        ['the format alone', 'PWM'],
    ];
    for (const [name, code] of damaged) {
        test(`a long code ${name} is refused with a line of text`, async () => {
            await withPlanner(code, async ({ page }) => {
                const notice = await page.textContent('#lblNotice');
                assert.notEqual(notice, '');
                const state = await shownState(page);
                assert.equal(state.code, StartCode, 'the start-up plan');
                await showMilestones(page);
                assert.deepEqual(await levels(page, 'none'), ['5 (on screen)']);
            });
        });
    }

    test('a file saved with its milestones opens with them, by picking or by dropping', async () => {
        let saved;
        let made;
        let shown;
        await withPlanner(SkaldBerserkerCode, async ({ page }) => {
            await showMilestones(page);
            shown = await road(page);
            made = await shownState(page);
            const [download] = await Promise.all([
                page.waitForEvent('download'),
                pressOnWindow(page, 'Control+S'),
            ]);
            saved = await readFile(await download.path());
        });
        const file = JSON.parse(saved.toString('utf8'));
        assert.ok(file.formatVersion > 1, 'a file of the format that keeps milestones');
        const opens = [
            ['picked', (page) => page.setInputFiles('#filOpenPlan',
                { name: 'road.planwick', mimeType: 'application/json', buffer: saved })],
            ['dropped', async (page) => {
                const data = await page.evaluateHandle((bytes) => {
                    const transfer = new DataTransfer();
                    transfer.items.add(new File([new Uint8Array(bytes)], 'road.planwick'));
                    return transfer;
                }, [...saved]);
                await page.dispatchEvent('#WebBrowser', 'drop', { dataTransfer: data });
            }],
        ];
        for (const [how, open] of opens) {
            await withPlanner('', async ({ page }) => {
                await showMilestones(page);
                await open(page);
                await page.waitForFunction((code) => location.hash === `#${code}`, made.code);
                const cells = (rows) => rows.map(({ id, cells }) => ({ id, cells }));
                assert.deepEqual(cells(await road(page)), cells(shown), how);
                assert.deepEqual(await shownState(page), made, how);
            });
        }
    });

    test('a road too long for a code: no link, Copy Plan Code says why, the file keeps it', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await showMilestones(page);
            // A milestone at every level from 20 to 50.
            for (let level = 20; level <= 50; ++level) {
                await pressOnWindow(page, 'Control+M');
                await page.click('#cmdLevelUp');
                await page.click('#cmdPlus0');
            }
            assert.equal((await road(page)).length, 32);
            assert.equal((await shownState(page)).code, '', 'the address holds no plan');
            await chooseMenuItem(page, 'mnuCopyPlanCode');
            assert.match(await page.textContent('#lblNotice'), /milestones are too long for a plan code/);
            const [download] = await Promise.all([
                page.waitForEvent('download'),
                pressOnWindow(page, 'Control+S'),
            ]);
            const file = JSON.parse(await readFile(await download.path(), 'utf8'));
            assert.equal(file.milestones.length, 31);
        });
    });

    test('Copy Plan as Text lists the milestones as training steps', async () => {
        await withPlanner(SkaldBerserkerCode, async ({ page }) => {
            await chooseMenuItem(page, 'mnuCopyPlanText');
            const text = await page.evaluate(() => navigator.clipboard.readText());
            const lines = text.trimEnd().split('\n');
            const steps = lines.indexOf('Training steps:');
            assert.ok(steps > 0, text);
            assert.match(lines[steps + 1], /^Level 20, as Skald \(Midgard\): Battlesongs 1 → 10/);
            assert.match(lines[steps + 2], /^Level 30, as Berserker \(Midgard\): /);
            assert.equal(lines.at(-1), `Plan code: ${SkaldBerserkerCode}`);
        }, { permissions: ['clipboard-read', 'clipboard-write'] });
    });
});
