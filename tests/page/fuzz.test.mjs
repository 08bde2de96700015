// Restore fuzzing: real saves taken after random play, damaged in many ways, each met by the
// start-up restore (the page opened with that storage) and by the adoption of a game that another
// window stores. A value that breaks any rule of a saved game is never taken; an undamaged one is
// taken unchanged; no markup from storage reaches the page; the page throws nothing.
import { describe, it, before } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, another, assertInvariants } from "./harness.mjs";
import { random, seed, size, below, pick } from "./seeded.mjs";
import { realSaves } from "./play.mjs";

const browser = useBrowser();

const markups = ["<img src=x onerror=\"window.owned=1\">", "<b id=owned>x</b>", "\"><svg onload=\"window.owned=1\">"];
const odd = () => [null, true, false, "7", "", {}, [], 1.5, -1, 52, 1e300, 2 ** 53, markups[0]];

// Every position in a value, as the list of keys that leads to it.
function positions(v, at = []) {
  if (v === null || typeof v !== "object") return [];
  return Object.keys(v).flatMap(k => [[...at, k], ...positions(v[k], [...at, k])]);
}

function put(v, path, x) {
  const last = path[path.length - 1];
  path.slice(0, -1).reduce((o, k) => o[k], v)[last] = x;
}

// A random card position [state, pile, index] of a value, or null when it has no card.
function cardAt(r, v) {
  const states = [v[0], ...v[1]], s = pick(r, states), piles = s.p.map((p, a) => [p, a]).filter(([p]) => p.length);
  const [p, a] = pick(r, piles);
  return [s, a, below(r, p.length)];
}

// The ways to damage a save. Each takes the parsed save (its own copy) and the generator and gives
// the damaged value, or text when the damage is to the text itself.
const damages = {
  "undamaged": v => v,
  "a node of another type": (v, r) => (put(v, pick(r, positions(v)), pick(r, odd())), v),
  "markup at a node": (v, r) => (put(v, pick(r, positions(v)), pick(r, markups)), v),
  "markup in a field of its own": (v, r) => (v[0][pick(r, markups)] = pick(r, markups), v),
  "a card out of range": (v, r) => { const [s, a, n] = cardAt(r, v); s.p[a][n] = pick(r, [52, -1, 100, 0.5, 1e21]); return v; },
  "a card twice": (v, r) => { const [s, a, n] = cardAt(r, v), [, b, m] = cardAt(r, [s, []]); s.p[a][n] = s.p[b][m]; return v; },
  "a card missing": (v, r) => { const [s, a, n] = cardAt(r, v); s.p[a].splice(n, 1); return v; },
  "a card too many": (v, r) => { const [s, a, n] = cardAt(r, v); s.p[below(r, 13)].push(s.p[a][n]); return v; },
  "two cards swapped": (v, r) => {
    const [s, a, n] = cardAt(r, v), [, b, m] = cardAt(r, [s, []]);
    [s.p[a][n], s.p[b][m]] = [s.p[b][m], s.p[a][n]];
    return v;
  },
  "a hidden count changed": (v, r) => { const s = pick(r, [v[0], ...v[1]]); s.hidden[below(r, 7)] += pick(r, [-1, 1, 3, -5]); return v; },
  "two piles swapped": (v, r) => { const p = v[0].p, a = below(r, 13), b = below(r, 13); [p[a], p[b]] = [p[b], p[a]]; return v; },
  "a pile too few or too many": (v, r) => (r() < 0.5 ? v[0].p.pop() : v[0].p.push([]), v),
  "a hidden count too few or too many": (v, r) => (r() < 0.5 ? v[0].hidden.pop() : v[0].hidden.push(0), v),
  "one or three elements": (v, r) => (r() < 0.5 ? v.pop() : v.push([]), v),
  "a huge number": (v, r) => (v[0][pick(r, ["score", "moves", "seconds"])] = pick(r, [1e15, 2 ** 53, 1e20, 1e300, -1e300]), v),
  "a huge pile": v => (v[0].p[12] = v[0].p[12].concat(Array(100000).fill(0)), v),
  "a huge text": (v, r) => (put(v, pick(r, positions(v)), "<".repeat(300000)), v),
  "deep nesting inside": (v, r) => { const n = 5000 + below(r, 50000); return JSON.stringify(v).replace("[]", "[".repeat(n) + "]".repeat(n)); },
  "deep nesting whole": (v, r) => { const n = pick(r, [1000, 100000]); return "[".repeat(n) + "]".repeat(n); },
  "a history of 201": v => (v[1] = [...v[1], ...Array(201).fill(v[0])].slice(0, 201), v),
  "a broken state in the history": (v, r) => {
    if (!v[1].length) v[1].push(structuredClone(v[0]));
    const s = pick(r, v[1]);
    put(s, pick(r, positions(s)), pick(r, odd()));
    return v;
  },
  "the text cut short": (v, r) => { const t = JSON.stringify(v); return t.slice(0, below(r, t.length)); },
  "a character changed": (v, r) => {
    const t = JSON.stringify(v), i = below(r, t.length);
    return t.slice(0, i) + pick(r, ["}", "]", ",", "\"", "9", "-", "x", "<"]) + t.slice(i + 1);
  },
  "the text with spaces": v => JSON.stringify(v, null, 1),
  "no text at all": (v, r) => pick(r, ["", "null", "[]", "{}", "true", "\"orvane\"", markups[0]]),
};

