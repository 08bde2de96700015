// The saved game: its stored form, the restore on opening, and what happens to a value that
// cannot be used or to storage that does not work.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame, upTo } from "./harness.mjs";
import { twoMovesIn, damagedSave } from "../cards.mjs";

const browser = useBrowser();

// A mid-game position with a two-step history, as the page would have saved it.
const { first, earlier, later, saved } = twoMovesIn;

describe("the stored form", () => {
  it("is compact JSON of [state, history] with the fields in order", async () => {
    const page = await open(browser);
    await setGame(page, later, [first, earlier]);
    const stored = await page.evaluate(() => localStorage.getItem("orvane1"));
    assert.equal(stored, JSON.stringify(saved));
    assert.match(stored, /^\[\{"p":\[\[\d+,\d+\],/);
    assert.doesNotMatch(stored, /\s/);
    await done(page);
  });

  it("comes back whole after a reload, undo history included", async () => {
    const page = await open(browser);
    await setGame(page, later, [first, earlier]);
    await page.reload();
    assert.deepEqual(await getGame(page), { g: later, historyList: [first, earlier] });
    const shown = await page.evaluate(() => ({
      counters: ["score", "moves", "time", "mode"].map(id => $("#" + id).textContent),
      undo: $("#undo").disabled,
    }));
    assert.deepEqual(shown, { counters: ["25", "2", "1:23", "Draw 3"], undo: false });
    await done(page);
  });
});

describe("an unusable saved game gives a new Draw 1 deal that replaces it", () => {
  // Every rule a stored text must keep is tested in tests/core; here, that the page replaces what
  // fails: text that does not parse, a state that breaks a rule, and markup where a number belongs.
  const cases = [
    { name: "text that is not JSON", stored: "{not json" },
    { name: "a broken state in the history", stored: damagedSave(v => v[1][0].hidden = []) },
    { name: "markup in the score", stored: damagedSave(v => v[0].score = "<img src=x onerror=\"document.title='owned'\">") },
  ];
  for (const { name, stored } of cases) {
    it(name, async () => {
      const page = await open(browser, { storage: stored });
      const { g, historyList } = await getGame(page);
      assert.deepEqual([g.draw, g.moves, g.score, g.hidden, g.p[12].length, historyList], [1, 0, 0, [0, 1, 2, 3, 4, 5, 6], 24, []]);
      const now = await page.evaluate(() => ({ stored: localStorage.getItem("orvane1"), title: document.title, img: !!document.querySelector("img") }));
      assert.equal(now.stored, JSON.stringify([g, []]));
      assert.deepEqual([now.title, now.img], ["Orvane Solitaire", false]);
      // The win message is the one place the score reaches markup: it must hold a number.
      await page.evaluate(() => win());
      assert.equal(await page.evaluate(() => document.title + !!panel.querySelector("img")), "Orvane Solitairefalse");
      await done(page);
    });
  }

  it("but a full 200-step history is adopted", async () => {
    const history = Array(200).fill(first);
    const page = await open(browser, { storage: [later, history] });
    const { g, historyList } = await getGame(page);
    assert.deepEqual([g, historyList.length], [later, 200]);
    await done(page);
  });
});

describe("storage that fails", () => {
  it("still deals, shows and plays a game when every storage call throws", async () => {
    const page = await open(browser, {
      init: () => {
        for (const name of ["getItem", "setItem", "removeItem", "clear", "key"]) {
          Storage.prototype[name] = () => { throw new DOMException("denied", "SecurityError"); };
        }
      },
    });
    const state = await page.evaluate(() => {
      draw();
      return { moves: g.moves, waste: g.p[11].length, cards: document.querySelectorAll(".card").length };
    });
    assert.deepEqual(state, { moves: 1, waste: 1, cards: 30 });
    await done(page);
  });

  it("still deals when the page may not reach local storage at all", async () => {
    const page = await open(browser, {
      init: () => Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } }),
    });
    assert.equal(await page.evaluate(() => g.p.flat().length), 52);
    await done(page);
  });
});

describe("the clock tick", () => {
  // Each row sets up the game, runs one tick by hand, and names the seconds and saved seconds after.
  const cases = [
    { name: "idle before the first counted move", moves: 0, seconds: 0, shown: "0:00", saved: 0 },
    { name: "counts a second after a move, saving only on a fifth second", moves: 1, seconds: 3, shown: "0:04", saved: 3 },
    { name: "saves when it reaches a multiple of five", moves: 1, seconds: 4, shown: "0:05", saved: 5 },
    { name: "stands still while the dialog is open", moves: 1, seconds: 4, dialog: true, shown: "0:04", saved: 4 },
    { name: "stands still once the game is won", moves: 1, seconds: 4, wonGame: true, shown: "0:04", saved: 4 },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      const piles = c.wonGame ? { 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("KD") } : {};
      await setGame(page, game(piles, { moves: c.moves, seconds: c.seconds }));
      const after = await page.evaluate(dialog => {
        if (dialog) menu("How to play", helpText, true);
        tick();
        return { shown: $("#time").textContent, saved: JSON.parse(localStorage.getItem("orvane1"))[0].seconds };
      }, !!c.dialog);
      assert.deepEqual(after, { shown: c.shown, saved: c.saved });
      await done(page);
    });
  }
});
