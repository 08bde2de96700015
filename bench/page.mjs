// Measures the page where a player would feel it, beside its targets; prints a table and asserts
// nothing. `node bench/page.mjs [PAGE] [--compare OTHER] [--quick]` measures PAGE (the built page by
// default); with --compare, another build of the page is measured in the same run, in the same
// browser, its measurements interleaved with this one's so that a machine getting busier or quieter
// weighs on both alike, and the table shows the two side by side. --quick takes fewer samples and
// leaves Lighthouse out.
//
// Figures measured inside the page show a median and a 99th percentile over many calls. Figures of
// real input show the median and, in brackets, the range: what a click or a tap did until the first
// frame drawn after it, and the gaps between the frames drawn while cards flew, read from a DevTools
// trace (bench/frames.mjs); the main thread's work after a move, from DevTools' performance
// metrics; each at the CPU's own speed and slowed 4 times, as on a slow laptop.
// Each page is served from 127.0.0.1 with cross-origin isolation, which gives its clock a fine grain.
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { loadavg } from "node:os";
import { setTimeout as sleep } from "node:timers/promises";
import { launch, open, setGame, pageFile } from "../tests/page/harness.mjs";
import { lateGame, finishGame } from "../tests/page/fixtures.mjs";
import { traced, marked, releaseAfter, paintedAfter, framesUntil, frameMs } from "./frames.mjs";

const { files, quick } = options(process.argv.slice(2));
const history = Array(200).fill(lateGame); // a full undo history; setGame sends it as separate states
const runs = 300;                           // calls per figure measured inside the page
const actions = 5000;                       // moves made before the nodes and the heap are counted again
const rates = [1, 4];                       // the CPU's speeds: its own, and slowed 4 times
const finishRuns = quick ? 3 : 6;           // Finishes by a real click, per speed and page
const tapRounds = quick ? 2 : 4;            // rounds of moves by real taps; each round does...
const tapsPerRound = 2;                     // ...this many moves per speed and motion setting
const workWindow = 700;                     // ms after a move's tap over which its main-thread work is counted
const lighthouseRuns = quick ? 0 : 3;       // Lighthouse loads the page afresh for each run
const celebrations = quick ? 2 : 5;         // wins whose celebration is watched to its end
const nameWidth = 60, columnWidth = 30;     // the table's columns, in characters

// The page files named on the command line: the one to measure (the built page unless one is
// named) and, after --compare, the one to measure beside it; and whether --quick was given.
function options(args) {
  const quick = args.includes("--quick"), at = args.indexOf("--compare");
  const other = at >= 0 ? args[at + 1] : null;
  const own = args.filter((a, k) => !a.startsWith("--") && (at < 0 || k !== at + 1))[0] ?? pageFile;
  const files = other ? [own, other] : [own];
  for (const f of files) if (!f || !existsSync(f)) throw new Error(`no page file ${f ?? "after --compare"}`);
  return { files, quick };
}

// Serves a page file at / from 127.0.0.1 on a free port; resolves to the server once it listens.
function serve(file) {
  const html = readFileSync(file);
  const server = createServer((request, response) => {
    if (request.url !== "/") return response.writeHead(404).end();
    response.writeHead(200, { "content-type": "text/html; charset=utf-8", "cross-origin-opener-policy": "same-origin",
      "cross-origin-embedder-policy": "require-corp" });
    response.end(html);
  });
  return new Promise(ready => server.listen(0, "127.0.0.1", () => ready(server)));
}

// One page to measure: its file, its server and address, its page in a context of its own, and
// a DevTools session on it with the performance metrics on.
async function side(browser, file) {
  const server = await serve(file), url = `http://127.0.0.1:${server.address().port}/`;
  const page = await open(browser, { url, clock: false }), cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const isolated = await page.evaluate(() => crossOriginIsolated);
  return { file, server, url, page, cdp, isolated };
}

// Runs measure(side) on every side in turn, rounds times, the order of the sides turned about
// each round; answers, per side, the list of what each call answered.
async function interleaved(sides, rounds, measure) {
  const out = sides.map(() => []);
  for (let r = 0; r < rounds; r++) {
    for (const s of r % 2 ? [...sides].reverse() : sides) out[sides.indexOf(s)].push(await measure(s));
  }
  return out;
}

