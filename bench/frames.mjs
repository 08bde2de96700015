// Painted frames, read from a DevTools trace of the page as the browser's own performance panel
// records it: when the first frame that shows what an input did was drawn, and the gaps between the
// frames drawn while cards moved. The page's main thread gives the input events, the marks the bench
// stamps with console.timeStamp and the start of each main frame; its compositor gives each tree
// it activates and each frame it draws; all on one clock, in microseconds.

const categories = ["devtools.timeline", "disabled-by-default-devtools.timeline.frame"];
export const frameMs = 1000 / 60; // one frame at 60 Hz

// Runs act with the trace recording and answers the trace, read, with what act answered.
export async function traced(cdp, act) {
  const events = [], collect = e => events.push(...e.value);
  cdp.on("Tracing.dataCollected", collect);
  const complete = new Promise(done => cdp.once("Tracing.tracingComplete", done));
  await cdp.send("Tracing.start", { traceConfig: { includedCategories: categories, recordMode: "recordAsMuchAsPossible" },
    transferMode: "ReportEvents" });
  let result;
  try {
    result = await act();
  } finally {
    await cdp.send("Tracing.end");
    await complete;
    cdp.off("Tracing.dataCollected", collect);
  }
  return { trace: read(events), result };
}

// The events of one page's renderer, found by the bench's marks, sorted by time and sorted out by
// kind. A mark is a message stamped by the page that starts with "bench:".
function read(events) {
  const first = events.find(e => e.name === "TimeStamp" && e.args.data?.message?.startsWith("bench:"));
  if (!first) throw new Error("the trace holds no mark of the bench");
  const own = events.filter(e => e.pid === first.pid).sort((x, y) => x.ts - y.ts);
  const main = own.filter(e => e.tid === first.tid), named = name => own.filter(e => e.name === name);
  return {
    marks: main.filter(e => e.name === "TimeStamp").map(e => ({ ts: e.ts, text: e.args.data.message })),
    dispatches: main.filter(e => e.name === "EventDispatch").map(e => ({ ts: e.ts, end: e.ts + (e.dur ?? 0), type: e.args.data.type })),
    mainFrames: named("BeginMainThreadFrame").map(e => ({ ts: e.ts, id: e.args.data.frameId })),
    activations: named("ActivateLayerTree").map(e => ({ ts: e.ts, id: e.args.frameId })),
    draws: named("DrawFrame").map(e => e.ts),
  };
}

// The times of the marks whose message is text, in order, from time `from` on and before `to`.
export function marked(trace, text, from = 0, to = Infinity) {
  return trace.marks.filter(m => m.text === text && m.ts >= from && m.ts < to).map(m => m.ts);
}

// The release of the first press after time t: when its pointerup began to be handled, and when
// the click that follows it in the same task, if any, was handled.
export function releaseAfter(trace, t) {
  const up = trace.dispatches.find(e => e.type === "pointerup" && e.ts >= t);
  if (!up) throw new Error("the trace holds no release after the mark");
  const nextFrame = trace.mainFrames.find(f => f.ts >= up.end)?.ts ?? Infinity;
  const click = trace.dispatches.find(e => e.type === "click" && e.ts >= up.end && e.ts < nextFrame);
  return { ts: up.ts, handled: (click ?? up).end };
}

// When the first frame was drawn that shows what the main thread did from time t on: the first
// main frame begun at or after t, the compositor's activation of its tree (or of a later one), and
// the first frame drawn after that. Null when none was drawn.
export function paintedAfter(trace, t) {
  const begun = trace.mainFrames.find(f => f.ts >= t);
  const active = begun && trace.activations.find(a => a.ts >= begun.ts && a.id >= begun.id);
  return (active && trace.draws.find(d => d >= active.ts)) ?? null;
}

// The frames drawn from the first painted one to the first drawn at or after `until`, and the
// gaps between them in ms; none without a first painted frame.
export function framesUntil(trace, from, until) {
  if (from === null) return { count: 0, gaps: [] };
  const last = trace.draws.find(d => d >= until) ?? Infinity;
  const drawn = trace.draws.filter(d => d >= from && d <= last);
  return { count: drawn.length, gaps: drawn.slice(1).map((d, k) => (d - drawn[k]) / 1000) };
}

