// The whole-game screen-reader check: a fixed winnable Draw 1 deal and a Draw 3 deal
// (tests/speech/line.mjs), each played to a win by real keys under Orca, as a blind player plays
// it, then Enter in the win dialog and a few keys of the next game. The player reads the board with
// the reading keys at the start and again before every 10th move, reaches each card by the
// fewest keys (a search over what each key does to the keyboard's place), makes the move (u home,
// m onto the one pile the card fits, else m to select it, then the fewest keys to its pile and
// Enter), and after every key takes Orca's words. Each sentence is checked against the game the page holds, read
// over the DevTools protocol: a move names its card and where it went, a reading names what the
// pile holds, a key that travels names where it landed. Silent keys and a focus off the board are
// counted, and so are the keys on the board that Orca answered with more than one utterance.
// The next game must be of the variant just won, its keys the page's, each answered truly. The
// transcript goes to OUT/transcript.txt; the last lines printed are the summaries, one a game, with
// the seconds of speech a move at a steady 170 words a minute; the exit status is 1 when a
// sentence is untrue, a key is silent, the focus left the board, a key on the board but the winning
// one was answered more than once, or a game was not won.
//   node tests/speech/whole.mjs PAGE ORCA_DEBUG_LOG OUT   (run by tests/speech/run.sh)
//   SPEECH_KEYS=arrows plays by the arrow keys alone and reads by walking over the board.
import { appendFileSync, writeFileSync } from "node:fs";
import { loadCore } from "../core/core.mjs";
import { deals, winningLine } from "./line.mjs";
import { inWindow, listen, load, orcaLog, pause, xdotool } from "./orca.mjs";

const [pageFile, logFile, outFolder] = process.argv.slice(2);
const log = orcaLog(logFile); // Orca's debug log
const arrowsOnly = process.env.SPEECH_KEYS === "arrows"; // the board's keys before it had reading and jump keys
const pageTimeAfter = 500; // ms the page's stopped clock moves on after each key (the win dialog speaks after 400)
const keyWait = 300; // ms the check waits after a key before moving the page's clock on
const firstWords = 3000; // ms at most that the check waits for the first words after a key
const quietAfter = 700; // ms without a new sentence after which Orca has finished answering a key that travels
const quietAfterAction = 1500; // the same for any other key: Orca speaks the live region after what it is saying
const readEvery = 10; // the board is read again before every 10th move
const wordsAMinute = 170; // the speed of speech the seconds of speech are counted at
const nextKeys = arrowsOnly ? ["Right", "Down", "Left"] : ["s", "shift+s", "3", "Right", "shift+w"]; // keys of the next game, after Enter in the win dialog
const core = loadCore(); // the game's rules, to tell where a card fits
const [waste, stock] = [11, 12];
const homes = [7, 8, 9, 10];
const rankWords = ["ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"];
const suitWords = ["spades", "hearts", "clubs", "diamonds"];
const numberWords = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
  "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "twenty-one", "twenty-two",
  "twenty-three", "twenty-four"];
const transcriptFile = `${outFolder}/transcript.txt`; // each key and what Orca said, written as the game goes
const travelKeys = new Set(["Left", "Right", "Up", "Down", "Home", "End", "w", "s", "f", "1", "2", "3", "4", "5", "6", "7"]); // keys that move the place
const games = []; // each game played: { draw, line, keys, finished, misses, won }
let keys = []; // every key pressed in the game under way: { key, said, part ("board", "learn", "play", "mistake", "next"), move, wrong, lost }
let misses = 0; // keys of that game that took the place elsewhere than the check's model of the keys said
let finished = 0; // the moves Finish made at the end of that game

// "nine hearts", as the board names a card; a sentence's "nine of hearts", as pages before named
// them, is read as the same words (heard())
function cardName(c) {
  return rankWords[c % 13] + " " + suitWords[Math.floor(c / 13)];
}

// What Orca said, as one text to check: lower case, a card named "nine of hearts" as "nine hearts".
function heard(said) {
  return said.join(" ").toLowerCase().replace(/ of (spades|hearts|clubs|diamonds)\b/g, " $1");
}

// What the page holds now: the game, the keyboard's place, the selection and whether the board has
// the focus.
function look(page) {
  return page.evaluate(() => ({ g, spot, sel, focused: document.activeElement?.id === "board", finishable: finishable(), won: won() }));
}

