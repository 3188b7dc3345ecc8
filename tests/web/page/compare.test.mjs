// Compare With… in the page: the box that takes the other plan (a code or link pasted, the
// clipboard, a file picked or dropped) and its refusals, the comparison panel's rows and marks,
// how it follows the plan on screen, and that closing it changes neither plan.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { before, describe, test } from 'node:test';
import { plannerSuite, shownState } from './harness.mjs';

// Berserker at 20 with 100 points, Left Axe at 20 and Parry omitted.
const BerserkerCode = 'PW1XsNQAZCcAAAAx48';
// The start-up plan: an Armsman at 5.
const StartCode = 'PW1ADDUADgAAAAAAAAA4e0';
// A Skald at 20 and a Berserker at 30 on the road to a Berserker at 40.
const SkaldBerserkerCode = 'PWMX4agADCYQMAAArthqABQJCAgAAyT4AYxIQMAAAMlS';
const BerserkerRows = ['Class', 'Level', 'Points left', 'Left Axe', 'Parry', 'Swords', 'Axes',
    'Hammers', 'Points spent'];
// A file's name is shown as text, never as markup.
const Markup = '<img src=x onerror=alert(1)>.planwick';
const Clipboard = { permissions: ['clipboard-read', 'clipboard-write'] };

const suite = plannerSuite();
const { withPlanner } = suite;
let armsmanFile;
before(async () => {
    armsmanFile = await savedFile(StartCode);
});


// The plan file the page saves for the plan of a code.
async function savedFile(code) {
    let bytes;
    await withPlanner(code, async ({ page }) => {
        const [download] = await Promise.all([
            page.waitForEvent('download'),
            page.click('#mnuFile').then(() => page.click('#mnuSavePlanAs')),
        ]);
        bytes = await readFile(await download.path());
    });
    return bytes;
}

async function openCompare(page) {
    await page.click('#mnuFile');
    await page.click('#mnuCompareWith');
    await page.waitForSelector('#dlgCompare[open]');
}

async function compareWithCode(page, text) {
    await openCompare(page);
    await page.fill('#txtCompareCode', text);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#frmCompare', { state: 'visible' });
}

async function dropOnDialog(page, { name, bytes, text }) {
    const data = await page.evaluateHandle(({ name, bytes, text }) => {
        const transfer = new DataTransfer();
        if (name)
            transfer.items.add(new File([new Uint8Array(bytes)], name));
        if (text)
            transfer.setData('text/plain', text);
        return transfer;
    }, { name, bytes: bytes ? [...bytes] : [], text });
    await page.dispatchEvent('#dlgCompare', 'dragover', { dataTransfer: data });
    await page.dispatchEvent('#dlgCompare', 'drop', { dataTransfer: data });
    await data.dispose();
}

// The comparison as shown: the columns' headings and each row as label and cells, with its
// mark of a difference.
async function comparison(page) {
    return page.evaluate(() => {
        const table = document.getElementById('lstCompare');
        const headings = [...table.tHead.rows[0].cells].slice(1).map((c) => c.textContent);
        const rows = [...table.tBodies[0].rows].map((tr) => ({
            label: tr.cells[0].textContent.replace(/^\u2260 /, ''),
            cells: [...tr.cells].slice(1).map((c) => c.textContent),
            differs: tr.classList.contains('differs'),
            marked: tr.cells[0].textContent.startsWith('\u2260 '),
        }));
        return { headings, rows, summary: document.getElementById('lblCompareSummary').textContent };
    });
}

const rowOf = (shown, label) => shown.rows.find((row) => row.label === label);
const undoCaption = (page) => page.textContent('#mnuUndo > span:first-child');

