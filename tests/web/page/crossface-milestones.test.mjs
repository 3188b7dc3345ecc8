// A road of four milestones crosses between the faces: made on the desktop, its code opens in
// the page with the same milestones, and made in the page, its link opens on the desktop with
// them, pasted or given to the program; a file saved with them by either face opens in the
// other with the same road. The road is read where a user reads it: the desktop's milestones
// window and the page's milestones panel, and each face's Copy Plan as Text.
//
// PLANWICK_BUILD names the native build (../../../build by default); without its desktop driver
// and program the test is skipped and says why.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    addressOf, chooseMenuItem, launchBrowser, noticeOf, openPlanFile, openPlanner, pressOnWindow,
    savePlanFile, serveSite,
} from './harness.mjs';
import {
    desktopMissing, desktopProgram, perform, runDesktop, runProgram, stateLine, writeActions,
} from './crossface-session.mjs';

const click = (id) => ({ act: 'click', id });
const clicks = (id, times) => Array(times).fill(click(id));
const level = (text) => [{ act: 'type', id: 'txtLevel', text },
    { act: 'key', id: 'txtLevel', key: 'Enter' }];
const choose = (id, index) => ({ act: 'choose', id, index });
const mark = { act: 'shortcut', keys: 'Ctrl+M' };

// An Armsman at 20, then a Paladin at 30 (another class: the level starts again at 5), 40 with
// Chants lowered from 16 to 11, and 42.5; the plan on screen goes on to 45. Made on the desktop,
// whose driver passes over a click on a line the class has not: every click here is on one.
const DesktopRoad = [
    ...level('20'), ...clicks('cmdPlus50', 2), click('cmdPlus1'), click('cmdPlus52'), mark,
    choose('cmbClass', 7), ...level('30'), ...clicks('cmdPlus50', 3), click('cmdPlus51'), mark,
    ...clicks('cmdFiveUp', 2), click('cmdMinus50'), click('cmdPlus54'), mark,
    click('cmdFiveUp'), click('cmdPlus2'), click('cmdPlus57'), mark,
    click('cmdFiveUp'), click('cmdPlus0'),
];

// A Champion of another realm, the levels by their buttons alone, a line omitted on the way and
// another lowered: 20, 30, 40 and 45. Made in the page.
const PageRoad = [
    choose('cmbRealm', 1), choose('cmbClass', 2), ...clicks('cmdFiveUp', 3),
    ...clicks('cmdPlus50', 2), click('cmdPlus1'), mark,
    ...clicks('cmdFiveUp', 2), click('cmdPlus50'), click('cmdPlus2'),
    { act: 'dblclick', id: 'fraSkill1' }, mark,
    ...clicks('cmdFiveUp', 2), click('cmdMinus50'), click('cmdPlus54'), mark,
    ...clicks('cmdLevelUp', 10), click('cmdPlus6'), mark,
    click('cmdLevelUp'), click('cmdPlus0'),
];

// What the page's clipboard tells; granted, as a user allows the page to read it.
const Clipboard = { permissions: ['clipboard-read', 'clipboard-write'] };

// A state without its step and what the step read, to compare the plans of different runs.
const plan = ({ step, text, road, ...rest }) => rest;

// One cell of a line's column as "Skill value", whichever face left the skill to the heading;
// a slot the class has no line in as a dash.
function lineCell(heading, text, mark) {
    if (text === '' || text === '\u2014')
        return { text: '\u2014', mark };
    const [, name, value] = text.match(/^(?:(.+) )?(\d+(?: \(omitted\))?)$/) ??
        assert.fail(`no skill value in "${text}"`);
    return { text: `${name ?? heading} ${value}`, mark };
}

// The road in the words both faces share: each row's level, whether it is the plan on screen,
// its class (marked when another than the row before), points left, each line's skill and
// value (marked changed, or lowered: a respecialisation) and the points spent with what they
// grew by. How each face draws its marks is left out.
function sharedRow({ level, onScreen, className, classChanged, points, lines, spent }) {
    return { level, onScreen, className, classChanged, points, lines, spent };
}

