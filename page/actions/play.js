// The player's actions on the game: each changes it through the rules, says what happened, shows
// it (render, which also saves it) and, once the last card is home, announces the win.

/* global g:writable, historyList:writable, won, finishable -- game/state.js */
/* global moveCards, drawCards, takeBack -- game/rules.js */
/* global hintMove, noMoveAdvice, finishMoves -- game/aids.js */
/* global runName, ontoName, moveWords, drawWords, say, undoneWords, finishableWords -- view/speech.js */
/* global focusOn -- view/focus.js */
/* global render -- view/board.js */
/* global select, mark -- view/selection.js */
/* global tell -- view/panel.js */
/* global win -- actions/dialogs.js */

// Moves the card at index n of pile a, with the cards on it, onto pile b when the rules allow;
// true when it moved. `how` tells render where a drag let the cards go (released) and where the
// keyboard's place is to be (place).
function move(a, n, b, how = {}) {
  const could = finishable(), made = moveCards(a, n, b);
  if (!made) return false;
  sayWithFinish(moveWords(made), could);
  render(how);
  if (won()) win();
  return true;
}

// Draws from the stock, or turns the waste back over when the stock is used up.
function draw() {
  const could = finishable(), drawn = drawCards();
  if (!drawn) return;
  sayWithFinish(drawWords(drawn), could);
  render(drawn);
}

// Takes back the last counted move, and says what went back where.
function undo() {
  const could = finishable(), before = takeBack();
  if (!before) return;
  sayWithFinish(undoneWords(before, g), could);
  render({});
}

// Speaks an action's sentence; when the action made the game finishable, which it was not before
// (could), the same sentence says so, with the key that finishes it.
function sayWithFinish(words, could) {
  say(!could && finishable() ? `${words}; ${finishableWords}` : words);
}

// Sends every card home that can go, one counted move after another, once nothing is hidden. The
// board is drawn and saved once, at the end, which the player could not tell from a render after
// every card: it all runs in one task.
function finish() {
  const made = finishMoves();
  if (!made.length) return;
  for (const m of made) say(moveWords(m));
  render({ run: true });
  if (won()) win();
}

// Makes state the current game, with no undo history, and shows it.
function start(state) {
  g = state;
  historyList = [];
  render({ fresh: true });
}

// Marks the hinted move: selects its card and marks its destination, where the keyboard's place
// goes, so that Enter then makes the move. With no move, a notice says what to do instead. The
// game itself is left unchanged.
function hint() {
  const found = hintMove();
  if (!found) {
    tell(noMoveAdvice());
    return;
  }
  const [a, n, b] = found;
  select(a, n);
  mark(b);
  say(`hint: ${runName(a, n)} onto ${ontoName(b)}`);
  focusOn(b, Infinity);
}
