// The rules of play in the core, without a browser: which moves are legal, their points, the stock,
// undo and its cap, and the won and finishable games.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { code, game, assertInvariants, upTo } from "../cards.mjs";
import { coreWith, current } from "./with.mjs";

// One position that offers every kind of move, legal and not:
//   column 0: QD face down, then 8S 7H     column 4: KS
//   column 1: 9H                           column 5: 3S 2H
//   column 2: empty                        column 6: 6H 5S
//   column 3: KD face down, then KC QH
//   home piles: AS 2S · AH · AC to 7C · AD to 4D;  waste: JS 8C (8C on top); the stock holds the rest.
const board = game({
  0: ["QD", "8S", "7H"], 1: ["9H"], 3: ["KD", "KC", "QH"], 4: ["KS"], 5: ["3S", "2H"], 6: ["6H", "5S"],
  7: ["AS", "2S"], 8: ["AH"], 9: upTo("7C"), 10: upTo("4D"), 11: ["JS", "8C"],
}, { hidden: [1, 0, 0, 1, 0, 0, 0] });
const stockTop = board.p[12].length - 1;
assertInvariants(board);

describe("which moves are legal", () => {
  const cases = [
    { name: "a face-up run onto a column, judged by its lowest card", a: 0, n: 1, b: 1, legal: true },
    { name: "a column's top card onto a card one rank higher of the other colour", a: 3, n: 2, b: 4, legal: true },
    { name: "a king with its run onto an empty column", a: 3, n: 1, b: 2, legal: true },
    { name: "a column's top card onto its home pile", a: 5, n: 1, b: 8, legal: true },
    { name: "the waste's top card onto a column", a: 11, n: 1, b: 1, legal: true },
    { name: "the waste's top card onto its home pile", a: 11, n: 1, b: 9, legal: true },
    { name: "a home pile's top card back onto a column", a: 10, n: 3, b: 6, legal: true },
    { name: "not onto a pile that does not exist", a: 5, n: 1, b: 13, legal: false },
    { name: "nothing from a pile that does not exist", a: 13, n: 0, b: 1, legal: false },
    { name: "not onto the pile it lies on", a: 3, n: 1, b: 3, legal: false },
    { name: "nothing from the stock", a: 12, n: stockTop, b: 2, legal: false },
    { name: "nothing onto the waste", a: 5, n: 1, b: 11, legal: false },
    { name: "nothing onto the stock", a: 5, n: 1, b: 12, legal: false },
    { name: "no card the pile does not have", a: 1, n: 1, b: 2, legal: false },
    { name: "no face-down card, not even a king onto an empty column", a: 3, n: 0, b: 2, legal: false },
    { name: "no waste card below its top, even where it would fit", a: 11, n: 0, b: 3, legal: false },
    { name: "no home card below its top, even where it would fit", a: 9, n: 5, b: 0, legal: false },
    { name: "no card with cards on it onto its home pile", a: 5, n: 0, b: 7, legal: false },
    { name: "no card from one home pile onto another", a: 10, n: 3, b: 7, legal: false },
    { name: "no card but a king onto an empty column", a: 1, n: 0, b: 2, legal: false },
    { name: "no run whose lowest card has the colour of the destination", a: 6, n: 0, b: 0, legal: false },
    { name: "no card two ranks lower onto a column", a: 6, n: 1, b: 0, legal: false },
    { name: "no card onto the home pile of another suit, even of the rank it needs", a: 6, n: 1, b: 10, legal: false },
  ];
  for (const { name, a, n, b, legal } of cases) {
    it(`${legal ? "allows" : "refuses"} ${name}`, () => {
      const core = coreWith(board);
      const made = core.evaluate(([a, n, b]) => [valid(a, n, b), moveCards(a, n, b)], [a, n, b]);
      assert.deepEqual([made[0], made[1] !== null], [legal, legal]);
      const { g, historyList } = current(core);
      if (legal) {
        const moved = board.p[a].slice(n);
        assert.deepEqual(made[1].cards, moved, "the move answers the cards it moved");
        assert.deepEqual(g.p[b], [...board.p[b], ...moved]);
        assert.deepEqual(g.p[a], board.p[a].slice(0, n));
        assert.deepEqual(historyList, [board]);
        assert.equal(g.moves, 1);
        assertInvariants(g);
      } else {
        assert.deepEqual([g, historyList], [board, []]);
      }
    });
  }
});

