// What a screen reader hears, at the level of the accessibility tree and of the live region's
// changes: every sentence a fresh insertion, repeats included; nothing left in the region for a
// dialog's close to replay; a new deal told, with the focus where the game goes on; Escape's
// sentence; the reading keys; where a card fits; why a destination is refused; an answer to every
// key; Finish said once it can run; the selected place named as such; no state or group words on
// every place; the keys told by the board, the footer, the help and the dialog's buttons; the win
// told inside its dialog, with its focused button.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, openAt as openOn, done, game, upTo, endgame } from "./harness.mjs";
import { flown } from "./flights.mjs";

const browser = useBrowser();

// Column 2 holds the nine of hearts with the eight of spades and the seven of hearts on it over
// two face-down cards, column 4 the ten of spades alone, column 6 the eight of clubs alone; the
// hearts home pile is up to the four, the jack of spades lies on the waste, five cards in the
// stock and all the others face down under column 7, the jack of diamonds on top.
const board = game({
  1: ["2C", "3C", "9H", "8S", "7H"], 3: ["10S"], 5: ["8C"], 8: upTo("4H"), 11: ["5C", "JS"], 12: ["AS", "2S", "3S", "QD", "KD"],
}, { hidden: [0, 2, 0, 0, 0, 0, 33], rest: 6 });

// No move left, no stock and no waste: the home piles up to the nines, and kings and jacks over
// face-down cards in every column.
const stuck = game({
  0: ["10S", "KH"], 1: ["10H", "KS"], 2: ["10C", "KD"], 3: ["10D", "KC"], 4: ["QS", "JS"], 5: ["QH", "JH"],
  6: ["QC", "QD", "JD", "JC"], 7: upTo("9S"), 8: upTo("9H"), 9: upTo("9C"), 10: upTo("9D"),
}, { hidden: [1, 1, 1, 1, 1, 1, 3] });

// Opens `state` with the keyboard's place at (a, n) and the focus on the board, as Tab gives it.
// Every later change of the live region is recorded in `said`: the text each change
// inserted, and the region's rendered text after it (where its line break stands).
async function openAt(state, at) {
  const page = await openOn(browser, state, at);
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(records => {
      for (const r of records) {
        const text = [...r.addedNodes].map(node => node.textContent).join("");
        said.push({ inserted: text, shown: news.innerText });
      }
    }).observe(news, { childList: true, characterData: true, subtree: true });
  });
  return page;
}

const said = page => page.evaluate(() => said.map(s => s.inserted).filter(Boolean));
const news = page => page.textContent("#news");
const activeId = page => page.evaluate(() => document.activeElement.id);

// The accessibility tree's role, name and selected state of the keyboard's place.
const place = async page => (await page.locator("#board [data-focus]").ariaSnapshot()).split(":")[0];

describe("every action answered once, repeats included", () => {
  it("a sentence that repeats the last one is inserted afresh, and the region's text changes as a whole", async () => {
    const page = await openAt(board, [7, -1]);
    for (let i = 0; i < 3; i++) await page.keyboard.press("Enter"); // nothing to select on an empty home pile
    const changes = await page.evaluate(() => said);
    assert.deepEqual(changes.map(c => c.inserted), Array(3).fill("nothing selected"));
    assert.deepEqual(changes.map(c => c.shown.trim()), Array(3).fill("nothing selected"));
    for (let i = 1; i < 3; i++) assert.notEqual(changes[i].shown, changes[i - 1].shown, "the line break swapped sides");
    assert.equal(await news(page), "nothing selected", "the region's text is the sentence alone");
    await done(page);
  });

  const cases = [
    { name: "a refused send home, twice", at: [5, 0], keys: ["u", "u"], said: Array(2).fill("cannot send eight clubs home") },
    { name: "the hint's notice with no move, twice", state: stuck, at: [0, 0], keys: ["h", "h"],
      said: Array(2).fill("Try undoing a move") },
    { name: "Escape that drops a selection", at: [11, 1], keys: ["Enter", "Escape"],
      said: ["jack spades selected; fits nowhere", "nothing selected"] },
    { name: "Escape with nothing selected says so", at: [11, 1], keys: ["Escape"], said: ["nothing selected"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(c.state || board, c.at);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.deepEqual(await said(page), c.said);
      await done(page);
    });
  }

  it("the hint's notice is spoken by the live region alone; the visible notice is hidden from the tree", async () => {
    const page = await openAt(stuck, [0, 0]);
    await page.keyboard.press("h");
    assert.equal(await page.textContent("output"), "Try undoing a move");
    assert.equal(await page.getAttribute("output", "aria-hidden"), "true");
    assert.equal(await news(page), "Try undoing a move");
    await done(page);
  });
});

