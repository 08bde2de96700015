// A core holding a chosen game, for the core's tests.
import { loadCore } from "./core.mjs";

// A fresh core whose game is `state`, with `history` as its undo list.
export function coreWith(state, history = []) {
  const core = loadCore();
  core.evaluate(([s, h]) => { [g, historyList] = [s, h]; }, [state, history]);
  return core;
}

// The core's game and undo list as plain data.
export const current = core => core.evaluate(() => ({ g, historyList }));
