// The saved game in the core: the stored text and the check a stored text must pass to be taken as
// a game. The browser's tests restore a few of these by opening the page.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { twoMovesIn, damagedSave } from "../cards.mjs";
import { coreWith, current } from "./with.mjs";
import { loadCore } from "./core.mjs";

// A mid-game position with a two-step history, as the page would have saved it.
const { first, earlier, later, saved } = twoMovesIn;

// What the check makes of a stored text: the game it gives, null, or "throws".
const checked = text => loadCore().evaluate(t => {
  try {
    return checkSaved(t);
  } catch {
    return "throws";
  }
}, text);

describe("the stored text", () => {
  it("is compact JSON of [state, history] with the fields in order, and the same after undo makes a snapshot the game", () => {
    const core = coreWith(later, [first, earlier]);
    assert.equal(core.evaluate(() => savedText()), JSON.stringify(saved));
    core.evaluate(() => save());
    assert.equal(core.evaluate(() => localStorage.getItem("orvane1")), JSON.stringify(saved));
    core.evaluate(() => {
      takeBack();
      g.score = 99; // the snapshot is now the live game, which changes: its kept text must not be used
    });
    const { g, historyList } = current(core);
    assert.equal(core.evaluate(() => savedText()), JSON.stringify([g, historyList]));
  });

  it("passes the check whole, as a copy with the fields in order", () => {
    const shuffled = JSON.stringify([{ draw: 3, ...later }, [first, earlier]]);
    assert.deepEqual(checked(shuffled), saved);
    assert.deepEqual(checked(JSON.stringify([later, Array(200).fill(first)]))[1].length, 200, "a full 200-step history is taken");
  });
});

describe("a stored text that cannot be used", () => {
  const cases = [
    { name: "text that is not JSON", stored: "{not json", result: "throws" },
    { name: "JSON null", stored: null },
    { name: "an object instead of an array", stored: later },
    { name: "a state without its history", stored: [later] },
    { name: "a null history", stored: [later, null] },
    { name: "a third element", stored: [later, [], []] },
    { name: "a state without piles", stored: damagedSave(v => delete v[0].p) },
    { name: "twelve piles", stored: damagedSave(v => v[0].p.pop()) },
    { name: "a card twice", stored: damagedSave(v => v[0].p[12][0] = v[0].p[12][1]) },
    { name: "a card code 52", stored: damagedSave(v => v[0].p[12][0] = 52) },
    { name: "a card code as text", stored: damagedSave(v => v[0].p[12][0] = String(v[0].p[12][0])) },
    { name: "a card code with a fraction", stored: damagedSave(v => v[0].p[12][0] += 0.5) },
    { name: "six hidden counts", stored: damagedSave(v => v[0].hidden.pop()) },
    { name: "a column's top card face down", stored: damagedSave(v => v[0].hidden[1] = 3) },
    { name: "a hidden count on an empty column", stored: damagedSave(v => v[0].hidden[4] = 1) },
    { name: "a negative hidden count", stored: damagedSave(v => v[0].hidden[0] = -1) },
    { name: "face-up cards out of sequence", stored: damagedSave(v => v[0].p[0].reverse()) },
    { name: "a home pile not starting from the ace", stored: damagedSave(v => v[0].p[8].push(v[0].p[11].shift())) },
    { name: "a card on another suit's home pile", stored: damagedSave(v => { v[0].p[8] = v[0].p[7]; v[0].p[7] = []; }) },
    { name: "markup in the score", stored: damagedSave(v => v[0].score = "<img src=x onerror=\"document.title='owned'\">") },
    { name: "a score with a fraction", stored: damagedSave(v => v[0].score = 2.5) },
    { name: "negative moves", stored: damagedSave(v => v[0].moves = -1) },
    { name: "negative seconds", stored: damagedSave(v => v[0].seconds = -5) },
    { name: "Draw 2", stored: damagedSave(v => v[0].draw = 2) },
    { name: "a broken state in the history", stored: damagedSave(v => v[1][0].hidden = []) },
    { name: "a history of 201 states", stored: damagedSave(v => v[1] = Array(201).fill(first)) },
  ];
  for (const { name, stored, result = null } of cases) {
    it(name, () => {
      assert.equal(checked(typeof stored === "string" ? stored : JSON.stringify(stored)), result);
    });
  }
});
