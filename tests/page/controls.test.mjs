// The toolbar, the dialogs it opens, the keys and the window's events.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, pageUrl, game, setGame, getGame, assertInvariants, upTo, dialog } from "./harness.mjs";
import { flown } from "./flights.mjs";

const browser = useBrowser();

// The page's clock stands still unless a test moves it on, so no second passes under a test's feet.
const openPage = opts => open(browser, opts);

// A game two counted moves old, with its history: the ace of spades went home from column 0,
// turning up the king of diamonds, then the nine of clubs was drawn. Its one move now is the nine
// onto the ten of hearts in column 2. Column 1 holds the other 47 cards, all but its top one face down.
const hidden = [0, 46, 0, 0, 0, 0, 0];
const first = game({ 0: ["KD", "AS"], 2: ["10H"], 12: ["5H", "9C"] }, { rest: 1, hidden: [1, ...hidden.slice(1)] });
const second = game({ 0: ["KD"], 2: ["10H"], 7: ["AS"], 12: ["5H", "9C"] }, { rest: 1, hidden, score: 15, moves: 1 });
const third = game({ 0: ["KD"], 2: ["10H"], 7: ["AS"], 11: ["9C"], 12: ["5H"] }, { rest: 1, hidden, score: 15, moves: 2 });
const played = [third, [first, second]];
[first, second, third].forEach(assertInvariants);

const helpText = "Build each suit from ace to king in the four upper piles.<p>Stack cards below in descending order, alternating red and black. Only kings can fill empty columns.</p>Drag a card or stack until the destination glows gold, then release. You can also tap a card and then its destination. Double-tap to send a card up. Tap the deck to draw or recycle.<p>Earn 10 points for sending a card up and 5 for revealing a card or moving from the waste to a column. Bringing a card back down costs 15.</p>";

describe("dialogs", () => {
  it("New game asks before replacing the game, the current variant in gold", async () => {
    const page = await openPage();
    await page.click("#fresh");
    assert.deepEqual(await dialog(page), {
      open: true, title: "New game", text: "Starting a new deal replaces this game.",
      buttons: [["New game · Draw 1", "gold"], ["New game · Draw 3", ""], ["Close", ""]],
    });
    await done(page);
  });

  it("How to play shows the rules as markup and only a Got it button", async () => {
    const page = await openPage();
    await page.click("#help");
    assert.equal(await page.evaluate(() => panel.innerHTML), `<h2>How to play</h2>${helpText}<button class="">Got it</button>`);
    assert.deepEqual(await page.evaluate(() => [...panel.childNodes].map(n => n.nodeName)), ["H2", "#text", "P", "#text", "P", "BUTTON"]);
    assert.equal(await page.evaluate(() => panel.open), true);
    await done(page);
  });

  const closings = [
    { name: "Close on New game", opener: "#fresh", closer: page => page.click("#panel >> text=Close") },
    { name: "Got it on How to play", opener: "#help", closer: page => page.click("#panel >> text=Got it") },
    { name: "Escape on New game", opener: "#fresh", closer: page => page.keyboard.press("Escape") },
  ];
  for (const c of closings) {
    it(`${c.name} leaves the game as it was; its clock stands still while the dialog is open`, async () => {
      const page = await openPage();
      await setGame(page, ...played);
      await page.clock.runFor(2000);
      await page.click(c.opener);
      await page.clock.runFor(5000);
      await c.closer(page);
      assert.equal(await page.evaluate(() => panel.open), false);
      assert.deepEqual(await getGame(page), { g: { ...third, seconds: 2 }, historyList: [first, second] });
      await page.clock.runFor(1000);
      assert.equal(await page.textContent("#time"), "0:03");
      await done(page);
    });
  }

  const newGames = [
    { name: "New game · Draw 3 from the New game dialog of a Draw 1 game", start: played, opener: page => page.click("#fresh"), draw: 3 },
    { name: "New game · Draw 1 from the win dialog of a Draw 3 game",
      start: [game({ 0: ["KD"], 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("QD") }, { draw: 3, moves: 80, score: 500 }), [first]],
      opener: page => page.evaluate(() => move(0, 0, 10)), draw: 1 },
  ];
  for (const c of newGames) {
    it(`${c.name} deals a new game of that variant and drops the old one with its history`, async () => {
      const page = await openPage();
      await setGame(page, ...c.start);
      await c.opener(page);
      await flown(page); // a press while the winning king flies home would only show the dialog
      await page.click(`#panel >> text=New game · Draw ${c.draw}`);
      const { g, historyList } = await getGame(page);
      assert.equal(await page.evaluate(() => panel.open), false);
      assert.deepEqual(g.p.map(pile => pile.length), [1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 24]);
      assert.deepEqual([g.hidden, g.score, g.moves, g.seconds, g.draw, historyList], [[0, 1, 2, 3, 4, 5, 6], 0, 0, 0, c.draw, []]);
      assert.equal(await page.textContent("#mode"), `Draw ${c.draw}`);
      assert.equal(await page.isDisabled("#undo"), true);
      await page.click("#fresh");
      const gold = (await dialog(page)).buttons.filter(([, style]) => style === "gold").map(([label]) => label);
      assert.deepEqual(gold, [`New game · Draw ${c.draw}`]);
      await done(page);
    });
  }
});

