// The rules of play: which moves are legal, making them, the stock, and undo.
// Every change ends in render, which redraws the board and saves the game.

// True when the card at index n of pile a, with the cards lying on it, may go onto pile b.
// Only that card is compared with the destination: the face-up cards of a column always form a run.
function valid(a, n, b, state = g) {
  const from = state.p[a] || [], to = state.p[b]; // a pile code that names no pile holds no card
  if (!to || a === b || a === 12 || b >= 11) return false;
  const c = from[n], top = from.length - 1;
  if (c === undefined || n < (state.hidden[a] || 0)) return false;
  if (a >= 7 && n !== top) return false;
  if (b >= 7) return n === top && S(c) === b - 7 && R(c) === to.length;
  const t = lastCard(to);
  if (t === undefined) return R(c) === 12;
  return S(c) % 2 !== S(t) % 2 && R(c) === R(t) - 1;
}

// The points a card earns by going from pile a to pile b.
function points(a, b) {
  if (b >= 7) return 10;  // home from a column or the waste
  if (a === 11) return 5; // waste to column
  if (a >= 7) return -15; // taken down from a home pile
  return 0;               // column to column
}

// Moves the card at index n of pile a, with the cards on it, onto pile b when the rules allow,
// shows the game and announces a win; true when it moved.
function move(a, n, b) {
  if (!moveCards(a, n, b)) return false;
  showMoves();
  return true;
}

// A move without showing it: checks the rule, takes the snapshot, moves the cards and scores them;
// true when they moved. The card beneath turns up when only face-down cards are left.
// Finish makes many such moves and shows only the last.
function moveCards(a, n, b) {
  if (!valid(a, n, b)) return false;
  const words = runName(a, n) + " onto " + ontoName(b);
  remember();
  g.p[b].push(...g.p[a].splice(n));
  g.score += points(a, b);
  if (g.hidden[a] > 0 && g.hidden[a] === n) {
    g.hidden[a]--;
    g.score += 5;
    say(`${words}; ${cardName(lastCard(g.p[a]))} turned up`);
  } else {
    say(words);
  }
  return true;
}

// Shows the game after card moves, and announces the win when the last card has gone home.
function showMoves() {
  render();
  if (won()) win();
}

// Turns one or three cards from the stock onto the waste, or, with the stock used up, turns the
// waste back over into the stock so that the next pass runs in the same order.
function draw() {
  const waste = g.p[11], stock = g.p[12];
  if (!waste.length && !stock.length) return;
  remember();
  if (!stock.length) {
    while (waste.length) stock.push(waste.pop());
    say(`turned the waste over: ${cardCount(stock.length)} back in the stock`);
  } else {
    const taken = Math.min(g.draw, stock.length);
    for (let i = 0; i < taken; i++) waste.push(stock.pop());
    say("drew " + listed(waste.slice(-taken).map(cardName))); // the top card last
  }
  render();
}

// Keeps a copy of the game for undo, then counts the move the caller is about to make.
function remember() {
  historyList.push(structuredClone(g));
  if (historyList.length > 200) historyList.shift();
  g.moves++;
}

// Goes back to the state before the last counted move. Playing time is never taken back.
function undo() {
  if (!historyList.length) return;
  const seconds = g.seconds, before = g;
  g = historyList.pop();
  g.seconds = seconds;
  say(undoneWords(before, g));
  render();
}
