// A new game is dealt out before the eye: the column cards travel from the stock to their places
// one after another, row by row as a dealer lays them, each leaving face down and the top card of
// each column turning up on its way, all landed within about a second. The board is the new
// game's at once, and the hand already plays on it; copies of the column cards fly in a layer
// above it, which takes no pointer events and is hidden from assistive technology, while the real
// cards wait unseen in their places. Only transform and opacity change. Any press or key lands the
// deal at once, and so does the next render; with less motion asked for, nothing is dealt out.
// When the last card lands, nothing of the deal is left but the empty layer.

/* global tabs, stock -- game/cards.js */
/* global g -- game/state.js */
/* global $, board -- view/dom.js */
/* global cardElement -- view/board.js */
/* global reducedMotion, layer, animate, narrow, widen -- view/motion.js */

let dealLayer = null; // the layer of the deal's copies, made at the first deal and empty while none is dealt
let dealing = [];     // the deal's animations under way
const dealTime = 900; // ms from the first card leaving the stock to the last one landing
const dealTrip = 250; // ms each card travels

// The keyframes of the deal, parsed once and copied for each card. A copy leaves from where its
// custom property --from puts it, at the stock, unseen, and shows as it goes; until it leaves it
// is not drawn at all, so that the deal's first frame paints none of the cards still waiting.
const dealt = new KeyframeEffect(null, [{ transform: "var(--from)", opacity: 0, easing: "cubic-bezier(.2,.7,.3,1)" },
  { opacity: 1, offset: 0.2 }, { transform: "none", opacity: 1 }], { duration: dealTrip, fill: "both" });
const asleep = new KeyframeEffect(null, { visibility: ["hidden", "hidden"], contentVisibility: ["hidden", "hidden"] });

// Lands any deal under way; then, for a new game (fresh), deals its column cards out, if any: the
// real cards wait unseen in their places meanwhile. When the deal's time is up, it lands.
function dealOut(fresh) {
  landDeal();
  if (!fresh || reducedMotion()) return;
  const places = tabs.flatMap(a => g.p[a].map((c, n) => [a, n])).sort((x, y) => x[1] - y[1]); // row by row
  if (!places.length) return;
  const gap = (dealTime - dealTrip) / Math.max(1, places.length - 1);
  dealLayer ??= layer("dealing");
  const corner = dealLayer.getBoundingClientRect(), from = $("#p" + stock).getBoundingClientRect();
  const copies = places.map(([a, n], i) => dealCopy(a, n, from, corner, i * gap));
  dealLayer.shadowRoot.append(...copies);
  board.classList.add("dealing");
  dealing.at(-1).onfinish = landDeal;
}

// A copy of card n of column a, over the rectangle where the real card lies, that travels there
// from the stock's rectangle `from` after `delay` ms; `corner` is the layer's. It waits unseen
// until it leaves, shows as it leaves the stock, face down, turns face up on its way when the
// card lies face up, and stays where it landed until the deal lands.
function dealCopy(a, n, from, corner, delay) {
  const w = document.createElement("div"), r = $("#p" + a).children[n].getBoundingClientRect(), back = cardElement(g.p[a][n], 0, true);
  w.className = "flight";
  w.style.cssText = `left:${r.left - corner.left}px;top:${r.top - corner.top}px;width:${r.width}px;height:${r.height}px;` +
    `--from:translate(${from.left - r.left}px,${from.top - r.top}px)`;
  w.append(back);
  dealing.push(animate(w, dealt, { delay }));
  if (delay) dealing.push(animate(w, asleep, { duration: delay }));
  if (n >= g.hidden[a]) turnUp(w, back, g.p[a][n], delay);
  return w;
}

// Turns card c's copy w face up over its trip: its back narrows to nothing, then its face widens.
function turnUp(w, back, c, delay) {
  const front = cardElement(c, 0, false), half = dealTrip / 2;
  w.append(front);
  dealing.push(animate(back, narrow, { duration: half, delay }));
  dealing.push(animate(front, widen, { duration: half, delay: delay + half }));
}

// Lands the deal at once: the real cards show, the copies go.
function landDeal() {
  if (!dealing.length) return;
  for (const a of dealing) a.cancel();
  dealing = [];
  board.classList.remove("dealing");
  dealLayer.shadowRoot.replaceChildren();
}
