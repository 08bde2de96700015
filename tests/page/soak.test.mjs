// The soak: seeded random play by real mouse and touch input (taps, double taps, drags to random
// points, the stock, the toolbar and its dialogs, keys, width changes, reloads), checking after
// every action the invariants of the game, the board against the game, the status bar, and the
// stored text; the page must throw nothing. Played with working storage, with storage that throws
// on every call and with storage that is full. A failure is shrunk to the shortest sequence of
// actions that still fails, replayed in fresh pages, and printed with its seed.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, getGame, assertInvariants, legalMoves, columns, homes, waste, stock, rankNames } from "./harness.mjs";
import { pointer, card, pile } from "./pointer.mjs";
import { random, seed, size, below, pick } from "./seeded.mjs";

const browser = useBrowser();

// The storage each run plays with, set up before the page's script on every load.
const storages = {
  "working storage": () => {},
  "storage that throws on every call": () => {
    for (const name of ["getItem", "setItem", "removeItem", "clear", "key"]) {
      Storage.prototype[name] = () => { throw new DOMException("denied", "SecurityError"); };
    }
  },
  "full storage": () => {
    Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
  },
};

// Opens a page for a run: storage as `storage` has it, the deal's shuffle seeded, the page's clock
// stopped (so that no tick moves the time between two checks), and room for touch.
async function start(storage, dealSeed) {
  const page = await open(browser, {
    touch: true,
    clock: true,
    init: `(${storages[storage]})(); Math.random = (${random})(${dealSeed});`,
  });
  return page;
}

// What the board offers at this moment, for choosing an action: the open dialog's buttons, every
// shown card as [pile, index], and the legal moves as [pile, index, destination], so that play
// makes progress as well as mistakes.
const offers = async page => ({
  ...await page.evaluate(() => ({
    dialog: panel.open ? panel.querySelectorAll("button").length : 0,
    cards: [...document.querySelectorAll("#board .card")].map(c => [+c.parentNode.dataset.a, +c.dataset.n]),
  })),
  legal: await page.evaluate(legalMoves),
});

// Chooses the next action at random, as plain data that a replay can perform again.
async function choose(r, page) {
  const { dialog, cards, legal } = await offers(page);
  const kind = pick(r, ["mouse", "touch"]);
  const somewhere = () => ({ fx: r(), fy: r() }); // a point of the window, as fractions of its size
  const target = () => (r() < 0.8 && cards.length ? { at: pick(r, cards) } : { pile: below(r, 13) });
  if (dialog && r() < 0.7) return { t: "dialog", button: below(r, dialog) };
  const x = r();
  if (x < 0.25) return { t: "tap", kind, target: target() };
  if (x < 0.35) return { t: "double", kind, target: target() };
  if (x < 0.6 && legal.length && r() < 0.6) {
    const [a, n, b] = pick(r, legal);
    return { t: "drag", kind, from: { at: [a, n] }, to: { end: b }, steps: 1 + below(r, 5) };
  }
  if (x < 0.6) return { t: "drag", kind, from: target(), to: r() < 0.7 ? target() : somewhere(), steps: 1 + below(r, 5) };
  if (x < 0.7) return { t: "tap", kind, target: { pile: stock } };
  if (x < 0.8) return { t: "button", id: pick(r, ["undo", "undo", "hint", "auto", "fresh", "help"]) };
  if (x < 0.9) return { t: "key", key: pick(r, ["z", "Z", "h", "Escape"]) };
  if (x < 0.96) return { t: "width", width: pick(r, [480, 630, 631, 900, 1200, 1366]), height: pick(r, [600, 800]) };
  return { t: "reload" };
}

// The centre of the element a target names: a card, a pile, the end of a pile (its top card, or
// the pile itself when empty), or a point of the window. A card not shown any more stands for its
// pile.
async function where(page, target) {
  if (target.fx !== undefined) {
    const { width, height } = page.viewportSize();
    return { x: 1 + target.fx * (width - 2), y: 1 + target.fy * (height - 2) };
  }
  const a = target.at ? target.at[0] : target.end ?? target.pile;
  const selector = target.at ? card(...target.at) : target.end !== undefined ? `${pile(a)} > .card:last-of-type` : pile(a);
  const found = await page.$(selector) ? selector : pile(a);
  const r = await page.$eval(found, el => {
    const { left, top, width, height } = el.getBoundingClientRect();
    return { left, top, width, height: Math.min(height, 16) }; // a card's visible strip in its column
  });
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
}

