// Positions shared by the pictures and the benchmark.
import { game } from "./harness.mjs";

// A Draw 3 game under way: cards home, the waste fanned, runs in the columns, an empty column.
export const midGame = game({
  0: ["KH", "QS", "JD"],
  1: ["5C", "9D"],
  2: ["7S", "2C", "10H", "9S", "8H"],
  4: ["4D", "6C", "QC", "JH"],
  5: ["8S", "3C", "7D", "KC", "QD", "JC", "10D"],
  6: ["6H", "5S", "4H", "9C", "8D", "7C", "6D"],
  7: ["AS", "2S", "3S"],
  8: ["AH"],
  10: ["AD", "2D"],
  11: ["10C", "4S", "7H"],
}, { hidden: [0, 1, 2, 0, 2, 3, 4], score: 85, moves: 42, seconds: 263, draw: 3 });
