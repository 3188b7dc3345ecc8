// The page's own safety: what an address, a plan file, a pasted or a dropped text holds reaches
// the page as text only. Each hostile input is refused with a line of text (or, where it is a
// good plan, shown as text), the plan on screen stays as it was, no script of it runs, no box
// opens and the page throws nothing. The markup cases run once more with the page's
// Content-Security-Policy bypassed, so that they test the page's own handling and not only the
// policy that would stop a script the page let in.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { before, describe, test } from 'node:test';
import {
    addressOf, andAnswered, chooseMenuItem, dropOn, guideTitle, noticeOf, openPlanFile, openPlanner, plannerSuite, shownState,
} from './harness.mjs';

const together = { concurrency: 4 };
// Every payload sets this flag when it runs.
const Flag = '__pwned';
const img = `<img src=x onerror=window.${Flag}=1>`;
const script = `<script>window.${Flag}=1</script>`;
const svg = `<svg/onload=window.${Flag}=1>`;
const frame = `"><iframe srcdoc="<script>parent.${Flag}=1</script>">`;
const BerserkerCode = 'PW1XsNQAZCcAAAAx48';

let startUp;
// At the end of every hostile case nothing of the input may have run or been let in.
const suite = plannerSuite({
    check: async ({ page }) => {
        // Let an image's error or a frame's load have its turn.
        await page.waitForTimeout(50);
        const harm = await page.evaluate((flag) => ({
            flag: typeof window[flag],
            injected: document.querySelectorAll(
                'img, iframe, frame, object, embed, image, script:not([src])').length,
            handlers: [...document.querySelectorAll('*')].filter((e) =>
                [...e.attributes].some((a) => /^on/i.test(a.name))).length,
            noticeMarkup: document.getElementById('lblNotice').childElementCount,
            openBox: document.querySelector('dialog[open]') !== null,
        }), Flag);
        assert.deepEqual(harm,
            { flag: 'undefined', injected: 0, handlers: 0, noticeMarkup: 0, openBox: false });
    },
});
const { withPlanner } = suite;
before(async () => {
    await suite.start();
    const { page, context } = await openPlanner(suite.browser, suite.site, '');
    startUp = await shownState(page);
    await context.close();
});

// A line of text that says why, cut to what fits a line, and never markup.
async function expectRefusal(page, reason) {
    const notice = await noticeOf(page);
    assert.ok(notice.length > 0, 'a line of notice');
    assert.ok(notice.length <= 2001, `a notice of ${notice.length} characters`);
    assert.ok(!/[\r\n]/.test(notice), 'one line');
    if (reason)
        assert.ok(notice.includes(reason), notice.slice(0, 300));
    return notice;
}

const policies = [
    { name: 'with the page\'s policy', options: {} },
    { name: 'the policy bypassed', options: { bypassCSP: true } },
];

// Refused fragments: what the line says (a part of it), as the desktop refuses such codes.
const fragments = [
    { name: 'a megabyte of code', fragment: `PW1${'A'.repeat(1 << 20)}`, reason: 'far too long' },
    {
        name: 'a megabyte of markup',
        fragment: img.repeat((1 << 20) / img.length),
        reason: 'far too long',
    },
    {
        name: 'just under the length limit',
        fragment: `PW1${'A'.repeat(64 * 1024 - 3)}`,
        reason: 'longer than any plan code',
    },
    { name: 'an image with a handler', fragment: img, reason: 'begins with "PW"' },
    { name: 'a script after the prefix', fragment: `PW1${script}`, reason: 'letters, digits' },
    {
        name: 'markup escaped in the address',
        fragment: encodeURIComponent(img),
        reason: 'begins with "PW"',
    },
    {
        name: 'a good code with markup after it',
        fragment: `${BerserkerCode}${svg}`,
        reason: 'letters, digits',
    },
    { name: 'a frame breaking out of an attribute', fragment: frame, reason: 'begins with "PW"' },
    {
        name: 'a script address',
        fragment: `javascript:window.${Flag}=1`,
        reason: 'begins with "PW"',
    },
    {
        name: 'a right-to-left override and markup',
        fragment: `\u202e${img}`,
        reason: 'begins with "PW"',
    },
    {
        name: 'a NUL before a good code',
        fragment: `%00${BerserkerCode}`,
        reason: 'begins with "PW"',
    },
];

