// Shared set-up of the browser tests: one Chromium per test file, a fresh context per test so that
// storage starts empty, the built page loaded by its file URL as players open it, and helpers that
// put a chosen game on the board.
import assert from "node:assert/strict";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

export { code, upTo, game, assertInvariants } from "../cards.mjs";

export const pageFile = fileURLToPath(new URL("../../dist/game.html", import.meta.url));
export const pageUrl = pathToFileURL(pageFile).href;

const flags = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run"];

export function launch() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: flags });
}

// Opens the page in a new context. `storage` is put under the save key before the page's script
// runs (a string as it stands, anything else as JSON); `init` runs in the page before its script.
// `url` loads the page from elsewhere than its file. With `clock` the page's timers run on a
// stopped clock that only `page.clock.runFor` moves on, so a test of time never waits in real time.
// Uncaught page errors are collected in `page.errors`; `done(page)` fails the test on any.
export async function open(browser, { width = 1200, height = 800, storage, init, touch = false, clock = false, url = pageUrl } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch });
  if (clock) {
    await context.clock.install({ time: 0 });
    await context.clock.pauseAt(1000);
  }
  if (storage !== undefined) {
    const text = typeof storage === "string" ? storage : JSON.stringify(storage);
    await context.addInitScript(t => localStorage.setItem("orvane1", t), text);
  }
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e));
  await page.goto(url);
  return page;
}

// Closes the page's context and fails on any error the page threw.
export async function done(page) {
  const errors = page.errors;
  await page.context().close();
  assert.deepEqual(errors.map(String), []);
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
