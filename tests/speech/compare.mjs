// Transcripts of the screen-reader check as data, and the expected one matched against what Orca
// said. A transcript is a key on a line of its own, then each sentence it led to, indented; lines
// starting with # and blank lines are comments. In the expected transcript, a sentence written
// after "? " is one Orca may or may not say: it re-reads the focus after a dialog closes only when
// its own cache of the page has caught up, a race of its own that no page can settle.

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

// The expected blocks as they apply to the blocks heard: an optional sentence is kept where Orca
// said it at that point and dropped where it did not; every other sentence stays as expected.
export function resolve(expected, heard) {
  return expected.map(({ key, said }, i) => {
    const spoken = heard[i]?.key === key ? heard[i].said : [];
    let next = 0;
    const kept = said.flatMap(line => {
      const text = line.startsWith(optional) ? line.slice(optional.length) : line;
      const met = spoken[next] === text;
      if (met) next++;
      return met || text === line ? [text] : [];
    });
    return { key, said: kept };
  });
}

// Blocks written out as a transcript without comments, one line for each key and each sentence.
export function written(list) {
  return list.map(({ key, said }) => [key, ...said.map(t => "    " + t)].join("\n")).join("\n") + "\n";
}
