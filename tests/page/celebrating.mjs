// Helpers of the tests of the win's celebration, shared by the Chromium and the Firefox suites.
import { endgame, homes, waste } from "./harness.mjs";
import { tap, card, pile, centre } from "./pointer.mjs";

// Every card home but the king of diamonds, which lies on the waste.
export { endgame };

// Wins the end game with pointer p: a tap on the king, then a tap on its home pile.
export async function winByTaps(page, p) {
  await tap(p, await centre(page, card(waste, 0)));
  await tap(p, await centre(page, pile(homes[3])));
}

// Resolves once the page has drawn `count` more frames.
export function frames(page, count) {
  return page.evaluate(count => new Promise(resolve => {
    const next = () => --count ? requestAnimationFrame(next) : resolve();
    requestAnimationFrame(next);
  }), count);
}

// What runs of the celebration: its layer, whether it is hidden from assistive technology, how
// many of its elements take pointer events, its cards, and whether the page animates anything.
export function celebration(page) {
  return page.evaluate(() => {
    const layer = $("#party"), els = layer ? [layer, ...layer.querySelectorAll("*")] : [];
    return {
      layer: !!layer,
      hidden: layer?.getAttribute("aria-hidden"),
      pressable: els.filter(el => getComputedStyle(el).pointerEvents !== "none").length,
      cards: layer?.querySelectorAll(".card").length,
      running: document.getAnimations().length > 0,
    };
  });
}

// What a celebration could leave behind: its layer, animations, and the body's element count. The
// deal of a new game that a button of the win dialog starts is no part of it.
export function leftOver(page) {
  return page.evaluate(() => ({ layer: !!$("#party"), animations: document.getAnimations().filter(a => !dealing.includes(a)).length,
    bodyChildren: document.body.children.length }));
}

// Whether the element at the centre of each of the dialog's buttons is that button.
export function buttonsUnderPointer(page) {
  return page.evaluate(() => [...panel.querySelectorAll("button")].map(b => {
    const r = b.getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === b;
  }));
}