// Presses one key as a real X key event, lets the page's clock move on, takes Orca's words, and
// checks them: `truth(before, after, text)` answers what is untrue in them, or "". Answers the
// page's state after the key.
async function press(page, key, part, truth, move = null) {
  const before = await look(page);
  xdotool("key", key);
  await pause(keyWait);
  await page.clock.runFor(pageTimeAfter);
  const said = await listen(log, keyWait, travelKeys.has(key) ? quietAfter : quietAfterAction, 8000, firstWords);
  const after = await look(page);
  const text = heard(said);
  const wrong = said.length ? truth(before, after, text) : "";
  const k = { key, said, part, move, wrong, lost: part !== "board" && !after.focused && !after.won };
  keys.push(k);
  appendFileSync(transcriptFile, written(k));
  return after;
}

// One key of the transcript as written: the key, then what Orca said, indented, and what was wrong.
function written({ key, said, move, wrong, lost }) {
  return [key + (move === null ? "" : `  (move ${move + 1})`), ...said.map(t => "    " + t),
    ...wrong ? [`# untrue: ${wrong}`] : [], ...said.length ? [] : ["# silent"], ...lost ? ["# focus off the board"] : []]
    .map(line => line + "\n").join("");
}

// "" when every one of the words is in the text, in order; else what is missing.
function inOrder(text, words) {
  let at = 0;
  for (const w of words) {
    const found = text.indexOf(w.toLowerCase(), at);
    if (found < 0) return `"${w}" not said`;
    at = found + w.length;
  }
  return "";
}

// "" when one of the ways of saying a count is in the text.
function countSaid(text, k) {
  return new RegExp(`\\b(${k}|${numberWords[k]}${k ? "" : "|empty"})\\b`).test(text) ? "" : `the count ${k} not said`;
}

// The words that name place (a, n) of game s, as a key that lands there must say them.
function placeWords(s, [a, n]) {
  const pile = s.p[a];
  if (a < 7) return pile.length ? [cardName(pile[n])] : [`column ${a + 1}`];
  if (a === stock) return ["stock"];
  if (a === waste) return pile.length ? [cardName(pile.at(-1))] : ["waste"];
  return pile.length ? [suitWords[a - 7], rankWords[pile.length - 1]] : [suitWords[a - 7]];
}

// True when place p and place q are the same: a pile other than a column is one place.
function samePlace([a, n], [b, m]) {
  return a === b && (a > 6 || n === m);
}

// Where the keyboard's place goes from (a, n) in game s with each key that travels, as the board
// does it; arrows always, and the jump keys unless the check plays by arrows alone.
function travels(s, [a, n]) {
  const settle = (b, m) => {
    const last = s.p[b].length - 1;
    return b > 6 || last < 0 ? [b, last] : [b, Math.min(Math.max(m, s.hidden[b]), last)];
  };
  const upperRow = [stock, waste, ...homes], overColumn = [stock, waste, waste, ...homes];
  const underUpper = { [stock]: 0, [waste]: 1, 7: 3, 8: 4, 9: 5, 10: 6 };
  const upper = a > 6, clamp = (i, last) => Math.min(Math.max(i, 0), last);
  const out = [
    ["Left", settle(upper ? upperRow[clamp(upperRow.indexOf(a) - 1, 5)] : clamp(a - 1, 6), Infinity)],
    ["Right", settle(upper ? upperRow[clamp(upperRow.indexOf(a) + 1, 5)] : clamp(a + 1, 6), Infinity)],
    ["Up", upper ? [a, n] : n > s.hidden[a] ? [a, n - 1] : settle(overColumn[a], 0)],
    ["Down", upper ? settle(underUpper[a], Infinity) : settle(a, n + 1)],
  ];
  if (arrowsOnly) return out;
  for (let b = 0; b < 7; b++) {
    const top = s.p[b].length - 1, low = top < 0 ? -1 : s.hidden[b];
    out.push([String(b + 1), a === b && n === top && low !== top ? [b, low] : [b, top]]);
  }
  out.push(["w", settle(waste, 0)], ["s", settle(stock, 0)], ["f", settle(homes.includes(a) ? homes[(a - 6) % 4] : homes[0], 0)]);
  out.push(["Home", upper ? settle(stock, 0) : settle(a, s.hidden[a])], ["End", upper ? settle(homes[3], 0) : settle(a, Infinity)]);
  return out;
}

