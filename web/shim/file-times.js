// The shim keeps no file times, and the history list shows each attempt file's time: a file
// reports the time it keeps (File.mtime, in ns since the epoch; 0 for one never written).
import { File } from "../vendor/browser_wasi_shim/index.js";

export function reportFileTimes() {
  const baseStat = File.prototype.stat;
  File.prototype.stat = function stat() {
    const s = baseStat.call(this);
    s.mtim = s.ctim = s.atim = this.mtime ?? 0n;
    return s;
  };
}
