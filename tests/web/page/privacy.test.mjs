// Nothing kept, nothing sent: once the page has loaded, a session of every kind of action asks
// the server for nothing more and no other host for anything, and leaves no cookie and nothing
// in the browser's storage; the Content-Security-Policy allows only the site's own files, and
// the browser enforces it.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import {
    andAnswered, chooseMenuItem, dropOn, openPlanFile, openPlanner, openPlannerIn, plannerSuite, serveSite, pressOnWindow, savePlanFile, shownState, typeLevel,
} from './harness.mjs';

const BerserkerCode = 'PW1XsNQAZCcAAAAx48';

const suite = plannerSuite();

// Everything a user does with the page, once each at least.
async function everyKindOfAction(page) {
    const planFile = await readFile(
        new URL('../../plans/planfiles/half-level-omitted.planwick', import.meta.url));
    await page.click('#cmdLevelUp');
    await page.click('#cmdFiveUp');
    await page.click('#cmdPlus0');
    await page.click('#cmdPlus51');
    await page.click('#cmdMinus51');
    await page.click('#cmdMinus0');
    await page.click('#cmdLevelDown');
    await page.click('#cmdFiveDown');
    await page.dblclick('#fraSkill2 .skillCaption');
    await page.focus('#fraSkill2');
    await page.keyboard.press('Insert');
    await page.focus('#cmdPlus3');
    await page.keyboard.press('Delete');
    await page.selectOption('#cmbRealm', { label: 'Hibernia' });
    await page.selectOption('#cmbClass', { index: 3 });
    await typeLevel(page, '20');
    await page.click('#cmdLevelDown');
    await page.waitForFunction(() =>
        document.getElementById('lblPoints').textContent !== 'Free Up Points');
    await page.click('#cmdClear');
    await typeLevel(page, '41.5');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Alt+l');
    await typeLevel(page, '12');
    await page.click('#cmdCalculate');
    await pressOnWindow(page, 'Control+z');
    await pressOnWindow(page, 'Control+y');
    await chooseMenuItem(page, 'mnuUndo');
    await chooseMenuItem(page, 'mnuRedo');
    for (const item of ['mnuCopyPlanCode', 'mnuCopyPlanLink', 'mnuCopyPlanText'])
        await chooseMenuItem(page, item);
    // The summary's code pasted back over a plan taken on from it.
    await page.click('#cmdLevelUp');
    await andAnswered(page, () => chooseMenuItem(page, 'mnuPastePlanCode'));
    await page.evaluate((code) => navigator.clipboard.writeText(code), BerserkerCode);
    await page.click('#cmdLevelUp');
    await andAnswered(page, () => pressOnWindow(page, 'Control+v'));
    await chooseMenuItem(page, 'mnuHideBrowser');
    await pressOnWindow(page, 'Control+h');
    for (const item of ['mnuSkellamere', 'mnuSkellamerePlanwick']) {
        await chooseMenuItem(page, item);
        await page.click('#cmdInformationOk');
    }
    await page.click('#WebBrowser > :not([hidden]) nav a >> nth=0');
    await page.click('#WebBrowser > :not([hidden]) a >> nth=3');
    await page.click('#imgBack');
    await page.click('#imgForward');
    await savePlanFile(page);
    await andAnswered(page, () => openPlanFile(page,
        { name: 'bard.planwick', mimeType: 'application/json', buffer: planFile }));
    await andAnswered(page, () => dropOn(page, '#Frame1', { text: `see ${BerserkerCode}` }));
    await andAnswered(page, () => dropOn(page, '#txtLevel',
        { files: [{ name: 'x.planwick', text: '{"format": "Planwick plan", "formatVersion": 7}' }] }));
    // An address edited by the user, to a good code and to a bad one: a move within the page.
    await page.click('#cmdLevelUp');
    await andAnswered(page, () => page.goto(`${suite.site.url}#${BerserkerCode}`));
    await andAnswered(page, () => page.goto(`${suite.site.url}#PW1AAAA`));
}

