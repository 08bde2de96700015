// What assistive technology gets from the page: the places of the board named in words, the one
// sentence spoken after each action, the dialogs named and described, all read from the browser's
// accessibility tree; and axe-core's rules, on the board as dealt, played and in forced colours.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { useBrowser, open, openAt as openOn, done, game, upTo, endgame } from "./harness.mjs";
import { flown } from "./flights.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const browser = useBrowser();

// The board of the examples: columns 2 empty and 4 with two face-down cards under a run, the
// hearts home pile up to the four, the jack of spades on the waste, twelve cards in the stock and
// all the others face down under column 7.
const named = game({
  3: ["2C", "3C", "9H", "8S", "7H"], 8: upTo("4H"), 11: ["5C", "JS"],
  12: ["AS", "2S", "3S", "4S", "5S", "6S", "7S", "9S", "10S", "QS", "KS", "AC"],
}, { hidden: [0, 0, 0, 2, 0, 0, 28], rest: 6 });

// Opens `state` with the keyboard's place at (a, n), the focus on the board.
const openAt = (state, at, options) => openOn(browser, state, at, options);

// The accessibility tree's account of the keyboard's place: its role and name, and whether it is
// selected (the card's own signs follow in the tree, after the name), and of the live region.
const place = async page => (await page.locator("#board [data-focus]").ariaSnapshot()).split(":")[0];
const spoken = async page => (await page.locator("#news").ariaSnapshot()).match(/^- paragraph: "?(.*?)"?$/)[1];

describe("places in words", () => {
  const cases = [
    { at: [3, 2], name: "nine hearts, column 4, 2 face down" },
    { at: [3, 4], name: "seven hearts, column 4" },
    { at: [12, 11], name: "stock, 12 cards" },
    { at: [11, 1], name: "waste, jack spades" },
    { at: [8, 3], name: "hearts home pile, up to four" },
    { at: [1, -1], name: "column 2, empty" },
    { at: [7, -1], name: "spades home pile, empty" },
  ];
  for (const c of cases) {
    it(`"${c.name}"`, async () => {
      const page = await openAt(named, c.at);
      assert.equal(await place(page), `- option "${c.name}"`);
      await done(page);
    });
  }

  it("never names a face-down card by its face, and hides the decorative signs and icons", async () => {
    const page = await openAt(named, [3, 2]);
    const tree = await page.locator("body").ariaSnapshot();
    assert.doesNotMatch(tree, /two clubs|three clubs/);
    assert.match(tree, /- listbox "Board":\n\s+- option "stock, 12 cards"/);
    assert.doesNotMatch(tree, /- group/, "a column is named once, by its cards");
    assert.match(tree, /- heading "Orvane Solitaire"/);
    assert.match(tree, /- button "New game"/);
    assert.match(tree, /- button "Undo" \[disabled\]/);
    await done(page);
  });
});

