// Figures measured inside the page, by many calls of its own functions: a counted move on a late
// board with a full undo history against a full rebuild and save, the style and layout each
// leaves, the start of a move's flights, Finish's script, a save and one pointer move of a drag;
// each as a median and a 99th percentile.
import { setGame } from "../tests/page/harness.mjs";
import { lateGame, finishGame } from "../tests/page/fixtures.mjs";
import { history, interleaved } from "./drive.mjs";
import { quantile, fixed, medianP99, meets, row, heading } from "./table.mjs";

const runs = 300; // calls per figure

// The lists of a few answers of the same shape joined key by key, or, for lists, into one.
function joined(parts) {
  if (Array.isArray(parts[0])) return parts.flat();
  return Object.fromEntries(Object.keys(parts[0]).map(k => [k, Array.isArray(parts[0][k]) ? parts.flatMap(p => p[k]) : parts[0][k]]));
}

// Timings in ms of one counted move on the late board, of a full rebuild with a full save, of the
// style and layout each leaves to do, and of a save just after a move. The five of hearts goes back
// and forth between columns 1 and 2, so every move is legal and changes two piles. The rebuild's
// lists are null for a page without a full rebuild of its own.
function moveTimings(page, count) {
  return page.evaluate(runs => {
    const timed = (fn, after = () => {}) => {
      const list = [];
      for (let i = 0; i < runs; i++) {
        const t = performance.now();
        fn(i);
        list.push(performance.now() - t);
        after(i);
      }
      return list;
    };
    const flush = () => document.body.offsetHeight;
    const ends = i => i % 2 ? [2, 1] : [1, 2];
    const step = i => {
      const [a, b] = ends(i);
      if (!move(a, 8, b)) throw new Error("the bench's move was refused");
    };
    const rebuild = typeof fullBoard === "function" ? () => {
      board.replaceChildren(...fullBoard());
      localStorage.setItem("orvane1", JSON.stringify([g, historyList]));
    } : null;
    timed(step, flush); // warm-up
    const moveMs = timed(step, flush);
    const fullMs = rebuild && timed(rebuild, flush);
    const moveLayout = timed(flush, step), fullLayout = rebuild && timed(flush, rebuild);
    const saveMs = timed(save, i => {
      render();
      const [a, b] = ends(i);
      remember();
      g.p[b].push(...g.p[a].splice(8));
    });
    return { moveMs, fullMs, moveLayout, fullLayout, saveMs, stored: localStorage.getItem("orvane1").length };
  }, count);
}

// Timings in ms of one pointer move of a drag that carries the whole run of column 0: the work
// `track` does for each pointer-move event, along a path that crosses every column.
function dragTimings(page, count) {
  return page.evaluate(runs => {
    const card = document.querySelector("#p0 > [data-n=\"0\"]"), r = card.getBoundingClientRect();
    const d = { a: 0, n: 0, canLift: true, touch: false, x: r.left + 10, y: r.top + 10, id: 1 };
    const list = [];
    for (let i = 0; i < runs * 4; i++) {
      const t = performance.now();
      const x = d.x - 600 + (i % 1200), y = d.y + 40; // the page is not scrolled: page and viewport agree
      track(d, { clientX: x, clientY: y, pageX: x, pageY: y });
      list.push(performance.now() - t);
    }
    drag = d;
    stopDrag();
    return { list: list.slice(runs), cards: d.cards.length };
  }, count);
}

// Timings in ms of Finish's script on 52 cards with a full history, from the click on the button
// until the win dialog is open and the page laid out.
function finishTimings(page, count) {
  return page.evaluate(([text, count]) => {
    const list = [];
    for (let i = 0; i < count; i++) {
      [g, historyList] = JSON.parse(text);
      render();
      document.body.offsetHeight;
      const t = performance.now();
      $("#auto").click();
      document.body.offsetHeight;
      list.push(performance.now() - t);
      if (!panel.open) throw new Error("Finish did not win");
      panel.close();
    }
    return list;
  }, [JSON.stringify([finishGame, history]), count]);
}

