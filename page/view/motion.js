// Card flights: the eye follows each change of the board while the hand already acts on the final
// board. Render places the real cards at once; copies of the cards that changed place or face then
// fly from where they were shown to where they lie now, in a layer above the board that takes no
// pointer events and is hidden from assistive technology, while the real cards wait unseen in their
// places. The copies live in the layer's own tree, styled by the page's style sheet, where no query
// of the page's document finds them. Only transform and opacity change during a flight. Any press,
// key or new window size lands every flight at once, before it is handled; when the last flight
// lands, nothing is left.

/* global waste, stock -- game/cards.js */
/* global g -- game/state.js */
/* global $, board -- view/dom.js */
/* global cells, drawnStep, firstShown, cardElement -- view/board.js */

let lastShown = null;   // what the board last showed: its piles and hidden counts
let flightLayer = null; // the layer of the flying copies, made at the first flight and empty while none flies
let flights = [];       // the animations under way: the copies' and the hidden real cards', and the alarms
let departures = [];    // the flights of a run (Finish) that have yet to be set going, in the order they leave
const goAhead = 150;    // how long before a flight of a run leaves it is set going, in ms; an alarm comes every third of it
const lessMotion = matchMedia("(prefers-reduced-motion: reduce)"); // the player's wish, kept current by the browser

// The keyframes of every flight, parsed once and copied for each: copying them costs a fraction of
// parsing them anew. Where a copy starts comes from its own style, its timing from the flight.
const travel = new KeyframeEffect(null, [{ transform: "var(--from)", easing: "cubic-bezier(.2,.7,.3,1)" }, { transform: "none" }], { fill: "both" });
const unseen = new KeyframeEffect(null, { opacity: [0, 0] });
const gone = new KeyframeEffect(null, { transform: ["scale(0)", "scale(0)"] }, { fill: "forwards" }); // over its trip, so that both start together
const narrow = new KeyframeEffect(null, { transform: ["scaleX(1)", "scaleX(0)"] }, { fill: "forwards" });
const widen = new KeyframeEffect(null, { transform: ["scaleX(0)", "scaleX(1)"] }, { fill: "backwards" });
const still = new KeyframeEffect(null, []); // changes nothing: an alarm on the flights' own timeline

// True when the player asked the system for less motion (Windows' "Show animations" off).
function reducedMotion() {
  return lessMotion.matches;
}

// Notes, before render changes the board, where each card about to change its place or its face
// after the action `change` is shown now; answers the notes, or null when nothing is to fly. A new
// game, a game taken as a whole and a new column fan fly nothing. Only the piles whose cards
// changed are looked at, and before the flights under way land, which leaves the layout as the
// last frame laid it out.
function takeOff(step, change) {
  const was = lastShown, released = change?.released ?? null;
  lastShown = { p: g.p.map(p => p.slice()), hidden: g.hidden.slice() };
  const notes = [];
  if (change && !change.fresh && was && step === drawnStep && !reducedMotion()) {
    const changed = cells.filter(a => a !== null && !samePile(was, a));
    const where = new Map();
    for (const a of changed) g.p[a].forEach((c, m) => where.set(c, [a, m]));
    for (const a of changed) noteLeaving(was, a, where, released, notes);
  }
  landFlights();
  return notes.length ? { notes, released, staggered: Boolean(change.run) } : null;
}

// True when pile a holds the same cards, as many of them face down, as it did in the game was.
function samePile(was, a) {
  const old = was.p[a], now = g.p[a];
  return was.hidden[a] === g.hidden[a] && old.length === now.length && old.every((c, n) => c === now[n]);
}

// Adds to notes each card that pile a held in the game was and that the board will show elsewhere,
// with another face, or no more, with the rectangle it is shown in now and its face. A card that
// pile a did not show starts from the pile itself; a card that a drag let go has no rectangle yet,
// as it starts where the pointer left it. A card that stays but is covered is noted to be kept in
// sight until the flights land.
function noteLeaving(was, a, where, released, notes) {
  const old = was.p[a], first = firstShown(a, old), el = $("#p" + a);
  old.forEach((c, n) => {
    const [b, m] = where.get(c), down = faceDown(a, n, was.hidden), turn = down !== faceDown(b, m, g.hidden);
    const seenBefore = n >= first, seen = m >= firstShown(b);
    const slid = a === waste && seenBefore && seen && n - first !== m - firstShown(b); // along the waste's fan
    const stay = a === b && n === m && !turn && !slid;
    if (stay ? !seenBefore || seen : !seenBefore && !seen) return;
    const dragged = released && a === released.a && n >= released.n, shown = seenBefore ? el.children[n - first] : null;
    const from = dragged ? null : (shown || el).getBoundingClientRect();
    notes.push({ c, b, m, seen, from, down, turn, stay, shown });
  });
}

