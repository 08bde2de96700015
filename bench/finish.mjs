// Finish by a real click on 52 cards with a full history, read from DevTools traces at each speed
// of the CPU, with motion and with reduced motion: the click to the first frame drawn and the
// longest main-thread task before it, the long animation frames until the cards have landed, the
// frames drawn and missed during the flights; then, where the page celebrates the win, the frames
// drawn and missed in the celebration's first 1.5 s.
import { setTimeout as sleep } from "node:timers/promises";
import { setGame } from "../tests/page/harness.mjs";
import { finishGame } from "../tests/page/fixtures.mjs";
import { rates, history, eachSetting, pick, values, under, settled, centre, tapHere, watch, watchParty, watchLongFrames, longFrames } from "./drive.mjs";
import { traced, marked, releaseAfter, paintedAfter, framesUntil, missed, longestTask, taskAt, since, frameMs } from "./frames.mjs";
import { quantile, fixed, medianRange, meets, row, heading, cpu } from "./table.mjs";

const partyWindow = 1500; // ms of the celebration watched, from its first frame drawn
const partyWait = 2000;   // ms after the landing that a celebration may take to show before it counts as none

// What the trace of a Finish shows: in ms from the release of the button, the first frame drawn
// after the click was handled (paint) and the longest main-thread task from the release's own to
// that frame; once the flights have landed, the gaps between the frames drawn from the first to
// the one that shows the landing, the frames they missed, how many were drawn, and when the
// landing was drawn. Reduced motion has no flights: those are null.
function finishOf(trace) {
  const release = releaseAfter(trace, marked(trace, "bench:finish")[0]), paint = paintedAfter(trace, release.handled);
  const out = { paint: since(release.ts, paint), task: longestTask(trace, taskAt(trace, release.ts), paint ?? release.handled) };
  const landed = marked(trace, "bench:landed").at(-1);
  if (landed === undefined) return { ...out, gaps: null, missed: null, frames: null, landed: null };
  const shown = paintedAfter(trace, landed), frames = framesUntil(trace, paint, shown ?? landed);
  return { ...out, gaps: frames.gaps, missed: missed(frames.gaps), frames: frames.count, landed: since(release.ts, shown) };
}

// What the trace shows of the win's celebration: the gaps between the frames drawn from the first
// one that shows it until partyWindow ms later, and the frames they missed; null without one.
function partyOf(trace) {
  const shows = marked(trace, "bench:party")[0], first = shows === undefined ? null : paintedAfter(trace, shows);
  if (first === null) return { partyGaps: null, partyMissed: null };
  const { gaps } = framesUntil(trace, first, first + partyWindow * 1000);
  return { partyGaps: gaps, partyMissed: missed(gaps) };
}

// One Finish in one setting by a real click on its button, traced from the click until the frame
// that shows the cards landed, or, where the win is celebrated, until partyWindow ms into the
// celebration. Answers its figures (finishOf, partyOf) and the durations of the long animation
// frames begun before the landing (null where the browser reports none). The win dialog is
// closed after, which ends the celebration.
async function finishRun(s, setting) {
  const { page, cdp } = s, party = s.has.celebration && setting.motion;
  await setGame(page, finishGame, history);
  await page.mouse.move(...await centre(page, "#auto"));
  return under(s, setting, async () => {
    await page.evaluate(watch);
    if (party) await page.evaluate(watchParty);
    await page.evaluate(watchLongFrames);
    await settled(page);
    const { trace } = await traced(cdp, async () => {
      await tapHere(page, "bench:finish");
      await page.evaluate(() => benchLanding);
      await settled(page); // the frame that shows the landing is drawn
      const shown = party && await page.evaluate(ms => Promise.race([benchParty, new Promise(done => setTimeout(done, ms, false))]), partyWait);
      if (shown) await sleep(partyWindow + 100);
    });
    const { landed } = await page.evaluate(() => bench), long = await longFrames(page);
    await page.evaluate(() => panel.close());
    return { ...finishOf(trace), ...partyOf(trace), longFrames: long && long.filter(f => f.start <= landed).map(f => f.duration) };
  });
}

