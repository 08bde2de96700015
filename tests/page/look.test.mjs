// The noise texture over the window: drawn on a layer of its own, with the same pixels as when it
// was painted together with the page.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { useBrowser, open, done, setGame } from "./harness.mjs";
import { midGame } from "./fixtures.mjs";

const browser = useBrowser();

// A lossless picture of the window with the rule `css` added to the style sheet; the rule is taken
// out again afterwards.
async function shot(page, css) {
  const tag = await page.addStyleTag({ content: css });
  const picture = await page.screenshot();
  await tag.evaluate(el => el.remove());
  return picture;
}

// The reasons the browser gives for compositing the layer of the window's size that the noise
// covers, above the page's own.
async function noiseLayerReasons(page) {
  const cdp = await page.context().newCDPSession(page);
  const tree = new Promise(resolve => cdp.on("LayerTree.layerTreeDidChange", e => e.layers && resolve(e.layers)));
  await cdp.send("LayerTree.enable");
  await page.screenshot(); // a new frame, which reports the layers
  const { width, height } = page.viewportSize();
  const layers = (await tree).filter(l => l.drawsContent && l.width === width && l.height === height);
  const { compositingReasonIds } = await cdp.send("LayerTree.compositingReasons", { layerId: layers.at(-1).layerId });
  return compositingReasonIds;
}

describe("noise layer", () => {
  for (const [width, height] of [[1200, 800], [400, 860]]) {
    it(`looks as it did when painted with the page, in a ${width} px window`, async () => {
      const page = await open(browser, { width, height, clock: true });
      await setGame(page, midGame, [midGame]);
      const layered = await page.screenshot();
      const painted = await shot(page, "body:before{backface-visibility:visible}");
      const bare = await shot(page, "body:before{display:none}");
      assert.ok(layered.equals(painted), "the same pixels on a layer of its own and painted with the page");
      assert.ok(!layered.equals(bare), "the noise shows");
      await done(page);
    });
  }

  it("has a compositing layer of its own, whatever lies beneath it", async () => {
    const page = await open(browser, { clock: true });
    assert.ok((await noiseLayerReasons(page)).includes("BackfaceVisibilityHidden"));
    await done(page);
  });
});
