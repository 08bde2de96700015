// Moves by real taps on the late board, read from DevTools traces at each speed of the CPU: the tap
// that moves a card, with motion and with reduced motion, and its flights (gaps between drawn
// frames, frames missed, the longest main-thread task, how late the landing is drawn); the main
// thread's work after the tap; a tap made while a card flies against the same tap on a still
// board; and the first flight of a freshly opened page.
import { setTimeout as sleep } from "node:timers/promises";
import { open, setGame } from "../tests/page/harness.mjs";
import { lateGame } from "../tests/page/fixtures.mjs";
import { rates, history, eachSetting, pick, values, under, settled, cardSpot, centre, tapHere, watch } from "./drive.mjs";
import { traced, marked, releaseAfter, paintedAfter, framesUntil, missed, longestTask, onTrace, since, frameMs } from "./frames.mjs";
import { quantile, signed, medianP90, medianRange, meets, row, heading, cpu } from "./table.mjs";

const workWindow = 700; // ms after a move's tap over which its main-thread work is counted

// The main thread's work so far, in ms: all its tasks, and the script, style and layout in them.
async function workDone(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const ms = name => metrics.find(m => m.name === name).value * 1000;
  return { task: ms("TaskDuration"), script: ms("ScriptDuration"), style: ms("RecalcStyleDuration"), layout: ms("LayoutDuration") };
}

// Waits in the page until just after the next tick of the game's clock, which counts a second and
// redraws the time shown once a second whatever the player does, or until a second has passed with
// no tick, when the clock does not run. A tap made then has workWindow ms before the next tick, so
// that no window holds that work, which is no move's: it made the figures of a window swing by a
// quarter between runs, as some windows held a tick and others none.
function afterTick(page) {
  return page.evaluate(() => new Promise(done => {
    const second = g.seconds, until = performance.now() + 1100;
    const look = () => g.seconds !== second || performance.now() > until ? done() : setTimeout(look, 4);
    look();
  }));
}

// The column the five of hearts lies on in the late board and the one it can go onto.
function fiveAndSix(page) {
  return page.evaluate(() => g.p[1].length === 9 ? [1, 2] : [2, 1]);
}

// A tap on the five of hearts, which selects it; waits until the page has taken it.
async function selectFive(page, a, mark) {
  await page.mouse.move(...await cardSpot(page, a, 8));
  await tapHere(page, mark);
  await page.waitForFunction(() => sel !== null);
}

// One move by real taps on the late board: a tap on the five of hearts selects it, and once that
// is drawn and the clock has just ticked, a tap on the six it goes onto moves it, marked
// "bench:move" in the trace, with the page watching it. Answers the main thread's work from that
// tap to workWindow ms after it, in ms by kind, and what the page's watch noted.
async function tapMove(page, cdp) {
  const [a, b] = await fiveAndSix(page), moves = await page.evaluate(() => g.moves);
  await selectFive(page, a, "bench:select");
  await page.mouse.move(...await centre(page, `#p${b} > [data-n="7"]`));
  await page.evaluate(watch);
  await afterTick(page);
  await settled(page);
  const before = await workDone(cdp), t = performance.now();
  await tapHere(page, "bench:move");
  await sleep(workWindow - (performance.now() - t));
  const after = await workDone(cdp);
  if (await page.evaluate(() => g.moves) !== moves + 1) throw new Error("the bench's taps moved no card");
  return { work: Object.fromEntries(Object.keys(after).map(k => [k, after[k] - before[k]])), noted: await page.evaluate(() => bench) };
}

// What the trace shows of the moving tap marked at `from` (before `to`, the next such mark), with
// what the page's watch noted: in ms from its release, the first frame drawn after it was handled
// (paint); once its flights have landed, the gaps between the frames drawn until the one that
// shows the landing, the frames they missed, the longest main-thread task begun after the tap's
// own until that frame, and how late that frame was drawn after the last card reached its place on
// the animation timeline (late). Reduced motion has no flights: those are null.
function flightOf(trace, from, to, noted) {
  const release = releaseAfter(trace, from), paint = paintedAfter(trace, release.handled);
  const landed = marked(trace, "bench:landed", release.ts, to).at(-1), out = { paint: since(release.ts, paint) };
  if (landed === undefined) return { ...out, gaps: null, missed: null, task: null, late: null };
  const shown = paintedAfter(trace, landed), { gaps } = framesUntil(trace, paint, shown ?? landed);
  const end = onTrace({ ts: marked(trace, "bench:clock", release.ts, to)[0], ms: noted.clock }, noted.tripEnd);
  return { ...out, gaps, missed: missed(gaps), task: longestTask(trace, release.handled, shown ?? landed), late: end === null ? null : since(end, shown) };
}

