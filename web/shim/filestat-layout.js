// The shim writes the three times of a filestat at offsets 38, 46 and 52; WASI's layout has them
// at 40, 48 and 56, so every time the module read was garbage. The whole record, as WASI lays it.
import { wasi } from "../vendor/browser_wasi_shim/index.js";

export function layFilestatOutAsWasi() {
  wasi.Filestat.prototype.write_bytes = function write_bytes(view, ptr) {
    view.setBigUint64(ptr, this.dev, true);
    view.setBigUint64(ptr + 8, this.ino, true);
    view.setUint8(ptr + 16, this.filetype);
    view.setBigUint64(ptr + 24, this.nlink, true);
    view.setBigUint64(ptr + 32, this.size, true);
    view.setBigUint64(ptr + 40, this.atim, true);
    view.setBigUint64(ptr + 48, this.mtim, true);
    view.setBigUint64(ptr + 56, this.ctim, true);
  };
}
