// The page's script files, in the order the build joins them, as page/build.cmake lists them: the
// lint and the core's tests read the same list, so they see the script as the page does.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export const pageFolder = fileURLToPath(new URL("../page/", import.meta.url));

// The script files, relative to the page folder ("game/cards.js", …), in their order.
export function scriptFiles(folder = pageFolder) {
  const build = readFileSync(folder + "build.cmake", "utf8");
  return build.match(/^set\(script_files\n([^)]*)\)/m)[1].trim().split(/\s+/);
}