// The fewest keys that take the keyboard's place from `from` to a place for which goal() is true.
function path(s, from, goal) {
  const seen = new Set([String(from)]), queue = [[from, []]];
  for (const [at, keysThere] of queue) {
    if (goal(at)) return keysThere;
    for (const [key, to] of travels(s, at)) {
      if (!seen.has(String(to))) {
        seen.add(String(to));
        queue.push([to, [...keysThere, key]]);
      }
    }
  }
  throw new Error("no keys reach the place");
}

// Travels by the fewest keys to a place for which goal() is true, planning again after every key
// from where the page put the place; each key must name where it landed. Answers the state there.
async function travel(page, state, goal, part, move) {
  while (!goal(state.spot)) {
    const [key] = path(state.g, state.spot, goal), [, to] = travels(state.g, state.spot).find(([k]) => k === key);
    state = await press(page, key, part, landed, move);
    if (!samePlace(state.spot, to)) misses++;
  }
  return state;
}

// A key that travels: it names the place where it landed.
function landed(before, after, text) {
  return inOrder(text, placeWords(after.g, after.spot));
}

// The piles the core allows card n of pile a in game s to go onto.
function destinations(s, a, n) {
  return core.evaluate(({ s, a, n }) => [...tabs, ...homes].filter(b => valid(a, n, b, s)), { s, a, n });
}

// The destinations of card n of pile a in game s in words: "column k" and "home".
function fits(s, a, n) {
  return destinations(s, a, n).map(b => b < 7 ? `column ${b + 1}` : "home");
}

// A key that selects card n of pile a: the card is named, with where it fits when the board says
// so, and it is the selection after.
function selects(a, n) {
  return (before, after, text) => {
    if (String(after.sel) !== String([a, n])) return "the card is not selected";
    if (arrowsOnly) return inOrder(text, [cardName(before.g.p[a][n])]);
    return inOrder(text, [cardName(before.g.p[a][n])]) || fits(before.g, a, n).map(w => inOrder(text, [w])).find(Boolean) || "";
  };
}

// A key that makes move { a, n, b }: the game holds the move after it, and the sentence names the
// card, where it went and any card turned up.
function moves({ a, n, b }) {
  return (before, after, text) => {
    const cards = before.g.p[a].slice(n);
    if (String(after.g.p[b].slice(-cards.length)) !== String(cards) || after.g.p[a].length !== n) return "the move was not made";
    const turned = a < 7 && before.g.hidden[a] === n && n > 0 ? [cardName(after.g.p[a].at(-1))] : [];
    return inOrder(text, [cardName(cards[0]), b < 7 ? `column ${b + 1}` : "home", ...turned]) || winSaid(after, text);
  };
}

// "" unless the game is won and the win is not said.
function winSaid(after, text) {
  return after.won && !text.includes("won") ? "the win not said" : "";
}

// A key that draws: the cards drawn are named, or the waste's turn back into the stock is said.
function draws(before, after, text) {
  if (after.g.moves !== before.g.moves + 1) return "nothing was drawn";
  return before.g.p[stock].length ? inOrder(text, [cardName(after.g.p[waste].at(-1))]) : inOrder(text, ["stock"]);
}

// Plays one step of the line from state: to its card by the fewest keys; a card goes home by u,
// and onto a column by m when that is the one pile it fits. Otherwise m selects it, and says where
// it fits, and the player goes to the destination by the fewest keys and puts it there. By arrows
// alone, and for the one deliberate mistake, Enter selects the card. Answers the state after.
async function step(page, state, move, index, mistakeMove) {
  if (move.draw) {
    state = await travel(page, state, p => p[0] === stock, "play", index);
    return press(page, "Return", "play", draws, index);
  }
  const { a, n, b } = move, source = a === waste ? [waste, state.g.p[waste].length - 1] : [a, n];
  state = await travel(page, state, p => samePlace(p, source), "play", index);
  if (b > 6) return made(await press(page, "u", "play", moves(move), index), index);
  const byEnter = arrowsOnly || index === mistakeMove;
  if (!byEnter && String(destinations(state.g, a, n)) === String([b])) return made(await press(page, "m", "play", moves(move), index), index);
  state = await press(page, byEnter ? "Return" : "m", "play", selects(a, n), index);
  if (index === mistakeMove) state = await mistake(page, state, move);
  state = await travel(page, state, p => p[0] === b, "play", index);
  return made(await press(page, "Return", "play", moves(move), index), index);
}

