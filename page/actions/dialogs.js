// The dialogs that offer a new game: New game, How to play and the win.

/* global stock -- game/cards.js */
/* global g, deal -- game/state.js */
/* global board, panel -- view/dom.js */
/* global hideWhileFlying, whenLanded -- view/motion.js */
/* global cardCount, say -- view/speech.js */
/* global focusOn -- view/focus.js */
/* global timeText -- view/status.js */
/* global helpKeys, showPanel, panelSays -- view/panel.js */
/* global celebrate -- view/celebration.js */
/* global start -- actions/play.js */

// Fills the panel with a title and a message, both markup, and opens it. Every panel but the help
// offers a new game of either variant, the current one in gold and named as current.
function menu(title, msg, help = false) {
  const offers = help ? [] : [1, 3].map(d => {
    const now = d === g.draw;
    return ["New game · Draw " + d, () => newDeal(d), now ? "gold" : "", `New game, Draw ${d}${now ? ", current" : ""}`];
  });
  showPanel(title, msg, help ? helpKeys : "", offers, help ? "Got it" : "Close");
}

// Deals a new game of variant d, gives the board the focus and says so: the game is played on
// the board, and a screen reader there takes the arrow keys as the page's. The sentence comes last,
// after any the board's focus brings. The place goes to the stock when the dialog gave the focus
// back to the board as it closed (the win's): a screen reader takes it back as it left it, in the
// mode that passes the board's keys, and says the sentence alone. From a dialog opened on the
// toolbar, where a screen reader reads the page and keeps the letter keys for itself, the place
// goes to the first column's card, whose face it reads as the board is entered anew, taking up
// that mode again; a place without a face of its own (a pile) it would take back silently, in the
// toolbar's mode.
function newDeal(d) {
  const onBoard = document.activeElement === board;
  start(deal(d));
  focusOn(onBoard ? stock : 0, Infinity);
  board.focus();
  say(`new game, Draw ${d}, ${cardCount(g.p[stock].length)} in the stock`);
}

// Announces a won game with its moves, the time as shown, and its points, in a dialog that also
// speaks them, and celebrates it around the dialog. The dialog opens at once, for the game and
// for assistive technology; the eye sees it, with the celebration, once the last cards have landed
// by themselves. Input that lands them at once shows the dialog without the celebration.
function win() {
  const time = timeText(g.seconds);
  menu("You won!", `${g.moves} moves · ${time} · ${g.score} points`);
  panelSays(`You won! ${g.moves} moves, ${time}, ${g.score} points`);
  hideWhileFlying(panel);
  whenLanded(celebrate);
}
