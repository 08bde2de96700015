// A new game dealt out before the eye, by real input with motion on: the column cards travel from
// the stock to their places one after another, row by row, over a board that is already the new
// game's, and all have landed within a second; a key or a press lands them at once and acts on
// the new board; with less motion asked for, or a saved game taken up as the page opens, nothing
// is dealt out. The page's animation timeline is stopped through the DevTools protocol and the
// deal is stepped along its own time, so no test waits in real time.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, upTo } from "./harness.mjs";
import { pointer, tap, card, grip, centre } from "./pointer.mjs";
import { rebuilt } from "./flights.mjs";

const browser = useBrowser();

// Stops the page's animation timeline: from now on its animations move only as `step` sets them.
async function stopTime(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Animation.enable");
  await cdp.send("Animation.setPlaybackRate", { playbackRate: 0 });
}

// Starts a new Draw 1 game as a player does: the New game button, then the dialog's Draw 1.
async function newGame(page) {
  const mouse = await pointer(page, "mouse");
  await tap(mouse, await centre(page, "#fresh"));
  await tap(mouse, await centre(page, "#panel button:nth-of-type(1)"));
}

// Runs in the page before its script: `everyAnimation` answers the board's animations and those of
// the deal's layer, whose own tree the document's list leaves out; `atLoad` keeps how many copies
// the deal has the moment the page's script has run, and whether anything is animated.
function init() {
  window.everyAnimation = () => [...document.getAnimations(), ...document.getElementById("dealing")?.shadowRoot.getAnimations() ?? []];
  addEventListener("DOMContentLoaded", () => {
    window.atLoad = { copies: document.getElementById("dealing")?.shadowRoot.childElementCount ?? 0, animations: everyAnimation().length > 0 };
  });
}

// Sets every animation of the page to `t` ms into its time, and answers what is seen: each copy of
// the deal, in the layer's order, with its corner, its opacity and the sides it shows; the
// column cards in the order they are dealt, row by row, with their corners and backs; the stock's
// corner; and how many of the board's cards show.
function step(page, t) {
  return page.evaluate(t => {
    for (const a of everyAnimation()) a.currentTime = t;
    const sides = w => [...w.children].filter(el => el.getBoundingClientRect().width > 0.5).map(el => el.matches(".back") ? "back" : "face");
    const corner = el => {
      const r = el.getBoundingClientRect();
      return { x: r.left, y: r.top };
    };
    const copies = [...$("#dealing")?.shadowRoot.children ?? []].map(w =>
      ({ ...corner(w), opacity: Number(getComputedStyle(w).opacity), sides: sides(w) }));
    const places = tabs.flatMap(a => g.p[a].map((c, n) => [a, n])).sort((x, y) => x[1] - y[1]);
    const targets = places.map(([a, n]) => $(`#p${a} > [data-n="${n}"]`)).map(el => ({ ...corner(el), back: el.matches(".back") }));
    const shown = [...board.querySelectorAll(".card")].filter(el => getComputedStyle(el).opacity !== "0").length;
    return { copies, targets, stock: corner($("#p12")), shown };
  }, t);
}

// What the deal leaves: copies, animations, and the board's cards that show.
function left(page) {
  return page.evaluate(() => ({
    copies: $("#dealing")?.shadowRoot.childElementCount ?? 0,
    animations: everyAnimation().length,
    shown: [...board.querySelectorAll(".card")].filter(el => getComputedStyle(el).opacity !== "0").length,
  }));
}

const landed = { copies: 0, animations: 0, shown: 29 }; // the 28 column cards and the stock's top card

// The share of its way from the stock that a copy has gone, and how far off that way it lies.
function progress(copy, from, to) {
  const way = Math.hypot(to.x - from.x, to.y - from.y), left = Math.hypot(to.x - copy.x, to.y - copy.y);
  const off = Math.abs((copy.x - from.x) * (to.y - from.y) - (copy.y - from.y) * (to.x - from.x)) / way;
  return { gone: 1 - left / way, off };
}

