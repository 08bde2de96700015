// The clock: playing time in whole seconds, counted by a tick once a second.

// Counts a second once the game has a counted move, while the page can be seen, no dialog is open
// and the game is not won. Saves every fifth second; leaving the page saves the rest.
function tick() {
  if (!g.moves || document.hidden || panel.open || won()) return;
  g.seconds++;
  clock();
  if (g.seconds % 5 === 0) save();
}

setInterval(tick, 1000);
