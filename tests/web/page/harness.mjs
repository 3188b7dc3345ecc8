// What every test of the page shares: the built site served from a loopback port of its own,
// Debian's chromium driven headless, and a fresh page with the planner ready.
//
// PLANWICK_SITE names the site's folder (build-web/site by default); PLANWICK_CHROMIUM the
// browser (/usr/bin/chromium by default).

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const siteDir = resolve(process.env.PLANWICK_SITE ?? join(here, '../../../build-web/site'));
const browserPath = process.env.PLANWICK_CHROMIUM ?? '/usr/bin/chromium';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.wasm': 'application/wasm',
};

// Serves the site's files and nothing outside it; every request is kept in `requests`, so a
// test can tell what the page asked for after it had loaded.
export async function serveSite() {
    const requests = [];
    const server = createServer(async (request, response) => {
        requests.push(request.url);
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = normalize(join(siteDir, path === '/' ? 'index.html' : path));
        if (!file.startsWith(siteDir + sep)) {
            response.writeHead(404).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[extname(file)] ?? 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const url = `http://127.0.0.1:${server.address().port}/`;
    return { url, requests, close: () => new Promise((done) => server.close(done)) };
}

export async function launchBrowser() {
    return chromium.launch({
        executablePath: browserPath,
        headless: true,
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--no-first-run', '--disable-dev-shm-usage'],
    });
}

// A page of its own context, opened at the site with `fragment` (without the '#') and waited
// for until the planner has drawn its first screen. Errors the page throws and messages it
// logs are kept in `problems`.
export async function openPlanner(browser, site, fragment = '', options = {}) {
    const context = await browser.newContext({ acceptDownloads: true, ...options });
    return openPlannerIn(context, site, fragment);
}

// The same in a context the caller made, which may watch it from its first request.
export async function openPlannerIn(context, site, fragment = '') {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning')
            problems.push(`console ${message.type()}: ${message.text()}`);
    });
    await page.goto(site.url + (fragment ? `#${fragment}` : ''));
    await page.waitForSelector('#frmPlanwick[data-ready="true"]');
    return { context, page, problems };
}

// The shown state of the planner, in the form the desktop's session driver prints it.
// The page's address once the page has put the plan's code in it: in a task of its own, posted
// as a message after the action's task, so a message posted after it comes after it.
export async function addressOf(page) {
    return page.evaluate(() => new Promise((done) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(location.href);
        channel.port2.postMessage(0);
    }));
}

export async function shownState(page) {
    return page.evaluate(async () => {
        // The page puts the plan's code into the address in a task of its own, posted as a
        // message once an action's task is over: a message posted after it comes after it.
        await new Promise((done) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = done;
            channel.port2.postMessage(0);
        });
        const text = (id) => document.getElementById(id).textContent;
        const list = (id) => {
            const select = document.getElementById(id);
            return { items: [...select.options].map((o) => o.text), index: select.selectedIndex };
        };
        const realm = list('cmbRealm');
        const klass = list('cmbClass');
        const level = document.getElementById('txtLevel');
        // Every slot, shown or not, as the desktop prints them.
        const lines = [];
        for (let i = 0; i < 8; ++i) {
            const frame = document.getElementById(`fraSkill${i}`);
            lines.push({
                name: frame.querySelector('.skillCaption').textContent,
                value: text(`lblSkill${i}`),
                omitted: frame.classList.contains('omitted'),
                tip: frame.dataset.tip ?? '',
            });
        }
        return {
            realms: realm.items, realm: realm.index, classes: klass.items, class: klass.index,
            level: level.value, locked: level.readOnly, points: text('lblPoints'), lines,
            code: location.hash.slice(1),
        };
    });
}

// What a user does most, as a user does it.

// A menu's item, chosen with the mouse: its menu's title, then the item.
export async function chooseMenuItem(page, item) {
    const menu = await page.evaluate((id) =>
        document.getElementById(id).closest('[role="menu"]').getAttribute('aria-labelledby'), item);
    await page.click(`#${menu}`);
    await page.click(`#${item}`);
}

// The level box's text replaced by typing, as the desktop's session driver types it.
export async function typeLevel(page, text) {
    await page.click('#txtLevel');
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
}

// A key pressed with the focus on none of the controls: a click on a bare caption first.
export async function pressOnWindow(page, key) {
    await page.click('#Label2');
    await page.keyboard.press(key);
}

// Dropped on the element: files ({name, text} or {name, bytes: [..]}) or a text, as a drag from
// elsewhere brings them.
export async function dropOn(page, selector, { files = [], text = '' } = {}) {
    const data = await page.evaluateHandle(({ files, text }) => {
        const transfer = new DataTransfer();
        for (const file of files) {
            const contents = file.bytes ? new Uint8Array(file.bytes) : file.text;
            transfer.items.add(new File([contents], file.name));
        }
        if (text)
            transfer.setData('text/plain', text);
        return transfer;
    }, { files, text });
    await page.dispatchEvent(selector, 'dragenter', { dataTransfer: data });
    await page.dispatchEvent(selector, 'dragover', { dataTransfer: data });
    await page.dispatchEvent(selector, 'drop', { dataTransfer: data });
    await data.dispose();
}

