// A new game, at each speed of the CPU, with motion and with reduced motion: a new deal from the
// New game dialog by real clicks, read from a DevTools trace, and a first visit's first contentful
// paint, in a fresh context with nothing stored, as the browser reports it.
import { setGame } from "../tests/page/harness.mjs";
import { lateGame } from "../tests/page/fixtures.mjs";
import { rates, history, eachSetting, values, under, settled, centre, tapHere } from "./drive.mjs";
import { traced, marked, releaseAfter, paintedAfter, since } from "./frames.mjs";
import { quantile, fixed, medianRange, meets, row, heading, cpu } from "./table.mjs";

// A new deal in one setting, from the late board: a click on the toolbar's New game button opens
// the dialog, and a traced click on its gold button, the current variant's, deals. Answers, in ms
// from that click's release, the first frame drawn after it was handled. The deal lands by itself
// before the next measurement, so that none runs while another page is measured.
async function dealRun(s, setting) {
  const { page, cdp } = s;
  await setGame(page, lateGame, history);
  await page.mouse.click(...await centre(page, "#fresh"));
  await page.waitForFunction(() => panel.open);
  await page.mouse.move(...await centre(page, "#panel button.gold"));
  return under(s, setting, async () => {
    await settled(page);
    const { trace } = await traced(cdp, async () => {
      await tapHere(page, "bench:deal");
      await page.waitForFunction(() => !panel.open);
      await settled(page);
    });
    await page.waitForFunction(() => !document.getAnimations().length);
    const release = releaseAfter(trace, marked(trace, "bench:deal")[0]);
    return { paint: since(release.ts, paintedAfter(trace, release.handled)) };
  });
}

// A first visit in one setting: the page loaded in a fresh context, with nothing stored, the CPU
// slowed and reduced motion asked for as the setting says from before the load. Answers the page's
// first contentful paint, in ms from the navigation's start.
async function firstVisit(s, { rate, motion }) {
  const context = await s.browser.newContext({ viewport: { width: 1200, height: 800 }, reducedMotion: motion ? "no-preference" : "reduce" });
  try {
    const page = await context.newPage(), cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await page.goto(s.url);
    return { paint: await page.evaluate(() => new Promise(done => new PerformanceObserver(list => {
      const first = list.getEntriesByName("first-contentful-paint")[0];
      if (first) done(first.startTime);
    }).observe({ type: "paint", buffered: true }))) };
  } finally {
    await context.close();
  }
}

// Every new deal and first visit, per page: rounds of one of each in each setting.
export async function measureOpening(sides, quick, progress) {
  progress("new deals");
  const deals = await eachSetting(sides, quick ? 2 : 8, dealRun);
  progress("first visits");
  const visits = await eachSetting(sides, quick ? 3 : 20, firstVisit);
  return { deals, visits };
}

// The median of a setting's figures; undefined for a setting a page was not measured in.
const median = (answers, rate, motion) => quantile(values(answers, rate, motion, "paint"));

// Prints the new deal's and the first visit's figures, per speed of the CPU; the first visit with
// reduced motion is compared with the reference page's, the page before motion, when there is one.
export function showOpening({ deals, visits }, sides) {
  const list = (answers, rate, motion) => values(answers, rate, motion, "paint");
  const ratio = (perSide, rate) => perSide.map(a => median(a, rate, true) / median(a, rate, false));
  heading("a new game (median and range)");
  for (const rate of rates) {
    row(`new deal from the New game dialog, ${cpu(rate)}: click to first frame`, deals.map(d => medianRange(list(d, rate, true))));
    row("  the same with reduced motion", deals.map(d => medianRange(list(d, rate, false))));
    row("  with motion / reduced motion (medians)", ratio(deals, rate).map(r => fixed(r)), rate === 1 ? "" : "<= 1.30",
      rate === 1 ? null : ratio(deals, rate).map(r => meets(r, v => v <= 1.3)));
  }
  const reference = visits[sides.findIndex(s => s.role === "reference")];
  for (const rate of rates) {
    const before = sides.map((s, k) => s.role === "reference" || !reference ? NaN : median(visits[k], rate, false) / median(reference, rate, true));
    row(`a first visit's first contentful paint, ${cpu(rate)}`, visits.map(v => medianRange(list(v, rate, true))));
    row("  the same with reduced motion", visits.map(v => medianRange(list(v, rate, false))));
    row("  with motion / reduced motion (medians)", ratio(visits, rate).map(r => fixed(r)), "<= 1.10", ratio(visits, rate).map(r => meets(r, v => v <= 1.1)));
    row("  reduced motion / the page before motion (medians)", before.map(r => fixed(r)), "<= 1.10", before.map(r => meets(r, v => v <= 1.1)));
  }
}
