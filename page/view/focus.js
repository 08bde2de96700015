// The keyboard's place on the board. Each place (a pile, or a face-up card of a column) can take
// the focus; only the current one is in the tab order, so the board is one stop. A render rebuilds
// the places, so the focus is given back to the same place afterwards, or to the nearest one left.

let spot = [12, -1]; // the keyboard's place: a pile code and, in a column, the index of a face-up card

// The place nearest to (a, n) that the board has now: a column's face-up card (its lowest face-up
// card when n lies below them, its top card when n lies beyond), or the pile itself, whose card
// index is that of its top card (-1 when it is empty), as a press on it gives.
function settle(a, n) {
  const top = g.p[a].length - 1;
  if (a >= 7 || top < 0) return [a, top];
  return [a, Math.min(Math.max(n, g.hidden[a]), top)];
}

// True when (a, n) is the keyboard's place, for a place the board is being built with.
function isSpot(a, n) {
  return spot[0] === a && spot[1] === n;
}

// The element that stands for place (a, n): a column's card, or else the pile.
function placeElement(a, n) {
  return a < 7 && n >= 0 ? $(`#p${a} > [data-n="${n}"]`) : $("#p" + a);
}

// The place that a focused element of the board stands for.
function placeOf(el) {
  const a = +el.closest(".pile").dataset.a;
  return settle(a, el.classList.contains("card") ? +el.dataset.n : -1);
}

// Moves the keyboard's place to (a, n), or the nearest place to it; the focus follows when the
// board holds it. Answers the place's element.
function focusOn(a, n) {
  const el = placeElement(...spot), inside = board.contains(document.activeElement);
  el.tabIndex = -1;
  spot = settle(a, n);
  const next = placeElement(...spot);
  next.tabIndex = 0;
  if (inside) next.focus();
  return next;
}
