// A new game: the shuffle and the deal, and what a fresh page shows.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done } from "./harness.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

describe("deal", () => {
  it("deals 52 distinct cards: 1 to 7 per column with only the top face up, 24 in the stock", async () => {
    const page = await open(browser);
    const states = await page.evaluate(() => [deal(1), deal(3)]);
    for (const [s, draw] of [[states[0], 1], [states[1], 3]]) {
      assert.deepEqual(Object.keys(s), ["p", "hidden", "score", "moves", "seconds", "draw"]);
      assert.deepEqual(s.p.map(pile => pile.length), [1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 24]);
      assert.deepEqual([...s.p.flat()].sort((x, y) => x - y), [...Array(52).keys()]);
      assert.deepEqual(s.hidden, [0, 1, 2, 3, 4, 5, 6]);
      assert.deepEqual([s.score, s.moves, s.seconds, s.draw], [0, 0, 0, draw]);
    }
    await done(page);
  });
});
