// The host's side of backups in node: the files packed for the module as its C++ side packs
// them, and a backup zip's limits checked before anything is handed on.
import { expect, nodeTest, siteModule, testData } from "./harness.mjs";

const hex = (bytes) => Buffer.from(bytes).toString("hex");

nodeTest("the files handed to the module are packed as TransferPack packs them, and read back", async ({ site }) => {
  const { packFiles, unpackFiles } = await siteModule(site, "host/transfer.js");
  const shared = testData("transfer-pack.json");
  const files = shared.files.map((f) => [f.name, Uint8Array.from(f.bytes)]);
  expect(hex(packFiles(files)) === shared.pack, `packed to ${hex(packFiles(files))}`);
  // A pack inside a larger buffer, as the module's memory holds it.
  const memory = new Uint8Array(3 + shared.pack.length / 2);
  memory.set(Buffer.from(shared.pack, "hex"), 3);
  const back = unpackFiles(memory.subarray(3));
  expect(JSON.stringify(back.map(([n, d]) => [n, Array.from(d)])) === JSON.stringify(shared.files.map((f) => [f.name, f.bytes])),
    `unpacked to ${JSON.stringify(back)}`);
});

nodeTest("a backup zip past a limit is refused with its reason; one at the limits is read", async ({ site }) => {
  const backups = await siteModule(site, "host/backups.js");
  const { zipSync } = await siteModule(site, "vendor/fflate.js");
  const { MAX_ZIP_ENTRIES, MAX_ENTRY_BYTES, MAX_UNZIPPED_BYTES, readBackup } = backups;
  const zipOf = (entries) => new Blob([zipSync(entries, { level: 1 })]);
  const many = (count, data = new Uint8Array([1])) =>
    Object.fromEntries(Array.from({ length: count }, (_, i) => [`Practice-${i + 1}`, data]));
  const zeros = (size) => new Uint8Array(size);
  const cases = [
    ["a file larger than a zip may be", { size: backups.MAX_ZIP_BYTES + 1, arrayBuffer: () => { throw new Error("read"); } },
      "the file is too large"],
    ["bytes that are no zip", new Blob([new Uint8Array([80, 75, 1, 2, 3])]), "not a zip file"],
    ["one file too many", zipOf(many(MAX_ZIP_ENTRIES + 1)), `more than ${MAX_ZIP_ENTRIES}`],
    ["a file too large for an attempt", zipOf({ "Exam-1": zeros(MAX_ENTRY_BYTES + 1) }), `"Exam-1" is too large`],
    ["more unpacked than a backup may hold", zipOf(many(Math.floor(MAX_UNZIPPED_BYTES / MAX_ENTRY_BYTES) + 1, zeros(MAX_ENTRY_BYTES))),
      `unpacks to more than ${MAX_UNZIPPED_BYTES}`],
  ];
  for (const [what, file, reason] of cases) {
    const read = await readBackup(file);
    expect(read.error?.includes(reason), `${what}: ${JSON.stringify(read.error)} does not say ${reason}`);
  }
  const full = await readBackup(zipOf({ ...many(MAX_ZIP_ENTRIES - 1), "Exam-1": zeros(MAX_ENTRY_BYTES) }));
  expect(!full.error && full.entries.length === MAX_ZIP_ENTRIES, `a zip at the limits: ${full.error ?? full.entries.length}`);
});
