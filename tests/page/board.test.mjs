// The board view: the cells and piles a render builds, the card faces, the fans and the counters.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, game, setGame, code, upTo, rankNames } from "./harness.mjs";

const VS = "\uFE0E";
const browser = useBrowser();

// Every board cell as {id, cls, a, label, cards: [{cls, n, top, left}], badge, margin}.
function readBoard(page) {
  return page.evaluate(() => [...board.children].map(cell => ({
    id: cell.id,
    cls: cell.className,
    a: cell.dataset.a,
    label: [...cell.childNodes].filter(n => n.nodeType === 3).map(n => n.data).join(""),
    cards: [...cell.querySelectorAll(".card")].map(c => ({ cls: c.className, n: c.dataset.n, top: c.style.top, left: c.style.left })),
    badge: cell.querySelector("span:not(.card span)")?.textContent,
    margin: cell.style.marginBottom,
  })));
}

describe("a fresh deal on the board", () => {
  it("has fourteen cells: stock, waste, spacer, four home piles, seven columns", async () => {
    const page = await open(browser);
    const cells = await readBoard(page);
    assert.deepEqual(cells.map(c => c.id), ["p12", "p11", "", "p7", "p8", "p9", "p10", "p0", "p1", "p2", "p3", "p4", "p5", "p6"]);
    const spacer = await page.evaluate(() => board.children[2].outerHTML);
    assert.equal(spacer, "<div></div>");
    for (const cell of cells.filter(c => c.id)) {
      assert.equal(cell.cls, "pile");
      assert.equal(cell.a, cell.id.slice(1));
    }
    const [stock, waste, , ...rest] = cells;
    assert.deepEqual(stock.cards, [{ cls: "card back", n: "23", top: "", left: "" }]);
    assert.equal(stock.badge, "24");
    assert.deepEqual([waste.label, waste.cards.length], ["", 0]);
    assert.deepEqual(rest.slice(0, 4).map(h => h.label), ["♠", "♥", "♣", "♦"].map(s => s + VS));
    for (const [i, column] of rest.slice(4).entries()) {
      assert.deepEqual(column.cards.map(c => c.n), [...Array(i + 1).keys()].map(String));
      assert.deepEqual(column.cards.map(c => c.cls === "card back"), [...Array(i).fill(true), false]);
    }
    await done(page);
  });

  it("gives a face-up card its face, red ink for hearts and diamonds, and a back no content", async () => {
    const page = await open(browser);
    await setGame(page, game({ 0: ["9S", "8H"], 1: ["KD"] }, { hidden: [1, 0, 0, 0, 0, 0, 0] }));
    const cards = await page.evaluate(() => [...document.querySelectorAll("#p0 .card, #p1 .card")]
      .map(c => ({ cls: c.className, html: c.innerHTML })));
    const faces = await page.evaluate(cs => cs.map(face), [code("8H"), code("KD")]);
    assert.deepEqual(cards, [
      { cls: "card back", html: "" },
      { cls: "card red", html: faces[0] },
      { cls: "card red", html: faces[1] },
    ]);
    await done(page);
  });
});

describe("card faces", () => {
  const pipTable = {
    2: "50,27 50,73",
    3: "50,27 50,73 50,50",
    4: "30,27 70,27 30,73 70,73",
    5: "30,27 70,27 30,73 70,73 50,50",
    6: "30,27 70,27 30,50 70,50 30,73 70,73",
    7: "30,27 70,27 30,50 70,50 30,73 70,73 50,38",
    8: "30,27 70,27 30,50 70,50 30,73 70,73 50,38 50,62",
    9: "30,24 70,24 30,41 70,41 30,59 70,59 30,76 70,76 50,50",
    10: "30,24 70,24 30,41 70,41 30,59 70,59 30,76 70,76 50,32 50,68",
  };

  // Each face taken apart: corner labels, pips as "x,y", and the centre's text.
  async function faces(page) {
    return page.evaluate(() => [...Array(52).keys()].map(c => {
      const el = document.createElement("div");
      el.innerHTML = face(c);
      const parts = [...el.childNodes];
      return {
        labels: [parts[0], parts.at(-1)].map(p => p.tagName + ":" + p.textContent),
        pips: [...el.querySelectorAll("i")].map(i => parseFloat(i.style.left) + "," + parseFloat(i.style.top)),
        pipText: [...el.querySelectorAll("i")].map(i => i.textContent),
        centre: parts.slice(1, -1).map(p => p.nodeType === 3 ? p.data : p.outerHTML).join(""),
      };
    }));
  }

  it("labels every card in both corners and draws its pips, ace sign or crown", async () => {
    const page = await open(browser);
    const all = await faces(page);
    for (const [c, f] of all.entries()) {
      const s = "♠♥♣♦"[Math.floor(c / 13)] + VS, r = c % 13;
      assert.deepEqual(f.labels, ["B:" + rankNames[r] + s, "B:" + rankNames[r] + s]);
      if (r === 0) assert.deepEqual([f.centre, f.pips], [s, []]);
      else if (r >= 10) {
        const ink = c >= 13 && c < 26 || c >= 39 ? "#c3293e" : "#172740";
        assert.equal(f.centre, `<div style="text-align:center;font:5cqw/.86 Georgia;color:#b2823a">♛${VS}<br><span style="color:${ink}">${s}</span></div>`);
      } else {
        assert.equal(f.pips.join(" "), pipTable[r + 1], `pips of ${rankNames[r]}`);
        assert.deepEqual(f.pipText, Array(r + 1).fill(s));
      }
    }
    await done(page);
  });
});

