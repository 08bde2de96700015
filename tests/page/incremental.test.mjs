// A render touches only what changed: the piles a move leaves alone keep their elements, and the
// board always equals a rebuild from scratch of the same game.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, game, setGame } from "./harness.mjs";
import { pointer, grip, card } from "./pointer.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The eight of spades on a face-down card in column 3, the nine of hearts alone in column 5.
const start = game({ 2: ["4D", "8S"], 4: ["9H"], 11: ["2H"] }, { hidden: [0, 0, 1, 0, 0, 0, 0], rest: 12 });

// Tags every pile element, then answers after `act` which piles have new elements, and whether the
// board equals a rebuild from scratch.
async function changed(page, act) {
  await page.evaluate(() => { for (const el of board.children) el.kept = true; });
  await act(page);
  return page.evaluate(() => {
    const rebuilt = document.createElement("div");
    rebuilt.append(...fullBoard());
    return {
      renewed: [...board.children].filter(el => !el.kept).map(el => el.id || "spacer"),
      same: board.innerHTML === rebuilt.innerHTML,
    };
  });
}

describe("what a render renews", () => {
  const cases = [
    { name: "a move renews its two piles only", act: page => page.evaluate(() => move(2, 1, 4)), renewed: ["p2", "p4"] },
    { name: "a draw renews the stock and the waste", act: page => page.evaluate(() => draw()), renewed: ["p12", "p11"] },
    { name: "a refused move renews nothing", act: page => page.evaluate(() => move(4, 0, 2)), renewed: [] },
    { name: "an undo renews what the move had changed", act: async page => {
      await page.evaluate(() => move(2, 1, 4));
      await page.evaluate(() => { for (const el of board.children) el.kept = true; });
      await page.keyboard.press("z");
    }, renewed: ["p2", "p4"] },
    { name: "a drag let go where nothing takes it renews nothing and leaves no trace", act: async page => {
      const p = await pointer(page, "mouse"), at = await grip(page, card(2, 1));
      await p.down(at.x, at.y);
      await p.move(at.x + 200, at.y + 300);
      await p.up();
      await page.evaluate(() => render());
    }, renewed: [] },
    { name: "a change of width renews every column", act: page => page.setViewportSize({ width: 600, height: 800 }),
      renewed: ["p0", "p1", "p2", "p3", "p4", "p5", "p6"] },
    { name: "a new game renews every pile but the home piles, empty before and after", act: page => page.evaluate(() => start(deal(1))),
      renewed: ["p12", "p11", "p0", "p1", "p2", "p3", "p4", "p5", "p6"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser);
      await setGame(page, start);
      assert.deepEqual(await changed(page, c.act), { renewed: c.renewed, same: true });
      await done(page);
    });
  }
});