describe('nothing sent, nothing kept', () => {
    test('a session of every kind of action asks nothing of any host', async () => {
        const context = await suite.browser.newContext({
            acceptDownloads: true, permissions: ['clipboard-read', 'clipboard-write'],
        });
        context.setDefaultTimeout(5000);
        const seen = [];
        context.on('request', (request) => seen.push(request.url()));
        try {
            const { page, problems } = await openPlannerIn(context, suite.site, '');
            await page.waitForLoadState('networkidle');
            const loaded = suite.site.requests.length;
            const seenAtLoad = seen.length;
            await everyKindOfAction(page);
            await page.waitForTimeout(200);

            assert.deepEqual(suite.site.requests.slice(loaded), [], 'no request to the site after load');
            assert.deepEqual(seen.slice(seenAtLoad).filter((url) => !url.startsWith('blob:')), []);
            // The one address of the page's own making is its download's, in the browser.
            const origin = new URL(suite.site.url).origin;
            for (const url of seen)
                assert.ok(url.startsWith(suite.site.url) || url.startsWith(`blob:${origin}/`), url);
            // A fragment is never sent: the plan stays in the browser.
            assert.ok(suite.site.requests.every((url) => !url.includes('PW1')), suite.site.requests.join(' '));

            assert.deepEqual(await context.cookies(), []);
            assert.deepEqual(await context.storageState({ indexedDB: true }),
                { cookies: [], origins: [] });
            assert.deepEqual(await page.evaluate(async () => ({
                cookie: document.cookie,
                local: localStorage.length,
                session: sessionStorage.length,
                databases: (await indexedDB.databases()).length,
                caches: (await caches.keys()).length,
                workers: (await navigator.serviceWorker.getRegistrations()).length,
            })), { cookie: '', local: 0, session: 0, databases: 0, caches: 0, workers: 0 });
            assert.deepEqual(problems, []);
        } finally {
            await context.close();
        }
    });

    test('a link with a code loads the site\'s files and nothing else', async () => {
        const before = suite.site.requests.length;
        const { page, context } = await openPlanner(suite.browser, suite.site, BerserkerCode);
        try {
            await page.waitForLoadState('networkidle');
            assert.equal((await shownState(page)).code, BerserkerCode);
            const asked = new Set(suite.site.requests.slice(before));
            assert.deepEqual([...asked].sort(), ['/', '/compare.js', '/dialogs.js', '/guide.js',
                '/menus.js', '/milestones.js', '/page.js', '/panel.js', '/planner.js',
                '/planwick.css', '/planwick.js', '/planwick.wasm']);
        } finally {
            await context.close();
        }
    });
});

describe('the Content-Security-Policy', () => {
    // The sources a directive may name: the site itself or nothing; besides, the compiling of
    // the site's own WebAssembly for scripts, and for pictures the page's icon, which is within
    // the page so that no change of its address fetches it again.
    const allowed = new Set(["'self'", "'none'"]);
    const allowedFor = { 'script-src': "'wasm-unsafe-eval'", 'img-src': 'data:' };

    test('stands before anything it covers and allows only the site\'s own files', async () => {
        const { page, context } = await openPlanner(suite.browser, suite.site, '');
        try {
            const head = await page.evaluate(() => [...document.head.children].map((e) => ({
                tag: e.tagName.toLowerCase(),
                equiv: e.getAttribute('http-equiv'),
                name: e.getAttribute('name'),
                content: e.getAttribute('content'),
            })));
            const policies = head.filter((e) => e.equiv === 'Content-Security-Policy');
            assert.equal(policies.length, 1);
            const at = head.indexOf(policies[0]);
            assert.ok(head.slice(0, at).every((e) => e.tag === 'meta'),
                'no script, style or link before the policy');
            assert.equal(head.find((e) => e.name === 'referrer')?.content, 'no-referrer');

            const directives = new Map(policies[0].content.split(';').map((d) => d.trim())
                .filter(Boolean).map((d) => {
                    const [name, ...sources] = d.split(/\s+/);
                    return [name, sources];
                }));
            assert.deepEqual(directives.get('default-src'), ["'none'"]);
            for (const name of ['object-src', 'base-uri', 'form-action', 'frame-src', 'worker-src'])
                assert.deepEqual(directives.get(name), ["'none'"], name);
            for (const name of ['script-src', 'style-src', 'img-src', 'connect-src'])
                assert.ok(directives.get(name)?.includes("'self'"), name);
            for (const [name, sources] of directives) {
                for (const source of sources) {
                    assert.ok(allowed.has(source) || allowedFor[name] === source,
                        `${name} ${source}`);
                }
            }
        } finally {
            await context.close();
        }
    });

    test('the browser holds the page to it', async () => {
        const other = await serveSite();
        const { page, context, problems } = await openPlanner(suite.browser, suite.site, '');
        try {
            // Tried from a task of the page's own: the driver's own calls may evaluate code.
            const tried = await page.evaluate((elsewhere) => new Promise((answer) => {
                setTimeout(async () => {
                    const outcome = {};
                    outcome.fetch = await fetch(elsewhere).then(() => 'sent', () => 'refused');
                    try {
                        // A script made from a text.
                        new Function('window.__ran = 1')();
                        outcome.text = 'ran';
                    } catch {
                        outcome.text = 'refused';
                    }
                    outcome.image = await new Promise((done) => {
                        const image = new Image();
                        image.onload = () => done('loaded');
                        image.onerror = () => done('refused');
                        image.src = `${elsewhere}x.svg`;
                    });
                    const inline = document.createElement('script');
                    inline.textContent = 'window.__ran = 1';
                    document.head.append(inline);
                    outcome.inline = window.__ran === undefined ? 'refused' : 'ran';
                    answer(outcome);
                }, 0);
            }), other.url);
            assert.deepEqual(tried,
                { fetch: 'refused', text: 'refused', image: 'refused', inline: 'refused' });
            assert.deepEqual(other.requests, []);
            // The browser says what it refused, as the policy's reports.
            assert.ok(problems.some((p) => p.includes('Content Security Policy')), problems.join('\n'));
        } finally {
            await context.close();
            await other.close();
        }
    });
});
