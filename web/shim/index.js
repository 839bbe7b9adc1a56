// The fixes this host makes to @bjorn3/browser_wasi_shim, each in its own module with its test
// (web/tests/shim.test.mjs). Applied once, before the module runs.
import { reportFileTimes } from "./file-times.js";
import { layFilestatOutAsWasi } from "./filestat-layout.js";
import { stampWrites } from "./write-times.js";

let applied = false;

export function fixShim() {
  if (applied) return;
  applied = true;
  reportFileTimes();
  stampWrites();
  layFilestatOutAsWasi();
}
