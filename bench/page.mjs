// Measures the page where a player would feel it, each figure as a median and a 99th percentile over
// many calls, beside its target. The page is served from 127.0.0.1 with cross-origin isolation, which
// gives the page's clock a fine grain. Prints a table; asserts nothing. Another build of the page,
// such as an older one to compare with, can be named as the one argument.
import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { launch, open, setGame, pageFile } from "../tests/page/harness.mjs";
import { lateGame, finishGame } from "../tests/page/fixtures.mjs";

const history = Array(200).fill(lateGame); // a full undo history; setGame sends it as separate states
const runs = 300;                           // calls per figure measured inside the page
const taps = 40;                            // real mouse taps that move a card
const slowTaps = 20;                        // the same taps with the CPU throttled 4x
const actions = 5000;                       // moves made before the nodes and the heap are counted again
const lighthouseRuns = 3;                   // Lighthouse loads the page afresh for each run
const celebrations = 5;                     // wins whose celebration is watched to its end
const served = process.argv[2] || pageFile; // the page file to measure

// Serves the built page at / from 127.0.0.1 on a free port; resolves to the server once it listens.
function serve() {
  const html = readFileSync(served);
  const server = createServer((request, response) => {
    if (request.url !== "/") return response.writeHead(404).end();
    response.writeHead(200, { "content-type": "text/html; charset=utf-8", "cross-origin-opener-policy": "same-origin",
      "cross-origin-embedder-policy": "require-corp" });
    response.end(html);
  });
  return new Promise(ready => server.listen(0, "127.0.0.1", () => ready(server)));
}

// The median and the 99th percentile of a list of numbers.
function stats(list) {
  const sorted = [...list].sort((x, y) => x - y), at = q => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p99: at(0.99) };
}

// Timings in ms of one counted move on the late board, of a full rebuild with a full save, of the
// style and layout each leaves to do, and of a save just after a move. The five of hearts goes back
// and forth between columns 1 and 2, so every move is legal and changes two piles.
function moveTimings(page) {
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
  }, runs);
}

// Timings in ms of one pointer move of a drag that carries the whole run of column 0: the work
// `track` does for each pointer-move event, along a path that crosses every column.
function dragTimings(page) {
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
  }, runs);
}

// Timings in ms of Finish on 52 cards with a full history, from the click on the button until the
// win dialog is open and the page laid out.
function finishTimings(page) {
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
  }, [JSON.stringify([finishGame, history]), 20]);
}

