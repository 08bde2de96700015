// Pointer input on the board, part one: the press, and a gesture that ends without dragging,
// the tap. Mouse, pen and touch share these handlers.

/* global tabs, homes, waste, stock, lastCard, isColumn, homeOf -- game/cards.js */
/* global g -- game/state.js */
/* global $, board -- view/dom.js */
/* global onRender:writable -- view/board.js */
/* global landFlights -- view/motion.js */
/* global sel, clear, select -- view/selection.js */
/* global move, draw -- actions/play.js */
/* global track, stopDrag, drop -- input/drag.js */
/* global holdFinger, pan, liftFinger -- input/scroll.js */

let drag = null;     // the gesture in progress: its pick, and once it drags, its cards and zones
let previous = null; // when the last tap selected or deselected a card (performance.now), or null

// Resolves a press into the drag record of its pile and card, or null when it hit no pile. The press
// point is kept in page coordinates, which stay true if the page scrolls during the gesture.
// A touch that lands beside every pile takes the nearest pile within reach.
function pickup(e, touch) {
  let pile = e.target.closest(".pile"), card = e.target.closest(".card");
  if (!pile && touch) [pile, card] = nearestPile(e.clientX, e.clientY);
  if (!pile) return null;
  const a = +pile.dataset.a;
  const n = !isColumn(a) ? g.p[a].length - 1 : card ? +card.dataset.n : NaN; // NaN: no card of the column
  return { a, n, canLift: liftable(a, n), touch, x: e.pageX, y: e.pageY, id: e.pointerId };
}

// The pile beside the point (x, y), less than 10 px away horizontally and between its top and the
// bottom of its last card, with the card at that height; [null, null] when there is none.
// The earlier pile keeps a tie.
function nearestPile(x, y) {
  let best = 10, found = [null, null];
  for (const a of [...tabs, waste, stock, ...homes]) {
    const pile = $("#p" + a), cards = [...pile.querySelectorAll(".card")];
    const P = pile.getBoundingClientRect(), E = cards.length ? lastCard(cards).getBoundingClientRect() : P;
    const distance = Math.max(P.left - x, x - P.right, 0);
    if (distance >= best || y < P.top || y > E.bottom) continue;
    best = distance;
    found = [pile, cards.reverse().find(c => c.getBoundingClientRect().top <= y) || null];
  }
  return found;
}

// True when card n of pile a may be picked up: a face-up card of a column, or the top card of the
// waste or of a home pile. The stock, face-down cards and empty piles never are.
function liftable(a, n) {
  return a !== stock && g.p[a][n] !== undefined && n >= (g.hidden[a] || 0);
}

// Pointer-down: lands any flight, then opens a gesture for the primary pointer's main button,
// unless one is under way. A finger that lifts nothing may scroll the page.
function press(e) {
  landFlights();
  if (drag || !e.isPrimary || e.button !== 0) return;
  const touch = e.pointerType === "touch";
  drag = pickup(e, touch);
  if (touch && !drag?.canLift) holdFinger(e);
  if (!drag) {
    clear();
    return;
  }
  board.setPointerCapture(e.pointerId);
  if (drag.canLift && touch) e.preventDefault();
}

// Pointer-move: only the gesture's own pointer is followed, and a finger that scrolls the page.
function follow(e) {
  pan(e);
  if (drag && e.pointerId === drag.id) track(drag, e);
}

// Pointer-up: ends the gesture as a drop when it became a drag, otherwise as a tap, unless the
// finger scrolled the page.
function release(e) {
  const swiped = liftFinger(e), d = drag;
  if (!d || e.pointerId !== d.id) return;
  track(d, e);
  stopDrag();
  if (d.cards) drop(d, e);
  else if (!swiped) tap(d, e);
}

// A tap draws from the stock, completes a move of the selection onto the tapped pile, sends a card
// home on a quick second tap, or selects or deselects the tapped card.
function tap(d, e) {
  const { a, n } = d;
  if (Math.hypot(e.pageX - d.x, e.pageY - d.y) > 14) return;
  if (a === stock) {
    draw();
    return;
  }
  if (sel && move(sel[0], sel[1], a)) return;
  const same = sel !== null && sel[0] === a && sel[1] === n;
  clear();
  if (!d.canLift) return;
  const now = performance.now();
  if (same && previous !== null && now - previous < 500 && move(a, n, homeOf(g.p[a][n]))) return;
  previous = now;
  if (!same) select(a, n);
}

board.onpointerdown = press;
board.onpointermove = follow;
board.onpointerup = release;

// A render changes the board under any gesture, which therefore ends; a new game also forgets the
// last tap, so that its first tap is never taken for the second of a double tap.
onRender = change => {
  stopDrag();
  if (change?.fresh) previous = null;
};
