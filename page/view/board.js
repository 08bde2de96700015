// The board view: draws every pile and card from the game state. A render brings the whole board
// in line with the game, and what it shows always equals a rebuild from scratch; a pile whose
// content has not changed keeps its element and its cards, and a column keeps the cards that stay,
// so a move costs about the cards it changes.
// Each pile and each face-up card of a column is a place of the board's list box, named in words
// for assistive technology. A column that holds cards has no role or name of its own: its cards
// name it, so it is named once as the keyboard moves.

/* global tabs, homes, waste, stock, S, R, isColumn, isHome -- game/cards.js */
/* global g -- game/state.js */
/* global save -- game/save.js */
/* global $, board -- view/dom.js */
/* global pileLabel, cardLabel, wasteWords, homeWords, columnWords -- view/speech.js */
/* global spot:writable, settle, isSpot, placeElement -- view/focus.js */
/* global takeOff, flyFrom -- view/motion.js */
/* global dealOut -- view/deal.js */
/* global showStatus -- view/status.js */
/* global clear -- view/selection.js */

const suit = "♠♥♣♦";                                        // suit signs by suit index
const rank = ["A", 2, 3, 4, 5, 6, 7, 8, 9, 10, "J", "Q", "K"]; // rank texts by rank index
const textStyle = "\uFE0E";                                   // asks for a sign's text form, not its emoji
const cells = [stock, waste, null, ...homes, ...tabs];        // board cells in grid order; null is the spacer
const builtFrom = new WeakMap(); // each pile element built, with the content it was built from (pileKey)
const faces = [];                // each card's face as nodes to copy, by card code, made when first shown
const cardOf = new WeakMap();    // each card element built, with the code of the card it shows
let drawnStep;                   // the column fan the board was last drawn with
let onRender = () => {};         // what input does when a render changes the board: it ends the gesture under way

// Brings the board and the status bar in line with the game, and saves it; any gesture on the board
// ends first. `change` is what the action did: a new game (fresh), a run of moves (run), where a drag
// let its cards go (released) and the keyboard's place after it (place); without one, the game was
// taken as a whole (a restore, another window's game, a new window width). After an action other
// than a new game, the cards that changed place then fly there from where they were shown before;
// a new game is dealt out.
function render(change = null) {
  const step = fanStep(), noted = takeOff(step, change);
  onRender(change);
  clear();
  const held = placeElement(...spot); // none before the first board
  spot = settle(...(change?.place ?? spot));
  if (board.children.length === cells.length && step === drawnStep) {
    for (const a of cells) if (a !== null) redraw(a, step, held);
  } else {
    board.replaceChildren(...fullBoard()); // the first board, or a new fan for a new window width
  }
  drawnStep = step;
  board.setAttribute("aria-activedescendant", placeElement(...spot).id);
  showWords();
  showStatus();
  save();
  flyFrom(noted);
  dealOut(change?.fresh);
}

// The board's fourteen cells as a rebuild from the game gives them, in grid order.
function fullBoard() {
  const step = fanStep();
  return cells.map(a => a === null ? document.createElement("div") : pileElement(a, step));
}

// The fan of face-up cards in a column, in cqw: wider in a narrow window.
function fanStep() {
  return innerWidth <= 630 ? 6.8 : 3.65;
}

// Brings the element of pile a in line with the game, unless it was built from what the pile shows
// now. Between two renders only transient marks change a pile element, and render has just removed
// them. A column that holds cards before and after is mended in place; so is a pile that is one
// place before and after (the stock, the waste, a home pile, an empty column), which thus stays the
// same place for a screen reader, that reads no place anew after a draw or a move onto it; a
// column that fills or empties is built anew. The pile that holds the keyboard's place before and
// after keeps the place's element, held, as the place (keepingPlace).
function redraw(a, step, held) {
  const old = $("#p" + a), onePlace = !isColumn(a) || !g.p[a].length;
  if (builtFrom.get(old) === pileKey(a, step)) return;
  if (isColumn(a) && spot[0] === a && old.contains(held) && (old !== held || !onePlace)) keepingPlace(old, a, step, held);
  else if (!onePlace && !old.hasAttribute("role")) mendColumn(old, a, step, held);
  else if (onePlace && old.hasAttribute("role")) takeOver(old, pileElement(a, step));
  else old.replaceWith(pileElement(a, step));
}