// The pointer of an action. While the dialog is open, a finger on the page outside it may be
// taken for a pan, which cancels its pointer and leaves its later moves unseen by the page, where
// the touch helper waits for each; the mouse stands in for it then.
async function pointerOf(page, pointers, kind) {
  return kind === "touch" && await page.evaluate(() => panel.open) ? pointers.mouse : pointers[kind];
}

// Performs one action through the browser's real input.
async function perform(page, pointers, a) {
  if (a.t === "tap" || a.t === "double") {
    const p = await pointerOf(page, pointers, a.kind), at = await where(page, a.target);
    for (let i = 0; i < (a.t === "double" ? 2 : 1); i++) {
      await p.down(at.x, at.y);
      await p.up();
    }
  } else if (a.t === "drag") {
    const p = await pointerOf(page, pointers, a.kind), from = await where(page, a.from), to = await where(page, a.to);
    await p.down(from.x, from.y);
    for (let i = 1; i <= a.steps; i++) {
      await p.move(from.x + (to.x - from.x) * i / a.steps + i * 0.25, from.y + (to.y - from.y) * i / a.steps); // each move changes the position
    }
    await p.up();
  } else if (a.t === "button" || a.t === "dialog") {
    const selector = a.t === "button" ? "#" + a.id : `#panel button:nth-of-type(${a.button + 1})`;
    const r = await page.$eval(selector, el => el.getBoundingClientRect().toJSON()).catch(() => null);
    if (r) await page.mouse.click(r.left + r.width / 2, r.top + r.height / 2);
  } else if (a.t === "key") {
    await page.keyboard.press(a.key);
  } else if (a.t === "width") {
    await page.setViewportSize({ width: a.width, height: a.height });
    await page.waitForFunction(w => layoutWidth === w, a.width);
  } else if (a.t === "reload") {
    await page.reload();
    return true; // the pointers must be made again for the new document
  }
  return false;
}

const suit = "♠♥♣♦", textStyle = "\uFE0E";

// What each pile must show for the game s: its shown cards as "index:label" ("index:back" face
// down, a trailing "r" for red), the text of an empty pile, and the stock's count.
function board(s) {
  return s.p.map((p, a) => {
    const first = columns.includes(a) ? 0 : Math.max(0, p.length - (a === waste ? s.draw : 1));
    const cards = p.slice(first).map((c, i) => {
      const n = first + i;
      if (a === stock || n < (s.hidden[a] || 0)) return `${n}:back`;
      return `${n}:${rankNames[c % 13]}${suit[Math.floor(c / 13)]}${textStyle}${Math.floor(c / 13) % 2 ? "r" : ""}`;
    });
    const empty = p.length ? null : a === stock ? "↻" : homes.includes(a) ? suit[homes.indexOf(a)] + textStyle : "";
    return { cards, empty, badge: a === stock && p.length ? String(p.length) : null };
  });
}

// What the page shows and stores, and any trace of a gesture left over.
const shown = () => ({
  board: [...Array(13).keys()].map(a => {
    const el = $("#p" + a), cards = [...el.querySelectorAll(":scope > .card")];
    return {
      cards: cards.map(c => `${c.dataset.n}:${c.classList.contains("back") ? "back" : c.querySelector("b").textContent}${c.classList.contains("red") ? "r" : ""}`),
      empty: cards.length ? null : el.textContent,
      badge: el.querySelector(":scope > span")?.textContent ?? null,
    };
  }),
  status: ["score", "moves", "time", "mode"].map(id => $("#" + id).textContent).concat($("#undo").disabled),
  stored: (() => {
    try {
      return localStorage.getItem("orvane1") === JSON.stringify([g, historyList]) ? "current" : "stale";
    } catch {
      return "unreadable";
    }
  })(),
  left: drag !== null || !!document.querySelector(".moving,.landing,[style*=translate]"),
});