// The lists of a few answers of the same shape joined key by key, or, for lists, into one.
function joined(parts) {
  if (Array.isArray(parts[0])) return parts.flat();
  return Object.fromEntries(Object.keys(parts[0]).map(k => [k, Array.isArray(parts[0][k]) ? parts.flatMap(p => p[k]) : parts[0][k]]));
}

// Waits until the page has drawn two more frames and run what they left to do.
function settled(page) {
  return page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done)))));
}

// The centre of the element the selector finds, in the page's coordinates.
function centre(page, selector) {
  return page.$eval(selector, el => {
    const r = el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

// Timings in ms of one counted move on the late board, of a full rebuild with a full save, of the
// style and layout each leaves to do, and of a save just after a move. The five of hearts goes back
// and forth between columns 1 and 2, so every move is legal and changes two piles.
function moveTimings(page, count) {
  return page.evaluate(runs => {
    const timed = (fn, after = () => {}) => {
      const list = [];
      for (let i = 0; i < runs; i++) {
        const t = performance.now();
        fn(i);
        list.push(performance.now() - t);
        after(i);
      }
      return list;
    };
    const flush = () => document.body.offsetHeight;
    const ends = i => i % 2 ? [2, 1] : [1, 2];
    const step = i => {
      const [a, b] = ends(i);
      if (!move(a, 8, b)) throw new Error("the bench's move was refused");
    };
    const rebuild = () => {
      board.replaceChildren(...fullBoard());
      localStorage.setItem("orvane1", JSON.stringify([g, historyList]));
    };
    timed(step, flush); // warm-up
    const moveMs = timed(step, flush);
    const fullMs = timed(rebuild, flush);
    const moveLayout = timed(flush, step), fullLayout = timed(flush, rebuild);
    const saveMs = timed(save, i => {
      render();
      const [a, b] = ends(i);
      remember();
      g.p[b].push(...g.p[a].splice(8));
    });
    return { moveMs, fullMs, moveLayout, fullLayout, saveMs, stored: localStorage.getItem("orvane1").length };
  }, count);
}

// Timings in ms of one pointer move of a drag that carries the whole run of column 0: the work
// `track` does for each pointer-move event, along a path that crosses every column.
function dragTimings(page, count) {
  return page.evaluate(runs => {
    const card = document.querySelector("#p0 > [data-n=\"0\"]"), r = card.getBoundingClientRect();
    const d = { a: 0, n: 0, canLift: true, touch: false, x: r.left + 10, y: r.top + 10, id: 1 };
    const list = [];
    for (let i = 0; i < runs * 4; i++) {
      const t = performance.now();
      const x = d.x - 600 + (i % 1200), y = d.y + 40; // the page is not scrolled: page and viewport agree
      track(d, { clientX: x, clientY: y, pageX: x, pageY: y });
      list.push(performance.now() - t);
    }
    drag = d;
    stopDrag();
    return { list: list.slice(runs), cards: d.cards.length };
  }, count);
}

// Timings in ms of Finish's script on 52 cards with a full history, from the click on the button
// until the win dialog is open and the page laid out.
function finishTimings(page, count) {
  return page.evaluate(([text, count]) => {
    const list = [];
    for (let i = 0; i < count; i++) {
      [g, historyList] = JSON.parse(text);
      render();
      document.body.offsetHeight;
      const t = performance.now();
      $("#auto").click();
      document.body.offsetHeight;
      list.push(performance.now() - t);
      if (!panel.open) throw new Error("Finish did not win");
      panel.close();
    }
    return list;
  }, [JSON.stringify([finishGame, history]), count]);
}

// Script time in ms of starting one move's flights on the late board: noting the cards before render
// changes the board, then making the copies and their animations. The layout the move leaves is
// flushed before the copies are made, as a frame would do it anyway, and the previous move's flights
// have landed, as any key or press lands them before it is handled, so only the start's own work
// counts. Null for a page without these two steps.
function flightTimings(page, count) {
  return page.evaluate(runs => {
    if (typeof takeOff !== "function" || typeof flyFrom !== "function") return null;
    const own = { takeOff, flyFrom }, list = [];
    let spent = 0;
    const timed = (fn, ...args) => {
      const t = performance.now();
      try {
        return fn(...args);
      } finally {
        spent += performance.now() - t;
      }
    };
    window.takeOff = (...args) => timed(own.takeOff, ...args);
    window.flyFrom = (...args) => {
      document.body.offsetHeight;
      timed(own.flyFrom, ...args);
    };
    try {
      for (let i = 0; i < runs + 20; i++) {
        landFlights();
        document.body.offsetHeight;
        spent = 0;
        const [a, b] = i % 2 ? [2, 1] : [1, 2];
        if (!move(a, 8, b)) throw new Error("the bench's move was refused");
        if (!document.getAnimations().length) throw new Error("the move started no flight");
        list.push(spent);
      }
    } finally {
      Object.assign(window, own);
      landFlights();
    }
    return list.slice(20);
  }, count);
}

// Made in the page before a traced click: once the click has been handled, watches the layer the
// flying copies of cards are drawn in, and when it is next emptied, which is when the last card
// lands, stamps a mark in the trace and resolves window.benchLanding; with nothing flying it
// resolves at once. Its own work is a small fraction of a millisecond.
function watchLanding() {
  window.benchLanding = new Promise(done => {
    addEventListener("click", () => {
      const layer = document.querySelector("#flights")?.shadowRoot;
      if (!layer?.childElementCount) return done();
      new MutationObserver((_, observer) => {
        if (layer.childElementCount) return;
        console.timeStamp("bench:landed");
        observer.disconnect();
        done();
      }).observe(layer, { childList: true });
    }, { once: true });
  });
}

// One Finish of 52 cards with a full history by a real click on its button, with the CPU slowed
// `rate` times, traced from the click until the cards have landed. Answers in ms from the release
// of the button: the first frame drawn after the click was handled and the frame that shows the
// last card landed; the gaps between the frames drawn in between, and how many were drawn.
async function finishRun(s, rate) {
  const { page, cdp } = s;
  await setGame(page, finishGame, history);
  const [x, y] = await centre(page, "#auto");
  await page.mouse.move(x, y);
  await page.evaluate(watchLanding);
  await settled(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  const { trace } = await traced(cdp, async () => {
    await page.evaluate(() => console.timeStamp("bench:finish"));
    await page.mouse.down();
    await page.mouse.up();
    await page.evaluate(() => benchLanding);
    await settled(page); // the frame that shows the landing is drawn
  }).finally(() => cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 }));
  await page.evaluate(() => panel.close());
  const release = releaseAfter(trace, marked(trace, "bench:finish")[0]);
  const paint = paintedAfter(trace, release.handled), landed = marked(trace, "bench:landed").at(-1) ?? paint;
  const frames = framesUntil(trace, paint, landed);
  return { paint: since(paint, release), landed: since(trace.draws.find(d => d >= landed), release), gaps: frames.gaps,
    frames: frames.count };
}

// The time in ms from a release to a time in the trace; null when the trace holds no such time.
function since(t, release) {
  return t === null || t === undefined ? null : (t - release.ts) / 1000;
}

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

// One move by real taps on the late board: a tap on the five of hearts selects it, and once that
// is drawn and the clock has just ticked, a tap on the six it goes onto moves it, marked in the
// trace, with the landing of its flights watched. Answers the main thread's work from that tap to
// workWindow ms after it, in ms by kind.
async function tapMove(page, cdp) {
  const [a, b] = await page.evaluate(() => g.p[1].length === 9 ? [1, 2] : [2, 1]), moves = await page.evaluate(() => g.moves);
  const [x, y] = await centre(page, `#p${a} > [data-n="8"]`);
  await page.mouse.click(x, y - 20);
  await page.waitForFunction(() => sel !== null);
  await page.mouse.move(...await centre(page, `#p${b} > [data-n="7"]`));
  await page.evaluate(watchLanding);
  await afterTick(page);
  await settled(page);
  await page.evaluate(() => console.timeStamp("bench:move"));
  const before = await workDone(cdp), t = performance.now();
  await page.mouse.down();
  await page.mouse.up();
  await sleep(workWindow - (performance.now() - t));
  const after = await workDone(cdp);
  if (await page.evaluate(() => g.moves) !== moves + 1) throw new Error("the bench's taps moved no card");
  return Object.fromEntries(Object.keys(after).map(k => [k, after[k] - before[k]]));
}

// One round of moves by real taps on the late board, traced: tapsPerRound moves at each speed of
// the CPU, with motion and with reduced motion as the system asks for it. Answers for each move
// its speed and setting; in ms from the release of the tap, the first frame drawn after the tap
// was handled; the gaps between the frames drawn until its flights landed; and its main thread's work.
async function tapRound(s) {
  const { page, cdp } = s;
  const settings = rates.flatMap(rate => [true, false].map(motion => ({ rate, motion })));
  await setGame(page, lateGame, history);
  const { trace, result } = await traced(cdp, async () => {
    const works = [];
    for (const { rate, motion } of settings) {
      await page.emulateMedia({ reducedMotion: motion ? "no-preference" : "reduce" });
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      for (let i = 0; i < tapsPerRound; i++) works.push(await tapMove(page, cdp));
    }
    await settled(page); // the last move's frames are drawn, however late
    return works;
  }).finally(() => cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 }));
  await page.emulateMedia({ reducedMotion: "no-preference" });
  const marks = marked(trace, "bench:move");
  return result.map((work, k) => {
    const release = releaseAfter(trace, marks[k]), paint = paintedAfter(trace, release.handled);
    const landed = marked(trace, "bench:landed", release.ts, marks[k + 1]).at(-1);
    const gaps = landed === undefined ? [] : framesUntil(trace, paint, landed).gaps;
    return { ...settings[Math.floor(k / tapsPerRound)], paint: since(paint, release), gaps, work };
  });
}