// The state after the key that was to make a move; the game cannot follow its line when the
// move was not made, so it ends there.
function made(state, index) {
  if (keys.at(-1).wrong === "the move was not made") throw new Error(`move ${index + 1} was not made`);
  return state;
}

// The one mistake the player makes, on purpose, at the first move from the waste onto a column:
// the selected card is taken to a column where it does not fit, which must say why and keep the
// selection.
// When the selection went, the player goes back and selects the card again.
async function mistake(page, state, { a, n }) {
  const wrong = [0, 1, 2, 3, 4, 5, 6].find(c => c !== a && !core.evaluate(({ s, a, n, c }) => valid(a, n, c, s), { s: state.g, a, n, c }));
  state = await travel(page, state, p => p[0] === wrong, "mistake", null);
  state = await press(page, "Return", "mistake", (before, after, text) =>
    String(after.sel) !== String([a, n]) ? "the selection was not kept" : inOrder(text, [cardName(before.g.p[a][n])]), null);
  if (String(state.sel) === String([a, n])) return state;
  if (state.sel) state = await press(page, "Escape", "mistake", () => "", null);
  state = await travel(page, state, p => samePlace(p, [a, n]), "mistake", null);
  return press(page, "Return", "mistake", selects(a, n), null);
}

// Reads the board: with the reading keys, the summary and then each pile in `which` (column
// indexes, "w" the waste, "f" the home piles); by arrows alone, by walking over every place of
// those piles. Remembers what was read of each column.
async function read(page, state, which, heard) {
  if (arrowsOnly) return walk(page, state, which, heard);
  state = await press(page, "shift+s", "learn", summaryRead);
  for (const c of which) {
    if (c === "w") state = await press(page, "shift+w", "learn", wasteRead);
    else if (c === "f") state = await press(page, "shift+f", "learn", homesRead);
    else state = await press(page, `shift+${c + 1}`, "learn", columnRead(c));
    if (typeof c === "number") heard[c] = JSON.stringify([state.g.hidden[c], state.g.p[c]]);
  }
  return state;
}

// The summary of the whole board: the top card of each column that holds any, in order.
function summaryRead(before, after, text) {
  return inOrder(text, [0, 1, 2, 3, 4, 5, 6].filter(c => after.g.p[c].length).map(c => cardName(after.g.p[c].at(-1))));
}

// A reading of column c: its face-down count, then its face-up cards from the lowest to the top.
function columnRead(c) {
  return (before, after, text) => {
    const pile = after.g.p[c], h = after.g.hidden[c];
    if (!pile.length) return inOrder(text, ["empty"]);
    return (h ? countSaid(text, h) : "") || inOrder(text, pile.slice(h).map(cardName));
  };
}

// A reading of the waste and the stock: the waste's top card and the stock's count.
function wasteRead(before, after, text) {
  const shown = after.g.p[waste];
  return (shown.length ? inOrder(text, [cardName(shown.at(-1))]) : "") || countSaid(text, after.g.p[stock].length);
}

// A reading of the home piles: each suit's top card, for the piles that hold one.
function homesRead(before, after, text) {
  return homes.filter(h => after.g.p[h].length).map(h => inOrder(text, [suitWords[h - 7]]) ||
    inOrder(text, [rankWords[after.g.p[h].length - 1]])).find(Boolean) || "";
}

// Reading by arrows alone: walks to every face-up card of the columns in `which` and to the
// waste and the home piles, the nearest unvisited place first.
async function walk(page, state, which, heard) {
  const places = () => which.flatMap(c => c === "w" ? [[waste, 0], [stock, 0]] : c === "f" ? homes.map(h => [h, 0]) :
    state.g.p[c].length ? state.g.p[c].map((_, k) => [c, k]).slice(state.g.hidden[c]) : [[c, -1]]);
  const left = places().filter(p => !samePlace(p, state.spot));
  while (left.length) {
    state = await travel(page, state, p => left.some(q => samePlace(p, q)), "learn", null);
    left.splice(left.findIndex(q => samePlace(state.spot, q)), 1);
  }
  for (const c of which) if (typeof c === "number") heard[c] = JSON.stringify([state.g.hidden[c], state.g.p[c]]);
  return state;
}

