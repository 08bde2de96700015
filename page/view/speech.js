// The game in words: the names a screen reader gives each place on the board, and the one short
// sentence spoken after each action through the page's polite live region.

/* global tabs, homes, waste, stock, S, R, lastCard, isColumn, isHome -- game/cards.js */
/* global g -- game/state.js */
/* global $ -- view/dom.js */

const rankWords = ["ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"];
const suitWords = ["spades", "hearts", "clubs", "diamonds"]; // by suit index, as the home piles
const news = $("#news"); // the visually hidden live region that speaks each action's outcome
let breakFirst = false;   // whether the last sentence spoken came after its line break
let unsaid = [];          // sentences given and not yet in the region, in order; null empties it

// A card by its rank and suit, as every sentence names it, short as it is said at every turn:
// "nine hearts".
function cardName(c) {
  return rankWords[R(c)] + " " + suitWords[S(c)];
}

// The name of pile a as a place: "column 4" (numbered from 1), "hearts home pile", "waste", "stock".
function pileName(a) {
  if (isColumn(a)) return "column " + (a + 1);
  return a === waste ? "waste" : a === stock ? "stock" : suitWords[homes.indexOf(a)] + " home pile";
}

// What a pile says as a whole: an empty one says so; the stock counts its cards, the waste names
// its top card, a home pile names the rank it has reached.
function pileLabel(a) {
  const p = g.p[a];
  if (!p.length) return pileName(a) + ", empty";
  if (a === stock) return "stock, " + cardCount(p.length);
  if (a === waste) return `waste, ${cardName(lastCard(p))}`;
  return `${pileName(a)}, up to ${rankWords[R(lastCard(p))]}`;
}

// What a face-up card of a column says: "seven hearts, column 4"; the lowest one also says how
// many cards lie face down beneath it, when any do: "nine hearts, column 4, 2 face down". It
// is said at every key that lands on it, so it is short: the rest of the column is read with the
// column's reading key, and only face-up cards are places, so "face up" would tell nothing.
function cardLabel(a, n) {
  const h = g.hidden[a], words = `${cardName(g.p[a][n])}, ${pileName(a)}`;
  return h && n === h ? `${words}, ${h} face down` : words;
}

// "1 card", "12 cards"
function cardCount(k) {
  return k + (k === 1 ? " card" : " cards");
}

// A card with the cards lying on it, for card n of pile a: "eight spades and 2 more".
function runName(a, n) {
  return runWords(g.p[a].slice(n));
}

// A run of cards by its lowest card and how many lie on it.
function runWords(cards) {
  const on = cards.length - 1;
  return cardName(cards[0]) + (on ? ` and ${on} more` : "");
}

// Where a card goes onto pile b: the card it covers and the column, an empty column, or the
// home pile.
function ontoName(b) {
  return ontoWords(b, lastCard(g.p[b]));
}

// Where a card goes onto pile b whose top card is `onto` (undefined when it is empty).
function ontoWords(b, onto) {
  if (isHome(b)) return pileWord(b);
  return onto === undefined ? pileName(b) : `${cardName(onto)}, ${pileName(b)}`;
}

// A move as it is spoken: "ten clubs onto jack hearts, column 7; seven spades turned up",
// "ace spades home".
function moveWords({ b, cards, onto, turned }) {
  const words = runWords(cards) + (isHome(b) ? " home" : " onto " + ontoWords(b, onto));
  return turned === undefined ? words : `${words}; ${cardName(turned)} turned up`;
}

// A draw as it is spoken: the cards drawn, the top card last, or the waste turned over.
function drawWords({ drawn, recycled }) {
  return drawn ? "drew " + listed(drawn.map(cardName)) : `turned the waste over: ${cardCount(recycled)} back in the stock`;
}

// "a, b and c"
function listed(names) {
  return names.length < 2 ? names.join("") : names.slice(0, -1).join(", ") + " and " + names.at(-1);
}

// Speaks one sentence, once, even when it repeats the last one. The region is written once the
// current script has run: a move's flights have then measured the board, before a change of the
// region leaves the page's layout to be done again.
function say(text) {
  later(text);
}

// Empties the live region, so that nothing already spoken is there to be read again.
function hush() {
  later(null);
}

// Keeps a change of the live region, in order with the others, until speak writes them.
function later(text) {
  if (!unsaid.length) Promise.resolve().then(speak);
  unsaid.push(text);
}

// Writes the changes of the live region kept so far, in the order they were made. A browser reports
// only the part of a live region's text that changed, and nothing for the same text set again, and
// a screen reader may skip an insertion equal to the one before; so the sentence and a line break
// swap places each time: the inserted text is always new as a whole, and the region's text content
// is the sentence alone.
function speak() {
  const kept = unsaid;
  unsaid = [];
  for (const text of kept) {
    if (text === null) {
      news.replaceChildren();
      continue;
    }
    breakFirst = !breakFirst;
    const br = document.createElement("br");
    news.replaceChildren(...breakFirst ? [br, text] : [text, br]);
  }
}

// A pile as the end of a sentence: "column 2", "the waste", "the hearts home pile".
function pileWord(a) {
  return isColumn(a) ? pileName(a) : "the " + pileName(a);
}

