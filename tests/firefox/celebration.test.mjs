// The win's celebration in Firefox: a win by the mouse starts it around the open dialog and a key
// ends it, leaving nothing behind; with less motion asked for (Windows' "Show animations" off,
// which Firefox takes as this preference), a win starts none.
import { describe, it, after } from "node:test";
import assert from "node:assert/strict";
import { setGame, dialog } from "../page/harness.mjs";
import { endgame, winByTaps, frames, celebration, leftOver, buttonsUnderPointer } from "../page/celebrating.mjs";
import { launch, open, done, pointer } from "./firefox.mjs";

const browsers = [];
after(() => Promise.all(browsers.map(b => b.close())));

// Opens the end game in a Firefox started with the preferences `more`, and notes what the page
// holds before the win.
async function setUp(more) {
  const browser = await launch({ more });
  browsers.push(browser);
  const page = await open(browser);
  await setGame(page, endgame);
  page.before = await leftOver(page);
  await winByTaps(page, await pointer(page, "mouse"));
  assert.equal((await dialog(page)).title, "You won!");
  // the celebration starts once the king has landed home; with less motion there is none to wait for
  if (more["ui.prefersReducedMotion"]) await frames(page, 5);
  else await page.waitForFunction(() => document.getElementById("party"));
  return page;
}

describe("the win's celebration", () => {
  it("starts with a win around the open dialog, whose buttons stay under the pointer, and a key ends it", async () => {
    const page = await setUp({});
    assert.deepEqual(await celebration(page), { layer: true, hidden: "true", pressable: 0, cards: 52, running: true });
    assert.deepEqual(await buttonsUnderPointer(page), [true, true, true]);
    await page.keyboard.press("Shift");
    assert.deepEqual(await leftOver(page), page.before);
    assert.equal(await page.evaluate(() => panel.open), true);
    await done(page);
  });

  it("does not start when the player asked for less motion", async () => {
    const page = await setUp({ "ui.prefersReducedMotion": 1 });
    assert.equal(await page.evaluate(() => matchMedia("(prefers-reduced-motion: reduce)").matches), true);
    assert.deepEqual(await leftOver(page), page.before);
    await done(page);
  });
});
