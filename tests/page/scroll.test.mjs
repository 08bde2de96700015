// A drag on a window shorter than the board, scrolled by the wheel while the cards are held: the
// glow and the drop go to the pile under the pointer, and the cards stay with the pointer.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame } from "./harness.mjs";
import { pointer, card, grip, centre, hold, settled, landing, piles } from "./pointer.mjs";

const browser = useBrowser();

// Column 6 runs from the king of hearts down over eight face-down cards, far below the fold of a
// 600 px high window; the two of spades lies at its bottom or on the waste, and its ace is home.
const run = ["KH", "QS", "JH", "10S", "9H", "8S", "7H", "6S", "5H", "4S", "3H"];
const column = ["KS", "KC", "QC", "JC", "10C", "9C", "8C", "7C", ...run];
const hidden = [0, 0, 0, 0, 0, 0, 8];

// Scrolls the page by the wheel at the pointer's place and waits until it has come to the top
// (down false) or the bottom (down true).
async function wheel(page, down) {
  await page.mouse.wheel(0, down ? 2000 : -2000);
  await page.waitForFunction(down => scrollY === (down ? document.documentElement.scrollHeight - innerHeight : 0), down);
}

// The leading card's centre relative to the pointer.
async function offset(page, selector, at) {
  const c = await centre(page, selector);
  return [c.x - at.x, c.y - at.y];
}

describe("a wheel scroll during a mouse drag", () => {
  const cases = [
    { name: "up from the bottom of a long column to the home pile", state: game({ 6: [...column, "2S"], 7: ["AS"] }, { hidden }),
      from: card(6, 19), startDown: true, to: card(7, 0), glow: "p7/0", piles: { 6: column, 7: ["AS", "2S"] } },
    { name: "down from the waste to the bottom of a long column", state: game({ 6: column, 7: ["AS"], 11: ["2S"] }, { hidden }),
      from: card(11, 0), startDown: false, to: card(6, 18), glow: "p6/18", piles: { 6: [...column, "2S"], 11: [] } },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser, { width: 1366, height: 600 });
      await setGame(page, c.state);
      assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight + 100), "the board runs below the fold");
      const p = await pointer(page, "mouse");
      if (c.startDown) await wheel(page, true);
      const start = await grip(page, c.from);
      await p.down(start.x, start.y);
      const held = { x: start.x + 10, y: start.y + 10 };
      await p.move(held.x, held.y);
      const before = await offset(page, c.from, held);
      await hold(page);
      await wheel(page, !c.startDown);
      const to = await centre(page, c.to);
      await p.move(to.x, to.y);
      assert.equal(await landing(page), c.glow);
      const after = await offset(page, c.from, to);
      assert.ok(after.every((v, i) => Math.abs(v - before[i]) < 1), `the card keeps its place under the pointer: ${before} then ${after}`);
      await p.up();
      assert.deepEqual(await piles(page, Object.keys(c.piles).map(Number)), c.piles);
      await settled(page);
      await done(page);
    });
  }
});
