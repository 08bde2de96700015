// What the app window shows around the game and what it refuses: the game's mark as the window's
// icon, the title bar in the colour of the page's top edge, and no browser menu on a right-click
// anywhere in the game.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done } from "./harness.mjs";

const browser = useBrowser();

// The colours [r, g, b, a] of the picture at `src` at each point [x, y] of `points`, with its
// natural size, as the page decodes it.
function pixels(page, src, points) {
  return page.evaluate(async ([src, points]) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const canvas = document.createElement("canvas");
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(img, 0, 0);
    const colours = points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data]);
    return { width: img.naturalWidth, height: img.naturalHeight, colours };
  }, [src, points]);
}

// "#rrggbb" as [r, g, b, 255].
const rgba = hex => [1, 3, 5].map(k => parseInt(hex.slice(k, k + 2), 16)).concat(255);

describe("window icon and colour", () => {
  it("the icon is the mark, given as a data URL that decodes to a 256 px picture", async () => {
    const page = await open(browser);
    const href = await page.evaluate(() => document.querySelector("link[rel=icon]").href);
    assert.match(href, /^data:image\/svg\+xml,/);
    // The rounded corner is clear; the felt's green, the card and the spade at its middle.
    const points = { corner: [2, 2], felt: [24, 128], card: [128, 28], spade: [128, 150] };
    const { width, height, colours } = await pixels(page, href, Object.values(points));
    assert.deepEqual([width, height], [256, 256]);
    assert.deepEqual(colours, [[0, 0, 0, 0], rgba("#17745f"), rgba("#fffdf5"), rgba("#172740")]);
    await done(page);
  });

  // The title bar meets the page's top edge: its colour is that edge's average, noise and all.
  for (const [width, height] of [[1200, 800], [400, 860]]) {
    it(`the theme colour is the colour of the page's top edge in a ${width} px window`, async () => {
      const page = await open(browser, { width, height });
      const theme = await page.evaluate(() => document.querySelector("meta[name=theme-color]").content);
      assert.match(theme, /^#[0-9a-f]{6}$/);
      const edge = await page.screenshot({ clip: { x: 0, y: 0, width, height: 1 } });
      const row = Array.from({ length: width }, (_, x) => [x, 0]);
      const { colours } = await pixels(page, "data:image/png;base64," + edge.toString("base64"), row);
      const average = [0, 1, 2].map(k => colours.reduce((sum, c) => sum + c[k], 0) / width);
      rgba(theme).slice(0, 3).forEach((channel, k) =>
        assert.ok(Math.abs(channel - average[k]) <= 3, `theme ${theme}, top edge ${average.map(Math.round)}`));
      await done(page);
    });
  }
});

describe("no browser menu", () => {
  // Keeps every context menu event that reaches the window, to be read once it has been dispatched.
  const recordMenus = () => {
    window.menus = [];
    addEventListener("contextmenu", e => menus.push(e));
  };
  // The middle of an element's box, scrolled into the window.
  const middleOf = selector => async page => {
    await page.locator(selector).scrollIntoViewIfNeeded();
    const box = await page.locator(selector).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const cases = [
    { name: "the header", at: middleOf("header h1"), region: "header" },
    { name: "the toolbar", at: middleOf("#mode"), region: "nav" },
    { name: "the board", at: middleOf("#p3 .card:last-child"), region: "board" },
    { name: "the footer", at: middleOf("footer"), region: "footer" },
    { name: "the page's background", at: async () => ({ x: 20, y: 400 }), region: "body" }, // beside the game
    { name: "the dialog", open: "#help", at: middleOf("#panel h2"), region: "panel" },
  ];
  for (const { name, open: button, at, region } of cases) {
    it(`a right-click on ${name} opens no menu`, async () => {
      const page = await open(browser, { init: recordMenus });
      if (button) await page.click(button);
      const { x, y } = await at(page);
      await page.mouse.click(x, y, { button: "right" });
      await page.waitForFunction(() => menus.length === 1);
      // The part of the page the click landed in, by id or tag name, and whether the menu was refused.
      const seen = await page.evaluate(() => {
        const part = menus[0].target.closest("header, nav, #board, footer, dialog, body");
        return [part.id || part.localName, menus[0].defaultPrevented];
      });
      assert.deepEqual(seen, [region, true]);
      await done(page);
    });
  }
});
