// Positions shared by the tests, the pictures and the benchmark.
import { game, code } from "./harness.mjs";

// A Draw 3 game under way: a few cards home, runs in the columns, three cards on the waste.
export const midGame = game({
  0: ["KH", "QC", "JD"], 1: ["5D", "9S"], 2: ["3D", "QD", "10H", "9C", "8H", "7S"], 3: ["6C", "4H", "JS", "10D"],
  4: ["2D", "7D", "KC", "5S", "QS"], 5: ["4C", "6H", "8C", "3S", "9D", "6S", "5H"], 6: ["AD", "JC", "10C", "KD"],
  7: ["AS", "2S"], 8: ["AH"], 9: ["AC", "2C", "3C"], 11: ["JH", "2H", "4D"],
}, { hidden: [0, 1, 2, 2, 4, 5, 3], score: 85, moves: 47, seconds: 312, draw: 3 });

// The order of a shuffled deck, dealt as a new game deals it: the first card to column 0, the next
// two to column 1 and so on to column 6, the other 24 to the stock with the last one on top. The
// simple player of the whole-game tests wins it in Draw 1 and in Draw 3, each in fewer than 200
// counted moves, so undo reaches back to the deal. On the way it recycles the stock, moves kings
// into emptied columns, plays waste cards onto columns and uncovers face-down cards.
const order = ("8C 5S 7H QD 5C 3S QC 8H KH 10H AD 2S 5D 3C 4D 5H KS 3H 10D 8S KC 6C 7D AC 9C 2H AH 6H " +
  "KD QS 4C 10C 2D JD JH JC 4H JS QH 9H 9S 4S 3D 7S 7C 2C 10S AS 6S 8D 9D 6D").split(" ").map(code);

export function dealt(draw) {
  const p = [0, 1, 2, 3, 4, 5, 6].map(i => order.slice(i * (i + 1) / 2, (i + 1) * (i + 2) / 2));
  p.push([], [], [], [], [], order.slice(28));
  return { p, hidden: [0, 1, 2, 3, 4, 5, 6], score: 0, moves: 0, seconds: 0, draw };
}

// A late Draw 3 game: a full run from the king of spades down to the ace in column 0, the five of
// hearts able to go back and forth between the sixes of columns 1 and 2, face-down cards left in
// columns 3 to 5, an empty column 6, and cards in the waste and the stock.
export const lateGame = game({
  0: ["KS", "QH", "JS", "10H", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H", "AS"],
  1: ["KH", "QS", "JH", "10S", "9H", "8S", "7H", "6S", "5H"], 2: ["KD", "QC", "JD", "10C", "9D", "8C", "7D", "6C"],
  3: ["4S", "9C", "JC", "KC", "QD"], 4: ["5C", "10D", "8D", "7C"], 5: ["AH", "3H", "6D"], 11: ["2D", "5D", "AD"],
}, { hidden: [0, 0, 0, 3, 3, 2, 0], score: 240, moves: 180, seconds: 900, draw: 3 });

// A game that Finish can end: all 52 cards face up in four runs from a king down to an ace.
export const finishGame = game({
  0: ["KS", "QH", "JS", "10H", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H", "AS"],
  1: ["KH", "QS", "JH", "10S", "9H", "8S", "7H", "6S", "5H", "4S", "3H", "2S", "AH"],
  2: ["KC", "QD", "JC", "10D", "9C", "8D", "7C", "6D", "5C", "4D", "3C", "2D", "AC"],
  3: ["KD", "QC", "JD", "10C", "9D", "8C", "7D", "6C", "5D", "4C", "3D", "2C", "AD"],
}, { score: 300, moves: 250, seconds: 1200, draw: 1 });
