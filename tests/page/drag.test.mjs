// Dragging cards with mouse, pen and finger: when a press becomes a drag, which destination
// glows and receives the cards, how a drag ends early, and that a drag reads no layout once it
// has begun. Every drag test ends by checking that no card or pile keeps a mark of the drag.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, getGame } from "./harness.mjs";
import { pointer, flick, card, pile, grip, centre, box, hold, settled, landing, piles } from "./pointer.mjs";

const browser = useBrowser();

// A run of three on a face-down card, a ten to take it, a king on a face-down card and two empty
// columns for it, a seven for the waste's six and a four for the three on the hearts' home pile.
const fixture = () => game({
  1: ["4S", "9H", "8S", "7H"], 3: ["10C"], 4: ["7S"], 5: ["4C"], 6: ["8C", "KD"],
  7: ["AS"], 8: ["AH", "2H", "3H"], 11: ["6D"],
}, { hidden: [0, 1, 0, 0, 0, 0, 1] });

// Opens the page on `state` with a pointer of the given kind.
async function setUp(kind, state = fixture(), options = {}) {
  const page = await open(browser, { touch: kind === "touch", ...options });
  await setGame(page, state);
  return [page, await pointer(page, kind)];
}

// The translation of a dragged card's transform as [x, y] in px, or null when it has none.
function shift(page, selector) {
  return page.$eval(selector, el => {
    const m = /^translate3d\((\S+)px, (\S+)px, 0px\)$/.exec(el.style.transform);
    return m && [+m[1], +m[2]];
  });
}

function assertNear(actual, expected) {
  assert.ok(actual && actual.every((v, i) => Math.abs(v - expected[i]) < 1e-3), `${actual} is not ${expected}`);
}

// The current game state.
const current = async page => (await getGame(page)).g;

describe("start of a drag", () => {
  // The pointer goes down on the waste's six with the seven of column 4 selected, moves `by` px
  // to the right and is released there. Below the threshold it is a tap, which selects the six;
  // from the threshold on, the six follows the pointer (a finger's card rises by the touch
  // lift), the selection goes, and the release inside the dead zone moves nothing.
  const cases = [
    { kind: "mouse", by: 3, drags: false },
    { kind: "mouse", by: 4, drags: true },
    { kind: "pen", by: 3, drags: false },
    { kind: "pen", by: 4, drags: true },
    { kind: "touch", by: 7, drags: false },
    { kind: "touch", by: 8, drags: true },
    { kind: "touch", by: 8, drags: true, width: 500 },
  ];
  for (const { kind, by, drags, width } of cases) {
    const where = width ? ` in a window ${width} px wide` : "";
    it(`${kind}: ${by} px from the press ${drags ? "starts a drag" : "is still a press"}${where}`, async () => {
      const [page, p] = await setUp(kind, fixture(), { width });
      const { x, y } = await grip(page, pile(4));
      await p.down(x, y);
      await p.up();
      const six = card(11, 0), at = await centre(page, six);
      await p.down(at.x, at.y);
      await p.move(at.x + by, at.y);
      if (drags) {
        const lift = kind === "touch" ? Math.min(40, 0.42 * (await box(page, six)).height) : 0;
        assertNear(await shift(page, six), [by, -lift]);
        assert.deepEqual(await page.evaluate(() => [sel, document.querySelectorAll(".moving").length]), [null, 1]);
        await hold(page);
      } else {
        assert.equal(await shift(page, six), null);
        assert.deepEqual(await page.evaluate(() => [sel, document.querySelectorAll(".moving").length]), [[4, 0], 0]);
      }
      await p.up();
      const g = await current(page);
      assert.deepEqual([await page.evaluate(() => sel), g.moves], [drags ? null : [11, 0], 0]);
      await settled(page);
      await done(page);
    });
  }
});

