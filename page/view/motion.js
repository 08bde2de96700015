// Card flights, drawn: the eye follows each change of the board while the hand already acts on the
// final board. Render places the real cards at once; the plan (flightplan.js) says which cards fly
// and when; here copies of them fly from where they were shown to where they lie now, in a layer
// above the board that takes no pointer events and is hidden from assistive technology, while the
// real cards wait unseen in their places. The copies live in the layer's own tree, styled by the
// page's style sheet, where no query of the page's document finds them. Only transform and opacity
// change during a flight. Any press, key or new window size lands every flight at once, before it
// is handled; when the last flight lands, nothing is left.

/* global g -- game/state.js */
/* global $, board -- view/dom.js */
/* global drawnStep, firstShown, cardElement -- view/board.js */
/* global flight, planFlights, schedule -- view/flightplan.js */

let lastShown = null;   // what the board last showed: its piles and hidden counts
let flightLayer = null; // the layer of the flying copies, made at the first flight and empty while none flies
let animations = [];    // the flights' animations under way: the copies', the hidden real cards' and the alarms
let departures = [];    // the flights of a run that have yet to be set going, in the order they leave
let heldBack = null;    // what is hidden from the eye until the flights land (the win's dialog), or null
let afterLanding = [];  // what is to run once the flights under way have landed by themselves
const setAhead = 150;   // ms before a flight of a run leaves that it is set going
const lessMotion = matchMedia("(prefers-reduced-motion: reduce)"); // the player's wish, kept current by the browser

// The keyframes of every flight, parsed once and copied for each: copying them costs a fraction of
// parsing them anew. Where a copy starts comes from its own style, its timing from the flight.
const travel = new KeyframeEffect(null, [{ transform: "var(--from)", easing: "cubic-bezier(.2,.7,.3,1)" }, { transform: "none" }], { fill: "both" });
const unseen = new KeyframeEffect(null, { opacity: [0, 0] });
const narrow = new KeyframeEffect(null, { transform: ["scaleX(1)", "scaleX(0)"] }, { fill: "forwards" });
const widen = new KeyframeEffect(null, { transform: ["scaleX(0)", "scaleX(1)"] }, { fill: "backwards" });
// Changes nothing: an alarm on the animation timeline. Its one value never changes, so that its
// frames go by without the page's main thread, which an effect without keyframes would wake in each.
const nothing = new KeyframeEffect(null, { "--alarm": ["0", "0"] });

// True when the player asked the system for less motion (Windows' "Show animations" off).
function reducedMotion() {
  return lessMotion.matches;
}

// Before render changes the board after the action `change`: plans the flights from what the
// board showed to the game now, and notes where each card that flies is shown now and its element.
// Answers the notes, or null when nothing is to fly. The cards of several moves (Finish), of a
// draw or of the waste turned back leave one after another, as a run. A new game, a game taken as
// a whole and a new column fan fly nothing. The board's height is noted as well, which the board
// keeps while its cards fly. The flights under way land after the measuring, which leaves the
// layout as the last frame laid it out.
function takeOff(step, change) {
  const was = lastShown, released = change?.released ?? null;
  lastShown = { p: g.p.map(p => p.slice()), hidden: g.hidden.slice() };
  const plan = change && !change.fresh && was && step === drawnStep && !reducedMotion() ? planFlights(was, lastShown, released) : [];
  const shown = new Map(plan.map(t => [t, whereShown(t, was)]));
  const height = plan.length ? board.getBoundingClientRect().height : 0;
  landFlights();
  return plan.length ? { plan, shown, released, height, run: Boolean(change.run || change.drawn || change.recycled) } : null;
}

// Measures where the board shows the card of flight t before it flies, on the board was: its
// rectangle, or its pile's when the pile did not show it, with its element; a dragged card has no
// rectangle, as it starts where the pointer left it.
function whereShown(t, was) {
  const pile = $("#p" + t.a), el = t.shownBefore ? pile.children[t.n - firstShown(t.a, was.p[t.a])] : null;
  if (!t.dragged) t.from = (el || pile).getBoundingClientRect();
  return el;
}

