// Keyboard play on the board, which is one stop in the tab order: the arrow keys move the
// keyboard's place over the piles and the face-up cards, and the jump keys straight to a pile;
// Enter or Space acts there as a tap does, u sends the card there home, m moves it where it fits,
// n goes where the selected card fits; with Shift, the same keys read a pile, or the whole board,
// without moving the place; the question mark says the keys.
// Each key is answered by one short sentence: the place's own name when the place moves,
// otherwise a sentence of the live region.

/* global homes, waste, stock, isColumn, isHome, homeOf -- game/cards.js */
/* global g, finishable -- game/state.js */
/* global refusal -- game/rules.js */
/* global fits -- game/aids.js */
/* global cardName, runName, say, columnCards, wasteWords, homeWords, boardWords, fitWords, refusalWords, unfinishedWords -- view/speech.js */
/* global spot, focusOn, placeElement -- view/focus.js */
/* global sel, clear, select -- view/selection.js */
/* global move, draw, finish -- actions/play.js */
/* global liftable -- input/taps.js */

const upperRow = [stock, waste, ...homes]; // the upper row's places from the left; the gap has none
const overColumn = [stock, waste, waste, ...homes]; // the upper place over each column (the gap's: the waste)
const underUpper = { [stock]: 0, [waste]: 1, [homes[0]]: 3, [homes[1]]: 4, [homes[2]]: 5, [homes[3]]: 6 }; // the column under each upper place
const boardKeys = "Arrows move over the board; 1 to 7 go to a column, w to the waste, s to the stock, f home. Enter draws, picks up a card or puts it down; " +
  "m moves a card where it fits, u sends it home; z undoes the last move, h shows a hint. Shift+1 to 7, W or F reads that pile, Shift+S the whole board. " +
  "Question mark says these keys again."; // the board's most used keys in words, the most used first
const readings = { w: wasteWords, f: homeWords, s: boardWords }; // what Shift with a letter reads
let keysTold = false; // whether the board has told its keys, as it does when it first takes the focus

// Handles a key pressed while the board has the focus; true when the key was the board's.
function boardKey(e) {
  if (e.ctrlKey || e.altKey || e.metaKey) return false;
  const letter = e.key.toLowerCase(), column = columnKey(e);
  if (column) (e.shiftKey ? say(columnCards(column - 1)) : toColumn(column - 1));
  else if (e.shiftKey && readings[letter]) say(readings[letter]());
  else if (e.shiftKey && letter === "u") finishKey();
  else if (e.key === "?") say(boardKeys);
  else if (!moveKey(e.key, letter)) return false;
  e.preventDefault();
  return true;
}

// The column, 1 to 7, whose key was pressed, by the key's character or, with Shift, which gives
// another character, by the key itself; 0 for any other key.
function columnKey(e) {
  const digit = /^[1-7]$/.test(e.key) ? e.key : /^Digit[1-7]$/.test(e.code) ? e.code.slice(5) : "0";
  return +digit;
}

// The keys that move the place or act there, without Shift's reading; true when it was one.
function moveKey(pressedKey, letter) {
  const [a, n] = spot, upper = !isColumn(a), step = { ArrowLeft: -1, ArrowRight: 1 }[pressedKey];
  if (step) goTo(upper ? upperRow[clamp(upperRow.indexOf(a) + step, 5)] : clamp(a + step, 6), Infinity);
  else if (pressedKey === "ArrowUp") goTo(...upper ? [a, n] : n > g.hidden[a] ? [a, n - 1] : [overColumn[a], 0]);
  else if (pressedKey === "ArrowDown") goTo(...upper ? [underUpper[a], Infinity] : [a, n + 1]);
  else if (pressedKey === "Home") goTo(...upper ? [stock, Infinity] : [a, g.hidden[a]]);
  else if (pressedKey === "End") goTo(...upper ? [homes[3], Infinity] : [a, Infinity]);
  else if (pressedKey === "Enter" || pressedKey === " ") activate(a, n);
  else if (letter === "u") sendHome(a, n);
  else if (letter === "m") moveWhereItFits(a, n);
  else if (letter === "w" || letter === "s") goTo(letter === "w" ? waste : stock, Infinity);
  else if (letter === "f") goTo(isHome(a) ? homes[(homes.indexOf(a) + 1) % 4] : homes[0], Infinity);
  else if (letter === "n") nextFit();
  else return false;
  return true;
}

