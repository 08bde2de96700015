// Taps on the board with a mouse and with a finger: selecting a card and tapping its destination,
// the double tap that sends a card home, the stock, the finger's reach beside the piles, and the
// presses that must do nothing.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame } from "./harness.mjs";
import { pointer, tapOn, card, pile, grip, box, piles } from "./pointer.mjs";

const browser = useBrowser();

// A king with a queen on it, a nine on two face-down cards, an empty column, an ace and a seven
// alone, two hearts home and an eight on the waste; the other cards are in the stock.
const fixture = () => game({ 0: ["KS", "QH"], 1: ["5C", "10D", "9C"], 3: ["AS"], 4: ["7D"], 8: ["AH", "2H"], 11: ["8H"] },
  { hidden: [0, 2, 0, 0, 0, 0, 0] });

// Opens the page on `state` with a pointer of the given kind. The page's clock stands still, so
// only `page.clock.fastForward` lets time pass between two taps, however slow the machine is.
async function setUp(kind, state = fixture(), init) {
  const page = await open(browser, { touch: kind === "touch", init });
  await setGame(page, state);
  return [page, await pointer(page, kind)];
}

const selection = page => page.evaluate(() => sel);

const kinds = ["mouse", "touch"];

describe("tap to move", () => {
  // The first tap selects a card; the second one names the destination.
  const cases = [
    { name: "a tap on the top card of a pile that accepts the selection moves it there",
      taps: [[11, 0], [1, 2]], sel: null, piles: { 1: ["5C", "10D", "9C", "8H"], 11: [] } },
    { name: "a tap on a face-down card of that pile moves it there as well",
      taps: [[11, 0], [1, 1]], sel: null, piles: { 1: ["5C", "10D", "9C", "8H"], 11: [] } },
    { name: "a tap on an empty column moves a selected king with the queen on it",
      taps: [[0, 0], [2, null]], sel: null, piles: { 0: [], 2: ["KS", "QH"] } },
    { name: "a tap on a face-up card of a pile that refuses the selection selects that card",
      taps: [[11, 0], [4, 0]], sel: [4, 0], piles: { 4: ["7D"], 11: ["8H"] } },
    { name: "a tap on a face-down card of a pile that refuses the selection only clears it",
      taps: [[4, 0], [1, 0]], sel: null, piles: { 1: ["5C", "10D", "9C"], 4: ["7D"] } },
    { name: "a tap on an empty pile that refuses the selection only clears it",
      taps: [[4, 0], [5, null]], sel: null, piles: { 4: ["7D"], 5: [] } },
    { name: "a tap on the stock draws and drops the selection",
      taps: [[4, 0], [12, null]], sel: null, piles: { 4: ["7D"], 11: ["8H", "KD"] } },
  ];
  for (const kind of kinds) {
    for (const { name, taps, sel, piles: expected } of cases) {
      it(`${kind}: ${name}`, async () => {
        const [page, p] = await setUp(kind);
        await tapOn(page, p, taps[0]);
        assert.deepEqual(await selection(page), taps[0]);
        await tapOn(page, p, taps[1]);
        assert.deepEqual(await selection(page), sel);
        assert.deepEqual(await piles(page, Object.keys(expected).map(Number)), expected);
        await done(page);
      });
    }
  }
});

describe("double tap", () => {
  // Each tap comes `after` so many milliseconds of the page's clock; `sels` is the selection
  // after each tap.
  const cases = [
    { name: "a second tap on a card 499 ms after the first sends it home",
      taps: [{ at: [3, 0], after: 0 }, { at: [3, 0], after: 499 }], sels: [[3, 0], null], piles: { 3: [], 7: ["AS"] } },
    { name: "a second tap 500 ms after the first only deselects the card",
      taps: [{ at: [3, 0], after: 0 }, { at: [3, 0], after: 500 }], sels: [[3, 0], null], piles: { 3: ["AS"], 7: [] } },
    { name: "after a pause, two quick taps deselect the card and select it again",
      taps: [{ at: [3, 0], after: 0 }, { at: [3, 0], after: 500 }, { at: [3, 0], after: 1 }],
      sels: [[3, 0], null, [3, 0]], piles: { 3: ["AS"], 7: [] } },
    { name: "three quick taps on a card that cannot go home select, deselect and select it",
      taps: [{ at: [4, 0], after: 0 }, { at: [4, 0], after: 100 }, { at: [4, 0], after: 100 }],
      sels: [[4, 0], null, [4, 0]], piles: { 4: ["7D"], 10: [] } },
    { name: "a double tap on the top card of a home pile deselects it and moves nothing",
      taps: [{ at: [8, 1], after: 0 }, { at: [8, 1], after: 100 }], sels: [[8, 1], null], piles: { 8: ["AH", "2H"] } },
  ];
  for (const kind of kinds) {
    for (const { name, taps, sels, piles: expected } of cases) {
      it(`${kind}: ${name}`, async () => {
        const [page, p] = await setUp(kind);
        const seen = [];
        for (const { at, after } of taps) {
          if (after) await page.clock.fastForward(after);
          await tapOn(page, p, at);
          seen.push(await selection(page));
        }
        assert.deepEqual(seen, sels);
        assert.deepEqual(await piles(page, Object.keys(expected).map(Number)), expected);
        await done(page);
      });
    }
  }
});

