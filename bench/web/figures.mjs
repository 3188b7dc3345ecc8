// What the web edition's benchmarks share: the page tests' harness (the built site on a
// loopback port, Debian's chromium headless), order statistics, and a plain table on stdout.

export {launchBrowser, openPlanner, serveSite, siteDir} from '../../tests/web/page/harness.mjs';

export function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const n = sorted.length;
    if (n === 0)
        return NaN;
    return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The value at fraction q of the sorted samples, read as the desktop's action benchmarks read
// theirs, so a p99 means the same on both faces.
export function quantile(values, q) {
    const sorted = [...values].sort((a, b) => a - b);
    if (sorted.length === 0)
        return NaN;
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// Prints rows under a header; columns after the first are right-aligned.
export function printTable(header, rows) {
    const all = [header, ...rows].map((row) => row.map(String));
    const widths = header.map((_, i) => Math.max(...all.map((row) => (row[i] ?? '').length)));
    const line = (row) => row.map((cell, i) => (i === 0 ? cell.padEnd(widths[i])
                                                        : cell.padStart(widths[i]))).join('  ');
    console.log(line(all[0]));
    console.log(widths.map((w) => '-'.repeat(w)).join('  '));
    for (const row of all.slice(1))
        console.log(line(row));
}

export function verdict(value, goal) {
    return value <= goal ? 'met' : 'NOT met';
}

// A small seeded generator, so a run can be repeated action for action.
export function seeded(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

export function wholeArgument(index, fallback, least = 1) {
    const text = process.argv[index];
    if (text === undefined)
        return fallback;
    const value = Number(text);
    if (!Number.isInteger(value) || value < least) {
        console.error(`${process.argv[1]}: argument ${index - 1} must be a whole number ` +
                      `of at least ${least}, not "${text}"`);
        process.exit(2);
    }
    return value;
}