// Columns 1 and 5 empty, the nine of hearts and the eight of spades over two face-down cards in
// column 2, the king of hearts alone in column 3, the queen of spades and the jack of hearts over
// one in column 4, the seven of diamonds alone in column 6, the six of spades over one in column 7;
// the aces of spades and diamonds home, the two of hearts on the waste, 38 cards in the stock.
const keyed = game({
  1: ["2C", "3C", "9H", "8S"], 2: ["KH"], 3: ["5D", "QS", "JH"], 5: ["7D"], 6: ["4D", "6S"], 7: ["AS"], 10: ["AD"], 11: ["2H"],
}, { hidden: [0, 2, 0, 1, 0, 0, 1] });

// The keyboard's place and the selection.
const where = page => page.evaluate(() => ({ spot, sel }));

describe("reading keys: one sentence, and the place stays", () => {
  const threes = game({ ...Object.fromEntries([1, 2, 3, 5, 6, 7, 10].map(a => [a, []])), 11: ["5C", "2H", "JS"] }, { draw: 3 });
  const cases = [
    { key: "Shift+Digit1", said: "empty" },
    { key: "Shift+Digit2", said: "2 face down, nine hearts, eight spades" },
    { key: "Shift+Digit3", said: "king hearts" },
    { key: "Shift+Digit7", said: "1 face down, six spades" },
    { key: "Shift+KeyW", said: "waste: two hearts; stock: 38 cards" },
    { key: "Shift+KeyW", state: threes, said: "waste: five clubs, two hearts and jack spades on top; stock: 49 cards" },
    { key: "Shift+KeyW", state: game({}, { rest: 11 }), said: "waste: king diamonds; stock: empty" },
    { key: "Shift+KeyF", said: "home: spades ace, hearts empty, clubs empty, diamonds ace" },
    { key: "Shift+KeyF", state: threes, said: "home: all empty" },
    { key: "Shift+KeyS", said: "stock 38, waste two hearts, home spades ace, diamonds ace; 1: empty; " +
      "2: eight spades, 2 face down; 3: king hearts; 4: jack hearts, 1 face down; 5: empty; 6: seven diamonds; 7: six spades, 1 face down" },
  ];
  for (const c of cases) {
    it(`${c.key}: "${c.said}"`, async () => {
      const page = await openAt(c.state || keyed, [3, 2]);
      const before = await where(page);
      await page.keyboard.press(c.key);
      assert.deepEqual(await said(page), [c.said]);
      assert.deepEqual(await where(page), before);
      await done(page);
    });
  }
});

describe("where a card fits", () => {
  const cases = [
    { name: "said as the card is selected", at: [5, 0], keys: ["Enter"],
      said: ["seven diamonds selected; fits on eight spades, column 2"] },
    { name: "each empty column a king fits", at: [2, 0], keys: ["Enter"],
      said: ["king hearts selected; fits on empty column 1, or empty column 5"] },
    { name: "a column and home", state: game({ 0: ["3S"], 1: ["2H"], 8: ["AH"] }), at: [1, 0], keys: ["Enter"],
      said: ["two hearts selected; fits on three spades, column 1, or home"] },
    { name: "home alone", state: game({ 11: ["AS"] }), at: [11, 0], keys: ["Enter"], said: ["ace spades selected; fits home"] },
    { name: "nowhere", at: [3, 2], keys: ["Enter"], said: ["jack hearts selected; fits nowhere"] },
    { name: "n on the only place it fits says that place again", at: [5, 0], keys: ["Enter", "n", "n"], sel: [5, 0],
      said: ["seven diamonds selected; fits on eight spades, column 2", "eight spades, column 2"] },
    { name: "n when it fits nowhere says so", at: [3, 2], keys: ["Enter", "n"], sel: [3, 2],
      said: ["jack hearts selected; fits nowhere", "jack hearts fits nowhere"] },
    { name: "m on a card that fits one pile makes the move, in one sentence", at: [5, 0], keys: ["m"], sel: null,
      said: ["seven diamonds onto eight spades, column 2"] },
    { name: "m on a card that fits several selects it and says where", at: [2, 0], keys: ["m"], sel: [2, 0],
      said: ["king hearts selected; fits on empty column 1, or empty column 5"] },
    { name: "m on a card that fits nowhere says so and selects nothing", at: [1, 2], keys: ["m"], sel: null,
      said: ["nine hearts and 1 more fits nowhere"] },
    { name: "m on a card that fits home alone sends it home", state: game({ 11: ["AS"] }), at: [11, 0], keys: ["m"], sel: null,
      said: ["ace spades home"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(c.state || keyed, c.at);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.deepEqual(await said(page), c.said);
      if (c.sel !== undefined) assert.deepEqual((await where(page)).sel, c.sel);
      assert.equal(await page.locator(".target").count(), 0, "no hint's mark");
      await done(page);
    });
  }
});

