// Shared set-up of the Firefox tests: Debian's Firefox ESR driven by puppeteer-core over WebDriver
// BiDi, the built page opened by its file URL in a fresh browser context per test so that storage
// starts empty, and pointers whose input goes through the browser's own input actions.
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";
import { pageUrl } from "../page/harness.mjs";
import { pointer as mousePointer } from "../page/pointer.mjs";

// A player's Firefox keeps a separate storage for each local file. puppeteer's profile turns that
// off, which would make Firefox share one storage among local files as Chromium does.
const prefs = { "security.fileuri.strict_origin_policy": true };

// Starts Firefox headless, on a fresh profile or on the profile folder `profile`, which keeps its
// storage from one launch to the next; `more` adds preferences. A start on a busy machine may
// take far longer than puppeteer's default wait of 30 s.
export function launch({ profile, more = {} } = {}) {
  return puppeteer.launch({
    browser: "firefox",
    protocol: "webDriverBiDi",
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: { ...prefs, ...more },
    timeout: 120_000,
  });
}

// Opens `url` (the built page unless told) in a new page of `context` (a fresh browser context
// unless told: the browser's own keeps its storage in the profile). With `stillClock` the page's
// performance.now stands still, so that two taps make a double tap however slow the machine is.
// Uncaught page errors and console errors are collected in `page.errors`; `done(page)` fails the
// test on any.
export async function open(browser, { width = 1200, height = 800, stillClock = false, url = pageUrl, context } = {}) {
  const own = !context;
  context ??= await browser.createBrowserContext();
  const page = await context.newPage();
  page.ownContext = own;
  page.errors = [];
  page.on("pageerror", e => page.errors.push(String(e)));
  page.on("console", m => { if (m.type() === "error") page.errors.push("console: " + m.text()); });
  await page.setViewport({ width, height });
  if (stillClock) await page.evaluateOnNewDocument(() => { performance.now = () => 1000; });
  await page.goto(url);
  return page;
}

// Closes the page, and the context that `open` made for it, and fails on any error the page
// reported.
export async function done(page) {
  const errors = page.errors;
  await page.close();
  if (page.ownContext) await page.browserContext().close();
  assert.deepEqual(errors, []);
}

// A pointer of the given kind, "mouse" or "touch", with down(x, y), move(x, y) and up(), as the
// Chromium suite's pointers. The mouse is that suite's own, which works through the page's mouse
// API, the same in puppeteer; a finger goes through page.touchscreen. Both become WebDriver input
// actions, which the page sees as pointer events.
export async function pointer(page, kind) {
  if (kind === "mouse") return mousePointer(page, kind);
  let touch = null;
  return {
    kind,
    down: async (x, y) => { touch = await page.touchscreen.touchStart(x, y); },
    move: (x, y) => touch.move(x, y),
    up: () => touch.end(),
  };
}
