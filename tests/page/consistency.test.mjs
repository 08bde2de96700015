// Long random games from seeded deals: after every action, whatever it was, the board is exactly
// what a full rebuild of the game gives and the stored text is exactly the game and its history as
// JSON. Moves, draws, undos, hints, Finish and changes of the window's width are mixed at random.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, setGame, inPage, legalMoves } from "./harness.mjs";
import { lateGame, finishGame } from "./fixtures.mjs";
import { random as seeded } from "./seeded.mjs";

const actions = 250;                    // actions per game
const widths = [1200, 900, 630, 400];   // window widths to switch between, on both sides of the narrow bound

const browser = useBrowser();

// The page's own deal of the given variant, shuffled with the seeded numbers instead of Math.random.
function seededDeal(page, random, draw) {
  return page.evaluate(([numbers, draw]) => {
    const own = Math.random;
    Math.random = () => numbers.shift();
    try {
      return deal(draw);
    } finally {
      Math.random = own;
    }
  }, [Array.from({ length: 51 }, random), draw]);
}

// Runs one action per triple of numbers in the page (which `legalMoves` has been put in) and checks
// the board and the storage after each; returns the actions' names and the first mismatch, if any.
function play(page, numbers) {
  return page.evaluate(numbers => {
    const pick = (list, r) => list[Math.floor(r * list.length)];
    // The action of the numbers r, s, t, with its name.
    const act = ([r, s, t]) => {
      if (finishable() && r < 0.5) return ["finish", finish()];
      const legal = legalMoves();
      if (r < 0.45 && legal.length) return ["move " + pick(legal, s), move(...pick(legal, s))];
      if (r < 0.5) {
        const a = Math.floor(s * 12), n = Math.floor(t * 14), b = Math.floor(r * 26);
        return [`try ${a},${n},${b}`, move(a, n, b)];
      }
      if (r < 0.7) return ["draw", draw()];
      if (r < 0.82) return ["undo", undo()];
      return ["hint", hint()];
    };
    // The mismatch after an action, or null: the board against a detached full rebuild, once the
    // page's own clear has dropped the selection (its class, its selected state and its words)
    // and the hint's marks, which no action here reads, and the storage against the game.
    const mismatch = () => {
      clear();
      const shown = board.cloneNode(true), rebuilt = document.createElement("div");
      rebuilt.replaceChildren(...fullBoard());
      if (shown.innerHTML !== rebuilt.innerHTML) return { board: shown.innerHTML, rebuilt: rebuilt.innerHTML };
      const stored = localStorage.getItem("orvane1"), expected = JSON.stringify([g, historyList]);
      return stored === expected ? null : { stored, expected };
    };
    const names = [];
    for (let i = 0; i < numbers.length; i += 3) {
      names.push(act(numbers.slice(i, i + 3))[0]);
      if (panel.open) panel.close();
      const wrong = mismatch();
      if (wrong) return { names, wrong };
    }
    return { names, wrong: null };
  }, numbers);
}

// Plays `actions` actions from the game already on the page: batches of actions inside the page,
// and between them, now and then, a new window width. Fails at the first mismatch with the actions
// that led to it.
async function randomGame(page, random) {
  const history = [];
  while (history.length < actions) {
    if (random() < 0.06) {
      const width = widths[Math.floor(random() * widths.length)];
      await page.setViewportSize({ width, height: 800 });
      await page.waitForFunction(() => layoutWidth === innerWidth);
      history.push("width " + width);
      const { wrong } = await play(page, []);
      assert.equal(wrong, null, history.slice(-20).join("; "));
      continue;
    }
    const { names, wrong } = await play(page, Array.from({ length: 3 * 20 }, random));
    history.push(...names);
    assert.equal(wrong, null, history.slice(-20).join("; "));
  }
  const moves = await page.evaluate(() => g.moves);
  assert.ok(moves > 0, "the game moved on");
}

describe("after any action", () => {
  const cases = [
    ...[1, 2, 3, 4, 5].map(seed => ({ name: `a seeded Draw ${seed % 2 ? 1 : 3} deal (seed ${seed})`, seed,
      setup: (page, random) => seededDeal(page, random, seed % 2 ? 1 : 3).then(s => setGame(page, s)) })),
    { name: "a late game with a full history", seed: 6, setup: page => setGame(page, lateGame, Array(200).fill(lateGame)) },
    { name: "a game that Finish can end", seed: 7, setup: page => setGame(page, finishGame, [lateGame]) },
  ];
  for (const c of cases) {
    it(`the board is a full rebuild and the storage holds the game: ${c.name}`, async () => {
      const page = await open(browser, { clock: true });
      const random = seeded(c.seed);
      await inPage(page, legalMoves);
      await c.setup(page, random);
      await randomGame(page, random);
      await done(page);
    });
  }
});
