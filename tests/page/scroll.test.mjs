// A page taller than its window: a drag scrolled by the wheel while the cards are held, a drag
// held at the window's edge, which scrolls the page, and a finger that scrolls the page from the
// board where it lifts nothing. The glow and the drop go to the pile under the pointer, and the
// cards stay with the pointer.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame, nameOf } from "./harness.mjs";
import { pointer, tap, card, pile, box, grip, centre, hold, settled, landing, piles } from "./pointer.mjs";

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

// Late in a game: two columns of a king-to-two run on 5 and 6 face-down cards run below the window
// at every size but the tallest. The aces of spades and hearts are home and the ace of diamonds
// waits on the waste; columns 0 and 1 hold a card each, with felt below them.
const kingToTwo = (first, second) => ["K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"].map((r, k) => r + (k % 2 ? second : first));
const longRuns = game({
  0: ["KC"], 1: ["QC"], 5: ["AC", "2C", "3C", "4C", "5C", ...kingToTwo("S", "H")],
  6: ["6C", "7C", "8C", "9C", "10C", "JC", ...kingToTwo("H", "S")], 7: ["AS"], 8: ["AH"], 11: ["AD"],
}, { hidden: [0, 0, 0, 0, 0, 5, 6] });

// The windows players have in which the page runs below the window, each with its pointer.
const windows = [
  { name: "a laptop's app window, 1366x700", width: 1366, height: 700, kind: "mouse" },
  { name: "a wide, low window, 1600x500", width: 1600, height: 500, kind: "pen" },
  { name: "200% zoom, 683x350 at device scale 2", width: 683, height: 350, scale: 2, kind: "mouse" },
  { name: "a touch tablet, 1024x768", width: 1024, height: 768, kind: "touch" },
];

const scrolled = page => page.evaluate(() => scrollY);
const bottom = page => page.evaluate(() => document.documentElement.scrollHeight - innerHeight);

// Opens the page at window w on `state`, scrolled to `to` ("top" or "bottom").
async function openScrolled(w, state, to) {
  const page = await open(browser, { width: w.width, height: w.height, scale: w.scale, touch: w.kind === "touch" });
  await setGame(page, state);
  await page.evaluate(down => scrollTo(0, down ? document.documentElement.scrollHeight : 0), to === "bottom");
  return [page, await pointer(page, w.kind)];
}

// Takes hold of the card `from` and drags it until the pointer rests at height y of the window,
// then lets the page's frames run for `ms` milliseconds with the pointer held still.
async function holdAt(page, p, from, y, ms) {
  const start = await grip(page, from);
  await p.down(start.x, start.y);
  await p.move(start.x + 12, start.y - 12);
  await p.move(start.x + 12, y);
  await page.clock.runFor(ms);
  return start.x + 12;
}

describe("a scroll by script during a finger's drag", () => {
  it("keeps the card under the finger and moves the glow to the pile now beneath it", async () => {
    const tablet = windows[3];
    const [page, p] = await openScrolled(tablet, longRuns, "bottom");
    const foot = await centre(page, card(6, 17));
    await page.evaluate(() => scrollTo(0, 0));
    const start = await grip(page, card(11, 0));
    await p.down(start.x, start.y);
    await p.move(start.x + 12, start.y + 12);
    await p.move(foot.x, foot.y);
    const before = await offset(page, card(11, 0), foot);
    await page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
    await page.waitForFunction(() => document.querySelector(".landing") !== null && !!document.querySelector(".landing").closest("#p6"));
    assert.equal(await landing(page), "p6/17");
    const after = await offset(page, card(11, 0), foot);
    assert.ok(after.every((v, i) => Math.abs(v - before[i]) < 1), `the card keeps its place under the finger: ${before} then ${after}`);
    await p.up();
    assert.deepEqual(await piles(page, [6, 11]), { 6: [...longRuns.p[6].map(nameOf), "AD"], 11: [] });
    await done(page);
  });
});

