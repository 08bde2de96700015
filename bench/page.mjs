// Measures the page where a player would feel it: a full render, a save with a full undo history,
// and the work of one pointer move during a drag. Prints means; asserts nothing.
import { statSync } from "node:fs";
import { launch, open, setGame, pageFile } from "../tests/page/harness.mjs";
import { midGame } from "../tests/page/fixtures.mjs";

const browser = await launch();
try {
  const page = await open(browser);
  await setGame(page, midGame, Array(200).fill(midGame));
  const result = await page.evaluate(() => {
    // The browser's clock is coarse, so each figure is a whole run's time divided by its length.
    const mean = (runs, fn) => {
      const t = performance.now();
      for (let i = 0; i < runs; i++) fn(i);
      return (performance.now() - t) / runs;
    };
    const renderMs = mean(200, () => { render(); document.body.offsetHeight; });
    const saveMs = mean(200, () => save());
    const savedBytes = localStorage.getItem("orvane1").length;
    // A drag of the run from the eight of hearts held by a script-made record, moved along a path that
    // crosses every column: the same work track does for each pointer-move event.
    const card = document.querySelector("#p2 > [data-n=\"4\"]");
    const r = card.getBoundingClientRect();
    const d = { a: 2, n: +card.dataset.n, canLift: true, touch: false, x: r.left + 10, y: r.top + 10, id: 1 };
    const trackUs = 1000 * mean(2000, i => {
      const x = d.x - 600 + (i % 1200), y = d.y + 40; // the page is not scrolled: page and viewport agree
      track(d, { clientX: x, clientY: y, pageX: x, pageY: y });
    });
    drag = d;
    stopDrag();
    return { renderMs, saveMs, savedBytes, trackUs, zones: d.zones.length };
  });
  console.log(`page size:                    ${statSync(pageFile).size} bytes`);
  console.log(`render (mid-game, full board): ${result.renderMs.toFixed(3)} ms mean`);
  console.log(`save (200-step history):       ${result.saveMs.toFixed(3)} ms mean, ${result.savedBytes} characters stored`);
  console.log(`drag, one pointer move:        ${result.trackUs.toFixed(1)} µs mean over ${result.zones} drop zones`);
} finally {
  await browser.close();
}