// After render: measures where each noted card lands, times the flights and draws them. The board
// keeps the height it had until they land, so that nothing below it moves under the flying cards.
function flyFrom(noted) {
  if (!noted) return;
  for (const t of noted.plan) t.to = t.stay ? t.from : landing(t).getBoundingClientRect();
  const moving = schedule(noted.plan, noted.released, noted.run);
  fly(noted.plan, moving, noted.shown);
  if (moving.length && noted.height) board.style.minHeight = noted.height + "px";
}

// The element where the card of flight t lands: its own when the board shows it, else its pile.
function landing(t) {
  const pile = $("#p" + t.b);
  return t.seen ? pile.children[t.m - firstShown(t.b)] : pile;
}

// Draws the timed flights: each of the moving ones (in the order they land) flies from its start
// to where it lands, above every card that waits and every flight that left before it, so that
// each lands on top of its pile; a card that stays waits in sight. `shown` gives the elements the
// board has let go, which the copies reuse. A flight of a run that leaves later waits in sight
// where it starts, as its pile stacked it, and is set going shortly before it leaves, so that the
// run's first frame neither builds nor starts them all: its copy joins the layer then, unseen until
// it leaves, when the waiting one goes. The real cards stay unseen, held by an effect that does not
// run, until the last flight ends and lands them all.
function fly(plan, moving, shown = new Map()) {
  if (!moving.length) return;
  flightLayer ??= layer("flights");
  const corner = flightLayer.getBoundingClientRect(), end = Math.max(...moving.map(t => t.lands));
  landFlights(); // any still under way, which a drag let go during a flight can leave
  for (const t of plan.filter(s => s.stay)) copy(t, corner, shownCard(t, shown));
  const leaveLater = moving.filter(t => t.delay > 0).sort((s, t) => s.a - t.a || s.n - t.n);
  const waits = new Map(leaveLater.map(t => [t, copy(t, corner, shownCard(t, shown))]));
  for (const t of moving) if (t.seen) play(landing(t), unseen, { duration: 0, fill: "forwards" });
  const go = (t, at) => {
    const waiting = waits.get(t) ?? null;
    return launch(t, corner, end, at, waiting ? cardElement(t.c, 0, t.down) : shownCard(t, shown), waiting);
  };
  departures = moving.filter(t => t.delay >= setAhead);
  const first = moving.filter(t => t.delay < setAhead).map(t => go(t, null))[0];
  pace({ waiting: departures, ahead: setAhead, start: () => first.startTime, go, alarm: ms => play(flightLayer, nothing, { duration: ms }) });
}