// Checks the page after an action; `storage` says what the stored text must be. Gives the count
// of moves.
async function check(page, storage) {
  assert.deepEqual(page.errors.map(String), [], "the page threw");
  const { g, historyList } = await getGame(page);
  assertInvariants(g);
  for (const s of historyList) assertInvariants(s);
  const now = await page.evaluate(shown);
  assert.deepEqual(now.board, board(g), "the board shows the game");
  const time = Math.floor(g.seconds / 60) + ":" + String(g.seconds % 60).padStart(2, "0");
  assert.deepEqual(now.status, [String(g.score), String(g.moves), time, "Draw " + g.draw, !historyList.length], "the status bar");
  assert.equal(now.stored, { "working storage": "current", "storage that throws on every call": "unreadable", "full storage": "stale" }[storage],
    "the stored text");
  assert.equal(now.left, false, "no gesture is left over");
  return g.moves;
}

// Plays `actions` (or, without them, `count` actions chosen from `playSeed`) in a fresh page and
// checks after each. Gives the actions played, how many of them made a counted move, and the first
// failure, or no failure.
async function play(storage, dealSeed, { actions, playSeed, count }) {
  const page = await start(storage, dealSeed), r = playSeed !== undefined && random(playSeed);
  page.setDefaultTimeout(10000); // a wait that fails, fails soon: shrinking replays it many times
  const played = [];
  let pointers, counted = 0, moves = 0;
  const makePointers = async () => { pointers = { mouse: await pointer(page, "mouse"), touch: await pointer(page, "touch") }; };
  try {
    await makePointers();
    moves = await check(page, storage);
    for (let i = 0; i < (actions ? actions.length : count); i++) {
      const a = actions ? actions[i] : await choose(r, page);
      played.push(a);
      const before = storage === "working storage" && a.t === "reload" && await getGame(page);
      if (await perform(page, pointers, a)) await makePointers();
      const now = await check(page, storage);
      counted += now === moves + 1;
      moves = now;
      if (before) assert.deepEqual(await getGame(page), before, "a reload brings the game back whole");
      if (a.t === "reload" && storage !== "working storage") {
        assert.equal((await getGame(page)).g.moves, 0, "without storage a reload deals a new game");
      }
    }
    return { played, counted, failure: null };
  } catch (failure) {
    return { played, counted, failure };
  } finally {
    await page.context().close();
  }
}

// The shortest sequence found that still fails: delta debugging over the actions, each candidate
// replayed in a fresh page, within a budget of replays.
async function shrink(storage, dealSeed, actions) {
  let n = 2, budget = size(40, 300);
  while (actions.length >= 2 && budget > 0) {
    const chunk = Math.ceil(actions.length / n);
    let reduced = false;
    for (let i = 0; i < n && !reduced && budget > 0; i++, budget--) {
      const rest = [...actions.slice(0, i * chunk), ...actions.slice((i + 1) * chunk)];
      if ((await play(storage, dealSeed, { actions: rest })).failure) {
        actions = rest;
        n = Math.max(n - 1, 2);
        reduced = true;
      }
    }
    if (!reduced) {
      if (n >= actions.length) break;
      n = Math.min(actions.length, 2 * n);
    }
  }
  return actions;
}

describe("soak by real input", () => {
  const runSeed = seed("soak");
  const count = size(12, 1000);
  Object.keys(storages).forEach((storage, i) => {
    it(`${count} actions with ${storage}`, async () => {
      const playSeed = (runSeed + i) >>> 0, dealSeed = (runSeed * 31 + i) >>> 0;
      const { played, counted, failure } = await play(storage, dealSeed, { playSeed, count });
      if (failure) {
        const shortest = await shrink(storage, dealSeed, played);
        console.log(`soak failure with ${storage}, seed ${runSeed}: ${shortest.length} actions reproduce it:\n` +
          shortest.map(a => JSON.stringify(a)).join("\n"));
        throw failure;
      }
      console.log(`soak with ${storage}: ${played.length} actions played, ${counted} of them counted moves`);
    });
  });
});
