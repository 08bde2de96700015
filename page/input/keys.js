// Keyboard play on the board, which is one stop in the tab order: the arrow keys move the
// keyboard's place over the piles and the face-up cards, Enter or Space acts there as a tap does,
// and u sends the card there home. Each outcome is spoken in one short sentence.

/* global homes, waste, stock, lastCard, isColumn, homeOf -- game/cards.js */
/* global g -- game/state.js */
/* global cardName, runName, say, pileWord -- view/speech.js */
/* global spot, focusOn -- view/focus.js */
/* global sel, clear, select -- view/selection.js */
/* global move, draw -- actions/play.js */
/* global liftable -- input/taps.js */

const upperRow = [stock, waste, ...homes]; // the upper row's places from the left; the gap has none
const overColumn = [stock, waste, waste, ...homes]; // the upper place over each column (the gap's: the waste)
const underUpper = { [stock]: 0, [waste]: 1, [homes[0]]: 3, [homes[1]]: 4, [homes[2]]: 5, [homes[3]]: 6 }; // the column under each upper place
const boardKeys = "Arrows move over the piles and the face-up cards, Enter or Space acts as a tap, u sends a card home, z undoes, h gives a hint, Escape clears the selection."; // the board's keys in words
let keysTold = false; // whether the board has told its keys, as it does when it first takes the focus

// Handles a key pressed while the board has the focus; true when the key was the board's.
function boardKey(e) {
  if (e.ctrlKey || e.altKey || e.metaKey) return false;
  const [a, n] = spot, upper = !isColumn(a), step = { ArrowLeft: -1, ArrowRight: 1 }[e.key];
  if (step) goTo(upper ? upperRow[clamp(upperRow.indexOf(a) + step, 5)] : clamp(a + step, 6), Infinity);
  else if (e.key === "ArrowUp") goTo(...upper ? [a, n] : n > g.hidden[a] ? [a, n - 1] : [overColumn[a], 0]);
  else if (e.key === "ArrowDown") goTo(...upper ? [underUpper[a], Infinity] : [a, n + 1]);
  else if (e.key === "Enter" || e.key === " ") activate(a, n);
  else if (e.key === "u") sendHome(a, n);
  else return false;
  e.preventDefault();
  return true;
}

// Tells the board's keys the first time the board takes the focus: a screen reader hears them once,
// as the board is entered. (Orca does not read a list box's description when the browser reports
// the selected place before the focus, so the keys are spoken, not described.)
function tellKeys() {
  if (!keysTold) say(boardKeys);
  keysTold = true;
}

// i kept within 0 to last.
function clamp(i, last) {
  return Math.min(Math.max(i, 0), last);
}

// Moves the keyboard's place and brings it into view. Entering a column lands on its top card.
function goTo(a, n) {
  focusOn(a, n).scrollIntoView({ block: "nearest" });
}

// Enter or Space on place (a, n), as a tap there: the stock draws; with a selection, the
// selection goes onto this pile if the rules allow; otherwise the selection is dropped, and a card
// that may be lifted is selected unless it was the selected one.
function activate(a, n) {
  if (a === stock) {
    if (!g.p[waste].length && !g.p[stock].length) say("the stock and the waste are empty");
    draw();
    return;
  }
  let refused = "";
  if (sel && sel[0] !== a) {
    if (moveFocused(sel[0], sel[1], a)) return;
    refused = `cannot put ${cardName(g.p[sel[0]][sel[1]])} on ${g.p[a].length ? cardName(lastCard(g.p[a])) : pileWord(a)}; `;
  }
  const same = sel !== null && sel[0] === a && sel[1] === n;
  clear();
  if (!same && liftable(a, n)) {
    select(a, n);
    say(refused + runName(a, n) + " selected");
  } else {
    say(refused + "nothing selected");
  }
}

// u on place (a, n): its card goes to its home pile when it is the top card and its turn has come.
function sendHome(a, n) {
  const c = g.p[a][n];
  if (c === undefined || a === stock) return;
  if (!moveFocused(a, n, homeOf(c))) say(`cannot send ${cardName(c)} home`);
}

// Makes a move from the keyboard; afterwards the keyboard's place is the first card moved, in
// its new pile. True when it moved.
function moveFocused(a, n, b) {
  return move(a, n, b, { place: [b, g.p[b].length] });
}
