// Whole games from a known deal, played through the rules' own operations from the first move to
// the win and undone back to the deal.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, setGame, assertInvariants, dialog, inPage, plan } from "./harness.mjs";
import { dealt } from "./fixtures.mjs";
import { flown } from "./flights.mjs";

const browser = useBrowser();

// One step of the simple player (`plan`, put in the page), made by the page's own operations.
// Answers what it did.
function step() {
  const next = plan();
  if (next.kind === "stock") {
    if (!g.p[waste].length && !g.p[stock].length) return "stuck";
    const recycle = !g.p[stock].length;
    draw();
    return recycle ? "recycle" : "draw";
  }
  const empty = !g.p[next.b].length;
  move(next.a, next.n, next.b);
  return { home: "home", uncover: empty ? "king to an empty column" : "uncover", waste: "waste to column" }[next.kind];
}

const now = page => page.evaluate(() => ({ g, won: won(), count: historyList.length, newest: historyList.at(-1) }));

describe("whole games", () => {
  for (const draw of [1, 3]) {
    it(`wins the known deal in Draw ${draw}, keeping the game's invariants at every step, and undoes it back to the deal`, async () => {
      const page = await open(browser);
      const states = [dealt(draw)];
      const kinds = new Set();
      await setGame(page, states[0]);
      await inPage(page, plan);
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
      await flown(page); // a press while the last card flies home would only show the dialog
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
