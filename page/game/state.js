// The game in progress: its state, its undo history, a new deal, and whether it is won or can be
// finished by sending the cards home.

/* global tabs, homes, waste, stock -- game/cards.js */

let g;                // the current game: p (13 piles), hidden (7 counts), score, moves, seconds, draw
let historyList = []; // undo snapshots of earlier game states, oldest first, at most 200

// A newly shuffled deal for Draw 1 or Draw 3: 28 cards in the columns, each column with only its
// top card face up, and the other 24 in the stock.
function deal(variant) {
  const deck = [...Array(52).keys()];
  for (let i = 51; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [deck[i], deck[j]] = [deck[j], deck[i]];
  }
  const p = tabs.map(i => deck.splice(0, i + 1));
  p.push([], [], [], [], [], deck); // the four home piles and the waste start empty
  return { p, hidden: tabs.slice(), score: 0, moves: 0, seconds: 0, draw: variant };
}

// True when every home pile holds its whole suit.
function won() {
  return homes.every(h => g.p[h].length === 13);
}

// True when the rest of the game can be played by sending cards home: nothing is face down,
// the stock is used up and the waste holds at most one card.
function finishable() {
  return !won() && g.hidden.every(h => h === 0) && !g.p[stock].length && g.p[waste].length <= 1;
}
