// Figures of the web build (not a test): node web/tests/bench.mjs SITE_DIR [NATIVE_APP]
// wasm size, cold load to the first drawn frame (empty and warm cache), page turns against the
// native headless build, JS heap and wasm memory after 100 page turns.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { serve, launch, openApp } from "./browser.mjs";

const site = process.argv[2] ?? "../build/web/site";
const native = process.argv[3] ?? null;
const wasm = readFileSync(join(site, JSON.parse(readFileSync(join(site, "assets.json"), "utf8")).wasm));
const figures = { wasmBytes: wasm.length, wasmGzipBytes: gzipSync(wasm, { level: 9 }).length };

const TURNS = 100;
const OPEN = "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\n";
// Forward and back in turn: the pages stay among the first few, where no interstitial advert
// comes up (a tap on one would open its store link instead of turning a page).
const TURNS_SCRIPT = (n) => Array.from({ length: n }, (_, i) => (i % 2 ? "tap back\nframes 2\n" : "tap forward\nframes 2\n"));

const server = await serve(site, 8095);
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
console.log(JSON.stringify(figures, null, 2));
