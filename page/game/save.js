// The saved game: the state and its undo history as compact JSON in the browser's local storage,
// and the check a stored text must pass before it is taken as a game.

/* global tabs, homes, S, R, homeOf -- game/cards.js */
/* global g, historyList -- game/state.js */

const key = "orvane1";             // the storage key
const encodings = new WeakMap();   // each undo snapshot's JSON text, made the first time it is saved

// Stores the game and its history as compact JSON. Storage may be missing or full; the game
// then plays on without persistence, so any failure is ignored.
function save() {
  try {
    localStorage.setItem(key, savedText());
  } catch {
    // nothing to do: only persistence is lost
  }
}

// The text a save stores: the same as JSON.stringify([g, historyList]), put together from the
// snapshots' own texts so that only the live game is encoded anew.
function savedText() {
  return `[${JSON.stringify(g)},[${historyList.map(encoded).join(",")}]]`;
}

// The JSON text of snapshot s. A snapshot never changes once taken, so its text is kept with it;
// the live game is the exception, as undo makes the newest snapshot the game, which then changes.
function encoded(s) {
  if (s === g) return JSON.stringify(s);
  let text = encodings.get(s);
  if (text === undefined) {
    text = JSON.stringify(s);
    encodings.set(s, text);
  }
  return text;
}

// A stored text as [state, history] when it is a well-formed game, else null; text that is not
// JSON throws. The value is checked whole because the win message shows the score and moves as
// markup, and a board drawn from broken data could lose cards.
function checkSaved(text) {
  const value = JSON.parse(text);
  if (!Array.isArray(value) || value.length !== 2) return null;
  const [state, snapshots] = value;
  if (!isState(state) || !Array.isArray(snapshots) || snapshots.length > 200 || !snapshots.every(isState)) return null;
  return [tidy(state), snapshots.map(tidy)];
}

// True when s is a game state whose every field is in range and whose piles obey the rules:
// each card exactly once, home piles in suit order from the ace, columns with at least their top
// card face up and their face-up cards in a run.
function isState(s) {
  return s !== null && typeof s === "object" &&
    Array.isArray(s.p) && s.p.length === 13 && s.p.every(Array.isArray) && holdsDeck(s.p) &&
    Array.isArray(s.hidden) && s.hidden.length === 7 && tabs.every(a => columnOk(s.p[a], s.hidden[a])) &&
    homes.every(h => s.p[h].every((c, k) => homeOf(c) === h && R(c) === k)) &&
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