describe("a sentence after each action", () => {
  // The six of spades on a face-down four of diamonds in column 7, the seven of diamonds alone in
  // column 6, the jack of spades on the waste, four cards in the stock, the rest face down under
  // column 1 with the king of diamonds on top.
  const play = game({ 5: ["7D"], 6: ["4D", "6S"], 11: ["2H", "JS"], 12: ["5C", "QH", "3C", "8D"] },
    { hidden: [42, 0, 0, 0, 0, 0, 1], rest: 0 });
  const threes = { ...play, draw: 3 };
  const cases = [
    { name: "a draw in Draw 1", state: play, at: [12, 3], keys: ["Enter"], news: "drew eight diamonds", place: "stock, 3 cards" },
    { name: "a draw in Draw 3, the top card last", state: threes, at: [12, 3], keys: ["Enter"],
      news: "drew eight diamonds, three clubs and queen hearts", place: "stock, 1 card" },
    { name: "a recycle", state: game({}, { rest: 11 }), at: [12, -1], keys: ["Enter"],
      news: "turned the waste over: 52 cards back in the stock", place: "stock, 52 cards" },
    { name: "a move that turns a card up", state: play, at: [6, 1], keys: ["Enter", "ArrowLeft", "Enter"],
      news: "six spades onto seven diamonds, column 6; four diamonds turned up",
      place: "seven diamonds, column 6" },
    { name: "a move refused, which says why and leaves the card there unselected", state: play, at: [11, 1],
      keys: ["Enter", "ArrowDown", ...Array(5).fill("ArrowRight"), "Enter"],
      news: "cannot put jack spades on six spades: same colour and not one lower",
      place: "six spades, column 7, 1 face down" },
    { name: "a move refused onto an empty column", state: play, at: [11, 1], keys: ["Enter", "ArrowDown", "Enter"],
      news: "cannot put jack spades on column 2: only a king goes on an empty column", place: "column 2, empty" },
    { name: "a send home refused", state: play, at: [5, 0], keys: ["u"], news: "cannot send seven diamonds home" },
    { name: "an undo", state: play, at: [6, 1], keys: ["Enter", "ArrowLeft", "Enter", "z"],
      news: "took back six spades to column 7; four diamonds turned face down",
      place: "seven diamonds, column 6" },
    { name: "a hint, whose destination becomes the keyboard's place", state: play, at: [12, 3], keys: ["h"],
      news: "hint: king diamonds onto column 2", place: "column 2, empty" },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await openAt(c.state, c.at);
      for (const key of c.keys) await page.keyboard.press(key);
      assert.equal(await spoken(page), c.news);
      if (c.place) assert.equal(await place(page), `- option "${c.place}"`);
      await done(page);
    });
  }
});

describe("the board in words, for browse mode", () => {
  const lines = [
    "waste: jack spades; stock: 12 cards",
    "home: spades empty, hearts four, clubs empty, diamonds empty",
    "column 1: empty", "column 2: empty", "column 3: empty",
    "column 4: 2 face down, nine hearts, eight spades, seven hearts",
    "column 5: empty", "column 6: empty", "column 7: 28 face down, king diamonds",
  ];
  const text = page => page.locator("#words").ariaSnapshot();
  const tree = list => ['- heading "The board in words" [level=2]', "- list:", ...list.map(l => `  - listitem: "${l}"`),
    '- button "Back to the board"'].join("\n");

  it("reads the piles in words, kept in line with the board, hidden from the eye", async () => {
    const page = await openAt(named, [12, 11]);
    assert.equal(await text(page), tree(lines));
    assert.deepEqual(await page.locator("#words").boundingBox().then(b => [b.width, b.height]), [1, 1]);
    await page.keyboard.press("Enter"); // draws the ace of clubs
    assert.equal(await text(page), tree(["waste: ace clubs; stock: 11 cards", ...lines.slice(1)]));
    await done(page);
  });

  for (const key of ["Enter", "Tab"]) {
    it(`${key} from its button brings the player back to the board`, async () => {
      const page = await openAt(named, [3, 2]);
      await page.focus("#words button");
      await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.activeElement.id), "board");
      assert.equal(await place(page), '- option "nine hearts, column 4, 2 face down"');
      await done(page);
    });
  }
});

// The dialog as the accessibility tree has it: its role, name and description.
async function dialogNode(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const node = nodes.find(n => n.role?.value === "dialog");
  return { name: node.name?.value, description: node.description?.value };
}

const dialogs = [
  { name: "New game", state: named, open: page => page.click("#fresh"),
    description: "Starting a new deal replaces this game." },
  { name: "How to play", state: named, open: page => page.click("#help"),
    description: "Build each suit from ace to king in the four upper piles. Stack cards below in descending order, alternating red and black." },
  { name: "You won!", state: endgame, open: async page => {
    await page.evaluate(() => focusOn(11, 0));
    await page.focus("#help");
    await page.keyboard.press("Tab");
    await page.keyboard.press("u");
  }, description: "97 moves, 4:05, 612 points" },
];