describe("why a move is refused", () => {
  const cases = [
    { name: "nothing goes onto the waste", a: 5, n: 1, b: 11, why: ["waste"] },
    { name: "a card with cards on it does not go home", a: 5, n: 0, b: 7, why: ["top"] },
    { name: "a home pile takes only its own suit", a: 6, n: 1, b: 10, why: ["home"] },
    { name: "a home pile takes only the next rank of its suit", a: 6, n: 1, b: 7, why: ["home"] },
    { name: "a home pile's card goes onto no other home pile", a: 10, n: 3, b: 7, why: ["home"] },
    { name: "an empty column takes only a king", a: 1, n: 0, b: 2, why: ["king"] },
    { name: "a run whose lowest card has the destination's colour", a: 6, n: 0, b: 0, why: ["colour"] },
    { name: "a card two ranks lower", a: 6, n: 1, b: 0, why: ["rank"] },
    { name: "a card of the same colour many ranks lower", a: 0, n: 1, b: 4, why: ["colour", "rank"] },
  ];
  for (const { name, a, n, b, why } of cases) {
    it(name, () => {
      const core = coreWith(board);
      assert.deepEqual(core.evaluate(([a, n, b]) => [valid(a, n, b), refusal(a, n, b)], [a, n, b]), [false, why]);
      assert.deepEqual(current(core), { g: board, historyList: [] }, "asking changes nothing");
    });
  }
});

// Column 0 starts with `down` face-down cards; `hidden` is its hidden count after the move.
describe("points for a move", () => {
  const cases = [
    { name: "column to home pile: 10", piles: { 0: ["AS"] }, move: [0, 0, 7], score: 10, hidden: 0 },
    { name: "column to home pile turning up the card beneath: 15", piles: { 0: ["KD", "AS"] }, down: 1, move: [0, 1, 7], score: 15, hidden: 0, turned: "KD" },
    { name: "column to column, emptying a column with nothing face down: nothing", piles: { 0: ["QH"], 1: ["KS"] }, move: [0, 0, 1], score: 0, hidden: 0 },
    { name: "column to column turning up the card beneath: 5", piles: { 0: ["KD", "8S", "7H"], 1: ["9H"] }, down: 1, move: [0, 1, 1], score: 5, hidden: 0, turned: "KD" },
    { name: "column to column leaving a face-up card: nothing turns", piles: { 0: ["KD", "9H", "8S"], 1: ["9D"] }, down: 1, move: [0, 2, 1], score: 0, hidden: 1 },
    { name: "waste to home pile: 10", piles: { 11: ["AS"] }, move: [11, 0, 7], score: 10 },
    { name: "waste to column: 5", piles: { 11: ["QH"], 1: ["KS"] }, move: [11, 0, 1], score: 5 },
    { name: "home pile to column: minus 15, below zero", piles: { 7: ["AS", "2S"], 0: ["3H"] }, move: [7, 1, 0], score: -15 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const core = coreWith(game(c.piles, { hidden: [c.down ?? 0, 0, 0, 0, 0, 0, 0] }));
      const made = core.evaluate(m => moveCards(...m), c.move);
      assert.equal(made.turned ?? null, c.turned ? code(c.turned) : null, "the move answers the card it turned up");
      const { g } = current(core);
      assert.equal(g.score, c.score);
      if (c.hidden !== undefined) assert.equal(g.hidden[c.move[0]], c.hidden);
      assertInvariants(g);
    });
  }
});

// Stock and waste by card name; every other card lies in column 0, all but its top card face down.
function stockGame(stock, waste = [], drawCount = 1) {
  const s = game({ 11: waste, 12: stock }, { rest: 0, draw: drawCount });
  s.hidden[0] = s.p[0].length - 1;
  return s;
}

