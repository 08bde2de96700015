// Measures the page where a player would feel it, beside its targets; prints a table and asserts
// nothing. `node bench/page.mjs [PAGE] [--compare OTHER]... [--reference BEFORE] [--quick]` measures
// PAGE (the built page by default); each --compare names another build of the page, and
// --reference the page before motion, which the first visit is compared with. All are measured in
// the same run, in the same browser, their measurements interleaved so that a machine getting
// busier or quieter weighs on all alike, and the table shows them side by side. --quick takes
// fewer samples and leaves Lighthouse out.
//
// Figures measured inside the page show a median and a 99th percentile over many calls
// (bench/inside.mjs). Figures of real input are read from DevTools traces (bench/frames.mjs), at
// the CPU's own speed and slowed 4 times, as on a slow laptop, with motion and with reduced motion
// as the system asks for it: moves by taps (bench/taps.mjs), Finish and the win's celebration
// (bench/finish.mjs), a new deal and a first visit (bench/opening.mjs). A figure that does not
// apply to a page, as motion to the page before it, shows n/a.
import { existsSync, statSync } from "node:fs";
import { loadavg } from "node:os";
import { launch, pageFile } from "../tests/page/harness.mjs";
import { side } from "./drive.mjs";
import { header } from "./table.mjs";
import { inPage, showInPage } from "./inside.mjs";
import { measureTaps, showTaps } from "./taps.mjs";
import { measureFinish, showFinish } from "./finish.mjs";
import { measureOpening, showOpening } from "./opening.mjs";
import { measureRest, showRest } from "./rest.mjs";

const { pages, quick } = options(process.argv.slice(2));
const roles = { measured: "measured", compared: "compared", reference: "reference, the page before motion" }; // as the table's head names them

// The page files named on the command line, each with its role: the one to measure (the built
// page unless one is named), those after each --compare, and the one after --reference; and
// whether --quick was given.
function options(args) {
  const taken = new Set(), after = flag => args.flatMap((a, k) => a === flag ? (taken.add(k + 1), [args[k + 1]]) : []);
  const compared = after("--compare"), reference = after("--reference");
  const own = args.find((a, k) => !a.startsWith("--") && !taken.has(k)) ?? pageFile;
  const pages = [[own, "measured"], ...compared.map(f => [f, "compared"]), ...reference.slice(-1).map(f => [f, "reference"])];
  for (const [f] of pages) if (!f || !existsSync(f)) throw new Error(`no page file ${f ?? "after --compare or --reference"}`);
  return { pages, quick: args.includes("--quick") };
}

// Says on the standard error what is being measured, as a full run takes many minutes.
function progress(text) {
  process.stderr.write(`bench: ${text}, ${((Date.now() - started) / 1000).toFixed(0)} s in\n`);
}

// A page's name over its column: its file with the folder it lies in.
const shortName = file => file.split("/").slice(-2).join("/");

const load = () => loadavg().map(v => v.toFixed(2)).join(" ");
const started = Date.now(), loadBefore = load();
const browser = await launch();
const sides = [];
try {
  for (const [f, role] of pages) sides.push(await side(browser, f, role));
  progress("inside the page");
  const figures = await inPage(sides);
  const taps = await measureTaps(sides, quick, progress);
  const finishes = await measureFinish(sides, quick, progress);
  const opening = await measureOpening(sides, quick, progress);
  const rest = await measureRest(sides, quick, progress);

  for (const [k, s] of sides.entries()) {
    console.log(`page ${s.file} (${roles[s.role]}): ${statSync(s.file).size} bytes; stored game with 200 snapshots: ` +
      `${figures.moves[k].stored} characters` + (s.isolated ? "" : "; not cross-origin isolated, its clock is coarse"));
  }
  console.log(`load average (1, 5, 15 min) before: ${loadBefore}; after: ${load()}; ${((Date.now() - started) / 1000).toFixed(0)} s` +
    (quick ? "; quick run" : ""));
  header(sides.map(s => shortName(s.file)));
  showInPage(figures);
  showTaps(taps);
  showFinish(finishes);
  showOpening(opening, sides);
  showRest(rest);
} finally {
  await browser.close();
  for (const s of sides) s.server.close();
}
