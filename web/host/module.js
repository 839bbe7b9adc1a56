// The wasm module once it runs: its exports, and strings and bytes across its memory. Bytes for
// an export go into memory that exam_alloc hands out, freed once the call returns; a result is
// read back through exam_result_*.
import { WASI, File, OpenFile, PreopenDirectory, ConsoleStdout } from "../vendor/browser_wasi_shim/index.js";

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8");

export class ModuleCalls {
  constructor() {
    this.memory = null;
    this.ex = null;  // the exports
  }

  // WASI with the content package in /content and the data folder in /data.
  async instantiate(wasm, { content, dataDir }, host) {
    const fds = [
      new OpenFile(new File([])),
      ConsoleStdout.lineBuffered((line) => console.log(line)),
      ConsoleStdout.lineBuffered((line) => console.warn(line)),
      new PreopenDirectory("/content", content),
      dataDir,
      new PreopenDirectory("/screenshots", new Map()),
    ];
    const wasi = new WASI([], [], fds, { debug: false });
    const instance = await WebAssembly.instantiate(wasm, { wasi_snapshot_preview1: wasi.wasiImport, host });
    this.memory = instance.exports.memory;
    wasi.initialize(instance);
    this.ex = instance.exports;
  }

  bytesAt(ptr, len) {
    return new Uint8Array(this.memory.buffer, ptr, len);
  }

  textAt(ptr, len) {
    return decoder.decode(this.bytesAt(ptr, len));
  }

  // call(ptr, len) with the bytes in the module's memory for the call's length.
  withBytes(bytes, call) {
    const ptr = this.ex.exam_alloc(Math.max(bytes.length, 1));
    this.bytesAt(ptr, bytes.length).set(bytes);
    try {
      return call(ptr, bytes.length);
    } finally {
      this.ex.exam_free(ptr);
    }
  }

  withText(text, call) {
    return this.withBytes(encoder.encode(text), call);
  }

  resultText() {
    return this.textAt(this.ex.exam_result_data(), this.ex.exam_result_size());
  }
}
