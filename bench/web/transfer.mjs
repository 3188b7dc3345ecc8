// What a first visit transfers: every request the page makes until it is up and the network is
// quiet, as the site's server saw them, each file compressed as a static host would send it
// (brotli at its best quality, gzip -9). HTTP headers are not counted.
//
//   node bench/web/transfer.mjs

import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {launchBrowser, openPlanner, printTable, serveSite, siteDir, verdict} from './figures.mjs';

const GoalKb = 150;

const site = await serveSite();
const browser = await launchBrowser();
let paths;
try {
    const {context, page} = await openPlanner(browser, site);
    // The icon and anything else asked for after the planner is up still belong to the visit.
    await page.waitForLoadState('networkidle');
    paths = site.requests.map((url) => new URL(url, 'http://x').pathname);
    await context.close();
} finally {
    await browser.close();
    await site.close();
}

const counted = new Map();
for (const path of paths)
    counted.set(path, (counted.get(path) ?? 0) + 1);

const rows = [];
const total = {raw: 0, gzip: 0, brotli: 0};
for (const [path, times] of counted) {
    const file = path === '/' ? 'index.html' : decodeURIComponent(path);
    const body = await readFile(join(siteDir, file));
    const sizes = {
        raw: body.length,
        gzip: gzipSync(body, {level: 9}).length,
        brotli: brotliCompressSync(body, {
            params: {
                [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
            },
        }).length,
    };
    // The server sends the site with no-store, so a file asked for twice crosses twice.
    for (const key of Object.keys(total))
        total[key] += sizes[key] * times;
    rows.push([path + (times > 1 ? ` (x${times})` : ''), sizes.raw, sizes.gzip, sizes.brotli]);
}
rows.sort((a, b) => b[3] - a[3]);
// Kilobytes of 1000 bytes: the stricter reading of the goal.
const kb = (bytes) => (bytes / 1000).toFixed(1);

console.log(`First visit: ${paths.length} requests, ${counted.size} files (bytes)`);
printTable(['file', 'raw', 'gzip -9', 'brotli 11'],
           [...rows, ['total', total.raw, total.gzip, total.brotli]]);
console.log();
console.log(`total in kB (1000 bytes): raw ${kb(total.raw)}, gzip -9 ${kb(total.gzip)}, ` +
            `brotli ${kb(total.brotli)}`);
console.log(`goal <= ${GoalKb} kB compressed: brotli ${verdict(total.brotli / 1000, GoalKb)}, ` +
            `gzip -9 ${verdict(total.gzip / 1000, GoalKb)}`);
