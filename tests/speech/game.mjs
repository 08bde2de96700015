// The scripted keyboard games of the screen-reader check, played in a visible Chromium that Orca
// reads. Each key is a real X key event (xdotool) to the focused Chromium window; after each one
// the check waits for Orca to go quiet and takes what it said from its debug log. The transcript
// (each key, then the sentences it led to) is written out, printed and compared with expected.txt.
//   node tests/speech/game.mjs PAGE ORCA_DEBUG_LOG OUT_FOLDER   (run by tests/speech/run.sh)
import { execFileSync, spawnSync } from "node:child_process";
import { fstatSync, mkdtempSync, openSync, readFileSync, readSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { game, endgame } from "../page/harness.mjs";
import { blocks, match, written } from "./compare.mjs";
import { dealt } from "../page/fixtures.mjs";

const [pageFile, logFile, outFolder] = process.argv.slice(2);
const expectedFile = new URL("expected.txt", import.meta.url); // the sentences a player should hear
const log = { fd: openSync(logFile, "r"), at: 0 }; // Orca's debug log and how far it has been read
const quietAfter = 700; // ms without a new sentence after which Orca has finished answering a key
const keyGap = 1000; // ms at least between keys: Orca cuts its speech short at each new key
const longest = 8000; // ms at most to wait for Orca to go quiet
const pageTimeAfter = 500; // ms the page's stopped clock moves on after each key, a moment later in real time

// The first game: the Draw 1 deal of the whole-game tests. Its columns show, from the left, the
// eight of clubs, seven of hearts, three of spades, ten of hearts, four of diamonds, king of clubs
// and six of hearts; the six of diamonds is the stock's top card.
const firstGame = {
  title: "a Draw 1 deal: the toolbar and its dialogs, then play on the board",
  state: dealt(1),
  keys: [
    "Tab", // the toolbar's New game button
    "Return", // opens the New game dialog on its first button
    "Tab", "Tab", // to the dialog's Close button
    "Return", // closes it: back on New game
    "Tab", "Tab", // Hint and How to play (Undo and Finish are disabled)
    "Return", // opens How to play on its Got it button
    "Return", // closes it: back on How to play
    "Tab", // the board, at the stock
    "Right", "Right", // the waste, then the empty spades home pile
    "Return", "Return", // nothing to do there, twice
    "Down", // the fourth column's ten of hearts
    "Left", "Left", // the three of spades, the seven of hearts
    "Return", // picks up the seven of hearts
    "Right", "Left", // away to the three of spades and back to the seven of hearts
    "Left", "Return", // onto the eight of clubs: the five of spades turns up
    "u", "u", // the seven of hearts cannot go home, twice
    "Right", "Return", // picks up the five of spades
    "Escape", // drops it
    "Up", "Left", // the waste, then the stock
    "Return", // draws the six of diamonds
    "z", // takes the draw back
    "h", // hints the four of diamonds onto the five of spades
    "Return", // makes the hinted move: the three of clubs turns up
    "shift+Tab", // back to the toolbar's How to play
  ],
};

// The second game: no card lies anywhere but in the stock, so the hint finds no move.
const stuckGame = {
  title: "nothing to move: the hint says what to do instead",
  state: game({}),
  keys: [
    "Tab", "Tab", "Tab", "Tab", // New game, Hint, How to play, the board
    "h", // no move: the notice says to draw from the stock
  ],
};

// The last game: every card home but the king of diamonds, which lies on the waste.
const winGame = {
  title: "one move from winning: the king of diamonds goes home from the waste, then a new deal",
  state: { ...endgame, score: 510, moves: 140, seconds: 600 },
  keys: [
    "Tab", "Tab", "Tab", "Tab", "Tab", // New game, Hint, Finish, How to play, the board
    "Right", // the waste
    "u", // sends the king of diamonds home: the game is won
    "Return", // the win dialog's first button deals a new Draw 1 game onto the board
  ],
};

// The sentences Orca has spoken since the log was last read. Only whole lines are taken, so that
// neither a line nor a character is cut where Orca is still writing.
function spokenSince() {
  const size = fstatSync(log.fd).size;
  if (size <= log.at) return [];
  const bytes = Buffer.alloc(size - log.at);
  readSync(log.fd, bytes, 0, bytes.length, log.at);
  const whole = bytes.lastIndexOf(0x0a) + 1;
  log.at += whole;
  const lines = bytes.subarray(0, whole).toString("utf8").split("\n");
  return lines.map(line => /SPEECH OUTPUT: '(.*)'(\{.*\}| voice=\S+)?$/.exec(line)?.[1]).filter(t => t !== undefined)
    .map(t => t.replace(/\s+/g, " ").trim()).filter(t => t);
}

// Waits ms milliseconds.
function pause(ms) {
  return new Promise(wake => setTimeout(wake, ms));
}

// Collects what Orca says until it has been quiet for `quiet` ms, and at least `least` ms.
async function listen(least, quiet) {
  const start = Date.now(), said = [];
  let last = start;
  while (Date.now() - start < longest) {
    const now = spokenSince();
    if (now.length) {
      said.push(...now);
      last = Date.now();
    }
    if (Date.now() - start >= least && Date.now() - last >= quiet) break;
    await pause(50);
  }
  return said;
}

// Runs xdotool with the given arguments and answers its output.
function xdotool(...args) {
  return execFileSync("xdotool", args, { encoding: "utf8" }).trim();
}

// Plays one game: the game is put in storage before the page's script runs and the page is
// loaded afresh, the window takes the X focus, and once Orca has read the page's opening, each key
// is pressed and answered. Answers the game's part of the transcript.
async function play(page, { title, state, keys }) {
  await page.context().addInitScript(text => localStorage.setItem("orvane1", text), JSON.stringify([state, []]));
  await page.goto(pathToFileURL(pageFile).href);
  const window = xdotool("search", "--sync", "--onlyvisible", "--name", "Orvane Solitaire").split("\n").at(-1);
  xdotool("windowactivate", "--sync", window);
  await listen(2000, 1500); // the window and the page's loading, read before any key
  const lines = ["# " + title];
  for (const key of keys) {
    xdotool("key", key);
    await pause(pageTimeAfter);
    await page.clock.runFor(pageTimeAfter); // the page's timers: the win's words, the notice
    lines.push(key, ...(await listen(keyGap, quietAfter)).map(t => "    " + t));
  }
  return lines;
}

// Chromium as the launcher opens the page in Edge: an app window, with no address bar or tabs
// for the keys to reach. The page's script was run by then with an empty storage; each game
// loads it again.
const profile = mkdtempSync(join(tmpdir(), "speech-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: "/usr/bin/chromium",
  headless: false,
  viewport: null,
  ignoreDefaultArgs: ["--enable-automation"],
  args: ["--no-sandbox", "--disable-gpu", "--force-renderer-accessibility", "--no-first-run", "--disable-sync",
    "--disable-background-networking", "--disable-component-update", "--window-position=0,0", "--window-size=1280,900",
    "--app=" + pathToFileURL(pageFile).href],
});
// The page's clock stands still but for a fixed step after each key, so that the time the win
// announces is the same on every run while the page's own timers still fire.
await context.clock.install({ time: 0 });
await context.clock.pauseAt(1000);
const transcript = [], errors = [];
try {
  const page = context.pages()[0];
  page.on("pageerror", e => errors.push(String(e)));
  for (const one of [firstGame, stuckGame, winGame]) transcript.push(...await play(page, one));
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}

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
