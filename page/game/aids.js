// Help for the player: a hinted move, and sending every card home once nothing is hidden.

// Marks the first legal move found: home piles before columns as destinations, columns before
// the waste as sources, the lowest face-up card of a column first. With no move, a notice says
// what to do instead. The game itself is left unchanged.
function hint() {
  for (const b of [...homes, ...tabs]) {
    for (const a of [...tabs, 11]) {
      for (let n = hintStart(a); n < g.p[a].length; n++) {
        if (valid(a, n, b) && !fromBottomToEmpty(a, n, b)) {
          select(a, n);
          mark(b);
          say(`hint: ${runName(a, n)} onto ${ontoName(b)}`);
          focusOn(b, Infinity); // Enter then completes the hinted move
          return;
        }
      }
    }
  }
  tell(g.p[12].length ? "Draw from the stock" : g.p[11].length ? "Recycle the stock" : "Try undoing a move");
}

// The first card of pile a that a hint tries: a column's lowest face-up card, the waste's top card.
function hintStart(a) {
  return a < 7 ? g.hidden[a] : Math.max(0, g.p[a].length - 1);
}

// True for a king that already lies at the bottom of its column: moving it to another empty
// column gains nothing.
function fromBottomToEmpty(a, n, b) {
  return n === 0 && a < 7 && b < 7 && !g.p[b].length;
}

// Sends cards home one counted move at a time, first from the columns in order and then from the
// waste, for as long as the game stays finishable. The board is drawn and saved once, at the end,
// which the player could not tell from a render after every card: it all runs in one task.
function finish() {
  let moved = false;
  while (finishable()) {
    const a = [...tabs, 11].find(a => g.p[a].length && valid(a, g.p[a].length - 1, homeOf(a)));
    if (a === undefined) break;
    moved = moveCards(a, g.p[a].length - 1, homeOf(a));
  }
  if (moved) showMoves();
}

// The home pile of the top card of pile a.
function homeOf(a) {
  return 7 + S(lastCard(g.p[a]));
}
