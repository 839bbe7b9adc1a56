// What every browser test file shares: the list of tests, expectations, scripts played through
// window.examApp, a finger's tap on an element, the data folder's files and Mono's check.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

let shots = null;
export const setShotDir = (dir) => { shots = dir; };

export const tests = [];
export const test = (name, fn) => tests.push({ name, fn });
// A test of the host's plain JS in node, without a browser: fn({ site }) imports the site's own
// modules with siteModule.
export const nodeTest = (name, fn) => tests.push({ name, fn, node: true });
export const siteModule = (site, path) => import(pathToFileURL(resolve(site, path)).href);
// A file of tests/data, shared with the C++ tests.
export const testData = (name) => JSON.parse(readFileSync(new URL(`../../tests/data/${name}`, import.meta.url), "utf8"));
export const expect = (ok, what) => {
  if (!ok) throw new Error(what);
};

export async function play(page, script) {
  const outcome = await page.evaluate((s) => window.examApp.runScript(s), script);
  expect(outcome.ok, `script failed at line ${outcome.line}: ${outcome.message}`);
  return outcome;
}

export const files = (page) => page.evaluate(() => window.examApp.listFiles().sort());
export const bytesOf = (page, name) => page.evaluate((n) => Array.from(window.examApp.readFile(n) ?? []), name);
export const shot = async (page, name) => {
  if (shots) await page.screenshot({ path: join(shots, name) });
};

// Mono's binary formatter (the interop test's reader, EXAM_INTEROP) reads the bytes.
export function monoReads(name, bytes) {
  const reader = process.env.EXAM_INTEROP;
  if (!reader) return;
  const dir = mkdtempSync(join(tmpdir(), "exam-mono-"));
  try {
    writeFileSync(join(dir, name), Uint8Array.from(bytes));
    execFileSync("mono", [reader, "read", join(dir, name), join(dir, "described.txt")], { stdio: "ignore" });
    expect(readFileSync(join(dir, "described.txt"), "utf8").length > 0, `Mono described nothing of ${name}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export const PRACTICE = `
tap ShowPracticeUI
wait 0.4
tap NewPractice
wait 5
tap Answer2
tap AnswerButton
wait 0.5
tap forward
wait 0.5
tap Answer1
tap Answer3
tap forward
wait 0.5
`;

// A finger's tap at the centre of what the app shows under that name, through the page.
export async function tapOn(page, name) {
  const at = await page.waitForFunction((n) => window.examApp.centre(n), { timeout: 10000 }, name)
    .then((h) => h.jsonValue())
    .catch(() => { throw new Error(`no element "${name}" on the screen`); });
  await page.touchscreen.tap(at.x, at.y);
}

// The bytes of the attempt file that the native headless build (EXAM_APP) writes for the script
// on the site's content (with --seed when given), or null without EXAM_APP (the test is skipped).
export function nativeAttempt(site, script, file, seed = null) {
  const nativeApp = process.env.EXAM_APP;
  if (!nativeApp) {
    console.log("     (skipped: set EXAM_APP to the native exam-app)");
    return null;
  }
  const dir = mkdtempSync(join(tmpdir(), "exam-native-"));
  try {
    writeFileSync(join(dir, "script.txt"), script);
    const seeded = seed === null ? [] : ["--seed", String(seed)];
    execFileSync(nativeApp, ["--headless", "--size", "1170x2532", "--content", join(site, "content"),
      "--data-dir", join(dir, "data"), ...seeded, "--script", join(dir, "script.txt")], { stdio: "ignore" });
    return Array.from(readFileSync(join(dir, "data", file)));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The site copied one folder down ("app/") and served on its own port, so that a page at the
// root can watch the caches without being a page of the app's worker; `publish` gives the copy a
// new version of the worker, `waitForNewVersion` asks the page's registration until it waits.
export async function servedCopy(site, port, serve) {
  const root = mkdtempSync(join(tmpdir(), "exam-site-"));
  const copy = join(root, "app");
  cpSync(site, copy, { recursive: true });
  const server = await serve(root, port);
  return {
    url: server.url,
    appUrl: `${server.url}app/`,
    publish() {
      const worker = readFileSync(join(copy, "sw.js"), "utf8");
      writeFileSync(join(copy, "sw.js"), worker.replace(/const VERSION = "[^"]*"/, 'const VERSION = "next"'));
    },
    stop() {
      server.stop();
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// An update check that a reload started may still be on its way with the old worker, and an
// update() asked meanwhile joins it: ask again until the new version waits.
export function waitForNewVersion(page) {
  return page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(async (r) => {
    if (r.waiting !== null) return true;
    if (r.installing === null) await r.update().catch(() => {});
    return r.waiting !== null;
  }), { timeout: 30000, polling: 500 }).catch(() => { throw new Error("the new version never got installed"); });
}

