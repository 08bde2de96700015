// Games for the tests, written by card names, and the invariants every game state keeps. Plain
// data and no browser: the core's tests in Node and the browser tests share them.
import assert from "node:assert/strict";

// The piles by code, as the page numbers them: the seven columns from the left, the four home
// piles in suit order, the waste and the stock.
export const columns = [0, 1, 2, 3, 4, 5, 6];
export const homes = [7, 8, 9, 10];
export const waste = 11;
export const stock = 12;

// The ranks from the ace up and the suits in code order, as the short names write them.
export const rankNames = "A 2 3 4 5 6 7 8 9 10 J Q K".split(" ");
export const suitLetters = "SHCD";

// Card codes from short names: rank A 2-10 J Q K, then suit S H C D. "10H" is the ten of hearts.
export function code(name) {
  const rank = rankNames.indexOf(name.slice(0, -1));
  const suit = suitLetters.indexOf(name.slice(-1));
  if (rank < 0 || suit < 0) throw new Error("no such card: " + name);
  return 13 * suit + rank;
}

// The short name of a card code: nameOf(code("10H")) is "10H".
export function nameOf(c) {
  return rankNames[c % 13] + suitLetters[Math.floor(c / 13)];
}

// The cards of one suit from the ace up to `top`: upTo("4S") is ["AS", "2S", "3S", "4S"].
export function upTo(top) {
  return rankNames.slice(0, rankNames.indexOf(top.slice(0, -1)) + 1).map(r => r + top.slice(-1));
}

// A whole game state from the piles that matter: `piles` maps pile codes to lists of card names
// (bottom first); every card not named goes to the pile `rest` (the stock unless told), in
// ascending code order. Other fields default to a new game's.
export function game(piles = {}, { hidden = [0, 0, 0, 0, 0, 0, 0], rest = stock, score = 0, moves = 0, seconds = 0, draw = 1 } = {}) {
  const p = Array.from({ length: 13 }, (_, a) => (piles[a] || []).map(code));
  const used = new Set(p.flat());
  for (let c = 0; c < 52; c++) if (!used.has(c)) p[rest].push(c);
  return { p, hidden, score, moves, seconds, draw };
}

// One move from the win: every card home but the king of diamonds, which lies on the waste, after
// 96 moves, 4:05 and 602 points.
export const endgame = game({ [homes[0]]: upTo("KS"), [homes[1]]: upTo("KH"), [homes[2]]: upTo("KC"), [homes[3]]: upTo("QD"), [waste]: ["KD"] },
  { moves: 96, seconds: 245, score: 602 });

// A Draw 3 game two counted moves in, with the states it went through: `first`, then `earlier`
// (the ace of spades drawn onto the waste), then `later` (the ace home); `saved` is its saved game
// as the page stores it, [later, [first, earlier]].
const first = game({ 0: ["KS", "QH"], 1: ["9C", "5D", "4S"] }, { hidden: [0, 2, 0, 0, 0, 0, 0], draw: 3 });
const earlier = game({ 0: ["KS", "QH"], 1: ["9C", "5D", "4S"], 11: ["2H", "3H", "AS"] },
  { hidden: [0, 2, 0, 0, 0, 0, 0], score: 15, moves: 1, seconds: 70, draw: 3 });
const later = game({ 0: ["KS", "QH"], 1: ["9C", "5D", "4S"], 7: ["AS"], 11: ["2H", "3H"] },
  { hidden: [0, 2, 0, 0, 0, 0, 0], score: 25, moves: 2, seconds: 83, draw: 3 });
export const twoMovesIn = { first, earlier, later, saved: [later, [first, earlier]] };

// A copy of that saved game with `edit` applied to it: a damaged stored game.
export function damagedSave(edit) {
  const value = structuredClone(twoMovesIn.saved);
  edit(value);
  return value;
}

// A position with no move left on the board: the home piles hold the aces to the nines, every
// column shows a king or a jack over face-down cards, and no column is empty. The jack of clubs
// lies where `jack` says: on column 6, in the waste or in the stock.
export function stuck(jack) {
  const piles = {
    0: ["10S", "KH"], 1: ["10H", "KS"], 2: ["10C", "KD"], 3: ["10D", "KC"], 4: ["QS", "JS"], 5: ["QH", "JH"],
    6: ["QC", "QD", "JD"], 7: upTo("9S"), 8: upTo("9H"), 9: upTo("9C"), 10: upTo("9D"), 11: [], 12: [],
  };
  piles[jack] = [...piles[jack], "JC"];
  return game(piles, { hidden: [1, 1, 1, 1, 1, 1, piles[6].length - 1] });
}

// Fails unless `s` keeps the five invariants of a game state: every card in exactly one pile;
// each home pile its own suit from the ace up; each column's hidden count within the column, with
// its top card face up; each column's face-up cards a run of alternating colours; hidden counts
// for the seven columns only.
export function assertInvariants(s) {
  assert.equal(s.p.length, 13, "thirteen piles");
  assert.deepEqual(s.p.flat().sort((x, y) => x - y), [...Array(52).keys()], "every card lies in one pile, once");
  for (const [suit, h] of homes.entries()) {
    assert.deepEqual(s.p[h], s.p[h].map((_, k) => 13 * suit + k), `home pile ${h} holds its suit from the ace up`);
  }
  assert.equal(s.hidden.length, columns.length, "only the columns have hidden counts");
  for (const a of columns) {
    const column = s.p[a], h = s.hidden[a];
    assert.ok(Number.isInteger(h) && h >= 0 && h <= Math.max(0, column.length - 1), `column ${a} shows its top card`);
    for (let k = h + 1; k < column.length; k++) {
      const below = column[k - 1], c = column[k];
      assert.ok(c % 13 === below % 13 - 1 && Math.floor(c / 13) % 2 !== Math.floor(below / 13) % 2, `column ${a} runs down in alternating colours`);
    }
  }
}
