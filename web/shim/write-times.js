// A write through an open file stamps the file with the time of the write, as a disk would; the
// times reported come from there (file-times.js), and the data folder keeps them in its store.
import { OpenFile } from "../vendor/browser_wasi_shim/index.js";

const nowNs = () => BigInt(Date.now()) * 1000000n;

export function stampWrites() {
  const baseWrite = OpenFile.prototype.fd_write;
  OpenFile.prototype.fd_write = function fd_write(data) {
    this.file.mtime = nowNs();
    return baseWrite.call(this, data);
  };
}
