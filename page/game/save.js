// The saved game: the state and its undo history in the browser's local storage.

const key = "orvane1"; // the storage key

// Stores the game and its history as compact JSON. Storage may be missing or full; the game
// then plays on without persistence, so any failure is ignored.
function save() {
  try {
    localStorage.setItem(key, JSON.stringify([g, historyList]));
  } catch {
    // nothing to do: only persistence is lost
  }
}