// DOM nodes and the JS heap in use, in bytes after a garbage collection, before and after many
// moves, each of which starts flights that the next one lands; the last flights land on their own.
// The first count follows one move that has landed, so that what the page makes once and keeps
// (the layer of flights, a sentence in the live region) is there in both counts.
async function leftovers({ page, cdp }) {
  const count = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    const { nodes } = await cdp.send("Memory.getDOMCounters"), { usedSize } = await cdp.send("Runtime.getHeapUsage");
    return { nodes, heap: usedSize };
  };
  await setGame(page, lateGame, history);
  await page.evaluate(() => move(1, 8, 2));
  await page.waitForFunction(() => !document.getAnimations().length);
  const before = await count();
  await page.evaluate(actions => {
    for (let i = 0; i < actions; i++) {
      const [a, b] = i % 2 ? [1, 2] : [2, 1];
      if (!move(a, 8, b)) throw new Error("the bench's move was refused");
    }
  }, actions);
  await page.waitForFunction(() => !document.getAnimations().length);
  return { before, after: await count() };
}

// For one win by Finish, the longest gap between two frames the page drew while the win's
// celebration ran, from the click until it ended by itself, over the median gap. Null for a build
// of the page that celebrates no win.
async function celebrationGap({ page }) {
  if (!await page.evaluate(() => typeof celebrate === "function")) return null;
  await setGame(page, finishGame);
  const gap = await page.evaluate(() => new Promise(resolve => {
    const times = [];
    let started = false;
    const frame = t => {
      times.push(t);
      started ||= !!party;
      if (party || !started) return requestAnimationFrame(frame);
      const gaps = times.slice(1).map((t, k) => t - times[k]).sort((x, y) => x - y);
      resolve(gaps.at(-1) / gaps[gaps.length >> 1]);
    };
    requestAnimationFrame(frame);
    $("#auto").click();
  }));
  await page.evaluate(() => panel.close());
  return gap;
}

