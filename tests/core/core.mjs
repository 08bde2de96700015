// The game's core in Node: the page's game/ files, run as the page runs them (one strict classic
// script, in the build's order) in a context of their own with nothing of a browser but a storage
// kept in memory. A rule of play is then tested in milliseconds, without opening a page.
import { readFileSync } from "node:fs";
import vm from "node:vm";
import { pageFolder, scriptFiles } from "../../tools/page-files.mjs";

// A storage that keeps its items in memory, as the browser's local storage does for the page.
function memoryStorage() {
  const items = new Map();
  return {
    getItem: k => items.has(k) ? items.get(k) : null,
    setItem: (k, v) => void items.set(k, String(v)),
  };
}

// A fresh core. `evaluate(fn, arg)` runs fn(arg) inside it, as Playwright's page.evaluate does in
// the page: the function is sent as source and the argument and the answer as JSON, so what comes
// back is plain data of this side, never an object of the core's own.
export function loadCore() {
  const context = vm.createContext({ structuredClone, localStorage: memoryStorage() });
  for (const file of scriptFiles().filter(f => f.startsWith("game/"))) {
    const text = readFileSync(pageFolder + file, "utf8");
    vm.runInContext(`"use strict"; ${text}`, context, { filename: "page/" + file }); // the page's script is strict, line for line
  }
  return {
    evaluate(fn, arg) {
      const text = vm.runInContext(`JSON.stringify((${fn})(${JSON.stringify(arg)}))`, context);
      return text === undefined ? undefined : JSON.parse(text);
    },
  };
}