// `count` moves by real taps on the late board in one setting, traced: answers each move's figures
// (flightOf) and its main thread's work.
async function tapMoves(s, setting, count) {
  const { page, cdp } = s;
  await setGame(page, lateGame, history);
  const { trace, result } = await under(s, setting, () => traced(cdp, async () => {
    const moves = [];
    for (let i = 0; i < count; i++) moves.push(await tapMove(page, cdp));
    await settled(page); // the last move's frames are drawn, however late
    return moves;
  }));
  const marks = marked(trace, "bench:move");
  return result.map(({ work, noted }, k) => ({ work, ...flightOf(trace, marks[k], marks[k + 1], noted) }));
}

// From the press of the tap marked at t to the first frame drawn after it was handled, in ms: the
// press lands the flights under way, so a tap made during a flight is timed from there.
function tapPaint(trace, t) {
  const tap = releaseAfter(trace, t);
  return since(tap.press, paintedAfter(trace, tap.handled));
}

// One pair of taps that select the five of hearts: one on a still board ("bench:still"), then,
// once the tap on the six has moved it and its flight is under way, one on its new place
// ("bench:flying"); a last tap moves it back, and its flight lands. Answers whether a card was
// still flying when the second press came.
async function tapPair(page) {
  const [a, b] = await fiveAndSix(page);
  await settled(page);
  await selectFive(page, a, "bench:still");
  await settled(page);
  await page.mouse.move(...await centre(page, `#p${b} > [data-n="7"]`));
  await tapHere(page, "bench:there");
  await settled(page); // the flight has drawn its first frames
  await page.evaluate(watch);
  await selectFive(page, b, "bench:flying");
  const during = await page.evaluate(() => bench.flying);
  await page.mouse.move(...await centre(page, `#p${a} > [data-n="7"]`));
  await page.evaluate(watch);
  await tapHere(page, "bench:back");
  await page.evaluate(() => benchLanding);
  return during;
}

// `count` pairs of taps during a flight and on a still board (tapPair) in one setting, traced;
// none for a page without motion. Answers, per pair, the still tap's and the flying tap's time to
// their next frame (tapPaint), and whether the second came during the flight.
async function tapsDuring(s, setting, count) {
  if (!s.has.motion) return [];
  const { page, cdp } = s;
  await setGame(page, lateGame, history);
  const { trace, result } = await under(s, setting, () => traced(cdp, async () => {
    const pairs = [];
    for (let i = 0; i < count; i++) pairs.push(await tapPair(page));
    await settled(page);
    return pairs;
  }));
  const still = marked(trace, "bench:still"), flying = marked(trace, "bench:flying");
  return result.map((during, k) => ({ during, still: tapPaint(trace, still[k]), flying: tapPaint(trace, flying[k]) }));
}

// The first flight of a page: the page opened afresh on the late board (taken up from storage, so
// nothing is dealt out), a tap that selects the five of hearts and a traced tap that moves it.
// Answers its figures as any move's (flightOf); none for a page without motion.
async function firstFlight(s, setting) {
  if (!s.has.motion) return [];
  const page = await open(s.browser, { url: s.url, clock: false, storage: [lateGame, []] });
  try {
    const fresh = { page, cdp: await page.context().newCDPSession(page) };
    return await under(fresh, setting, async () => {
      const [a, b] = await fiveAndSix(page);
      await selectFive(page, a, "bench:select");
      await page.mouse.move(...await centre(page, `#p${b} > [data-n="7"]`));
      await page.evaluate(watch);
      await settled(page);
      const { trace } = await traced(fresh.cdp, async () => {
        await tapHere(page, "bench:move");
        await page.evaluate(() => benchLanding);
        await settled(page); // the frame that shows the landing is drawn
      });
      return flightOf(trace, marked(trace, "bench:move")[0], Infinity, await page.evaluate(() => bench));
    });
  } finally {
    await page.context().close();
  }
}

// Every figure of moves by real taps, per page: rounds of moving taps in every setting, rounds of
// taps during a flight, and fresh pages' first flights, at each speed of the CPU.
export async function measureTaps(sides, quick, progress) {
  progress("moves by real taps");
  const moves = await eachSetting(sides, quick ? 2 : 4, (s, setting) => tapMoves(s, setting, quick ? 2 : 5));
  progress("taps during a flight");
  const during = await eachSetting(sides, 2, (s, setting) => tapsDuring(s, setting, quick ? 2 : 4), { motions: [true] });
  progress("first flights of fresh pages");
  const first = await eachSetting(sides, quick ? 2 : 5, firstFlight, { motions: [true] });
  return { moves, during, first };
}