// The columns that changed since they were last read.
function changed(state, heard) {
  return [0, 1, 2, 3, 4, 5, 6].filter(c => heard[c] !== JSON.stringify([state.g.hidden[c], state.g.p[c]]));
}

// The whole game: Tab to the board, read it, then play the line, reading again before every 10th
// move; once every card can go home, Shift+U finishes (unless the check plays by arrows alone).
async function play(page, state, line, mistakeMove) {
  await load(page, pageFile, state);
  await listen(log, 2000, 1500); // the window and the page's loading, read before any key
  let now = await look(page);
  for (let tabs = 0; !now.focused && tabs < 8; tabs++) now = await press(page, "Tab", "board", () => "");
  const heard = {};
  now = await read(page, now, [0, 1, 2, 3, 4, 5, 6, "w", "f"], heard);
  for (let i = 0; i < line.length && !now.won; i++) {
    if (i && i % readEvery === 0) now = await read(page, now, changed(now, heard), heard);
    if (!arrowsOnly && now.finishable) {
      now = await press(page, "shift+u", "play", (before, after, text) => after.won ? winSaid(after, text) : "the game was not finished", i);
      finished = line.length - i;
      break;
    }
    now = await step(page, now, line[i], i, mistakeMove);
  }
  return now.won && nextGame(page, state.draw);
}

// Enter in the win dialog deals the next game, of the variant just won, onto the board, whose keys
// are then the page's: the screen reader is back in the mode in which the board takes them, as
// each of the next keys shows by its true answer. True when the next game is of that variant.
async function nextGame(page, draw) {
  let now = await press(page, "Return", "next", (before, after, text) =>
    after.g.draw !== draw || after.g.moves || !after.focused ? `no Draw ${draw} game on the board` : inOrder(text, ["new game", `draw ${draw}`]));
  for (const key of nextKeys) {
    const to = travels(now.g, now.spot).find(([k]) => k === key)?.[1];
    now = await press(page, key, "next", (before, after, text) => to && !samePlace(after.spot, to) ? "the place did not move there" :
      key === "shift+s" ? summaryRead(before, after, text) : key === "shift+w" ? wasteRead(before, after, text) : landed(before, after, text));
  }
  return now.g.draw === draw;
}

writeFileSync(transcriptFile, "");
const { errors } = await inWindow(pageFile, async page => {
  for (const deal of deals) {
    const { state, line } = winningLine(deal), mistakeMove = line.findIndex(m => !m.draw && m.a === waste && m.b < 7); // where the player errs once
    appendFileSync(transcriptFile, `# the whole game in Draw ${deal.draw}: ${line.length} moves\n`);
    [keys, misses, finished] = [[], 0, 0];
    const won = await play(page, state, line, mistakeMove).catch(e => {
      console.log(String(e));
      return false;
    });
    games.push({ draw: deal.draw, line, keys, finished, misses, won });
  }
});
console.log(`transcript: ${transcriptFile}\n`);
const figures = games.map(figured);
table(figures);
for (const e of errors) console.log("the page threw: " + e);
if (errors.length || figures.some(f => !f.passed)) process.exitCode = 1;
for (const f of figures) console.log(f.summary);

// How many words one utterance takes to say: numbers as they are spoken ("24" is "twenty-four",
// two words; "10:03" two numbers) and a key with Shift as two words.
function spokenWords(text) {
  return text.split(/[\s+]+/).filter(Boolean).reduce((t, w) => t + (/\d/.test(w) ? w.match(/\d+/g).reduce((u, d) => u + wordsOfNumber(+d), 0) : 1), 0);
}

// The words a number is said in: "seven" one, "twenty-four" two, "one hundred and twenty" four.
function wordsOfNumber(k) {
  if (k >= 100) return 2 + (k % 100 ? 1 + wordsOfNumber(k % 100) : 0);
  return k <= 20 || k % 10 === 0 ? 1 : 2;
}