describe("h asks for the hint whatever is selected", () => {
  // The hint's first move here is the seven of diamonds onto the eight of spades in column 2; the
  // place starts on the king of hearts in column 3, which Enter selects.
  const cases = [
    { name: "with nothing selected", keys: ["h"] },
    { name: "with a card selected, whose selection the hint's card takes over", keys: ["Enter", "h"] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(keyed, [2, 0]);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.equal((await said(page)).at(-1), "hint: seven diamonds onto eight spades, column 2");
      assert.deepEqual(await where(page), { spot: [1, 3], sel: [5, 0] });
      assert.equal(await page.locator("#p1.target").count(), 1, "the destination is marked");
      await done(page);
    });
  }
});

describe("a refused destination says why and keeps the selection", () => {
  const cases = [
    { keys: ["3"], said: "cannot put seven diamonds on king hearts: same colour and not one lower" },
    { keys: ["1"], said: "cannot put seven diamonds on column 1: only a king goes on an empty column" },
    { keys: ["f", "f", "f", "f"], said: "cannot put seven diamonds on the diamonds home pile: home piles take the ace first, then the next of the same suit" },
    { keys: ["w"], said: "cannot put seven diamonds on the waste: cards come onto the waste only from the stock" },
    { at: [1, 3], keys: ["4"], said: "cannot put eight spades on jack hearts: not one lower" },
    { at: [1, 2], keys: ["f", "f"], said: "cannot put nine hearts on the hearts home pile: only a top card goes home" },
  ];
  for (const c of cases) {
    it(c.said, async () => {
      const at = c.at || [5, 0];
      const page = await openAt(keyed, at);
      await page.keyboard.press("Enter");
      for (const key of c.keys) await page.keyboard.press(key);
      await page.keyboard.press("Enter");
      assert.equal((await said(page)).at(-1), c.said);
      assert.deepEqual((await where(page)).sel, at);
      assert.equal(await page.locator("#board [aria-label*=selected]").count(), 1, "the selected place still says so");
      assert.equal(await page.evaluate(() => g.moves), 0);
      await done(page);
    });
  }
});

describe("every key answered", () => {
  const cases = [
    { key: "z", at: [5, 0], said: "nothing to undo" },
    { key: "u", at: [12, 37], said: "nothing here to send home" },
    { key: "u", at: [0, -1], said: "nothing here to send home" },
    { key: "u", at: [7, 0], said: "ace spades is home already" },
    { key: "u", at: [5, 0], said: "cannot send seven diamonds home" },
    { key: "Escape", at: [5, 0], said: "nothing selected" },
    { key: "n", at: [5, 0], said: "nothing selected" },
    { key: "m", at: [12, 37], said: "nothing here to move" },
    { key: "m", at: [0, -1], said: "nothing here to move" },
    { key: "Shift+KeyU", at: [5, 0], said: "cannot finish yet: 4 cards face down" },
    { key: "Shift+KeyU", at: [5, 0], state: game({}, { rest: 11 }), said: "cannot finish yet: 52 cards on the waste" },
    { key: "s", at: [12, 37], said: "stock, 38 cards" },
    { key: "ArrowLeft", at: [0, -1], said: "column 1, empty" },
  ];
  for (const c of cases) {
    it(`${c.key} on ${c.at}: "${c.said}"`, async () => {
      const page = await openAt(c.state || keyed, c.at);
      await page.keyboard.press(c.key);
      assert.deepEqual(await said(page), [c.said]);
      await done(page);
    });
  }
});