// Puts a new element of column a in the place of its element old, in which held, the element of
// the keyboard's place, is the place again. A screen reader follows the place by that element, and
// moves its own locus off it when an element beside it leaves the page, or when held itself does;
// so held never leaves, and the elements that do leave go with the old column's element. Mended,
// the column's cards move into a new element; filled, held, the empty column before, becomes the
// place's card; emptied, held, a card before, becomes the empty column.
function keepingPlace(old, a, step, held) {
  if (!g.p[a].length) {
    takeOver(held, pileElement(a, step));
    old.replaceWith(held);
  } else if (old === held) {
    const column = pileElement(a, step);
    old.replaceWith(column);
    dressedAs(column, held);
  } else {
    const column = old.cloneNode(false);
    old.replaceWith(column);
    column.append(...old.childNodes);
    mendColumn(column, a, step, held);
  }
}

// Gives column element el, just built, held in the place of its card at the keyboard's place.
function dressedAs(el, held) {
  const card = el.children[spot[1]];
  takeOver(held, card);
  cardOf.set(held, cardOf.get(card));
  card.replaceWith(held);
}

// Makes element el equal the newly built element `built`: its attributes, in their order, and its
// content.
function takeOver(el, built) {
  for (const attr of el.getAttributeNames()) el.removeAttribute(attr);
  for (const attr of built.getAttributeNames()) el.setAttribute(attr, built.getAttribute(attr));
  el.replaceChildren(...built.childNodes);
  builtFrom.set(el, builtFrom.get(built));
}

// Brings the board in words, which browse-mode reading finds, in line with the game: the waste
// and the stock, the home piles, then each column.
function showWords() {
  const lines = [wasteWords(), homeWords(), ...tabs.map(columnWords)], list = $("#words ul");
  while (list.children.length < lines.length) list.append(document.createElement("li"));
  lines.forEach((line, i) => {
    if (list.children[i].textContent !== line) list.children[i].textContent = line;
  });
}

// Mends column a's element so that it equals a new one, and answers it: a card element that still
// shows the same card, face up or down as before, at the same index keeps its place and gets its
// new offset and name; the others are built anew. A move thus builds only the cards it moved or
// turned.
function mendColumn(el, a, step, held = null) {
  const p = g.p[a], h = g.hidden[a], cards = el.children;
  if (held?.parentElement === el) keepPlace(el, a, held);
  for (let n = 0; n < p.length; n++) {
    const had = cards[n], down = n < h;
    const card = had && cardOf.get(had) === p[n] && had.classList.contains("back") === down ? had : cardElement(p[n], n, down);
    placeInColumn(card, a, n, step);
    if (!had) el.append(card);
    else if (card !== had) had.replaceWith(card);
  }
  while (cards.length > p.length) el.lastElementChild.remove();
  el.style.marginBottom = fan(p.length - 1, h, step) + "cqw";
  builtFrom.set(el, pileKey(a, step));
  return el;
}

// The element of the keyboard's place, held, a card of column element el, stays the place when its
// card has gone and the place settled on another card of column a, as when its card went home: it
// takes the place of that card's element, without leaving the page, and shows that card. The
// focus thus stays on the same element, and a screen reader says the action's sentence alone,
// with no new place read on top of it, nor the board entered anew when a place leaves the page.
function keepPlace(el, a, held) {
  const cards = el.children, k = [...cards].indexOf(held), m = spot[1];
  if (spot[0] !== a || k < g.p[a].length || m < 0) return;
  while (cards.length > k + 1) el.lastElementChild.remove();
  while (cards[m] !== held) cards[m].remove();
  showCard(held, g.p[a][m], m, false);
}

// Everything a pile element is built from: its cards, its hidden count, the fan step of a column
// that holds cards, the variant for the waste, and the keyboard's place when it lies in this pile.
function pileKey(a, step) {
  const p = g.p[a];
  return [p.join(), g.hidden[a], isColumn(a) && p.length ? step : "", a === waste ? g.draw : "", spot[0] === a ? spot[1] : ""].join("|");
}

// The element of pile a with its shown cards; step is the column fan's face-up step in cqw.
function pileElement(a, step) {
  const el = document.createElement("div"), p = g.p[a], first = firstShown(a);
  el.id = "p" + a;
  el.dataset.a = a;
  el.className = "pile";
  if (!isColumn(a) || !p.length) option(el, pileLabel(a), isSpot(a, p.length - 1)); // a column's places are its face-up cards
  if (!p.length) el.textContent = emptyLabel(a);
  else if (isColumn(a)) return mendColumn(el, a, step); // an element without cards: every card is built
  for (let n = first; n < p.length; n++) {
    const card = cardElement(p[n], n, a === stock);
    if (a === waste) card.style.left = (n - first) * 43 + "%";
    el.append(card);
  }
  if (a === stock && p.length) el.append(badge(p.length));
  builtFrom.set(el, pileKey(a, step));
  return el;
}

