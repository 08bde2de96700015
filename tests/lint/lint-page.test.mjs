// The page's lint finds what it is there to find: each breach, put into a copy of the page's
// script, is reported with its file and line, and the script as it stands is clean.
import { describe, it, before, after } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { lintPage } from "../../tools/lint-page.mjs";
import { pageFolder } from "../../tools/page-files.mjs";

let copy; // a copy of the page folder, changed by each case and put back after it
before(() => { copy = mkdtempSync(join(tmpdir(), "page-")) + "/"; });
after(() => rmSync(copy, { recursive: true }));

// The findings in a copy of the page whose `file` has `line` added after its opening comment and
// `global` lines, or, with `replace`, one text replaced by another.
function findingsWith(file, { line, replace }) {
  cpSync(pageFolder, copy, { recursive: true });
  const lines = readFileSync(pageFolder + file, "utf8").split("\n");
  let text;
  if (replace) {
    text = lines.join("\n").replace(...replace);
    assert.notEqual(text, lines.join("\n"), "the case changes the file");
  } else {
    const at = lines.findIndex(l => !l.startsWith("//") && !l.startsWith("/* global") && l !== "");
    lines.splice(at, 0, line);
    text = lines.join("\n");
  }
  writeFileSync(copy + file, text);
  return lintPage(copy).map(f => `${f.file}:${f.line}: ${f.message}`);
}

describe("the page's lint", () => {
  it("finds nothing in the page as it stands", () => {
    assert.deepEqual(lintPage(), []);
  });

  const cases = [
    { name: "the core taking a name of the view", file: "game/rules.js",
      line: "/* global render -- view/board.js */\nfunction redrawn() { render(); }\nredrawn();",
      finds: /^game\/rules\.js:\d+: 'render' belongs to view\/, which game\/ may not use/ },
    { name: "the view taking a name of input", file: "view/board.js",
      line: "/* global drag -- input/taps.js */\nif (drag) render();",
      finds: /^view\/board\.js:\d+: 'drag' belongs to input\/, which view\/ may not use/ },
    { name: "the core using a browser global", file: "game/state.js",
      line: "function seen() { return document.hidden; }\nseen();", finds: /^game\/state\.js:\d+: 'document' is not defined/ },
    { name: "a name of another file used without being taken", file: "view/status.js",
      replace: ["/* global g, historyList, finishable -- game/state.js */", "/* global g, historyList -- game/state.js */"],
      finds: /^view\/status\.js:\d+: 'finishable' is not defined/ },
    { name: "a name taken from the wrong file", file: "view/status.js",
      replace: ["-- view/dom.js */", "-- view/focus.js */"], finds: /^view\/status\.js:\d+: '\$' is not declared in view\/focus\.js but in view\/dom\.js/ },
    { name: "a name taken and not used", file: "view/status.js", line: "/* global say -- view/speech.js */",
      finds: /^view\/status\.js:\d+: 'say' is taken but never used/ },
    { name: "a local that shadows another file's name", file: "view/status.js",
      line: "function shown(g) { return g; }\nshown(1);", finds: /^view\/status\.js:\d+: 'g' is already declared in the upper scope in page\/game\/state\.js:\d+/ },
    { name: "a name that replaces a browser global", file: "view/status.js",
      line: "function status() {}\nstatus();", finds: /^view\/status\.js:\d+: 'status' is already defined as a built-in global variable/ },
    { name: "a local that shadows a browser global", file: "view/status.js",
      line: "function shown(top) { return top; }\nshown(1);", finds: /^view\/status\.js:\d+: 'top' is already a global variable/ },
    { name: "a name declared in two files", file: "view/status.js", line: "function render() {}",
      finds: /^view\/status\.js:\d+: 'render' is already defined/ },
    { name: "a name no one uses", file: "view/status.js", line: "function unused() {}",
      finds: /^view\/status\.js:\d+: 'unused' is defined but never used/ },
  ];
  for (const c of cases) {
    it(`reports ${c.name}, with its file and line`, () => {
      const found = findingsWith(c.file, c);
      assert.ok(found.some(f => c.finds.test(f)), found.join("\n") || "no finding");
    });
  }
});
