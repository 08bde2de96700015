// Takes the screenshots of the documentation from the real browser: a drag in progress, with its
// destination glowing gold under the lifted cards (docs/drag.png), and a selected card
// (docs/selected.png). Run by `make screenshots`. The page's clock stands still, so the shots
// show the fixture's time and nothing else changes between runs.
import { mkdir } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { launch, pageUrl, game, setGame } from "./harness.mjs";
import { pointer, tap, card, grip } from "./pointer.mjs";

const docs = fileURLToPath(new URL("../../docs/", import.meta.url));

// A Draw 3 game under way: a few cards home, runs in the columns, three cards on the waste.
const fixture = game({
  0: ["KH", "QC", "JD"], 1: ["5D", "9S"], 2: ["3D", "QD", "10H", "9C", "8H", "7S"], 3: ["6C", "4H", "JS", "10D"],
  4: ["2D", "7D", "KC", "5S", "QS"], 5: ["4C", "6H", "8C", "3S", "9D", "6S", "5H"], 6: ["AD", "JC", "10C", "KD"],
  7: ["AS", "2S"], 8: ["AH"], 9: ["AC", "2C", "3C"], 11: ["JH", "2H", "4D"],
}, { hidden: [0, 1, 2, 2, 4, 5, 3], score: 85, moves: 47, seconds: 312, draw: 3 });

// A page on the fixture, with its clock stopped before the page's script runs.
async function board(browser) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  await context.clock.install();
  await context.clock.pauseAt(new Date("2030-01-01T00:00:00Z"));
  const page = await context.newPage();
  await page.goto(pageUrl);
  await setGame(page, fixture);
  return page;
}

// The run from the eight of hearts held over the nine of spades of the next column.
async function dragShot(browser) {
  const page = await board(browser);
  const mouse = await pointer(page, "mouse");
  const from = await grip(page, card(2, 4)), to = await grip(page, card(1, 1));
  await mouse.down(from.x, from.y);
  await mouse.move(from.x - 20, from.y + 10);
  await mouse.move(to.x + 14, to.y + 44);
  await page.screenshot({ path: docs + "drag.png" });
  await mouse.up();
  await page.context().close();
}

// The waste's top card, selected by a tap.
async function selectedShot(browser) {
  const page = await board(browser);
  await tap(await pointer(page, "mouse"), await grip(page, card(11, 2)));
  await page.screenshot({ path: docs + "selected.png" });
  await page.context().close();
}

await mkdir(docs, { recursive: true });
const browser = await launch();
try {
  await dragShot(browser);
  await selectedShot(browser);
} finally {
  await browser.close();
}