// The desktop's milestones window: marks are " *" and " ↓" after the text, the class column
// is hidden while every row has the class on screen, and the last row reads "On screen: 45".
function desktopRoad(road, onScreenClass) {
    const { headings, rows } = road;
    const at = (name) => headings.indexOf(name);
    const lineColumns = headings.slice(at('Points left') + 1, at('Points spent'));
    const marked = (text) => text.endsWith(' \u2193') ? [text.slice(0, -2), 'lowered']
        : text.endsWith(' *') ? [text.slice(0, -2), 'changed'] : [text, ''];
    return rows.map((cells) => {
        const shownLevel = cells[at('Level')];
        const onScreen = shownLevel.startsWith('On screen: ');
        const [className, classMark] = at('Class') < 0 ? [onScreenClass, '']
            : marked(cells[at('Class')]);
        return sharedRow({
            level: onScreen ? shownLevel.slice('On screen: '.length) : shownLevel,
            onScreen,
            className,
            classChanged: classMark !== '',
            points: Number(cells[at('Points left')]),
            lines: lineColumns.map((heading, i) =>
                lineCell(heading, ...marked(cells[at('Points left') + 1 + i]))),
            spent: cells[at('Points spent')],
        });
    });
}

// The page's milestones panel, as its table shows it: marks are the cells' bold and a "↓ "
// before a lowered value.
async function pageRoad(page) {
    const table = await page.evaluate(() => {
        const lstMilestones = document.getElementById('lstMilestones');
        return {
            headings: [...lstMilestones.tHead.rows[0].cells].map((c) => c.textContent),
            rows: [...lstMilestones.tBodies[0].rows].map((tr) => [...tr.cells].map((c) => ({
                text: c.textContent,
                mark: c.classList.contains('lowered') ? 'lowered'
                    : c.classList.contains('changed') ? 'changed' : '',
            }))),
        };
    });
    const { headings, rows } = table;
    const at = (name) => headings.indexOf(name);
    const lineColumns = headings.slice(at('Points') + 1, at('Spent'));
    return rows.map((cells) => {
        const shownLevel = cells[at('Level')].text;
        const onScreen = shownLevel.endsWith(' (on screen)');
        return sharedRow({
            level: onScreen ? shownLevel.slice(0, -' (on screen)'.length) : shownLevel,
            onScreen,
            className: cells[at('Class')].text,
            classChanged: cells[at('Class')].mark !== '',
            points: Number(cells[at('Points')].text),
            lines: lineColumns.map((heading, i) => {
                const { text, mark } = cells[at('Points') + 1 + i];
                return lineCell(heading, text.replace(/^\u2193 /, ''), mark);
            }),
            spent: cells[at('Spent')].text,
        });
    });
}

// The page's panel shown by its keys, and read.
async function shownPageRoad(page) {
    await pressOnWindow(page, 'Control+Shift+M');
    await page.waitForSelector('#frmMilestones', { state: 'visible' });
    return pageRoad(page);
}

async function pageText(page) {
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await chooseMenuItem(page, 'mnuCopyPlanText');
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== '');
    return page.evaluate(() => navigator.clipboard.readText());
}

// The road is the one the case is about: four milestones and the plan on screen, a
// respecialisation among them, and, when asked, another class on the way; the text lists the
// same four as its training steps.
function assertFourMilestones(road, text, { classChange }) {
    assert.deepEqual(road.map((r) => r.onScreen), [false, false, false, false, true],
        JSON.stringify(road));
    assert.ok(road.some((r) => r.lines.some((l) => l.mark === 'lowered')), 'no respecialisation');
    assert.equal(road.slice(1).some((r) => r.classChanged), classChange, 'a class change');
    const lines = text.split('\n');
    const steps = lines.slice(lines.indexOf('Training steps:') + 1, lines.findIndex((l) =>
        l.startsWith('Realm: ')));
    assert.deepEqual(steps.map((l) => l.match(/^Level ([\d.]+)[,:]/)?.[1]),
        road.slice(0, -1).map((r) => r.level), text);
}

// The states of a desktop run, which must have said nothing (no refusal, no failure).
async function desktopRun(folder, name, actions) {
    const path = join(folder, `${name}.jsonl`);
    await writeActions(path, actions);
    const run = await runDesktop(path);
    assert.equal(run.status, 0, `the desktop driver failed on ${path}:\n${run.stderr}`);
    assert.deepEqual(run.stderr.match(/line \d+: .*/g) ?? [], [], 'the desktop said something');
    return run.states;
}

// The desktop's plan, road and text read after an action that opened a plan.
async function openedOnDesktop(folder, name, open, onScreenClass) {
    // First another plan, so that the opening shows.
    const states = await desktopRun(folder, name, [click('cmdFiveUp'), open, { act: 'road' },
        { act: 'text' }]);
    const [, , opened, { road }, { text }] = states;
    return { state: opened, road: desktopRoad(road, onScreenClass), text };
}

const classOf = (state) => state.classes[state.class];