describe("Finish", () => {
  // The king of diamonds face down under the queen of spades in column 1, the kings of hearts and
  // spades alone in columns 2 and 3; every other card home but the queens of spades and diamonds.
  const closing = game({ 0: ["KD", "QS"], 1: ["KH"], 2: ["KS"], 7: upTo("JS"), 8: upTo("QH"), 9: upTo("KC"), 10: upTo("QD") },
    { hidden: [1, 0, 0, 0, 0, 0, 0], moves: 80, seconds: 300, score: 500 });

  it("is said once, with its key, as every card can go home; Shift+U finishes; the win dialog's button is read", async () => {
    const page = await openAt(closing, [0, 1]);
    for (const key of ["Enter", "2", "Enter", "1", "u"]) await page.keyboard.press(key);
    assert.deepEqual(await said(page), [
      "queen spades selected; fits on king hearts, column 2, or home",
      "queen spades onto king hearts, column 2; king diamonds turned up; every card can go home: Shift+U finishes",
      "king diamonds home",
    ]);
    await page.keyboard.press("Shift+KeyU");
    assert.equal(await page.evaluate(() => won() && panel.open), true);
    await page.clock.runFor(400);
    assert.equal(await page.locator("#panel [aria-live=polite]").textContent(), "You won! 85 moves, 5:00, 545 points. New game, Draw 1, current button");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "New game, Draw 1, current");
    await done(page);
  });
});

describe("dialogs", () => {
  // The toolbar button that opens each dialog, and the key or button that closes it without a
  // new deal.
  const closings = [
    { name: "Close on New game", opener: "fresh", close: page => page.click("#panel >> text=Close") },
    { name: "Got it on How to play", opener: "help", close: page => page.click("#panel >> text=Got it") },
    { name: "Enter on Got it", opener: "help", close: page => page.keyboard.press("Enter") },
    { name: "Escape on New game", opener: "fresh", close: page => page.keyboard.press("Escape") },
  ];
  for (const c of closings) {
    it(`${c.name}: the region is emptied as the dialog opens, nothing comes back on its close, and the focus returns to the button`, async () => {
      const page = await openAt(board, [11, 1]);
      await page.keyboard.press("Enter");
      assert.equal(await news(page), "jack spades selected; fits nowhere");
      await page.keyboard.press("Shift+Tab");
      if (c.opener === "fresh") for (let i = 0; i < 2; i++) await page.keyboard.press("Shift+Tab"); // Undo is disabled
      assert.equal(await activeId(page), c.opener);
      await page.keyboard.press("Enter");
      assert.equal(await news(page), "", "nothing stale in the region while the page is hidden behind the dialog");
      await c.close(page);
      await page.waitForFunction(id => document.activeElement.id === id, c.opener, { timeout: 5000 });
      assert.deepEqual(await said(page), ["jack spades selected; fits nowhere"], "no sentence inserted since");
      await done(page);
    });
  }

  const deals = [
    { name: "Enter on New game · Draw 1", draw: 1, pick: async page => page.keyboard.press("Enter") },
    { name: "a click on New game · Draw 3", draw: 3, pick: page => page.click("#panel >> text=New game · Draw 3") },
  ];
  for (const c of deals) {
    it(`${c.name} tells the new deal and gives the board the focus, on the first column's card`, async () => {
      const page = await openAt(board, [11, 1]);
      await page.click("#fresh");
      await c.pick(page);
      assert.deepEqual(await said(page), [`new game, Draw ${c.draw}, 24 cards in the stock`]);
      assert.equal(await activeId(page), "board");
      assert.deepEqual((await where(page)).spot, [0, 0]);
      await page.waitForFunction(() => !panel.open && document.activeElement === board, null, { timeout: 5000 }); // after the close event
      await done(page);
    });
  }

  it("a new deal from a page whose board never had the focus is told after the board's keys", async () => {
    const page = await open(browser);
    await page.click("#fresh");
    await page.click("#panel >> text=New game · Draw 1");
    assert.equal(await news(page), "new game, Draw 1, 24 cards in the stock");
    assert.equal(await activeId(page), "board");
    await done(page);
  });

  it("the win is told by a live region of the dialog once it is open, with its focused button, and leaves nothing in the page's region to replay", async () => {
    const page = await openAt(endgame, [11, 0]);
    await page.keyboard.press("u");
    assert.deepEqual(await page.evaluate(() => [panel.getAttribute("aria-label"), panel.getAttribute("aria-description")]),
      ["You won!", "97 moves, 4:05, 612 points"]);
    assert.equal(await page.locator("#panel [aria-live=polite]").textContent(), "", "the region is there before its sentence");
    await page.clock.runFor(400);
    assert.equal(await page.locator("#panel [aria-live=polite]").textContent(), "You won! 97 moves, 4:05, 612 points. New game, Draw 1, current button");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "New game, Draw 1, current");
    assert.equal(await news(page), "");
    await flown(page); // a key while the king flies home would only show the dialog
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.activeElement === board, null, { timeout: 5000 });
    assert.equal(await news(page), "");
    await done(page);
  });

  for (const draw of [1, 3]) {
    it(`the win of a Draw ${draw} game opens its dialog on the gold button; Enter deals Draw ${draw} with the place on the stock`, async () => {
      const page = await openAt({ ...endgame, draw }, [11, 0]);
      await page.keyboard.press("u");
      assert.deepEqual(await page.evaluate(() => [document.activeElement.className, document.activeElement.textContent]), ["gold", `New game · Draw ${draw}`]);
      await flown(page); // a key while the king flies home would only show the dialog
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !panel.open, null, { timeout: 5000 });
      assert.deepEqual(await page.evaluate(() => ({ draw: g.draw, moves: g.moves, focus: document.activeElement.id })), { draw, moves: 0, focus: "board" });
      assert.deepEqual((await where(page)).spot, [12, 23]);
      assert.equal((await said(page)).at(-1), `new game, Draw ${draw}, 24 cards in the stock`);
      await done(page);
    });
  }

  it("the New game dialog opens on the current variant's button", async () => {
    const page = await open(browser, { storage: [{ ...board, draw: 3 }, []] });
    await page.click("#fresh");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "New game, Draw 3, current");
    await done(page);
  });

  const buttons = [
    { name: "New game in a Draw 1 game", state: board, opener: "#fresh",
      tree: ['button "New game, Draw 1, current"', 'button "New game, Draw 3"', 'button "Close"'] },
    { name: "New game in a Draw 3 game", state: { ...board, draw: 3 }, opener: "#fresh",
      tree: ['button "New game, Draw 1"', 'button "New game, Draw 3, current"', 'button "Close"'] },
    { name: "How to play", state: board, opener: "#help", tree: ['button "Got it"'] },
  ];
  for (const c of buttons) {
    it(`the buttons of ${c.name} read naturally and name the current variant; their text stays`, async () => {
      const page = await open(browser, { storage: [c.state, []] });
      await page.click(c.opener);
      const tree = await page.locator("#panel").ariaSnapshot();
      assert.deepEqual(tree.split("\n").filter(line => line.includes("button")).map(line => line.match(/button "[^"]*"/)[0]), c.tree);
      await done(page);
    });
  }

  it("How to play keeps its text and tells keyboard play in its description", async () => {
    const page = await open(browser);
    await page.click("#help");
    const description = await page.getAttribute("#panel", "aria-description");
    assert.ok(description.startsWith("Build each suit from ace to king"), description);
    assert.match(description, /costs 15\. With the keyboard, Tab to the board\. Arrows move over it; 1 to 7 .* Enter or Space draws, picks up a card .* m moves a card where it fits, u sends it home, z undoes, h shows a hint, n goes where the selected card fits, and Escape drops the selection\. Shift\+S reads the whole board, Shift\+1 to 7, W or F a pile\. Shift\+U finishes once every card can go home\. The question mark says the keys again\.$/);
    await done(page);
  });
});