// Every Finish, per page: rounds of one Finish in each setting.
export function measureFinish(sides, quick, progress) {
  progress("Finish and the celebration");
  return eachSetting(sides, quick ? 3 : 6, finishRun);
}

// Prints the figures of Finish by a real click and of the celebration, per speed of the CPU.
export function showFinish(perSide) {
  const count = Math.max(...perSide.map(r => pick(r, 1, true)?.length ?? 0));
  heading(`Finish by a real click, 52 cards, traced (median and range of ${count} runs)`);
  for (const rate of rates) showFinishAt(perSide, rate);
  heading(`the win's celebration, traced from its first frame drawn over ${partyWindow / 1000} s (median and range of ${count} wins)`);
  for (const rate of rates) {
    const lost = perSide.map(r => values(r, rate, true, "partyMissed"));
    const gaps = perSide.map(r => values(r, rate, true, "partyGaps")?.map(g => Math.max(0, ...g) / frameMs) ?? null);
    row(`celebration, ${cpu(rate)}: frames missed`, lost.map(l => medianRange(l, "frames", 0)), rate === 1 ? "" : "<= 3 (median)",
      rate === 1 ? null : lost.map(l => meets(quantile(l), v => v <= 3)));
    row("  longest gap between frames", gaps.map(l => medianRange(l, "frames", 2)));
  }
}

// The rows of Finish at one speed: its first frame with motion and with reduced motion and their
// ratio, the task before it, the long animation frames, then its flights.
function showFinishAt(perSide, rate) {
  const limit = rate === 1 ? 50 : 100, frames = rate === 1 ? 2 : 3, slow = rate !== 1;
  const of = (k, motion = true) => perSide.map(r => values(r, rate, motion, k));
  const ratios = of("paint").map((l, k) => quantile(l) / quantile(of("paint", false)[k]));
  row(`Finish, ${cpu(rate)}: click to first painted frame, with motion`, of("paint").map(l => medianRange(l)), `<= ${limit} ms (median)`,
    of("paint").map(l => meets(quantile(l), v => v <= limit)));
  row("  the same with reduced motion", of("paint", false).map(l => medianRange(l)));
  row("  with motion / reduced motion (medians)", ratios.map(r => fixed(r)), "<= 1.30", ratios.map(r => meets(r, v => v <= 1.3)));
  row("  longest main-thread task, release to that frame", of("task").map(l => medianRange(l)));
  row("  the same with reduced motion", of("task", false).map(l => medianRange(l)));
  row("  long animation frames (50 ms or more) to the landing", of("longFrames").map(longShown), slow ? "none" : "",
    slow ? of("longFrames").map(l => meets(l && l.flat().length, n => n === 0)) : null);
  row("  the same with reduced motion", of("longFrames", false).map(longShown));
  row("  frames missed during its flights", of("missed").map(l => medianRange(l, "frames", 0)), slow ? "<= 3 (median)" : "",
    slow ? of("missed").map(l => meets(quantile(l), v => v <= 3)) : null);
  const most = of("gaps").map(l => l?.map(g => Math.max(0, ...g)) ?? null);
  row("  longest gap between frames during its flights", most.map(l => medianRange(l)));
  row("  the same in frames at 60 Hz", most.map(l => medianRange(l?.map(g => g / frameMs) ?? null, "frames", 2)), `<= ${frames} frames (median)`,
    most.map(l => meets(quantile(l), v => v / frameMs <= frames)));
  row("  frames painted from the click to the last landing", of("frames").map(l => medianRange(l, "frames", 0)));
  row("  click to the last card landed, painted", of("landed").map(l => medianRange(l, "ms", 0)));
}

// How the long animation frames of a setting's Finishes show: in how many Finishes there was one,
// and the longest.
function longShown(runs) {
  if (!runs) return "n/a";
  const all = runs.flat(), some = runs.filter(r => r.length).length;
  return all.length ? `${some} of ${runs.length} (longest ${Math.max(...all).toFixed(0)} ms)` : `0 of ${runs.length}`;
}