describe('a hostile link opened', together, () => {
    for (const { name: policy, options } of policies) {
        for (const { name, fragment, reason } of fragments) {
            test(`${name}, ${policy}: the start-up plan and a line of text`, async () => {
                await withPlanner(fragment, async ({ page }) => {
                    await expectRefusal(page, reason);
                    assert.deepEqual(await shownState(page), startUp);
                    assert.equal(await guideTitle(page), 'Armsman');
                    assert.equal(await addressOf(page), `${suite.site.url}#${startUp.code}`);
                }, options);
            });
        }
    }
});

describe('a hostile code put into the open page\'s address', together, () => {
    for (const { name, fragment, reason } of fragments) {
        test(`${name}: the plan on screen stays, its code back in the address`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdFiveUp');
                await page.click('#cmdPlus52');
                const before = await shownState(page);
                await andAnswered(page, () => page.goto(`${suite.site.url}#${fragment}`));
                await expectRefusal(page, reason);
                assert.deepEqual(await shownState(page), before);
                assert.equal(await addressOf(page), `${suite.site.url}#${before.code}`);
            }, { bypassCSP: true });
        });
    }
});

describe('a hostile plan file', together, () => {
    let good;
    before(async () => {
        good = JSON.parse(await readFile(
            new URL('../../plans/planfiles/berserker-50.planwick', import.meta.url), 'utf8'));
    });
    const json = (change) => () => JSON.stringify({ ...good, ...change(good) });
    const header = { format: 'Planwick plan', formatVersion: 1 };
    // Each row: the file's name and contents, and what the refusal says.
    const files = [
        {
            name: 'markup as its realm',
            text: json(() => ({ realm: img })),
            reason: `The realm "${img}" is not one of`,
        },
        {
            name: 'markup as its class',
            text: json(() => ({ class: script })),
            reason: `"${script}" is not a class of Midgard`,
        },
        {
            name: 'markup as a line\'s name',
            text: json((g) => ({ lines: g.lines.map((l, i) => (i ? l : { ...l, name: svg })) })),
            reason: `"${svg}" is not a line of Berserker`,
        },
        {
            name: 'markup as its name',
            file: `${img}.planwick`,
            text: () => 'hello',
            reason: `"${img}.planwick": The file is not a plan file`,
        },
        { name: 'a script for a file', text: () => script, reason: 'not a plan file' },
        {
            name: 'two megabytes',
            text: () => ' '.repeat(2 << 20),
            reason: 'far larger than a plan file',
        },
        {
            name: 'a byte past a megabyte',
            text: () => `{${' '.repeat((1 << 20) - 1)}}`,
            reason: 'far larger than a plan file',
        },
        {
            name: 'a megabyte realm name',
            text: () => JSON.stringify({ ...header, realm: 'R'.repeat(1e6) }),
            reason: 'RRRRRRRRRR',
        },
        {
            name: 'a realm name of many lines',
            text: () => JSON.stringify({ ...header, realm: 'R\n'.repeat(50000) }),
            reason: 'R R R',
        },
        {
            name: 'a newer version',
            text: json(() => ({ formatVersion: 7 })),
            reason: 'newer Planwick',
        },
        {
            name: 'another format',
            text: json(() => ({ format: 'Other plan' })),
            reason: 'not a plan file',
        },
        { name: 'not JSON', text: () => 'hello', reason: 'not a plan file' },
        { name: 'empty', text: () => '', reason: 'empty' },
        {
            name: 'not text',
            bytes: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0xff, 0xfe],
            reason: 'not a plan file',
        },
        {
            name: 'nested deep',
            text: () => `${'{"a":'.repeat(100000)}1${'}'.repeat(100000)}`,
            reason: 'nested far deeper',
        },
        {
            name: 'a name twice',
            text: () => '{"format": "Planwick plan", "formatVersion": 1, "points": 1, "points": 2}',
            reason: 'twice',
        },
        {
            name: 'cut short',
            text: () => JSON.stringify(good, null, 4).slice(0, 200),
            reason: 'cut short',
        },
    ];
    for (const { name, file = 'hostile.planwick', text, bytes, reason } of files) {
        test(`${name}: refused with a line of text, the plan unchanged`, async () => {
            await withPlanner('', async ({ page }) => {
                await page.click('#cmdLevelUp');
                const before = await shownState(page);
                const buffer = bytes ? Buffer.from(bytes) : Buffer.from(text());
                await andAnswered(page, () =>
                    openPlanFile(page, { name: file, mimeType: 'application/json', buffer }));
                await expectRefusal(page, reason);
                assert.deepEqual(await shownState(page), before);
                assert.equal(await guideTitle(page), 'Armsman');
            }, { bypassCSP: true });
        });
    }

    test('dropped, markup as its realm: refused the same', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdLevelUp');
            const before = await shownState(page);
            const text = JSON.stringify({ ...good, realm: img });
            await andAnswered(page, () =>
                dropOn(page, '#txtLevel', { files: [{ name: `${svg}.planwick`, text }] }));
            await expectRefusal(page, `"${svg}.planwick": The realm "${img}"`);
            assert.deepEqual(await shownState(page), before);
        }, { bypassCSP: true });
    });

    // A level text is the plan's own and may hold anything: the plan opens, and the box shows
    // the markup as the characters it is.
    test('markup as its level text: the plan opens, the markup shown as text', async () => {
        await withPlanner('', async ({ page }) => {
            const text = JSON.stringify({ ...good, levelText: img });
            await andAnswered(page, () => openPlanFile(page,
                { name: 'level.planwick', mimeType: 'application/json', buffer: Buffer.from(text) }));
            assert.equal(await noticeOf(page), '');
            assert.equal(await page.inputValue('#txtLevel'), img);
            assert.equal((await shownState(page)).points, '3000');
        }, { bypassCSP: true });
    });
});