// Tells the board's keys the first time the board takes the focus: a screen reader hears them once,
// as the board is entered, and again at the question mark. (Orca does not read a list box's
// description when the browser reports the selected place before the focus, so the keys are
// spoken, not described.)
function tellKeys() {
  if (!keysTold) say(boardKeys);
  keysTold = true;
}

// i kept within 0 to last.
function clamp(i, last) {
  return Math.min(Math.max(i, 0), last);
}

// Moves the keyboard's place and brings it into view. Entering a column lands on its top card.
// The new place's name is what a screen reader says; a key that leaves the place where it was
// says its name again, so that no key goes unanswered.
function goTo(a, n) {
  const was = placeElement(...spot), el = focusOn(a, n);
  el.scrollIntoView({ block: "nearest" });
  if (el === was) say(el.getAttribute("aria-label"));
}

// A column's key: its top card, or, from the top card, its lowest face-up card.
function toColumn(a) {
  const last = g.p[a].length - 1;
  goTo(a, spot[0] === a && spot[1] === last ? g.hidden[a] : last);
}

// n: the place moves to the next pile where the selected card fits, after the one it is on.
function nextFit() {
  if (!sel) {
    say("nothing selected");
    return;
  }
  const bs = fits(...sel);
  if (!bs.length) say(`${cardName(g.p[sel[0]][sel[1]])} fits nowhere`);
  else goTo(bs[(bs.indexOf(spot[0]) + 1) % bs.length], Infinity);
}

// Shift+U: Finish, once every card can go home; until then, why not.
function finishKey() {
  if (finishable()) finish();
  else say(unfinishedWords());
}

// Enter or Space on place (a, n), as a tap there: the stock draws; with a selection, the
// selection goes onto this pile if the rules allow, and stays selected if not; otherwise the
// selection is dropped, and a card that may be lifted is selected, with where it fits, unless it
// was the selected one.
function activate(a, n) {
  if (a === stock) {
    if (!g.p[waste].length && !g.p[stock].length) say("the stock and the waste are empty");
    draw();
    return;
  }
  if (sel && sel[0] !== a) {
    if (!move(sel[0], sel[1], a)) say(refusalWords(...sel, a, refusal(...sel, a)));
    return;
  }
  const same = sel !== null && sel[0] === a && sel[1] === n;
  clear();
  if (!same && liftable(a, n)) selectAndTell(a, n, fits(a, n));
  else say("nothing selected");
}

// Selects card n of pile a, with the cards on it, and says so with the piles bs where it fits.
function selectAndTell(a, n, bs) {
  select(a, n);
  say(`${runName(a, n)} selected; ${fitWords(bs)}`);
}

// m on place (a, n): its card, with the cards on it, goes where it fits when that is one pile;
// where it fits onto several, it is selected and they are said, for n or a jump key and then
// Enter; where it fits nowhere, that is said and nothing changes.
function moveWhereItFits(a, n) {
  if (!liftable(a, n)) {
    say("nothing here to move");
    return;
  }
  const bs = fits(a, n);
  if (bs.length === 1) move(a, n, bs[0]);
  else if (bs.length) selectAndTell(a, n, bs);
  else say(`${runName(a, n)} ${fitWords(bs)}`);
}

// u on place (a, n): its card goes to its home pile when it is the top card and its turn has come.
// The place stays on the pile it was on, now with the card beneath on top.
function sendHome(a, n) {
  const c = g.p[a][n];
  if (c === undefined || a === stock) say("nothing here to send home");
  else if (isHome(a)) say(`${cardName(c)} is home already`);
  else if (!move(a, n, homeOf(c))) say(`cannot send ${cardName(c)} home`);
}
