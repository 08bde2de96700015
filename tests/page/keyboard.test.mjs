// Keyboard play: the board is one stop in the tab order, the arrow keys move its place, Enter or
// Space acts there as a tap, u sends a card home, and the place survives every render.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, game, setGame, getGame, assertInvariants, dialog } from "./harness.mjs";
import { dealt } from "./fixtures.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Columns 1 and 5 empty, face-down cards under columns 2, 4 and 7, one card on the waste, two
// home piles begun. Columns are pile codes 0 to 6 here, numbered 1 to 7 in words.
const piles = {
  1: ["2C", "3C", "9H", "8S"], 2: ["KH"], 3: ["5D", "QS", "JH"], 5: ["7D"], 6: ["4D", "6S"],
  7: ["AS"], 10: ["AD"], 11: ["2H"],
};
const hidden = [0, 2, 0, 1, 0, 0, 1];
const board = game(piles, { hidden });
const stockTop = board.p[12].length - 1; // the index of the stock's top card

// The keyboard's place as [pile, index].
const spot = page => page.evaluate(() => spot);

// Whether the focus is on the keyboard's place, and how many places are in the tab order.
const focus = page => page.evaluate(() => ({
  onSpot: document.activeElement === placeElement(...spot),
  stops: board.querySelectorAll("[tabindex='0']").length,
}));

// Opens the board above, with any piles of `more` added, the keyboard's place at (a, n) and the
// focus on the board.
async function openAt(a, n, more = {}) {
  const page = await open(browser);
  await setGame(page, game({ ...piles, ...more }, { hidden }));
  await page.evaluate(([a, n]) => focusOn(a, n), [a, n]);
  await page.focus("#help");
  await page.keyboard.press("Tab");
  return page;
}

describe("the board in the tab order", () => {
  it("is the one stop after the toolbar; Tab goes through it and Shift+Tab back", async () => {
    const page = await open(browser);
    await setGame(page, board, [board]);
    const order = [];
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order.slice(0, 5), ["fresh", "undo", "hint", "help", "p12"]);
    assert.ok(!order[5].startsWith("p"), "the board is one stop");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift+Tab");
    assert.deepEqual(await focus(page), { onSpot: true, stops: 1 });
    assert.deepEqual(await spot(page), [0, -1], "the board is entered again at the place it was left");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "help");
    await done(page);
  });
});

describe("arrow keys", () => {
  const cases = [
    { name: "Left at the left end of the upper row stays on the stock", from: [12, stockTop], key: "ArrowLeft", to: [12, stockTop] },
    { name: "Right at the right end of the upper row stays on the diamonds", from: [10, 0], key: "ArrowRight", to: [10, 0] },
    { name: "Right from the waste skips the gap to the spades", from: [11, 0], key: "ArrowRight", to: [7, 0] },
    { name: "Left from the spades goes back to the waste", from: [7, 0], key: "ArrowLeft", to: [11, 0] },
    { name: "Up in the upper row stays", from: [8, -1], key: "ArrowUp", to: [8, -1] },
    { name: "Down from the stock enters the empty first column", from: [12, stockTop], key: "ArrowDown", to: [0, -1] },
    { name: "Down from the hearts enters the empty fifth column", from: [8, -1], key: "ArrowDown", to: [4, -1] },
    { name: "Down from the spades lands on the top card of the fourth column", from: [7, 0], key: "ArrowDown", to: [3, 2] },
    { name: "Up from an empty column goes to the stock", from: [0, -1], key: "ArrowUp", to: [12, stockTop] },
    { name: "Up from a top card goes to the card beneath it", from: [1, 3], key: "ArrowUp", to: [1, 2] },
    { name: "Up from the lowest face-up card leaves the column for the waste", from: [1, 2], key: "ArrowUp", to: [11, 0] },
    { name: "Up from the third column, under the gap, goes to the waste", from: [2, 0], key: "ArrowUp", to: [11, 0] },
    { name: "Up from the seventh column goes to the diamonds", from: [6, 1], key: "ArrowUp", to: [10, 0] },
    { name: "Down through a run reaches the top card", from: [3, 1], key: "ArrowDown", to: [3, 2] },
    { name: "Down on a top card stays", from: [3, 2], key: "ArrowDown", to: [3, 2] },
    { name: "Right from inside a run lands on the next column's top card", from: [1, 2], key: "ArrowRight", to: [2, 0] },
    { name: "Left at the first column stays", from: [0, -1], key: "ArrowLeft", to: [0, -1] },
    { name: "Right at the last column stays", from: [6, 1], key: "ArrowRight", to: [6, 1] },
    { name: "a place under the face-down cards settles on the lowest face-up card", from: [1, 0], key: "ArrowDown", to: [1, 3] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from);
      await page.keyboard.press(c.key);
      assert.deepEqual(await spot(page), c.to);
      assert.deepEqual(await focus(page), { onSpot: true, stops: 1 });
      await done(page);
    });
  }
});

describe("the place after an action", () => {
  const cases = [
    { name: "a move takes the place to the card moved, in its new column",
      from: [5, 0], keys: ["Enter", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "Enter"], to: [1, 4], moves: 1 },
    { name: "a refused u leaves the place", from: [11, 0], keys: ["u"], to: [11, 0], moves: 0 },
    { name: "u sends the two of hearts home once its ace is there, and the place follows it",
      more: { 8: ["AH"] }, from: [11, 0], keys: ["u"], to: [8, 1], moves: 1 },
    { name: "a draw keeps the place on the stock", from: [12, stockTop], keys: ["Enter"], to: [12, stockTop - 1], moves: 1 },
    { name: "an undo of a move returns the place to the nearest card left",
      from: [5, 0], keys: ["Enter", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "Enter", "z"], to: [1, 3], moves: 0 },
    { name: "a drawn card's undo leaves the place on the stock", from: [12, stockTop], keys: ["Enter", "z"], to: [12, stockTop], moves: 0 },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from, c.more);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.deepEqual(await spot(page), c.to);
      assert.equal((await getGame(page)).g.moves, c.moves);
      assert.deepEqual(await focus(page), { onSpot: true, stops: 1 }, "the focus is on the place");
      await done(page);
    });
  }
});
