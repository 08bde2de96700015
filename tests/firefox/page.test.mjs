// The page in Firefox: a first visit and the game it stores, the storage that Firefox keeps for
// each local file, the game coming back after a reload and after a restart of the browser, the
// board's layout in a wide and a narrow window, and a second window that adopts the stored game.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { copyFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { useBrowser, pageFile, game, setGame, getGame, assertInvariants } from "../page/harness.mjs";
import { tap, centre } from "../page/pointer.mjs";
import { midGame } from "../page/fixtures.mjs";
import { launch, open, done, pointer } from "./firefox.mjs";

const browser = useBrowser(launch);

// The text under the save key.
const stored = page => page.evaluate(() => localStorage.getItem("orvane1"));

describe("a first visit", () => {
  it("deals a new Draw 1 game, shows it and stores it with an empty history", async () => {
    const page = await open(browser);
    const { g, historyList } = await getGame(page);
    assertInvariants(g);
    assert.deepEqual([g.hidden, g.p[12].length, g.score, g.moves, g.seconds, g.draw], [[0, 1, 2, 3, 4, 5, 6], 24, 0, 0, 0, 1]);
    assert.equal(await stored(page), JSON.stringify([g, historyList]));
    assert.deepEqual(historyList, []);
    const shown = await page.evaluate(() => ({
      cards: document.querySelectorAll("#board .card").length,
      counters: ["score", "moves", "time", "mode"].map(id => $("#" + id).textContent),
    }));
    assert.deepEqual(shown, { cards: 29, counters: ["0", "0", "0:00", "Draw 1"] });
    await done(page);
  });

  it("of a copy of the page in another folder finds its own storage, not the other file's game", async () => {
    const folder = await mkdtemp(join(tmpdir(), "orvane-"));
    try {
      const copy = join(folder, "game.html");
      await copyFile(pageFile, copy);
      const page = await open(browser);
      const first = await stored(page);
      const other = await open(browser, { url: pathToFileURL(copy).href, context: page.browserContext() });
      assert.notEqual(await stored(other), first);
      await done(other);
      await page.reload();
      assert.equal(await stored(page), first);
      await done(page);
    } finally {
      await rm(folder, { recursive: true });
    }
  });
});

// A game two counted moves in, with its history; the test's own move adds a third.
const start = game({ 0: ["KS", "QH"], 1: ["9C", "5D", "4S"], 3: ["AS"], 11: ["2H", "3H"] }, { hidden: [0, 2, 0, 0, 0, 0, 0], draw: 3 });
const history = [start, { ...start, moves: 1, seconds: 12 }];
const later = { ...start, moves: 2, seconds: 31 };

// Puts the game on the board and sends the ace home by a double tap of the mouse: the game as
// the page then holds it.
async function play(page) {
  await setGame(page, later, history);
  const mouse = await pointer(page, "mouse"), ace = await centre(page, "#p3 > .card");
  await tap(mouse, ace);
  await tap(mouse, ace);
  const now = await getGame(page);
  assert.deepEqual([now.g.p[7].length, now.historyList.length], [1, 3]);
  return now;
}

// Fails unless the page holds `expected` as its game; the clock may have counted on meanwhile.
async function holds(page, expected) {
  const { g, historyList } = await getGame(page);
  assert.ok(g.seconds >= expected.g.seconds);
  assert.deepEqual({ g: { ...g, seconds: expected.g.seconds }, historyList }, expected);
}

// Runs `use` on a Firefox started on the profile folder, and closes it.
async function onProfile(profile, use) {
  const own = await launch({ profile });
  try {
    await use(own);
  } finally {
    await own.close();
  }
}

describe("the game comes back with its history", () => {
  it("after a reload", async () => {
    const page = await open(browser, { stillClock: true });
    const before = await play(page);
    await page.reload();
    await holds(page, before);
    await done(page);
  });

  it("after the browser is closed and started again on the same profile, where undo goes on back", async () => {
    const profile = await mkdtemp(join(tmpdir(), "orvane-profile-"));
    try {
      let before;
      await onProfile(profile, async own => {
        const page = await open(own, { stillClock: true, context: own.defaultBrowserContext() });
        before = await play(page);
        await done(page);
      });
      await onProfile(profile, async own => {
        const page = await open(own, { context: own.defaultBrowserContext() });
        await holds(page, before);
        await tap(await pointer(page, "mouse"), await centre(page, "#undo"));
        await holds(page, { g: { ...later, seconds: before.g.seconds }, historyList: history });
        await done(page);
      });
    } finally {
      await rm(profile, { recursive: true });
    }
  });
});