// True when card n of pile a lies face down, with the hidden counts given.
function faceDown(a, n, hidden) {
  return a === stock || n < (hidden[a] || 0);
}

// Sends the noted cards from where they were shown to where the board shows them now: each flight
// takes 120 to 250 ms by its length and eases out; after a run of moves (Finish) the cards go one
// after another, all landed within about a second. Every copy is in place at once, standing where
// its flight starts; a flight that leaves later is set going by an alarm shortly before it leaves,
// so that the run's first frame does not start them all. The real cards stay unseen, held by an
// effect that does not run, until the last flight ends and lands them all.
function flyFrom(noted) {
  if (!noted) return;
  const trips = noted.notes.map(arrival);
  placeDragged(trips, noted.released);
  const moving = trips.filter(t => !t.stay && (t.turn || Math.hypot(t.dx, t.dy) >= 0.5));
  if (!moving.length) return;
  schedule(moving, noted.staggered);
  flightLayer ??= layer("flights");
  const corner = flightLayer.getBoundingClientRect();
  landFlights(); // any still under way, which a drag let go during a flight can leave
  for (const t of trips.filter(s => s.stay)) wait(t, corner);
  for (const t of noted.staggered ? moving.slice().reverse() : moving) place(t, corner);
  for (const t of moving) if (t.el) play(t.el, unseen, { duration: 0, fill: "forwards" });
  departures = moving.filter(t => t.delay >= goAhead);
  const first = moving.filter(t => t.delay < goAhead).map(t => launch(t))[0];
  if (departures.length) departLater(first);
}

// Sets going, timed from the start of the first flight, the flights of a run that leave within
// goAhead from now, and sets an alarm to come back while any is left. The start is known once
// the first flight is under way.
function departLater(first) {
  const at = first.startTime;
  if (at === null || setGoingSoon(departures, at, goAhead, t => launch(t, at))) {
    play(flightLayer, still, { duration: goAhead / 3 }).onfinish = () => departLater(first);
  }
}

// Sets going, in the order they leave, the waiting items, each with its delay in ms from `from`
// on the page's animation timeline, whose time comes within `ahead` ms from now; answers whether
// any still waits. A run of many animations thus starts a few at a time.
function setGoingSoon(waiting, from, ahead, go) {
  const now = document.timeline.currentTime - from;
  while (waiting.length && waiting[0].delay < now + ahead) go(waiting.shift());
  return waiting.length > 0;
}

// A layer of copies with the given id, put after the board: an element whose own tree holds the
// copies, styled by a copy of the page's style sheet.
function layer(id) {
  const el = document.createElement("div"), style = new CSSStyleSheet();
  style.replaceSync($("style").textContent);
  el.id = id;
  el.setAttribute("aria-hidden", "true");
  el.attachShadow({ mode: "open" }).adoptedStyleSheets = [style];
  board.after(el);
  return el;
}

// A noted card with where it lands: its real element when the board shows it, and its rectangle,
// or its pile's where it lies unseen; a card kept in sight lands where it is.
function arrival(note) {
  const pile = $("#p" + note.b), el = note.seen && !note.stay ? pile.children[note.m - firstShown(note.b)] : null;
  const to = note.stay ? note.from : (el || pile).getBoundingClientRect();
  const from = note.from || to;
  return { ...note, el, to, dx: from.left - to.left, dy: from.top - to.top };
}

// The cards of a drag start where the pointer let them go: each as far from its place as the
// first of them, which the pointer held.
function placeDragged(trips, released) {
  const dragged = trips.filter(t => !t.from);
  if (!dragged.length) return;
  const first = dragged.reduce((s, t) => t.m < s.m ? t : s);
  const dx = released.left - first.to.left, dy = released.top - first.to.top;
  for (const t of dragged) Object.assign(t, { dx, dy });
}

