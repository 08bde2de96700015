// The rules of play as a player meets them in the page: moves made and refused by taps, with their
// points and counted moves in the status bar; undo, which keeps the playing time; and the win.
// The rules' own tables (every kind of move legal and not, the points of each, the stock, undo's
// cap, which games are won or finishable) run without a browser in tests/core.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame, assertInvariants, upTo, dialog, homes, waste, stock } from "./harness.mjs";
import { pointer, tapOn, piles } from "./pointer.mjs";
import { flown } from "./flights.mjs";

const browser = useBrowser();

// One position that offers every kind of move, legal and not:
//   column 0: QD face down, then 8S 7H     column 4: KS
//   column 1: 9H                           column 5: 3S 2H
//   column 2: empty                        column 6: 6H 5S
//   column 3: KD face down, then KC QH
//   home piles: AS 2S · AH · AC to 7C · AD to 4D;  waste: JS 8C (8C on top); the stock holds the rest.
const board = game({
  0: ["QD", "8S", "7H"], 1: ["9H"], 3: ["KD", "KC", "QH"], 4: ["KS"], 5: ["3S", "2H"], 6: ["6H", "5S"],
  [homes[0]]: ["AS", "2S"], [homes[1]]: ["AH"], [homes[2]]: upTo("7C"), [homes[3]]: upTo("4D"), [waste]: ["JS", "8C"],
}, { hidden: [1, 0, 0, 1, 0, 0, 0] });
assertInvariants(board);

// What the status bar shows: the score and the counted moves.
const status = page => page.evaluate(() => [$("#score").textContent, $("#moves").textContent]);

describe("moves by taps, seen in the status bar", () => {
  // Each tap names [pile, card] (the card null for the pile itself); `piles` are the piles after,
  // `sel` the selection after, `status` the score and the moves shown.
  const cases = [
    { name: "the waste's eight onto the nine of hearts: 5 points", taps: [[waste, 1], [1, 0]],
      piles: { 1: ["9H", "8C"], [waste]: ["JS"] }, sel: null, status: ["5", "1"] },
    { name: "a run by its lowest card onto a column, turning up the card beneath: 5 points", taps: [[0, 1], [1, 0]],
      piles: { 0: ["QD"], 1: ["9H", "8S", "7H"] }, sel: null, status: ["5", "1"] },
    { name: "a king with its run onto the empty column", taps: [[3, 1], [2, null]],
      piles: { 2: ["KC", "QH"], 3: ["KD"] }, sel: null, status: ["5", "1"] },
    { name: "a double tap sends the two of hearts home: 10 points", taps: [[5, 1], [5, 1]],
      piles: { 5: ["3S"], [homes[1]]: ["AH", "2H"] }, sel: null, status: ["10", "1"] },
    { name: "a home pile's top card back onto a column: minus 15, shown below zero", taps: [[homes[3], 3], [6, 1]],
      piles: { 6: ["6H", "5S", "4D"], [homes[3]]: upTo("3D") }, sel: null, status: ["-15", "1"] },
    { name: "refused: a card two ranks lower onto a column, which selects the card tapped instead", taps: [[6, 1], [0, 2]],
      piles: { 0: ["QD", "8S", "7H"], 6: ["6H", "5S"] }, sel: [0, 2], status: ["0", "0"] },
    { name: "refused: a queen onto the empty column, which only drops the selection", taps: [[3, 2], [2, null]],
      piles: { 2: [], 3: ["KD", "KC", "QH"] }, sel: null, status: ["0", "0"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      await setGame(page, board);
      const p = await pointer(page, "mouse");
      for (const at of c.taps) await tapOn(page, p, at);
      assert.deepEqual(await piles(page, Object.keys(c.piles).map(Number)), c.piles);
      assert.deepEqual(await page.evaluate(() => sel), c.sel);
      assert.deepEqual(await status(page), c.status);
      const { g, historyList } = await getGame(page);
      assertInvariants(g);
      assert.deepEqual(historyList, c.status[1] === "1" ? [board] : []);
      await done(page);
    });
  }

  it("a tap on the stock draws and one on the empty stock turns the waste over, counted but worth nothing", async () => {
    const page = await open(browser);
    const start = game({ [stock]: ["5H"], [waste]: ["3C", "7D"] }, { rest: 0, hidden: [48, 0, 0, 0, 0, 0, 0] });
    await setGame(page, start);
    const p = await pointer(page, "mouse");
    await tapOn(page, p, [stock, null]);
    assert.deepEqual(await piles(page, [waste, stock]), { [waste]: ["3C", "7D", "5H"], [stock]: [] });
    await tapOn(page, p, [stock, null]);
    assert.deepEqual(await piles(page, [waste, stock]), { [waste]: [], [stock]: ["5H", "7D", "3C"] });
    assert.deepEqual(await status(page), ["0", "2"]);
    await done(page);
  });
});

