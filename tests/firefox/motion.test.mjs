// Card flights in Firefox, by real mouse input: a card moved by two taps is seen travelling over
// several frames and leaves nothing behind; with the system's reduced motion nothing flies.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowsers, setGame, getGame } from "../page/harness.mjs";
import { tap, card, grip, box } from "../page/pointer.mjs";
import { fixture, watch, seen, rebuilt, copies, countAnimations } from "../page/flights.mjs";
import { launch, open, done, pointer } from "./firefox.mjs";

// A Firefox of its own, with the preferences given; closed after the file's tests.
const firefoxWith = useBrowsers(more => launch({ more }));

// Taps the seven, then the eight: the seven moves onto the eight.
async function sevenOnEight(page) {
  const mouse = await pointer(page, "mouse");
  await tap(mouse, await grip(page, card(0, 0)));
  await tap(mouse, await grip(page, card(1, 1)));
}

describe("card flights in Firefox", () => {
  it("a card moved by taps is seen between its places over several frames, and nothing is left", async () => {
    const page = await open(await firefoxWith());
    await setGame(page, fixture);
    const before = await box(page, card(0, 0));
    await watch(page);
    await sevenOnEight(page);
    const frames = await seen(page);
    const after = await box(page, card(1, 2)), way = Math.hypot(before.left - after.left, before.top - after.top);
    const between = frames.filter(f => {
      const far = Math.hypot(f.x - after.left, f.y - after.top);
      return far > 0.02 * way && far < 0.98 * way;
    });
    assert.ok(between.length >= 3, `seen between its places in ${between.length} frames`);
    assert.ok(await rebuilt(page), "the board is a full rebuild");
    assert.equal(await page.evaluate(copies), 0);
    await done(page);
  });

  it("with reduced motion, a move and a draw change the board at once and create no animation", async () => {
    const page = await open(await firefoxWith({ "ui.prefersReducedMotion": 1 }));
    assert.equal(await page.evaluate(() => reducedMotion()), true);
    await page.evaluate(countAnimations);
    await setGame(page, fixture);
    await sevenOnEight(page);
    await tap(await pointer(page, "mouse"), await grip(page, "#p12"));
    assert.equal((await getGame(page)).g.moves, 2);
    assert.deepEqual(await page.evaluate(() => [made, document.getAnimations().length, !!document.getElementById("flights")]), [0, 0, false]);
    await done(page);
  });
});