describe("a new deal", () => {
  it("deals the column cards out from the stock one after another over the final board, all landed within a second", async () => {
    const page = await open(browser, { init });
    const before = await page.evaluate(() => g.p);
    await stopTime(page);
    await newGame(page);
    assert.notDeepEqual(await page.evaluate(() => g.p), before, "a new game");
    assert.ok(await rebuilt(page), "the board is the new game's at once");

    let last = null, mid = false, over = null;
    for (let t = 0; t <= 1000 && over === null; t += 20) {
      const seen = await step(page, t);
      if (!seen.copies.length) {
        over = t;
        break;
      }
      assert.equal(seen.copies.length, 28);
      assert.equal(seen.shown, 1, "only the stock's top card shows on the board; the column cards wait unseen");
      const ways = seen.copies.map((copy, i) => ({ ...progress(copy, seen.stock, seen.targets[i]), opacity: copy.opacity }));
      for (const [i, w] of ways.entries()) {
        assert.ok(w.gone > -0.01 && w.gone < 1.01 && w.off < 2, "on the straight way from the stock");
        const sides = seen.copies[i].sides, lands = seen.targets[i].back ? "back" : "face";
        assert.ok(sides.length <= 1, "one side at a time");
        if (w.gone < 0.01) assert.deepEqual(sides, ["back"], "it leaves the stock face down");
        if (w.gone > 0.99) assert.deepEqual(sides, [lands], "it lands with its card's face");
      }
      for (let i = 1; i < ways.length; i++) assert.ok(ways[i].gone <= ways[i - 1].gone + 0.01, "dealt one after another, row by row");
      if (t === 0) assert.ok(ways.every(w => w.gone < 0.01 && w.opacity === 0), "at first every card is in the stock, unseen");
      if (last) ways.forEach((w, i) => assert.ok(w.gone >= last[i].gone - 0.01, "never going back"));
      const landing = ways.filter(w => w.gone > 0.99).length, waiting = ways.filter(w => w.opacity === 0).length;
      const travelling = ways.filter(w => w.opacity > 0 && w.gone > 0.01 && w.gone < 0.99).length;
      mid ||= landing > 0 && travelling > 0 && waiting > 0;
      last = ways;
    }
    assert.ok(mid, "mid-deal, some cards have landed, some are on their way and some wait in the stock");
    assert.ok(over !== null, "the deal is over within a second");
    assert.deepEqual(await left(page), landed, "nothing of the deal is left, every card shows");
    assert.ok(await rebuilt(page));
    await done(page);
  });

  // Each arrives while the deal is half done; `check` tells what it did on the new board.
  const inputs = [
    { name: "a key lands it and moves the keyboard's place on the new board",
      act: page => page.keyboard.press("ArrowDown"),
      check: async page => assert.deepEqual(await page.evaluate(() => spot), [0, 0]) },
    { name: "a press lands it and the tap selects the new top card of the last column",
      act: async page => tap(await pointer(page, "mouse"), await grip(page, card(6, 6))),
      check: async page => assert.deepEqual(await page.evaluate(() => sel), [6, 6]) },
  ];
  for (const c of inputs) {
    it(c.name, async () => {
      const page = await open(browser, { init });
      await stopTime(page);
      await newGame(page);
      const seen = await step(page, 450);
      assert.ok(seen.copies.some(w => w.opacity > 0 && w.x !== seen.targets[0].x), "the deal is under way");
      assert.ok(await rebuilt(page), "over a board that is the new game's");
      await c.act(page);
      assert.deepEqual(await left(page), landed, "landed at once");
      await c.check(page);
      await done(page);
    });
  }

  it("is not dealt out when the player asked for less motion", async () => {
    const page = await open(browser, { init });
    await page.emulateMedia({ reducedMotion: "reduce" });
    await stopTime(page);
    await newGame(page);
    assert.equal(await page.evaluate(() => g.moves + historyList.length), 0, "a new game");
    assert.deepEqual(await left(page), landed);
    await done(page);
  });

  // What the page animates the moment its script has run: the first opening starts a new game,
  // which is dealt out; a reload takes up the game it saved, which is not.
  const loads = [
    { name: "the first opening deals its new game out", reload: false, atLoad: { copies: 28, animations: true } },
    { name: "a page load that takes up the saved game deals nothing", reload: true, atLoad: { copies: 0, animations: false } },
  ];
  for (const c of loads) {
    it(c.name, async () => {
      const page = await open(browser, { init });
      const game = await page.evaluate(() => JSON.stringify(g));
      if (c.reload) {
        await page.reload();
        assert.equal(await page.evaluate(() => JSON.stringify(g)), game, "the saved game");
      }
      assert.deepEqual(await page.evaluate(() => atLoad), c.atLoad);
      await done(page);
    });
  }
});

describe("a new game of any sound state", () => {
  // start(state) makes any sound state the game; with no card in a column there is nothing to deal.
  const states = [
    { name: "every card home", state: game({ 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("KD") }) },
    { name: "every card in the stock and the waste", state: game({ 11: ["AS", "2H", "3C"] }, { draw: 3 }) },
  ];
  for (const c of states) {
    it(`${c.name}: nothing is dealt, the board is drawn and the game saved`, async () => {
      const page = await open(browser, { init });
      const seen = await page.evaluate(state => {
        start(state);
        return { copies: $("#dealing").shadowRoot.childElementCount, saved: localStorage.getItem("orvane1") === JSON.stringify([state, []]) };
      }, c.state);
      assert.deepEqual(seen, { copies: 0, saved: true });
      assert.ok(await rebuilt(page), "the board shows the new game");
      assert.deepEqual(await left(page), { copies: 0, animations: 0, shown: 4 }, "four kings, or three cards of the waste and the stock's top");
      await done(page);
    });
  }
});
