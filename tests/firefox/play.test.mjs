// Play in Firefox by real mouse and touch input: tap to move, a drag with its glow, the double tap
// home, the stock, the win and its dialog; and by the keyboard, the moves and the hint.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, game, setGame, getGame, upTo, dialog } from "../page/harness.mjs";
import { tap, tapOn, card, pile, grip, centre, landing, settled, hold, piles } from "../page/pointer.mjs";
import { launch, open, done, pointer } from "./firefox.mjs";
import { flown } from "../page/flights.mjs";

const browser = useBrowser(launch);

// A king with a queen on it, a nine on two face-down cards, an ace alone and an eight on the
// waste; the other cards are in the stock.
const fixture = game({ 0: ["KS", "QH"], 1: ["5C", "10D", "9C"], 3: ["AS"], 11: ["8H"] }, { hidden: [0, 2, 0, 0, 0, 0, 0] });

// Opens the page on `state` with a pointer of the given kind.
async function setUp(kind, state = fixture) {
  const page = await open(browser, { stillClock: true });
  await setGame(page, state);
  return [page, await pointer(page, kind)];
}

for (const kind of ["mouse", "touch"]) {
  describe(`play by ${kind}`, () => {
    it("a tap selects the waste's eight and a tap on the nine moves it there", async () => {
      const [page, p] = await setUp(kind);
      await tapOn(page, p, [11, 0]);
      assert.deepEqual(await page.evaluate(() => [sel, $(".chosen") === $("#p11 > .card")]), [[11, 0], true]);
      await tapOn(page, p, [1, 2]);
      assert.deepEqual(await piles(page, [1, 11]), { 1: ["5C", "10D", "9C", "8H"], 11: [] });
      await done(page);
    });

    it("a drag of the king and queen lights the empty column under the pointer and drops them there", async () => {
      const [page, p] = await setUp(kind);
      const from = await grip(page, card(0, 0)), to = await centre(page, pile(2));
      await p.down(from.x, from.y);
      for (let k = 1; k <= 4; k++) await p.move(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
      await page.waitForFunction(() => $(".landing"));
      assert.equal(await landing(page), "p2");
      const moving = await page.evaluate(() => [...document.querySelectorAll(".moving")].map(c => c.parentNode.id + "/" + c.dataset.n));
      assert.deepEqual(moving, ["p0/0", "p0/1"]);
      await hold(page);
      await p.up();
      assert.deepEqual(await piles(page, [0, 2]), { 0: [], 2: ["KS", "QH"] });
      await settled(page);
      await done(page);
    });

    it("a double tap sends the ace home", async () => {
      const [page, p] = await setUp(kind);
      await tapOn(page, p, [3, 0]);
      await tapOn(page, p, [3, 0]);
      assert.deepEqual(await piles(page, [3, 7]), { 3: [], 7: ["AS"] });
      assert.equal((await getGame(page)).g.score, 10);
      await done(page);
    });

    it("a tap on the stock draws three in Draw 3, and a tap on the empty stock turns the waste over", async () => {
      const state = game({ 12: ["2D", "3D", "4D"] }, { rest: 11, draw: 3 });
      const [page, p] = await setUp(kind, state);
      await tapOn(page, p, [12, 2]);
      const drawn = await page.evaluate(() => ({
        stock: g.p[12].length,
        shown: [...document.querySelectorAll("#p11 > .card")].map(c => c.style.left),
      }));
      assert.deepEqual(drawn, { stock: 0, shown: ["0%", "43%", "86%"] });
      await tapOn(page, p, [12, null]);
      const { g } = await getGame(page);
      assert.deepEqual([g.p[11].length, g.p[12].length], [0, 52]);
      await done(page);
    });
  });
}

describe("the win", () => {
  it("the last card home by double tap opens the win dialog, whose button deals a new game", async () => {
    const state = game({ 0: ["KD"], 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("QD") },
      { score: 510, seconds: 83 });
    const [page, p] = await setUp("mouse", state);
    await tapOn(page, p, [0, 0]);
    await tapOn(page, p, [0, 0]);
    assert.deepEqual(await dialog(page), {
      open: true, title: "You won!", text: "1 moves · 1:23 · 520 points",
      buttons: [["New game · Draw 1", "gold"], ["New game · Draw 3", ""], ["Close", ""]],
    });
    const { left, right, top, bottom } = await page.$eval("#panel", el => el.getBoundingClientRect().toJSON());
    assert.ok(left > 0 && right < 1200 && top > 0 && bottom < 800, "the dialog lies inside the window");
    await flown(page); // a tap while the king flies home would only show the dialog
    await tap(p, await centre(page, "#panel button:nth-of-type(2)"));
    const after = await page.evaluate(() => ({ open: panel.open, draw: g.draw, moves: g.moves, stock: g.p[12].length }));
    assert.deepEqual(after, { open: false, draw: 3, moves: 0, stock: 24 });
    await done(page);
  });
});

describe("the keyboard", () => {
  it("Tab reaches the board; arrows, Enter and u move cards, with the place and the spoken sentence kept", async () => {
    const [page] = await setUp("mouse");
    await page.focus("#help");
    await page.keyboard.press("Tab");
    const keys = ["ArrowRight", "Enter", "ArrowDown", "Enter", "ArrowUp", "ArrowUp", "ArrowDown", "ArrowRight", "ArrowRight", "u"];
    for (const key of keys) await page.keyboard.press(key);
    assert.deepEqual(await piles(page, [1, 3, 7, 11]), { 1: ["5C", "10D", "9C", "8H"], 3: [], 7: ["AS"], 11: [] });
    const after = await page.evaluate(() => ({ focus: document.activeElement.id, spot, news: $("#news").textContent }));
    assert.deepEqual(after, { focus: "board", spot: [3, -1], news: "ace spades home" }, "the place stays on the pile the card left");
    await done(page);
  });
});

describe("the hint by the keyboard", () => {
  it("h with a card selected asks for the hint: its card is selected and its destination marked and made the place", async () => {
    const [page] = await setUp("mouse");
    await page.focus("#help");
    await page.keyboard.press("Tab");
    for (const key of ["ArrowRight", "Enter"]) await page.keyboard.press(key); // selects the eight of hearts on the waste
    const hinted = await page.evaluate(() => hintMove());
    assert.notDeepEqual(hinted.slice(0, 2), [11, 0], "the hint's card is another than the selected one");
    await page.keyboard.press("h");
    const { news, ...after } = await page.evaluate(() => ({ sel, pile: spot[0], marked: $(".target")?.id, news: $("#news").textContent }));
    assert.deepEqual(after, { sel: hinted.slice(0, 2), pile: hinted[2], marked: "p" + hinted[2] });
    assert.match(news, /^hint: /);
    await done(page);
  });
});
