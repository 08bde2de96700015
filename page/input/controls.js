// The toolbar buttons, the keys and the window's own events.

/* global historyList -- game/state.js */
/* global key, save -- game/save.js */
/* global $, board, panel -- view/dom.js */
/* global say -- view/speech.js */
/* global render -- view/board.js */
/* global landFlights -- view/motion.js */
/* global landDeal -- view/deal.js */
/* global clear -- view/selection.js */
/* global helpText -- view/panel.js */
/* global endCelebration -- view/celebration.js */
/* global undo, finish, hint -- actions/play.js */
/* global menu -- actions/dialogs.js */
/* global drag -- input/taps.js */
/* global boardKey, tellKeys -- input/keys.js */
/* global adopt -- actions/restore.js */

let layoutWidth = innerWidth; // the window width the board was last laid out for
let pressShowed = false;      // whether the last press showed the win's dialog, so that its click is dropped

// Escape drops the selection, z or Z undoes, h asks for a hint, whatever is selected, and the
// board takes its own keys while it has the focus; no key acts while the dialog is open or a
// gesture is under way. Any key first lands the flights and ends the win's celebration; a key that
// thus shows the win's dialog, which waited for the last cards, does nothing else. Tab from
// nowhere, as the first Tab of the page, goes to the board, where the game is played.
function keyPressed(e) {
  if (settleMotion()) {
    e.preventDefault();
    return;
  }
  if (panel.open || drag) return;
  if (e.key === "Tab" && !e.shiftKey && document.activeElement === document.body) toBoard(e);
  if (e.target === board && boardKey(e)) return;
  if (e.key === "Escape") dropSelection();
  if (e.key === "z" || e.key === "Z") {
    e.preventDefault();
    if (historyList.length) $("#undo").click();
    else say("nothing to undo");
  }
  if (e.key === "h") hint();
}

// Tab from nowhere: the board takes the focus, instead of the first button of the toolbar.
function toBoard(e) {
  e.preventDefault();
  board.focus();
}

// Escape: drops the selection and the hint's marks, and says that nothing is selected.
function dropSelection() {
  say("nothing selected");
  clear();
}

// Input never waits for a picture: every flight and the deal land and the win's celebration ends,
// or is never to begin, before a key, a press or a new window size is handled, so that it acts on
// the board as it now is. True when the landing showed the win's dialog, which the player had not
// seen.
function settleMotion() {
  endCelebration();
  landDeal();
  return landFlights();
}

// A press anywhere, on a button or the dialog too, which then still acts; but a press that shows
// the win's dialog does nothing else, and its click is dropped.
function pressed(e) {
  pressShowed = settleMotion();
  if (pressShowed) e.preventDefault();
}

// Drops the click of a press that showed the win's dialog; a click of the keyboard (detail 0) is
// none of it.
function clicked(e) {
  if (pressShowed && e.detail > 0) {
    e.preventDefault();
    e.stopPropagation();
  }
  pressShowed = false;
}

// The column fan depends on the window's width, so a change of width lays the board out afresh;
// a change of height alone leaves it be. Either lands the flights and ends the celebration, which
// were laid out for the old size.
function resized() {
  settleMotion();
  if (innerWidth === layoutWidth) return;
  layoutWidth = innerWidth;
  render();
}

// Another window of the game stored a game: this one takes it over. Other keys, and the removal
// of the value, are no game to take.
function storedElsewhere(e) {
  if (e.key === key && e.newValue !== null) adopt(e.newValue);
}

$("#fresh").onclick = () => menu("New game", "Starting a new deal replaces this game.");
$("#help").onclick = () => menu("How to play", helpText, true);
$("#undo").onclick = () => undo();
$("#hint").onclick = () => hint();
$("#auto").onclick = () => finish();
$("#words button").onclick = () => board.focus();
panel.onclose = () => {
  if (!panel.open) endCelebration(); // none lingers over the next deal; a dialog opened again since has its own
  // The focus goes back where it was before the dialog opened. When nothing held it then, it is
  // still on the closed dialog's button here and would fall to the page; when that button is
  // disabled now, it falls as well. Either way the board takes it.
  const el = document.activeElement;
  if (el === document.body || el.disabled || panel.contains(el)) board.focus();
};
// No browser menu anywhere in the game: a secondary press means nothing here, and the menu's Back or
// Reload would leave the game. Set on the document, so the menu is refused before the event reaches
// the window.
document.oncontextmenu = e => e.preventDefault();
board.onfocus = tellKeys;
window.onkeydown = keyPressed;
window.onpointerdown = pressed;
window.addEventListener("click", clicked, true); // before the click reaches its target
window.onresize = resized;
window.onpagehide = () => save();
window.onstorage = storedElsewhere;