describe("dead zone", () => {
  // The five is pressed 1 px inside its right edge and dragged straight right towards the six of
  // the next column, which would take it. Less than 18 px from the press nothing is chosen.
  const cases = [
    { by: 17, glow: null, piles: { 1: ["5H"], 2: ["6S"] } },
    { by: 18, glow: "p2/0", piles: { 1: [], 2: ["6S", "5H"] } },
  ];
  for (const { by, glow, piles: expected } of cases) {
    it(`dragged ${by} px, ${glow ? "the next column glows and takes the card" : "nothing glows and nothing moves"}`, async () => {
      const [page, p] = await setUp("mouse", game({ 1: ["5H"], 2: ["6S"] }));
      const r = await box(page, card(1, 0)), x = r.right - 1, y = r.top + r.height / 2;
      await p.down(x, y);
      await p.move(x + by, y);
      assert.equal(await page.locator(".moving").count(), 1);
      assert.equal(await landing(page), glow);
      await hold(page);
      await p.up();
      assert.deepEqual(await piles(page, [1, 2]), expected);
      await settled(page);
      await done(page);
    });
  }
});

describe("drag and drop", () => {
  // The pointer takes hold of card `from` (pile and index), moves by way of the point halfway
  // and is released on the centre of the element `to`. `zones` are the piles that the drag
  // offers, in their order; `glow` the element that glows before the release.
  const cases = [
    { name: "a run taken from the middle of a column onto a column, turning up the card beneath",
      kind: "mouse", from: [1, 1], to: card(3, 0), zones: [3], glow: "p3/0",
      piles: { 1: ["4S"], 3: ["10C", "9H", "8S", "7H"] }, score: 5 },
    { name: "the waste's card onto a column", kind: "touch", from: [11, 0], to: card(4, 0), zones: [4], glow: "p4/0",
      piles: { 4: ["7S", "6D"], 11: [] }, score: 5 },
    { name: "the top card of a home pile onto a column", kind: "pen", from: [8, 2], to: card(5, 0), zones: [5], glow: "p5/0",
      piles: { 5: ["4C", "3H"], 8: ["AH", "2H"] }, score: -15 },
    { name: "a king onto an empty column, whose pile element glows", kind: "touch", from: [6, 1], to: pile(2),
      zones: [0, 2], glow: "p2", piles: { 2: ["KD"], 6: ["8C"] }, score: 5 },
  ];
  for (const { name, kind, from, to, zones, glow, piles: expected, score } of cases) {
    it(`${kind}: ${name}`, async () => {
      const [page, p] = await setUp(kind);
      const start = await grip(page, card(...from)), end = await centre(page, to);
      await p.down(start.x, start.y);
      await p.move(start.x + 10, start.y + 10);
      await p.move((start.x + end.x) / 2, (start.y + end.y) / 2);
      await p.move(end.x, end.y);
      assert.equal(await landing(page), glow);
      const state = await page.evaluate(() => ({
        zones: drag.zones.map(z => z.b),
        moving: drag.cards.map(c => c.classList.contains("moving") && c.style.transform),
      }));
      assert.deepEqual(state.zones, zones);
      assert.ok(state.moving.every(t => t && t === state.moving[0]), "the dragged cards move together");
      await hold(page);
      await p.up();
      assert.deepEqual(await piles(page, Object.keys(expected).map(Number)), expected);
      const g = await current(page);
      assert.deepEqual([g.score, g.hidden[from[0]] || 0], [score, 0]); // a column's card beneath is face up
      await settled(page);
      await done(page);
    });
  }
});

