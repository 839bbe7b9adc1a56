// Figures of the web build (not a test): node web/tests/bench.mjs SITE_DIR [NATIVE_APP] [BASE_SITE]
// wasm size, cold load to the first drawn frame (empty and warm cache), page turns against the
// native headless build, JS heap and wasm memory after 100 page turns; the host's own time per
// frame with a small and a large data folder (and BASE_SITE's, an earlier build, in the same
// run), and the time from an answer's tap to its save being kept.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { serve, launch, openApp } from "./browser.mjs";

const site = process.argv[2] ?? "../build/web/site";
const native = process.argv[3] || null;
const baseSite = process.argv[4] || null;
const PORT = Number(process.env.PORT ?? 8095);
const wasm = readFileSync(join(site, JSON.parse(readFileSync(join(site, "assets.json"), "utf8")).wasm));
const figures = { wasmBytes: wasm.length, wasmGzipBytes: gzipSync(wasm, { level: 9 }).length };

const TURNS = 100;
const OPEN = "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\n";
// Forward and back in turn: the pages stay among the first few, where no interstitial advert
// comes up (a tap on one would open its store link instead of turning a page).
const TURNS_SCRIPT = (n) => Array.from({ length: n }, (_, i) => (i % 2 ? "tap back\nframes 2\n" : "tap forward\nframes 2\n"));

const server = await serve(site, PORT);
const { browser, close } = await launch();
try {
  const page = await openApp(browser, `${server.url}?nosw`);
  figures.coldLoadEmptyCacheMs = await page.evaluate(() => window.examApp.firstFrameMs);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  figures.coldLoadWarmCacheMs = await page.evaluate(() => window.examApp.firstFrameMs);
  await page.evaluate((s) => window.examApp.runScript(s), OPEN);
  const drawBefore = await page.evaluate(() => window.examApp.drawMs);
  const scriptBefore = await page.evaluate(() => window.examApp.scriptMs);
  figures.browserPageTurnMs = await page.evaluate(async (turns) => {
    const t0 = performance.now();
    for (const turn of turns) {
      const r = await window.examApp.runScript(turn);
      if (!r.ok) throw new Error(r.message);
    }
    return (performance.now() - t0) / turns.length;
  }, TURNS_SCRIPT(TURNS));
  figures.browserModuleMsPerTurn = (await page.evaluate(() => window.examApp.scriptMs) - scriptBefore) / TURNS;
  figures.browserCanvasMsPerTurn = (await page.evaluate(() => window.examApp.drawMs) - drawBefore) / TURNS;
  const metrics = await page.metrics();
  figures.jsHeapUsedBytes = metrics.JSHeapUsedSize;
  figures.wasmMemoryBytes = await page.evaluate(() => window.examApp.memory());
} finally {
  await close();
  server.stop();
}

if (native) {
  const dir = mkdtempSync(join(tmpdir(), "exam-bench-"));
  const run = (turns) => {
    const script = join(dir, `turns-${turns}.txt`);
    writeFileSync(script, OPEN + TURNS_SCRIPT(turns).join(""));
    const data = mkdtempSync(join(dir, "data-"));
    const t0 = process.hrtime.bigint();
    execFileSync(native, ["--headless", "--size", "1170x2532", "--content", join(site, "content"), "--data-dir", data, "--script", script], { stdio: "ignore" });
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  figures.nativePageTurnMs = (run(TURNS) - run(0)) / TURNS;
  figures.browserOverNative = figures.browserPageTurnMs / figures.nativePageTurnMs;
  figures.browserModuleOverNative = figures.browserModuleMsPerTurn / figures.nativePageTurnMs;
}

// The time of each display frame the page runs, less the module's exam_frame inside it: what the
// host itself does per frame. A finger held down keeps frames coming.
const FRAME_PROBE = () => {
  window.frameProbe = { frames: 0, totalMs: 0, moduleMs: 0 };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => raf((t) => {
    const t0 = performance.now();
    fn(t);
    window.frameProbe.frames++;
    window.frameProbe.totalMs += performance.now() - t0;
  });
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const made = await instantiate.apply(WebAssembly, args);
    const instance = made.instance ?? made;
    const exports = { ...instance.exports };
    const frame = exports.exam_frame;
    exports.exam_frame = (s) => {
      const t0 = performance.now();
      try {
        return frame(s);
      } finally {
        window.frameProbe.moduleMs += performance.now() - t0;
      }
    };
    return made.instance ? { module: made.module, instance: { exports } } : { exports };
  };
};

