// The scripted keyboard games of the screen-reader check, played in a visible Chromium that Orca
// reads. Each key is a real X key event (xdotool) to the focused Chromium window; after each one
// the check waits for Orca to go quiet and takes what it said from its debug log. The transcript
// (each key, then the sentences it led to) is written out, printed and compared with expected.txt.
//   node tests/speech/game.mjs PAGE ORCA_DEBUG_LOG OUT_FOLDER   (run by tests/speech/run.sh)
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { game, endgame } from "../page/harness.mjs";
import { blocks, match, written } from "./compare.mjs";
import { dealt } from "../page/fixtures.mjs";
import { inWindow, listen, load, orcaLog, pause, xdotool } from "./orca.mjs";

const [pageFile, logFile, outFolder] = process.argv.slice(2);
const expectedFile = new URL("expected.txt", import.meta.url); // the sentences a player should hear
const log = orcaLog(logFile); // Orca's debug log
const quietAfter = 700; // ms without a new sentence after which Orca has finished answering a key
const keyGap = 1000; // ms at least between keys: Orca cuts its speech short at each new key
const pageTimeAfter = 500; // ms the page's stopped clock moves on after each key, a moment later in real time

// The first game: the Draw 1 deal of the whole-game tests. Its columns show, from the left, the
// eight of clubs, seven of hearts, three of spades, ten of hearts, four of diamonds, king of clubs
// and six of hearts; the six of diamonds is the stock's top card.
const firstGame = {
  title: "a Draw 1 deal: the board, the toolbar and its dialogs, then play on the board",
  state: dealt(1),
  keys: [
    "Tab", // the page's first Tab: the board, at the stock, which tells its keys
    "question", // the keys again
    "shift+Tab", "shift+Tab", "shift+Tab", // How to play, Hint and New game (Undo and Finish are disabled)
    "Return", // opens the New game dialog on its gold button, the current variant's
    "Tab", "Tab", // to the dialog's Close button
    "Return", // closes it: back on New game
    "Tab", "Tab", // Hint and How to play
    "Return", // opens How to play on its Got it button
    "Return", // closes it: back on How to play
    "Tab", // the board again, at the stock
    "Right", "Right", // the waste, then the empty spades home pile
    "Return", "Return", // nothing to do there, twice
    "Down", // the fourth column's ten of hearts
    "Left", "Left", // the three of spades, the seven of hearts
    "Return", // picks up the seven of hearts
    "Right", "Left", // away to the three of spades and back to the seven of hearts
    "Left", "Return", // onto the eight of clubs: the five of spades turns up; the place stays there
    "u", "u", // the eight of clubs, with the seven of hearts on it, cannot go home, twice
    "Right", "Return", // picks up the five of spades
    "h", // the hint, whatever is selected: the four of diamonds onto the five of spades
    "Escape", // drops the hint's selection
    "Up", "Left", // the waste, then the stock
    "Return", // draws the six of diamonds
    "z", // takes the draw back
    "h", // hints the four of diamonds onto the five of spades again
    "Return", // makes the hinted move: the three of clubs turns up
    "shift+s", // the whole board, its columns numbered
    "shift+Tab", // back to the toolbar's How to play
  ],
};

// The second game: no card lies anywhere but in the stock, so the hint finds no move.
const stuckGame = {
  title: "nothing to move: the hint says what to do instead",
  state: game({}),
  keys: [
    "Tab", // the board
    "h", // no move: the notice says to draw from the stock
  ],
};

// The last game: every card home but the king of diamonds, which lies on the waste.
const winGame = {
  title: "one move from winning in Draw 3: the king of diamonds goes home from the waste, then a new deal of the same variant, whose keys are the board's",
  state: { ...endgame, score: 510, moves: 140, seconds: 600, draw: 3 },
  keys: [
    "Tab", // the board
    "Right", // the waste
    "u", // sends the king of diamonds home: the game is won; the dialog opens on its gold button
    "Return", // deals a new Draw 3 game onto the board, the place on the stock
    "s", "shift+s", "3", // the board's keys, not the screen reader's
  ],
};

// Plays one game: the game is put in storage before the page's script runs and the page is
// loaded afresh, the window takes the X focus, and once Orca has read the page's opening, each key
// is pressed and answered. Answers the game's part of the transcript.
async function play(page, { title, state, keys }) {
  await load(page, pageFile, state);
  await listen(log, 2000, 1500); // the window and the page's loading, read before any key
  const lines = ["# " + title];
  for (const key of keys) {
    xdotool("key", key);
    await pause(pageTimeAfter);
    await page.clock.runFor(pageTimeAfter); // the page's timers: the win's words, the notice
    lines.push(key, ...(await listen(log, keyGap, quietAfter)).map(t => "    " + t));
  }
  return lines;
}

// The page's shuffle, fed a fixed seed (mulberry32), so that the deal after the win is the same on
// every run; it runs before the page's script at every load.
function seededShuffle() {
  let t = 29;
  Math.random = () => {
    t = (t + 0x6d2b79f5) >>> 0;
    let x = Math.imul(t ^ (t >>> 15), 1 | t);
    x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}

// Each game loads the page again in the one window.
const { result: transcript, errors } = await inWindow(pageFile, async page => {
  await page.context().addInitScript(seededShuffle);
  const lines = [];
  for (const one of [firstGame, stuckGame, winGame]) lines.push(...await play(page, one));
  return lines;
});

const text = transcript.join("\n") + "\n";
writeFileSync(`${outFolder}/transcript.txt`, text);
process.stdout.write(text);
console.log(`\ntranscript: ${outFolder}/transcript.txt`);
if (errors.length) {
  console.log("\nthe page threw:\n" + errors.join("\n"));
  process.exitCode = 1;
}
// The comparison, by diff of the two laid out by match(): any line there is a difference.
const laid = match(blocks(readFileSync(expectedFile, "utf8")), blocks(text));
writeFileSync(`${outFolder}/heard.txt`, written(laid.heard));
writeFileSync(`${outFolder}/expected.txt`, written(laid.expected));
const diff = spawnSync("diff", ["-u", `${outFolder}/expected.txt`, `${outFolder}/heard.txt`], { encoding: "utf8" });
if (diff.status !== 0) {
  console.log("\nwhat Orca said differs from tests/speech/expected.txt:\n" + diff.stdout);
  process.exitCode = 1;
} else {
  console.log("what Orca said matches tests/speech/expected.txt");
}
