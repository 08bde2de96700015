// The status bar: score, moves, time, the variant, and whether Undo and Finish can be used.

// A button that loses its use while it holds the focus hands the focus to the board, so that it
// never falls back to the page itself.
function status() {
  const focused = document.activeElement;
  $("#score").textContent = g.score;
  $("#moves").textContent = g.moves;
  clock();
  $("#mode").textContent = "Draw " + g.draw;
  $("#undo").disabled = !historyList.length;
  $("#auto").disabled = !finishable();
  if (focused.disabled) board.focus();
}

// Shows the playing time as minutes and two-digit seconds; minutes are never folded into hours.
function clock() {
  const s = g.seconds;
  $("#time").textContent = Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
}
