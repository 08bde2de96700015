// Transcripts of the screen-reader check as data, and the expected one matched against what Orca
// said. A transcript is a key on a line of its own, then each sentence it led to, indented; lines
// starting with # and blank lines are comments. Within one key, the order in which Orca speaks a
// focus change and a live region's sentence is its own scheduling, not the game's, so sentences
// are matched whatever their order there; each must still be said as often as expected, under its
// key. In the expected transcript, a sentence written after "? " is one Orca may or may not say:
// it re-reads the focus after a dialog closes only when its own cache of the page has caught up,
// a race of its own that no page can settle.

const optional = "? "; // marks an expected sentence that Orca may leave out

// The blocks of a transcript: [{ key, said }], said being the sentences as written.
export function blocks(text) {
  const out = [];
  for (const line of text.split("\n")) {
    if (!line.trim() || line.startsWith("#")) continue;
    if (/^\s/.test(line)) out.at(-1).said.push(line.trim());
    else out.push({ key: line.trim(), said: [] });
  }
  return out;
}

// The expected and the heard blocks laid out for a diff, which then shows only real differences:
// under each key, the sentences heard that were expected come first, in the expected order, then
// any others as heard; an optional sentence is kept where it was heard and dropped where not.
export function match(expected, heard) {
  const pairs = expected.map((block, i) => arrange(block, heard[i]));
  return {
    expected: pairs.map(([e]) => e),
    heard: [...pairs.map(([, h]) => h).filter(Boolean), ...heard.slice(expected.length)],
  };
}

// One expected block and the heard block in its place, arranged as match() describes.
function arrange({ key, said }, heard) {
  if (heard?.key !== key) return [{ key, said: said.filter(line => !line.startsWith(optional)) }, heard];
  const left = heard.said.slice(), kept = [], met = [];
  for (const line of said) {
    const text = line.startsWith(optional) ? line.slice(optional.length) : line;
    const at = left.indexOf(text);
    if (at >= 0) met.push(...left.splice(at, 1));
    if (at >= 0 || text === line) kept.push(text);
  }
  return [{ key, said: kept }, { key, said: [...met, ...left] }];
}

// Blocks written out as a transcript without comments, one line for each key and each sentence.
export function written(list) {
  return list.map(({ key, said }) => [key, ...said.map(t => "    " + t)].join("\n")).join("\n") + "\n";
}
