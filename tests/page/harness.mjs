// Shared set-up of the browser tests: one Chromium per test file, a fresh context per test so that
// storage starts empty, the built page loaded by its file URL as players open it on a stopped
// clock, and helpers that put a chosen game on the board, bring the keyboard to a place of it,
// and find or play the moves of a game inside the page.
import assert from "node:assert/strict";
import { before, after } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

export { code, nameOf, upTo, game, endgame, assertInvariants, columns, homes, waste, stock, rankNames, suitLetters } from "../cards.mjs";
export { tapOn } from "./pointer.mjs";

export const pageFile = fileURLToPath(new URL("../../dist/game.html", import.meta.url));
export const pageUrl = pathToFileURL(pageFile).href;

const flags = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run"];

export function launch() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: flags });
}

// The one browser of a test file: started by `start` (Chromium unless told) before the file's
// tests and closed after them. What it answers stands for that browser from the first test on, so
// that a file writes `const browser = useBrowser();` and passes it to `open` as it is.
export function useBrowser(start = launch) {
  let browser = null;
  before(async () => { browser = await start(); });
  after(() => browser?.close());
  return new Proxy({}, {
    get(_, name) {
      const value = browser[name];
      return typeof value === "function" ? value.bind(browser) : value;
    },
  });
}

// For a file that needs a browser of its own per test (started with other settings): `start`
// wrapped so that every browser it starts is closed after the file's tests.
export function useBrowsers(start) {
  const started = [];
  after(() => Promise.all(started.map(b => b.close())));
  return async (...args) => {
    const browser = await start(...args);
    started.push(browser);
    return browser;
  };
}

// Opens the page in a new context. `storage` is put under the save key before the page's script
// runs (a string as it stands, anything else as JSON); `init`, a function or a list of them, runs in
// the page before its script.
// `url` loads the page from elsewhere than its file; `scale` is the device's pixels per CSS pixel, 2
// for a window zoomed to 200%. The page's timers, frame callbacks and dates
// run on a stopped clock that only `page.clock` moves on (runFor, fastForward), so no test waits in
// real time and none depends on the machine's speed; `clock: false` leaves the page the real
// clock, for the few tests that need it (each says why). Uncaught page errors are collected in
// `page.errors`; `done(page)` fails the test on any.
//
// With `held` every animation the page starts stands still at its start until `frames` moves it
// on, so that motion is seen frame by frame on the animations' own timeline, however slow or busy
// the machine is.
export async function open(browser, { width = 1200, height = 800, scale = 1, storage, init, touch = false, clock = true, held = false, url = pageUrl } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch });
  if (clock) {
    await context.clock.install({ time: 0 });
    await context.clock.pauseAt(1000);
  }
  if (held) await context.addInitScript(holdAnimations);
  if (storage !== undefined) {
    const text = typeof storage === "string" ? storage : JSON.stringify(storage);
    await context.addInitScript(t => localStorage.setItem("orvane1", t), text);
  }
  for (const fn of [init ?? []].flat()) await context.addInitScript(fn);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e));
  await page.goto(url);
  return page;
}

// Runs in the page before its script: every animation started stands still until moved on.
function holdAnimations() {
  const animate = Element.prototype.animate, play = Animation.prototype.play;
  Element.prototype.animate = function (...args) {
    const animation = animate.apply(this, args);
    animation.pause();
    return animation;
  };
  Animation.prototype.play = function () {
    play.call(this);
    this.pause();
  };
}

// The length of a frame, in milliseconds of the page's stopped clock and of its animations.
export const frame = 16;

// Moves the page on by `count` frames, one at a time: every animation (held or not, in the page or
// in an element's own tree) one frame on along its own timeline, finished as it reaches its end (which fires its finish event), then the
// page's stopped clock one frame, which runs its frame callbacks and timers due. Nothing depends on
// real time, so a frame is the same on a busy machine.
export async function frames(page, count = 1) {
  for (let i = 0; i < count; i++) {
    await page.evaluate(step => {
      const roots = [document, ...[...document.querySelectorAll("*")].map(el => el.shadowRoot).filter(Boolean)];
      for (const a of roots.flatMap(root => root.getAnimations())) {
        if (a.playState === "finished") continue;
        const next = (a.currentTime ?? 0) + step;
        a.pause();
        if (next >= a.effect.getComputedTiming().endTime) a.finish();
        else a.currentTime = next;
      }
    }, frame);
    await page.clock.runFor(frame);
  }
}

