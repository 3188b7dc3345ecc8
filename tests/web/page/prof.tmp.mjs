import { serveSite, launchBrowser, openPlanner } from './harness.mjs';
const site = await serveSite(); const browser = await launchBrowser();
const { page, context } = await openPlanner(browser, site);
await page.waitForTimeout(1500);
const r = await page.evaluate(async () => {
  const out = [];
  const sel = document.getElementById('cmbClass');
  for (let i = 0; i < 12; ++i) {
    const t0 = performance.now();
    sel.selectedIndex = i; sel.dispatchEvent(new Event('change'));
    const t1 = performance.now();
    await new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)));
    out.push((t1 - t0).toFixed(2));
  }
  return [out, window.__t.slice(-40).map(([k,v]) => k+":"+v.toFixed(1)).join(" ")];
});
console.log(r.join(' '));
await context.close(); await browser.close(); await site.close();