// The figures of one game and its summary line; passed when nothing in it fails the check.
function figured({ draw, line, keys: pressed, finished, misses: missed, won }) {
  const words = k => k.said.join(" ").split(/\s+/).filter(Boolean).length;
  const seconds = list => sum(list, k => sum(k.said, spokenWords)) * 60 / wordsAMinute;
  const sum = (list, f) => list.reduce((t, k) => t + f(k), 0);
  const part = p => pressed.filter(k => k.part === p);
  const perMove = new Map();
  for (const k of part("play")) perMove.set(k.move, (perMove.get(k.move) || 0) + 1);
  const columnMoves = line.map((m, i) => i).filter(i => !line[i].draw && line[i].a < 7 && line[i].b < 7 && perMove.has(i)).map(i => perMove.get(i));
  const inGame = pressed.filter(k => k.part !== "next"); // the won game's keys, from the page's start to the win
  const M = line.length, K = inGame.length, W = sum(inGame, words), S = seconds(inGame);
  const silent = pressed.filter(k => !k.said.length).length, lost = pressed.filter(k => k.lost).length, untrue = pressed.filter(k => k.wrong);
  const onBoard = pressed.filter(k => k.part !== "board"), winning = onBoard.findLastIndex(k => k.part !== "next");
  const doubled = onBoard.filter(k => k.said.length > 1), doubledElsewhere = doubled.filter(k => k !== onBoard[winning]);
  const travelled = onBoard.filter(k => travelKeys.has(k.key)), acted = onBoard.filter(k => !travelKeys.has(k.key) && k.part !== "learn");
  for (const k of untrue) console.log(`Draw ${draw}: untrue after ${k.key}${k.move === null ? "" : ` (move ${k.move + 1})`}: ${k.wrong}: ${k.said.join(" / ")}`);
  for (const k of doubledElsewhere) console.log(`Draw ${draw}: more than one utterance after ${k.key}${k.move === null ? "" : ` (move ${k.move + 1})`}: ${k.said.join(" / ")}`);
  if (!won) console.log(`Draw ${draw}: the game was not won, or the next one not of its variant`);
  const rows = {
    "keys to reach the board": part("board").length,
    "keys to learn the board": part("learn").length,
    "keys to play": `${part("play").length} = ${(part("play").length / M).toFixed(1)} a move${finished ? ` (Finish made the last ${finished} moves)` : ""}`,
    "column-to-column keys": `${(sum(columnMoves, k => k) / columnMoves.length).toFixed(1)} mean, ${Math.max(...columnMoves)} worst, over ${columnMoves.length} moves`,
    "keys of the one deliberate mistake": part("mistake").length,
    "keys of the next game, from Enter in the win dialog": part("next").length,
    "words in play": sum([...part("play"), ...part("mistake")], words),
    "words in readings": sum(part("learn"), words),
    "seconds of speech: readings, travel, other keys": [part("learn"), travelled, acted].map(list => seconds(list).toFixed(0)).join(", "),
    "seconds of speech a reading, a travel key, another key": [part("learn"), travelled, acted].map(list => (seconds(list) / list.length).toFixed(1)).join(", "),
    "keys on the board answered by more than one utterance": `${doubled.length}${doubled.includes(onBoard[winning]) ? " (the win among them)" : ""}`,
    "keys that went elsewhere than planned": missed,
  };
  return {
    draw, rows,
    passed: won && !untrue.length && !silent && !lost && !doubledElsewhere.length,
    summary: `whole game, Draw ${draw}: ${M} moves, ${K} keys (${(K / M).toFixed(2)} a move), ${W} words (${(W / M).toFixed(1)} a move), ` +
      `${(S / 60).toFixed(1)} minutes of speech (${(S / M).toFixed(1)} s a move), ${doubled.length} keys answered twice, ${silent} silent, ${lost} focus lost`,
  };
}

// The figures of the games side by side.
function table(list) {
  console.log(`| figure | ${list.map(f => `Draw ${f.draw}`).join(" | ")} |\n|---|${list.map(() => "---|").join("")}`);
  for (const name of Object.keys(list[0].rows)) console.log(`| ${name} | ${list.map(f => f.rows[name]).join(" | ")} |`);
  console.log("");
}