// Script time in ms of starting one move's flights on the late board: noting the cards before render
// changes the board, then making the copies and their animations. The layout the move leaves is
// flushed before the copies are made, as a frame would do it anyway, and the previous move's flights
// have landed, as any key or press lands them before it is handled, so only the start's own work
// counts.
function flightTimings(page, count) {
  return page.evaluate(runs => {
    const own = { takeOff, flyFrom }, list = [];
    let spent = 0;
    const timed = (fn, ...args) => {
      const t = performance.now();
      try {
        return fn(...args);
      } finally {
        spent += performance.now() - t;
      }
    };
    window.takeOff = (...args) => timed(own.takeOff, ...args);
    window.flyFrom = (...args) => {
      document.body.offsetHeight;
      timed(own.flyFrom, ...args);
    };
    try {
      for (let i = 0; i < runs + 20; i++) {
        landFlights();
        document.body.offsetHeight;
        spent = 0;
        const [a, b] = i % 2 ? [2, 1] : [1, 2];
        if (!move(a, 8, b)) throw new Error("the bench's move was refused");
        if (!document.getAnimations().length) throw new Error("the move started no flight");
        list.push(spent);
      }
    } finally {
      Object.assign(window, own);
      landFlights();
    }
    return list.slice(20);
  }, count);
}

// The figures measured inside the page, per page, the calls split between two interleaved rounds.
export async function inPage(sides) {
  const half = runs / 2, each = fn => interleaved(sides, 2, fn).then(parts => parts.map(joined));
  const moves = await each(async ({ page }) => {
    await setGame(page, lateGame, history);
    return moveTimings(page, half);
  });
  const drags = await each(async ({ page }) => {
    await setGame(page, lateGame, history);
    return dragTimings(page, half);
  });
  const finishes = await each(({ page }) => finishTimings(page, 10));
  const starts = await interleaved(sides, 2, async ({ page, has }) => {
    if (!has.flightStart) return null;
    await setGame(page, lateGame, history);
    return flightTimings(page, half);
  }).then(parts => parts.map(p => p.includes(null) ? null : joined(p)));
  return { moves, drags, finishes, starts };
}

// Prints the figures measured inside the page.
export function showInPage({ moves, drags, finishes, starts }) {
  const ratio = (m, a, b, q) => quantile(m[a], q) / quantile(m[b], q);
  const below = (lists, limit, q = 0.5) => lists.map(l => meets(quantile(l, q), v => v < limit));
  heading("inside the page (median / p99 of many calls)");
  row("one counted move end to end (late board, 200 snapshots)", moves.map(m => medianP99(m.moveMs)), "< 0.5 ms / p99 < 2 ms",
    moves.map(m => quantile(m.moveMs) < 0.5 && quantile(m.moveMs, 0.99) < 2));
  row("  full rebuild plus full save, same run", moves.map(m => medianP99(m.fullMs)));
  row("  move / full rebuild and save", moves.map(m => `${fixed(ratio(m, "moveMs", "fullMs"))} / ${fixed(ratio(m, "moveMs", "fullMs", 0.99))}`),
    "<= 0.2 (median)", moves.map(m => meets(ratio(m, "moveMs", "fullMs"), r => r <= 0.2)));
  row("style and layout after the move", moves.map(m => medianP99(m.moveLayout)));
  row("  style and layout after a full rebuild", moves.map(m => medianP99(m.fullLayout)));
  row("  after the move / after a full rebuild", moves.map(m => `${fixed(ratio(m, "moveLayout", "fullLayout"))} / ${fixed(ratio(m, "moveLayout", "fullLayout", 0.99))}`),
    "<= 0.3 (median)", moves.map(m => meets(ratio(m, "moveLayout", "fullLayout"), r => r <= 0.3)));
  row("starting a move's flights, script (late board)", starts.map(medianP99), "<= 0.2 ms (median)", starts.map(l => meets(quantile(l), v => v <= 0.2)));
  row("Finish of 52 cards, script from click to win dialog", finishes.map(medianP99), "< 20 ms (median)", below(finishes, 20));
  row("save with 200 snapshots after one move", moves.map(m => medianP99(m.saveMs)), "< 0.3 ms (median)", below(moves.map(m => m.saveMs), 0.3));
  row(`drag: one pointer-move with ${drags[0].cards} cards following`, drags.map(d => medianP99(d.list)), "< 0.1 ms (median)",
    below(drags.map(d => d.list), 0.1));
}
