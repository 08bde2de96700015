// The keyboard's place on the board. The board itself holds the focus and names the place as its
// active descendant, so the focus survives every render; the place is looked up again afterwards,
// or the nearest one that still exists.

let spot = [12, -1]; // the keyboard's place: a pile code and, in a column, the index of a face-up card

// The place nearest to (a, n) that the board has now: a column's face-up card (its lowest face-up
// card when n lies below them, its top card when n lies beyond), or the pile itself, whose card
// index is that of its top card (-1 when it is empty), as a press on it gives.
function settle(a, n) {
  const top = g.p[a].length - 1;
  if (a >= 7 || top < 0) return [a, top];
  return [a, Math.min(Math.max(n, g.hidden[a]), top)];
}

// The element that stands for place (a, n): a column's card, or else the pile.
function placeElement(a, n) {
  return a < 7 && n >= 0 ? $(`#p${a} > [data-n="${n}"]`) : $("#p" + a);
}

// Moves the keyboard's place to (a, n), or the nearest place to it, and shows it there.
function focusOn(a, n) {
  spot = settle(a, n);
  const el = placeElement(...spot);
  for (const old of board.querySelectorAll("[data-focus]")) delete old.dataset.focus;
  el.dataset.focus = "";
  board.setAttribute("aria-activedescendant", el.id);
  return el;
}

// Shows the keyboard's place again after the board was rebuilt.
function showSpot() {
  focusOn(...spot);
}
