// Plans kept and shared across the faces: the same plan gives the same file from the page and
// from the desktop, a file saved by each face opens in the other, a code the desktop copies
// opens the same plan as the page's link, and the page's link opens it on the desktop, pasted
// or given to the program.
//
// PLANWICK_BUILD names the native build (../../../build by default); without its desktop driver
// the test is skipped and says why.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, openPlanner, serveSite, addressOf } from './harness.mjs';
import {
    desktopMissing, desktopProgram, perform, runDesktop, runProgram, stateLine, writeActions,
} from './crossface-session.mjs';

const click = (id) => ({ act: 'click', id });
const type = (text) => ({ act: 'type', id: 'txtLevel', text });
const choose = (id, index) => ({ act: 'choose', id, index });

// Each plan as a user makes it; none ends on the refusal caption, which time takes away.
const Plans = [
    { name: 'the start-up plan', actions: [] },
    {
        name: 'a half level, raised lines, a line omitted',
        actions: [type('45.5'), { act: 'key', id: 'txtLevel', key: 'Enter' }, click('cmdPlus50'),
            click('cmdPlus50'), click('cmdPlus1'), { act: 'dblclick', id: 'fraSkill3' }],
    },
    {
        name: 'another realm at 50, a line omitted by key',
        actions: [choose('cmbRealm', 1), type('50'), click('cmdCalculate'), click('cmdPlus54'),
            click('cmdPlus54'), click('cmdPlus50'),
            { act: 'key', id: 'cmdPlus1', key: 'Delete' }],
    },
    {
        name: 'an open level box with a text the rules refuse',
        actions: [choose('cmbRealm', 2), choose('cmbClass', 7), type('4a')],
    },
    {
        name: 'a plan undone and redone',
        actions: [click('cmdFiveUp'), click('cmdPlus0'), click('cmdPlus0'),
            { act: 'shortcut', keys: 'Ctrl+Z' }, { act: 'shortcut', keys: 'Ctrl+Z' },
            { act: 'shortcut', keys: 'Ctrl+Y' }],
    },
];

// What a face does before it opens a plan, so that the plan shown changes: no plan made here
// is at level 10 with nothing spent.
const Moved = click('cmdFiveUp');

// A state without its step number, to compare states of different runs.
const plan = ({ step, ...rest }) => rest;

async function menuItem(page, menu, item) {
    await page.click(`#${menu}`);
    await page.click(`#${item}`);
}

async function savedByPage(page, path) {
    const [download] = await Promise.all([page.waitForEvent('download'),
        menuItem(page, 'mnuFile', 'mnuSavePlanAs')]);
    await download.saveAs(path);
}

// The page's plan once it has opened the file at `path`, which holds the plan of `code`. The
// page first shows another plan, so that the opening shows.
async function openedByPage(browser, site, path, code) {
    const { context, page, problems } = await openPlanner(browser, site);
    try {
        await perform(page, Moved);
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
            menuItem(page, 'mnuFile', 'mnuOpenPlan')]);
        await chooser.setFiles(path);
        await page.waitForFunction((want) => location.hash.slice(1) === want ||
            document.getElementById('lblNotice').textContent !== '', code, { timeout: 5000 });
        return { state: await stateLine(page, 1), notice: await noticeOf(page), problems };
    } finally {
        await context.close();
    }
}

async function noticeOf(page) {
    return page.evaluate(() => document.getElementById('lblNotice').textContent);
}

// The desktop's state after it has opened a plan by `action`, with what it said.
async function desktopAfter(folder, name, action) {
    const path = join(folder, `${name}.jsonl`);
    await writeActions(path, [Moved, action]);
    const run = await runDesktop(path);
    assert.equal(run.status, 0, `the desktop driver failed on ${path}:\n${run.stderr}`);
    return { state: run.states[2], said: run.stderr.match(/line \d+: .*/g) ?? [] };
}

test('plans cross between the faces as files, codes and links',
    { skip: desktopMissing() ?? false, timeout: 240000, concurrency: true }, async (t) => {
        const site = await serveSite();
        const browser = await launchBrowser();
        const folder = await mkdtemp(join(tmpdir(), 'planwick-crossfiles-'));
        try {
            await Promise.all(Plans.map((c, n) => t.test(c.name, async () => {
                const pageFile = join(folder, `${n}-page.planwick`);
                const desktopFile = join(folder, `${n}-desktop.planwick`);

                // The plan made on each face, and saved there.
                const made = await openPlanner(browser, site);
                let link;
                let onPage;
                try {
                    for (const action of c.actions)
                        await perform(made.page, action);
                    onPage = await stateLine(made.page, c.actions.length - 1);
                    await savedByPage(made.page, pageFile);
                    link = await addressOf(made.page);
                    assert.deepEqual(made.problems, [], 'the page complained');
                } finally {
                    await made.context.close();
                }
                const actionsPath = join(folder, `${n}-made.jsonl`);
                await writeActions(actionsPath, [...c.actions, { act: 'save', path: desktopFile }]);
                const desktop = await runDesktop(actionsPath);
                assert.equal(desktop.status, 0, `the desktop driver failed:\n${desktop.stderr}`);
                const onDesktop = desktop.states[c.actions.length];
                assert.deepEqual(plan(onPage), plan(onDesktop), 'the faces made different plans');
                assert.ok(onPage.code, 'the plan has a code');

                assert.equal(await readFile(pageFile, 'utf8'), await readFile(desktopFile, 'utf8'),
                    'the faces saved the same plan differently');

                // Each face opens the other's file, and both then show the same plan, whose
                // code is the one it was saved with.
                const desktopOpened = await desktopAfter(folder, `${n}-open`,
                    { act: 'open', path: pageFile });
                assert.deepEqual(desktopOpened.said, [], 'the desktop refused the page\'s file');
                assert.equal(desktopOpened.state.code, onPage.code);
                const pageOpened = await openedByPage(browser, site, desktopFile, onPage.code);
                assert.equal(pageOpened.notice, '', 'the page refused the desktop\'s file');
                assert.deepEqual(pageOpened.problems, []);
                assert.deepEqual(plan(pageOpened.state), plan(desktopOpened.state),
                    'the faces opened the same file as different plans');

                // The desktop's code as a link opens the same plan on the page.
                const linked = await openPlanner(browser, site, onDesktop.code);
                try {
                    assert.equal(await noticeOf(linked.page), '');
                    assert.deepEqual(plan(await stateLine(linked.page, 0)),
                        plan(desktopOpened.state), 'the desktop\'s code opened another plan');
                } finally {
                    await linked.context.close();
                }

                // The page's link, pasted on the desktop and given to the program.
                const pasted = await desktopAfter(folder, `${n}-paste`,
                    { act: 'paste', text: link });
                assert.deepEqual(pasted.said, [], 'the desktop refused the page\'s link');
                assert.deepEqual(plan(pasted.state), plan(desktopOpened.state),
                    'the page\'s link pasted on the desktop opened another plan');
                const printed = await runProgram(desktopProgram, ['--text', link]);
                assert.equal(printed.status, 0, printed.stderr);
                assert.equal(printed.stdout.trim().split('\n').pop(), `Plan code: ${onPage.code}`,
                    'the program read another plan from the page\'s link');
            })));
        } finally {
            await browser.close();
            await site.close();
            await rm(folder, { recursive: true, force: true });
        }
    });
