// Reads the resources of the built executable from its PE resource directory and checks what Windows
// shows of it: the icon group with its five sizes, each a PNG that decodes to its size; the manifest,
// well-formed, with its four settings; the version information, numbers and English strings. Every
// directory of the tree carries a zero time stamp, so two builds give the same bytes.
// Usage: node resources.mjs <OrvaneSolitaire.exe> <version, as 1.2.3>
import { readFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { inflateSync } from "node:zlib";
import assert from "node:assert/strict";

const [exe, version] = process.argv.slice(2);
const file = readFileSync(exe);
const ICON = 3, VERSION = 16, GROUP_ICON = 14, MANIFEST = 24;

// The file offset of a relative virtual address, through the section table.
function offsetOf(rva) {
  const pe = file.readUInt32LE(0x3c), sections = file.readUInt16LE(pe + 6);
  const table = pe + 24 + file.readUInt16LE(pe + 20);
  for (let k = 0; k < sections; k++) {
    const at = table + 40 * k, start = file.readUInt32LE(at + 12), size = file.readUInt32LE(at + 8);
    if (rva >= start && rva < start + size) return rva - start + file.readUInt32LE(at + 20);
  }
  throw new Error(`address ${rva} lies in no section`);
}

// The resource tree as a map "type/id/language" to the resource's bytes. The tree's root is the
// third data directory of the PE32+ optional header.
function resources() {
  const pe = file.readUInt32LE(0x3c);
  assert.equal(file.readUInt16LE(pe + 24), 0x20b, "a PE32+ image");
  const root = offsetOf(file.readUInt32LE(pe + 24 + 112 + 2 * 8));
  const found = new Map();
  const walk = (dir, path) => {
    assert.equal(file.readUInt32LE(dir + 4), 0, `the directory ${path.join("/") || "root"} has no time stamp`);
    const count = file.readUInt16LE(dir + 12) + file.readUInt16LE(dir + 14);
    for (let k = 0; k < count; k++) {
      const id = file.readUInt32LE(dir + 16 + 8 * k), to = file.readUInt32LE(dir + 20 + 8 * k);
      const below = root + (to & 0x7fffffff), name = [...path, id];
      if (to & 0x80000000) walk(below, name);
      else found.set(name.join("/"), file.subarray(offsetOf(file.readUInt32LE(below)), offsetOf(file.readUInt32LE(below)) + file.readUInt32LE(below + 4)));
    }
  };
  walk(root, []);
  return found;
}

// The one resource of a type and id, whatever its language.
function resource(all, type, id) {
  const keys = [...all.keys()].filter(k => k.startsWith(`${type}/${id}/`));
  assert.equal(keys.length, 1, `one resource of type ${type} with id ${id}`);
  return all.get(keys[0]);
}

// Width, height, bit depth and colour type of a PNG, after checking that its image data inflates to
// exactly the rows those call for.
function png(bytes) {
  assert.ok(bytes.subarray(0, 8).equals(Buffer.from("89504e470d0a1a0a", "hex")), "a PNG signature");
  const chunks = [];
  for (let at = 8; at < bytes.length; at += 12 + bytes.readUInt32BE(at)) {
    chunks.push([bytes.toString("latin1", at + 4, at + 8), bytes.subarray(at + 8, at + 8 + bytes.readUInt32BE(at))]);
  }
  const [kind, head] = chunks[0];
  assert.equal(kind, "IHDR");
  const [width, height, depth, colour] = [head.readUInt32BE(0), head.readUInt32BE(4), head[8], head[9]];
  const data = inflateSync(Buffer.concat(chunks.filter(c => c[0] === "IDAT").map(c => c[1])));
  assert.equal(data.length, height * (1 + width * 4 * depth / 8), "the image data holds every row");
  return { width, height, depth, colour };
}

// The icon group: five entries of 16 to 256 px, each a 32-bit PNG of its size in an icon resource.
function checkIcons(all) {
  const group = resource(all, GROUP_ICON, 1);
  assert.deepEqual([group.readUInt16LE(0), group.readUInt16LE(2)], [0, 1], "an icon group");
  const entries = Array.from({ length: group.readUInt16LE(4) }, (_, k) => group.subarray(6 + 14 * k, 20 + 14 * k));
  assert.deepEqual(entries.map(e => e[0] || 256), [16, 24, 32, 48, 256], "the five sizes");
  for (const e of entries) {
    const size = e[0] || 256, image = resource(all, ICON, e.readUInt16LE(12));
    assert.equal(e[1] || 256, size, `the ${size} px entry is square`);
    assert.deepEqual([e.readUInt16LE(4), e.readUInt16LE(6), e.readUInt32LE(8)], [1, 32, image.length], `the ${size} px entry`);
    assert.deepEqual(png(image), { width: size, height: size, depth: 8, colour: 6 }, `the ${size} px image: RGBA`);
  }
}

// The value of an XPath expression over the manifest, by xmllint, which fails on XML that is not
// well-formed.
function xpath(xml, expression) {
  const run = spawnSync("xmllint", ["--xpath", expression, "-"], { input: xml, encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trim();
}

// The elements of a local name in a namespace anywhere in the document, for an XPath that knows no
// prefixes; `child` names those beneath them.
const el = (name, ns, child = "") => `//*[local-name()='${name}' and namespace-uri()='${ns}']${child && "/" + child.slice(2)}`;

// The manifest: well-formed, run as the invoker, per-monitor v2 DPI awareness with its older
// form beside it, Common Controls 6, Windows 10 and 11.
function checkManifest(all) {
  const xml = resource(all, MANIFEST, 1);
  const v3 = "urn:schemas-microsoft-com:asm.v3", settings = "http://schemas.microsoft.com/SMI/";
  const v1 = "urn:schemas-microsoft-com:asm.v1", controls = el("dependentAssembly", v1, el("assemblyIdentity", v1));
  const cases = [
    [`string(${el("requestedExecutionLevel", v3)}/@level)`, "asInvoker"],
    [`string(${el("dpiAwareness", settings + "2016/WindowsSettings")})`, "PerMonitorV2"],
    [`string(${el("dpiAware", settings + "2005/WindowsSettings")})`, "true/pm"],
    [`concat(${controls}/@name, ' ', ${controls}/@version, ' ', ${controls}/@publicKeyToken)`,
      "Microsoft.Windows.Common-Controls 6.0.0.0 6595b64144ccf1df"],
    [`string(${el("supportedOS", "urn:schemas-microsoft-com:compatibility.v1")}/@Id)`, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"],
  ];
  for (const [expression, expected] of cases) assert.equal(xpath(xml, expression), expected, expression);
}

// One block of the version information: key, value bytes and child blocks, each on 32-bit bounds.
function block(bytes, at) {
  const length = bytes.readUInt16LE(at), valueLength = bytes.readUInt16LE(at + 2), text = bytes.readUInt16LE(at + 4);
  let end = at + 6;
  while (bytes.readUInt16LE(end)) end += 2;
  const key = bytes.toString("utf16le", at + 6, end);
  const start = (end + 2 + 3) & ~3, valueEnd = start + valueLength * (text ? 2 : 1);
  const children = [];
  for (let c = (valueEnd + 3) & ~3; c < at + length; c = (c + bytes.readUInt16LE(c) + 3) & ~3) children.push(block(bytes, c));
  return { key, value: bytes.subarray(start, valueEnd), children };
}

// The version information: the project's version as file and product version, numbers and
// strings; the English strings; the language and code page they are declared in.
function checkVersion(all) {
  const info = block(resource(all, VERSION, 1), 0);
  assert.equal(info.key, "VS_VERSION_INFO");
  const fixed = info.value, [major, minor, patch] = version.split(".").map(Number);
  assert.equal(fixed.readUInt32LE(0), 0xfeef04bd, "the fixed information's signature");
  const numbers = [8, 12, 16, 20].map(at => fixed.readUInt32LE(at));
  assert.deepEqual(numbers, [0, 0, 0, 0].map((_, k) => k % 2 ? patch << 16 : (major << 16) + minor), "file and product version");
  assert.deepEqual([fixed.readUInt32LE(32), fixed.readUInt32LE(36)], [0x40004, 1], "a Windows application");
  const [strings, vars] = ["StringFileInfo", "VarFileInfo"].map(k => info.children.find(c => c.key === k));
  assert.deepEqual(strings.children.map(t => t.key.toUpperCase()), ["040904B0"], "one table, English in UTF-16");
  const table = Object.fromEntries(strings.children[0].children.map(s => [s.key, s.value.toString("utf16le").replace(/\0$/, "")]));
  assert.deepEqual(table, {
    FileDescription: "Orvane Solitaire",
    FileVersion: version,
    InternalName: "OrvaneSolitaire",
    OriginalFilename: "OrvaneSolitaire.exe",
    ProductName: "Orvane Solitaire",
    ProductVersion: version,
  });
  const translation = vars.children.find(v => v.key === "Translation").value;
  assert.deepEqual([translation.readUInt16LE(0), translation.readUInt16LE(2)], [0x409, 1200], "English, UTF-16");
}

const all = resources();
checkIcons(all);
checkManifest(all);
checkVersion(all);
assert.deepEqual([...new Set([...all.keys()].map(k => +k.split("/")[0]))].sort((a, b) => a - b), [ICON, GROUP_ICON, VERSION, MANIFEST],
  "no other kind of resource");
console.log("resources: the icon in five sizes, the manifest and the version information");
