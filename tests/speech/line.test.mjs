// The whole-game check's deal and line: the page's own deal from the seed, won by the line when
// its moves are replayed one by one through the game's core.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { loadCore } from "../core/core.mjs";
import { assertInvariants } from "../cards.mjs";
import { winningLine } from "./line.mjs";

describe("the whole game's line", () => {
  it("wins the seeded Draw 1 deal, every step allowed by the core's rules", () => {
    const { state, line } = winningLine();
    assert.deepEqual(state.p.map(p => p.length), [1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 24]);
    assert.equal(state.draw, 1);
    const end = loadCore().evaluate(({ state, line }) => {
      g = state;
      const refused = line.findIndex(s => !(s.draw ? drawCards() : moveCards(s.a, s.n, s.b)));
      return { refused, won: won(), g };
    }, { state, line });
    assert.equal(end.refused, -1);
    assert.ok(end.won);
    assertInvariants(end.g);
  });

  it("is the same on every run: the deal comes from the seed alone", () => {
    assert.deepEqual(winningLine(), winningLine());
  });
});
