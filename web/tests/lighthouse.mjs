// Figures of a first visit (not a test): node web/tests/lighthouse.mjs SITE_DIR [REFERENCE_SITE_DIR]
// For each site, in turns (reference, site, reference, site, ...; ROUNDS=3 by default):
// - Lighthouse's mobile performance (its default: simulated slow 4G, 4x CPU slowdown): score,
//   first contentful paint, largest contentful paint, total blocking time, speed index;
// - the same conditions applied to the browser itself (CDP: slow 4G's latency and throughput,
//   4x CPU): the app's first drawn frame and the bytes the browser received before it;
// - the warm start from the offline copy: the first frame of a start without the network
//   once the worker keeps the site (4x CPU).
// The site is served by scripts/serve-site.py (port 8135); the reference, a build of an earlier
// version, as that version served it (python3 -m http.server, port 8136).
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";
import lighthouse from "lighthouse";
import { launch, openApp, PHONE } from "./browser.mjs";

const site = process.argv[2] ?? "../build/web/site";
const reference = process.argv[3] ?? null;
const ROUNDS = Number(process.env.ROUNDS ?? 3);
// Lighthouse's slow 4G as applied by DevTools (its "devtools" throttling of mobileSlow4G).
const SLOW_4G = { latency: 150 * 3.75, downloadThroughput: (1638.4 * 0.9 * 1024) / 8, uploadThroughput: (750 * 0.9 * 1024) / 8 };
const CPU = 4;

function start(command, args, url) {
  const server = spawn(command, args, { stdio: "ignore" });
  return (async () => {
    for (let i = 0; i < 100; i++) {
      try {
        await fetch(url);
        return { url, stop: () => server.kill() };
      } catch {}
      await new Promise((r) => setTimeout(r, 100));
    }
    server.kill();
    throw new Error(`no server at ${url}`);
  })();
}

const ours = () => start("python3", [fileURLToPath(new URL("../../scripts/serve-site.py", import.meta.url)),
  "--bind", "127.0.0.1", "--port", "8135", site], "http://127.0.0.1:8135/");
const theirs = () => start("python3", ["-m", "http.server", "8136", "--bind", "127.0.0.1", "--directory", reference],
  "http://127.0.0.1:8136/");

async function lighthouseRun(url) {
  const b = await launch();
  try {
    const port = Number(new URL(b.browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: "json", logLevel: "error", onlyCategories: ["performance"] });
    const a = result.lhr.audits;
    return {
      score: Math.round(result.lhr.categories.performance.score * 100),
      fcpMs: Math.round(a["first-contentful-paint"].numericValue),
      lcpMs: Math.round(a["largest-contentful-paint"].numericValue),
      tbtMs: Math.round(a["total-blocking-time"].numericValue),
      speedIndexMs: Math.round(a["speed-index"].numericValue),
    };
  } finally {
    await b.close();
  }
}

// A first visit under slow 4G and 4x CPU: the first frame and the bytes received before it.
async function firstVisit(url) {
  const b = await launch();
  try {
    const page = await b.browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...SLOW_4G });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU });
    let offset = null;  // wall-clock ms minus CDP's monotonic ms
    const requests = new Map();
    cdp.on("Network.requestWillBeSent", (e) => {
      offset ??= e.wallTime * 1000 - e.timestamp * 1000;
      if (!requests.has(e.requestId)) requests.set(e.requestId, { url: e.request.url, chunks: [], done: null });
    });
    cdp.on("Network.dataReceived", (e) => requests.get(e.requestId)?.chunks.push([e.timestamp * 1000, e.encodedDataLength]));
    cdp.on("Network.loadingFinished", (e) => {
      const r = requests.get(e.requestId);
      if (r) r.done = [e.timestamp * 1000, e.encodedDataLength];
    });
    await page.goto(url, { waitUntil: "load", timeout: 180000 });
    await page.waitForFunction(() => window.examApp?.framesDrawn > 0, { timeout: 180000, polling: 100 });
    const [origin, frameMs] = await page.evaluate(() => [performance.timeOrigin, window.examApp.firstFrameMs]);
    const at = origin + frameMs;
    let bytes = 0;
    let files = 0;
    for (const r of requests.values()) {
      if (r.done && r.done[0] + offset <= at) {
        bytes += r.done[1];
        files++;
      } else {
        bytes += r.chunks.filter(([t]) => t + offset <= at).reduce((n, [, size]) => n + size, 0);
      }
    }
    await cdp.detach();
    return { firstFrameMs: Math.round(frameMs), bytesBeforeFirstFrame: bytes, filesBeforeFirstFrame: files };
  } finally {
    await b.close();
  }
}

// A start without the network once the worker keeps the site, at 4x CPU.
async function offlineStart(url) {
  const b = await launch();
  try {
    const page = await openApp(b.browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null && window.examApp?.framesDrawn > 0,
      { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 3000));  // the worker keeps the rest
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU });
    await page.setOfflineMode(true);
    const runs = [];
    for (let i = 0; i < 3; i++) {
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => window.examApp?.framesDrawn > 0, { timeout: 60000 });
      runs.push(await page.evaluate(() => window.examApp.firstFrameMs));
    }
    await cdp.detach();
    return { offlineFirstFrameMs: Math.round(median(runs)) };
  } finally {
    await b.close();
  }
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const servers = { site: await ours(), ...(reference ? { reference: await theirs() } : {}) };
const runs = Object.fromEntries(Object.keys(servers).map((k) => [k, []]));
try {
  for (let round = 0; round < ROUNDS; round++) {
    for (const [name, server] of Object.entries(servers).reverse()) {
      const figures = { ...(await lighthouseRun(server.url)), ...(await firstVisit(server.url)), ...(await offlineStart(server.url)) };
      runs[name].push(figures);
      console.error(`round ${round + 1} ${name}: ${JSON.stringify(figures)}`);
    }
  }
} finally {
  Object.values(servers).forEach((s) => s.stop());
}
const summary = {};
for (const [name, list] of Object.entries(runs)) {
  summary[name] = Object.fromEntries(Object.keys(list[0]).map((k) => [k, median(list.map((f) => f[k]))]));
}
if (summary.reference) {
  summary.siteOverReference = Object.fromEntries(Object.keys(summary.site)
    .map((k) => [k, Number((summary.site[k] / summary.reference[k]).toFixed(3))]));
}
console.log(JSON.stringify({ rounds: ROUNDS, medians: summary }, null, 2));
