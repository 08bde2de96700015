// Takes the README's pictures of the game from the real browser, with fixed positions so that
// they show the same game every time. Run by `make screenshots`.
import { fileURLToPath } from "node:url";
import { launch, open, setGame } from "./harness.mjs";
import { midGame } from "./fixtures.mjs";

const docs = fileURLToPath(new URL("../../docs/", import.meta.url));

const browser = await launch();
try {
  const page = await open(browser, { width: 1100, height: 760 });
  await setGame(page, midGame, [midGame]);
  await page.screenshot({ path: docs + "board.jpg", quality: 85 });
} finally {
  await browser.close();
}
