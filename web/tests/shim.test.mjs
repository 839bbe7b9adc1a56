// The fixes this host makes to the WASI shim, each on its own: without the fix, its test fails.
import { expect, nodeTest, siteModule } from "./harness.mjs";

const shim = (site) => siteModule(site, "vendor/browser_wasi_shim/index.js");

nodeTest("shim fix: a file reports the time it keeps, and 0 before any write", async ({ site }) => {
  const { File } = await shim(site);
  (await siteModule(site, "shim/file-times.js")).reportFileTimes();
  const file = new File(new Uint8Array([1]));
  expect(file.stat().mtim === 0n, `a file never written reports ${file.stat().mtim}`);
  file.mtime = 1700000000123000000n;
  const s = file.stat();
  for (const time of ["atim", "mtim", "ctim"]) {
    expect(s[time] === file.mtime, `${time} is ${s[time]}, not the file's time ${file.mtime}`);
  }
});

nodeTest("shim fix: a write through an open file stamps the file with the time of the write", async ({ site }) => {
  const { File, OpenFile } = await shim(site);
  (await siteModule(site, "shim/write-times.js")).stampWrites();
  const file = new File(new Uint8Array(0));
  const before = BigInt(Date.now()) * 1000000n;
  const written = new OpenFile(file).fd_write(new Uint8Array([7, 8]));
  const after = BigInt(Date.now()) * 1000000n;
  expect(written.ret === 0 && written.nwritten === 2, `the write answered ${JSON.stringify(written)}`);
  expect(Array.from(file.data).join() === "7,8", `the file holds ${Array.from(file.data)}`);
  expect(file.mtime >= before && file.mtime <= after, `the file's time ${file.mtime} is not the write's`);
});

nodeTest("shim fix: a filestat's fields sit where WASI reads them (size 32, times 40, 48, 56)", async ({ site }) => {
  const { wasi } = await shim(site);
  (await siteModule(site, "shim/filestat-layout.js")).layFilestatOutAsWasi();
  const stat = new wasi.Filestat(wasi.FILETYPE_REGULAR_FILE, 4242n);
  [stat.atim, stat.mtim, stat.ctim] = [111n, 222n, 333n];
  const view = new DataView(new ArrayBuffer(64 + 8));
  view.setBigUint64(64, 0xFEEDn, true);  // what follows the record stays
  stat.write_bytes(view, 0);
  const read = [16, 32, 40, 48, 56, 64].map((at) => (at === 16 ? view.getUint8(at) : view.getBigUint64(at, true)));
  const want = [wasi.FILETYPE_REGULAR_FILE, 4242n, 111n, 222n, 333n, 0xFEEDn];
  expect(read.every((v, i) => v === want[i]), `the record reads ${read.join(", ")}, not ${want.join(", ")}`);
});
