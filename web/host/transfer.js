// Named files across the boundary with the module (platform::TransferPack): a little-endian u32
// count, then per file a u32 name length, the name, a u32 size, the bytes. The C++ side and this
// one are both held to the same bytes (tests/data/transfer-pack).
const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8");

// entries: [[name, Uint8Array]]
export function packFiles(entries) {
  const parts = entries.map(([name, data]) => [encoder.encode(name), data]);
  const size = parts.reduce((n, [name, data]) => n + 8 + name.length + data.length, 4);
  const out = new Uint8Array(size);
  const view = new DataView(out.buffer);
  view.setUint32(0, parts.length, true);
  let at = 4;
  for (const [name, data] of parts) {
    view.setUint32(at, name.length, true);
    out.set(name, at + 4);
    at += 4 + name.length;
    view.setUint32(at, data.length, true);
    out.set(data, at + 4);
    at += 4 + data.length;
  }
  return out;
}

// The module packs what it offers itself, so the pack is taken as written; the files are views
// into the bytes given.
export function unpackFiles(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const files = [];
  let at = 4;
  for (let i = view.getUint32(0, true); i > 0; i--) {
    const nameSize = view.getUint32(at, true);
    const name = decoder.decode(bytes.subarray(at + 4, at + 4 + nameSize));
    at += 4 + nameSize;
    const size = view.getUint32(at, true);
    files.push([name, bytes.subarray(at + 4, at + 4 + size)]);
    at += 4 + size;
  }
  return files;
}
