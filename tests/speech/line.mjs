// The whole games of the screen-reader check: a Draw 1 and a Draw 3 deal of the page's own shuffle,
// each fed a fixed seed, and a winning line of moves for each found by a small depth-first search. The search runs
// inside the game's core as the page runs it (tests/core/core.mjs), so every move of the line is
// one the page's own rules allow, made by the page's own moveCards and drawCards.
//   node tests/speech/line.mjs [SEED [DRAW]]   prints the deal's seed, the line's length and its moves
import { loadCore } from "../core/core.mjs";

// The check's deals, each by its variant and seed: two different shuffles, whose lines (118 and
// 116 moves) are each found in well under a second.
export const deals = [{ draw: 1, seed: 2 }, { draw: 3, seed: 24 }];

// The deal of variant `draw` for `seed` and a winning line for it: { state, line }, each step of
// the line either { draw: true } (a draw or the waste turned over) or { a, n, b } (the card at
// index n of pile a, with the cards on it, onto pile b). Answers a null line when the search gives up.
export function winningLine({ draw, seed }, budget = 200000) {
  return loadCore().evaluate(search, { seed, budget, draw });
}

// Runs in the core's context: deals with Math.random replaced by a seeded generator, then searches.
// Steps are tried in an order a patient player would use (cards home, moves that turn a card up or
// empty a column for a king, waste to columns, then a draw); a state met before is not searched
// again, so the search ends.
function search({ seed, budget, draw }) {
  const random = Math.random;
  let t = seed >>> 0;
  Math.random = () => { // mulberry32
    t = (t + 0x6d2b79f5) >>> 0;
    let x = Math.imul(t ^ (t >>> 15), 1 | t);
    x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
  const start = deal(draw);
  Math.random = random;
  const seen = new Set(), line = [];
  let left = budget;

  // The steps worth trying from the current game, best first.
  function steps() {
    const out = [];
    for (const a of [...tabs, waste]) {
      const top = g.p[a].length - 1;
      if (top >= 0 && valid(a, top, homeOf(g.p[a][top]))) out.push({ a, n: top, b: homeOf(g.p[a][top]), rank: 0 });
    }
    for (const a of tabs) {
      const n = g.hidden[a];
      if (n >= g.p[a].length) continue;
      const turns = n > 0, empties = n === 0 && R(g.p[a][0]) !== 12;
      if (!turns && !empties) continue;
      for (const b of tabs) if (valid(a, n, b)) out.push({ a, n, b, rank: turns ? 1 : 3 });
    }
    const w = g.p[waste].length - 1;
    if (w >= 0) for (const b of tabs) if (valid(waste, w, b)) out.push({ a: waste, n: w, b, rank: 2 });
    out.sort((x, y) => x.rank - y.rank);
    if (g.p[stock].length || g.p[waste].length) out.push({ draw: true });
    return out;
  }

  // Depth first from the current game: true when the game is won along the line.
  function walk() {
    if (won()) return true;
    const key = JSON.stringify([g.p, g.hidden]);
    if (seen.has(key) || left-- <= 0) return false;
    seen.add(key);
    for (const step of steps()) {
      const before = structuredClone(g);
      if (step.draw) drawCards();
      else moveCards(step.a, step.n, step.b);
      historyList.length = 0; // undo is not used: the game before is kept here
      line.push(step.draw ? { draw: true } : { a: step.a, n: step.n, b: step.b });
      if (walk()) return true;
      line.pop();
      g = before;
    }
    return false;
  }

  g = structuredClone(start);
  return { state: start, line: walk() ? line : null };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const which = { seed: Number(process.argv[2] ?? deals[0].seed), draw: Number(process.argv[3] ?? 1) };
  const { state, line } = winningLine(which);
  console.log(`seed ${which.seed}, Draw ${which.draw}: ${line ? line.length + " moves" : "no line found"}`);
  if (line) console.log(JSON.stringify(state) + "\n" + line.map(s => s.draw ? "draw" : `${s.a}:${s.n}>${s.b}`).join(" "));
}
