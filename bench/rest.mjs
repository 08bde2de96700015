// What is left after many moves (DOM nodes and the JS heap) and Lighthouse's mobile performance
// score of each page.
import { setGame } from "../tests/page/harness.mjs";
import { lateGame } from "../tests/page/fixtures.mjs";
import { history, interleaved } from "./drive.mjs";
import { quantile, row, heading } from "./table.mjs";

const actions = 5000;     // moves made before the nodes and the heap are counted again
const lighthouseRuns = 3; // Lighthouse loads the page afresh for each run

// DOM nodes and the JS heap in use, in bytes after a garbage collection, before and after many
// moves, each of which starts flights that the next one lands; the last flights land on their own.
// The first count follows one move that has landed, so that what the page makes once and keeps
// (the layer of flights, a sentence in the live region) is there in both counts.
async function leftovers({ page, cdp }) {
  const count = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    const { nodes } = await cdp.send("Memory.getDOMCounters"), { usedSize } = await cdp.send("Runtime.getHeapUsage");
    return { nodes, heap: usedSize };
  };
  await setGame(page, lateGame, history);
  await page.evaluate(() => move(1, 8, 2));
  await page.waitForFunction(() => !document.getAnimations().length);
  const before = await count();
  await page.evaluate(actions => {
    for (let i = 0; i < actions; i++) {
      const [a, b] = i % 2 ? [1, 2] : [2, 1];
      if (!move(a, 8, b)) throw new Error("the bench's move was refused");
    }
  }, actions);
  await page.waitForFunction(() => !document.getAnimations().length);
  return { before, after: await count() };
}

// Lighthouse's mobile performance score of the served page, with Debian's Chromium; null when
// Lighthouse cannot run here.
async function lighthouseScore({ url }) {
  let lighthouse, chromeLauncher;
  try {
    lighthouse = (await import("lighthouse")).default;
    chromeLauncher = await import("chrome-launcher");
  } catch {
    return null;
  }
  const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"] });
  try {
    const result = await lighthouse(url, { port: chrome.port, onlyCategories: ["performance"], logLevel: "error", output: "json" });
    return Math.round(result.lhr.categories.performance.score * 100);
  } finally {
    await chrome.kill();
  }
}

// Both, per page; Lighthouse left out of a quick run.
export async function measureRest(sides, quick, progress) {
  progress(`${actions} moves`);
  const memory = (await interleaved(sides, 1, leftovers)).map(([m]) => m);
  if (!quick) progress("Lighthouse");
  const scores = quick ? null : await interleaved(sides, lighthouseRuns, lighthouseScore);
  return { memory, scores };
}
// Prints what is left after many moves and Lighthouse's scores.
export function showRest({ memory, scores }) {
  heading("the rest");
  row(`after ${actions} moves: DOM nodes`, memory.map(m => `${m.before.nodes} -> ${m.after.nodes}`), "flat, within 2 nodes",
    memory.map(m => m.after.nodes - m.before.nodes <= 2));
  row(`after ${actions} moves: JS heap`, memory.map(m => `${(m.before.heap / 1e6).toFixed(2)} -> ${(m.after.heap / 1e6).toFixed(2)} MB`),
    "flat, within 0.5 MB", memory.map(m => m.after.heap - m.before.heap < 5e5));
  if (!scores) return;
  if (scores.flat().includes(null)) {
    console.log("Lighthouse mobile performance: not measured; lighthouse is not installed (npm ci installs it)");
    return;
  }
  row(`Lighthouse mobile performance (${lighthouseRuns} runs)`, scores.map(l => `${quantile(l)} (${l.join(", ")})`), ">= 95 (median)",
    scores.map(l => quantile(l) >= 95));
}
