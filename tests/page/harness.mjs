// Shared set-up of the browser tests: one Chromium per test file, a fresh context per test so that
// storage starts empty, the built page loaded by its file URL as players open it, and helpers that
// put a chosen game on the board.
import assert from "node:assert/strict";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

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

// Card codes from short names: rank A 2-10 J Q K, then suit S H C D. "10H" is the ten of hearts.
export function code(name) {
  const rank = "A 2 3 4 5 6 7 8 9 10 J Q K".split(" ").indexOf(name.slice(0, -1));
  const suit = "SHCD".indexOf(name.slice(-1));
  if (rank < 0 || suit < 0) throw new Error("no such card: " + name);
  return 13 * suit + rank;
}

// The cards of one suit from the ace up to `top`: upTo("4S") is ["AS", "2S", "3S", "4S"].
export function upTo(top) {
  const ranks = "A 2 3 4 5 6 7 8 9 10 J Q K".split(" ");
  return ranks.slice(0, ranks.indexOf(top.slice(0, -1)) + 1).map(r => r + top.slice(-1));
}

// A whole game state from the piles that matter: `piles` maps pile codes to lists of card names
// (bottom first); every card not named goes to the pile `rest` (the stock unless told), in
// ascending code order. Other fields default to a new game's.
export function game(piles = {}, { hidden = [0, 0, 0, 0, 0, 0, 0], rest = 12, score = 0, moves = 0, seconds = 0, draw = 1 } = {}) {
  const p = Array.from({ length: 13 }, (_, a) => (piles[a] || []).map(code));
  const used = new Set(p.flat());
  for (let c = 0; c < 52; c++) if (!used.has(c)) p[rest].push(c);
  return { p, hidden, score, moves, seconds, draw };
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

// Fails unless `s` keeps the five invariants of a game state: every card in exactly one pile;
// each home pile its own suit from the ace up; each column's hidden count within the column, with
// its top card face up; each column's face-up cards a run of alternating colours; hidden counts
// for the seven columns only.
export function assertInvariants(s) {
  assert.equal(s.p.length, 13, "thirteen piles");
  assert.deepEqual(s.p.flat().sort((x, y) => x - y), [...Array(52).keys()], "every card lies in one pile, once");
  for (let h = 7; h <= 10; h++) {
    assert.deepEqual(s.p[h], s.p[h].map((_, k) => 13 * (h - 7) + k), `home pile ${h} holds its suit from the ace up`);
  }
  assert.equal(s.hidden.length, 7, "only the columns have hidden counts");
  for (let a = 0; a < 7; a++) {
    const column = s.p[a], h = s.hidden[a];
    assert.ok(Number.isInteger(h) && h >= 0 && h <= Math.max(0, column.length - 1), `column ${a} shows its top card`);
    for (let k = h + 1; k < column.length; k++) {
      const below = column[k - 1], c = column[k];
      assert.ok(c % 13 === below % 13 - 1 && Math.floor(c / 13) % 2 !== Math.floor(below / 13) % 2, `column ${a} runs down in alternating colours`);
    }
  }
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
