// The win's celebration: the 52 cards leap from the home piles, kings first, and bounce along the
// bottom of the window until they leave it. It is a picture only, shown around the open win dialog:
// copies of the cards fly in a layer over the page that takes over the shade of the dialog's
// backdrop, so they are seen bright, while the dialog, in the browser's top layer, stays above them
// with its buttons always seen and usable. The layer takes no pointer events and is hidden from
// assistive technology. The browser animates it on its own, by transforms only; script runs only
// to set the next cards going, until the last has started. It ends by itself, on any key or press,
// or when the dialog closes, and leaves nothing behind.

/* global homes -- game/cards.js */
/* global $, board, panel -- view/dom.js */
/* global cardElement -- view/board.js */
/* global reducedMotion, pace, animate, nothing -- view/motion.js */

let party = null;    // the celebration's layer while it runs

const leapGap = 38;  // ms between one card's leap and the next
const leapLead = 120; // ms before its leap by which a card is shown and set going
const rebound = 0.7; // the share of its speed a card keeps when it bounces off the bottom edge
const arcUp = "cubic-bezier(.3333,.6667,.6667,1)"; // the path up to the top of an arc, a parabola
const arcDown = "cubic-bezier(.3333,0,.6667,.3333)"; // the path down from the top of an arc

// Celebrates the win around the dialog, which is open and seen; with less motion asked for, or
// with the dialog closed again, there is none. It starts at once, in the frame that first shows
// the dialog, so that the page is never seen shaded by the dialog's backdrop alone.
function celebrate() {
  endCelebration();
  if (!reducedMotion() && panel.open) throwCards();
}

// Builds the celebration's layer with all its cards and sets the first of them on their way;
// the board's own home cards are hidden meanwhile, by a class on the board, so that no card is
// seen at home and leaping.
// Everything is measured here, once. A card that leaps later waits hidden, under the card that
// leaps before it from the same pile, and is shown and set going only shortly before it is seen,
// paced as a run of flights is, so that no frame carries the whole layer's styles and animations
// at once; every card is timed from this frame, as if all had started together.
function throwCards() {
  const room = { main: $("main").getBoundingClientRect(), width: innerWidth, height: innerHeight };
  const piles = homes.map(a => $("#p" + a).getBoundingClientRect());
  party = document.createElement("div");
  party.id = "party";
  party.setAttribute("aria-hidden", "true");
  const stage = document.createElement("div");
  stage.style.cssText = `left:${room.main.left}px;width:${room.main.width}px`;
  const waiting = [];
  for (let k = 0; k < 52; k++) waiting.push(leap(13 * (k % 4) + 12 - Math.floor(k / 4), piles[k % 4], k, room));
  stage.append(...waiting.map(a => a.hop).reverse()); // a pile's next card lies under the card that leaps before it
  party.append(stage);
  document.body.append(party);
  board.classList.add("leaping");
  waiting.reduce((x, y) => y.end > x.end ? y : x).last = true; // its end takes the layer away
  const from = document.timeline.currentTime, holder = party;
  pace({ waiting, ahead: leapLead, start: () => from, go: (card, at) => card.go(at), alarm: ms => animate(holder, nothing, { duration: ms }) });
}

// Ends the celebration at once and removes all of it.
function endCelebration() {
  board.classList.remove("leaping");
  if (!party) return;
  for (const a of party.getAnimations({ subtree: true })) a.cancel();
  party.remove();
  party = null;
}

// A copy of card c, leaping k-th from the home pile at rectangle r: it moves sideways at an even
// speed until it has left the window, most often to the left, across the board, while it falls
// and bounces. Answers the copy's hidden holder, the time of its leap and of its end in ms, and
// `go`, which shows the holder and starts its motion on the timeline at `from`; the end of the
// card marked `last` ends the celebration.
function leap(c, r, k, room) {
  const hop = document.createElement("div"), card = cardElement(c, 0, false);
  hop.style.cssText = `left:${r.left - room.main.left}px;top:${r.top}px;width:${r.width}px`;
  hop.style.visibility = "hidden";
  hop.append(card);
  const time = 1000 + 600 * Math.random(), delay = k * leapGap;
  const away = Math.random() < 0.7 ? -r.right : room.width - r.left;
  const { keyframes, duration } = bounces(Math.max(0, room.height - r.bottom), room.height, time);
  const jump = { hop, delay, end: delay + time, last: false };
  jump.go = from => {
    hop.style.visibility = "";
    const sideways = hop.animate({ transform: ["none", `translateX(${away}px)`] }, { duration: time, delay, fill: "both" });
    const fall = card.animate(keyframes, { duration, delay, fill: "both" });
    sideways.startTime = fall.startTime = from;
    if (jump.last) sideways.onfinish = endCelebration;
  };
  return jump;
}

// The keyframes of a card's height over a little more than `time` ms: it is thrown upwards, falls
// `depth` px to the bottom edge and bounces off it, each arc lower, until the time is up or it comes
// to rest there. Each stretch between the bottom and the top of an arc is a parabola, which the
// easings draw exactly. The window's height sets the pull and the throw, so that a flight looks
// alike in any window.
function bounces(depth, height, time) {
  const pull = 3.5 * height / 1e6, stops = [];
  let t = 0, y = 0, speed = (0.3 + 0.6 * Math.random()) * height / 1000;
  while (t < time && speed * speed / (2 * pull) > 1) {
    stops.push([t, y, arcUp]);
    t += speed / pull;
    y -= speed * speed / (2 * pull);
    stops.push([t, y, arcDown]);
    speed = Math.sqrt(2 * pull * (depth - y));
    t += speed / pull;
    y = depth;
    speed *= rebound;
  }
  stops.push([t, y, "linear"]);
  return { keyframes: stops.map(([at, down, easing]) => ({ offset: at / t, transform: `translateY(${down}px)`, easing })), duration: t };
}