describe("fans", () => {
  // Three face-down and two face-up cards: face-down steps of 1.85cqw, face-up steps by width.
  const column = game({ 0: ["2S", "3S", "4S", "9H", "8C"] }, { hidden: [3, 0, 0, 0, 0, 0, 0] });
  const cases = [
    { width: 631, tops: ["0cqw", "1.85cqw", "3.7cqw", "5.55cqw", "9.2cqw"], narrowRules: false },
    { width: 630, tops: ["0cqw", "1.85cqw", "3.7cqw", "5.55cqw", "12.35cqw"], narrowRules: true },
  ];
  for (const { width, tops, narrowRules } of cases) {
    it(`offsets column cards at an inner width of ${width} px`, async () => {
      const page = await open(browser, { width });
      await setGame(page, column);
      const [p0, p1] = (await readBoard(page)).slice(7, 9);
      assert.deepEqual(p0.cards.map(c => c.top), tops);
      assert.equal(p0.margin, tops.at(-1));
      assert.equal(p1.margin, "", "an empty column has no margin");
      const labelDisplay = await page.evaluate(() => getComputedStyle(document.querySelector("small")).display);
      assert.equal(labelDisplay, narrowRules ? "inline" : "block");
      await done(page);
    });
  }

  const wasteCases = [
    { name: "Draw 3 shows the top three of five", draw: 3, waste: 5, shown: [["2", "0%"], ["3", "43%"], ["4", "86%"]] },
    { name: "Draw 3 shows both of two", draw: 3, waste: 2, shown: [["0", "0%"], ["1", "43%"]] },
    { name: "Draw 1 shows only the top card", draw: 1, waste: 5, shown: [["4", "0%"]] },
  ];
  for (const { name, draw, waste, shown } of wasteCases) {
    it(`fans the waste: ${name}`, async () => {
      const page = await open(browser);
      const cards = ["AS", "2S", "3S", "4S", "5S"].slice(0, waste);
      await setGame(page, game({ 11: cards }, { draw }));
      const pile = (await readBoard(page))[1];
      assert.deepEqual(pile.cards.map(c => [c.n, c.left]), shown);
      assert.ok(pile.cards.every(c => c.cls === "card" && c.top === ""));
      await done(page);
    });
  }
});

describe("piles at their limits", () => {
  it("shows a full home pile's king, a one-card stock's badge and an empty stock's arrow", async () => {
    const page = await open(browser);
    const spades = upTo("KS");
    await setGame(page, game({ 7: spades, 12: ["AH"] }, { rest: 11 }));
    let [stock, , , home] = await readBoard(page);
    assert.deepEqual(home.cards.map(c => [c.n, c.cls]), [["12", "card"]]);
    assert.deepEqual([stock.cards.length, stock.badge], [1, "1"]);
    await setGame(page, game({ 7: spades }, { rest: 11 }));
    [stock] = await readBoard(page);
    assert.deepEqual([stock.label, stock.cards.length, stock.badge], ["↻", 0, undefined]);
    await done(page);
  });
});

describe("status bar", () => {
  it("writes the time as minutes and two-digit seconds", async () => {
    const page = await open(browser);
    const shown = await page.evaluate(() => [0, 59, 65, 3600, 6000].map(s => {
      g.seconds = s;
      clock();
      return $("#time").textContent;
    }));
    assert.deepEqual(shown, ["0:00", "0:59", "1:05", "60:00", "100:00"]);
    await done(page);
  });

  it("shows a negative score with a hyphen-minus and the variant as Draw 3", async () => {
    const page = await open(browser);
    await setGame(page, game({}, { score: -15, moves: 7, draw: 3 }));
    const texts = await page.evaluate(() => ["score", "moves", "mode"].map(id => $("#" + id).textContent));
    assert.deepEqual(texts, ["-15", "7", "Draw 3"]);
    await done(page);
  });
});

describe("won and finishable", () => {
  const allHome = { 7: upTo("KS"), 8: upTo("KH"), 9: upTo("KC"), 10: upTo("KD") };
  const kingsOut = { 7: upTo("QS"), 8: upTo("QH"), 9: upTo("QC"), 10: upTo("QD") };
  const cases = [
    { name: "every home pile full", state: game(allHome), won: true, finishable: false },
    { name: "the kings in the columns, waste and stock empty", state: game({ ...kingsOut, 0: ["KS"], 1: ["KH"], 2: ["KC"], 3: ["KD"] }), won: false, finishable: true },
    { name: "one card in the waste", state: game({ ...kingsOut, 0: ["KS"], 1: ["KH"], 2: ["KC"] }, { rest: 11 }), won: false, finishable: true },
    { name: "two cards in the waste", state: game({ ...kingsOut, 0: ["KS"], 1: ["KH"] }, { rest: 11 }), won: false, finishable: false },
    { name: "a card in the stock", state: game({ ...kingsOut, 0: ["KS"], 1: ["KH"], 2: ["KC"] }), won: false, finishable: false },
    { name: "a face-down card", state: game({ ...kingsOut, 0: ["KS", "KH"], 2: ["KC"] }, { rest: 11, hidden: [1, 0, 0, 0, 0, 0, 0] }), won: false, finishable: false },
  ];
  it("tell a won game and one that can be finished automatically", async () => {
    const page = await open(browser);
    for (const c of cases) {
      const answer = await page.evaluate(s => { g = s; return { won: won(), finishable: finishable() }; }, c.state);
      assert.deepEqual(answer, { won: c.won, finishable: c.finishable }, c.name);
    }
    await done(page);
  });
});