// Lighthouse's mobile performance score of the served page, with Debian's Chromium; null when
// Lighthouse cannot run here.
async function lighthouseScore({ url }) {
  let lighthouse, chromeLauncher;
  try {
    lighthouse = (await import("lighthouse")).default;
    chromeLauncher = await import("chrome-launcher");
  } catch {
    return null;
  }
  const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"] });
  try {
    const result = await lighthouse(url, { port: chrome.port, onlyCategories: ["performance"], logLevel: "error", output: "json" });
    return Math.round(result.lhr.categories.performance.score * 100);
  } finally {
    await chrome.kill();
  }
}

// The value at quantile q of a list of numbers, the median by default; nulls are left out.
function quantile(list, q = 0.5) {
  const sorted = list.filter(v => v !== null).sort((x, y) => x - y);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// How a list shows in the table: its median and p99 in ms; its median and range, with how many
// of its values are null, as when the trace showed no frame painted; a number.
const medianP99 = list => `${quantile(list).toFixed(3)} / ${quantile(list, 0.99).toFixed(3)} ms`;
function medianRange(list, unit = "ms", digits = 1) {
  const known = list.filter(v => v !== null), missing = list.length - known.length;
  if (!known.length) return "none";
  const range = `${Math.min(...known).toFixed(digits)}-${Math.max(...known).toFixed(digits)}`;
  return `${quantile(known).toFixed(digits)}${unit && " " + unit} (${range})${missing ? `, ${missing} unseen` : ""}`;
}
const fixed = (v, digits = 2) => Number.isFinite(v) ? v.toFixed(digits) : "n/a";

// One row of the table: the figure, what each page shows for it, and the target with whether each
// page meets it (meets answers that for one page's value; none for a row without a target).
function row(name, shown, target = "", meets = null) {
  const verdict = meets ? ": " + meets.map(m => m ? "met" : "missed").join(", ") : "";
  console.log(name.padEnd(nameWidth) + shown.map(v => v.padStart(columnWidth)).join("") + "   " + target + verdict);
}

// Says on the standard error what is being measured, as a full run takes minutes.
function progress(text) {
  process.stderr.write(`bench: ${text}, ${((Date.now() - started) / 1000).toFixed(0)} s in\n`);
}

// A heading line of the table.
function heading(text) {
  console.log("\n" + text);
}

// The figures measured inside the page, per page, the calls split between two interleaved rounds.
async function inPage(sides) {
  const half = runs / 2, each = fn => interleaved(sides, 2, fn).then(parts => parts.map(joined));
  const moves = await each(async ({ page }) => {
    await setGame(page, lateGame, history);
    return moveTimings(page, half);
  });
  const drags = await each(async ({ page }) => {
    await setGame(page, lateGame, history);
    return dragTimings(page, half);
  });
  const finishes = await each(({ page }) => finishTimings(page, 10));
  const starts = await interleaved(sides, 2, async ({ page }) => {
    await setGame(page, lateGame, history);
    return flightTimings(page, half);
  }).then(parts => parts.map(p => p.includes(null) ? null : joined(p)));
  return { moves, drags, finishes, starts };
}

// Prints the figures measured inside the page.
function showInPage({ moves, drags, finishes, starts }) {
  const ratio = (m, a, b, q) => quantile(m[a], q) / quantile(m[b], q);
  heading("inside the page (median / p99 of many calls)");
  row("one counted move end to end (late board, 200 snapshots)", moves.map(m => medianP99(m.moveMs)), "< 0.5 ms / p99 < 2 ms",
    moves.map(m => quantile(m.moveMs) < 0.5 && quantile(m.moveMs, 0.99) < 2));
  row("  full rebuild plus full save, same run", moves.map(m => medianP99(m.fullMs)));
  row("  move / full rebuild and save", moves.map(m => `${fixed(ratio(m, "moveMs", "fullMs"))} / ${fixed(ratio(m, "moveMs", "fullMs", 0.99))}`),
    "<= 0.2 (median)", moves.map(m => ratio(m, "moveMs", "fullMs") <= 0.2));
  row("style and layout after the move", moves.map(m => medianP99(m.moveLayout)));
  row("  style and layout after a full rebuild", moves.map(m => medianP99(m.fullLayout)));
  row("  after the move / after a full rebuild", moves.map(m => `${fixed(ratio(m, "moveLayout", "fullLayout"))} / ${fixed(ratio(m, "moveLayout", "fullLayout", 0.99))}`),
    "<= 0.3 (median)", moves.map(m => ratio(m, "moveLayout", "fullLayout") <= 0.3));
  row("starting a move's flights, script (late board)", starts.map(l => l ? medianP99(l) : "not in this page"),
    "<= 0.2 ms (median)", starts.map(l => l !== null && quantile(l) <= 0.2));
  row("Finish of 52 cards, script from click to win dialog", finishes.map(medianP99), "< 20 ms (median)", finishes.map(l => quantile(l) < 20));
  row("save with 200 snapshots after one move", moves.map(m => medianP99(m.saveMs)), "< 0.3 ms (median)", moves.map(m => quantile(m.saveMs) < 0.3));
  row(`drag: one pointer-move with ${drags[0].cards} cards following`, drags.map(d => medianP99(d.list)), "< 0.1 ms (median)",
    drags.map(d => quantile(d.list) < 0.1));
}

// Prints the figures of Finish by a real click: per speed of the CPU, a list of runs per page.
function showFinish(byRate) {
  const most = run => Math.max(0, ...run.gaps), field = (runs, k) => runs.map(r => r[k]);
  heading(`Finish by a real click, 52 cards, traced (median and range of ${finishRuns} runs)`);
  for (const [rate, sides] of byRate) {
    const cpu = rate === 1 ? "1x" : `CPU ${rate}x slower`, limit = rate === 1 ? 50 : 100, frames = rate === 1 ? 2 : 3;
    row(`Finish, ${cpu}: click to first painted frame`, sides.map(r => medianRange(field(r, "paint"))), `<= ${limit} ms (median)`,
      sides.map(r => quantile(field(r, "paint")) <= limit));
    row("  longest gap between frames during its flights", sides.map(r => medianRange(r.map(most))));
    row("  the same in frames at 60 Hz", sides.map(r => medianRange(r.map(run => most(run) / frameMs), "frames", 2)),
      `<= ${frames} frames (median)`, sides.map(r => quantile(r.map(most)) / frameMs <= frames));
    row("  frames painted from the click to the last landing", sides.map(r => medianRange(field(r, "frames"), "frames", 0)));
    row("  click to the last card landed, painted", sides.map(r => medianRange(field(r, "landed"), "ms", 0)));
  }
}

// Prints the figures of moves by real taps: per page, the list of moves of every round.
function showTaps(perSide) {
  const pick = (moves, rate, motion) => moves.filter(m => m.rate === rate && m.motion === motion);
  const count = pick(perSide[0], 1, true).length;
  heading(`a move by real taps on the late board, traced (median and range of ${count} moves each)`);
  for (const rate of rates) {
    const cpu = rate === 1 ? "1x" : `CPU ${rate}x slower`, limit = rate === 1 ? 24 : 50, frames = rate === 1 ? 2 : 3;
    const paints = motion => perSide.map(moves => pick(moves, rate, motion).map(m => m.paint));
    row(`tap that moves a card to next paint, ${cpu}, with motion`, paints(true).map(l => medianRange(l)), `<= ${limit} ms (median)`,
      paints(true).map(l => quantile(l) <= limit));
    row("  the same with reduced motion", paints(false).map(l => medianRange(l)));
    const ratios = paints(true).map((l, k) => quantile(l) / quantile(paints(false)[k]));
    row("  with motion / reduced motion (medians)", ratios.map(r => fixed(r)), "<= 1.10", ratios.map(r => r <= 1.1));
    const gaps = perSide.map(moves => pick(moves, rate, true).map(m => Math.max(0, ...m.gaps) / frameMs));
    row("  longest gap between frames during its flights", gaps.map(l => medianRange(l, "frames", 2)), `<= ${frames} frames (median)`,
      gaps.map(l => quantile(l) <= frames));
  }
  heading(`a move's main-thread work from its tap to ${workWindow} ms after, late board, in ms: all tasks / script / style / layout (medians)`);
  for (const rate of rates) {
    const cpu = rate === 1 ? "1x" : `CPU ${rate}x slower`;
    const work = motion => perSide.map(moves => {
      const list = pick(moves, rate, motion).map(m => m.work);
      return Object.fromEntries(Object.keys(list[0]).map(k => [k, quantile(list.map(w => w[k]))]));
    });
    const show = w => [w.task, w.script, w.style, w.layout].map(v => v.toFixed(1)).join(" / ");
    row(`  ${cpu}, with motion`, work(true).map(show));
    row(`  ${cpu}, reduced motion`, work(false).map(show));
    const ratios = work(true).map((w, k) => w.task / work(false)[k].task);
    row(`  ${cpu}, with motion / reduced motion (all tasks)`, ratios.map(r => fixed(r)), "<= 1.25", ratios.map(r => r <= 1.25));
  }
}

// Prints what is left after many moves, the celebration's frames and Lighthouse's scores.
function showRest(memory, gaps, scores) {
  heading("the rest");
  row(`after ${actions} moves: DOM nodes`, memory.map(m => `${m.before.nodes} -> ${m.after.nodes}`), "flat, within 2 nodes",
    memory.map(m => m.after.nodes - m.before.nodes <= 2));
  row(`after ${actions} moves: JS heap`, memory.map(m => `${(m.before.heap / 1e6).toFixed(2)} -> ${(m.after.heap / 1e6).toFixed(2)} MB`),
    "flat, within 0.5 MB", memory.map(m => m.after.heap - m.before.heap < 5e5));
  row(`win celebration: longest frame gap / median (${celebrations} wins)`, gaps.map(l => l.includes(null) ? "no celebration" : medianRange(l, "", 2)),
    "<= 2 (median)", gaps.map(l => !l.includes(null) && quantile(l) <= 2));
  if (!lighthouseRuns) return;
  if (scores.flat().includes(null)) {
    console.log("Lighthouse mobile performance: not measured; lighthouse is not installed (npm ci installs it)");
    return;
  }
  row(`Lighthouse mobile performance (${lighthouseRuns} runs)`, scores.map(l => `${quantile(l)} (${l.join(", ")})`), ">= 95 (median)",
    scores.map(l => quantile(l) >= 95));
}

const load = () => loadavg().map(v => v.toFixed(2)).join(" ");
const started = Date.now(), loadBefore = load();
const browser = await launch();
const sides = [];
try {
  for (const f of files) sides.push(await side(browser, f));
  progress("inside the page");
  const figures = await inPage(sides);
  progress("moves by real taps");
  const taps = (await interleaved(sides, tapRounds, tapRound)).map(rounds => rounds.flat());
  const finishes = [];
  for (const rate of rates) {
    progress(`Finish at ${rate}x`);
    finishes.push([rate, await interleaved(sides, finishRuns, s => finishRun(s, rate))]);
  }
  progress(`${actions} moves`);
  const memory = (await interleaved(sides, 1, leftovers)).map(([m]) => m);
  progress("celebrations");
  const gaps = await interleaved(sides, celebrations, celebrationGap);
  if (lighthouseRuns) progress("Lighthouse");
  const scores = await interleaved(sides, lighthouseRuns, lighthouseScore);

  for (const s of sides) {
    console.log(`page ${s.file}: ${statSync(s.file).size} bytes; stored game with 200 snapshots: ${figures.moves[sides.indexOf(s)].stored} characters` +
      (s.isolated ? "" : "; not cross-origin isolated, its clock is coarse"));
  }
  console.log(`load average (1, 5, 15 min) before: ${loadBefore}; after: ${load()}; ${((Date.now() - started) / 1000).toFixed(0)} s` +
    (quick ? "; quick run" : ""));
  row("figure", sides.map(s => s.file.split("/").at(-1).slice(-columnWidth + 2)), "target");
  showInPage(figures);
  showTaps(taps);
  showFinish(finishes);
  showRest(memory, gaps, scores);
} finally {
  await browser.close();
  for (const s of sides) s.server.close();
}
