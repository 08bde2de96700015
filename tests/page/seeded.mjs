// Seeded randomness for the random games, the fuzzing and the soak: a run prints its seed, and the environment
// variable ORVANE_SEED replays it. ORVANE_LONG=1 asks for the long runs of `make soak`.

// A small pseudo-random generator (mulberry32): numbers in [0, 1) from a 32-bit seed. Plain enough
// to be sent into the page as source text, so the page's own random play follows the same seed.
export function random(seed) {
  let a = seed >>> 0;
  return function () {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The seed of this run: ORVANE_SEED when set, else a new one; printed either way with what it seeds.
export function seed(what) {
  const given = process.env.ORVANE_SEED;
  const s = given ? Number(given) >>> 0 : Math.floor(Math.random() * 2 ** 32);
  console.log(`${what}: seed ${s} (replay with ORVANE_SEED=${s})`);
  return s;
}

// The size of a run: `short` for `make test`, `long` for `make soak`.
export const size = (short, long) => process.env.ORVANE_LONG ? long : short;

// Helpers over a generator r: a whole number below n, and one element of a list.
export const below = (r, n) => Math.floor(r() * n);
export const pick = (r, list) => list[below(r, list.length)];
