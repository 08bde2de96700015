// Keyboard play: the board is one stop in the tab order, the arrow keys and the jump keys move its
// place, the reading keys leave it, n goes where the selected card fits, Enter or Space acts there
// as a tap, u sends a card home, m moves a card where it fits, and the place survives every
// render.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, openAt as openOn, done, code, game, setGame, getGame, assertInvariants, dialog, plan, columns, stock, upTo } from "./harness.mjs";
import { box, pile } from "./pointer.mjs";
import { dealt } from "./fixtures.mjs";

const browser = useBrowser();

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

// Whether the board holds the focus with the keyboard's place as its active descendant, and how
// many places are marked.
const focus = page => page.evaluate(() => ({
  onSpot: document.activeElement === board &&
    document.getElementById(board.getAttribute("aria-activedescendant")) === placeElement(...spot),
  marked: board.querySelectorAll("[data-focus]").length,
}));

// Opens the board above, with any piles of `more` added, the keyboard's place at (a, n) and the
// focus on the board.
const openAt = (a, n, more = {}) => openOn(browser, game({ ...piles, ...more }, { hidden }), [a, n]);

describe("the board in the tab order", () => {
  it("is the first Tab's stop from nowhere, and the one stop after the toolbar; Tab goes through it and Shift+Tab back", async () => {
    const page = await open(browser);
    await setGame(page, board, [board]);
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "board", "the first Tab of the page");
    await page.focus("#fresh");
    const order = [];
    for (let i = 0; i < 5; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order.slice(0, 4), ["undo", "hint", "help", "board"]);
    assert.notEqual(order[4], "board");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift+Tab");
    assert.deepEqual(await focus(page), { onSpot: true, marked: 1 });
    assert.deepEqual(await spot(page), [0, -1], "the board is entered again at the place it was left");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "help");
    await done(page);
  });
});

describe("the ring", () => {
  it("does not show after a pointer tap, and shows once a key moves the place", async () => {
    const page = await openAt(12, 0);
    await page.mouse.click(5, 5); // the focus leaves the board
    const { x, y, width } = await page.locator("#p5 > .card").boundingBox();
    await page.mouse.click(x + width / 2, y + 8);
    const ring = () => page.evaluate(() => [document.activeElement.id, board.matches(":focus-visible"),
      getComputedStyle(placeElement(...spot), "::after").content]);
    assert.deepEqual(await ring(), ["board", false, "none"]);
    await page.keyboard.press("ArrowRight");
    assert.deepEqual(await ring(), ["board", true, '""']);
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
    { name: "Right from the stock goes to the waste", from: [12, stockTop], key: "ArrowRight", to: [11, 0] },
    { name: "Down from the waste lands on the top card of the second column", from: [11, 0], key: "ArrowDown", to: [1, 3] },
    { name: "Down from the clubs lands on the top card of the sixth column", from: [9, -1], key: "ArrowDown", to: [5, 0] },
    { name: "Down from the diamonds lands on the top card of the seventh column", from: [10, 0], key: "ArrowDown", to: [6, 1] },
    { name: "Up from the fourth column goes to the spades", from: [3, 1], key: "ArrowUp", to: [7, 0] },
    { name: "Up from the empty fifth column goes to the hearts", from: [4, -1], key: "ArrowUp", to: [8, -1] },
    { name: "Up from the sixth column goes to the clubs", from: [5, 0], key: "ArrowUp", to: [9, -1] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from);
      await page.keyboard.press(c.key);
      assert.deepEqual(await spot(page), c.to);
      assert.deepEqual(await focus(page), { onSpot: true, marked: 1 });
      await done(page);
    });
  }
});

describe("jump keys", () => {
  const cases = [
    { name: "a column's number goes to its top card", from: [12, stockTop], keys: ["2"], to: [1, 3] },
    { name: "pressed again, to its lowest face-up card", from: [12, stockTop], keys: ["2", "2"], to: [1, 2] },
    { name: "and again, back to its top card", from: [12, stockTop], keys: ["2", "2", "2"], to: [1, 3] },
    { name: "from inside the column, to its top card", from: [3, 1], keys: ["4"], to: [3, 2] },
    { name: "an empty column's number goes to the column", from: [1, 3], keys: ["1"], to: [0, -1] },
    { name: "w goes to the waste", from: [1, 3], keys: ["w"], to: [11, 0] },
    { name: "s goes to the stock", from: [1, 3], keys: ["s"], to: [12, stockTop] },
    { name: "f goes to the spades home pile", from: [1, 3], keys: ["f"], to: [7, 0] },
    { name: "f again goes to the next home pile", from: [1, 3], keys: ["f", "f"], to: [8, -1] },
    { name: "f cycles back to the spades", from: [1, 3], keys: ["f", "f", "f", "f", "f"], to: [7, 0] },
    { name: "Home goes to a column's lowest face-up card", from: [1, 3], keys: ["Home"], to: [1, 2] },
    { name: "End goes to a column's top card", from: [1, 2], keys: ["End"], to: [1, 3] },
    { name: "Home in the upper row goes to the stock", from: [8, -1], keys: ["Home"], to: [12, stockTop] },
    { name: "End in the upper row goes to the diamonds", from: [12, stockTop], keys: ["End"], to: [10, 0] },
    { name: "a reading key leaves the place", from: [3, 1], keys: ["Shift+Digit2", "Shift+KeyW", "Shift+KeyF", "Shift+KeyS"], to: [3, 1] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.deepEqual(await spot(page), c.to);
      assert.deepEqual(await focus(page), { onSpot: true, marked: 1 });
      await done(page);
    });
  }
});

