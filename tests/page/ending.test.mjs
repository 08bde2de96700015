// The end of a won game as the eye sees it, by real input with motion on and every animation
// slowed tenfold: the last cards travel home, each landing on top of its pile, and only then is the
// win's dialog seen, though it is open for the game at once; no card face is ever seen at two
// places; a key or a press while the cards travel lands them and shows the dialog, and does
// nothing else. Also the stock's count through a flight onto the stock, and a Draw 3 draw never
// showing the old fan alone. With reduced motion the dialog is seen at once.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, open, done, game, setGame, getGame } from "./harness.mjs";
import { pointer, tap, grip, pile, centre } from "./pointer.mjs";
import { finishGame } from "./fixtures.mjs";
import { endgame, winByTaps } from "./celebrating.mjs";
import { fixture, landed, flown, slowDown, seenNow, twice, rankOf } from "./flights.mjs";

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Opens the page on the stopped clock on `state`, with every animation slowed tenfold.
async function setUp(state) {
  const page = await open(browser, { clock: true });
  await setGame(page, state);
  await slowDown(page);
  return page;
}

// Samples what is seen, as `seenNow` gives it, again and again from just after `act` until the
// dialog has been seen in a few samples; answers the samples. How many samples the flights take
// depends on the machine's speed, so what fails is the dialog still unseen many samples after
// the last card was seen flying.
async function watchEnd(page, act) {
  await act(page);
  const samples = [];
  let still = 0; // samples in a row with no card flying
  while (samples.filter(s => s.dialog.seen).length < 5) {
    const s = await seenNow(page);
    samples.push(s);
    still = s.flying ? 0 : still + 1;
    assert.ok(s.dialog.seen || still < 50, "the dialog is seen once the cards have landed");
    assert.ok(samples.length < 20000, "the cards land in the end");
  }
  return samples;
}

// The two ways to win with motion on: a tap on the king of diamonds on the waste, then on its home
// pile; and Finish on a board of four whole runs.
const wins = [
  { name: "a win by tap", state: endgame, act: async page => winByTaps(page, await pointer(page, "mouse")) },
  { name: "Finish", state: finishGame, act: page => page.click("#auto") },
];

describe("the end of a won game", () => {
  for (const w of wins) {
    it(`${w.name}: the cards land home, each on top of its pile, no card seen twice, and then the dialog is seen`, async () => {
      const page = await setUp(w.state);
      const samples = await watchEnd(page, w.act);
      const flying = samples.filter(s => s.flying);
      assert.ok(flying.length >= 5, `the cards are seen flying in ${flying.length} samples`);
      assert.ok(samples.every(s => s.dialog.open), "the dialog is open from the win on");
      assert.ok(flying.every(s => !s.dialog.seen), "the dialog is not seen while a card flies");
      const first = samples.findIndex(s => s.dialog.seen);
      assert.ok(samples.slice(first).every(s => !s.flying && s.dialog.seen), "once seen, the dialog stays, with no card flying");
      for (const [k, s] of samples.entries()) {
        assert.deepEqual(twice(s), [], `sample ${k}: no card face at two places`);
        for (const faces of s.homes) {
          const ranks = faces.map(rankOf);
          assert.deepEqual(ranks, ranks.toSorted((x, y) => x - y), `sample ${k}: each card over a home pile lies on the lower ones`);
        }
      }
      assert.ok(samples.some(s => s.homes.some(faces => faces.length > 1)), "cards are seen landing on others");
      await done(page);
    });
  }

  // Input while Finish's cards travel; the dialog's first button, which has the focus, offers a
  // new game of Draw 1, its last one closes the dialog.
  const inputs = [
    { name: "Enter", act: page => page.keyboard.press("Enter") },
    { name: "Space", act: page => page.keyboard.press(" ") },
    { name: "Escape", act: page => page.keyboard.press("Escape") },
    { name: "a click on the dialog's first button", act: async page => tap(await pointer(page, "mouse"), await centre(page, "#panel button")) },
    { name: "a touch on the dialog's Close", touch: true,
      act: async page => tap(await pointer(page, "touch"), await centre(page, "#panel button:last-of-type")) },
  ];
  for (const c of inputs) {
    it(`${c.name} during Finish lands every card and shows the dialog, and does nothing else`, async () => {
      const page = await open(browser, { clock: true, touch: c.touch });
      await setGame(page, finishGame);
      await slowDown(page);
      await page.click("#auto");
      const won = await getGame(page);
      const mid = await seenNow(page);
      assert.deepEqual([mid.flying, mid.dialog], [true, { open: true, seen: false }], "the cards travel, the dialog is not seen");
      await c.act(page);
      const now = await seenNow(page);
      assert.deepEqual([now.flying, now.dialog], [false, { open: true, seen: true }], "every card landed, the dialog is seen");
      assert.deepEqual(now.faces.filter(f => rankOf(f.card) === 13).length, 4, "the four kings are seen, once each");
      assert.deepEqual(await getGame(page), won, "the game is as Finish left it");
      await done(page);
    });
  }
});

