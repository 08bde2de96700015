// The clock: playing time in whole seconds, counted by a tick once a second while the game is played.

/* global g, won -- game/state.js */
/* global save -- game/save.js */
/* global panel -- view/dom.js */
/* global clock -- view/status.js */

// Counts a second while the clock runs. Saves every fifth second; leaving the page saves the rest.
function tick() {
  if (!running()) return;
  g.seconds++;
  clock();
  if (g.seconds % 5 === 0) save();
}

// True while the clock runs: once the game has a counted move, while the page can be seen, no
// dialog is open and the game is not won.
function running() {
  return g.moves && !document.hidden && !panel.open && !won();
}

setInterval(tick, 1000);
