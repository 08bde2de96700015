// The matching of the expected transcript against what Orca said, optional sentences included.
import { test } from "node:test";
import assert from "node:assert/strict";
import { blocks, resolve, written } from "./compare.mjs";

const expected = blocks(`# a comment
Return
    ? main content
    ? New game push button.
Tab

    Hint push button.
`);

const cases = [
  { name: "optional sentences said are kept", heard: "Return\n    main content\n    New game push button.\nTab\n    Hint push button.\n", same: true },
  { name: "optional sentences not said are dropped", heard: "Return\nTab\n    Hint push button.\n", same: true },
  { name: "a required sentence missing is a difference", heard: "Return\nTab\n", same: false },
  { name: "a sentence said twice is a difference", heard: "Return\nTab\n    Hint push button.\n    Hint push button.\n", same: false },
  { name: "a sentence said out of place is a difference", heard: "Return\n    Hint push button.\nTab\n", same: false },
  { name: "another key is a difference", heard: "Return\nshift+Tab\n    Hint push button.\n", same: false },
];

for (const { name, heard, same } of cases) {
  test(name, () => {
    const spoken = written(blocks(heard));
    assert.equal(written(resolve(expected, blocks(heard))) === spoken, same);
  });
}
