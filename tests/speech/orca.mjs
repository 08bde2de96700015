// What the screen-reader checks share: Orca's words taken from its debug log as it writes them,
// real X key events to the focused window, and Chromium showing the page in an app window as the
// launcher opens it in Edge, with the page's clock standing still but for the steps a check gives.
import { execFileSync } from "node:child_process";
import { fstatSync, mkdtempSync, openSync, readSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

// Orca's debug log, read from where the last read ended. `since()` answers the sentences spoken
// since then. Only whole lines are taken, so that neither a line nor a character is cut where Orca
// is still writing.
export function orcaLog(file) {
  const fd = openSync(file, "r");
  let at = 0;
  return {
    since() {
      const size = fstatSync(fd).size;
      if (size <= at) return [];
      const bytes = Buffer.alloc(size - at);
      readSync(fd, bytes, 0, bytes.length, at);
      const whole = bytes.lastIndexOf(0x0a) + 1;
      at += whole;
      const lines = bytes.subarray(0, whole).toString("utf8").split("\n");
      return lines.map(line => /SPEECH OUTPUT: '(.*)'(\{.*\}| voice=\S+)?$/.exec(line)?.[1]).filter(t => t !== undefined)
        .map(t => t.replace(/\s+/g, " ").trim()).filter(t => t);
    },
  };
}

// Waits ms milliseconds.
export function pause(ms) {
  return new Promise(wake => setTimeout(wake, ms));
}

// Collects what Orca says until it has been quiet for `quiet` ms, and at least `least` ms, and at
// most `longest` ms; when it has said nothing, until `first` ms have passed (a busy machine can
// hold Orca's first words back).
export async function listen(log, least, quiet, longest = 8000, first = 0) {
  const start = Date.now(), said = [];
  let last = start;
  while (Date.now() - start < longest) {
    const now = log.since();
    if (now.length) {
      said.push(...now);
      last = Date.now();
    }
    if (Date.now() - start >= Math.max(least, said.length ? 0 : first) && Date.now() - last >= quiet) break;
    await pause(50);
  }
  return said;
}

// Runs xdotool with the given arguments and answers its output.
export function xdotool(...args) {
  return execFileSync("xdotool", args, { encoding: "utf8" }).trim();
}

// Loads the page afresh with `state` as its saved game, put in storage before the page's script
// runs, and gives its window the X focus.
export async function load(page, pageFile, state) {
  await page.context().addInitScript(text => localStorage.setItem("orvane1", text), JSON.stringify([state, []]));
  await page.goto(pathToFileURL(pageFile).href);
  const window = xdotool("search", "--sync", "--onlyvisible", "--name", "Orvane Solitaire").split("\n").at(-1);
  xdotool("windowactivate", "--sync", window);
}

// Runs check(page) in Chromium as the launcher opens the page in Edge: an app window, with no
// address bar or tabs for the keys to reach, in a profile of its own that is removed afterwards.
// The page's clock stands still, so that the time the win announces is the same on every run; the
// check moves it on. Answers what check answered, with the errors the page threw.
export async function inWindow(pageFile, check) {
  const profile = mkdtempSync(join(tmpdir(), "speech-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: false,
    viewport: null,
    ignoreDefaultArgs: ["--enable-automation"],
    args: ["--no-sandbox", "--disable-gpu", "--force-renderer-accessibility", "--no-first-run", "--disable-sync",
      "--disable-background-networking", "--disable-component-update", "--window-position=0,0", "--window-size=1280,900",
      "--app=" + pathToFileURL(pageFile).href],
  });
  await context.clock.install({ time: 0 });
  await context.clock.pauseAt(1000);
  const errors = [];
  try {
    const page = context.pages()[0];
    page.on("pageerror", e => errors.push(String(e)));
    return { result: await check(page), errors };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
