// Help for the player: the move a hint proposes, and the order in which Finish sends cards home.

/* global tabs, homes, waste, stock, lastCard, isColumn, homeOf -- game/cards.js */
/* global g, finishable -- game/state.js */
/* global valid, moveCards -- game/rules.js */

// The first legal move found, as [a, n, b], or null: home piles before columns as destinations,
// columns before the waste as sources, the lowest face-up card of a column first.
function hintMove() {
  for (const b of [...homes, ...tabs]) {
    for (const a of [...tabs, waste]) {
      for (let n = hintStart(a); n < g.p[a].length; n++) {
        if (valid(a, n, b) && !fromBottomToEmpty(a, n, b)) return [a, n, b];
      }
    }
  }
  return null;
}

// The piles that the card at index n of pile a, with the cards on it, may go onto: the columns
// from the left, then its home pile.
function fits(a, n) {
  return [...tabs, ...homes].filter(b => valid(a, n, b));
}

// What to do when the board offers no move: draw, turn the waste back over, or take a move back.
function noMoveAdvice() {
  return g.p[stock].length ? "Draw from the stock" : g.p[waste].length ? "Recycle the stock" : "Try undoing a move";
}

// The first card of pile a that a hint tries: a column's lowest face-up card, the waste's top card.
function hintStart(a) {
  return isColumn(a) ? g.hidden[a] : Math.max(0, g.p[a].length - 1);
}

// True for a king that already lies at the bottom of its column: moving it to another empty
// column gains nothing.
function fromBottomToEmpty(a, n, b) {
  return n === 0 && isColumn(a) && isColumn(b) && !g.p[b].length;
}

// Sends cards home one counted move at a time, first from the columns in order and then from the
// waste, for as long as the game stays finishable; answers the moves made, in order.
function finishMoves() {
  const made = [];
  while (finishable()) {
    const a = [...tabs, waste].find(from => g.p[from].length && valid(from, g.p[from].length - 1, homeOf(lastCard(g.p[from]))));
    if (a === undefined) break;
    made.push(moveCards(a, g.p[a].length - 1, homeOf(lastCard(g.p[a]))));
  }
  return made;
}
