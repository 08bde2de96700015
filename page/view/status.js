// The status bar: score, moves, time, the variant, and whether Undo and Finish can be used.

function status() {
  $("#score").textContent = g.score;
  $("#moves").textContent = g.moves;
  clock();
  $("#mode").textContent = "Draw " + g.draw;
  $("#undo").disabled = !historyList.length;
  $("#auto").disabled = !finishable();
}

// Shows the playing time as minutes and two-digit seconds; minutes are never folded into hours.
function clock() {
  const s = g.seconds;
  $("#time").textContent = Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
}
