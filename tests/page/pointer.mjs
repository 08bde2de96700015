// Pointer helpers of the browser tests. Every gesture goes through the browser's own input
// pipeline: a mouse through the page's mouse API, a pen through the DevTools protocol's mouse
// input with the pen pointer type, a finger through the protocol's touch input. The page sees
// them as pointer events of type "mouse", "pen" and "touch".
import assert from "node:assert/strict";
import { nameOf } from "../cards.mjs";

// A pointer of the given kind with down(x, y), move(x, y) and up(); a finger can also be
// cancelled. Each call returns once the page has handled the input.
export async function pointer(page, kind) {
  if (kind === "mouse") {
    return {
      kind,
      down: async (x, y) => {
        await page.mouse.move(x, y);
        await page.mouse.down();
      },
      move: (x, y) => page.mouse.move(x, y),
      up: () => page.mouse.up(),
    };
  }
  const cdp = await page.context().newCDPSession(page);
  if (kind === "touch") {
    // The browser may hand a touch to the page after the protocol call has returned (moves wait
    // for the next frame), so each call also waits until the page has seen its pointer event.
    // A move must therefore change the finger's position: a move that does not, fires nothing.
    await page.evaluate(() => {
      if (window.touchEvents !== undefined) return;
      window.touchEvents = 0;
      for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"]) {
        addEventListener(type, e => { if (e.pointerType === "touch") touchEvents++; }, true);
      }
    });
    const send = async (type, touchPoints = []) => {
      const seen = await page.evaluate(() => touchEvents);
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
      await page.waitForFunction(seen => touchEvents > seen, seen);
    };
    return {
      kind,
      down: (x, y) => send("touchStart", [{ x, y, id: 0 }]),
      move: (x, y) => send("touchMove", [{ x, y, id: 0 }]),
      up: () => send("touchEnd"),
      cancel: () => send("touchCancel"),
    };
  }
  let at = { x: 0, y: 0 };
  const send = (type, pressed) => cdp.send("Input.dispatchMouseEvent",
    { type, ...at, button: "left", buttons: pressed ? 1 : 0, clickCount: 1, pointerType: kind });
  return {
    kind,
    down: async (x, y) => {
      at = { x, y };
      await send("mouseMoved", false);
      await send("mousePressed", true);
    },
    move: (x, y) => {
      at = { x, y };
      return send("mouseMoved", true);
    },
    up: () => send("mouseReleased", false),
  };
}

// A tap: down and up at one point.
export async function tap(p, { x, y }) {
  await p.down(x, y);
  await p.up();
}

// Taps pile a where it shows card n, or the pile element itself when n is null, with pointer p.
export async function tapOn(page, p, [a, n]) {
  await tap(p, await grip(page, n === null ? pile(a) : card(a, n)));
}

// A mouse press at `from` released at `to` with no movement reported in between: the protocol's
// mouse input lets the release carry its own position, which the page's mouse API does not.
export async function flick(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, { x, y }, buttons) => cdp.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons, clickCount: 1 });
  await send("mouseMoved", from, 0);
  await send("mousePressed", from, 1);
  await send("mouseReleased", to, 0);
}

// The selector of card n of pile a, and of pile a.
export const card = (a, n) => `#p${a} > [data-n="${n}"]`;
export const pile = a => `#p${a}`;

// The bounding rectangle of the element that `selector` names, as plain numbers.
export function box(page, selector) {
  return page.$eval(selector, el => {
    const { left, top, right, bottom, width, height } = el.getBoundingClientRect();
    return { left, top, right, bottom, width, height };
  });
}

// Where a finger or the mouse takes hold of an element: centred across it, 8 px below its top
// edge, which is on its visible strip even when other cards of its column lie on it.
export async function grip(page, selector) {
  const r = await box(page, selector);
  return { x: r.left + r.width / 2, y: r.top + 8 };
}

// The centre of an element.
export async function centre(page, selector) {
  const r = await box(page, selector);
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
}

// Keeps the elements that the drag in progress marks (its cards and its zones' end elements) in
// the page, so that `settled` can look at them even after a render has discarded them.
export function hold(page) {
  return page.evaluate(() => {
    window.held = [...drag.cards, ...drag.zones.map(z => z.end)];
  });
}

// Asserts that no gesture is left: no drag record, and neither the board nor the elements kept
// by `hold` carry `landing`, `moving` or a transform.
export async function settled(page) {
  const left = await page.evaluate(() => {
    const els = [...document.querySelectorAll("#board *"), ...(window.held || [])];
    return {
      drag,
      marked: els.filter(el => el.matches(".landing,.moving") || el.style.transform).map(el => el.outerHTML),
    };
  });
  assert.deepEqual(left, { drag: null, marked: [] });
}

// The element that glows as the drop destination, as "p<pile>" for a pile element or
// "p<pile>/<index>" for a card, or null when none does; fails if more than one glows.
export function landing(page) {
  return page.evaluate(() => {
    const els = document.querySelectorAll(".landing");
    if (els.length > 1) throw new Error(els.length + " elements glow");
    const el = els[0];
    return !el ? null : el.id || `${el.parentNode.id}/${el.dataset.n}`;
  });
}

// The cards of the given piles by short name ("10H"), bottom first, keyed by pile code.
export async function piles(page, codes) {
  const cards = await page.evaluate(codes => codes.map(a => g.p[a]), codes);
  return Object.fromEntries(codes.map((a, i) => [a, cards[i].map(nameOf)]));
}