// Paces a run of animations, Finish's flights and the celebration's leaps alike: sets going, in
// the order they leave, the waiting items, each with its delay in ms from the run's start on the
// animation timeline, whose leaving comes within `ahead` ms from now, and comes back by an alarm
// on that timeline (an animation answered by `alarm(ms)` that changes nothing) every third of
// `ahead` while any waits. `start()` answers the run's start, or null while its first animation
// waits for its first frame; `go(item, start)` sets one going. A run of many animations thus starts
// a few at a time, on the timeline's time however late the page's own work runs.
function pace(run) {
  const at = run.start();
  if (at !== null) {
    const now = document.timeline.currentTime - at;
    while (run.waiting.length && run.waiting[0].delay < now + run.ahead) run.go(run.waiting.shift(), at);
  }
  if (run.waiting.length) run.alarm(run.ahead / 3).onfinish = () => pace(run);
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

// A wrapper in the layer, whose corner is at corner, over the rectangle where the card of flight
// t lands, holding the given card elements; it shows from the start of the flights until they land,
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

// The card of flight t as it was shown, for its copy: the real element, once the board no longer
// holds it, freed of its place in its pile; otherwise a new one. Taking the element the board has
// just let go saves building the card again.
function shownCard(t, shown) {
  const el = shown.get(t);
  if (!el || el.isConnected) return cardElement(t.c, 0, t.down);
  el.removeAttribute("style");
  return el;
}

// Sets flight t going, timed from the start given, or from the next frame, and answers its trip,
// which lands all the flights when it is the last to end (at `end`). Its copy, over where the card
// lands, shows the card `before` as it was seen and travels from its start; while it waits to
// leave it is unseen and `waiting`, the copy that shows it where it starts, if any, stands in its
// stead, and goes as it leaves. It turns over on the way when its face changes: the old face
// narrows to nothing, then the new one widens. A copy that lands beneath a later one goes when
// that one lands on it.
function launch(t, corner, end, at, before, waiting) {
  const after = t.turn ? cardElement(t.c, 0, !t.down) : null, wrapper = copy(t, corner, before, ...after ? [after] : []);
  const trip = play(wrapper, travel, { duration: t.length, delay: t.delay }, at);
  if (waiting) {
    play(wrapper, unseen, { duration: t.delay }, at);
    play(waiting, unseen, { duration: 0, delay: t.delay, fill: "forwards" }, at);
  }
  if (t.lands === end) trip.onfinish = landed;
  if (t.until < end) play(wrapper, unseen, { duration: end - t.until, delay: t.until, fill: "forwards" }, at); // by its opacity, which leaves its trip to the compositor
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
  const animation = animate(el, keyframes, timing, at);
  animations.push(animation);
  return animation;
}

// Starts an animation of el with a copy of the keyframes of the given effect, which were parsed
// once, and the given timing, from the start given or from the next frame; answers it.
function animate(el, keyframes, timing, at = null) {
  const effect = new KeyframeEffect(keyframes), animation = new Animation(effect, document.timeline);
  effect.target = el;
  effect.updateTiming(timing);
  if (at === null) animation.play();
  else animation.startTime = at;
  return animation;
}

// The cards of a drag that moved nothing glide back from where the pointer let them go (released:
// their pile, the first card's index, where its corner was let go, and whether the pointer came
// back to where it picked them up, so that they are already in place).
function glideBack(released) {
  if (released.unmoved || reducedMotion()) return;
  const { a, n } = released;
  const plan = g.p[a].slice(n).map((c, k) => flight({ c, a, n: n + k, b: a, m: n + k, down: false, dragged: true }));
  flyFrom({ plan, shown: new Map(), released, run: false });
}

// Hides el, an open modal dialog, from the eye but not from assistive technology while flights
// are under way, its backdrop too: the landing shows it. A class does it, which asks nothing of
// the page's frames, where an endless animation would have them redo the page's style each one.
function hideWhileFlying(el) {
  if (!animations.length) return;
  el.classList.add("waiting");
  heldBack = el;
}

// Runs fn once the flights under way have landed by themselves, at once when none are under way;
// landing them at once, for input or for the next flights, drops it.
function whenLanded(fn) {
  if (animations.length) afterLanding.push(fn);
  else fn();
}

// The last flight has ended: every flight lands, and what waited for them runs.
function landed() {
  const waited = afterLanding;
  afterLanding = [];
  landFlights();
  for (const fn of waited) fn();
}

// Lands every flight at once: the real cards show, the copies go, the board takes its own height,
// and nothing of the flights is left but the empty layer; what was hidden while they flew shows,
// and what waited for them to land by themselves is dropped. Answers true when something hidden
// while they flew shows now.
function landFlights() {
  const shows = heldBack !== null;
  departures.length = 0;
  heldBack?.classList.remove("waiting");
  heldBack = null;
  afterLanding = [];
  if (board.style.minHeight) board.style.minHeight = "";
  if (!animations.length) return shows;
  for (const a of animations) a.cancel();
  animations = [];
  flightLayer.shadowRoot.replaceChildren();
  return shows;
}
