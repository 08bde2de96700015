// The player's aids: the hint with its marks and notices, and the Finish button.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame, assertInvariants, upTo, dialog } from "./harness.mjs";
import { flown } from "./flights.mjs";
import { stuck } from "../cards.mjs";

const browser = useBrowser();

// The selection, the marked card and pile, and the notice's text.
function marks(page) {
  return page.evaluate(() => ({
    sel,
    chosen: [...document.querySelectorAll(".chosen")].map(e => [e.parentElement.id, e.dataset.n]),
    target: [...document.querySelectorAll(".target")].map(e => e.id),
    notice: $("output").textContent,
  }));
}

const proposes = (a, n, b) => ({ sel: [a, n], chosen: [["p" + a, String(n)]], target: ["p" + b], notice: "" });

describe("hint", () => {
  // The hint's choice among moves and its notices are tested in tests/core; here, that the page
  // marks what it finds: a column's card and its home pile, a waste card and an empty column.
  const cases = [
    { name: "serves the home piles first, hearts before diamonds, whatever column the card lies in",
      start: game({ 0: ["AD"], 1: ["AH"], 2: ["10C"], 3: ["9H"] }), expect: proposes(1, 0, 8) },
    { name: "moves a king from the waste to an empty column, passing over one at the bottom of a column",
      start: game({ 0: ["KH"], 11: ["KS"] }), expect: proposes(11, 0, 1) },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      assertInvariants(c.start);
      await setGame(page, c.start);
      await page.click("#hint");
      assert.deepEqual(await marks(page), c.expect);
      await done(page);
    });
  }

  it("changes nothing: asked twice it marks the same move, counts nothing, saves nothing, starts no clock", async () => {
    const page = await open(browser);
    const start = game({ 1: ["10S"], 3: ["9H"], 5: ["10C"] });
    await setGame(page, start);
    const saved = await page.evaluate(() => localStorage.getItem("orvane1"));
    await page.click("#hint");
    await page.click("#hint");
    await page.clock.runFor(3000);
    assert.deepEqual(await marks(page), proposes(3, 0, 1));
    assert.deepEqual(await getGame(page), { g: start, historyList: [] });
    assert.equal(await page.evaluate(() => localStorage.getItem("orvane1")), saved);
    await done(page);
  });

  it("leaves the selection alone when it has only a notice to give", async () => {
    const page = await open(browser);
    await setGame(page, stuck(6));
    await page.evaluate(() => select(4, 1));
    await page.click("#hint");
    assert.deepEqual(await marks(page), { sel: [4, 1], chosen: [["p4", "1"]], target: [], notice: "Try undoing a move" });
    await done(page);
  });

  it("keeps a notice for 2400 ms after the latest one, which replaces the earlier at once", async () => {
    const page = await open(browser);
    const notice = () => page.evaluate(() => $("output").textContent);
    await setGame(page, stuck(12));
    await page.click("#hint");
    assert.equal(await notice(), "Draw from the stock");
    assert.equal(await page.isVisible("output"), true);
    await page.clock.runFor(2000);
    await setGame(page, stuck(11));
    await page.click("#hint");
    assert.equal(await notice(), "Recycle the stock");
    await page.clock.runFor(2399);
    assert.equal(await notice(), "Recycle the stock", "the first notice's timer must not cut the second short");
    await page.clock.runFor(1);
    assert.equal(await notice(), "");
    assert.equal(await page.isVisible("output"), false);
    await done(page);
  });
});

// The home piles hold everything but the kings and the queens of spades and of diamonds, which lie
// face up in columns 0 to 3; `changes` moves some of them elsewhere.
function kingsAndQueens(changes = {}, opts) {
  const piles = { 0: ["KH", "QS"], 1: ["KC", "QD"], 2: ["KS"], 3: ["KD"], 7: upTo("JS"), 8: upTo("QH"), 9: upTo("QC"), 10: upTo("JD") };
  return game({ ...piles, ...changes }, opts);
}

describe("Finish", () => {
  // Which games Finish can end is tested in tests/core; here, that the button follows it.
  const cases = [
    { name: "is enabled with one card in the waste", start: kingsAndQueens({ 2: [], 11: ["KS"] }), enabled: true },
    { name: "is disabled with a face-down card", start: kingsAndQueens({ 0: ["QS", "KH"] }, { hidden: [1, 0, 0, 0, 0, 0, 0] }), enabled: false },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      assertInvariants(c.start);
      await setGame(page, c.start);
      assert.deepEqual(await page.evaluate(() => [!$("#auto").disabled, finishable()]), [c.enabled, c.enabled]);
      await done(page);
    });
  }

  it("sends every card home, one counted move each, the waste card only when no column's card fits, and announces the win once", async () => {
    const page = await open(browser);
    const start = kingsAndQueens({ 2: [], 11: ["KS"] }, { score: 100, moves: 30 });
    await setGame(page, start);
    await page.evaluate(() => {
      const show = panel.showModal.bind(panel);
      window.shown = 0;
      panel.showModal = () => { window.shown++; show(); };
    });
    await page.click("#auto");
    const { g, historyList } = await getGame(page);
    assert.deepEqual([7, 8, 9, 10].map(h => g.p[h].length), [13, 13, 13, 13]);
    assert.deepEqual([g.moves, g.score, historyList.length], [36, 160, 6]);
    const states = [...historyList, g];
    const from = historyList.map((s, k) => s.p.findIndex((pile, a) => states[k + 1].p[a].length < pile.length));
    assert.deepEqual(from, [0, 0, 1, 1, 3, 11]);
    historyList.forEach(assertInvariants);
    assert.equal(await page.evaluate(() => window.shown), 1);
    assert.deepEqual(await dialog(page), {
      open: true, title: "You won!", text: "36 moves · 0:00 · 160 points",
      buttons: [["New game · Draw 1", "gold"], ["New game · Draw 3", ""], ["Close", ""]],
    });
    await flown(page); // a press while the cards fly home would only show the dialog
    await page.click("#panel >> text=Close");
    await page.click("#undo");
    const back = await getGame(page);
    assert.deepEqual(back.g, historyList[5]);
    assert.deepEqual(back.g.p[11], start.p[11]);
    assert.equal(await page.isDisabled("#auto"), false);
    await done(page);
  });
});
