// Two windows of the game on one saved game, as a second start of the launcher opens them: each
// takes over what the other stores, so closing them in either order keeps every move, their two
// clocks do not add up, and a clock save of the other window leaves a gesture alone.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, another, getGame } from "./harness.mjs";
import { pointer, card, grip } from "./pointer.mjs";

const browser = useBrowser();

// Two windows on a stopped clock, so that only the test moves time on. Each notes the last value
// it heard of under the key "sync", which the test uses as a marker (see `second`).
async function twoWindows() {
  const init = () => addEventListener("storage", e => { if (e.key === "sync") window.heard = e.newValue; });
  const a = await open(browser, { clock: true, init });
  const b = await another(a);
  return { A: a, B: b };
}

// What a window holds, as the text it would store.
const held = page => page.evaluate(() => JSON.stringify([g, historyList]));

// Waits until `page` holds the game `text`.
const holds = (page, text) => page.waitForFunction(t => JSON.stringify([g, historyList]) === t, text);

// Waits until window `to` has heard of every save of window `from` so far: storage events of one
// window reach the other in order, so once it has heard a new marker, it has heard them all.
async function heard(from, to) {
  const marker = String(Math.random());
  await from.evaluate(m => localStorage.setItem("sync", m), marker);
  await to.waitForFunction(m => window.heard === m, marker);
}

// Closes a window as a player does, so that it saves on the way out.
async function close(page) {
  const closed = new Promise(resolve => page.once("close", resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
}

describe("two windows closed in either order keep every move", () => {
  // Each play is a list of [window, button] clicks by the mouse; after each window's turn, the
  // other window must show the same game before play goes on.
  const plays = {
    "five moves in one": [["A", "#p12"], ["A", "#p12"], ["A", "#p12"], ["A", "#p12"], ["A", "#p12"]],
    "moves in both, and an undo": [["A", "#p12"], ["A", "#p12"], ["B", "#p12"], ["B", "#undo"], ["B", "#p12"], ["A", "#p12"]],
  };
  for (const [play, clicks] of Object.entries(plays)) {
    for (const order of [["A", "B"], ["B", "A"]]) {
      it(`${play}, then ${order.join(" closed before ")}`, async () => {
        const windows = await twoWindows();
        await holds(windows.B, await held(windows.A));
        for (const [w, button] of clicks) {
          await windows[w].click(button);
          const other = windows[w === "A" ? "B" : "A"];
          await holds(other, await held(windows[w]));
        }
        const last = JSON.parse(await held(windows.A));
        assert.equal(last[0].moves, clicks.filter(([, b]) => b === "#p12").length - clicks.filter(([, b]) => b === "#undo").length);
        for (const w of order) await close(windows[w]);
        assert.deepEqual([...windows.A.errors, ...windows.B.errors].map(String), []);
        const again = await another(windows.A);
        assert.deepEqual(await getGame(again), { g: last[0], historyList: last[1] });
        await done(again);
      });
    }
  }
});

describe("both clocks running", () => {
  // One second of both windows: each ticks once, in the order given, and each has heard of the
  // other's save before the next second.
  async function second({ A, B }, first = "A") {
    for (const page of first === "A" ? [A, B] : [B, A]) await page.evaluate(() => tick());
    await heard(A, B);
    await heard(B, A);
  }
  const seconds = page => page.evaluate(() => [g.seconds, $("#time").textContent]);

  // Both windows on one game with a counted move; B starts `behind` seconds behind A, as a window
  // opened between two clock saves of the other does.
  async function running(behind) {
    const windows = await twoWindows();
    await windows.A.click("#p12");
    await holds(windows.B, await held(windows.A));
    await windows.A.evaluate(s => { g.seconds = s; }, 10 + behind);
    await windows.B.evaluate(() => { g.seconds = 10; });
    return windows;
  }

  for (const behind of [0, 3]) {
    it(`count each second once, not once per window${behind ? ", and keep their own times" : ""}`, async () => {
      const windows = await running(behind);
      for (let s = 1; s <= 23; s++) await second(windows, s % 3 ? "A" : "B");
      assert.deepEqual([await seconds(windows.A), await seconds(windows.B)], [[33 + behind, "0:" + (33 + behind)], [33, "0:33"]]);
      await done(windows.B);
      await done(windows.A);
    });
  }

  it("a window whose clock stands takes the time the other window counts", async () => {
    const windows = await running(3);
    await windows.B.evaluate(() => menu("How to play", helpText, true));
    for (let s = 1; s <= 7; s++) await second(windows);
    assert.deepEqual([await seconds(windows.A), await seconds(windows.B)], [[20, "0:20"], [20, "0:20"]]);
    await done(windows.B);
    await done(windows.A);
  });
});

describe("a gesture and a dialog in the window that hears of a save", () => {
  it("a clock save of the other window leaves a drag running; a move ends it and keeps the dialog", async () => {
    const windows = await twoWindows();
    const { A, B } = windows;
    await A.click("#p12");
    await holds(B, await held(A));
    const p = await pointer(B, "mouse"), at = await grip(B, card(11, 0));
    await p.down(at.x, at.y);
    await p.move(at.x + 30, at.y + 30);
    await A.evaluate(() => { g.seconds = 4; tick(); }); // a fifth second: A saves its clock
    await heard(A, B);
    assert.deepEqual(await B.evaluate(() => [!!(drag && drag.cards), g.seconds]), [true, 0], "the drag goes on");
    await B.evaluate(() => menu("How to play", helpText, true));
    await A.click("#p12");
    await holds(B, await held(A));
    assert.deepEqual(await B.evaluate(() => [drag, panel.open, document.querySelectorAll(".moving").length]), [null, true, 0]);
    await p.up();
    await done(B);
    await done(A);
  });
});
