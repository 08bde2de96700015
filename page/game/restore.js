// The start-up restore: the saved game comes back, or a new Draw 1 game begins. It runs last,
// once every handler is in place.

// The saved game as [state, history] when the stored value is a well-formed game, else null.
// The value is checked whole because the win message shows the score and moves as markup, and a
// board drawn from broken data could lose cards.
function loadSaved() {
  const value = JSON.parse(localStorage.getItem(key));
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

// Adopts the saved game, or deals a new Draw 1 game when there is none, it cannot be used, or
// storage is out of reach. Either way the board is drawn and saved.
function restore() {
  try {
    const saved = loadSaved();
    if (saved) {
      [g, historyList] = saved;
      render();
      return;
    }
  } catch {
    // storage refused, or the stored text is not JSON: a new game follows
  }
  start(deal(1));
}

restore();