describe("a drag held at the window's edge scrolls the page", () => {
  for (const w of windows) {
    it(`${w.name}: ${w.kind}, up from the foot of a long column to its home pile`, async () => {
      const [page, p] = await openScrolled(w, longRuns, "bottom");
      assert.ok((await box(page, card(8, 0))).bottom < 0, "the home pile lies above the window");
      const x = await holdAt(page, p, card(5, 16), 3, 2000);
      assert.equal(await scrolled(page), 0, "the page has scrolled to its top");
      assert.ok((await box(page, card(8, 0))).top >= 0, "the home pile is in view");
      const to = await centre(page, card(8, 0));
      await p.move(x, to.y);
      await p.move(to.x, to.y);
      assert.equal(await landing(page), "p8/0");
      await p.up();
      assert.deepEqual(await piles(page, [5, 8]), { 5: longRuns.p[5].slice(0, -1).map(nameOf), 8: ["AH", "2H"] });
      await settled(page);
      await done(page);
    });

    it(`${w.name}: ${w.kind}, down from the waste to the foot of a long column`, async () => {
      const [page, p] = await openScrolled(w, longRuns, "top");
      const foot = card(6, 17), end = await bottom(page);
      assert.ok((await box(page, foot)).top > w.height, "the column's foot lies below the window");
      const x = await holdAt(page, p, card(11, 0), w.height - 3, 2000);
      assert.equal(await scrolled(page), end, "the page has scrolled to its end, which the dragged card does not stretch");
      const to = await centre(page, foot);
      assert.ok(to.y < w.height, "the column's foot is in view");
      await p.move(x, to.y);
      await p.move(to.x, to.y);
      assert.equal(await landing(page), "p6/17");
      await p.up();
      assert.deepEqual((await piles(page, [6, 11])), { 6: [...longRuns.p[6].map(nameOf), "AD"], 11: [] });
      await settled(page);
      await done(page);
    });
  }

  it("the page scrolls smoothly, faster nearer the edge, and stops when the pointer leaves the band", async () => {
    const [page, p] = await openScrolled(windows[0], longRuns, "bottom");
    const start = await grip(page, card(5, 16));
    await p.down(start.x, start.y);
    await p.move(start.x + 12, start.y - 12);
    const stepsAt = async y => {
      await p.move(start.x + 12, y);
      const steps = [];
      for (let i = 0; i < 6; i++) {
        const before = await scrolled(page);
        await page.clock.runFor(16);
        steps.push(before - await scrolled(page));
      }
      return steps;
    };
    const deep = await stepsAt(4), shallow = await stepsAt(60), outside = await stepsAt(200);
    assert.ok(deep.every(s => s > 0 && s <= 16), `a frame's step at the edge is at most about a window height a second: ${deep}`);
    assert.ok(shallow.every(s => s > 0) && shallow.reduce((x, y) => x + y) < deep.reduce((x, y) => x + y) / 2, `slower further in: ${shallow} against ${deep}`);
    assert.deepEqual(outside, [0, 0, 0, 0, 0, 0], "outside the band the page stands");
    await p.up();
    await done(page);
  });

  it("the opening deal fits a laptop's app window of 1366 by 700 px, with nothing to scroll", async () => {
    const page = await open(browser, { width: 1366, height: 700 });
    assert.equal(await bottom(page), 0);
    await done(page);
  });

  it("a board that fits its window never scrolls during a drag", async () => {
    const page = await open(browser, { width: 1920, height: 1080 });
    const p = await pointer(page, "mouse");
    const from = await grip(page, card(6, 6));
    await p.down(from.x, from.y);
    await p.move(from.x, from.y + 20);
    await p.move(from.x, 1078);
    await page.clock.runFor(1000);
    await p.move(from.x, 2);
    await page.clock.runFor(1000);
    assert.equal(await scrolled(page), 0);
    await p.up();
    await settled(page);
    await done(page);
  });
});

describe("a finger on the board scrolls the page where it lifts nothing", () => {
  const tablet = windows[3];

  // Swipes a finger from `from` by dy in steps of 20 px, then lifts it.
  async function swipe(p, from, dy) {
    await p.down(from.x, from.y);
    for (let k = 1; k <= Math.abs(dy) / 20; k++) await p.move(from.x, from.y + Math.sign(dy) * 20 * k);
    await p.up();
  }

  const cases = [
    { name: "on the felt below a short column", at: async page => ({ x: (await centre(page, pile(0))).x, y: 700 }) },
    { name: "on a face-down card", at: page => grip(page, card(6, 2)) },
    { name: "on an empty column", at: page => centre(page, pile(2)) },
    { name: "on the stock, which draws nothing", at: page => centre(page, pile(12)) },
  ];
  for (const c of cases) {
    it(`a swipe ${c.name} scrolls the page by the finger's travel and changes nothing in the game`, async () => {
      const [page, p] = await openScrolled(tablet, longRuns, "top");
      const before = await getGame(page), from = await c.at(page);
      await swipe(p, from, -200);
      const by = await scrolled(page);
      assert.ok(by >= 100, `scrolled by ${by} px for a 200 px swipe`);
      assert.deepEqual(await getGame(page), before);
      assert.deepEqual(await page.evaluate(() => [sel, drag]), [null, null]);
      await swipe(p, await c.at(page), 200);
      assert.equal(await scrolled(page), 0, "and back");
      await done(page);
    });
  }

  it("a finger still drags a card, and still taps", async () => {
    const [page, p] = await openScrolled(tablet, longRuns, "top");
    const from = await grip(page, card(0, 0)), to = await centre(page, pile(2));
    await p.down(from.x, from.y);
    for (let k = 1; k <= 10; k++) await p.move(from.x + (to.x - from.x) * k / 10, from.y + (to.y - from.y) * k / 10);
    await p.up();
    assert.deepEqual(await piles(page, [0, 2]), { 0: [], 2: ["KC"] });
    assert.equal(await scrolled(page), 0);
    await tap(p, await centre(page, pile(12)));
    assert.equal((await getGame(page)).g.p[11].length, 2, "a tap on the stock draws");
    await done(page);
  });
});
