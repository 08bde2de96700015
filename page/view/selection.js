// The selected card and the hint's marks, which live on board elements until the next render.

let sel = null; // the selected card as [pile code, card index], or null

// Drops the selection and every selection and hint mark.
function clear() {
  sel = null;
  for (const el of document.querySelectorAll(".chosen,.target")) el.classList.remove("chosen", "target");
  for (const el of board.querySelectorAll("[aria-selected=true]")) el.setAttribute("aria-selected", "false");
}

// Makes card n of pile a, which the board shows face up, the selection.
function select(a, n) {
  clear();
  sel = [a, n];
  $(`#p${a} > [data-n="${n}"]`).classList.add("chosen");
  placeElement(a, n).setAttribute("aria-selected", "true");
}

// Marks pile b as the destination of a hinted move.
function mark(b) {
  $("#p" + b).classList.add("target");
}
