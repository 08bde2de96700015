// The marks the eye reads on the board's places: on the keyboard's place, a selected card shows its
// outline beside the keyboard's ring, in the normal scheme and in forced colours, in a wide window
// and in a phone's, on a column's card and on a pile's.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, openAt, done, game } from "./harness.mjs";

const browser = useBrowser();

// A column with a run on face-down cards and a card on the waste.
const state = game({ 2: ["5D", "QS", "JH", "10S"], 11: ["9H"] }, { hidden: [0, 0, 2, 0, 0, 0, 0] });

// A picture of the window around the element that `selector` names, 16 px beyond its edges, as
// base64 PNG, with the length of the element's edge.
async function around(page, selector) {
  const r = await page.$eval(selector, el => el.getBoundingClientRect().toJSON());
  const clip = { x: r.left - 16, y: r.top - 16, width: r.width + 32, height: r.height + 32 };
  return { picture: (await page.screenshot({ clip })).toString("base64"), edge: 2 * (r.width + r.height) };
}

// How many pixels of two pictures of the same size differ by more than 24 in a channel.
function differing(page, one, other) {
  return page.evaluate(async pictures => {
    const pixels = await Promise.all(pictures.map(async picture => {
      const img = new Image();
      img.src = "data:image/png;base64," + picture;
      await img.decode();
      const canvas = new OffscreenCanvas(img.width, img.height), context = canvas.getContext("2d");
      context.drawImage(img, 0, 0);
      return context.getImageData(0, 0, img.width, img.height).data;
    }));
    let found = 0;
    for (let i = 0; i < pixels[0].length; i += 4) if ([0, 1, 2].some(k => Math.abs(pixels[0][i + k] - pixels[1][i + k]) > 24)) found++;
    return found;
  }, [one, other]);
}

describe("the selection under the keyboard's ring", () => {
  const windows = [{ width: 1366, height: 700 }, { width: 390, height: 844 }];
  const places = [{ name: "a column's top card", at: [2, 3], card: "#p2 > [data-n='3']" }, { name: "the waste's card", at: [11, 0], card: "#p11 > .card" }];
  for (const forced of [false, true]) {
    for (const w of windows) {
      for (const place of places) {
        it(`${forced ? "forced colours" : "normal scheme"}, ${w.width}x${w.height}: ${place.name} shows its outline beside the ring`, async () => {
          const page = await openAt(browser, state, place.at, w);
          if (forced) await page.emulateMedia({ forcedColors: "active" });
          const plain = await around(page, place.card);
          await page.keyboard.press("Enter");
          assert.equal(await page.$eval(".chosen", el => el.matches(".card")), true);
          const selected = await around(page, place.card);
          const changed = await differing(page, plain.picture, selected.picture);
          assert.ok(changed >= 2 * selected.edge, `the outline shows: ${changed} pixels changed around an edge of ${selected.edge} px`);
          assert.equal(await page.$eval("[data-focus]", el => getComputedStyle(el, "::after").content), '""', "the ring is drawn");
          const apart = await page.evaluate(() => {
            const ring = getComputedStyle($("[data-focus]"), "::after"), outline = getComputedStyle($(".chosen"));
            const lining = ring.boxShadow.includes("inset") ? 2 : 0; // the ring's dark inner line
            return { ringInside: -parseFloat(ring.top) - parseFloat(ring.borderTopWidth) - lining, outlineOutside: parseFloat(outline.outlineOffset) + parseFloat(outline.outlineWidth) };
          });
          assert.ok(apart.ringInside >= apart.outlineOutside, `the ring stands clear of the outline: ${JSON.stringify(apart)}`);
          await done(page);
        });
      }
    }
  }
});
