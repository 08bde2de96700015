// Card flights by real input: a card that changes place is seen travelling from its old place to
// its new one over several frames, and turns over when its face changes; a drag's cards start where
// the pointer let them go; input during a flight acts on the final board at once; nothing of a
// flight is left afterwards; with reduced motion nothing flies at all.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame } from "./harness.mjs";
import { pointer, tap, card, pile, grip, centre, box } from "./pointer.mjs";
import { finishGame } from "./fixtures.mjs";
import { fixture, watch, seen, landed, rebuilt, copies, slowDown, countAnimations } from "./flights.mjs";

const browser = useBrowser();

// The number of copies in the layer of flights that travel.
const travelling = () => [...document.getElementById("flights").shadowRoot.children]
  .filter(w => w.getAnimations().some(a => a.effect.getKeyframes().some(k => k.transform))).length;

// Opens the page on `state`, its animations held and moved on frame by frame by `landed` unless
// `held` is false; with `freeze` the flights stand still at their start for good, held, so that a
// flight stays under way until input lands it, however slow the machine, and no test moves them on.
async function setUp(state = fixture, { freeze = false, held = true, ...options } = {}) {
  const page = await open(browser, { held: held || freeze, ...options });
  await setGame(page, state);
  return page;
}

// A drag by the mouse from the grip of `from` to the point `to`, in a few moves.
async function dragTo(page, from, to) {
  const mouse = await pointer(page, "mouse"), start = await grip(page, from);
  await mouse.down(start.x, start.y);
  for (let k = 1; k <= 4; k++) await mouse.move(start.x + (to.x - start.x) * k / 4, start.y + (to.y - start.y) * k / 4);
  await mouse.up();
  return { x: to.x - start.x, y: to.y - start.y };
}

// Each action by real input, with the card it sends: `from` is its element before, `to` after; a
// drag's card starts where the pointer let it go.
const flights = [
  { name: "a tap on the seven, then on the eight, flies the seven there", from: card(0, 0), to: card(1, 2),
    act: async page => {
      const mouse = await pointer(page, "mouse");
      await tap(mouse, await grip(page, card(0, 0)));
      await tap(mouse, await grip(page, card(1, 1)));
    } },
  { name: "u on the waste's two sends it home, flying", from: card(11, 0), to: card(7, 1),
    act: async page => {
      await page.evaluate(() => focusOn(11, 0));
      await page.focus("#board");
      await page.keyboard.press("u");
    } },
  { name: "a double tap on the waste's two flies it home", from: card(11, 0), to: card(7, 1),
    act: async page => {
      const mouse = await pointer(page, "mouse"), at = await grip(page, card(11, 0));
      await tap(mouse, at);
      await tap(mouse, at);
    } },
  { name: "Undo flies the seven back from the eight", from: card(1, 2), to: card(0, 0),
    setup: async page => {
      await page.evaluate(() => move(0, 0, 1));
      await landed(page);
    },
    act: page => page.click("#undo") },
  { name: "a tap on the stock turns its top card over onto the waste", from: "#p12 > .card", to: card(11, 1), turns: true,
    act: async page => tap(await pointer(page, "mouse"), await grip(page, pile(12))) },
  { name: "a drag dropped on the eight flies the seven on from where it was let go", from: card(0, 0), to: card(1, 2),
    act: async page => dragTo(page, card(0, 0), await centre(page, card(1, 1))) },
  { name: "a drag let go over the footer glides the seven back", from: card(0, 0), to: card(0, 0),
    act: async page => dragTo(page, card(0, 0), await centre(page, "footer")) },
];

describe("a card in flight", () => {
  for (const c of flights) {
    it(`${c.name}, over several frames, and ends on the final board`, async () => {
      const page = await setUp();
      if (c.setup) await c.setup(page);
      const before = await box(page, c.from);
      await watch(page);
      const pulled = await c.act(page);
      const frames = await seen(page);
      const after = await box(page, c.to);
      const start = { x: before.left + (pulled?.x ?? 0), y: before.top + (pulled?.y ?? 0) };
      const far = ({ x, y }) => Math.hypot(x - after.left, y - after.top), way = far(start);
      assert.ok(way > 20, "the card has a way to go");
      const between = frames.filter(f => far(f) > 0.02 * way && far(f) < 0.98 * way);
      assert.ok(between.length >= 3, `seen between its places in ${between.length} frames`);
      assert.ok(far(frames[0]) > 0.5 * way, "seen first near where it was");
      for (let i = 1; i < frames.length; i++) assert.ok(far(frames[i]) <= far(frames[i - 1]) + 0.5, "always closer to where it lands");
      for (const f of between) {
        const across = Math.abs((f.x - start.x) * (after.top - start.y) - (f.y - start.y) * (after.left - start.x)) / way;
        assert.ok(across < 2, "on the straight way between its places");
      }
      if (c.turns) {
        assert.ok(frames.every(f => f.cards === 2), "a face-down copy and a face-up copy");
        assert.ok(frames.some(f => f.shows < 0.5 * f.width), "turning over, edge-on on the way");
      }
      assert.ok(await rebuilt(page), "the board is a full rebuild");
      assert.equal(await page.evaluate(copies), 0, "no copy is left");
      await done(page);
    });
  }
});

