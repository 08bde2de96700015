// A new deal in the core: the shuffle and where its cards go.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { loadCore } from "./core.mjs";

describe("deal", () => {
  it("deals 52 distinct cards: 1 to 7 per column with only the top face up, 24 in the stock", () => {
    const states = loadCore().evaluate(() => [deal(1), deal(3)]);
    for (const [s, draw] of [[states[0], 1], [states[1], 3]]) {
      assert.deepEqual(Object.keys(s), ["p", "hidden", "score", "moves", "seconds", "draw"]);
      assert.deepEqual(s.p.map(pile => pile.length), [1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 24]);
      assert.deepEqual([...s.p.flat()].sort((x, y) => x - y), [...Array(52).keys()]);
      assert.deepEqual(s.hidden, [0, 1, 2, 3, 4, 5, 6]);
      assert.deepEqual([s.score, s.moves, s.seconds, s.draw], [0, 0, 0, draw]);
    }
  });

  it("shuffles: deals differ from each other and from the sorted deck", () => {
    const [a, b] = loadCore().evaluate(() => [deal(1).p.flat(), deal(1).p.flat()]);
    assert.notDeepEqual(a, b);
    assert.notDeepEqual(a, [...Array(52).keys()]);
  });

  it("swaps from the end of the deck with 51 random draws and deals from its front", () => {
    // With every draw 0, each step swaps entry i with entry 0, which rotates the deck by one:
    // 1, 2, …, 51, 0. The columns take it from the front and the ace of spades ends on the stock.
    const { state, calls } = loadCore().evaluate(() => {
      let calls = 0;
      Math.random = () => (calls++, 0);
      return { state: deal(3), calls };
    });
    assert.equal(calls, 51);
    const rotated = [...Array(51).keys()].map(k => k + 1).concat(0);
    let at = 0;
    for (let i = 0; i < 7; i++) assert.deepEqual(state.p[i], rotated.slice(at, at += i + 1));
    assert.deepEqual(state.p[12], rotated.slice(28));
    assert.equal(state.p[12].at(-1), 0);
  });
});