describe("stock", () => {
  // The pointer goes down on the stock, travels by the offsets of `path` from the press point,
  // and is released at the last of them. `counts` are the waste's and the stock's cards and the
  // counted moves afterwards; the fixture starts with 1 card on the waste and 42 in the stock.
  const cases = [
    { name: "a mouse released 14 px from its press on the stock draws", kind: "mouse", path: [[14, 0]], counts: [2, 41, 1] },
    { name: "a mouse released 15 px away draws nothing", kind: "mouse", path: [[15, 0]], counts: [1, 42, 0] },
    { name: "a finger that strays and comes back to 14 px away draws", kind: "touch", path: [[60, 90], [0, 14]], counts: [2, 41, 1] },
    { name: "a finger released 15 px away draws nothing", kind: "touch", path: [[0, -15]], counts: [1, 42, 0] },
    { name: "a tap on the empty stock turns the waste over into it", kind: "mouse", path: [],
      state: game({ 0: ["KS"] }, { rest: 11 }), counts: [0, 51, 1] },
  ];
  for (const { name, kind, path, state, counts } of cases) {
    it(name, async () => {
      const [page, p] = await setUp(kind, state);
      const { x, y } = await grip(page, pile(12));
      await p.down(x, y);
      for (const [dx, dy] of path) await p.move(x + dx, y + dy);
      await p.up();
      const { g } = await getGame(page);
      assert.deepEqual([g.p[11].length, g.p[12].length, g.moves], counts);
      await done(page);
    });
  }
});

describe("a finger beside the piles", () => {
  // A touch outside every pile element takes the nearest pile less than 10 px away, between the
  // pile's top and the bottom of its last card. A selection made before shows whether the press
  // picked nothing (it is cleared at once) or picked a card (the tap selects that card).
  const right = (a, by) => async page => {
    const r = await box(page, pile(a));
    return { x: r.right + by, y: r.top + r.height / 2 };
  };
  const between = (a, b) => async page => {
    const [l, r] = [await box(page, pile(a)), await box(page, pile(b))];
    return { x: (l.right + r.left) / 2, y: l.top + l.height / 2 };
  };
  const below = a => async page => {
    const r = await box(page, card(a, 0));
    return { x: r.left + r.width / 2, y: r.bottom + 5 };
  };
  const cases = [
    { name: "9 px right of the waste it picks the waste's top card", at: right(11, 9), pick: [11, 0] },
    { name: "10 px right of the waste it picks nothing and clears the selection", at: right(11, 10), pick: null },
    { name: "midway between two columns it picks the left one's card", at: between(3, 4), pick: [3, 0] },
    { name: "midway between the stock and the waste it picks the waste", at: between(12, 11), pick: [11, 0] },
    { name: "below the last card of a column it picks nothing", at: below(4), pick: null },
  ];
  for (const { name, at, pick } of cases) {
    it(name, async () => {
      const [page, p] = await setUp("touch");
      await tapOn(page, p, [4, 0]);
      const { x, y } = await at(page);
      await p.down(x, y);
      assert.deepEqual(await page.evaluate(() => drag && [drag.a, drag.n]), pick);
      await p.up();
      assert.deepEqual(await selection(page), pick);
      await done(page);
    });
  }
});

describe("presses that do nothing", () => {
  // Records whether each context menu event reached the window with its default action prevented.
  const recordMenus = () => {
    window.menus = [];
    addEventListener("contextmenu", e => menus.push(e.defaultPrevented));
  };
  // The press starts on the waste's eight and ends on the nine that would take it.
  const cases = [
    { name: "a secondary press dragged onto a destination moves nothing and opens no context menu", button: "right", prevented: [true] },
    { name: "a middle press dragged onto a destination moves nothing", button: "middle", prevented: [] },
  ];
  for (const { name, button, prevented } of cases) {
    it(name, async () => {
      const [page, p] = await setUp("mouse", fixture(), recordMenus);
      await tapOn(page, p, [4, 0]);
      const { x, y } = await grip(page, card(11, 0));
      await page.mouse.move(x, y);
      await page.mouse.down({ button });
      assert.equal(await page.evaluate(() => drag), null);
      const to = await grip(page, card(1, 2));
      await page.mouse.move(to.x, to.y + 60);
      assert.equal(await page.locator(".moving").count(), 0);
      await page.mouse.up({ button });
      assert.deepEqual(await page.evaluate(() => [sel, menus, g.moves]), [[4, 0], prevented, 0]);
      await done(page);
    });
  }
});
