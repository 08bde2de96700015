// The keyboard's place on the board. The board itself is the one stop in the tab order and holds
// the focus; the place is its active descendant, marked for the eye by the attribute data-focus.
// A render rebuilds the places, so it marks the same place again, or the nearest one left.

/* global stock, isColumn -- game/cards.js */
/* global g -- game/state.js */
/* global $, board -- view/dom.js */

let spot = [stock, -1]; // the keyboard's place: a pile code and, in a column, the index of a face-up card

// The place nearest to (a, n) that the board has now: a column's face-up card (its lowest face-up
// card when n lies below them, its top card when n lies beyond), or the pile itself, whose card
// index is that of its top card (-1 when it is empty), as a press on it gives.
function settle(a, n) {
  const last = g.p[a].length - 1;
  if (!isColumn(a) || last < 0) return [a, last];
  return [a, Math.min(Math.max(n, g.hidden[a]), last)];
}

// True when (a, n) is the keyboard's place, for the place the board is being built with.
function isSpot(a, n) {
  return spot[0] === a && spot[1] === n;
}

// The element that stands for place (a, n): a column's card, or else the pile.
function placeElement(a, n) {
  return isColumn(a) && n >= 0 ? $(`#p${a} > [data-n="${n}"]`) : $("#p" + a);
}

// Moves the keyboard's place to (a, n), or the nearest place to it, and names it as the board's
// active descendant. Answers its element.
function focusOn(a, n) {
  delete placeElement(...spot).dataset.focus;
  spot = settle(a, n);
  const el = placeElement(...spot);
  el.dataset.focus = "";
  board.setAttribute("aria-activedescendant", el.id);
  return el;
}