test('a road of four milestones crosses between the faces',
    { skip: desktopMissing() ?? false, timeout: 120000, concurrency: true }, async (t) => {
        const site = await serveSite();
        const browser = await launchBrowser();
        const folder = await mkdtemp(join(tmpdir(), 'planwick-crossroad-'));

        // A page of its own for each look, which fails the case if it complained.
        const inPage = async (fragment, look) => {
            const opened = await openPlanner(browser, site, fragment, Clipboard);
            try {
                const seen = await look(opened.page);
                assert.deepEqual(opened.problems, [], 'the page complained');
                return seen;
            } finally {
                await opened.context.close();
            }
        };

        try {
            await Promise.all([
                t.test('made on the desktop: its code and its file open in the page', async () => {
                    const desktopFile = join(folder, 'desktop.planwick');
                    const states = await desktopRun(folder, 'desktop-road', [...DesktopRoad,
                        { act: 'road' }, { act: 'text' }, { act: 'save', path: desktopFile }]);
                    const made = states.at(-1);
                    const road = desktopRoad(states.at(-3).road, classOf(made));
                    const text = states.at(-2).text;
                    assertFourMilestones(road, text, { classChange: true });
                    assert.match(made.code, /^PWM[A-Za-z0-9_-]+$/, 'a code with the milestones');
                    assert.ok(made.code.length <= 200, made.code);
                    assert.equal(text.trimEnd().split('\n').at(-1), `Plan code: ${made.code}`);

                    // The code as a link: the same plan, road and text; saved, the same file.
                    const saved = await inPage(made.code, async (page) => {
                        assert.equal(await noticeOf(page), '', 'the page refused the code');
                        assert.deepEqual(plan(await stateLine(page, 0)), plan(made));
                        assert.deepEqual(await shownPageRoad(page), road);
                        assert.equal(await pageText(page), text);
                        return savePlanFile(page);
                    });
                    assert.equal(saved.bytes.toString('utf8'), await readFile(desktopFile, 'utf8'),
                        'the faces saved the road differently');

                    // The desktop's file, picked in the page.
                    await inPage('', async (page) => {
                        await perform(page, click('cmdFiveUp'));
                        await openPlanFile(page, desktopFile);
                        await page.waitForFunction((code) => location.hash === `#${code}` ||
                            document.getElementById('lblNotice').textContent !== '', made.code);
                        assert.equal(await noticeOf(page), '', 'the page refused the file');
                        assert.deepEqual(plan(await stateLine(page, 0)), plan(made));
                        assert.deepEqual(await shownPageRoad(page), road);
                        assert.equal(await pageText(page), text);
                    });
                }),

                t.test('made in the page: its link and its file open on the desktop', async () => {
                    const pageFile = join(folder, 'page.planwick');
                    const made = await inPage('', async (page) => {
                        for (const action of PageRoad)
                            await perform(page, action);
                        const state = await stateLine(page, 0);
                        const file = await savePlanFile(page);
                        return {
                            state, road: await shownPageRoad(page), text: await pageText(page),
                            link: await addressOf(page), file,
                        };
                    });
                    await writeFile(pageFile, made.file.bytes);
                    assertFourMilestones(made.road, made.text, { classChange: false });
                    assert.match(made.state.code, /^PWM[A-Za-z0-9_-]+$/, 'a link with milestones');
                    assert.ok(made.link.endsWith(`#${made.state.code}`), made.link);

                    const onScreenClass = classOf(made.state);
                    const opens = [
                        ['pasted as a link', { act: 'paste', text: made.link }],
                        ['pasted as a code', { act: 'paste', text: made.state.code }],
                        ['opened as a file', { act: 'open', path: pageFile }],
                    ];
                    await Promise.all(opens.map(async ([how, open], n) => {
                        const desktop = await openedOnDesktop(folder, `page-road-${n}`, open,
                            onScreenClass);
                        assert.deepEqual(plan(desktop.state), plan(made.state), how);
                        assert.deepEqual(desktop.road, made.road, how);
                        assert.equal(desktop.text, made.text, how);
                    }));

                    // The program's own summary of the link, and of the code alone.
                    for (const given of [made.link, made.state.code]) {
                        const printed = await runProgram(desktopProgram, ['--text', given]);
                        assert.equal(printed.status, 0, printed.stderr);
                        assert.equal(printed.stdout, made.text, `planwick --text ${given}`);
                    }

                    // Saved again by the desktop, the same file as the page's.
                    const desktopFile = join(folder, 'page-resaved.planwick');
                    await desktopRun(folder, 'page-resave', [{ act: 'open', path: pageFile },
                        { act: 'save', path: desktopFile }]);
                    assert.equal(await readFile(desktopFile, 'utf8'),
                        made.file.bytes.toString('utf8'), 'the faces saved the road differently');
                }),
            ]);
        } finally {
            await browser.close();
            await site.close();
            await rm(folder, { recursive: true, force: true });
        }
    });