describe("a dialog taller than the window", () => {
  it("opens at its top at 200% zoom, its title and text seen first, the focused button reached by scrolling", async () => {
    const page = await openPage({ width: 683, height: 350, scale: 2 });
    await page.click("#help");
    const seen = await page.evaluate(() => {
      const box = panel.getBoundingClientRect(), title = $("#panel h2").getBoundingClientRect();
      return { tall: panel.scrollHeight > panel.clientHeight, top: panel.scrollTop, titleSeen: title.top >= box.top && title.bottom <= box.bottom,
        focused: document.activeElement.textContent };
    });
    assert.deepEqual(seen, { tall: true, top: 0, titleSeen: true, focused: "Got it" });
    await done(page);
  });
});

// The selection, the marked pile, the notice and how far the game has come.
function seen(page) {
  return page.evaluate(() => ({
    sel, target: [...document.querySelectorAll(".target")].map(e => e.id), notice: $("output").textContent,
    moves: g.moves, history: historyList.length, open: panel.open,
  }));
}

describe("keys", () => {
  const hinted = { sel: [11, 0], target: ["p2"] };
  const cases = [
    { name: "z undoes the last counted move", keys: ["z"], expect: { moves: 1, history: 1 } },
    { name: "Z (with Shift) undoes too", keys: ["Shift+KeyZ"], expect: { moves: 1, history: 1 } },
    { name: "repeated z takes back one counted move each time until nothing is left", keys: ["z", "z", "z"],
      expect: { moves: 0, history: 0 } },
    { name: "h asks for a hint", keys: ["h"], expect: hinted },
    { name: "H does nothing", keys: ["Shift+KeyH"], expect: {} },
    { name: "Escape drops the selection and the hint's mark", keys: ["h", "Escape"], expect: {} },
    { name: "no key acts while a dialog is open", setup: page => page.click("#help"), keys: ["z", "h", "Shift+KeyZ"],
      expect: { open: true } },
    { name: "Escape closes a dialog and leaves the selection to the board",
      setup: async page => { await page.click("#hint"); await page.click("#fresh"); }, keys: ["Escape"], expect: hinted },
    { name: "no key acts while a card is held down",
      setup: async page => { await page.hover("#p2 .card"); await page.mouse.down(); }, keys: ["z", "h"], expect: {} },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openPage();
      await setGame(page, ...played);
      if (c.setup) await c.setup(page);
      for (const key of c.keys) await page.keyboard.press(key);
      const base = { sel: null, target: [], notice: "", moves: 2, history: 2, open: false };
      assert.deepEqual(await seen(page), { ...base, ...c.expect });
      await done(page);
    });
  }

  it("z with nothing to undo changes nothing, and the key's default action is still prevented", async () => {
    const page = await openPage();
    await setGame(page, third);
    await page.evaluate(() => addEventListener("keydown", e => { window.prevented = e.defaultPrevented; }));
    await page.keyboard.press("z");
    assert.equal(await page.evaluate(() => window.prevented), true);
    assert.deepEqual(await getGame(page), { g: third, historyList: [] });
    await done(page);
  });
});

describe("window events", () => {
  // Column 0 holds a king with a queen on it, whose offset depends on the window's width; the hint
  // selects the jack of hearts in column 1 for it.
  const start = game({ 0: ["KD", "QS"], 1: ["JH"] });
  const cases = [
    { name: "a change of width lays the board out afresh", size: { width: 600, height: 800 }, rebuilt: true, top: "6.8cqw" },
    { name: "a change of height alone leaves the board as it is", size: { width: 1200, height: 500 }, rebuilt: false, top: "3.65cqw" },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openPage({ width: 1200, height: 800 });
      await setGame(page, start);
      await page.click("#hint");
      await page.evaluate(() => {
        window.before = $("#p0");
        addEventListener("resize", () => { window.resized = true; });
      });
      await page.setViewportSize(c.size);
      await page.waitForFunction(() => window.resized);
      const after = await page.evaluate(() => ({
        rebuilt: $("#p0") !== window.before, top: $("#p0 [data-n='1']").style.top, sel,
      }));
      assert.deepEqual(after, { rebuilt: c.rebuilt, top: c.top, sel: c.rebuilt ? null : [1, 0] });
      await done(page);
    });
  }

  it("leaving the page saves the game with the time up to that moment", async () => {
    const page = await openPage();
    await setGame(page, ...played);
    await page.clock.runFor(3000);
    const context = page.context();
    const closed = new Promise(resolve => page.once("close", resolve));
    await page.close({ runBeforeUnload: true });
    await closed;
    const again = await context.newPage();
    again.errors = page.errors;
    again.on("pageerror", e => again.errors.push(e));
    await again.goto(pageUrl);
    assert.deepEqual(await getGame(again), { g: { ...third, seconds: 3 }, historyList: [first, second] });
    await done(again);
  });
});
