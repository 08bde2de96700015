// The bench's table: the figures of each page side by side, each row with its target and, per page,
// whether the page meets it. A figure that does not apply to a page (motion on the page before it)
// shows as n/a, and so does its verdict.

const nameWidth = 60, columnWidth = 30; // the table's columns, in characters

// The value at quantile q of a list of numbers, the median by default; nulls are left out. Undefined
// for no list or no numbers.
export function quantile(list, q = 0.5) {
  const sorted = (list ?? []).filter(v => v !== null).sort((x, y) => x - y);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// A number with the given digits, or n/a when there is none.
export const fixed = (v, digits = 2) => Number.isFinite(v) ? v.toFixed(digits) : "n/a";

// The difference of two figures, signed, with the given unit.
export const signed = (v, unit = "ms", digits = 1) => Number.isFinite(v) ? `${v >= 0 ? "+" : ""}${v.toFixed(digits)} ${unit}` : "n/a";

// How a list shows in the table: its median and p99 in ms, for the many calls inside the page.
export function medianP99(list) {
  return list ? `${quantile(list).toFixed(3)} / ${quantile(list, 0.99).toFixed(3)} ms` : "n/a";
}

// Its median and range, with how many of its values are null, as when the trace showed no frame
// painted; n/a for no list.
export function medianRange(list, unit = "ms", digits = 1) {
  if (!list) return "n/a";
  const known = list.filter(v => v !== null), missing = list.length - known.length;
  if (!known.length) return "none";
  const range = `${Math.min(...known).toFixed(digits)}-${Math.max(...known).toFixed(digits)}`;
  return `${quantile(known).toFixed(digits)}${unit && " " + unit} (${range})${missing ? `, ${missing} unseen` : ""}`;
}

// Its median and 90th percentile, then its largest value; n/a for no list.
export function medianP90(list, unit = "ms", digits = 1) {
  if (!list) return "n/a";
  if (!list.some(v => v !== null)) return "none";
  const f = v => v.toFixed(digits);
  return `${f(quantile(list))} / ${f(quantile(list, 0.9))} ${unit} (max ${f(quantile(list, 1))})`;
}

// Whether a figure meets its target: null (n/a) when the figure is unknown, else test(value).
export function meets(value, test) {
  return value === null || value === undefined || Number.isNaN(value) ? null : test(value);
}

// One row of the table: the figure, what each page shows for it, and the target with whether each
// page meets it (verdicts: true, false, or null for n/a; none for a row without a target).
export function row(name, shown, target = "", verdicts = null) {
  const verdict = verdicts ? ": " + verdicts.map(m => m === null ? "n/a" : m ? "met" : "missed").join(", ") : "";
  console.log(name.padEnd(nameWidth) + shown.map(v => v.padStart(columnWidth)).join("") + "   " + target + verdict);
}

// The heading row: each page's short name over its column.
export function header(names) {
  row("figure", names.map(n => n.slice(-columnWidth + 2)), "target");
}

// A heading line of the table.
export function heading(text) {
  console.log("\n" + text);
}

// How a speed of the CPU is named in the table.
export const cpu = rate => `${rate}x`;
