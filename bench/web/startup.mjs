// The planner painted with its guide page: the desktop's launch against the page's navigation,
// in one run that alternates them round by round, and the medians' ratio.
//
// The desktop is build/bin/bench_planner, the planner as it starts, which says "loaded" on
// stdout once its first guide page is on screen; it is timed from its launch, under the X
// display this script is given (bench/web/run.sh gives it a virtual one), and for comparison
// on Qt's offscreen platform, which draws as headless Chromium does, for no display.
//
// The page is timed in the page, from its navigation's start to the end of the first frame
// that shows the planner ready with the guide's page in its pane: in a fresh context (no cache,
// no cookie, nothing shared with the round before) of a browser that is already running, as a
// player who opens a link from a chat would. A cold browser, launched for that one page, is
// timed too, from its launch: a player who starts the browser for it, the browser's own
// launch included.
//
//   node bench/web/startup.mjs [ROUNDS]     (default 9; with PLANWICK_BUILD, default build/)

import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchBrowser, median, printTable, serveSite, verdict,
        wholeArgument} from './figures.mjs';

const Goal = 1.5;
const rounds = wholeArgument(2, 9, 7);
const here = fileURLToPath(new URL('.', import.meta.url));
const build = resolve(process.env.PLANWICK_BUILD ?? join(here, '../../build'));
const desktop = join(build, 'bin/bench_planner');

// Watches the page from before its first script: each frame, until the planner is ready and
// the guide's pane has its page; then marks the end of that frame, which a task posted from
// its animation callback follows. On the way it notes when the engine was compiled and running
// and when the page said it was ready; it changes nothing the page does.
const probe = `(() => {
    const marks = {};
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (...args) {
        const result = streaming.apply(this, args);
        result.then(() => { marks.engineRunning ??= performance.now(); }, () => {});
        return result;
    };
    new MutationObserver(() => {
        if (marks.ready === undefined &&
            document.getElementById('frmPlanwick')?.dataset.ready === 'true')
            marks.ready = performance.now();
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
    const check = () => {
        const root = document.getElementById('frmPlanwick');
        const guide = document.getElementById('WebBrowser');
        if (root && root.dataset.ready === 'true' && guide && guide.childNodes.length) {
            const seen = performance.now();
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
                const painted = performance.now();
                const [navigation] = performance.getEntriesByType('navigation');
                const files = performance.getEntriesByType('resource');
                const engine = files.find((f) => f.name.endsWith('/planwick.wasm')) ?? {};
                window.__plannerPainted = {
                    ...marks, origin: performance.timeOrigin, painted, seen,
                    document: navigation.responseEnd, engineAsked: engine.startTime ?? NaN,
                    engine: engine.responseEnd ?? NaN,
                    scripts: Math.max(...files.filter((f) => f.name.endsWith('.js'))
                                          .map((f) => f.responseEnd)),
                };
            };
            channel.port2.postMessage(0);
            return;
        }
        requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
})();`;

const settings = mkdtempSync(join(tmpdir(), 'planwick-bench-'));
const runtime = mkdtempSync(join(tmpdir(), 'planwick-bench-runtime-'));

// Launches the desktop planner once, with no settings (the built-in guide), and times its
// words on stdout; ends it by its own id.
function desktopOnce(platform) {
    return new Promise((done, fail) => {
        const env = {...process.env, XDG_CONFIG_HOME: settings, XDG_RUNTIME_DIR: runtime,
                     DBUS_SESSION_BUS_ADDRESS: 'disabled:'};
        if (platform)
            env.QT_QPA_PLATFORM = platform;
        const start = performance.now();
        const child = spawn(desktop, [], {env, stdio: ['ignore', 'pipe', 'pipe']});
        const times = {};
        let text = '';
        // Qt's chatter on an offscreen platform, shown only when the run fails.
        let errors = '';
        child.stderr.on('data', (chunk) => {
            errors += chunk;
        });
        const limit = setTimeout(() => {
            child.kill('SIGKILL');
            fail(new Error(`${desktop} did not say "loaded" within 60 s\n${errors}`));
        }, 60000);
        child.on('error', (error) => {
            clearTimeout(limit);
            fail(error);
        });
        child.stdout.on('data', (chunk) => {
            const now = performance.now();
            text += chunk;
            for (const word of ['painted', 'loaded'])
                if (times[word] === undefined && text.includes(word))
                    times[word] = now - start;
            if (times.loaded !== undefined && child.exitCode === null && !child.killed) {
                clearTimeout(limit);
                child.kill('SIGTERM');
            }
        });
        child.on('exit', () => {
            clearTimeout(limit);
            if (times.loaded === undefined)
                fail(new Error(`${desktop} ended before it said "loaded"\n${errors}`));
            else
                done(times);
        });
    });
}