// Gives card n of column a its offset and, face up, its place's name and mark. The offset is
// written as the attribute itself: the browser adds a style set through the style object to the
// attributes only when it is first read, which would put it behind the keyboard's mark.
function placeInColumn(card, a, n, step) {
  const h = g.hidden[a];
  card.setAttribute("style", `top: ${fan(n, h, step)}cqw;`);
  if (n < h) return;
  card.id = `p${a}/${n}`;
  option(card, cardLabel(a, n), isSpot(a, n)); // the keyboard's mark comes last, as focusOn adds it
}

// Makes el one of the board's places, named by label for assistive technology; its own content
// (signs, pips, the badge) is then not read out; no place is marked as not selected, as each would
// be read so. The keyboard's place is marked.
function option(el, label, here) {
  el.setAttribute("role", "option");
  el.setAttribute("aria-label", label);
  if (here) el.dataset.focus = "";
  else delete el.dataset.focus;
}

// The label of an empty pile: a circling arrow on the stock, its suit on a home pile.
function emptyLabel(a) {
  if (a === stock) return "↻";
  return isHome(a) ? suit[homes.indexOf(a)] + textStyle : "";
}

// The index of the lowest card pile a shows when it holds the cards p: all of a column, the top one
// or three cards of the waste as the variant draws, only the top card of the stock and of a home pile.
function firstShown(a, p = g.p[a]) {
  if (isColumn(a)) return 0;
  return Math.max(0, p.length - (a === waste ? g.draw : 1));
}

// The top offset in cqw of card n in a column with h face-down cards: face-down cards overlap
// closely, face-up cards show their corner labels. Rounded so that no float noise reaches the style.
function fan(n, h, step) {
  return Math.round((Math.min(n, h) * 1.85 + Math.max(0, n - h) * step) * 100) / 100;
}

// A new element of card c, at index n of its pile, face down or up.
function cardElement(c, n, down) {
  const el = document.createElement("div");
  showCard(el, c, n, down);
  return el;
}

// Makes el show card c, at index n of its pile, face down or up: a face-up heart or diamond is
// red; a face-down card is hidden from assistive technology, as it tells nothing that its pile's
// name does not.
function showCard(el, c, n, down) {
  el.className = down ? "card back" : S(c) % 2 ? "card red" : "card";
  el.dataset.n = n;
  if (down) {
    el.setAttribute("aria-hidden", "true");
    el.replaceChildren();
  } else {
    el.removeAttribute("aria-hidden");
    el.replaceChildren(faceNodes(c).cloneNode(true));
  }
  cardOf.set(el, c);
}

// The face of card c as nodes, parsed from its markup once and copied for every card shown:
// copying is much cheaper than parsing the markup again.
function faceNodes(c) {
  if (!faces[c]) {
    const template = document.createElement("template");
    template.innerHTML = face(c);
    faces[c] = document.importNode(template.content, true); // owned by the page: copies need no adoption
  }
  return faces[c];
}

// The stock's count badge.
function badge(count) {
  const el = document.createElement("span");
  el.textContent = count;
  return el;
}

// The markup of a card's face: a corner label, the centre, and the same label again, which the
// style sheet turns upside down into the opposite corner.
function face(c) {
  const sign = suit[S(c)] + textStyle, label = `<b>${rank[R(c)]}${sign}</b>`;
  return label + centre(c, sign) + label;
}

// An ace shows one large sign, a court card a crown over its suit, and 2 to 10 their pips.
function centre(c, sign) {
  const r = R(c);
  if (r === 0) return sign;
  if (r >= 10) {
    const ink = S(c) % 2 ? "#c3293e" : "#172740";
    return `<div style="text-align:center;font:5cqw/.86 Georgia;color:#b2823a">♛${textStyle}<br><span style="color:${ink}">${sign}</span></div>`;
  }
  return pips(r + 1).map(([x, y]) => `<i style="left:${x}%;top:${y}%">${sign}</i>`).join("");
}

// The pip centres of a card of the given count, as [x%, y%]: two side columns row by row
// (none below four), then the pips of the middle column.
function pips(count) {
  const rows = count < 4 ? [] : count < 6 ? [27, 73] : count < 9 ? [27, 50, 73] : [24, 41, 59, 76];
  const middle = { 2: [27, 73], 3: [27, 73, 50], 5: [50], 7: [38], 8: [38, 62], 9: [50], 10: [32, 68] };
  return [...rows.flatMap(y => [[30, y], [70, y]]), ...(middle[count] || []).map(y => [50, y])];
}
