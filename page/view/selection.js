// The selected card and the hint's marks, which live on board elements until the next render.

/* global g -- game/state.js */
/* global $ -- view/dom.js */
/* global cardCount -- view/speech.js */
/* global placeElement -- view/focus.js */

let sel = null;         // the selected card as [pile code, card index], or null
let chosenPlace = null; // the selected card's place on the board, named as selected, or null
let plainLabel = "";    // that place's name as the board built it

// Drops the selection and every selection and hint mark; the selected place gets back its name.
function clear() {
  sel = null;
  for (const el of document.querySelectorAll(".chosen,.target")) el.classList.remove("chosen", "target");
  chosenPlace?.setAttribute("aria-label", plainLabel);
  chosenPlace = null;
}

// Makes card n of pile a, which the board shows face up, the selection. Its place says so in its
// name, with the cards lying on it: "nine hearts, column 4, 2 face down, selected with 2 cards
// on it". No place carries aria-selected: the browser then lets the selected state follow
// the keyboard's place, and no place is read as "not selected", before a selection or after it.
function select(a, n) {
  clear();
  sel = [a, n];
  $(`#p${a} > [data-n="${n}"]`).classList.add("chosen");
  const on = g.p[a].length - 1 - n;
  chosenPlace = placeElement(a, n);
  plainLabel = chosenPlace.getAttribute("aria-label");
  chosenPlace.setAttribute("aria-label", `${plainLabel}, selected${on ? ` with ${cardCount(on)} on it` : ""}`);
}

// Marks pile b as the destination of a hinted move.
function mark(b) {
  $("#p" + b).classList.add("target");
}
