// Random play inside the page through its own rules, for the saves that the fuzzing damages.
import { random } from "./seeded.mjs";
import { inPage, legalMoves } from "./harness.mjs";

// Plays `games` games in the page from `seed`, each dealt by the page and played for up to `length`
// actions (legal moves, draws and undos; a win's dialog is closed again), and returns
// the stored text at random moments of play: real saves, some with a full undo history.
export async function realSaves(page, seed, games, length) {
  await inPage(page, legalMoves);
  return page.evaluate(([source, seed, games, length]) => {
    const r = (0, eval)(`(${source})`)(seed);
    Math.random = r; // the deal's shuffle follows the seed too
    const saves = [];
    for (let game = 0; game < games; game++) {
      start(deal(r() < 0.5 ? 1 : 3));
      const actions = Math.floor(r() * length);
      for (let i = 0; i < actions; i++) {
        const legal = legalMoves();
        const x = r();
        if (x < 0.1) undo();
        else if (x < 0.45 || !legal.length) draw();
        else move(...legal[Math.floor(r() * legal.length)]);
        if (panel.open) panel.close();
        if (r() < 0.05) saves.push(localStorage.getItem("orvane1"));
      }
      saves.push(localStorage.getItem("orvane1"));
    }
    return saves;
  }, [random.toString(), seed, games, length]);
}