// The value a window must hold after meeting `text`, as text, or null when it must refuse it.
// This is the test's own account of a usable save, built on the invariants of a game state.
function expected(text) {
  let v;
  try {
    v = JSON.parse(text);
  } catch {
    return null;
  }
  if (!Array.isArray(v) || v.length !== 2 || !Array.isArray(v[1]) || v[1].length > 200) return null;
  const states = [v[0], ...v[1]];
  if (!states.every(usableState)) return null;
  const tidy = s => ({ p: s.p, hidden: s.hidden, score: s.score, moves: s.moves, seconds: s.seconds, draw: s.draw });
  return JSON.stringify([tidy(v[0]), v[1].map(tidy)]);
}

function usableState(s) {
  const count = x => Number.isSafeInteger(x) && x >= 0;
  if (s === null || typeof s !== "object" || Array.isArray(s) || !Array.isArray(s.p) || !Array.isArray(s.hidden)) return false;
  if (!s.p.every(Array.isArray) || !Number.isSafeInteger(s.score) || !count(s.moves) || !count(s.seconds) || ![1, 3].includes(s.draw)) return false;
  try {
    assertInvariants(s);
    return true;
  } catch {
    return false;
  }
}

// Fuzzed values: damaged copies of real saves, each with the name of its damage.
function fuzzed(r, saves, count) {
  const names = Object.keys(damages);
  return Array.from({ length: count }, () => {
    const name = pick(r, names), value = damages[name](JSON.parse(pick(r, saves)), r);
    return { name, text: typeof value === "string" ? value : JSON.stringify(value) };
  });
}

// Whether markup from storage crept into the document, the dialog included, or ran. The page's
// own markup has two icons and no image.
const leaked = () => !!document.querySelector("img,#owned") || document.querySelectorAll("svg").length !== 2 ||
  window.owned !== undefined || document.title !== "Orvane Solitaire";

describe("damaged saves", () => {
  const runSeed = seed("restore fuzzing");
  const r = random(runSeed);
  let saves;
  before(async () => {
    const page = await open(browser);
    saves = await realSaves(page, runSeed, size(2, 100), size(120, 300));
    await done(page);
  });

  it("are adopted from another window only when usable, and then unchanged", async () => {
    const values = fuzzed(r, saves, size(60, 5000));
    // The window under test has its dialog open, so that its own clock stands and every usable
    // value, a clock save included, is taken whole. The writer is a page of the game whose own
    // storage handler is held back, so that it only writes.
    const page = await open(browser);
    await page.evaluate(() => menu("How to play", helpText, true));
    await page.evaluate(leakedSource => {
      window.leaked = (0, eval)(`(${leakedSource})`);
      window.met = [];
      addEventListener("storage", e => {
        if (e.key === "orvane1" && e.newValue !== null) met.push({ held: JSON.stringify([g, historyList]), leaked: leaked() });
      });
    }, leaked.toString());
    await page.context().addInitScript(() => {
      if (location.hash === "#writer") addEventListener("storage", e => e.stopImmediatePropagation());
    });
    const writer = await another(page, "#writer");
    let taken = 0;
    let held = await writer.evaluate(() => JSON.stringify([g, historyList])); // the writer's new game, saved on opening
    await page.waitForFunction(t => JSON.stringify([g, historyList]) === t, held);
    await page.evaluate(() => { met.length = 0; });
    for (let from = 0; from < values.length; from += 200) {
      const batch = values.slice(from, from + 200);
      // Each value follows a removal of the key, so that it is heard even when it equals the value
      // stored before it; the window under test ignores the removals.
      const written = await writer.evaluate(texts => texts.map(t => {
        localStorage.removeItem("orvane1");
        try {
          localStorage.setItem("orvane1", t);
          return true;
        } catch {
          return false; // beyond the storage quota: no window hears of it
        }
      }), batch.map(v => v.text));
      const heard = batch.filter((_, i) => written[i]);
      await page.waitForFunction(n => met.length === n, heard.length);
      const met = await page.evaluate(() => met.splice(0));
      heard.forEach((v, i) => {
        const want = expected(v.text);
        taken += !!want;
        held = want ?? held;
        assert.equal(met[i].held, held, `${v.name}: ${v.text.slice(0, 300)}`);
        assert.equal(met[i].leaked, false, `markup reached the page: ${v.name}`);
      });
    }
    console.log(`adoption: ${values.length} values fuzzed, ${taken} of them usable and taken`);
    await done(writer);
    await done(page);
  });

  it("are restored on opening only when usable, and then unchanged", async () => {
    const values = fuzzed(r, saves, size(4, 300));
    // Each value is put under the key by a script that runs before the page's own on every load.
    // The value stays in the session until the next one replaces it: the browser may run the script
    // in more than one document of a load, and each must find it.
    const page = await open(browser, {
      init: () => {
        const next = sessionStorage.getItem("next");
        if (next !== null) localStorage.setItem("orvane1", next);
      },
    });
    for (const v of values) {
      await page.evaluate(t => sessionStorage.setItem("next", t), v.text);
      await page.reload();
      const want = expected(v.text);
      const after = await page.evaluate(leakedSource => {
        const leaked = (0, eval)(`(${leakedSource})`), held = JSON.stringify([g, historyList]);
        const fresh = { draw: g.draw, moves: g.moves, hidden: g.hidden.join(), history: historyList.length };
        const stored = localStorage.getItem("orvane1");
        win(); // the win message is the one place numbers from storage become markup
        const result = { held, fresh, stored, leaked: leaked() };
        panel.close();
        return result;
      }, leaked.toString());
      const name = `${v.name}: ${v.text.slice(0, 300)}`;
      if (want) assert.equal(after.held, want, name);
      else assert.deepEqual(after.fresh, { draw: 1, moves: 0, hidden: "0,1,2,3,4,5,6", history: 0 }, name);
      assert.equal(after.stored, after.held, name);
      assert.equal(after.leaked, false, `markup reached the page: ${name}`);
    }
    console.log(`start-up restore: ${values.length} values fuzzed`);
    await done(page);
  });
});