describe("the stock", () => {
  const names = list => list.map(code);
  const cases = [
    { name: "Draw 1 turns the stock's top card onto the waste", start: stockGame(["5H", "9C"]), draws: 1,
      stock: ["5H"], waste: ["9C"], answer: { drawn: names(["9C"]) } },
    { name: "Draw 3 turns three cards, the last one taken on top", start: stockGame(["2D", "5H", "9C", "JS"], [], 3), draws: 1,
      stock: ["2D"], waste: ["JS", "9C", "5H"], answer: { drawn: names(["JS", "9C", "5H"]) } },
    { name: "Draw 3 with two cards left turns both, the second on top", start: stockGame(["5H", "9C"], ["KS"], 3), draws: 1,
      stock: [], waste: ["KS", "9C", "5H"], answer: { drawn: names(["9C", "5H"]) } },
    { name: "an empty stock takes the waste back, its top card at the bottom", start: stockGame([], ["3C", "7D", "QS"]), draws: 1,
      stock: ["QS", "7D", "3C"], waste: [], answer: { recycled: 3 } },
    { name: "after a recycle the next draw turns the card turned first in the last pass", start: stockGame([], ["3C", "7D", "QS"]), draws: 2,
      stock: ["QS", "7D"], waste: ["3C"], answer: { drawn: names(["3C"]) } },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const core = coreWith(c.start);
      let answer;
      for (let i = 0; i < c.draws; i++) answer = core.evaluate(() => drawCards());
      assert.deepEqual(answer, c.answer);
      const { g, historyList } = current(core);
      assert.deepEqual(g.p[12], names(c.stock));
      assert.deepEqual(g.p[11], names(c.waste));
      assert.deepEqual([g.moves, g.score, historyList.length], [c.draws, 0, c.draws]);
      assert.deepEqual(historyList[0], c.start);
      assertInvariants(g);
    });
  }

  it("does nothing when the stock and the waste are both empty", () => {
    const start = stockGame([]);
    const core = coreWith(start);
    assert.equal(core.evaluate(() => drawCards()), null);
    assert.deepEqual(current(core), { g: start, historyList: [] });
  });

  it("undoing a recycle puts the waste back in its order", () => {
    const start = stockGame([], ["3C", "7D", "QS"]);
    const core = coreWith(start);
    core.evaluate(() => drawCards());
    core.evaluate(() => takeBack());
    assert.deepEqual(current(core), { g: start, historyList: [] });
  });
});

describe("undo", () => {
  it("keeps at most 200 snapshots: the 201st drops the oldest", () => {
    const start = { ...stockGame(["5H", "9C"]), moves: 200 };
    const history = Array.from({ length: 200 }, (_, i) => ({ ...start, moves: i }));
    const core = coreWith(start, history);
    core.evaluate(() => drawCards());
    const { g, historyList } = current(core);
    assert.equal(g.moves, 201);
    assert.deepEqual(historyList.map(s => s.moves), [...Array(200).keys()].map(i => i + 1));
    assert.deepEqual(historyList.at(-1), start);
  });

  it("brings back the snapshot's piles, score and moves but keeps the playing time, and answers the game it left", () => {
    const before = game({ 0: ["KD", "AS"] }, { hidden: [1, 0, 0, 0, 0, 0, 0], score: 20, moves: 7, seconds: 10 });
    const core = coreWith(before, [{ ...before, moves: 6 }]);
    core.evaluate(() => moveCards(0, 1, 7));
    const left = core.evaluate(() => {
      g.seconds = 42;
      return takeBack();
    });
    assert.deepEqual(left.p[7], [code("AS")]);
    assert.deepEqual(current(core), { g: { ...before, seconds: 42 }, historyList: [{ ...before, moves: 6 }] });
  });

  it("does nothing with no snapshot left", () => {
    const start = stockGame(["5H"]);
    const core = coreWith(start);
    assert.equal(core.evaluate(() => takeBack()), null);
    assert.deepEqual(current(core), { g: start, historyList: [] });
  });
});

describe("won and finishable", () => {
  // The home piles hold everything but the kings and the queens of spades and of diamonds, which
  // lie face up in columns 0 to 3; `changes` moves some of them elsewhere.
  const endgame = (changes = {}, opts) => game({
    0: ["KH", "QS"], 1: ["KC", "QD"], 2: ["KS"], 3: ["KD"], 7: upTo("JS"), 8: upTo("QH"), 9: upTo("QC"), 10: upTo("JD"), ...changes,
  }, opts);
  const cases = [
    { name: "every card face up in the columns", start: endgame(), won: false, finishable: true },
    { name: "one card in the waste", start: endgame({ 2: [], 11: ["KS"] }), won: false, finishable: true },
    { name: "two cards in the waste", start: endgame({ 0: ["KH"], 2: [], 11: ["QS", "KS"] }), won: false, finishable: false },
    { name: "a card in the stock", start: endgame({ 2: [], 12: ["KS"] }), won: false, finishable: false },
    { name: "a face-down card", start: endgame({ 0: ["QS", "KH"] }, { hidden: [1, 0, 0, 0, 0, 0, 0] }), won: false, finishable: false },
    { name: "every card home", start: game({ 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("KD") }), won: true, finishable: false },
  ];
  for (const c of cases) {
    it(`${c.name}: ${c.won ? "won" : "not won"}, ${c.finishable ? "" : "not "}finishable`, () => {
      assertInvariants(c.start);
      assert.deepEqual(coreWith(c.start).evaluate(() => [won(), finishable()]), [c.won, c.finishable]);
    });
  }
});