describe("what lies below the board while cards fly", () => {
  // Column 0, the tallest, a king-to-two run that the ace of spades joins from the waste; an undo
  // takes it back, which shortens the column while the ace flies.
  const tallest = game({ 0: ["KS", "QH", "JS", "10H", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H"], 11: ["AS"] });
  const cases = [
    { name: "Finish, which empties every column", state: finishGame, act: page => page.click("#auto") },
    { name: "an undo that shortens the tallest column", state: tallest, before: async page => {
      await page.evaluate(() => move(11, 0, 0));
      await landed(page);
    }, act: page => page.click("#undo") },
  ];
  const footer = page => page.evaluate(() => $("footer").getBoundingClientRect().top + scrollY);
  const flyingFooter = page => page.evaluate(() => ({
    flying: (document.getElementById("flights")?.shadowRoot.childElementCount ?? 0) > 0, top: $("footer").getBoundingClientRect().top + scrollY,
  }));
  for (const c of cases) {
    it(`${c.name}: the footer stays where it was until the last card lands, then takes its place`, async () => {
      const page = await setUp(c.state);
      await c.before?.(page);
      const was = await footer(page);
      await c.act(page);
      const seen = [];
      for (let now = await flyingFooter(page); now.flying; now = await flyingFooter(page)) seen.push(now.top);
      assert.ok(seen.length >= 3, `sampled while the cards flew: ${seen.length}`);
      assert.deepEqual([...new Set(seen)], [was]);
      await flown(page);
      assert.ok(await footer(page) < was, "the board has its own height once the cards have landed");
      await done(page);
    });

    it(`${c.name}, with reduced motion: the footer takes its place at once`, async () => {
      const page = await open(browser, { clock: true });
      await page.emulateMedia({ reducedMotion: "reduce" });
      await setGame(page, c.state);
      await c.before?.(page);
      await c.act(page);
      const now = await footer(page);
      await page.evaluate(() => { board.replaceChildren(...fullBoard()); });
      assert.equal(now, await footer(page), "as a board built afresh lays it out");
      await done(page);
    });
  }
});

describe("flights onto the stock and off it", () => {
  it("the stock's count stays seen while an undone draw flies back onto the stock", async () => {
    const page = await open(browser, { clock: true });
    await setGame(page, fixture);
    await tap(await pointer(page, "mouse"), await grip(page, pile(12)));
    await landed(page);
    await slowDown(page, 0.03);
    await page.click("#undo");
    const badge = await page.$eval("#p12 span", el => {
      const r = el.getBoundingClientRect();
      return { x: r.left + 6, y: r.top + 4, width: r.width - 12, height: r.height - 8 }; // within its rounded ends
    });
    const shots = [];
    for (let k = 0; k < 5; k++) {
      assert.ok((await seenNow(page)).flying, "the card flies back");
      shots.push(await page.screenshot({ clip: badge }));
    }
    await landed(page);
    const still = await page.screenshot({ clip: badge });
    for (const shot of shots) assert.ok(shot.equals(still), "the count is seen during the flight as after it");
    await done(page);
  });

  it("a Draw 3 draw turns its three cards over one after another, never leaving the old fan seen alone", async () => {
    const page = await setUp(game({ 11: ["2S", "3S", "4S"] }, { draw: 3 }));
    await tap(await pointer(page, "mouse"), await grip(page, pile(12)));
    // the widest card of those that fly (not the old fan, which waits in sight), against a card's width
    const widest = () => page.evaluate(() => {
      const layer = document.getElementById("flights").shadowRoot, width = $("#p12").getBoundingClientRect().width;
      const moving = [...layer.children].filter(w => w.getAnimations().some(a => a.effect.getKeyframes().some(k => k.transform)));
      const seen = moving.filter(w => getComputedStyle(w).opacity !== "0"); // not waiting to leave
      return moving.length ? Math.max(...seen.flatMap(w => [...w.children].map(c => c.getBoundingClientRect().width))) / width : null;
    });
    const shares = [];
    for (let share = await widest(); share !== null; share = await widest()) shares.push(share);
    assert.ok(shares.length >= 5, `sampled in ${shares.length} samples`);
    assert.ok(Math.min(...shares) > 0.3, `some new card is seen at least a third wide in every sample (${Math.min(...shares).toFixed(2)})`);
    await done(page);
  });
});

describe("with reduced motion", () => {
  for (const w of wins) {
    it(`${w.name} shows the dialog at once`, async () => {
      const page = await open(browser, { clock: true });
      await page.emulateMedia({ reducedMotion: "reduce" });
      await setGame(page, w.state);
      await w.act(page);
      const now = await seenNow(page);
      assert.deepEqual([now.flying, now.dialog], [false, { open: true, seen: true }]);
      await done(page);
    });
  }
});