describe("input during a flight", () => {
  // The seven is on its way to the eight when each of these arrives; `check` tells what it did.
  const cases = [
    { name: "a tap on where the seven lands selects the seven",
      act: async page => tap(await pointer(page, "mouse"), await grip(page, card(1, 2))),
      check: async page => assert.deepEqual(await page.evaluate(() => sel), [1, 2]) },
    { name: "a key lands it, and acts", act: page => page.keyboard.press("h"),
      check: async page => assert.equal(await page.evaluate(() => !!$(".target")), true) },
    { name: "a press on a button lands it, and the button acts", act: page => page.click("#help"),
      check: async page => assert.equal(await page.evaluate(() => panel.open), true) },
    { name: "a new window width lands it", act: async page => {
      await page.setViewportSize({ width: 900, height: 800 });
      await page.waitForFunction(() => layoutWidth === 900);
    }, check: () => {} },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await setUp(fixture, { freeze: true });
      await page.evaluate(() => move(0, 0, 1));
      const flying = await page.evaluate(() => ({
        copies: $("#flights").shadowRoot.children.length,
        hidden: getComputedStyle($("#p1 > [data-n='2']")).opacity,
      }));
      assert.deepEqual(flying, { copies: 1, hidden: "0" }, "the copy flies, the real seven waits unseen in its place");
      assert.ok(await rebuilt(page), "during the flight the board is a full rebuild");
      await c.act(page);
      await c.check(page);
      const left = await page.evaluate(() => ({ animations: document.getAnimations().length, shown: getComputedStyle($("#p1 > [data-n='2']") || board).opacity }));
      assert.deepEqual([left, await page.evaluate(copies)], [{ animations: 0, shown: "1" }, 0]);
      await done(page);
    });
  }
});

describe("Finish", () => {
  it("sends the cards home one after another, all landed within a second, with the win dialog open at once", async () => {
    const page = await setUp(finishGame, { freeze: true, held: false });
    await page.click("#auto");
    const flights = await page.evaluate(() => ({
      open: panel.open,
      won: homes.every(h => g.p[h].length === 13),
      // every card in sight once: waiting where it starts, or under way; a copy set going to leave later is unseen until then
      seen: [...$("#flights").shadowRoot.children].filter(w => getComputedStyle(w).opacity !== "0").length,
      // a copy that leaves later is set going shortly before it leaves, as planned in departures
      starts: [...[...$("#flights").shadowRoot.children].flatMap(w => w.getAnimations().slice(0, 1))
        .map(a => a.effect.getComputedTiming().delay), ...departures.map(t => t.delay)],
      ends: document.getAnimations().filter(a => a.effect.target.getRootNode() === $("#flights").shadowRoot)
        .map(a => a.effect.getComputedTiming().endTime),
    }));
    assert.deepEqual([flights.open, flights.won, flights.seen], [true, true, 52]);
    assert.ok(new Set(flights.starts).size > 40, "the cards set off one after another");
    assert.ok(Math.max(...flights.ends) <= 1000, "all landed within a second");
    await page.keyboard.press("Escape"); // the key lands the flights
    await landed(page);
    await done(page);
  });

  it("sets every card going, the later ones while the first fly, and lands them all by itself", async () => {
    // Finish paces its run by alarms on the animations' timeline, which passes in real time here.
    const page = await setUp(finishGame, { held: false });
    await slowDown(page, 0.25);
    await page.click("#auto");
    // every copy has its trip once none waits to be set going; then all land without input
    await page.waitForFunction(() => !departures.length);
    assert.equal(await page.evaluate(travelling), 52);
    await page.waitForFunction(() => !animations.length && !$("#flights").shadowRoot.childElementCount, null, { timeout: 20_000 });
    await page.keyboard.press("Shift"); // ends the win's celebration, which hides the home piles' cards while it runs
    assert.equal(await page.evaluate(() => homes.map(h => getComputedStyle($(`#p${h} > .card`)).opacity).join()), "1,1,1,1");
    await done(page);
  });
});