export const noticeOf = (page) => page.textContent('#lblNotice');
// The guide pane keeps the pages it has made, hidden but the one it shows.
export const guideTitle = (page) => page.textContent('#WebBrowser > :not([hidden]) h1');
// An item's caption without its keys ("Undo Level Up").
export const itemCaption = (page, item) => page.textContent(`#${item} > span:first-child`);

// Many presses of one key or double clicks at one place, given as real input at once instead
// of one round trip each (a step that redraws the page waits for a frame before the next).
// `key` is a letter with its modifiers, such as Control+z.
export async function pressRepeatedly(page, key, count) {
    const parts = key.split('+');
    const letter = parts.pop().toLowerCase();
    const modifiers = (parts.includes('Alt') ? 1 : 0) | (parts.includes('Control') ? 2 : 0) |
        (parts.includes('Shift') ? 8 : 0);
    const event = {
        modifiers, key: letter, code: `Key${letter.toUpperCase()}`,
        windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0),
    };
    const session = await page.context().newCDPSession(page);
    const sent = [];
    for (let i = 0; i < count; ++i) {
        sent.push(session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event }));
        sent.push(session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event }));
    }
    await Promise.all(sent);
    await session.detach();
}

export async function doubleClickRepeatedly(page, selector, count) {
    const box = await page.locator(selector).boundingBox();
    // Just inside the left edge, on the element itself whatever its width.
    const at = { x: box.x + Math.min(4, box.width / 2), y: box.y + box.height / 2, button: 'left' };
    const session = await page.context().newCDPSession(page);
    const sent = [];
    for (let i = 0; i < count; ++i) {
        for (const clickCount of [1, 2]) {
            sent.push(session.send('Input.dispatchMouseEvent',
                { type: 'mousePressed', buttons: 1, clickCount, ...at }));
            sent.push(session.send('Input.dispatchMouseEvent',
                { type: 'mouseReleased', buttons: 0, clickCount, ...at }));
        }
    }
    await Promise.all(sent);
    await session.detach();
}

// A plan file opened as a user picks it: Open Plan… (from the menu or by Ctrl+O), then the file
// in the browser's chooser. `file` is a path or {name, mimeType, buffer}.
export async function openPlanFile(page, file, how = 'menu') {
    const [chooser] = await Promise.all([
        page.waitForEvent('filechooser'),
        how === 'menu' ? chooseMenuItem(page, 'mnuOpenPlan') : pressOnWindow(page, 'Control+o'),
    ]);
    await chooser.setFiles(file);
}

// What Save Plan As… (from the menu or by Ctrl+S) downloads: the file's name and bytes.
export async function savePlanFile(page, how = 'menu') {
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        how === 'menu' ? chooseMenuItem(page, 'mnuSavePlanAs') : pressOnWindow(page, 'Control+s'),
    ]);
    return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
}

// Runs the action and waits until the page has answered it: its address, its line of notice or
// its Undo item changed. A file or a clipboard is read in the page's own time.
export async function andAnswered(page, action) {
    // Without an argument, what shows now; with one, whether that has changed since.
    const answered = (was) => {
        const now = [location.hash, document.getElementById('lblNotice').textContent,
            document.getElementById('mnuUndo').textContent].join('\n');
        return was === undefined ? now : now !== was;
    };
    const before = await page.evaluate(answered);
    await action();
    await page.waitForFunction(answered, before, { timeout: 5000 });
}

// One served site and one browser for a test file, and a fresh planner for each of its cases:
// what the page threw or logged, or an alert, confirm or prompt, fails the case. `check`, when
// given, looks the page over at the end of every case before the planner is closed.
export function plannerSuite({ check } = {}) {
    const suite = { site: null, browser: null };
    // Started by the first hook or case that needs it, whichever order the runner gives them.
    let started = null;
    suite.start = () => {
        started ??= (async () => {
            suite.site = await serveSite();
            suite.browser = await launchBrowser();
        })();
        return started;
    };
    before(() => suite.start());
    after(async () => {
        await suite.browser?.close();
        await suite.site?.close();
    });
    suite.withPlanner = async (fragment, run, options) => {
        await suite.start();
        const opened = await openPlanner(suite.browser, suite.site, fragment, options);
        // A control that never comes is a failure at once, not after half a minute.
        opened.context.setDefaultTimeout(5000);
        const dialogs = [];
        opened.page.on('dialog', (dialog) => {
            dialogs.push(dialog.message());
            dialog.dismiss().catch(() => {});
        });
        try {
            await run(opened);
            if (check)
                await check(opened);
            assert.deepEqual(opened.problems, []);
            assert.deepEqual(dialogs, [], 'no alert, confirm or prompt');
        } finally {
            await opened.context.close();
        }
    };
    return suite;
}

// The shown state in short: each line's value, with "o" for an omitted one.
export function brief(state) {
    return {
        realm: state.realm, class: state.class, level: state.level, locked: state.locked,
        points: state.points,
        values: state.lines.map((l) => l.value + (l.omitted ? 'o' : '')).join(','),
    };
}