describe("equal scores", () => {
  // Two columns take the five of column 4, and both the column below it and its home pile take
  // the waste's two. Pressed at its centre, the card's centre is the pointer; placed exactly
  // between two destinations it overlaps both equally, too far from either for the pointer
  // itself to hit, and the destination earlier in the list (columns first, lower codes first)
  // wins. One pixel off the middle the other destination wins.
  const ties = () => game({ 1: ["6S"], 2: ["6C"], 3: ["3H"], 4: ["5H"], 7: ["AS"], 11: ["2S"] });
  const betweenColumns = async (page, by) => {
    const [l, r] = [await box(page, pile(1)), await box(page, pile(2))];
    return { x: (l.right + r.left) / 2 + by, y: l.top + l.height / 2 };
  };
  const homeOverColumn = async (page, by) => {
    const [h, c] = [await box(page, pile(7)), await box(page, pile(3))];
    return { x: c.left + c.width / 2, y: (h.bottom + c.top) / 2 + by };
  };
  const cases = [
    { name: "midway between two columns, the left one", from: card(4, 0), at: betweenColumns, by: 0, zones: [1, 2],
      glow: "p1/0", piles: { 1: ["6S", "5H"], 4: [] } },
    { name: "1 px right of the middle, the right one", from: card(4, 0), at: betweenColumns, by: 1, zones: [1, 2],
      glow: "p2/0", piles: { 2: ["6C", "5H"], 4: [] } },
    { name: "midway between a home pile and the column below it, the column", from: card(11, 0), at: homeOverColumn, by: 0,
      zones: [3, 7], glow: "p3/0", piles: { 3: ["3H", "2S"], 7: ["AS"] } },
    { name: "1 px above the middle, the home pile", from: card(11, 0), at: homeOverColumn, by: -1,
      zones: [3, 7], glow: "p7/0", piles: { 3: ["3H"], 7: ["AS", "2S"] } },
  ];
  for (const { name, from, at, by, zones, glow, piles: expected } of cases) {
    it(name, async () => {
      const [page, p] = await setUp("mouse", ties());
      const start = await centre(page, from), to = await at(page, by);
      await p.down(start.x, start.y);
      await p.move(start.x + 20, start.y + 20);
      const measured = await page.evaluate(() => drag.zones.map(z => [z.b, z.r.width]));
      assert.deepEqual(measured.map(([b]) => b), zones);
      assert.equal(measured[0][1], measured[1][1], "both destinations are equally wide");
      await p.move(to.x, to.y);
      assert.equal(await landing(page), glow);
      await hold(page);
      await p.up();
      assert.deepEqual(await piles(page, Object.keys(expected).map(Number)), expected);
      await settled(page);
      await done(page);
    });
  }
});

describe("quick flick", () => {
  it("a press released over a destination with no move in between drops the card there", async () => {
    const record = () => {
      window.events = [];
      for (const type of ["pointerdown", "pointermove", "pointerup"]) addEventListener(type, e => events.push(e.type), true);
    };
    const page = await open(browser, { init: record });
    await setGame(page, game({ 3: ["3H"], 7: ["AS"], 11: ["2S"] }));
    await flick(page, await centre(page, card(11, 0)), await centre(page, card(7, 0)));
    const events = await page.evaluate(() => events);
    assert.deepEqual(events.slice(events.indexOf("pointerdown")), ["pointerdown", "pointerup"]);
    assert.deepEqual(await piles(page, [7, 11]), { 7: ["AS", "2S"], 11: [] });
    await settled(page);
    await done(page);
  });
});