describe("n, where the selected card fits", () => {
  const cases = [
    { name: "goes over each pile the card fits, cycling", from: [2, 0], keys: ["Enter", "n", "n", "n"], places: [[0, -1], [4, -1], [0, -1]] },
    { name: "goes to the card it fits on", from: [5, 0], keys: ["Enter", "n"], places: [[1, 3]] },
    { name: "with nothing selected leaves the place", from: [5, 0], keys: ["n"], places: [[5, 0]] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from);
      const places = [];
      for (const key of c.keys) {
        await page.keyboard.press(key);
        if (key === "n") places.push(await spot(page));
      }
      assert.deepEqual(places, c.places);
      assert.equal((await getGame(page)).g.moves, 0, "n moves no card");
      await done(page);
    });
  }

  it("then Enter makes the move", async () => {
    const page = await openAt(5, 0);
    for (const key of ["Enter", "n", "Enter"]) await page.keyboard.press(key);
    const { g } = await getGame(page);
    assert.deepEqual([g.moves, g.p[1].at(-1), g.p[5]], [1, code("7D"), []]);
    await done(page);
  });
});

describe("m, where the card at the place fits", () => {
  const cases = [
    { name: "moves the seven of diamonds onto the eight of spades, the one pile it fits", from: [5, 0],
      moved: { 1: ["2C", "3C", "9H", "8S", "7D"], 5: [] }, sel: null, moves: 1 },
    { name: "moves the eight of spades, at the foot of its run, with the card on it, onto the nine of diamonds",
      more: { 1: ["2C", "3C", "8S", "7D"], 2: ["9D"], 5: [] }, from: [1, 2], moved: { 1: ["2C", "3C"], 2: ["9D", "8S", "7D"] }, sel: null, moves: 1 },
    { name: "selects the king of hearts, which fits on either empty column, and moves nothing", from: [2, 0], sel: [2, 0], moves: 0 },
    { name: "leaves a card that fits nowhere unselected", from: [1, 2], sel: null, moves: 0 },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from, c.more);
      await page.keyboard.press("m");
      const { g } = await getGame(page);
      assert.equal(g.moves, c.moves);
      for (const [a, cards] of Object.entries(c.moved ?? {})) assert.deepEqual(g.p[a], cards.map(code));
      assert.deepEqual(await page.evaluate(() => sel), c.sel);
      assert.deepEqual(await focus(page), { onSpot: true, marked: 1 }, "the focus is on the place");
      await done(page);
    });
  }
});

