// Painted frames, read from a DevTools trace of the page as the browser's own performance panel
// records it: when the first frame that shows what an input did was drawn, the gaps between the
// frames drawn while cards moved and the frames they missed, and the main thread's longest task.
// The page's main thread gives the input events, the marks the bench stamps with console.timeStamp,
// its tasks, the start of each main frame and each commit of its work to the compositor; the
// compositor gives each tree it activates and each frame it draws; all on one clock, in
// microseconds.

const categories = ["devtools.timeline", "disabled-by-default-devtools.timeline", "disabled-by-default-devtools.timeline.frame"];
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
    tasks: main.filter(e => e.name === "RunTask" && e.ph === "X").map(e => ({ ts: e.ts, end: e.ts + e.dur })),
    mainFrames: named("BeginMainThreadFrame").map(e => e.ts),
    commits: main.filter(e => e.name === "Commit").map(e => e.ts),
    activations: named("ActivateLayerTree").map(e => e.ts),
    draws: named("DrawFrame").map(e => e.ts),
  };
}

// The times of the marks whose message is text, in order, from time `from` on and before `to`.
export function marked(trace, text, from = 0, to = Infinity) {
  return trace.marks.filter(m => m.text === text && m.ts >= from && m.ts < to).map(m => m.ts);
}

// The first tap after time t: when its pointerdown (press) and its pointerup (ts, the release)
// began to be handled, and when the click that follows the release in the same task, if any, was
// handled.
export function releaseAfter(trace, t) {
  const down = trace.dispatches.find(e => e.type === "pointerdown" && e.ts >= t);
  const up = trace.dispatches.find(e => e.type === "pointerup" && e.ts >= t);
  if (!up) throw new Error("the trace holds no release after the mark");
  const nextFrame = trace.mainFrames.find(f => f >= up.end) ?? Infinity;
  const click = trace.dispatches.find(e => e.type === "click" && e.ts >= up.end && e.ts < nextFrame);
  return { press: down && down.ts <= up.ts ? down.ts : up.ts, ts: up.ts, handled: (click ?? up).end };
}

// When the first frame was drawn that shows what the main thread did until time t: the first
// commit of the main thread's work to the compositor begun from t on, the compositor's first
// activation of a tree after it, and the first frame drawn after that. The commit, not the start
// of a main frame, tells which frame holds the work: input may be handled, and flights land, within
// a main frame begun before. Null when none was drawn.
export function paintedAfter(trace, t) {
  const commit = trace.commits.find(c => c >= t), active = commit && trace.activations.find(a => a >= commit);
  return (active && trace.draws.find(d => d >= active)) ?? null;
}

// The frames drawn from the first painted one to the first drawn at or after `until`, and the
// gaps between them in ms; none without a first painted frame.
export function framesUntil(trace, from, until) {
  if (from === null) return { count: 0, gaps: [] };
  const last = trace.draws.find(d => d >= until) ?? Infinity;
  const drawn = trace.draws.filter(d => d >= from && d <= last);
  return { count: drawn.length, gaps: drawn.slice(1).map((d, k) => (d - drawn[k]) / 1000) };
}

// The frames missed over a list of gaps between drawn frames, in ms: a gap of k frame periods
// (rounded) misses k - 1 frames.
export function missed(gaps) {
  return gaps.reduce((sum, gap) => sum + Math.max(0, Math.round(gap / frameMs) - 1), 0);
}

// The longest of the main thread's tasks begun from time `from` on and before `to`, in ms; 0 when
// none was.
export function longestTask(trace, from, to) {
  return Math.max(0, ...trace.tasks.filter(k => k.ts >= from && k.ts < to).map(k => (k.end - k.ts) / 1000));
}

// The start of the main thread's task under way at time t, as of an event it handles; t itself
// when none is.
export function taskAt(trace, t) {
  return trace.tasks.find(k => k.ts <= t && k.end >= t)?.ts ?? t;
}

// The trace's time of a time in ms on the page's own clock (performance.now and the animation
// timeline), from a clock: a mark's time in the trace (ts) and the page's time when it was stamped
// (ms). Null when either is unknown.
export function onTrace(clock, pageMs) {
  return clock.ts === undefined || clock.ms === null || pageMs === null ? null : clock.ts + (pageMs - clock.ms) * 1000;
}

// The time in ms from a time in the trace to a later one; null when the later one is unknown, as
// when the trace showed no such frame.
export function since(from, t) {
  return t === null || t === undefined ? null : (t - from) / 1000;
}
