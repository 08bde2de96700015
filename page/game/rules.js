// The rules of play: which moves are legal, making them with their points, the stock, and undo.
// Each change answers what it did, for the actions that show and tell it.

/* global waste, stock, S, R, lastCard, isColumn, isHome, homeOf -- game/cards.js */
/* global g:writable, historyList -- game/state.js */

// True when the card at index n of pile a, with the cards lying on it, may go onto pile b.
// Only that card is compared with the destination: the face-up cards of a column always form a run.
function valid(a, n, b, state = g) {
  const from = state.p[a] || [], to = state.p[b]; // a pile code that names no pile holds no card
  if (!to || a === b || a === stock || b === waste || b === stock) return false;
  const c = from[n], last = from.length - 1;
  if (c === undefined || n < (state.hidden[a] || 0)) return false;
  if (!isColumn(a) && n !== last) return false;
  if (isHome(b)) return n === last && homeOf(c) === b && R(c) === to.length;
  const t = lastCard(to);
  if (t === undefined) return R(c) === 12;
  return S(c) % 2 !== S(t) % 2 && R(c) === R(t) - 1;
}

// Why the card at index n of pile a, with the cards on it, may not go onto pile b, as the rules
// that forbid it, for a move that valid refuses onto a pile other than its own: "waste" (nothing is
// put there), "top" (only a top card goes home), "home" (a home pile takes its suit's next rank),
// "king" (an empty column takes only a king), "colour" and "rank" (a card goes onto one a rank
// higher of the other colour; either or both).
function refusal(a, n, b) {
  const c = g.p[a][n], to = g.p[b];
  if (b === waste || b === stock) return ["waste"];
  if (isHome(b)) return n !== g.p[a].length - 1 ? ["top"] : ["home"];
  const t = lastCard(to);
  if (t === undefined) return ["king"];
  return [S(c) % 2 === S(t) % 2 && "colour", R(c) !== R(t) - 1 && "rank"].filter(Boolean);
}

// The points a card earns by going from pile a to pile b.
function points(a, b) {
  if (isHome(b)) return 10;  // home from a column or the waste
  if (a === waste) return 5; // waste to column
  if (isHome(a)) return -15; // taken down from a home pile
  return 0;                  // column to column
}

// Moves the card at index n of pile a, with the cards on it, onto pile b when the rules allow: takes
// the snapshot, moves the cards and scores them, and turns up the card beneath when only face-down
// cards are left. Answers the move made, or null when it was refused: { a, n, b, cards, onto,
// turned }, with the cards moved, the card they now lie on and the card turned up (undefined for
// none).
function moveCards(a, n, b) {
  if (!valid(a, n, b)) return null;
  const onto = lastCard(g.p[b]);
  remember();
  const cards = g.p[a].splice(n);
  g.p[b].push(...cards);
  g.score += points(a, b);
  let turned;
  if (g.hidden[a] > 0 && g.hidden[a] === n) {
    g.hidden[a]--;
    g.score += 5;
    turned = lastCard(g.p[a]);
  }
  return { a, n, b, cards, onto, turned };
}

// Turns one or three cards from the stock onto the waste, or, with the stock used up, turns the
// waste back over into the stock so that the next pass runs in the same order. Answers the cards
// drawn ({ drawn }, the top card last) or how many went back ({ recycled }); null when both piles
// are empty and nothing happened.
function drawCards() {
  const shown = g.p[waste], hand = g.p[stock];
  if (!shown.length && !hand.length) return null;
  remember();
  if (!hand.length) {
    while (shown.length) hand.push(shown.pop());
    return { recycled: hand.length };
  }
  const taken = Math.min(g.draw, hand.length);
  for (let i = 0; i < taken; i++) shown.push(hand.pop());
  return { drawn: shown.slice(-taken) };
}

// Keeps a copy of the game for undo, then counts the move the caller is about to make.
function remember() {
  historyList.push(structuredClone(g));
  if (historyList.length > 200) historyList.shift();
  g.moves++;
}

// Goes back to the state before the last counted move; playing time is never taken back. Answers
// the game as it was before, or null when there is nothing to undo.
function takeBack() {
  if (!historyList.length) return null;
  const before = g;
  g = historyList.pop();
  g.seconds = before.seconds;
  return before;
}
