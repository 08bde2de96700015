// Whole games from a known deal, played through the rules' own operations from the first move to
// the win and undone back to the deal.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, code, setGame, assertInvariants, dialog } from "./harness.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The order of a shuffled deck, dealt as a new game deals it: the first card to column 0, the next
// two to column 1 and so on to column 6, the other 24 to the stock with the last one on top. The
// simple player below wins it in Draw 1 and in Draw 3, each in fewer than 200 counted moves, so
// undo reaches back to the deal. On the way it recycles the stock, moves kings into emptied columns,
// plays waste cards onto columns and uncovers face-down cards.
const order = ("8C 5S 7H QD 5C 3S QC 8H KH 10H AD 2S 5D 3C 4D 5H KS 3H 10D 8S KC 6C 7D AC 9C 2H AH 6H " +
  "KD QS 4C 10C 2D JD JH JC 4H JS QH 9H 9S 4S 3D 7S 7C 2C 10S AS 6S 8D 9D 6D").split(" ").map(code);

function dealt(draw) {
  const p = [0, 1, 2, 3, 4, 5, 6].map(i => order.slice(i * (i + 1) / 2, (i + 1) * (i + 2) / 2));
  p.push([], [], [], [], [], order.slice(28));
  return { p, hidden: [0, 1, 2, 3, 4, 5, 6], score: 0, moves: 0, seconds: 0, draw };
}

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
