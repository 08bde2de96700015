// The saved game: the state and its undo history in the browser's local storage.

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