const texts = [
    { name: 'an image with a handler', text: img, reason: 'not a Planwick plan code' },
    { name: 'a script after the prefix', text: `PW1${script}`, reason: 'damaged' },
    { name: 'a good code inside markup', text: `${svg}${BerserkerCode}${script}`, opens: true },
];

// The clipboard is the browser's one: its cases run one by one.
for (const [how, options] of [['pasted', {}], ['dropped', together]]) {
    describe(`a hostile text ${how}`, options, () => {
        for (const { name, text, reason, opens } of texts) {
            test(`${how}: ${name}`, async () => {
                await withPlanner('', async ({ page }) => {
                    await page.click('#cmdLevelUp');
                    const before = await shownState(page);
                    if (how === 'pasted') {
                        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
                        await andAnswered(page, () => chooseMenuItem(page, 'mnuPastePlanCode'));
                    } else {
                        await andAnswered(page, () => dropOn(page, '#Frame1', { text }));
                    }
                    if (opens) {
                        assert.equal(await noticeOf(page), '');
                        assert.equal((await shownState(page)).code, BerserkerCode);
                    } else {
                        await expectRefusal(page, reason);
                        assert.deepEqual(await shownState(page), before);
                    }
                }, { bypassCSP: true, permissions: ['clipboard-read', 'clipboard-write'] });
            });
        }
    });
}

describe('a hostile drag', () => {
    // Dragged markup without a text of its own is nothing the page reads.
    test('dropped markup with no text: nothing happens', async () => {
        await withPlanner('', async ({ page }) => {
            await page.click('#cmdLevelUp');
            const before = await shownState(page);
            const data = await page.evaluateHandle((html) => {
                const transfer = new DataTransfer();
                transfer.setData('text/html', html);
                return transfer;
            }, `${img}${script}`);
            await page.dispatchEvent('#Frame1', 'drop', { dataTransfer: data });
            assert.equal(await noticeOf(page), '');
            assert.deepEqual(await shownState(page), before);
        }, { bypassCSP: true });
    });
});
