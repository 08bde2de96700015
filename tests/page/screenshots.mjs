// Takes the pictures of the documentation from the real browser: the board (docs/board.jpg), a drag
// in progress with its destination glowing gold under the lifted cards (docs/drag.jpg), a
// selected card (docs/selected.jpg), a card in flight (docs/flight.jpg), Finish under way
// (docs/finish.jpg) and the win's celebration (docs/celebration.jpg). Run by `make screenshots`. The page's clock stands still, so the pictures
// show the fixture's time and nothing changes between runs.
import { mkdir } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { launch, pageUrl, setGame } from "./harness.mjs";
import { pointer, tap, card, grip } from "./pointer.mjs";
import { midGame, finishGame } from "./fixtures.mjs";
import { random } from "./seeded.mjs";
import { endgame, winByTaps } from "./celebrating.mjs";

const docs = fileURLToPath(new URL("../../docs/", import.meta.url));

// A page on the fixture, with its clock stopped before the page's script runs.
async function board(browser) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  await context.clock.install();
  await context.clock.pauseAt(new Date("2030-01-01T00:00:00Z"));
  const page = await context.newPage();
  await page.goto(pageUrl);
  await setGame(page, midGame, [midGame]);
  return page;
}

// The noise texture makes lossless pictures large; these are for reading, not for comparing.
function shoot(page, name) {
  return page.screenshot({ path: docs + name, quality: 85 });
}

async function boardShot(browser) {
  const page = await board(browser);
  await shoot(page, "board.jpg");
  await page.context().close();
}

// The run from the eight of hearts held over the nine of spades of the next column.
async function dragShot(browser) {
  const page = await board(browser);
  const mouse = await pointer(page, "mouse");
  const from = await grip(page, card(2, 4)), to = await grip(page, card(1, 1));
  await mouse.down(from.x, from.y);
  await mouse.move(from.x - 20, from.y + 10);
  await mouse.move(to.x + 14, to.y + 44);
  await shoot(page, "drag.jpg");
  await mouse.up();
  await page.context().close();
}

// The waste's top card, selected by a tap.
async function selectedShot(browser) {
  const page = await board(browser);
  await tap(await pointer(page, "mouse"), await grip(page, card(11, 2)));
  await shoot(page, "selected.jpg");
  await page.context().close();
}

// Runs the page's animations at `rate` times their speed (0 stops them), through the DevTools
// protocol, so that a flight is caught where the picture wants it however busy the machine.
async function animationRate(page, rate) {
  page.animationSession ??= await page.context().newCDPSession(page);
  await page.animationSession.send("Animation.enable");
  await page.animationSession.send("Animation.setPlaybackRate", { playbackRate: rate });
}

// The run from the eight of hearts on its way to the nine of spades of the next column, tapped
// and then its destination tapped; the flight is held part of the way for the picture.
async function flightShot(browser) {
  const page = await board(browser);
  const mouse = await pointer(page, "mouse");
  await animationRate(page, 0);
  await tap(mouse, await grip(page, card(2, 4)));
  await tap(mouse, await grip(page, card(1, 1)));
  await page.evaluate(() => {
    for (const a of animations) a.currentTime = 22;
  });
  await shoot(page, "flight.jpg");
  await page.context().close();
}

// Finish under way: the cards on their way home one after another, some landed, some travelling,
// the rest still in their columns. The page's animations run slowed down until every flight has
// been set going; all then share one start, and are held at the same point of their time.
async function finishShot(browser) {
  const page = await board(browser);
  await setGame(page, finishGame);
  await animationRate(page, 0.2);
  await page.click("#auto");
  await page.waitForFunction(() => !departures.length);
  await animationRate(page, 0);
  await page.evaluate(() => {
    for (const a of animations) a.currentTime = 420;
  });
  await shoot(page, "finish.jpg");
  await page.context().close();
}

// The cards leaping from the home piles around the win dialog, paused part of the way; the page's
// randomness is seeded, so their paths are the same on every run.
async function celebrationShot(browser) {
  const page = await board(browser);
  await page.evaluate(source => { Math.random = (0, eval)(`(${source})`)(15); }, random.toString());
  await setGame(page, endgame);
  await winByTaps(page, await pointer(page, "mouse"));
  // The stopped clock holds back the frame callbacks that start the celebration and that set its
  // cards going a few at a time, as the time of their animations passes; it is moved on until all go.
  do {
    await page.clock.runFor(20);
    await page.waitForTimeout(20);
  } while (await page.evaluate(() => !party || party.querySelector("[hidden]")));
  await page.evaluate(() => {
    for (const a of document.getAnimations()) {
      a.pause();
      a.currentTime = 1100;
    }
  });
  await shoot(page, "celebration.jpg");
  await page.context().close();
}

await mkdir(docs, { recursive: true });
const browser = await launch();
try {
  await boardShot(browser);
  await dragShot(browser);
  await selectedShot(browser);
  await flightShot(browser);
  await finishShot(browser);
  await celebrationShot(browser);
} finally {
  await browser.close();
}
