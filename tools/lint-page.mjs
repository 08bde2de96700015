// Lints the page's script with ESLint, twice over. Joined as the build joins it, the script is one
// namespace: no name may be undefined, unused, declared twice, or shadow another file's name or a
// browser global. File by file, each must name in its opening lines, in `/* global … -- room/file.js */`
// comments, the names it takes from each other file, and take only what its room may use: the core
// (game/) nothing of the other rooms and no browser but its storage, the view nothing of the actions
// or of input, the actions nothing of input. Every finding is printed with its file and line, and
// any finding fails the run.
//   node tools/lint-page.mjs   (run by `make check` and `make test`)
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { Linter } from "eslint";
import js from "@eslint/js";
import globals from "globals";
import { pageFolder, scriptFiles } from "./page-files.mjs";

// The rooms each room may take names from besides its own, in the order the page is layered.
const uses = { game: [], view: ["game"], actions: ["game", "view"], input: ["game", "view", "actions"] };

// What the core may use of its host beyond the language itself: copies for undo, and the storage
// that keeps the game.
const coreHost = { structuredClone: "readonly", localStorage: "readonly" };

// Rules for the joined script, beyond ESLint's recommended ones.
const joinedRules = {
  ...js.configs.recommended.rules,
  "no-unused-vars": ["error", { vars: "all", args: "after-used", caughtErrors: "all" }],
  "no-redeclare": ["error", { builtinGlobals: true }],
  "no-shadow": ["error", { builtinGlobals: true, hoist: "all" }],
  "no-var": "error",
  "prefer-const": "error",
  eqeqeq: "error",
};

const roomOf = file => file.split("/")[0];
const declaration = /^\/\* global .* \*\/$/; // a line that names what a file takes from another

// The findings of the joined script, each as { file, line, column, message }. The files' own
// `global` lines are blanked out: in one namespace every name they give is declared anyway.
function lintJoined(files, texts) {
  const starts = [];
  let line = 1;
  const joined = files.map((file, k) => {
    starts.push([line, file]);
    const lines = texts[k].split("\n").map(l => declaration.test(l) ? "" : l);
    line += lines.length - 1;
    return lines.join("\n");
  }).join("");
  const where = at => starts.findLast(([first]) => first <= at);
  const config = { languageOptions: { ecmaVersion: "latest", sourceType: "script", globals: globals.browser }, rules: joinedRules };
  const place = at => {
    const [first, file] = where(at);
    return { file, line: at - first + 1 };
  };
  return new Linter().verify(joined, config).map(m => {
    // a message that points elsewhere in the joined script points to that file and line instead
    const message = m.message.replace(/on line (\d+) column \d+/, (_, at) => {
      const other = place(Number(at));
      return `in page/${other.file}:${other.line}`;
    });
    return { ...place(m.line), column: m.column, message: `${message} (${m.ruleId})` };
  });
}

// Where each top-level name of the script is declared: name → file.
function declarations(files, texts) {
  const found = new Map();
  const collect = file => ({
    create: context => ({
      "Program:exit"(node) {
        for (const v of context.sourceCode.getScope(node).variables) if (v.defs.length) found.set(v.name, file);
      },
    }),
  });
  files.forEach((file, k) => {
    const plugins = { page: { rules: { collect: collect(file) } } };
    new Linter().verify(texts[k], { languageOptions: { ecmaVersion: "latest", sourceType: "script" }, plugins, rules: { "page/collect": "error" } });
  });
  return found;
}

// A rule that checks a file's `global` lines: each names the file that declares its names, a file
// of a room this file may use, and each name it gives is used here.
function declaredRule(file, declared) {
  return {
    create: context => ({
      "Program:exit"(node) {
        for (const v of context.sourceCode.getScope(node).variables) {
          for (const comment of v.eslintExplicitGlobalComments ?? []) {
            const report = message => context.report({ loc: comment.loc, message: `'${v.name}' ${message}` });
            const from = comment.value.split(" -- ")[1]?.trim();
            const room = from && roomOf(from);
            if (!from) report("is taken without naming its file (/* global … -- room/file.js */)");
            else if (declared.get(v.name) !== from) report(`is not declared in ${from}` + (declared.has(v.name) ? ` but in ${declared.get(v.name)}` : ""));
            else if (from === file) report("is this file's own name");
            else if (room !== roomOf(file) && !uses[roomOf(file)].includes(room)) report(`belongs to ${room}/, which ${roomOf(file)}/ may not use`);
            if (!v.references.length) report("is taken but never used");
          }
        }
      },
    }),
  };
}

// The findings of one file alone: every name it uses from another file must be declared in its
// `global` lines, and those lines must be true.
function lintFile(file, text, declared) {
  const host = roomOf(file) === "game" ? { ...globals.builtin, ...coreHost } : { ...globals.builtin, ...globals.browser };
  const config = {
    languageOptions: { ecmaVersion: "latest", sourceType: "script", globals: host },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    plugins: { page: { rules: { declared: declaredRule(file, declared) } } },
    rules: { "no-undef": "error", "no-global-assign": "error", "page/declared": "error" },
  };
  return new Linter().verify(text, config).map(m => ({ file, line: m.line, column: m.column, message: `${m.message} (${m.ruleId})` }));
}

// Lints the page's script in `folder` (the page's own unless told); answers the findings, in file order.
export function lintPage(folder = pageFolder) {
  const files = scriptFiles(folder), texts = files.map(file => readFileSync(folder + file, "utf8"));
  const declared = declarations(files, texts);
  const findings = [...lintJoined(files, texts), ...files.flatMap((file, k) => lintFile(file, texts[k], declared))];
  return findings.sort((x, y) => files.indexOf(x.file) - files.indexOf(y.file) || x.line - y.line);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const findings = lintPage();
  for (const f of findings) console.log(`page/${f.file}:${f.line}:${f.column}: ${f.message}`);
  if (findings.length) {
    console.log(`${findings.length} finding${findings.length === 1 ? "" : "s"} in the page's script`);
    process.exit(1);
  }
  console.log("page script: lint clean");
}