describe("early end", () => {
  // The waste's six is dragged onto the seven of column 4, which glows; then something else
  // happens, and the pointer is released where it is. In a window 900 px high the board's width
  // does not depend on the height, so a change of height alone changes no layout.
  const otherPage = async page => {
    const other = await page.context().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => events.includes("blur"));
  };
  const cases = [
    { name: "the window losing focus ends the drag, and the later release does nothing", kind: "mouse",
      prepare: async page => {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: false }); // let the page lose focus for real
        await page.bringToFront();
      },
      interrupt: otherPage, resume: page => page.bringToFront(), ends: true },
    { name: "a change of the window's width ends the drag", kind: "mouse",
      interrupt: page => page.setViewportSize({ width: 1100, height: 900 }), ends: true },
    { name: "a change of its height alone leaves the drag running", kind: "mouse",
      interrupt: async page => {
        await page.setViewportSize({ width: 1200, height: 1000 });
        await page.waitForFunction(() => resizes === 1);
      },
      ends: false },
    { name: "a pointer-cancel of the dragging finger ends the drag", kind: "touch",
      interrupt: (page, p) => p.cancel(), ends: true, cancelled: true },
    { name: "a second pointer pressed and cancelled leaves the drag running", kind: "mouse", touch: true,
      interrupt: async page => {
        const finger = await pointer(page, "touch"), at = await grip(page, card(8, 2));
        await finger.down(at.x, at.y);
        await finger.cancel();
        await page.waitForFunction(() => events.includes("lostpointercapture touch"));
        assert.deepEqual(await page.evaluate(() => events), ["pointercancel touch", "lostpointercapture touch"]);
      },
      ends: false },
  ];
  // Records the window's resizes and blurs, and the cancels and capture losses that reach the board.
  const record = () => {
    window.resizes = 0;
    window.events = [];
    addEventListener("resize", () => resizes++);
    addEventListener("blur", e => { if (e.target === window) events.push("blur"); });
    for (const type of ["pointercancel", "lostpointercapture"]) {
      addEventListener(type, e => { if (board.contains(e.target)) events.push(`${type} ${e.pointerType}`); });
    }
  };
  for (const { name, kind, touch, prepare, interrupt, resume, ends, cancelled } of cases) {
    it(`${kind}: ${name}`, async () => {
      const [page, p] = await setUp(kind, fixture(), { height: 900, init: record, touch: touch || kind === "touch" });
      if (prepare) await prepare(page);
      const start = await centre(page, card(11, 0)), end = await centre(page, card(4, 0));
      await p.down(start.x, start.y);
      await p.move(end.x, end.y - 30);
      await p.move(end.x, end.y);
      assert.equal(await landing(page), "p4/0");
      await hold(page);
      await interrupt(page, p);
      if (ends) {
        await page.waitForFunction(() => drag === null);
        await settled(page);
      } else {
        assert.ok(await page.evaluate(() => drag && drag.cards.length === 1));
        assert.equal(await landing(page), "p4/0");
      }
      if (resume) await resume(page);
      if (!cancelled) await p.up();
      assert.deepEqual(await piles(page, [4, 11]), ends ? { 4: ["7S"], 11: ["6D"] } : { 4: ["7S", "6D"], 11: [] });
      await settled(page);
      await done(page);
    });
  }
});

describe("layout", () => {
  // Counts every call that measures an element or reads layout, from the first line of the page.
  const countReads = () => {
    window.reads = 0;
    const wrap = (owner, name) => {
      const d = Object.getOwnPropertyDescriptor(owner, name);
      if (d.get) Object.defineProperty(owner, name, { ...d, get() { reads++; return d.get.call(this); } });
      else owner[name] = function (...args) { reads++; return d.value.apply(this, args); };
    };
    for (const name of ["getBoundingClientRect", "getClientRects", "clientWidth", "clientHeight", "clientTop", "clientLeft",
      "scrollWidth", "scrollHeight", "scrollTop", "scrollLeft"]) wrap(Element.prototype, name);
    for (const name of ["offsetWidth", "offsetHeight", "offsetTop", "offsetLeft", "offsetParent", "innerText"]) wrap(HTMLElement.prototype, name);
    for (const name of ["elementFromPoint", "elementsFromPoint"]) wrap(Document.prototype, name);
    for (const name of ["getComputedStyle", "innerWidth", "innerHeight", "scrollX", "scrollY"]) wrap(window, name);
  };
  for (const kind of ["mouse", "touch"]) {
    it(`${kind}: a long drag reads no layout after its start, over destinations and back to its press point`, async () => {
      const [page, p] = await setUp(kind, fixture(), { init: countReads });
      const reads = () => page.evaluate(() => reads);
      const start = await grip(page, card(1, 1)), ten = await centre(page, card(3, 0));
      await p.down(start.x, start.y);
      const pressed = await reads();
      await p.move(start.x + 10, start.y);
      const begun = await reads();
      assert.ok(begun > pressed, "the start of the drag measures, and the count sees it");
      const glows = new Set();
      for (let i = 1; i <= 60; i++) {
        const t = i <= 30 ? i / 30 : (60 - i) / 30; // out to the ten and beyond, then back
        await p.move(start.x + t * 1.5 * (ten.x - start.x), start.y + t * 1.5 * (ten.y - start.y) + 40 * Math.sin(i / 4));
        if (i % 5 === 0) glows.add(await landing(page));
      }
      await p.move(start.x, start.y);
      await p.up();
      assert.equal(await reads(), begun);
      assert.ok(glows.has("p3/0") && glows.has(null), "the drag passed over the ten and away from it");
      assert.deepEqual(await piles(page, [1, 3]), { 1: ["4S", "9H", "8S", "7H"], 3: ["10C"] });
      await settled(page);
      await done(page);
    });
  }
});
