// Positions shared by the pictures and the benchmark.
import { game } from "./harness.mjs";

// A Draw 3 game under way: a few cards home, runs in the columns, three cards on the waste.
export const midGame = game({
  0: ["KH", "QC", "JD"], 1: ["5D", "9S"], 2: ["3D", "QD", "10H", "9C", "8H", "7S"], 3: ["6C", "4H", "JS", "10D"],
  4: ["2D", "7D", "KC", "5S", "QS"], 5: ["4C", "6H", "8C", "3S", "9D", "6S", "5H"], 6: ["AD", "JC", "10C", "KD"],
  7: ["AS", "2S"], 8: ["AH"], 9: ["AC", "2C", "3C"], 11: ["JH", "2H", "4D"],
}, { hidden: [0, 1, 2, 2, 4, 5, 3], score: 85, moves: 47, seconds: 312, draw: 3 });
