// A gesture on a page taller than its window. A drag held near the window's top or bottom edge
// scrolls the page, faster nearer the edge, so that a pile out of view comes within reach; any
// scroll during a drag keeps the cards under the pointer and the mark on the pile beneath it. A
// finger that lands where it lifts nothing scrolls the page by its own travel, as it does anywhere
// else on the page: the board's style turns the browser's panning off so that cards can be
// dragged, and this gives it back where no card is lifted.

/* global drag -- input/taps.js */
/* global aim -- input/drag.js */

let edge = null;  // the edge scroll under way: its drag, the time of its last frame and the page's
                  // scroll offset it has reached, in fractions of a pixel; null while none runs
let swipe = null; // the finger that may scroll the page: its pointer id, where the page follows it
                  // from (in the window), the page's scroll offset then, and whether it scrolled

// How fast drag d, its pointer at height y of the window, scrolls the page, in px a second: up
// (below 0) within a band at the window's top, down within one at its bottom, faster nearer the
// edge, a window's height a second at it; 0 elsewhere. The window's height is the drag's own,
// taken as it began, so that following the pointer reads nothing of the page.
function edgeSpeed(d, y) {
  const band = Math.min(80, Math.max(40, d.view * 0.12)), up = (band - y) / band, down = (y - d.view + band) / band;
  const depth = Math.min(1, Math.max(up, down));
  if (depth <= 0) return 0;
  return (up >= down ? -1 : 1) * d.view * Math.max(0.1, depth);
}

// True when the page, scrolled down by `offset`, can scroll at speed v during drag d: up from below
// its top, down above the end it had when the drag began, which the dragged cards must not stretch.
function canScroll(d, v, offset) {
  return v < 0 ? offset > 0 : v > 0 && offset < d.end;
}

// Starts scrolling the page for drag d, the page scrolled down by `offset` as its pointer's event
// tells, when the pointer is held in the band at an edge towards which the page can scroll, unless
// it scrolls already. A page that fits its window never does.
function scrollAtEdge(d, offset) {
  if (edge || !canScroll(d, edgeSpeed(d, d.at.y), offset)) return;
  edge = { d, time: null, y: offset };
  requestAnimationFrame(edgeStep);
}

// One frame of the edge scroll: the page scrolls by the speed over the time since the last frame
// (a frame's at first, and never more than 50 ms' worth after a late one), and the drag aims anew.
// It stops once the drag has ended, its pointer has left the band or the page's end is reached.
function edgeStep(time) {
  const { d } = edge, v = edgeSpeed(d, d.at.y);
  if (drag !== d || !canScroll(d, v, scrollY)) {
    edge = null;
    return;
  }
  if (Math.abs(edge.y - scrollY) > 1) edge.y = scrollY; // scrolled otherwise meanwhile, as by the wheel
  edge.y = Math.min(d.end, Math.max(0, edge.y + v * Math.min(50, time - (edge.time ?? time - 16)) / 1000));
  edge.time = time;
  scrollTo(scrollX, Math.round(edge.y));
  aim(d, d.at.x + scrollX, d.at.y + scrollY);
  requestAnimationFrame(edgeStep);
}

// The page scrolled during a drag, by the wheel, a key or a script: the drag aims anew from where
// its pointer is in the window. The edge scroll aims in its own frames.
function scrolledUnderDrag() {
  const d = drag;
  if (d?.cards && !edge) aim(d, d.at.x + scrollX, d.at.y + scrollY);
}

// A finger goes down on the board where it lifts nothing: it may scroll the page.
function holdFinger(e) {
  swipe = { id: e.pointerId, x: e.clientX, y: e.clientY, left: scrollX, top: scrollY, panning: false, scrolled: false };
}

// The finger of a swipe moves: once past the touch threshold of 8 px, the page follows it from
// there, scrolled by its travel. Other pointers are left alone.
function pan(e) {
  const s = swipe;
  if (!s || e.pointerId !== s.id) return;
  const dx = e.clientX - s.x, dy = e.clientY - s.y;
  if (!s.panning) {
    if (Math.hypot(dx, dy) >= 8) Object.assign(s, { panning: true, x: e.clientX, y: e.clientY, left: scrollX, top: scrollY });
    return;
  }
  scrollTo(s.left - dx, s.top - dy);
  s.scrolled ||= scrollX !== s.left || scrollY !== s.top;
}

// The finger of a swipe is lifted: true when it scrolled the page, which makes it no tap.
function liftFinger(e) {
  const s = swipe;
  if (!s || e.pointerId !== s.id) return false;
  swipe = null;
  return s.scrolled;
}

window.onscroll = scrolledUnderDrag;