describe("dialogs", () => {
  for (const d of dialogs) {
    it(`${d.name} is named by its title and described by its message; closed, it leaves the focus on the page`, async () => {
      const page = await open(browser, { storage: [d.state, []] });
      await d.open(page);
      const node = await dialogNode(page);
      assert.equal(node.name, d.name);
      assert.ok(node.description.startsWith(d.description), node.description);
      await page.keyboard.press("Escape");
      assert.notEqual(await page.evaluate(() => document.activeElement.tagName), "BODY");
      await done(page);
    });
  }

  it("a dialog opened while nothing held the focus leaves the focus on the board when it closes", async () => {
    const page = await open(browser, { storage: [endgame, []] });
    await page.evaluate(() => move(11, 0, 10)); // the winning move, as a drop by a finger makes it
    assert.equal(await page.evaluate(() => [panel.open, document.activeElement.tagName]).then(String), "true,BUTTON");
    await flown(page); // a key while the king flies home would only show the dialog
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.activeElement === board, null, { timeout: 5000 }); // the close event comes as a task of its own
    await done(page);
  });

  it("a button that becomes disabled while focused hands the focus to the board", async () => {
    const page = await open(browser, { storage: [named, [named]] });
    await page.focus("#undo");
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => [$("#undo").disabled, document.activeElement.id]).then(String), "true,board");
    await done(page);
  });
});

// axe-core's rules on the whole page. The cards' visible corner labels ("9♥︎") name the same
// card as its name in words ("nine of hearts, …"), which the label-in-name rule compares as plain
// text and cannot match, so that one rule is left out for the board's places.
async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  const result = await page.evaluate(() => axe.run(document, { rules: { "label-content-name-mismatch": { enabled: false } } }));
  return result.violations.map(v => `${v.id}: ${v.nodes.map(n => n.target.join(" ")).join(", ")}`);
}

describe("axe-core", () => {
  const cases = [
    { name: "a fresh deal", act: async () => {} },
    { name: "a card selected by the keyboard", act: async page => {
      await page.focus("#help");
      await page.keyboard.press("Tab");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
    } },
    ...dialogs.map(d => ({ name: `the ${d.name} dialog open`, state: d.state, act: d.open })),
    { name: "forced colours with a card selected", forced: true, act: async page => {
      await page.focus("#help");
      await page.keyboard.press("Tab");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
    } },
  ];
  for (const c of cases) {
    it(`finds nothing with ${c.name}`, async () => {
      // axe-core paces its checks with timers, which the stopped clock would hold back.
      const page = await open(browser, { storage: c.state && [c.state, []], clock: false });
      if (c.forced) await page.emulateMedia({ forcedColors: "active" });
      await c.act(page);
      assert.ok(await page.locator("#board [role=option]").count() >= 13, "the board exposes its places");
      assert.deepEqual(await axeViolations(page), []);
      await done(page);
    });
  }
});

describe("forced colours", () => {
  it("keep suits apart and show card edges, empty piles, the selection, the hint, the glow and the focus, each its own way", async () => {
    const page = await openAt(named, [11, 1]);
    await page.emulateMedia({ forcedColors: "active" });
    await page.keyboard.press("h"); // selects the king of diamonds and marks the empty first column
    const look = await page.evaluate(() => {
      const style = (el, pseudo) => getComputedStyle(el, pseudo);
      const red = board.querySelector(".card.red"), black = board.querySelector(".card:not(.red):not(.back)");
      const glow = board.querySelector("#p1");
      glow.classList.add("landing");
      const ring = style(placeElement(...spot), "::after");
      return {
        suits: style(red).color !== style(black).color,
        edge: style(black).borderTopStyle,
        empty: style($("#p1")).borderTopStyle,
        chosen: style($(".chosen")).outlineStyle,
        target: style($(".target")).outlineStyle,
        landing: style(glow).outlineStyle,
        focus: [ring.content, ring.borderTopStyle],
      };
    });
    assert.deepEqual(look, {
      suits: true, edge: "solid", empty: "dashed", chosen: "solid", target: "dashed", landing: "double", focus: ['""', "dotted"],
    });
    await done(page);
  });
});