describe('taking the other plan', () => {
    // Each gives an Armsman at 5 (the start-up plan) to compare a Berserker at 20 with.
    const ways = [
        {
            name: 'a code pasted into the box, and Enter',
            give: (page) => compareWithCode(page, StartCode),
            heading: 'Pasted plan',
        },
        {
            name: 'a link in a chat line, and Compare by mouse',
            give: async (page) => {
                await openCompare(page);
                await page.fill('#txtCompareCode', `mine: https://example.org/planwick/#${StartCode}`);
                await page.click('#cmdCompare');
            },
            heading: 'Pasted plan',
        },
        {
            name: 'the clipboard, by Paste from Clipboard',
            options: Clipboard,
            give: async (page) => {
                await page.evaluate((code) => navigator.clipboard.writeText(`see ${code}`), StartCode);
                await openCompare(page);
                await page.click('#cmdComparePaste');
            },
            heading: 'Pasted plan',
        },
        {
            name: 'the clipboard, by Ctrl+V on the box',
            options: Clipboard,
            give: async (page) => {
                await page.evaluate((code) => navigator.clipboard.writeText(code), StartCode);
                await openCompare(page);
                await page.focus('#cmdCompare');
                await page.keyboard.press('Control+V');
            },
            heading: 'Pasted plan',
        },
        {
            name: 'a file picked',
            give: async (page) => {
                await openCompare(page);
                await page.setInputFiles('#filCompare',
                    { name: 'armsman.planwick', mimeType: 'application/json', buffer: armsmanFile });
            },
            heading: 'armsman.planwick',
        },
        {
            name: 'a file dropped on the box',
            give: async (page) => {
                await openCompare(page);
                await dropOnDialog(page, { name: Markup, bytes: armsmanFile });
            },
            heading: Markup,
        },
    ];
    for (const { name, give, heading, options } of ways) {
        test(`${name}: shown beside the plan on screen, which stays as it was`, async () => {
            await withPlanner(BerserkerCode, async ({ page }) => {
                const before = await shownState(page);
                await give(page);
                await page.waitForSelector('#frmCompare', { state: 'visible' });
                assert.equal(await page.isVisible('#dlgCompare'), false);
                const shown = await comparison(page);
                assert.deepEqual(shown.headings, ['On screen', heading]);
                assert.deepEqual(rowOf(shown, 'Class').cells, ['Berserker (Midgard)', 'Armsman (Albion)']);
                assert.deepEqual(rowOf(shown, 'Level').cells, ['20', '5']);
                assert.deepEqual(await shownState(page), before);
                assert.equal(await undoCaption(page), 'Undo Open Plan');
                assert.equal(await page.textContent('#lblNotice'), '');
                assert.equal(await page.locator('#frmCompare img').count(), 0);
            }, options);
        });
    }

    const refusals = [
        { name: 'a damaged code', text: BerserkerCode.slice(0, -1), line: /damaged/ },
        { name: 'a text with no code', text: 'hello there', line: /not a Planwick plan code/ },
        { name: 'nothing', text: ' ', line: /^Paste a plan code or link into the box/ },
        { name: 'a cut long code', text: SkaldBerserkerCode.slice(0, 30), line: /./ },
        { name: 'a file that is no plan', file: Buffer.from('<script>alert(1)</script>'),
          line: /^"x\.planwick": / },
        { name: 'a file of markup with a name of markup', file: Buffer.from('{"format": "<b>"}'),
          fileName: '<img src=x>.planwick', line: /^"<img src=x>\.planwick": / },
    ];
    for (const { name, text, file, fileName = 'x.planwick', line } of refusals) {
        test(`${name} is refused on the box's own line, the box left open`, async () => {
            await withPlanner(BerserkerCode, async ({ page }) => {
                const before = await shownState(page);
                await openCompare(page);
                if (file) {
                    await page.setInputFiles('#filCompare',
                        { name: fileName, mimeType: 'application/json', buffer: file });
                } else {
                    await page.fill('#txtCompareCode', text);
                    await page.click('#cmdCompare');
                }
                await page.waitForFunction(
                    () => document.getElementById('lblCompareNotice').textContent !== '');
                assert.match(await page.textContent('#lblCompareNotice'), line);
                assert.equal(await page.isVisible('#dlgCompare'), true);
                assert.equal(await page.isVisible('#frmCompare'), false);
                assert.equal(await page.locator('#dlgCompare img, #dlgCompare b').count(), 0);
                assert.equal(await page.textContent('#lblNotice'), '');
                assert.deepEqual(await shownState(page), before);
                // A good code after a refusal is taken.
                await page.fill('#txtCompareCode', StartCode);
                await page.keyboard.press('Enter');
                await page.waitForSelector('#frmCompare', { state: 'visible' });
            });
        });
    }

    test('a clipboard the browser keeps to itself: the box says to paste into it', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await openCompare(page);
            await page.click('#cmdComparePaste');
            await page.waitForFunction(
                () => document.getElementById('lblCompareNotice').textContent !== '');
            assert.match(await page.textContent('#lblCompareNotice'), /paste the code into the box/);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'txtCompareCode');
        });
    });
});