// The board's geometry as the style sheet gives it, from the window's size: the main column is
// the smallest of 96% of the width, 1040 px and the larger of 118% of the height and 650 px; seven
// equal cells with gaps of 1.8% of it across and 3.6% (6% in a window up to 630 px wide) down;
// cards of width to height .714; column cards fanned by 1.85% of the main column per face-down card
// and 3.65% (6.8%) per face-up one; the waste's cards 43% of a card apart.
// `width` is the page's width, without any scroll bar; `narrow` tells whether the window is 630 px
// wide or less.
function expectedLayout(width, height, narrow, state) {
  const W = Math.min(0.96 * width, 1040, Math.max(1.18 * height, 650)), cq = W / 100;
  const cw = (W - 6 * 1.8 * cq) / 7, ch = cw / 0.714, left = (width - W) / 2;
  const cell = (col, row) => ({ left: left + col * (cw + 1.8 * cq), dy: row * (ch + (narrow ? 6 : 3.6) * cq) });
  const cells = { 12: cell(0, 0), 11: cell(1, 0), 7: cell(3, 0), 8: cell(4, 0), 9: cell(5, 0), 10: cell(6, 0) };
  for (let a = 0; a < 7; a++) cells[a] = cell(a, 1);
  const cards = [], waste = state.p[11].length, shown = Math.min(state.draw, waste);
  for (let k = 0; k < shown; k++) cards.push([11, waste - shown + k, cells[11].left + k * 0.43 * cw, 0]);
  for (let a = 0; a < 7; a++) {
    const h = state.hidden[a];
    state.p[a].forEach((_, n) => cards.push([a, n, cells[a].left,
      cells[a].dy + (Math.min(n, h) * 1.85 + Math.max(0, n - h) * (narrow ? 6.8 : 3.65)) * cq]));
  }
  return { cw, ch, cells, cards };
}

describe("the layout", () => {
  it("the opening deal fits a laptop's app window of 1366 by 700 px, as in Chromium, with nothing to scroll", async () => {
    const page = await open(browser, { width: 1366, height: 700 });
    assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]), [700, 700]);
    await done(page);
  });

  for (const [width, height] of [[1280, 800], [400, 760]]) {
    it(`at ${width} by ${height} px places and sizes every pile and card as the style sheet says, inside the window`, async () => {
      const page = await open(browser, { width, height });
      await setGame(page, midGame);
      const seen = await page.evaluate(() => {
        const r = el => { const b = el.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; };
        return {
          width: document.documentElement.clientWidth,
          widest: Math.max(document.documentElement.scrollWidth, ...[...document.querySelectorAll("body *")].map(el => el.getBoundingClientRect().right)),
          piles: Object.fromEntries([...document.querySelectorAll(".pile")].map(el => [el.dataset.a, r(el)])),
          cards: [...document.querySelectorAll("#board .card")].map(el => [+el.parentNode.dataset.a, +el.dataset.n, ...r(el)]),
          labels: [...document.querySelectorAll("#board .card b")].map(b => [r(b), r(b.parentNode)]),
        };
      });
      assert.ok(seen.widest <= seen.width, `nothing reaches past the page's right edge (${seen.widest} px)`);
      const want = expectedLayout(seen.width, height, width <= 630, midGame), top = seen.piles[12][1];
      const near = (got, expected, what) => assert.ok(Math.abs(got - expected) < 0.5, `${what}: ${got} px, not ${expected} px`);
      for (const [a, [left, y, w, h]] of Object.entries(seen.piles)) {
        near(left, want.cells[a].left, `left of pile ${a}`);
        near(y - top, want.cells[a].dy, `top of pile ${a}`);
        near(w, want.cw, `width of pile ${a}`);
        near(h, want.ch, `height of pile ${a}`);
      }
      const laid = seen.cards.filter(([a]) => a < 7 || a === 11);
      assert.deepEqual(laid.map(([a, n]) => [a, n]), want.cards.map(([a, n]) => [a, n]));
      for (const [[a, n, left, y, w, h], [, , wantLeft, wantTop]] of laid.map((c, k) => [c, want.cards[k]])) {
        near(left, wantLeft, `left of card ${n} of pile ${a}`);
        near(y - top, wantTop, `top of card ${n} of pile ${a}`);
        near(w, want.cw, `width of card ${n} of pile ${a}`);
        near(h, want.ch, `height of card ${n} of pile ${a}`);
      }
      for (const [[left, y, w, h], [cl, ct, cwid, chgt]] of seen.labels) {
        assert.ok(left >= cl && y >= ct && left + w <= cl + cwid && y + h <= ct + chgt, "a corner label lies inside its card");
      }
      await done(page);
    });
  }
});

describe("a second window", () => {
  it("adopts the game the first one stores, so closing either keeps every move", async () => {
    const first = await open(browser), context = first.browserContext();
    const second = await open(browser, { context });
    await tap(await pointer(first, "mouse"), await centre(first, "#p12"));
    await second.waitForFunction(() => g.moves === 1);
    const [a, b] = await Promise.all([getGame(first), getGame(second)]);
    assert.deepEqual(b, a, "the second window shows the first one's game and history");
    await second.close();
    await first.close();
    const again = await open(browser, { context });
    assert.equal(await again.evaluate(() => g.moves), 1);
    await done(again);
    await context.close();
    assert.deepEqual([...first.errors, ...second.errors], []);
  });
});
