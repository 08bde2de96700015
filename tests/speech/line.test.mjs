// The whole-game check's deals and lines: each the page's own deal from its seed, won by its line
// when the line's moves are replayed one by one through the game's core.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { loadCore } from "../core/core.mjs";
import { assertInvariants } from "../cards.mjs";
import { deals, winningLine } from "./line.mjs";

describe("the whole games' lines", () => {
  for (const deal of deals) {
    it(`wins the seeded Draw ${deal.draw} deal, every step allowed by the core's rules`, () => {
      const { state, line } = winningLine(deal);
      assert.deepEqual(state.p.map(p => p.length), [1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 24]);
      assert.equal(state.draw, deal.draw);
      const end = loadCore().evaluate(({ state, line }) => {
        g = state;
        const refused = line.findIndex(s => !(s.draw ? drawCards() : moveCards(s.a, s.n, s.b)));
        return { refused, won: won(), g };
      }, { state, line });
      assert.equal(end.refused, -1);
      assert.ok(end.won);
      assertInvariants(end.g);
    });

    it(`is the same on every run in Draw ${deal.draw}: the deal comes from the seed alone`, () => {
      assert.deepEqual(winningLine(deal), winningLine(deal));
    });
  }

  it("plays two different shuffles", () => {
    const [one, three] = deals.map(d => winningLine(d).state);
    assert.notDeepEqual(one.p, three.p);
  });
});