describe("the place after an action", () => {
  const cases = [
    { name: "a move leaves the place on the card it went onto, whose element stays",
      from: [5, 0], keys: ["Enter", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "Enter"], to: [1, 3], moves: 1 },
    { name: "a refused u leaves the place", from: [11, 0], keys: ["u"], to: [11, 0], moves: 0 },
    { name: "u sends the two of hearts home once its ace is there, and the place stays on the waste",
      more: { 8: ["AH"] }, from: [11, 0], keys: ["u"], to: [11, -1], moves: 1 },
    { name: "u sends a column's top card home, and the place stays in the column, on the card turned up",
      more: { 7: ["AS", "2S", "3S", "4S", "5S"] }, from: [6, 1], keys: ["u"], to: [6, 0], moves: 1, kept: true },
    { name: "u sends a column's top card home, and the place stays in the column, on the face-up card beneath",
      more: { 1: ["2D", "3D", "9H", "8S"], 3: ["5D", "QS", "JH", "10C"], 9: upTo("9C") }, from: [3, 3], keys: ["u"], to: [3, 2], moves: 1, kept: true },
    { name: "m moves a run's foot, and the place stays in the column, on the card turned up",
      more: { 1: ["2C", "3C", "8S", "7D"], 2: ["9D"], 5: [] }, from: [1, 2], keys: ["m"], to: [1, 1], moves: 1, kept: true },
    { name: "m moves a run's foot off the face-up card beneath it, and the place stays in the column, on that card",
      more: { 1: ["2C", "9D", "8S", "7D"], 2: ["9H"], 5: [] }, from: [1, 2], keys: ["m"], to: [1, 1], moves: 1, kept: true },
    { name: "m moves a column's only cards away, and the place stays on the column, now empty",
      more: { 1: ["2C", "3C", "5H"], 2: ["9H"], 4: ["8S", "7D"], 5: [] }, from: [4, 0], keys: ["m"], to: [4, -1], moves: 1, kept: true },
    { name: "Enter puts the selected king on the empty column at the place, which becomes the king's",
      from: [2, 0], keys: ["Enter", "1", "Enter"], to: [0, 0], moves: 1, keptFrom: [0, -1] },
    { name: "a draw keeps the place on the stock", from: [12, stockTop], keys: ["Enter"], to: [12, stockTop - 1], moves: 1 },
    { name: "an undo of a move returns the place to the nearest card left",
      from: [5, 0], keys: ["Enter", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "Enter", "z"], to: [1, 3], moves: 0 },
    { name: "a drawn card's undo leaves the place on the stock", from: [12, stockTop], keys: ["Enter", "z"], to: [12, stockTop], moves: 0 },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(...c.from, c.more);
      await page.evaluate(() => { window.placeBefore = placeElement(...spot); });
      for (const key of c.keys) {
        await page.keyboard.press(key);
        if (c.keptFrom && String(await spot(page)) === String(c.keptFrom)) await page.evaluate(() => { window.placeBefore = placeElement(...spot); });
      }
      assert.deepEqual(await spot(page), c.to);
      if (c.kept || c.keptFrom) assert.ok(await page.evaluate(() => placeElement(...spot) === placeBefore), "the place keeps its element");
      assert.equal((await getGame(page)).g.moves, c.moves);
      assert.deepEqual(await focus(page), { onSpot: true, marked: 1 }, "the focus is on the place");
      await done(page);
    });
  }
});

// The arrow key that brings the keyboard's place from `at` one step nearer to `to`, as a player
// finds it: left or right toward the pile that stands to that side on the screen, down from the
// upper row into a column, up out of a column into the upper row, and up or down a column's cards.
async function toward(page, [a, n], [b, m]) {
  const upper = !columns.includes(a);
  if (upper === columns.includes(b)) return upper ? "ArrowDown" : "ArrowUp";
  if (a !== b) return (await box(page, pile(b))).left < (await box(page, pile(a))).left ? "ArrowLeft" : "ArrowRight";
  return m < n ? "ArrowUp" : "ArrowDown";
}

// Presses arrow keys until the keyboard's place is pile b (card m in a column).
async function reach(page, b, m) {
  for (let i = 0; i < 40; i++) {
    const at = await spot(page);
    if (at[0] === b && (!columns.includes(b) || at[1] === m)) return;
    await page.keyboard.press(await toward(page, at, [b, m]));
  }
  throw new Error(`the keyboard did not reach ${b}/${m}`);
}

describe("a whole game by keyboard", () => {
  it("wins the known deal in Draw 1 with key presses alone, checking the game after each step", async () => {
    const page = await open(browser, { storage: [dealt(1), []] });
    while (!(await page.evaluate(() => board.contains(document.activeElement)))) await page.keyboard.press("Tab");
    for (let step = 0; !(await page.evaluate(() => won())); step++) {
      assert.ok(step < 200, "the game is won within the reach of undo");
      const before = (await getGame(page)).g, next = await page.evaluate(plan);
      if (next.kind === "stock") {
        await reach(page, stock);
        await page.keyboard.press("Enter");
      } else if (next.kind === "home") {
        await reach(page, next.a, next.n);
        await page.keyboard.press("u");
      } else {
        await reach(page, next.a, next.n);
        await page.keyboard.press(step % 2 ? "Enter" : " ");
        await reach(page, next.b, before.p[next.b].length - 1);
        await page.keyboard.press("Enter");
      }
      const after = (await getGame(page)).g;
      assertInvariants(after);
      assert.equal(after.moves, before.moves + 1, `step ${step}: ${JSON.stringify(next)} is one counted move`);
      if (next.kind === "stock") assert.notDeepEqual(after.p[11], before.p[11]);
      else assert.ok(after.p[next.b].includes(next.c), `step ${step}: the card went to pile ${next.b}`);
    }
    const { moves, score } = (await getGame(page)).g, time = await page.textContent("#time");
    assert.equal((await dialog(page)).title, "You won!");
    assert.equal(await page.getAttribute("#panel", "aria-description"), `${moves} moves, ${time}, ${score} points`);
    await done(page);
  });
});
