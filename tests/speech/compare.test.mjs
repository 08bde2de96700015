// The matching of the expected transcript against what Orca said.
import { test } from "node:test";
import assert from "node:assert/strict";
import { blocks, match, written } from "./compare.mjs";

const expected = blocks(`# a comment
Return
    ? main content
    ? New game push button.
Tab

    leaving navigation.
    Hint push button.
`);

const cases = [
  { name: "optional sentences said are kept", heard: "Return\n    main content\n    New game push button.\nTab\n    leaving navigation.\n    Hint push button.\n", same: true },
  { name: "optional sentences not said are dropped", heard: "Return\nTab\n    leaving navigation.\n    Hint push button.\n", same: true },
  { name: "the sentences of one key may come in another order", heard: "Return\nTab\n    Hint push button.\n    leaving navigation.\n", same: true },
  { name: "a required sentence missing is a difference", heard: "Return\nTab\n    leaving navigation.\n", same: false },
  { name: "a sentence said twice is a difference", heard: "Return\nTab\n    leaving navigation.\n    Hint push button.\n    Hint push button.\n", same: false },
  { name: "an optional sentence said twice is a difference", heard: "Return\n    main content\n    main content\nTab\n    leaving navigation.\n    Hint push button.\n", same: false },
  { name: "a sentence said under another key is a difference", heard: "Return\n    Hint push button.\nTab\n    leaving navigation.\n", same: false },
  { name: "another key is a difference", heard: "Return\nshift+Tab\n    leaving navigation.\n    Hint push button.\n", same: false },
  { name: "a key more is a difference", heard: "Return\nTab\n    leaving navigation.\n    Hint push button.\nTab\n", same: false },
];

for (const { name, heard, same } of cases) {
  test(name, () => {
    const laid = match(expected, blocks(heard));
    assert.equal(written(laid.expected) === written(laid.heard), same);
  });
}