// Prints the figures of moves by real taps, per speed of the CPU: the tap to its next frame and
// its flights, the tap during a flight, the first flight of a fresh page, the main thread's work.
export function showTaps({ moves, during, first }) {
  const count = Math.max(...moves.map(m => pick(m, 1, true)?.length ?? 0));
  heading(`a move by real taps on the late board, traced (${count} moves each; median / p90 (max), or median (range))`);
  for (const rate of rates) showMoves(moves, rate);
  heading("a tap that selects a card, during a flight and on a still board, from its press to the next frame drawn");
  for (const rate of rates) showDuring(during, rate);
  heading("the flight of a move: its landing frame drawn after the card reached its place on the animation timeline");
  for (const rate of rates) {
    row(`a fresh page's first flight, ${cpu(rate)}`, first.map(f => medianRange(values(f, rate, true, "late"))), "<= 33.3 ms, two frames (median)",
      first.map(f => meets(quantile(values(f, rate, true, "late")), v => v <= 2 * frameMs)));
    row("  later flights (the moves above)", moves.map(m => medianRange(values(m, rate, true, "late"))), "<= 33.3 ms (median)",
      moves.map(m => meets(quantile(values(m, rate, true, "late")), v => v <= 2 * frameMs)));
  }
  showWork(moves);
}

// The rows of the moving tap at one speed: its next frame with motion and with reduced motion and
// their difference at the median and the 90th percentile, then its flights.
function showMoves(moves, rate) {
  const paints = motion => moves.map(m => values(m, rate, motion, "paint")), limit = rate === 1 ? 24 : 50;
  const added = q => paints(true).map((l, k) => quantile(l, q) - quantile(paints(false)[k], q));
  row(`tap that moves a card to next paint, ${cpu(rate)}, with motion`, paints(true).map(l => medianP90(l)), `<= ${limit} ms (median)`,
    paints(true).map(l => meets(quantile(l), v => v <= limit)));
  row("  the same with reduced motion", paints(false).map(l => medianP90(l)));
  row("  with motion minus reduced motion, median", added(0.5).map(d => signed(d)), "<= +8 ms", added(0.5).map(d => meets(d, v => v <= 8)));
  row("  with motion minus reduced motion, p90", added(0.9).map(d => signed(d)), "<= +16.7 ms", added(0.9).map(d => meets(d, v => v <= frameMs)));
  const gaps = moves.map(m => values(m, rate, true, "gaps")?.map(g => g && Math.max(0, ...g) / frameMs) ?? null);
  row("  longest gap between frames during its flights", gaps.map(l => medianP90(l, "frames", 2)), "<= 2 frames (max)",
    gaps.map(l => meets(quantile(l, 1), v => v <= 2)));
  const lost = moves.map(m => values(m, rate, true, "missed")), tasks = moves.map(m => values(m, rate, true, "task"));
  row("  frames missed a flight", lost.map(l => medianP90(l, "frames", 0)), rate === 1 ? "" : "<= 1 (p90)",
    rate === 1 ? null : lost.map(l => meets(quantile(l, 0.9), v => v <= 1)));
  row("  longest main-thread task after the tap's, to landing", tasks.map(l => medianP90(l)), rate === 1 ? "" : "<= 16 ms (max)",
    rate === 1 ? null : tasks.map(l => meets(quantile(l, 1), v => v <= 16)));
}

// The rows of the tap during a flight at one speed: during and still, and their difference; taps
// that came only after the flight had landed are left out, and counted.
function showDuring(during, rate) {
  const pairs = during.map(d => pick(d, rate, true)), flying = pairs.map(p => p?.filter(t => t.during) ?? null);
  const times = (list, k) => list?.map(t => t[k]) ?? null, still = pairs.map(p => times(p, "still"));
  const apart = flying.map((l, k) => quantile(times(l, "flying")) - quantile(still[k]));
  const late = pairs.map((p, k) => p && p.length > flying[k].length ? `, ${p.length - flying[k].length} landed first` : "");
  row(`tap during a flight, ${cpu(rate)}`, flying.map(l => medianP90(times(l, "flying"))));
  row("  the same tap on a still board", still.map(l => medianP90(l)));
  row("  during a flight minus still (medians)", apart.map((d, k) => signed(d) + late[k]), "<= +16.7 ms", apart.map(d => meets(d, v => v <= frameMs)));
}

// The rows of a move's main-thread work from its tap to workWindow ms after: with motion, with
// reduced motion, and what motion adds, by kind, in ms (medians).
function showWork(moves) {
  heading(`a move's main-thread work from its tap to ${workWindow} ms after, late board, in ms: all tasks / script / style / layout (medians)`);
  const kinds = ["task", "script", "style", "layout"];
  for (const rate of rates) {
    const work = motion => moves.map(m => {
      const list = values(m, rate, motion, "work");
      return list ? Object.fromEntries(kinds.map(k => [k, quantile(list.map(w => w[k]))])) : null;
    });
    const show = w => w ? kinds.map(k => w[k].toFixed(1)).join(" / ") : "n/a";
    const added = work(true).map((w, k) => w && work(false)[k] ? Object.fromEntries(kinds.map(n => [n, w[n] - work(false)[k][n]])) : null);
    row(`  ${cpu(rate)}, with motion`, work(true).map(show));
    row(`  ${cpu(rate)}, reduced motion`, work(false).map(show));
    row(`  ${cpu(rate)}, added by motion (with minus reduced)`, added.map(show));
  }
}
