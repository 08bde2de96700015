// The pages under measure, driven: each served from 127.0.0.1 with cross-origin isolation, which
// gives its clock a fine grain, in a context of its own with a DevTools session; what each page
// has (motion, the celebration, ...); measurements interleaved between the pages and between the
// settings (the CPU's speed, reduced motion); real input; and the watchers the bench puts in a
// page before a traced tap or click.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { open } from "../tests/page/harness.mjs";
import { lateGame } from "../tests/page/fixtures.mjs";

export const rates = [1, 4];                      // the CPU's speeds: its own, and slowed 4 times, as on a slow laptop
export const history = Array(200).fill(lateGame); // a full undo history; setGame sends it as separate states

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

// One page to measure, in its role (measured, compared or reference): its file, its server and
// address, its page in a context of its own, a DevTools session on it with the performance metrics
// on, and what the page has: motion (and so reduced motion), the win's celebration, and the two
// steps of a move's flights.
export async function side(browser, file, role) {
  const server = await serve(file), url = `http://127.0.0.1:${server.address().port}/`;
  const page = await open(browser, { url, clock: false }), cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const isolated = await page.evaluate(() => crossOriginIsolated);
  const has = await page.evaluate(() => ({ motion: typeof reducedMotion === "function", celebration: typeof celebrate === "function",
    flightStart: typeof takeOff === "function" && typeof flyFrom === "function" }));
  return { browser, file, role, server, url, page, cdp, isolated, has };
}

// Runs measure(side, round) on every side in turn, rounds times, the order of the sides turned
// about each round; answers, per side, the list of what each call answered.
export async function interleaved(sides, rounds, measure) {
  const out = sides.map(() => []);
  for (let r = 0; r < rounds; r++) {
    for (const s of turned(sides, r)) out[sides.indexOf(s)].push(await measure(s, r));
  }
  return out;
}

// A list in its order on even rounds, reversed on odd ones.
const turned = (list, r) => r % 2 ? [...list].reverse() : list;

// The settings a page is measured in: each speed of the CPU given, with each of the motion
// settings given (true: no preference, so with motion; false: reduced motion asked for); a page
// without motion only as it is, shown as with motion, as asking it for less motion changes nothing.
export function settingsOf(s, { speeds = rates, motions = [true, false] } = {}) {
  return speeds.flatMap(rate => (s.has.motion ? motions : [true]).map(motion => ({ rate, motion })));
}

// Runs measure(side, setting) rounds times on every side in each of its settings (settingsOf with
// the given choice), interleaved, the order of the settings turned about each round as well;
// answers, per side, every answer (or every item of an answer that is a list) with its setting's
// fields.
export async function eachSetting(sides, rounds, measure, choice = {}) {
  const perSide = await interleaved(sides, rounds, async (s, r) => {
    const out = [];
    for (const setting of turned(settingsOf(s, choice), r)) {
      for (const answer of [await measure(s, setting)].flat()) out.push({ ...setting, ...answer });
    }
    return out;
  });
  return perSide.map(list => list.flat());
}

// The answers of one setting among a page's answers; null for a setting the page was not measured in.
export function pick(answers, rate, motion) {
  const found = answers.filter(a => a.rate === rate && a.motion === motion);
  return found.length ? found : null;
}

// The values of one field of a setting's answers; null for a setting the page was not measured
// in, or a field it has no value of (the flights of a page without motion).
export function values(answers, rate, motion, key) {
  const list = pick(answers, rate, motion)?.map(a => a[key]) ?? null;
  return list?.some(v => v !== null) ? list : null;
}

// Runs act with the page's CPU slowed `rate` times and, unless `motion`, reduced motion asked for
// as the system asks for it; then the CPU's own speed and no preference again.
export async function under({ page, cdp }, { rate, motion }, act) {
  await page.emulateMedia({ reducedMotion: motion ? "no-preference" : "reduce" });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  try {
    return await act();
  } finally {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await page.emulateMedia({ reducedMotion: "no-preference" });
  }
}

// Waits until the page has drawn two more frames and run what they left to do.
export function settled(page) {
  return page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done)))));
}

// The centre of the element the selector finds, in the page's coordinates.
export function centre(page, selector) {
  return page.$eval(selector, el => {
    const r = el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

// The point a tap on card n of pile a aims at: a little above the card's centre.
export async function cardSpot(page, a, n) {
  const [x, y] = await centre(page, `#p${a} > [data-n="${n}"]`);
  return [x, y - 20];
}

// A real tap with the mouse where it is, marked in the trace just before with `mark`.
export async function tapHere(page, mark) {
  await page.evaluate(text => console.timeStamp(text), mark);
  await page.mouse.down();
  await page.mouse.up();
}

// Made in the page before a traced tap or click, to watch what it does; its own work is a small
// fraction of a millisecond. window.bench notes whether cards were flying when the press came
// (flying), the page's time of a mark stamped once the click was handled (clock, the mark
// "bench:clock"), when the last card of the flights under way then reaches its place on the
// animation timeline (tripEnd, once they have started: for a move's flights, which all start at
// once) and when they land (landed). window.benchLanding resolves when the layer of flying copies
// is next emptied, which is when the last card lands, marked "bench:landed", or at once when
// nothing flies.
export function watch() {
  const flights = () => document.querySelector("#flights")?.shadowRoot; // made at a page's first flight
  const bench = window.bench = { flying: null, clock: null, tripEnd: null, landed: null };
  addEventListener("pointerdown", () => { bench.flying = Boolean(flights()?.childElementCount); }, { capture: true, once: true });
  window.benchLanding = new Promise(done => {
    addEventListener("click", () => {
      bench.clock = performance.now();
      console.timeStamp("bench:clock");
      const layer = flights(), land = () => done(bench.landed = performance.now());
      if (!layer?.childElementCount) return land();
      const trips = layer.getAnimations();
      Promise.all(trips.map(a => a.ready)).then(() => {
        bench.tripEnd = Math.max(...trips.map(a => a.startTime + a.effect.getComputedTiming().endTime));
      }, () => {});
      new MutationObserver((_, observer) => {
        if (layer.childElementCount) return;
        console.timeStamp("bench:landed");
        observer.disconnect();
        land();
      }).observe(layer, { childList: true });
    }, { once: true });
  });
}

// Made in the page before a traced win: window.benchParty resolves when the win's celebration
// shows its layer, marked "bench:party".
export function watchParty() {
  window.benchParty = new Promise(done => {
    const seen = new MutationObserver(() => {
      if (!document.querySelector("#party")) return;
      console.timeStamp("bench:party");
      seen.disconnect();
      done(true);
    });
    seen.observe(document.body, { childList: true });
  });
}

// Made in the page before a traced click: window.benchLong gathers the long animation frames
// from now on, where the browser reports them.
export function watchLongFrames() {
  if (!PerformanceObserver.supportedEntryTypes.includes("long-animation-frame")) return;
  const long = window.benchLong = { frames: [], observer: new PerformanceObserver(list => long.frames.push(...list.getEntries())) };
  long.observer.observe({ type: "long-animation-frame" });
}

// The long animation frames (50 ms or more) the page has drawn since watchLongFrames, each as its
// start on the page's clock and its duration in ms; null where the browser reports none.
export function longFrames(page) {
  return page.evaluate(() => {
    if (!window.benchLong) return null;
    const { frames, observer } = benchLong;
    frames.push(...observer.takeRecords());
    observer.disconnect();
    return frames.map(f => ({ start: f.startTime, duration: f.duration }));
  });
}
