// The same engine, the same answers: seeded random sessions of user actions, made up and done
// on the page, then run through the desktop window (offscreen) by its session driver; after
// every step the two faces show the same lists, level text, lock, points caption and lines,
// and give the same plan code.
//
// PLANWICK_BUILD names the native build (../../../build by default), where the desktop's
// driver is tests/web/crossface_desktop; without it the test is skipped and says why.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, serveSite } from './harness.mjs';
import {
    desktopMissing, firstDifference, RefusalCaption, runDesktop, runPageSession, sessionSummary,
    writeActions,
} from './crossface-session.mjs';

const Seeds = [19, 1919, 4242];
const Steps = 500;

test('seeded sessions show the same on the page and on the desktop at every step',
    { skip: desktopMissing() ?? false, timeout: 280000, concurrency: true }, async (t) => {
        const site = await serveSite();
        const browser = await launchBrowser();
        // The actions of a session that differs are kept, to run again on either face.
        const folder = await mkdtemp(join(tmpdir(), 'planwick-crossface-'));
        let keep = false;
        const sessions = [];
        try {
            await Promise.all(Seeds.map((seed) => t.test(`seed ${seed}`, async () => {
                const run = await runPageSession(browser, site, seed, Steps);
                await run.context.close();
                const path = join(folder, `session-${seed}.jsonl`);
                await writeActions(path, run.actions);
                assert.deepEqual(run.problems, [], 'the page complained');
                const desktop = await runDesktop(path);
                if (desktop.status !== 0)
                    keep = true;
                assert.equal(desktop.status, 0, `the desktop driver failed on ${path}:\n` +
                    desktop.stderr);
                const difference = firstDifference(run.actions, run.states, desktop.states);
                if (difference) {
                    keep = true;
                    assert.fail(`the faces differ at ${difference}\nactions: ${path}`);
                }
                sessions.push({ seed, ...sessionSummary(run.actions, run.states) });
            })));
        } finally {
            await browser.close();
            await site.close();
            if (!keep)
                await rm(folder, { recursive: true, force: true });
        }

        // The sessions are worth comparing only if they went where the rules are hard.
        await t.test('the sessions reach the states worth comparing', () => {
            for (const s of sessions)
                t.diagnostic(JSON.stringify(s));
            assert.equal(sessions.length, Seeds.length, 'a session did not finish');
            const reached = (what) => sessions.some(what);
            const table = [
                ['level 50', (s) => s.atFifty > 0],
                ['a half level', (s) => s.halfLevels > 0],
                [`the caption "${RefusalCaption}"`, (s) => s.refusals > 0],
                ['an omitted line', (s) => s.omittedLines > 0],
                ['a raised line', (s) => s.highestValue > 10],
                ['another realm', (s) => s.realms > 1],
                ['a level text the rules refuse', (s) => s.badLevelTexts > 0],
            ];
            for (const [name, what] of table)
                assert.ok(reached(what), `no session reached ${name}`);
            for (const kind of ['click', 'dblclick', 'key Delete', 'key Insert', 'key Enter',
                'choose cmbRealm', 'choose cmbClass', 'type', 'Ctrl+Z', 'Ctrl+Y', 'wait'])
                assert.ok(reached((s) => s.kinds[kind] > 0), `no session did ${kind}`);
        });
    });
