// A render touches only what changed: the piles a move leaves alone keep their elements, a column
// keeps the cards that stay in it, a pile that is one place of the board keeps its element, and the
// board always equals a rebuild from scratch of the game.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame } from "./harness.mjs";
import { pointer, grip, card } from "./pointer.mjs";

const browser = useBrowser();

// The eight of spades on a face-down card in column 3, the nine of hearts alone in column 5.
const start = game({ 2: ["4D", "8S"], 4: ["9H"], 11: ["2H"] }, { hidden: [0, 0, 1, 0, 0, 0, 0], rest: 12 });

// Tags every pile and card element, then answers after `act` which piles and which cards (as
// "p<pile>/<index>") have new elements, and whether the board equals a rebuild from scratch.
async function changed(page, act) {
  await page.evaluate(() => { for (const el of board.querySelectorAll("*")) el.kept = true; });
  await act(page);
  return page.evaluate(() => {
    const rebuilt = document.createElement("div");
    rebuilt.append(...fullBoard());
    return {
      piles: [...board.children].filter(el => !el.kept).map(el => el.id || "spacer"),
      cards: [...board.querySelectorAll(".card")].filter(el => !el.kept).map(el => `${el.parentNode.id}/${el.dataset.n}`),
      same: board.innerHTML === rebuilt.innerHTML,
    };
  });
}

describe("what a render renews", () => {
  const cases = [
    { name: "a move builds only the card it moved and the card it turned up",
      act: page => page.evaluate(() => move(2, 1, 4)), piles: [], cards: ["p2/0", "p4/1"] },
    { name: "a move off the column that holds the keyboard's place renews that column's element, into which its cards move, the place's own among them",
      setup: page => page.evaluate(() => { focusOn(2, 1); render(); }), act: page => page.evaluate(() => move(2, 1, 4)), piles: ["p2"], cards: ["p4/1"] },
    { name: "a draw keeps the stock's and the waste's elements, the same places for a screen reader, and renews their cards",
      act: page => page.evaluate(() => draw()), piles: [], cards: ["p12/46", "p11/1"] },
    { name: "a refused move renews nothing", act: page => page.evaluate(() => move(4, 0, 2)), piles: [], cards: [] },
    { name: "an undo builds the cards it moves back and the card it turns down", act: async page => {
      await page.evaluate(() => move(2, 1, 4));
      await page.evaluate(() => { for (const el of board.querySelectorAll("*")) el.kept = true; });
      await page.keyboard.press("z");
    }, piles: [], cards: ["p2/0", "p2/1"] },
    { name: "a drag let go where nothing takes it renews nothing and leaves no trace", act: async page => {
      const p = await pointer(page, "mouse"), at = await grip(page, card(2, 1));
      await p.down(at.x, at.y);
      await p.move(at.x + 200, at.y + 300);
      await p.up();
      await page.evaluate(() => render());
    }, piles: [], cards: [] },
    { name: "a change of width that widens the fan lays the whole board out afresh",
      act: async page => {
        await page.setViewportSize({ width: 600, height: 800 });
        await page.waitForFunction(() => layoutWidth === 600);
      }, piles: ["p12", "p11", "spacer", "p7", "p8", "p9", "p10", "p0", "p1", "p2", "p3", "p4", "p5", "p6"],
      cards: ["p12/47", "p11/0", "p2/0", "p2/1", "p4/0"] },
    { name: "a change of width that keeps the fan renews nothing",
      act: async page => {
        await page.setViewportSize({ width: 900, height: 800 });
        await page.waitForFunction(() => layoutWidth === 900);
      }, piles: [], cards: [] },
    { name: "a new game renews the empty columns, and mends the others, the stock and the waste",
      act: page => page.evaluate(() => start(deal(1))), piles: ["p0", "p1", "p3", "p5", "p6"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      await setGame(page, start);
      await c.setup?.(page);
      const { piles, cards, same } = await changed(page, c.act);
      assert.deepEqual(piles, c.piles);
      if (c.cards) assert.deepEqual(cards, c.cards);
      assert.ok(same, "the board equals a rebuild of the same game");
      await done(page);
    });
  }
});
