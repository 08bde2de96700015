// The plan of the card flights of one change of the board, apart from their drawing: which cards
// travel from where the board showed them to where it shows them now, which turn over on the way,
// which wait in sight where they lie, and when each leaves and lands. It reads the board before
// and after as piles and hidden counts, and rectangles that the drawing measured; it touches no
// element and starts nothing.

/* global waste, stock -- game/cards.js */
/* global cells, firstShown -- view/board.js */

const runSpan = 750; // ms over which the cards of a run (Finish) leave, one after another
const runGap = 40;   // ms at most between two cards of a run that leave one after the other

// A flight: one card's way, the one record of the plan, whose fields are all declared here.
//   c            the card
//   a, n         the pile and index where it lay before
//   b, m         the pile and index where it lies now
//   down         true when it lay face down before
//   turn         true when it lies with its other face up now, so that it turns over on the way
//   shownBefore  true when the board showed it before; else it starts from its pile itself
//   seen         true when the board shows it now; else it lands unseen, beneath later cards
//   stay         true for a card that stays where it lay but is covered now: it waits in sight,
//                unmoving, until every flight has landed
//   dragged      true when it starts where a drag let it go rather than where the board showed it
//   from, to     where it starts and where it lands, { left, top, width, height } in the window,
//                as the drawing measured them; null until then (from stays null for a dragged card)
//   dx, dy       how far its start lies from where it lands, in px
//   delay        ms from the start of its run to its leaving
//   length       ms that it travels
//   lands        ms from the start of its run to its landing
//   until        ms from the start of its run until it is covered by a card landing on it, or
//                until the last flight lands
function flight({ c, a, n, b, m, down, turn = false, shownBefore = true, seen = true, stay = false, dragged = false }) {
  return { c, a, n, b, m, down, turn, shownBefore, seen, stay, dragged, from: null, to: null, dx: 0, dy: 0, delay: 0, length: 0, lands: 0, until: 0 };
}

// The flights from the board `was` to the board `now` ({ p, hidden } each): every card of a pile
// that changed that the board shows elsewhere, with another face, or no more, and every card that
// stays but is covered now. `released` is where a drag let its cards go ({ a, n }), or null.
function planFlights(was, now, released) {
  const changed = cells.filter(a => a !== null && !samePile(was, now, a));
  const where = new Map();
  for (const a of changed) now.p[a].forEach((c, m) => where.set(c, [a, m]));
  return changed.flatMap(a => leaving(was, now, a, where, released));
}

// True when pile a holds the same cards, as many of them face down, on the boards was and now.
function samePile(was, now, a) {
  const old = was.p[a], p = now.p[a];
  return was.hidden[a] === now.hidden[a] && old.length === p.length && old.every((c, n) => c === p[n]);
}

// The flights of the cards that pile a held on the board was, as `where` places them now. A card
// the board shows in the same place with the same face, or shows neither before nor now, has none.
function leaving(was, now, a, where, released) {
  const old = was.p[a], first = firstShown(a, old), plan = [];
  old.forEach((c, n) => {
    const [b, m] = where.get(c), down = faceDown(a, n, was.hidden), turn = down !== faceDown(b, m, now.hidden);
    const shownBefore = n >= first, seen = m >= firstShown(b, now.p[b]);
    const slid = a === waste && shownBefore && seen && n - first !== m - firstShown(b, now.p[b]); // along the waste's fan
    const stay = a === b && n === m && !turn && !slid;
    if (stay ? !shownBefore || seen : !shownBefore && !seen) return;
    const dragged = released !== null && a === released.a && n >= released.n;
    plan.push(flight({ c, a, n, b, m, down, turn, shownBefore, seen, stay, dragged }));
  });
  return plan;
}

// True when card n of pile a lies face down, with the hidden counts given.
function faceDown(a, n, hidden) {
  return a === stock || n < (hidden[a] || 0);
}

// Times the flights of the plan, whose rectangles are measured, and answers those that move, in the order they
// land: each travels 120 to 250 ms by its length and turns over in no less than 200; in a run they
// leave one after another, all within runSpan, and one that lands on a pile after another never
// arrives before it, which it would cover. A dragged card starts where the drag let it go
// (released: the corner of its first card), the others as far from it as they lie from that card.
function schedule(plan, released, run) {
  startDragged(plan, released);
  for (const t of plan) {
    if (t.from) Object.assign(t, { dx: t.from.left - t.to.left, dy: t.from.top - t.to.top });
  }
  const moving = plan.filter(t => !t.stay && (t.turn || Math.hypot(t.dx, t.dy) >= 0.5));
  moving.sort((s, t) => s.m - t.m || s.b - t.b);
  const gap = run ? Math.min(runGap, runSpan / Math.max(1, moving.length - 1)) : 0;
  const arrivals = new Map(); // by pile, when the last card that lands there so far lands
  moving.forEach((t, i) => {
    t.delay = i * gap;
    t.length = Math.max(Math.min(250, Math.max(t.turn ? 200 : 120, 120 + Math.hypot(t.dx, t.dy) / 4)), (arrivals.get(t.b) ?? 0) - t.delay);
    t.lands = t.delay + t.length;
    arrivals.set(t.b, t.lands);
  });
  coverings(plan, moving);
  return moving;
}

// The dragged flights start where the drag let them go: each as far from where it lands as the
// first of them, which the pointer held.
function startDragged(plan, released) {
  const dragged = plan.filter(t => t.dragged);
  if (!dragged.length) return;
  const first = dragged.reduce((s, t) => t.m < s.m ? t : s);
  const dx = released.left - first.to.left, dy = released.top - first.to.top;
  for (const t of dragged) Object.assign(t, { dx, dy });
}

// Sets until for every flight of the plan: a moving card that lands unseen beneath later ones stays in sight
// only until the next one lands on it; any other, until the last has landed.
function coverings(plan, moving) {
  const end = Math.max(0, ...moving.map(t => t.lands)), into = Map.groupBy(moving, t => t.b);
  for (const t of plan) t.until = end;
  for (const t of moving) {
    if (!t.seen) t.until = Math.min(end, ...into.get(t.b).filter(o => o.lands > t.lands).map(o => o.lands));
  }
}
