// Cards and piles as numbers. A card is 13 × suit index + rank index; suits are spades, hearts,
// clubs, diamonds (odd suits are red) and ranks run from the ace (0) to the king (12).
// Piles 0 to 6 are the columns, 7 to 10 the home piles in suit order, 11 the waste, 12 the stock.

const tabs = [0, 1, 2, 3, 4, 5, 6]; // the columns, left to right; also the order piles are scanned in
const homes = [7, 8, 9, 10];        // the home piles of spades, hearts, clubs and diamonds
const waste = 11;                   // the waste, where drawn cards lie face up
const stock = 12;                   // the stock, face down

// The suit index of a card.
function S(c) {
  return Math.floor(c / 13);
}

// The rank index of a card.
function R(c) {
  return c % 13;
}

// The last element of a list: a pile's top card, or undefined when the pile is empty.
function lastCard(list) {
  return list[list.length - 1];
}

// True for the pile code of a column.
function isColumn(a) {
  return a < 7;
}

// True for the pile code of a home pile.
function isHome(a) {
  return homes.includes(a);
}

// The home pile of card c.
function homeOf(c) {
  return homes[S(c)];
}
