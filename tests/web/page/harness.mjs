// What every test of the page shares: the built site served from a loopback port of its own,
// Debian's chromium driven headless, and a fresh page with the planner ready.
//
// PLANWICK_SITE names the site's folder (build-web/site by default); PLANWICK_CHROMIUM the
// browser (/usr/bin/chromium by default).

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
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
export async function shownState(page) {
    return page.evaluate(() => {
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