// Event Timing durations in ms of real mouse taps that move the five of hearts between columns 1
// and 2: a tap selects it, the next tap on the other column moves it. The browser reports only
// events of 16 ms or more, so a tap with no report counts as 16 ms, an upper bound.
async function tapTimings(page, count = taps) {
  await page.evaluate(() => {
    window.timings = [];
    new PerformanceObserver(list => timings.push(...list.getEntries())).observe({ type: "event", durationThreshold: 16, buffered: true });
  });
  const frames = () => page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done)))));
  const centre = selector => page.$eval(selector, el => {
    const r = el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  const windows = [];
  for (let i = 0; i < count; i++) {
    const [a, b] = i % 2 ? [2, 1] : [1, 2];
    const [x, y] = await centre(`#p${a} > [data-n="8"]`);
    await page.mouse.click(x, y - 20);
    await page.waitForFunction(() => sel !== null);
    await frames();
    const [tx, ty] = await centre(`#p${b} > [data-n="7"]`), moves = await page.evaluate(() => g.moves);
    const from = await page.evaluate(() => performance.now());
    await page.mouse.click(tx, ty);
    await page.waitForFunction(m => g.moves > m, moves);
    await frames();
    windows.push([from, await page.evaluate(() => performance.now())]);
  }
  await frames();
  const entries = await page.evaluate(() => timings.map(e => ({ name: e.name, start: e.startTime, duration: e.duration })));
  return windows.map(([from, to]) =>
    Math.max(16, ...entries.filter(e => e.start >= from && e.start < to).map(e => e.duration)));
}

// Script time in ms of starting one move's flights on the late board: noting the cards before render
// changes the board, then making the copies and their animations. The layout the move leaves is
// flushed before the copies are made, as a frame would do it anyway, and the previous move's flights
// have landed, as any key or press lands them before it is handled, so only the start's own work
// counts. Null for a page without flights.
function flightTimings(page) {
  return page.evaluate(runs => {
    if (typeof takeOff !== "function") return null;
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
    window.takeOff = step => timed(own.takeOff, step);
    window.flyFrom = noted => {
      document.body.offsetHeight;
      timed(own.flyFrom, noted);
    };
    for (let i = 0; i < runs + 20; i++) {
      landFlights();
      document.body.offsetHeight;
      spent = 0;
      const [a, b] = i % 2 ? [2, 1] : [1, 2];
      if (!move(a, 8, b)) throw new Error("the bench's move was refused");
      if (!animations.length) throw new Error("the move started no flight");
      list.push(spent);
    }
    Object.assign(window, own);
    landFlights();
    return list.slice(20);
  }, runs);
}

// The gaps between the frames painted while cards fly, in frames of 1/60 s: during real taps that
// move a card, and during Finish. A frame callback notes every frame's time stamp while anything
// is animated.
async function flightFrames(page) {
  await page.evaluate(() => {
    window.gaps = [];
    let last = null;
    const look = now => {
      const flying = document.getAnimations().length > 0;
      if (flying && last !== null) gaps.push((now - last) / (1000 / 60));
      last = flying ? now : null;
      window.looking = requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  const landed = () => page.waitForFunction(() => !document.getAnimations().length);
  for (let i = 0; i < 10; i++) {
    const [a, b] = i % 2 ? [2, 1] : [1, 2];
    await page.mouse.click(...await page.$eval(`#p${a} > [data-n="8"]`, el => [el.getBoundingClientRect().left + 20, el.getBoundingClientRect().top + 8]));
    const box = await page.$eval(`#p${b} > [data-n="7"]`, el => el.getBoundingClientRect().toJSON());
    await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
    await landed();
  }
  const moveGaps = await page.evaluate(() => gaps.splice(0));
  await setGame(page, finishGame, history);
  const button = await page.$eval("#auto", el => el.getBoundingClientRect().toJSON());
  await page.mouse.click(button.left + 10, button.top + 10);
  await landed();
  const finishGaps = await page.evaluate(() => {
    cancelAnimationFrame(looking);
    panel.close();
    return gaps;
  });
  return { moveGaps, finishGaps };
}

// DOM nodes and the JS heap in use, in bytes after a garbage collection, before and after many
// moves, each of which starts flights that the next one lands; the last flights land on their own.
// The first count follows one move that has landed, so that what the page makes once and keeps
// (the layer of flights, a sentence in the live region) is there in both counts.
async function leftovers(page) {
  const cdp = await page.context().newCDPSession(page);
  const count = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    const { nodes } = await cdp.send("Memory.getDOMCounters"), { usedSize } = await cdp.send("Runtime.getHeapUsage");
    return { nodes, heap: usedSize };
  };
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

// For each of a few wins by Finish, the longest gap between two frames the page drew while the
// win's celebration ran, from the click until it ended by itself, in frames: the median gap.
// Null for a build of the page that celebrates no win.
async function celebrationGaps(page) {
  if (!await page.evaluate(() => typeof celebrate === "function")) return null;
  const list = [];
  for (let i = 0; i < celebrations; i++) {
    await setGame(page, finishGame);
    list.push(await page.evaluate(() => new Promise(resolve => {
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
    })));
    await page.evaluate(() => panel.close());
  }
  return list;
}

// Lighthouse's mobile performance score of the served page, over a few runs, with Debian's
// Chromium; null with the reason when Lighthouse cannot run here.
async function lighthouseScores(url) {
  let lighthouse, chromeLauncher;
  try {
    lighthouse = (await import("lighthouse")).default;
    chromeLauncher = await import("chrome-launcher");
  } catch (e) {
    return { scores: null, why: "lighthouse is not installed (npm ci installs it): " + e.message };
  }
  const scores = [];
  for (let i = 0; i < lighthouseRuns; i++) {
    const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH || "/usr/bin/chromium",
      chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"] });
    try {
      const result = await lighthouse(url, { port: chrome.port, onlyCategories: ["performance"], logLevel: "error", output: "json" });
      scores.push(Math.round(result.lhr.categories.performance.score * 100));
    } finally {
      await chrome.kill();
    }
  }
  return { scores };
}

// One row of the table: the figure, its median and p99, the target, and whether it is met; a row
// without a met shows one side of a ratio.
function row(name, figure, target, met, unit = "ms") {
  const show = v => v === undefined ? "" : unit === "ms" ? v.toFixed(3) + " ms" : v.toFixed(2);
  console.log(`${name.padEnd(56)} ${show(figure.median).padStart(11)} ${show(figure.p99).padStart(11)}   ${target.padEnd(22)} ${met === undefined ? "" : met ? "met" : "missed"}`);
}

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
try {
  const page = await open(browser, { url });
  if (!await page.evaluate(() => crossOriginIsolated)) console.log("note: the page is not cross-origin isolated; its clock is coarse");
  await setGame(page, lateGame, history);
  const m = await moveTimings(page);
  await setGame(page, lateGame, history);
  const drag = await dragTimings(page);
  const finish = await finishTimings(page);
  await setGame(page, lateGame, history);
  const tapMs = await tapTimings(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await setGame(page, lateGame, history);
  const slowTapMs = (await tapTimings(page, slowTaps));
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await setGame(page, lateGame, history);
  const starts = await flightTimings(page);
  await setGame(page, lateGame, history);
  const frames = await flightFrames(page);
  await setGame(page, lateGame, history);
  const memory = await leftovers(page);
  const gaps = await celebrationGaps(page);
  const lh = await lighthouseScores(url);

  const move = stats(m.moveMs), full = stats(m.fullMs), moveLayout = stats(m.moveLayout), fullLayout = stats(m.fullLayout);
  const ratio = { median: move.median / full.median, p99: move.p99 / full.p99 };
  const layoutRatio = { median: moveLayout.median / fullLayout.median, p99: moveLayout.p99 / fullLayout.p99 };
  const save = stats(m.saveMs), tap = stats(tapMs), fin = stats(finish), track = stats(drag.list);
  console.log(`page size: ${statSync(served).size} bytes; stored game with 200 snapshots: ${m.stored} characters`);
  console.log(`${"figure".padEnd(56)} ${"median".padStart(11)} ${"p99".padStart(11)}   ${"target".padEnd(22)} result`);
  row("one counted move end to end (late board, 200 snapshots)", move, "< 0.5 ms / p99 < 2 ms", move.median < 0.5 && move.p99 < 2);
  row("  full rebuild plus full save, same run", full, "");
  row("  move / full rebuild and save", ratio, "<= 0.2 (median)", ratio.median <= 0.2, "ratio");
  row("style and layout after the move", moveLayout, "");
  row("  style and layout after a full rebuild", fullLayout, "");
  row("  after the move / after a full rebuild", layoutRatio, "<= 0.3 (median)", layoutRatio.median <= 0.3, "ratio");
  row(`tap that moves a card to next paint (${tapMs.filter(v => v === 16).length}/${taps} under 16 ms)`, tap, "<= 24 ms (median)", tap.median <= 24);
  const slowTap = stats(slowTapMs);
  row(`  the same with the CPU throttled 4x (${slowTapMs.filter(v => v === 16).length}/${slowTaps} under 16 ms)`, slowTap, "<= 50 ms (median)", slowTap.median <= 50);
  if (starts) {
    const start = stats(starts), moveGap = stats(frames.moveGaps), finishGap = stats(frames.finishGaps);
    row("starting a move's flights, script (late board)", start, "<= 0.2 ms (median)", start.median <= 0.2);
    const most = list => list.length ? Math.round(Math.max(...list) * 10) / 10 : NaN; // to a tenth of a frame
    row(`frames during a move's flights: gap (longest ${most(frames.moveGaps).toFixed(2)})`, moveGap, "no gap over 2 frames", most(frames.moveGaps) <= 2, "frames");
    row(`frames during Finish's flights: gap (longest ${most(frames.finishGaps).toFixed(2)})`, finishGap, "no gap over 2 frames", most(frames.finishGaps) <= 2, "frames");
  } else {
    console.log("card flights: none in this page");
  }
  row("Finish of 52 cards, click to win dialog", fin, "< 20 ms (median)", fin.median < 20);
  if (gaps) row(`win celebration: longest gap between frames, in frames (${celebrations} wins)`, stats(gaps), "<= 2 frames (median)", stats(gaps).median <= 2, "frames");
  row("save with 200 snapshots after one move", save, "< 0.3 ms (median)", save.median < 0.3);
  row(`drag: one pointer-move with ${drag.cards} cards following`, track, "< 0.1 ms (median)", track.median < 0.1);
  const grew = { nodes: memory.after.nodes - memory.before.nodes, heap: memory.after.heap - memory.before.heap };
  console.log(`after ${actions} moves: DOM nodes ${memory.before.nodes} -> ${memory.after.nodes}, JS heap ${(memory.before.heap / 1e6).toFixed(2)} -> ${(memory.after.heap / 1e6).toFixed(2)} MB` +
    ` (target: flat, within 2 nodes and 0.5 MB) ${grew.nodes <= 2 && grew.heap < 5e5 ? "met" : "missed"}`);
  if (lh.scores) {
    row(`Lighthouse mobile performance (${lh.scores.join(", ")})`, stats(lh.scores), ">= 95 (median)", stats(lh.scores).median >= 95, "score");
  } else {
    console.log(`Lighthouse mobile performance: not measured; ${lh.why}`);
  }
} finally {
  await browser.close();
  server.close();
}
