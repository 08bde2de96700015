// The start-up restore and the adoption of a game that another window stored: either takes over
// a stored text only once it has been checked whole. Both run last, once every handler is in place.

/* global g:writable, historyList:writable, deal -- game/state.js */
/* global key, savedText, checkSaved -- game/save.js */
/* global render -- view/board.js */
/* global clock -- view/status.js */
/* global start -- actions/play.js */
/* global running -- actions/clock.js */

// Takes over a game that another window of the page has just stored, so that this window's own
// saves carry it on and closing either window, in any order, loses nothing. A text that fails the
// check is left alone. A stored game that differs from this one only in its playing time is the
// other window's clock save, which draws nothing, since a render would end a gesture for no
// change. Its time is taken only while this window's own clock stands: two running clocks count
// the same seconds, and taking the other's on top of one's own would count a second twice.
function adopt(text) {
  const saved = usable(() => text);
  if (!saved) return;
  const [state, snapshots] = saved;
  if (JSON.stringify([{ ...state, seconds: g.seconds }, snapshots]) === savedText()) {
    if (!running()) {
      g.seconds = state.seconds;
      clock();
    }
    return;
  }
  [g, historyList] = saved;
  render();
}

// The game that read() gives as [state, history] when it can be used, else null: storage out of
// reach, no stored value, text that is not JSON (or nested too deep to parse), a failed check.
function usable(read) {
  try {
    return checkSaved(read());
  } catch {
    return null;
  }
}

// Adopts the saved game, or deals a new Draw 1 game when there is none, it cannot be used, or
// storage is out of reach. Either way the board is drawn and saved.
function restore() {
  const saved = usable(() => localStorage.getItem(key));
  if (!saved) {
    start(deal(1));
    return;
  }
  [g, historyList] = saved;
  render();
}

restore();