describe("a card turned up", () => {
  // The eight leaves the four of clubs, which turns up; an undo turns it down again.
  const cases = [
    { name: "by a move turns over where it lies", act: async page => {
      const mouse = await pointer(page, "mouse");
      await tap(mouse, await grip(page, card(1, 1)));
      await tap(mouse, await grip(page, card(2, 0)));
    } },
    { name: "turns back down on undo", act: async page => {
      await page.evaluate(() => move(1, 1, 2));
      await landed(page);
      await page.click("#undo");
    } },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await setUp();
      const place = await box(page, card(1, 0));
      await watch(page, "first");
      await c.act(page);
      const frames = await seen(page);
      assert.ok(frames.every(f => f.cards === 2 && Math.hypot(f.x - place.left, f.y - place.top) < 0.5), "both faces, in place");
      assert.ok(frames.some(f => f.shows < 0.5 * f.width), "edge-on on the way");
      assert.ok(await rebuilt(page));
      await done(page);
    });
  }
});

describe("the stock", () => {
  // A tap on the stock with the flights held at their start: where each flying copy starts, which
  // of them are seen turning over, how many cards wait in sight where they start until they leave
  // one after another, and how many covered cards are kept in sight, which are copies that do not move.
  const cases = [
    { name: "a Draw 3 draw turns three cards over from the stock, one after another, to fan out on the waste",
      state: game({ 11: ["2S", "3S", "4S"] }, { draw: 3 }), from: 12, copies: 3, turning: 3, waiting: 2, kept: 3 },
    { name: "a recycle gathers the waste's cards back onto the stock one after another, turning them down",
      state: game({ 12: [] }, { rest: 11, draw: 3 }), from: 11, copies: 4, turning: 4, waiting: 3, kept: 0 },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await setUp(c.state, { freeze: true });
      const start = await box(page, pile(c.from));
      await tap(await pointer(page, "mouse"), await grip(page, pile(12)));
      const shown = await page.evaluate(() => [...$("#flights").shadowRoot.children].map(w => {
        const r = w.getBoundingClientRect(), animations = w.getAnimations();
        return { x: r.left, y: r.top, cards: w.children.length, animated: animations.length > 0,
          moving: animations.some(a => a.effect.getKeyframes().some(k => k.transform)), seen: getComputedStyle(w).opacity !== "0" };
      }));
      const flying = shown.filter(w => w.moving);
      assert.equal(flying.length, c.copies);
      assert.equal(flying.filter(w => w.cards === 2).length, c.turning);
      assert.equal(flying.filter(w => w.seen).length, 1, "the first leaves at once, the others wait unseen");
      assert.equal(shown.filter(w => w.animated && !w.moving).length, c.waiting, "the others wait in sight where they start");
      assert.equal(shown.filter(w => !w.animated).length, c.kept);
      for (const w of [...flying, ...shown.filter(w => w.animated && !w.moving)]) {
        assert.ok(w.x >= start.left - 1 && w.x <= start.right && Math.abs(w.y - start.top) < 1, "starts on its pile");
      }
      assert.ok(await rebuilt(page));
      await page.keyboard.press("Escape");
      await landed(page);
      await done(page);
    });
  }
});

describe("with reduced motion", () => {
  // Every kind of change by real input, in turn, with the change of counted moves it makes; none
  // may create a copy or an animation.
  const actions = [
    ["a tap to move", 1, async page => {
      const mouse = await pointer(page, "mouse");
      await tap(mouse, await grip(page, card(0, 0)));
      await tap(mouse, await grip(page, card(1, 1)));
    }],
    ["an undo", -1, page => page.click("#undo")],
    ["a double tap home", 1, async page => {
      const mouse = await pointer(page, "mouse"), at = await grip(page, card(11, 0));
      await tap(mouse, at);
      await tap(mouse, at);
    }],
    ["a draw", 1, async page => tap(await pointer(page, "mouse"), await grip(page, pile(12)))],
    ["a drag dropped on the eight", 1, async page => dragTo(page, card(0, 0), await centre(page, card(1, 1)))],
    ["a refused drag", 0, async page => dragTo(page, card(1, 2), await centre(page, pile(4)))],
  ];
  it("nothing flies: no copy and no animation for any action, and Finish wins at once", async () => {
    const layerMade = () => new MutationObserver(list => { made += list.filter(m => [...m.addedNodes].some(n => n.id === "flights")).length; })
      .observe(document, { childList: true, subtree: true });
    const page = await open(browser, { init: [countAnimations, layerMade] });
    await page.emulateMedia({ reducedMotion: "reduce" });
    await setGame(page, fixture);
    await page.evaluate(() => { made = 0; }); // the first opening's deal came before less motion was asked for
    for (const [name, counted, act] of actions) {
      const moves = await page.evaluate(() => g.moves);
      await act(page);
      assert.equal(await page.evaluate(() => g.moves), moves + counted, `${name} changed the game at once`);
      assert.deepEqual(await page.evaluate(() => [made, document.getAnimations().length]), [0, 0], name);
    }
    await setGame(page, finishGame, [finishGame]);
    await page.click("#auto");
    assert.deepEqual(await page.evaluate(() => [panel.open, made, document.getAnimations().length]), [true, 0, 0]);
    await done(page);
  });
});
