// The page on first opening: a new deal shown and saved. The deal itself is tested in tests/core.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done } from "./harness.mjs";

const browser = useBrowser();

describe("first opening", () => {
  it("shows a new Draw 1 deal and saves it at once", async () => {
    const page = await open(browser);
    const view = await page.evaluate(() => ({
      g,
      stored: localStorage.getItem("orvane1"),
      counters: ["score", "moves", "time", "mode"].map(id => $("#" + id).textContent),
      disabled: ["undo", "auto", "hint", "fresh"].map(id => $("#" + id).disabled),
    }));
    assert.equal(view.g.draw, 1);
    assert.equal(view.g.p[12].length, 24);
    assert.equal(view.stored, JSON.stringify([view.g, []]));
    assert.deepEqual(view.counters, ["0", "0", "0:00", "Draw 1"]);
    assert.deepEqual(view.disabled, [true, true, false, false]);
    await done(page);
  });
});
