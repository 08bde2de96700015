// The selected card and the hint's marks, which live on board elements until the next render.

let sel = null;     // the selected card as [pile code, card index], or null
let plainLabel = ""; // the selected place's name as the board built it, before it told the selection

// Drops the selection and every selection and hint mark; the selected place gets back its name.
function clear() {
  sel = null;
  for (const el of document.querySelectorAll(".chosen,.target")) el.classList.remove("chosen", "target");
  for (const el of board.querySelectorAll("[aria-selected]")) {
    el.removeAttribute("aria-selected");
    el.setAttribute("aria-label", plainLabel);
  }
}

// Makes card n of pile a, which the board shows face up, the selection. Its place says so, with
// the cards lying on it: "nine of hearts, column 4, 3rd of 5 cards, selected with 2 cards on it".
function select(a, n) {
  clear();
  sel = [a, n];
  $(`#p${a} > [data-n="${n}"]`).classList.add("chosen");
  const el = placeElement(a, n), on = g.p[a].length - 1 - n;
  plainLabel = el.getAttribute("aria-label");
  el.setAttribute("aria-selected", "true");
  el.setAttribute("aria-label", `${plainLabel}, selected${on ? ` with ${cardCount(on)} on it` : ""}`);
}

// Marks pile b as the destination of a hinted move.
function mark(b) {
  $("#p" + b).classList.add("target");
}