// What an undo took back, from the game before it to the game after it: the cards that went back
// and where to ("took back eight spades to column 2"), and any card turned face down again.
function undoneWords(before, after) {
  const back = after.p.map((p, a) => p.filter(c => !before.p[a].includes(c)));
  const to = back.findIndex(list => list.length);
  const cards = back[to] || [];
  const names = cards.length > 3 ? cardCount(cards.length) : listed(cards.map(cardName));
  const hid = tabs.find(a => after.hidden[a] > before.hidden[a]);
  const words = `took back ${names} to ${pileWord(to)}`;
  return hid === undefined ? words : `${words}; ${cardName(after.p[hid][after.hidden[hid] - 1])} turned face down`;
}

// A column read from its foot, as the board in words has it: how many cards lie face down, then
// the face-up cards from the lowest to the top: "column 3: 2 face down, nine spades, eight hearts".
function columnWords(a) {
  return `${pileName(a)}: ${columnCards(a)}`;
}

// What a column holds, from its foot: "2 face down, nine spades, eight hearts", or "empty".
// Its reading key says this alone, as the player knows which column they asked for.
function columnCards(a) {
  const h = g.hidden[a], up = g.p[a].slice(h).map(cardName).join(", ");
  if (!g.p[a].length) return "empty";
  return h ? `${h} face down, ${up}` : up;
}

// The cards the waste shows, the top card last, and the stock's count:
// "waste: five clubs and jack spades on top; stock: 12 cards".
function wasteWords() {
  const shown = g.p[waste].slice(-g.draw).map(cardName);
  const words = shown.length > 1 ? listed(shown) + " on top" : shown[0] || "empty";
  return `waste: ${words}; stock: ${g.p[stock].length ? cardCount(g.p[stock].length) : "empty"}`;
}

// The four home piles, each by its suit and how far it has come: "home: spades three, hearts
// empty, clubs ace, diamonds empty".
function homeWords() {
  if (homes.every(b => !g.p[b].length)) return "home: all empty";
  return "home: " + homes.map(homeWord).join(", ");
}

// A home pile by its suit and the rank it has reached: "spades three", "hearts empty".
function homeWord(b) {
  const p = g.p[b];
  return `${suitWords[homes.indexOf(b)]} ${p.length ? rankWords[R(lastCard(p))] : "empty"}`;
}

// The whole board in a breath: the stock's count, the waste's top card, how far each home pile
// begun has come, then each column by its number, its top card and how many lie face down under
// it, as its places say them: "stock 19, waste four diamonds, home spades ace; 1: seven spades;
// 2: two diamonds, 1 face down; …; 7: empty".
function boardWords() {
  const tops = homes.filter(b => g.p[b].length).map(homeWord);
  const columns = tabs.map(a => {
    const card = g.p[a].length ? cardName(lastCard(g.p[a])) : "empty", h = g.hidden[a];
    return `${a + 1}: ${card}` + (h ? `, ${h} face down` : "");
  });
  const stockWord = g.p[stock].length || "empty", wasteWord = g.p[waste].length ? cardName(lastCard(g.p[waste])) : "empty";
  return `stock ${stockWord}, waste ${wasteWord}, home ${tops.length ? tops.join(", ") : "empty"}; ${columns.join("; ")}`;
}

// Where a card could go onto each of the piles bs: "fits on ten hearts, column 2, or home", "fits
// home", or that it fits nowhere.
function fitWords(bs) {
  const columns = bs.filter(isColumn).map(b => g.p[b].length ? ontoName(b) : "empty " + pileName(b));
  const words = columns.length ? ["on " + columns.join(", or ")] : [];
  if (bs.some(isHome)) words.push("home");
  return words.length ? "fits " + words.join(", or ") : "fits nowhere";
}

// What a destination is called in a refusal: its top card, an empty column, or the pile.
function destinationWord(b) {
  return isColumn(b) && g.p[b].length ? cardName(lastCard(g.p[b])) : pileWord(b);
}

// Each rule that can refuse a move, in words.
const refusalReasons = {
  waste: "cards come onto the waste only from the stock",
  top: "only a top card goes home",
  home: "home piles take the ace first, then the next of the same suit",
  king: "only a king goes on an empty column",
  colour: "same colour",
  rank: "not one lower",
};

// A refused move of card n of pile a onto pile b with the rules that forbid it:
// "cannot put nine spades on ten clubs: same colour".
function refusalWords(a, n, b, reasons) {
  return `cannot put ${cardName(g.p[a][n])} on ${destinationWord(b)}: ${reasons.map(r => refusalReasons[r]).join(" and ")}`;
}

// Why Finish cannot run yet: the cards still face down, else in the stock, else on the waste.
function unfinishedWords() {
  const down = g.hidden.reduce((sum, h) => sum + h, 0);
  const why = down ? `${cardCount(down)} face down` : g.p[stock].length ? `${cardCount(g.p[stock].length)} in the stock` : `${cardCount(g.p[waste].length)} on the waste`;
  return "cannot finish yet: " + why;
}

// Said once, with the action that makes the game finishable.
const finishableWords = "every card can go home: Shift+U finishes";
