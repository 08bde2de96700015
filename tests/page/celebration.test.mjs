// The win's celebration around the open win dialog, with motion on: it starts with a win by real
// input, moves, leaves the dialog seen and its buttons usable, ends at once on a key or a press
// (the press still acting), ends by itself, and leaves nothing behind. With less motion asked
// for, there is none.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, setGame, dialog } from "./harness.mjs";
import { pointer, tap, centre } from "./pointer.mjs";
import { random } from "./seeded.mjs";
import { endgame, winByTaps, frames, celebration, leftOver, buttonsUnderPointer } from "./celebrating.mjs";
import { slowDown } from "./flights.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Ways to make the winning move: a tap on the king and a tap on its home pile, or the keys.
const wins = {
  mouse: async page => winByTaps(page, await pointer(page, "mouse")),
  keys: async page => {
    await page.focus("#help");
    for (const key of ["Tab", "ArrowRight", "u"]) await page.keyboard.press(key);
  },
};

// Makes the winning move by the mouse and waits for the celebration's first frame.
async function winAndWait(page) {
  await wins.mouse(page);
  await page.waitForFunction(() => $("#party"));
}

// Opens the page on the end game, the page's randomness seeded so that every run sees the same
// flights, and notes how many elements the body holds before the win. Every animation runs at a
// quarter of its speed unless `fast`, so that a busy machine never sees the celebration end before
// the test has looked at it.
async function setUp({ fast = false, ...options } = {}) {
  const page = await open(browser, { init: `Math.random = (${random})(15)`, clock: false, ...options }); // frame callbacks sample the cards
  await setGame(page, endgame);
  if (!fast) await slowDown(page, 0.25);
  page.before = await leftOver(page);
  return page;
}

// Fails unless nothing of the celebration is left: no element, no animation.
async function assertGone(page) {
  assert.deepEqual(await leftOver(page), page.before);
}

// The positions of the celebration's cards in each of `count` frames the page draws.
function framesOfCards(page, count) {
  return page.evaluate(count => new Promise(resolve => {
    const frames = [];
    const sample = () => {
      frames.push([...document.querySelectorAll("#party .card")].map(el => {
        const r = el.getBoundingClientRect();
        return [Math.round(r.left), Math.round(r.top)];
      }).join(" "));
      if (frames.length < count) requestAnimationFrame(sample);
      else resolve(frames);
    };
    requestAnimationFrame(sample);
  }), count);
}

describe("the win's celebration", () => {
  for (const [name, winning] of Object.entries(wins)) {
    it(`starts with a win by the ${name} around the open dialog, whose buttons stay under the pointer, and moves`, async () => {
      const page = await setUp();
      await winning(page);
      assert.equal((await dialog(page)).title, "You won!");
      await page.waitForFunction(() => $("#party"));
      assert.deepEqual(await celebration(page), { layer: true, hidden: "true", pressable: 0, cards: 52, running: true });
      assert.deepEqual(await buttonsUnderPointer(page), [true, true, true]);
      const frames = await framesOfCards(page, 5);
      for (let k = 1; k < frames.length; k++) assert.notEqual(frames[k], frames[k - 1], `the cards moved between frames ${k - 1} and ${k}`);
      await done(page);
    });
  }

  const endings = [
    { name: "a key press ends it at once and the dialog stays open", act: page => page.keyboard.press("Shift"),
      after: { open: true, draw: 1, moves: 97 } },
    { name: "a mouse press on New game · Draw 3 ends it, and the button deals the new game",
      act: async page => tap(await pointer(page, "mouse"), await centre(page, "#panel button:nth-of-type(2)")),
      after: { open: false, draw: 3, moves: 0 } },
    { name: "a touch on Close ends it, and the button closes the dialog",
      act: async page => tap(await pointer(page, "touch"), await centre(page, "#panel button:nth-of-type(3)")),
      after: { open: false, draw: 1, moves: 97 }, touch: true },
    { name: "left alone, it ends by itself within a few seconds", fast: true,
      act: page => page.waitForFunction(() => !$("#party") && !document.getAnimations().length, null, { timeout: 20_000 }),
      after: { open: true, draw: 1, moves: 97 } },
  ];
  for (const c of endings) {
    it(`${c.name}, leaving nothing behind`, async () => {
      const page = await setUp({ touch: c.touch, fast: c.fast });
      await winAndWait(page);
      assert.equal((await celebration(page)).running, true);
      await c.act(page);
      await assertGone(page);
      assert.deepEqual(await page.evaluate(() => ({ open: panel.open, draw: g.draw, moves: g.moves })), c.after);
      await done(page);
    });
  }

  it("never draws over the dialog: paused while cards pass behind it, the dialog looks as it does without them", async () => {
    const page = await setUp();
    await winAndWait(page);
    const crossing = await page.evaluate(() => {
      const d = panel.getBoundingClientRect(), animations = document.getAnimations();
      const over = r => r.right > d.left && r.left < d.right && r.bottom > d.top && r.top < d.bottom;
      for (const a of animations) a.pause();
      for (let t = 0; t < 4000; t += 50) {
        for (const a of animations) a.currentTime = t;
        const behind = [...document.querySelectorAll("#party .card")].filter(el => over(el.getBoundingClientRect())).length;
        if (behind >= 3) return behind;
      }
      return 0;
    });
    assert.ok(crossing >= 3, "cards pass behind the dialog");
    const clip = await page.$eval("#panel", el => { // the dialog within its rounded corners
      const r = el.getBoundingClientRect(), round = parseFloat(getComputedStyle(el).borderRadius);
      return { x: r.left + round, y: r.top + round, width: r.width - 2 * round, height: r.height - 2 * round };
    });
    const withCards = await page.screenshot({ clip });
    await page.evaluate(() => { $("#party").style.visibility = "hidden"; });
    assert.ok(withCards.equals(await page.screenshot({ clip })), "the dialog shows nothing of the cards");
    await done(page);
  });

  it("runs for a win made again before the closed dialog's close event arrives", async () => {
    const page = await setUp();
    await winAndWait(page);
    await page.evaluate(() => { // in one task, so the close event comes after the second win
      panel.close();
      undo();
      move(11, 0, 10);
    });
    await page.waitForFunction(() => $("#party"));
    assert.equal((await celebration(page)).running, true);
    await done(page);
  });

  it("does not start when the player asked for less motion", async () => {
    const page = await setUp();
    await page.emulateMedia({ reducedMotion: "reduce" });
    await wins.mouse(page);
    assert.equal((await dialog(page)).title, "You won!");
    await frames(page, 5);
    await assertGone(page);
    await done(page);
  });
});
