// Whole games from a known deal, played through the rules' own operations from the first move to
// the win and undone back to the deal.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, setGame, assertInvariants, dialog } from "./harness.mjs";
import { dealt } from "./fixtures.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// One step of a simple player, run in the page: send a top card home, columns before the waste;
// else move the run that covers a face-down card; else play the waste card onto a column; else draw
// or recycle. Answers what it did.
function step() {
  for (const a of [...tabs, 11]) {
    const n = g.p[a].length - 1;
    if (n >= 0 && move(a, n, 7 + S(g.p[a][n]))) return "home";
  }
  for (const a of tabs.filter(a => g.hidden[a])) {
    for (const b of tabs) {
      const empty = !g.p[b].length;
      if (move(a, g.hidden[a], b)) return empty ? "king to an empty column" : "uncover";
    }
  }
  for (const b of tabs) if (g.p[11].length && move(11, g.p[11].length - 1, b)) return "waste to column";
  if (!g.p[11].length && !g.p[12].length) return "stuck";
  const recycle = !g.p[12].length;
  draw();
  return recycle ? "recycle" : "draw";
}

const now = page => page.evaluate(() => ({ g, won: won(), count: historyList.length, newest: historyList.at(-1) }));

describe("whole games", () => {
  for (const draw of [1, 3]) {
    it(`wins the known deal in Draw ${draw}, keeping the game's invariants at every step, and undoes it back to the deal`, async () => {
      const page = await open(browser, { clock: true });
      const states = [dealt(draw)];
      const kinds = new Set();
      await setGame(page, states[0]);
      for (let state = await now(page); !state.won; state = await now(page)) {
        const kind = await page.evaluate(step);
        assert.notEqual(kind, "stuck");
        kinds.add(kind);
        const { g, count, newest } = await now(page);
        assertInvariants(g);
        assert.equal(g.moves, states.length);
        assert.equal(count, states.length);
        assert.deepEqual(newest, states.at(-1), "each counted move keeps the state before it");
        states.push(g);
        assert.ok(states.length <= 200, "the game must stay within the reach of undo");
      }
      assert.deepEqual([...kinds].sort(), ["draw", "home", "king to an empty column", "recycle", "uncover", "waste to column"]);
      assert.equal((await dialog(page)).title, "You won!");
      await page.click("#panel >> text=Close");
      for (let k = states.length - 2; k >= 0; k--) {
        await page.keyboard.press("z");
        assert.deepEqual((await now(page)).g, states[k]);
      }
      assert.equal(await page.isDisabled("#undo"), true);
      await done(page);
    });
  }
});