async function hostPerFrame(browser, url, count) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(FRAME_PROBE);
  const app = await (async () => {
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0, { timeout: 30000 });
    return page;
  })();
  // count attempt files in the store, each a real attempt's bytes, then a fresh start on them.
  await app.evaluate((s) => window.examApp.runScript(s), OPEN + "tap GoToStart\nwait 1\n");
  await app.evaluate((n) => new Promise((resolve, reject) => {
    const bytes = window.examApp.readFile("Practice-1");
    const r = indexedDB.open("exam-practice", 1);
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction("files", "readwrite");
      tx.objectStore("files").clear();  // what an earlier measurement on this origin left
      for (let i = 1; i <= n; i++) tx.objectStore("files").put({ data: bytes, mtime: Date.now() * 1e6 }, `Practice-${i}`);
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), count);
  await app.reload({ waitUntil: "load" });
  await app.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0, { timeout: 30000 });
  const listed = await app.evaluate(() => window.examApp.listFiles().length);
  await app.evaluate((s) => window.examApp.runScript(s), "tap NewPractice\nwait 5\n");
  await new Promise((r) => setTimeout(r, 500));
  const before = await app.evaluate(() => ({ ...window.frameProbe }));
  const cdp = await app.target().createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 195, y: 700 }] });
  await new Promise((r) => setTimeout(r, 2000));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const after = await app.evaluate(() => ({ ...window.frameProbe }));
  await app.close();
  const frames = after.frames - before.frames;
  return {
    files: listed, frames,
    hostMsPerFrame: ((after.totalMs - before.totalMs) - (after.moduleMs - before.moduleMs)) / frames,
  };
}

// From the finger's lift on an answer to the moment its save is kept by the page (the journal's
// write in localStorage; null when nothing is written before the page would be gone).
async function tapToKept(browser, url) {
  const page = await openApp(browser, url);
  await page.evaluate((s) => window.examApp.runScript(s), OPEN);
  await page.evaluate(() => {
    window.keptAt = null;
    addEventListener("pointerup", () => { window.liftAt = performance.now(); }, { capture: true });
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function keep(key, value) {
      setItem.call(this, key, value);
      if (String(key).startsWith("exam-journal:") && window.keptAt === null) window.keptAt = performance.now();
    };
  });
  const at = await page.evaluate(() => window.examApp.centre("Answer1"));
  await page.touchscreen.tap(at.x, at.y);
  await new Promise((r) => setTimeout(r, 500));
  const ms = await page.evaluate(() => (window.keptAt === null ? null : window.keptAt - window.liftAt));
  await page.close();
  return ms;
}

{
  const sites = [["now", site, PORT + 1]];
  if (baseSite) sites.push(["base", baseSite, PORT + 2]);
  const servers = [];
  const run = await launch();
  try {
    for (const [label, dir, port] of sites) servers.push([label, await serve(dir, port)]);
    // Interleaved: small, large, for each build in turn, twice.
    for (let round = 0; round < 2; round++) {
      for (const [label, s] of servers) {
        for (const count of [5, 500]) {
          const r = await hostPerFrame(run.browser, `${s.url}?nosw`, count);
          (figures[`hostMsPerFrame_${label}_${count}files`] ??= []).push(Number(r.hostMsPerFrame.toFixed(4)));
          figures[`framesMeasured_${label}_${count}files`] = r.frames;
        }
      }
    }
    for (const [label, s] of servers) figures[`tapToKeptMs_${label}`] = await tapToKept(run.browser, `${s.url}?nosw`);
  } finally {
    await run.close();
    for (const [, s] of servers) s.stop();
  }
}
console.log(JSON.stringify(figures, null, 2));
