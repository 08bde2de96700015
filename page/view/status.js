// The status bar: score, moves, time, the variant, and whether Undo and Finish can be used.

/* global g, historyList, finishable -- game/state.js */
/* global $, board -- view/dom.js */

// Shows the game's figures and which buttons can be used. A button that loses its use while it
// holds the focus hands the focus to the board, so that it never falls back to the page itself.
function showStatus() {
  const focused = document.activeElement;
  $("#score").textContent = g.score;
  $("#moves").textContent = g.moves;
  clock();
  $("#mode").textContent = "Draw " + g.draw;
  $("#undo").disabled = !historyList.length;
  $("#auto").disabled = !finishable();
  if (focused.disabled) board.focus();
}

// Shows the playing time.
function clock() {
  $("#time").textContent = timeText(g.seconds);
}

// A playing time as minutes and two-digit seconds; minutes are never folded into hours.
function timeText(s) {
  return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
}