describe('the comparison', () => {
    test('one class: a row per line by its skill, the differences marked', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await compareWithCode(page, BerserkerCode);
            let shown = await comparison(page);
            assert.deepEqual(shown.rows.map((row) => row.label), BerserkerRows);
            assert.deepEqual(shown.rows.filter((row) => row.differs), []);
            assert.match(shown.summary, /the same/);
            assert.deepEqual(rowOf(shown, 'Parry').cells, ['1 (omitted)', '1 (omitted)']);
            // The panel follows the plan on screen: each change marks what it made differ.
            const changes = [
                { act: '#cmdLevelUp', differ: ['Level', 'Points left'] },
                { act: '#cmdPlus0', differ: ['Level', 'Points left', 'Left Axe', 'Points spent'] },
                { act: '#cmdMinus0', differ: ['Level', 'Points left'] },
                { act: '#cmdLevelDown', differ: [] },
            ];
            for (const { act, differ } of changes) {
                await page.click(act);
                shown = await comparison(page);
                const marked = shown.rows.filter((row) => row.differs && row.marked);
                assert.deepEqual(marked.map((row) => row.label), differ, `after ${act}`);
                assert.deepEqual(shown.rows.filter((row) => row.differs).length, differ.length);
            }
            await page.click('#cmdLevelUp');
            const level = page.locator('#lstCompare tbody tr', { hasText: 'Level' }).first();
            assert.deepEqual(rowOf(await comparison(page), 'Level').cells, ['21', '20']);
            assert.equal(await level.locator('td').first().getAttribute('aria-description'), 'differs');
            assert.equal(await level.locator('th [aria-hidden="true"]').textContent(), '\u2260 ');
        });
    });

    test('two classes: line by line by slot, both lines\' names shown', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await compareWithCode(page, StartCode);
            const shown = await comparison(page);
            assert.match(shown.summary, /slot by slot/);
            const lines = shown.rows.slice(3, -1);
            // Every slot that either class uses, each naming both skills where they differ.
            assert.equal(lines.length, 8);
            const byText = lines.map((row) => `${row.label}: ${row.cells.join(' | ')}`);
            assert.match(byText[0], /Left Axe 20.*\| Crossbows 1$/);
            assert.match(byText[1], /^Parry: 1 \(omitted\) \| 1$/);
            assert.match(byText[2], /— \| Thrusting 1$/);
            for (const row of lines)
                assert.equal(row.differs, true, row.label);
            assert.deepEqual(shown.rows.at(-1).label, 'Points spent');
            assert.deepEqual(shown.rows.at(-1).cells, ['209', '0']);
            // Then the plan on screen changes class, and the comparison with it.
            await page.selectOption('#cmbRealm', { label: 'Albion' });
            const same = await comparison(page);
            assert.match(same.summary, /the same/);
            assert.deepEqual(same.rows.filter((row) => row.differs), []);
        });
    });

    test('a plan with milestones is compared as the plan it has on screen', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await compareWithCode(page, SkaldBerserkerCode);
            const shown = await comparison(page);
            assert.deepEqual(rowOf(shown, 'Level').cells, ['20', '40']);
            assert.deepEqual(rowOf(shown, 'Class').cells, ['Berserker (Midgard)', 'Berserker (Midgard)']);
            assert.equal((await shownState(page)).code, BerserkerCode);
        });
    });

    test('closing it touches neither plan; Compare With… then starts afresh', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            await page.click('#cmdLevelUp');
            const before = await shownState(page);
            const undo = await undoCaption(page);
            const ways = [
                (p) => p.keyboard.press('Escape'),
                (p) => p.click('#cmdCloseCompare'),
            ];
            for (const close of ways) {
                await compareWithCode(page, StartCode);
                await close(page);
                assert.equal(await page.isVisible('#frmCompare'), false);
                assert.deepEqual(await shownState(page), before);
                assert.equal(await undoCaption(page), undo);
                await openCompare(page);
                assert.equal(await page.inputValue('#txtCompareCode'), '');
                assert.equal(await page.textContent('#lblCompareNotice'), '');
                await page.click('#cmdCompareCancel');
                assert.equal(await page.isVisible('#frmCompare'), false);
            }
        });
    });
});

describe('by keyboard alone, with its names', () => {
    test('Alt+N W opens the box, Enter compares, Escape gives the focus back', async () => {
        await withPlanner(BerserkerCode, async ({ page }) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.focus('#cmdLevelUp');
            await page.keyboard.press('Alt+N');
            await page.keyboard.press('W');
            const box = page.getByRole('dialog', { name: 'Compare With' });
            assert.equal(await box.isVisible(), true);
            assert.equal(await focused(), 'txtCompareCode');
            assert.equal(await box.getByRole('textbox', { name: 'Plan code or link:' }).count(), 1);
            for (const name of ['Compare', 'Paste from Clipboard', 'Cancel'])
                assert.equal(await box.getByRole('button', { name }).count(), 1, name);
            // Escape in the box cancels it.
            await page.keyboard.press('Escape');
            assert.equal(await box.isVisible(), false);
            assert.equal(await focused(), 'cmdLevelUp');
            await page.keyboard.press('Alt+N');
            await page.keyboard.press('W');
            await page.keyboard.type(StartCode);
            await page.keyboard.press('Enter');
            const panel = page.getByRole('dialog', { name: 'Comparison' });
            await panel.waitFor();
            assert.equal(await focused(), 'lstCompare');
            const table = panel.getByRole('table', { name: 'Comparison with the pasted plan' });
            assert.equal(await table.isVisible(), true);
            assert.equal(await table.getByRole('rowheader', { name: 'Level' }).count(), 1);
            assert.equal(await table.getByRole('columnheader', { name: 'On screen' }).count(), 1);
            // The planner takes its keys while the panel stays open.
            await page.focus('#cmdLevelUp');
            await page.keyboard.press('Space');
            assert.deepEqual(rowOf(await comparison(page), 'Level').cells, ['21', '5']);
            await page.focus('#lstCompare');
            await page.keyboard.press('Escape');
            assert.equal(await panel.isVisible(), false);
            assert.equal(await focused(), 'cmdLevelUp');
        });
    });
});