describe("undo", () => {
  it("brings back the snapshot's piles, score and moves but keeps the playing time", async () => {
    const page = await open(browser);
    const before = game({ 0: ["KD", "AS"] }, { hidden: [1, 0, 0, 0, 0, 0, 0], score: 20, moves: 7, seconds: 10 });
    await setGame(page, before, [{ ...before, moves: 6 }]);
    await page.evaluate(() => move(0, 1, 7));
    await page.evaluate(() => { g.seconds = 42; });
    await page.click("#undo");
    assert.deepEqual(await getGame(page), { g: { ...before, seconds: 42 }, historyList: [{ ...before, moves: 6 }] });
    assert.equal(await page.textContent("#time"), "0:42");
    await done(page);
  });

  it("stops the clock when it goes back to no counted move, without taking the time back", async () => {
    const page = await open(browser);
    await setGame(page, game({ [stock]: ["5H", "9C"] }, { rest: 0, hidden: [49, 0, 0, 0, 0, 0, 0] }));
    const seconds = () => page.evaluate(() => g.seconds);
    await page.clock.runFor(3000);
    assert.equal(await seconds(), 0, "the clock waits for the first counted move");
    await page.evaluate(() => draw());
    await page.clock.runFor(3000);
    assert.equal(await seconds(), 3);
    await page.click("#undo");
    await page.clock.runFor(5000);
    assert.equal(await seconds(), 3);
    assert.equal(await page.textContent("#time"), "0:03");
    await page.evaluate(() => draw());
    await page.clock.runFor(1000);
    assert.equal(await seconds(), 4);
    await done(page);
  });
});

// Every card home but the king of diamonds, which lies alone in column 0.
const oneCardShort = opts => game({ 0: ["KD"], [homes[0]]: upTo("KS"), [homes[1]]: upTo("KH"), [homes[2]]: upTo("KC"), [homes[3]]: upTo("QD") }, opts);

describe("the win", () => {
  const cases = [
    { name: "in Draw 1", draw: 1, gold: ["gold", ""] },
    { name: "in Draw 3", draw: 3, gold: ["", "gold"] },
  ];
  for (const c of cases) {
    it(`brings the last card home and opens the win dialog, ${c.name}`, async () => {
      const page = await open(browser);
      await setGame(page, oneCardShort({ score: 602, moves: 96, seconds: 245, draw: c.draw }));
      await page.evaluate(() => move(0, 0, 10));
      assert.deepEqual(await dialog(page), {
        open: true, title: "You won!", text: "97 moves · 4:05 · 612 points",
        buttons: [["New game · Draw 1", c.gold[0]], ["New game · Draw 3", c.gold[1]], ["Close", ""]],
      });
      await done(page);
    });
  }

  it("leaves the won board after Close; undoing the last move makes the game not won, and winning again announces it again", async () => {
    const page = await open(browser);
    const start = oneCardShort({ moves: 5 });
    await setGame(page, start);
    await page.evaluate(() => move(0, 0, 10));
    await flown(page); // a press while the king flies home would only show the dialog
    await page.click("#panel >> text=Close");
    assert.deepEqual(await page.evaluate(() => [panel.open, won(), g.p[10].length, g.moves]), [false, true, 13, 6]);
    await page.click("#undo");
    assert.deepEqual(await getGame(page), { g: start, historyList: [] });
    assert.equal(await page.evaluate(() => won()), false);
    await page.evaluate(() => move(0, 0, 10));
    assert.equal((await dialog(page)).title, "You won!");
    assert.equal(await page.evaluate(() => panel.open), true);
    await done(page);
  });
});