describe("the selected place", () => {
  const cases = [
    { name: "a column card with cards on it, after the ring leaves it and comes back", at: [1, 2], keys: ["Enter", "ArrowRight", "ArrowLeft", "ArrowUp", "ArrowUp"],
      place: "nine hearts, column 2, 2 face down, selected with 2 cards on it" },
    { name: "the waste's top card, after the ring leaves it and comes back", at: [11, 1], keys: ["Enter", "ArrowLeft", "ArrowRight"],
      place: "waste, jack spades, selected" },
    { name: "a card selected by the hint, reached by the keys", at: [5, 0], keys: ["h", "ArrowLeft", "ArrowLeft", "ArrowUp", "ArrowUp"],
      place: "nine hearts, column 2, 2 face down, selected with 2 cards on it" },
  ];
  for (const c of cases) {
    it(`says so: ${c.name}`, async () => {
      const page = await openAt(board, c.at);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.equal(await place(page), `- option "${c.place}"`);
      assert.equal(await page.locator("#board [aria-label*=selected]").count(), 1, "no other place says so");
      await done(page);
    });
  }

  const drops = [
    { name: "Escape", keys: ["Escape"] },
    { name: "Enter on it again", keys: ["Enter"] },
    { name: "a move elsewhere", keys: ["ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "Enter"] },
  ];
  for (const c of drops) {
    it(`drops the words with the selection: ${c.name}`, async () => {
      const page = await openAt(board, [1, 4]);
      await page.keyboard.press("Enter");
      assert.equal(await place(page), '- option "seven hearts, column 2, selected"');
      for (const key of c.keys) await page.keyboard.press(key);
      assert.equal(await page.locator("#board [aria-label*=selected]").count(), 0);
      await done(page);
    });
  }
});

describe("less noise", () => {
  // The board's places as the browser exposes them: name and selected state (true, false, or
  // none), and the names of any groups.
  async function exposed(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const options = nodes.filter(n => n.role?.value === "option").map(n => ({
      name: n.name.value, selected: n.properties?.find(p => p.name === "selected")?.value.value,
    }));
    return { options, groups: nodes.filter(n => n.role?.value === "group").map(n => n.name?.value) };
  }

  // The place at the ring is never exposed as not selected: no place carries aria-selected, so
  // the browser lets the selected state follow the ring, before a selection, during one and after
  // it (a place marked selected once would leave every other place "not selected" for good).
  it("the place at the ring is never read as not selected, before, during and after a selection; no column is a group", async () => {
    const page = await openAt(board, [1, 2]);
    const steps = [[], ["Enter"], ["ArrowUp"], ["Escape"], ["ArrowLeft"]];
    const rings = [];
    for (const keys of steps) {
      for (const key of keys) await page.keyboard.press(key);
      const { options, groups } = await exposed(page);
      assert.equal(options.length, 15, "six upper places, four empty columns and five face-up cards");
      assert.deepEqual(groups, [], "a column is named once, by its cards");
      assert.deepEqual(options.filter(o => /face up/.test(o.name)), []);
      rings.push(options.filter(o => o.selected !== false).map(o => [o.name, o.selected]));
    }
    assert.deepEqual(rings, [
      [["nine hearts, column 2, 2 face down", true]],
      [["nine hearts, column 2, 2 face down, selected with 2 cards on it", true]],
      [["waste, jack spades", true]],
      [["waste, jack spades", true]],
      [["stock, 5 cards", true]],
    ]);
    await done(page);
  });
});

describe("the keys told", () => {
  const keysSaid = "Arrows move over the board; 1 to 7 go to a column, w to the waste, s to the stock, f home. Enter draws, picks up a card or puts it down; " +
    "m moves a card where it fits, u sends it home; z undoes the last move, h shows a hint. Shift+1 to 7, W or F reads that pile, Shift+S the whole board. " +
    "Question mark says these keys again.";

  it("the board tells its keys as it first takes the focus, and not again", async () => {
    const page = await open(browser);
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => said.push(news.textContent)).observe(news, { childList: true });
    });
    await page.focus("#help");
    await page.keyboard.press("Tab");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Tab");
    assert.equal(await activeId(page), "board");
    const told = await page.evaluate(() => said);
    assert.equal(told.length, 1);
    assert.equal(told[0], keysSaid);
    await done(page);
  });

  it("the question mark says them again, and leaves the place", async () => {
    const page = await openAt(keyed, [3, 2]);
    for (let i = 0; i < 2; i++) await page.keyboard.press("Shift+Slash");
    assert.deepEqual(await said(page), [keysSaid, keysSaid]);
    assert.deepEqual((await where(page)).spot, [3, 2]);
    await done(page);
  });

  it("the footer's items are read as separate items of a list", async () => {
    const page = await open(browser);
    assert.equal(await page.locator("footer").ariaSnapshot(), [
      "- list:",
      "  - listitem: Drag or tap to move",
      "  - listitem: Tab to the board, arrows to move over it",
      "  - listitem: 1 to 7, w, s, f go to a column, the waste, the stock, home",
      "  - listitem: Enter or Space acts as a tap",
      "  - listitem: m moves a card where it fits",
      "  - listitem: u sends a card home",
      "  - listitem: z undo",
      "  - listitem: h hint",
      "  - listitem: n goes where the selected card fits",
      "  - listitem: Esc clears the selection",
      "  - listitem: Home, End go to a column's ends",
      "  - listitem: Shift+1 to 7, W, F read a pile",
      "  - listitem: Shift+S reads the board",
      "  - listitem: Shift+U finishes once every card can go home",
      '  - listitem: "? says the keys"',
    ].join("\n"));
    await done(page);
  });
});
