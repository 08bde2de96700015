// The page's fixed elements and the lookup the view and the input handlers share.

// The document's first element that matches the selector, or null.
function $(selector) {
  return document.querySelector(selector);
}

const board = $("#board"); // the grid of piles
const panel = $("#panel"); // the modal dialog