// Gives each flight its length, start and landing, in ms, in the order the cards land in their new
// piles, and when the last has landed, which it answers. A card that lands unseen beneath later
// ones stays in sight only until the next one lands on it.
function schedule(trips, staggered) {
  trips.sort((s, t) => s.m - t.m || s.b - t.b);
  const gap = staggered ? Math.min(40, 750 / Math.max(1, trips.length - 1)) : 0;
  trips.forEach((t, i) => {
    const reach = Math.hypot(t.dx, t.dy);
    t.length = Math.min(250, Math.max(t.turn ? 200 : 120, 120 + reach / 4));
    t.delay = i * gap;
    t.lands = t.delay + t.length;
  });
  const end = Math.max(0, ...trips.map(t => t.lands)), into = Map.groupBy(trips, t => t.b);
  for (const t of trips) {
    const next = t.seen ? [] : into.get(t.b).filter(o => o.lands > t.lands).map(o => o.lands);
    Object.assign(t, { until: Math.min(end, ...next), end });
  }
  return end;
}

// A wrapper in the layer, whose corner is at corner, over the rectangle where the card of trip t
// lands, holding the given card elements; it shows from the start of the flights until they land,
// and starts where its custom property --from puts it. It is filled before it joins the layer, so
// that the layer takes it in as one.
function copy(t, corner, ...cards) {
  const w = document.createElement("div"), r = t.to;
  w.className = "flight";
  w.style.cssText = `left:${r.left - corner.left}px;top:${r.top - corner.top}px;width:${r.width}px;height:${r.height}px;` +
    `--from:translate(${t.dx}px,${t.dy}px)`;
  w.append(...cards);
  flightLayer.shadowRoot.append(w);
  return w;
}

// The card of trip t as it was shown, for its copy: the real element, once the board no longer
// holds it, freed of its place in its pile; otherwise a new one. Taking the element the board has
// just let go saves building the card again.
function shownCard(t) {
  const el = t.shown;
  if (!el || el.isConnected) return cardElement(t.c, 0, t.down);
  el.removeAttribute("style");
  return el;
}

// Keeps a copy of a covered card in sight where it lies until the flights land.
function wait(t, corner) {
  copy(t, corner, shownCard(t));
}

// Puts the copy of one card where its flight starts: the card as it was shown, and when its face
// changes, the new face as well.
function place(t, corner) {
  const before = shownCard(t);
  t.faces = t.turn ? [before, cardElement(t.c, 0, !t.down)] : [before];
  t.copy = copy(t, corner, ...t.faces);
}

// Sets one flight going, timed from the start given, or from the next frame, and answers its
// copy's trip, which lands all the flights when it is the last to end: the copy travels from its
// old place to its new one, and turns over on the way when its face changes: the old face narrows
// to nothing, then the new one widens. A copy that lands beneath a later one goes when that one
// lands on it.
function launch(t, at = null) {
  const [before, after] = t.faces, trip = play(t.copy, travel, { duration: t.length, delay: t.delay }, at);
  if (t.lands === t.end) trip.onfinish = landFlights;
  if (t.until < t.end) play(t.copy, gone, { duration: t.end - t.until, delay: t.until }, at);
  if (after) {
    const half = t.length / 2;
    play(before, narrow, { duration: half, delay: t.delay }, at);
    play(after, widen, { duration: half, delay: t.delay + half }, at);
  }
  return trip;
}

// Starts an animation of el with the keyframes of the given effect and the given timing, as one
// of the flights, from the start given, or from the next frame; answers it.
function play(el, keyframes, timing, at = null) {
  const effect = new KeyframeEffect(keyframes), animation = new Animation(effect, document.timeline);
  effect.target = el;
  effect.updateTiming(timing);
  if (at === null) animation.play();
  else animation.startTime = at;
  flights.push(animation);
  return animation;
}

// The cards of a drag that moved nothing glide back from where the pointer let them go (released:
// their pile, the first card's index, where its corner was let go, and whether that was where it
// was picked up, so that they are already in place).
function glideBack(released) {
  if (released.still || reducedMotion()) return;
  const { a, n } = released;
  const notes = g.p[a].slice(n).map((c, k) => ({ c, b: a, m: n + k, seen: true, from: null, down: false, turn: false, stay: false }));
  flyFrom({ notes, released, staggered: false });
}

// Lands every flight at once: the real cards show, the copies go, and nothing of the flights is
// left but the empty layer.
function landFlights() {
  departures = [];
  if (!flights.length) return;
  for (const a of flights) a.cancel();
  flights = [];
  flightLayer.shadowRoot.replaceChildren();
}
