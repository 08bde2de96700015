// The player's aids in the core: the move a hint proposes, or what to do when there is none, and
// the order in which Finish sends the cards home.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { game, upTo, assertInvariants, stuck } from "../cards.mjs";
import { coreWith, current } from "./with.mjs";

describe("the hint's move", () => {
  const cases = [
    { name: "serves the home piles first, hearts before diamonds, whatever column the card lies in",
      start: game({ 0: ["AD"], 1: ["AH"], 2: ["10C"], 3: ["9H"] }), move: [1, 0, 8] },
    { name: "sends a waste card home before any move onto a column",
      start: game({ 11: ["AS"], 2: ["10C"], 3: ["9H"] }), move: [11, 0, 7] },
    { name: "tries the columns before the waste for one destination",
      start: game({ 0: ["9H"], 5: ["8C"], 11: ["8S"] }), move: [5, 0, 0] },
    { name: "tries the source columns from the left",
      start: game({ 0: ["9H"], 2: ["8S"], 5: ["8C"] }), move: [2, 0, 0] },
    { name: "tries the destination columns from the left",
      start: game({ 1: ["10S"], 3: ["9H"], 5: ["10C"] }), move: [3, 0, 1] },
    { name: "proposes a run by its lowest face-up card",
      start: game({ 0: ["KD", "9H", "8S"], 1: ["10C"] }, { hidden: [1, 0, 0, 0, 0, 0, 0] }), move: [0, 1, 1] },
    { name: "never moves a king from the bottom of its column to an empty one, even with cards on it",
      start: game({ 0: ["KS", "QH"] }), advice: "Draw from the stock" },
    { name: "moves a king lying on face-down cards to an empty column",
      start: game({ 0: ["5D", "KS"] }, { hidden: [1, 0, 0, 0, 0, 0, 0] }), move: [0, 1, 1] },
    { name: "moves a king from the waste to an empty column, passing over one at the bottom of a column",
      start: game({ 0: ["KH"], 11: ["KS"] }), move: [11, 0, 1] },
    { name: "never takes a card down from a home pile",
      start: game({ 7: ["AS", "2S"], 0: ["3H"] }), advice: "Draw from the stock" },
    { name: "with no move and cards in the stock, says to draw", start: stuck(12), advice: "Draw from the stock" },
    { name: "with no move and only the waste left, says to recycle", start: stuck(11), advice: "Recycle the stock" },
    { name: "with no move, no stock and no waste, says to undo", start: stuck(6), advice: "Try undoing a move" },
  ];
  for (const c of cases) {
    it(c.name, () => {
      assertInvariants(c.start);
      const core = coreWith(c.start);
      const found = core.evaluate(() => [hintMove(), hintMove(), noMoveAdvice()]);
      assert.deepEqual(found[0], c.move ?? null);
      assert.deepEqual(found[1], found[0], "asked again, it proposes the same move");
      if (c.advice) assert.equal(found[2], c.advice);
      assert.deepEqual(current(core), { g: c.start, historyList: [] }, "the hint changes nothing");
    });
  }
});

describe("where a card fits", () => {
  const cases = [
    { name: "onto every column whose top card is a rank higher of the other colour, from the left",
      start: game({ 0: ["9H"], 1: ["10S"], 3: ["10C"], 5: ["10D"] }), card: [0, 0], fits: [1, 3] },
    { name: "onto a column and its home pile, the columns first",
      start: game({ 0: ["3S"], 1: ["2H"], 8: ["AH"] }), card: [1, 0], fits: [0, 8] },
    { name: "an ace from the waste only home", start: game({ 11: ["AS"] }), card: [11, 0], fits: [7] },
    { name: "a king onto every empty column but its own", start: game({ 0: ["KH"] }), card: [0, 0], fits: [1, 2, 3, 4, 5, 6] },
    { name: "a run by its lowest card, never home", start: game({ 0: ["9H", "8S"], 1: ["10C"], 8: upTo("8H") }), card: [0, 0], fits: [1] },
    { name: "the top card of a run whose place is taken: nowhere", start: game({ 0: ["9H", "8S"], 1: ["10C"], 2: ["KH"] }), card: [0, 1], fits: [] },
    { name: "a home pile's top card back onto a column", start: game({ 7: ["AS", "2S"], 0: ["3H"] }), card: [7, 1], fits: [0] },
  ];
  for (const c of cases) {
    it(c.name, () => {
      assertInvariants(c.start);
      const core = coreWith(c.start);
      assert.deepEqual(core.evaluate(card => fits(...card), c.card), c.fits);
      assert.deepEqual(current(core), { g: c.start, historyList: [] }, "asking changes nothing");
    });
  }
});

describe("Finish's order", () => {
  // The home piles hold everything but the kings and the queens of spades and of diamonds; the king
  // of spades lies on the waste and the others in columns 0, 1 and 3.
  const endgame = game({ 0: ["KH", "QS"], 1: ["KC", "QD"], 3: ["KD"], 7: upTo("JS"), 8: upTo("QH"), 9: upTo("QC"), 10: upTo("JD"), 11: ["KS"] },
    { score: 100, moves: 30 });

  it("sends every card home, one counted move each, from the columns in order and the waste card only when no column's card fits", () => {
    const core = coreWith(endgame);
    const made = core.evaluate(() => finishMoves());
    assert.deepEqual(made.map(m => [m.a, m.b]), [[0, 7], [0, 8], [1, 10], [1, 9], [3, 10], [11, 7]]);
    const { g, historyList } = current(core);
    assert.deepEqual([7, 8, 9, 10].map(h => g.p[h].length), [13, 13, 13, 13]);
    assert.deepEqual([g.moves, g.score, historyList.length], [36, 160, 6]);
    historyList.forEach(assertInvariants);
    assert.deepEqual(historyList[0], endgame);
  });

  it("makes no move in a game that cannot be finished", () => {
    const start = game({ 0: ["KH", "QS"], 11: ["KS"] });
    const core = coreWith(start);
    assert.deepEqual(core.evaluate(() => finishMoves()), []);
    assert.deepEqual(current(core), { g: start, historyList: [] });
  });
});