async function paintedIn(context, url) {
    await context.addInitScript(probe);
    const page = await context.newPage();
    await page.goto(url);
    const handle = await page.waitForFunction(() => window.__plannerPainted, null,
                                              {timeout: 60000});
    const painted = await handle.jsonValue();
    // The browser's own word for the first frame with text on screen, taken when the frame was
    // presented rather than when the page's thread had drawn it; the planner is the page's
    // first content, so it is that frame.
    painted.contentful = await page.evaluate(() => new Promise((done) => {
        new PerformanceObserver((list, observer) => {
            const entry = list.getEntriesByName('first-contentful-paint')[0];
            if (entry) {
                observer.disconnect();
                done(entry.startTime);
            }
        }).observe({type: 'paint', buffered: true});
        setTimeout(() => done(NaN), 5000);
    }));
    await context.close();
    return painted;
}

async function pageOnce(browser, url) {
    return paintedIn(await browser.newContext(), url);
}

// From the browser's launch, on the one clock of the machine: this process's and the page's
// time origins are both on it.
async function coldPageOnce(url) {
    const start = performance.timeOrigin + performance.now();
    const browser = await launchBrowser();
    try {
        const painted = await paintedIn(await browser.newContext(), url);
        return painted.origin + painted.painted - start;
    } finally {
        await browser.close();
    }
}

const site = await serveSite();
const browser = await launchBrowser();
const samples = {x11: [], x11Picture: [], offscreen: [], page: [], contentful: [], cold: []};
// Where the page's time goes, from its navigation's start.
const steps = {document: [], scripts: [], engineAsked: [], engine: [], engineRunning: [],
               ready: [], seen: []};
try {
    // One of each first, so that no round pays for a cold file cache.
    await desktopOnce();
    await desktopOnce('offscreen');
    await pageOnce(browser, site.url);
    await coldPageOnce(site.url);
    const ms = (value) => value.toFixed(1);
    for (let round = 1; round <= rounds; ++round) {
        const x11 = await desktopOnce();
        const page = await pageOnce(browser, site.url);
        const offscreen = await desktopOnce('offscreen');
        const cold = await coldPageOnce(site.url);
        samples.x11.push(x11.loaded);
        samples.x11Picture.push(x11.painted);
        samples.offscreen.push(offscreen.loaded);
        samples.page.push(page.painted);
        samples.contentful.push(page.contentful);
        for (const key of Object.keys(steps))
            steps[key].push(page[key]);
        samples.cold.push(cold);
        console.log(`round ${round}: desktop ${ms(x11.loaded)} ms (X11), ` +
                    `page ${ms(page.painted)} ms, desktop ${ms(offscreen.loaded)} ms ` +
                    `(offscreen), cold browser ${ms(cold)} ms`);
    }
} finally {
    await browser.close();
    await site.close();
    rmSync(settings, {recursive: true, force: true});
    rmSync(runtime, {recursive: true, force: true});
}

const m = Object.fromEntries(Object.entries(samples).map(([key, values]) => [key, median(values)]));
const ratio = (a, b) => (a / b).toFixed(2);
console.log();
console.log('The planner painted with its guide page, ' +
            `medians of ${rounds} alternating rounds (ms)`);
const spread = (what, values) =>
    [what, ...[median(values), Math.min(...values), Math.max(...values)].map((v) => v.toFixed(1))];
printTable(['', 'median', 'min', 'max'], [
    spread('desktop: launch to first page, X11 (Xvfb)', samples.x11),
    spread('  (its window\'s first picture)', samples.x11Picture),
    spread('desktop: launch to first page, offscreen', samples.offscreen),
    spread('page: navigation to painted, running browser', samples.page),
    spread('  (its first contentful paint, presented)', samples.contentful),
    spread('page: browser launch to painted, cold browser', samples.cold),
]);
console.log();
console.log('the page\'s time, from its navigation\'s start (medians, ms)');
printTable(['', 'median'], [
    ['the document received', steps.document],
    ['the last script received', steps.scripts],
    ['the engine (planwick.wasm) asked for', steps.engineAsked],
    ['the engine received', steps.engine],
    ['the engine compiled and running', steps.engineRunning],
    ['the planner built, its guide page shown: ready', steps.ready],
    ['the frame that shows it begun', steps.seen],
    ['that frame drawn', samples.page],
].map(([what, values]) => [what, median(values).toFixed(1)]));
console.log();
console.log(`page / desktop (X11):          ${ratio(m.page, m.x11)}  ` +
            `(goal <= ${Goal}: ${verdict(m.page / m.x11, Goal)})`);
console.log(`page / desktop (offscreen):    ${ratio(m.page, m.offscreen)}`);
console.log(`page's first contentful paint / desktop (X11):  ${ratio(m.contentful, m.x11)}`);
console.log(`cold browser / desktop (X11):  ${ratio(m.cold, m.x11)}`);
