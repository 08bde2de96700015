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

// Waits until no copy flies: the win's dialog, unseen while the last cards travel, is seen then,
// and input acts on it.
export async function flown(page) {
  await page.waitForFunction(() => (document.getElementById("flights")?.shadowRoot.childElementCount ?? 0) === 0);
}

// Runs in the page: counts in window.made every animation the page makes or plays from now on,
// for the tests that nothing flies with reduced motion.
export function countAnimations() {
  window.made = 0;
  const animate = Element.prototype.animate, play = Animation.prototype.play;
  Element.prototype.animate = function (...args) {
    made++;
    return animate.apply(this, args);
  };
  Animation.prototype.play = function () {
    made++;
    return play.call(this);
  };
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

// Slows every animation of the page, flights and alarms alike, to `rate` times its speed, through
// the DevTools protocol's animation domain, so that a busy machine hides no frame of a flight.
export async function slowDown(page, rate = 0.1) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Animation.enable");
  await cdp.send("Animation.setPlaybackRate", { playbackRate: rate });
}

// What the eye sees now: every card face drawn, on the board, in the layer of flights and in the
// celebration's, that is not fully transparent, squeezed to nothing or covered at its corner label
// by a card drawn above it; each as its label text and place. The layers are painted in that order,
// each in the order of its elements. Also, for each home pile, the faces of its suit drawn over it,
// in the order they are painted; whether the dialog is open and whether it is seen; and whether
// any copy flies.
export function seenNow(page) {
  return page.evaluate(() => {
    const flying = document.getElementById("flights")?.shadowRoot;
    const cards = [...document.querySelectorAll("#board .card"), ...(flying?.querySelectorAll(".card") ?? []),
      ...document.querySelectorAll("#party .card")];
    const opacity = el => {
      let o = 1;
      for (let e = el; e; e = e.parentElement ?? e.getRootNode().host) o *= Number(getComputedStyle(e).opacity);
      return o;
    };
    const drawn = cards.map(el => ({ el, r: el.getBoundingClientRect(), o: opacity(el) }))
      .filter(d => d.o > 0.05 && d.r.width > 2 && d.r.height > 2 && d.r.bottom > 0 && d.r.top < innerHeight && d.r.right > 0 && d.r.left < innerWidth);
    const inside = (r, x, y) => x > r.left && x < r.right && y > r.top && y < r.bottom;
    const faces = [];
    drawn.forEach((d, k) => {
      const label = d.el.querySelector("b");
      if (!label) return; // a back
      const l = label.getBoundingClientRect(), x = l.left + l.width / 2, y = l.top + l.height / 2;
      if (drawn.slice(k + 1).some(o => o.o > 0.5 && inside(o.r, x, y))) return;
      faces.push({ card: label.textContent, x: Math.round(d.r.left), y: Math.round(d.r.top), depth: k });
    });
    const style = getComputedStyle(panel), backdrop = getComputedStyle(panel, "::backdrop");
    return {
      faces,
      dialog: { open: panel.open, seen: panel.open && style.opacity !== "0" && backdrop.opacity !== "0" },
      // the faces of each home pile's suit drawn over at least a quarter of the pile, bottom first
      homes: [7, 8, 9, 10].map((a, suit) => {
        const p = document.getElementById("p" + a).getBoundingClientRect();
        const over = r => Math.max(0, Math.min(r.right, p.right) - Math.max(r.left, p.left)) * Math.max(0, Math.min(r.bottom, p.bottom) - Math.max(r.top, p.top));
        return drawn.filter(d => d.el.querySelector("b")?.textContent.includes("♠♥♣♦"[suit]) && over(d.r) > p.width * p.height / 4)
          .map(d => d.el.querySelector("b").textContent);
      }),
      flying: (flying?.childElementCount ?? 0) > 0,
    };
  });
}

// The cards seen at two places at once in a sample of `seenNow`, as their labels.
export function twice(sample) {
  const places = new Map();
  for (const f of sample.faces) places.set(f.card, [...places.get(f.card) ?? [], f]);
  return [...places].filter(([, at]) => at.some(f => Math.hypot(f.x - at[0].x, f.y - at[0].y) > 2)).map(([card]) => card);
}

// The rank of a card's label text ("10♦"), 1 for an ace to 13 for a king.
export const rankOf = label => "A 2 3 4 5 6 7 8 9 10 J Q K".split(" ").indexOf(label.replace(/[♠♥♣♦\uFE0E]/g, "")) + 1;