// Moves the page on frame by frame until `done` (a function run in the page) is true; fails
// after `limit` frames.
export async function framesUntil(page, done, limit = 600) {
  for (let i = 0; i < limit; i++) {
    if (await page.evaluate(done)) return i;
    await frames(page);
  }
  throw new Error(`not done after ${limit} frames: ${done}`);
}

// Closes the page's context and fails on any error the page threw.
export async function done(page) {
  const errors = page.errors;
  await page.context().close();
  assert.deepEqual(errors.map(String), []);
}

// Opens the page on `state` (with no undo history) with the keyboard's place at [a, n] and the
// focus on the board, as Tab gives it from the toolbar. `options` go to `open`.
export async function openAt(browser, state, [a, n], options = {}) {
  const page = await open(browser, { storage: [state, []], ...options });
  await page.evaluate(([a, n]) => focusOn(a, n), [a, n]);
  await page.focus("#help");
  await page.keyboard.press("Tab");
  return page;
}

// Makes `state` the current game with `history` as its undo list, and draws it. They go over as
// JSON text, so that states built from one another share no list in the page, as snapshots never do.
export function setGame(page, state, history = []) {
  return page.evaluate(text => {
    [g, historyList] = JSON.parse(text);
    render();
  }, JSON.stringify([state, history]));
}

// The current game state and history as plain data.
export function getGame(page) {
  return page.evaluate(() => ({ g, historyList }));
}

// What the dialog panel shows: whether it is open, its heading, the text right after the heading,
// and its buttons as [label, class].
export function dialog(page) {
  return page.evaluate(() => ({
    open: panel.open,
    title: $("#panel h2")?.textContent,
    text: panel.childNodes[1]?.textContent,
    buttons: [...panel.querySelectorAll("button")].map(b => [b.textContent, b.className]),
  }));
}

// Opens the page once more in the context of `page`, as a second window of the game: the two
// share local storage and each hears of the other's saves. `hash` is added to the page's address.
// Errors are collected as `open` does.
export async function another(page, hash = "") {
  const second = await page.context().newPage();
  second.errors = [];
  second.on("pageerror", e => second.errors.push(e));
  await second.goto(pageUrl + hash);
  return second;
}

// Every legal move of the current game as [pile, index, destination], sources and destinations in
// ascending pile code. Runs in the page (page.evaluate(legalMoves)) and only reads the game.
export function legalMoves() {
  const found = [];
  for (const a of [...tabs, ...homes, waste]) {
    for (let n = 0; n < g.p[a].length; n++) for (const b of [...tabs, ...homes]) if (valid(a, n, b)) found.push([a, n, b]);
  }
  return found;
}

// The next move of the simple player of the whole-game tests, found without making it: a top card
// home, columns before the waste; else the run that covers a face-down card, onto the first column
// that takes it; else the waste's card onto a column; else the stock, to draw or to recycle.
// Answers { kind: "home" | "uncover" | "waste" | "stock", a, n, b, c } (c the card that moves).
// Runs in the page (page.evaluate(plan)) and only reads the game.
export function plan() {
  for (const a of [...tabs, waste]) {
    const n = g.p[a].length - 1;
    if (n >= 0 && valid(a, n, homeOf(g.p[a][n]))) return { kind: "home", a, n, b: homeOf(g.p[a][n]), c: g.p[a][n] };
  }
  for (const a of tabs.filter(a => g.hidden[a])) {
    for (const b of tabs) if (valid(a, g.hidden[a], b)) return { kind: "uncover", a, n: g.hidden[a], b, c: g.p[a][g.hidden[a]] };
  }
  const n = g.p[waste].length - 1;
  for (const b of tabs) if (n >= 0 && valid(waste, n, b)) return { kind: "waste", a: waste, n, b, c: g.p[waste][n] };
  return { kind: "stock" };
}

// Defines the given functions of this file (`legalMoves`, `plan`) in the page by name, for code
// that runs in the page to call; gone after a reload.
export function inPage(page, ...fns) {
  return page.addScriptTag({ content: fns.map(String).join("\n") });
}
