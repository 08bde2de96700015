// Pointer input on the board, part two: dragging cards onto a destination. Every rectangle is
// measured once when the drag begins; while it runs, only the pointer's coordinates and those
// stored numbers decide, so a drag never reads layout. Positions are page coordinates, which a
// scroll of the page during the drag leaves valid: the pointer events carry them themselves.

/* global tabs, homes -- game/cards.js */
/* global valid -- game/rules.js */
/* global $, board -- view/dom.js */
/* global glideBack -- view/motion.js */
/* global clear -- view/selection.js */
/* global move -- actions/play.js */
/* global drag:writable -- input/taps.js */
/* global scrollAtEdge -- input/scroll.js */

// Follows the gesture's pointer: begins the drag once the pointer has travelled 4 px (8 px for a
// touch), then marks the chosen destination and moves the cards with the pointer; held near the
// window's edge, the pointer scrolls the page.
function track(d, e) {
  if (!d.canLift) return;
  d.at = { x: e.clientX, y: e.clientY };
  if (!d.cards) {
    if (!farEnough(d, e)) return;
    beginDrag(d, { x: e.pageX - e.clientX, y: e.pageY - e.clientY });
  }
  aim(d, e.pageX, e.pageY);
  scrollAtEdge(d, e.pageY - e.clientY);
}

// Marks the destination that drag d would drop on with its pointer at (x, y) on the page, and
// moves the cards with the pointer.
function aim(d, x, y) {
  const next = destination(d, x, y);
  if (next !== d.zone) {
    if (d.zone) d.zone.end.classList.remove("landing");
    if (next) next.end.classList.add("landing");
    d.zone = next;
  }
  for (const card of d.cards) card.style.transform = `translate3d(${x - d.x}px,${y - d.y - d.lift}px,0)`;
}

// True when the pointer of event e has left the press of gesture d far enough for a drag: 4 px,
// 8 px for a touch, whose press is less exact.
function farEnough(d, e) {
  return Math.hypot(e.pageX - d.x, e.pageY - d.y) >= (d.touch ? 8 : 4);
}

// Turns a press into a drag: takes the picked card and every card on it, and measures the piles
// that the rules let them go to, on the page scrolled by `scrolled`, the window's height (view)
// and how far the page can scroll (end), which the dragged cards must not stretch. A finger hides
// the cards, so on touch they are lifted above it.
function beginDrag(d, scrolled) {
  clear();
  d.cards = [...board.querySelectorAll(`#p${d.a} > .card`)].filter(c => +c.dataset.n >= d.n);
  d.rect = onPage(d.cards[0], scrolled);
  d.lift = d.touch ? Math.min(40, 0.42 * d.rect.height) : 0;
  d.zones = [...tabs, ...homes].filter(b => valid(d.a, d.n, b)).map(b => dropZone(b, scrolled));
  d.zone = null;
  d.view = innerHeight;
  d.end = Math.max(0, document.documentElement.scrollHeight - d.view);
  for (const card of d.cards) card.classList.add("moving");
}

// The drop zone of pile b: its last element, which glows while chosen, measured now.
function dropZone(b, scrolled) {
  const pile = $("#p" + b), end = pile.lastElementChild || pile;
  return { b, end, r: onPage(end, scrolled), top: onPage(pile, scrolled).top };
}

// An element's bounding rectangle in page coordinates, with the page scrolled by `scrolled`.
function onPage(el, scrolled) {
  const r = el.getBoundingClientRect(), { x, y } = scrolled;
  return { left: r.left + x, top: r.top + y, right: r.right + x, bottom: r.bottom + y, width: r.width, height: r.height };
}

// The zone that would receive the cards with the pointer at (x, y), or null. The pointer's own
// position is preferred; the leading card's overlap with a pile is the second way in. Near the
// press point nothing is chosen. Of equal scores the earlier zone wins.
function destination(d, x, y) {
  const dx = x - d.x, dy = y - d.y, { left, width, height } = d.rect;
  if (Math.hypot(dx, dy) < Math.min(18, 0.35 * width)) return null;
  const cx = left + width / 2 + dx, cy = d.rect.top + height / 2 + dy - d.lift;
  let winner = null, best = Infinity;
  for (const zone of d.zones) {
    const score = zoneScore(zone, d.touch, x, y, cx, cy);
    if (score < best) {
      winner = zone;
      best = score;
    }
  }
  return winner;
}

// How well the pointer (x, y), or else the leading card's centre (cx, cy), hits a zone: lower is
// better, Infinity is a miss. A pointer hit never scores above the zone's width, an overlap hit
// never below it.
function zoneScore(zone, touch, x, y, cx, cy) {
  const { left, width, height, bottom } = zone.r;
  const middle = left + width / 2, gap = v => Math.max(0, zone.top - v, v - bottom);
  const px = Math.abs(x - middle), py = gap(y), mx = Math.abs(cx - middle), my = gap(cy);
  const pad = touch ? Math.min(15, 0.3 * width) : 6;
  if (px <= width / 2 + pad && py <= pad) return Math.hypot(px, 2 * py);
  if (mx <= 0.72 * width && my <= 0.35 * height) return width + Math.hypot(mx, my);
  return Infinity;
}

// Ends the gesture in progress and puts its cards back. Given an event of another pointer, it
// leaves the gesture alone.
function stopDrag(e) {
  const d = drag;
  if (!d || (e && e.pointerId !== undefined && e.pointerId !== d.id)) return;
  drag = null;
  if (d.zone) d.zone.end.classList.remove("landing");
  for (const card of d.cards || []) {
    card.style.transform = "";
    if (!card.style.length) card.removeAttribute("style"); // as it was built, for a card kept by render
    card.classList.remove("moving");
  }
  if (board.hasPointerCapture(d.id)) board.releasePointerCapture(d.id);
}

// A released drag moves its cards to the chosen zone, if any; the rules decide once more. The cards
// fly on from where the pointer let them go, or glide back from there when they stay.
function drop(d, e) {
  const released = releasePoint(d, e);
  if (!d.zone || !move(d.a, d.n, d.zone.b, { released })) glideBack(released);
}

// Where drag d let its cards go on the release e: its pile, its first card's index, where that
// card's corner was let go, and whether the pointer came back to where it picked them up.
function releasePoint(d, e) {
  return { a: d.a, n: d.n, left: d.rect.left + e.clientX - d.x, top: d.rect.top + e.clientY - d.y - d.lift, unmoved: !farEnough(d, e) };
}

board.onpointercancel = stopDrag;
board.onlostpointercapture = stopDrag;
window.onblur = () => stopDrag();
