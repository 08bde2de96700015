// Helpers of the tests of card flights, shared by the Chromium and the Firefox suites: a position to
// move on, a frame-by-frame record of a flying copy, and the checks that a flight has left nothing.
import { game, framesUntil } from "./harness.mjs";

// A seven on column 1, an eight on column 2 over a face-down card, a nine on column 3, the two of
// spades on the waste and the ace of spades home; the other cards are in the stock.
export const fixture = game({ 0: ["7S"], 1: ["4C", "8H"], 2: ["9C"], 7: ["AS"], 11: ["2S"] }, { hidden: [0, 1, 0, 0, 0, 0, 0] });

// Records, frame by frame, where a flying copy is (the last one made, which is the card moved; or
// the first), and how wide it shows, which is less while it turns over. The copies are the
// children of the layer's own tree; a covered card kept in sight comes before the cards that fly. `seen` gives the frames once the flights have landed.
export function watch(page, which = "last") {
  return page.evaluate(which => {
    window.sampled = [];
    const look = () => {
      const copies = [...document.getElementById("flights")?.shadowRoot.children ?? []];
      const w = which === "last" ? copies.at(-1) : copies[0];
      if (w) {
        const r = w.getBoundingClientRect(), widths = [...w.children].map(c => c.getBoundingClientRect().width);
        sampled.push({ x: r.left, y: r.top, width: r.width, shows: Math.max(...widths), cards: w.children.length });
      }
      if (sampled.length && !w) return;
      window.looking = requestAnimationFrame(look);
    };
    look();
  }, which);
}

// The frames recorded since `watch`, once every flight has landed; the recording stops.
export async function seen(page) {
  await landed(page);
  return page.evaluate(() => {
    cancelAnimationFrame(looking);
    return sampled;
  });
}

// The number of copies in the layer of flights, which is there from the first flight on.
export const copies = () => document.getElementById("flights")?.shadowRoot.childElementCount ?? 0;

// Waits until every flight has landed: no copy and no animation left. A Chromium page, on the
// stopped clock, is moved on frame by frame along its animations' timeline, so that `watch` sees
// every frame however busy the machine; Firefox's pages play in real time.
export async function landed(page) {
  const flown = () => (document.getElementById("flights")?.shadowRoot.childElementCount ?? 0) === 0 &&
    document.getAnimations().length === 0;
  if (page.clock) await framesUntil(page, flown);
  else await page.waitForFunction(flown);
}

// True when the board equals a rebuild from scratch of the game, the selection's marks aside.
export function rebuilt(page) {
  return page.evaluate(() => {
    const shown = board.cloneNode(true), fresh = document.createElement("div");
    for (const el of shown.querySelectorAll(".chosen")) el.classList.remove("chosen");
    for (const el of shown.querySelectorAll("[aria-selected=true]")) el.setAttribute("aria-selected", "false");
    fresh.replaceChildren(...fullBoard());
    return shown.innerHTML === fresh.innerHTML;
  });
}
