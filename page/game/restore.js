// The start-up restore and the adoption of a game that another window stored: either takes over
// a stored text only once it has been checked whole. Both run last, once every handler is in place.

// A stored text as [state, history] when it is a well-formed game, else null; text that is not
// JSON throws. The value is checked whole because the win message shows the score and moves as
// markup, and a board drawn from broken data could lose cards.
function checkSaved(text) {
  const value = JSON.parse(text);
  if (!Array.isArray(value) || value.length !== 2) return null;
  const [state, history] = value;
  if (!isState(state) || !Array.isArray(history) || history.length > 200 || !history.every(isState)) return null;
  return [tidy(state), history.map(tidy)];
}

// True when s is a game state whose every field is in range and whose piles obey the rules:
// each card exactly once, home piles in suit order from the ace, columns with at least their top
// card face up and their face-up cards in a run.
function isState(s) {
  return s !== null && typeof s === "object" &&
    Array.isArray(s.p) && s.p.length === 13 && s.p.every(Array.isArray) && holdsDeck(s.p) &&
    Array.isArray(s.hidden) && s.hidden.length === 7 && tabs.every(a => columnOk(s.p[a], s.hidden[a])) &&
    homes.every(h => s.p[h].every((c, k) => c === 13 * (h - 7) + k)) &&
    Number.isSafeInteger(s.score) && counted(s.moves) && counted(s.seconds) && (s.draw === 1 || s.draw === 3);
}

// True when the piles hold every card code 0 to 51 exactly once.
function holdsDeck(p) {
  const cards = p.flat();
  return cards.length === 52 && cards.every(Number.isInteger) && new Set(cards).size === 52 &&
    cards.every(c => c >= 0 && c <= 51);
}

// True when a column with h face-down cards has its top card face up and its face-up cards in a run.
function columnOk(column, h) {
  if (!Number.isInteger(h) || h < 0 || h > Math.max(0, column.length - 1)) return false;
  return column.every((c, k) => k <= h || (R(c) === R(column[k - 1]) - 1 && S(c) % 2 !== S(column[k - 1]) % 2));
}

// True for a count that cannot be negative.
function counted(v) {
  return Number.isSafeInteger(v) && v >= 0;
}

// A fresh copy of a checked state with exactly its own fields, in the order they are saved in.
function tidy(s) {
  return { p: s.p.map(pile => pile.slice()), hidden: s.hidden.slice(), score: s.score, moves: s.moves, seconds: s.seconds, draw: s.draw };
}

// Takes over a game that another window of the page has just stored, so that this window's own
// saves carry it on and closing either window, in any order, loses nothing. A text that fails the
// check is left alone. A stored game that differs from this one only in its playing time is the
// other window's clock save, which draws nothing, since a render would end a gesture for no
// change. Its time is taken only while this window's own clock stands: two running clocks count
// the same seconds, and taking the other's on top of one's own would count a second twice.
function adopt(text) {
  const saved = usable(() => text);
  if (!saved) return;
  const [state, history] = saved;
  if (JSON.stringify([{ ...state, seconds: g.seconds }, history]) === savedText()) {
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
