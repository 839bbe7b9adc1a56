// The app's own paths in the browser: saves and reloads, themes, backups, offline, sizes, the
// native build's bytes, pinch.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { unzipSync, zipSync } from "fflate";
import { serve, openApp } from "./browser.mjs";
import {
  PRACTICE, bytesOf, expect, files, monoReads, nativeAttempt, play, servedCopy, shot, tapOn, test, waitForNewVersion,
} from "./harness.mjs";

test("a practice session by script is saved, and a reload keeps it", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await shot(page, "web-start.png");
  await play(page, PRACTICE);
  await shot(page, "web-question.png");
  await play(page, "screenshot pages/3.png");
  const png = await page.evaluate(() => Array.from(window.examApp.screenshots.get("/screenshots/pages/3.png") ?? []));
  expect(png.length > 1000 && png[1] === 0x50 && png[2] === 0x4e && png[3] === 0x47, "no PNG from the script's screenshot");
  await play(page, "tap GoToStart\nwait 1");
  const names = await files(page);
  expect(names.some((n) => n.includes("Practice")), `no practice attempt in ${names}`);
  const before = await bytesOf(page, names.find((n) => n.includes("Practice")));
  const stamped = await page.evaluate((n) => window.examApp.fileTime(n), names.find((n) => n.includes("Practice")));
  expect(Math.abs(stamped - Date.now()) < 120000, `the attempt's time is ${new Date(stamped).toISOString()}`);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  const after = await files(page);
  expect(JSON.stringify(after) === JSON.stringify(names), `after reload ${after}, before ${names}`);
  const again = await bytesOf(page, names.find((n) => n.includes("Practice")));
  expect(JSON.stringify(again) === JSON.stringify(before), "the attempt's bytes changed over a reload");
  await page.close();
});

test("a history entry's time is written in the page's locale", async ({ browser, url }) => {
  let page = await openApp(browser, url);
  await play(page, PRACTICE + "tap GoToStart\nwait 1");
  const name = (await files(page)).find((n) => n.startsWith("Practice"));
  await page.close();
  // The day first with dots in Germany, the month first with a 12-hour clock in the US.
  for (const [languages, form] of [
    [["de-DE"], /\nupdated:\d{2}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}$/],
    [["en-US"], /\nupdated:\d{1,2}\/\d{1,2}\/\d{2} \d{1,2}:\d{2}:\d{2}\s[AP]M$/],
  ]) {
    page = await openApp(browser, url, [], { languages });
    await play(page, "tap ShowPracticeUI\nwait 0.4");
    const text = await page.evaluate((n) => window.examApp.text(n), name);
    expect(form.test(text ?? ""), `under ${languages} the entry says ${JSON.stringify(text)}`);
    await page.close();
  }
});

// The brightness of the canvas's own background, at the left edge halfway down.
const background = (page) => page.evaluate(() => {
  const c = document.querySelector("canvas");
  const [r, g, b] = c.getContext("2d").getImageData(2, Math.floor(c.height / 2), 1, 1).data;
  return (r + g + b) / 3;
});
const scheme = (page, value) => page.emulateMediaFeatures([{ name: "prefers-color-scheme", value }]);
// The page tells the app of a new scheme by its change event, after the next frames.
const becomes = (page, dark) => page.waitForFunction((d) => {
  const c = document.querySelector("canvas");
  const [r, g, b] = c.getContext("2d").getImageData(2, Math.floor(c.height / 2), 1, 1).data;
  return d ? (r + g + b) / 3 < 40 : (r + g + b) / 3 > 200;
}, { timeout: 5000 }, dark).then(() => true, () => false);

test("the System theme follows the page's prefers-color-scheme, also as it changes", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await scheme(page, "dark");
  await play(page, "frames 2");
  expect((await background(page)) > 200, "Light, the default, follows no colour scheme");
  await play(page, "tap OpenStartSettings\nwait 0.3\ntap ThemeSystem\nwait 0.3\ntap CloseStartSettings\nwait 0.3");
  expect(await becomes(page, true), `System under a dark scheme draws ${await background(page)}`);
  await shot(page, "web-dark-start.png");
  await scheme(page, "light");
  expect(await becomes(page, false), "the change to a light scheme did not show");
  const kept = new TextDecoder().decode(Uint8Array.from(await bytesOf(page, "preferences")));
  expect(kept.includes('"Theme": "System"'), `preferences hold ${kept}`);
  await scheme(page, "dark");
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  expect(await becomes(page, true), "after a reload System under a dark scheme is not dark");
  await page.close();
});

test("hiding the page saves the answer of the page shown, as a phone's background does", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\ntap Answer2\nwait 0.2");
  const name = (await files(page)).find((n) => n.includes("Practice"));
  const before = await bytesOf(page, name);
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const after = await bytesOf(page, name);
  // A tap saves nothing by itself; only the background save can have changed the file.
  expect(JSON.stringify(after) !== JSON.stringify(before), "hiding the page did not save the answer of the page shown");
  await page.close();
});

test("a whole exam session: new exam, answers, forward, review, evaluate", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, "tap ShowExamUI\nwait 0.4\ntap NewExam\nwait 5\ntap examStart\nwait 0.5");
  // Pages are drawn at random: a drag page has no option to tap.
  let answered = 0;
  for (let i = 0; i < 4; i++) {
    const tapped = await page.evaluate((s) => window.examApp.runScript(s), "tap Answer0");
    if (tapped.ok) answered++;
    else expect(/no active element/.test(tapped.message), tapped.message);
    await play(page, "tap forward\nwait 0.4");
  }
  await play(page, "tap Mark\nwait 0.3\ntap Review\nwait 0.5");
  await shot(page, "web-review.png");
  await play(page, "tap EvaluateButton\nwait 0.5");
  await shot(page, "web-result.png");
  await play(page, "tap closeResult\nwait 0.3\ntap GoToStart\nwait 1");
  const names = await files(page);
  const exam = names.find((n) => n.includes("Exam"));
  expect(exam, `no exam attempt in ${names} (answered ${answered})`);
  const before = await bytesOf(page, exam);
  monoReads(exam, before);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  expect(JSON.stringify(await bytesOf(page, exam)) === JSON.stringify(before), "the exam changed over a reload");
  await page.close();
});

// The zip holds the page's data folder, file for file and byte for byte; gives the names and the
// zip's entries.
async function expectZipHolds(page, zip) {
  const names = await files(page);
  const entries = unzipSync(new Uint8Array(zip));
  expect(JSON.stringify(Object.keys(entries).sort()) === JSON.stringify(names), `zip holds ${Object.keys(entries)}`);
  for (const name of names) {
    expect(JSON.stringify(Array.from(entries[name])) === JSON.stringify(await bytesOf(page, name)), `${name} differs in the zip`);
  }
  return { names, entries };
}

test("a backup zip holds every attempt file byte for byte and restores into a fresh browser", async ({ browser, url, fresh }) => {
  const page = await openApp(browser, url);
  await play(page, PRACTICE + "tap GoToStart\nwait 1");
  const zip = await page.evaluate(() => Array.from(window.examApp.backup()));
  const { names, entries } = await expectZipHolds(page, zip);
  await page.close();
  const other = await fresh();
  const page2 = await openApp(other.browser, url);
  expect((await files(page2)).length === 0, "a fresh browser already holds files");
  const outcome = await page2.evaluate((z) => window.examApp.restore(new Uint8Array(z)), zip);
  const attempts = names.filter((n) => !n.endsWith(".pages"));  // page files come back beside them
  expect(JSON.stringify(outcome.restored.sort()) === JSON.stringify(attempts), `restored ${outcome.restored}`);
  const again = await page2.evaluate((z) => window.examApp.restore(new Uint8Array(z)), zip);
  expect(again.restored.length === 0 && again.skipped.length === attempts.length, "a restore replaced files");
  const hostile = Array.from(zipSync({ "notes.txt": new Uint8Array([1]) }));
  const refused = await page2.evaluate((z) => window.examApp.restore(new Uint8Array(z)), hostile);
  expect(/"notes.txt" is no attempt file name/.test(refused.error ?? ""), `a hostile zip gave ${JSON.stringify(refused)}`);
  await page2.reload({ waitUntil: "load" });
  await page2.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  expect(JSON.stringify(await files(page2)) === JSON.stringify(names), "the restore did not keep the files");
  for (const name of names) {
    expect(JSON.stringify(Array.from(entries[name])) === JSON.stringify(await bytesOf(page2, name)), `${name} restored wrong`);
  }
  await other.close();
});

const backupMessage = (page, start) => page.waitForFunction(
  (s) => (window.examApp.text("BackupMessage") ?? "").startsWith(s), { timeout: 10000 }, start)
  .then(() => page.evaluate(() => window.examApp.text("BackupMessage")))
  .catch(async () => { throw new Error(`the backup row says "${await page.evaluate(() => window.examApp.text("BackupMessage"))}"`); });

// The zip the row downloads when tapped, as the browser saves it.
async function tapBackup(page, browser) {
  const dir = mkdtempSync(join(tmpdir(), "exam-download-"));
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  const done = new Promise((resolve, reject) => {
    cdp.on("Browser.downloadWillBegin", (e) => { done.name = e.suggestedFilename; });
    cdp.on("Browser.downloadProgress", (e) => {
      if (e.state === "completed") resolve();
      if (e.state === "canceled") reject(new Error("the download was cancelled"));
    });
  });
  await tapOn(page, "BackupAttempts");
  await done;
  await cdp.detach();
  const path = join(dir, done.name);
  return { name: done.name, path, bytes: readFileSync(path), dir };
}

// Taps the restore button and picks the file in the browser's file chooser.
async function tapRestore(page, zipPath) {
  const answered = await page.evaluate(() => window.examApp.filesAnswered);
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tapOn(page, "RestoreAttempts")]);
  await chooser.accept([zipPath]);
  await page.waitForFunction((n) => window.examApp.filesAnswered > n, { timeout: 10000 }, answered);
}

test("the settings panel backs every attempt up to a zip and restores it into a fresh browser, by taps", async ({ browser, url, fresh }) => {
  const page = await openApp(browser, url);
  await play(page, PRACTICE + "tap GoToStart\nwait 1\ntap ShowStartUI\nwait 0.4");
  await tapOn(page, "OpenStartSettings");
  await shot(page, "web-settings.png");
  const zip = await tapBackup(page, browser);
  expect(zip.name === "exam-attempts.zip", `downloaded ${zip.name}`);
  expect((await backupMessage(page, "Backed up")) === "Backed up 1 attempt to exam-attempts.zip.", "no word of the backup");
  const { names, entries } = await expectZipHolds(page, zip.bytes);
  await page.close();

  const other = await fresh();
  const page2 = await openApp(other.browser, url);
  expect((await files(page2)).length === 0, "a fresh browser already holds files");
  await tapOn(page2, "OpenStartSettings");
  await tapRestore(page2, zip.path);
  expect((await backupMessage(page2, "Restored")) === "Restored 1 attempt.", "no word of the restore");
  await tapRestore(page2, zip.path);  // the same backup again changes nothing
  const second = await backupMessage(page2, "Restored 0");
  const attempts = names.filter((n) => !n.endsWith(".pages"));
  expect(second === `Restored 0 attempts. Already here: ${attempts.join(", ")}.`, `a second restore says "${second}"`);
  await tapOn(page2, "CloseStartSettings");
  await tapOn(page2, "ShowPracticeUI");
  await page2.waitForFunction((n) => window.examApp.centre(n), { timeout: 10000 }, names[0]);
  await page2.reload({ waitUntil: "load" });
  await page2.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0);
  expect(JSON.stringify(await files(page2)) === JSON.stringify(names), "the restore did not keep the files");
  for (const name of names) {
    expect(JSON.stringify(Array.from(entries[name])) === JSON.stringify(await bytesOf(page2, name)), `${name} restored wrong`);
  }
  rmSync(zip.dir, { recursive: true, force: true });
});

test("a hostile backup zip is refused with a message, and nothing changes", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, PRACTICE + "tap GoToStart\nwait 1");
  const names = await files(page);
  const good = Uint8Array.from(await bytesOf(page, names[0]));
  await play(page, "tap ShowStartUI\nwait 0.4");
  const dir = mkdtempSync(join(tmpdir(), "exam-hostile-"));
  const cases = [
    ["a path", zipSync({ "Practice-7": good, "../Practice-8": good }), "\"../Practice-8\" is no attempt file name"],
    ["no attempt name", zipSync({ "notes.txt": good }), "\"notes.txt\" is no attempt file name"],
    ["a broken attempt", zipSync({ "Practice-7": good.subarray(0, 40) }), "\"Practice-7\" is no readable attempt"],
    ["a huge entry", zipSync({ "Practice-7": new Uint8Array(20 << 20) }), "\"Practice-7\" is too large for an attempt"],
    ["too much in all", zipSync(Object.fromEntries(Array.from({ length: 5 }, (_, i) => [`Practice-${i + 10}`, new Uint8Array(15 << 20)]))),
      "unpacks to more than"],
    ["too many entries", zipSync(Object.fromEntries(Array.from({ length: 2001 }, (_, i) => [`Practice-${i + 10}`, good]))),
      "more than 2000"],
    ["too many attempts", zipSync(Object.fromEntries(Array.from({ length: 1001 }, (_, i) => [`Practice-${i + 10}`, good]))),
      "more than 1000 attempts"],
    ["no zip at all", new TextEncoder().encode("hello"), "not a zip file"],
  ];
  await tapOn(page, "OpenStartSettings");
  for (const [what, bytes, says] of cases) {
    const path = join(dir, `${what.replaceAll(" ", "-")}.zip`);
    writeFileSync(path, bytes);
    await tapRestore(page, path);
    const message = await backupMessage(page, "Nothing restored: ");
    expect(message.includes(says), `${what}: the row says "${message}"`);
    expect(JSON.stringify(await files(page)) === JSON.stringify(names), `${what}: the data folder changed`);
  }
  await shot(page, "web-settings-refused.png");
  expect(JSON.stringify(await bytesOf(page, names[0])) === JSON.stringify(Array.from(good)), "the attempt changed");
  rmSync(dir, { recursive: true, force: true });
  await page.close();
});

test("offline: once loaded, the app starts again without the network", async ({ browser, url }) => {
  const page = await openApp(browser, url.replace("?nosw", ""));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: "load" });  // the worker now controls the page
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0, { timeout: 20000 });
  await play(page, "tap ShowPracticeUI\nwait 0.4");
  await page.setOfflineMode(false);
  await page.close();
});

test("a new version of the site replaces the offline copy once no page uses the old one", async ({ browser, site, port }) => {
  const second = await servedCopy(site, port + 1, serve);
  const cacheNames = (page) => page.evaluate(() => caches.keys());
  try {
    const page = await openApp(browser, second.appUrl);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });  // now a page of the worker
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const first = await cacheNames(page);
    expect(first.length === 1, `caches after the first visit: ${first}`);
    second.publish();
    await waitForNewVersion(page);
    expect(JSON.stringify(await cacheNames(page)).includes(first[0]), "the old copy went while a page used it");
    await page.close();
    const watcher = await browser.newPage();
    await watcher.goto(second.url);
    await watcher.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === "exam-practice-next"),
      { timeout: 30000, polling: 200 }).catch(async () => {
      throw new Error(`the new version did not take over: caches ${await cacheNames(watcher)}`);
    });
    await watcher.close();
  } finally {
    second.stop();
  }
});

test("an idle screen draws nothing and runs about one frame a second", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 1200)));
  const before = await page.evaluate(() => [window.examApp.framesRun, window.examApp.framesDrawn]);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 3000)));
  const after = await page.evaluate(() => [window.examApp.framesRun, window.examApp.framesDrawn]);
  expect(after[1] === before[1], `${after[1] - before[1]} frames drawn while idle`);
  expect(after[0] - before[0] <= 5, `${after[0] - before[0]} frames run in 3 idle seconds`);
  await play(page, "tap ShowPracticeUI\nwait 0.4");
  expect((await page.evaluate(() => window.examApp.framesDrawn)) > after[1], "a tap drew nothing");
  await page.close();
});

test("turning the phone re-lays the screen out at the new size and pixel ratio", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  const drawn = await page.evaluate(() => window.examApp.framesDrawn);
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.waitForFunction((n) => window.examApp.framesDrawn > n, { timeout: 10000 }, drawn);
  const size = await page.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);
  expect(size[0] === 1688 && size[1] === 780, `canvas ${size}`);
  await play(page, "tap ShowPracticeUI\nwait 0.4");
  await page.close();
});

// A practice attempt follows the bank's order (no chance in it), so the same script must
// write the same bytes in the browser and in the native headless build (EXAM_APP).
test("the same script writes the same attempt bytes as the native headless build", async ({ browser, url, site }) => {
  const script = PRACTICE + "tap GoToStart\nwait 1\n";
  const nativeBytes = nativeAttempt(site, script, "Practice-1");
  if (!nativeBytes) return;
  const page = await openApp(browser, url);
  await play(page, script);
  const webBytes = await bytesOf(page, "Practice-1");
  expect(webBytes.length > 0, "no Practice-1 in the browser");
  expect(JSON.stringify(webBytes) === JSON.stringify(nativeBytes),
    `Practice-1 differs: ${webBytes.length} bytes in the browser, ${nativeBytes.length} native`);
  await page.close();
});

// With a seed, a new exam draws the same pages in the browser as `exam-app --seed N` does, so
// the same exam script writes the same bytes.
const EXAM_SCRIPT = `
tap ShowExamUI
wait 0.4
tap NewExam
wait 5
tap examStart
wait 0.5
tap Answer0
tap forward
wait 0.4
tap Answer1
tap forward
wait 0.4
tap Mark
wait 0.3
tap Review
wait 0.5
tap EvaluateButton
wait 0.5
tap closeResult
wait 0.3
tap GoToStart
wait 1
`;

test("with ?seed=N an exam script writes the same attempt bytes as the native build with --seed N", async ({ browser, url, site }) => {
  if (!process.env.EXAM_APP) {
    console.log("     (skipped: set EXAM_APP to the native exam-app)");
    return;
  }
  const exams = [];
  for (const seed of ["7", "3"]) {
    const nativeBytes = nativeAttempt(site, EXAM_SCRIPT, "Exam-1", seed);
    const page = await openApp(browser, `${url}&seed=${seed}`);
    await play(page, EXAM_SCRIPT);
    const webBytes = await bytesOf(page, "Exam-1");
    expect(webBytes.length > 0, "no Exam-1 in the browser");
    expect(JSON.stringify(webBytes) === JSON.stringify(nativeBytes),
      `seed ${seed}: Exam-1 differs: ${webBytes.length} bytes in the browser, ${nativeBytes.length} native`);
    monoReads("Exam-1", webBytes);
    exams.push(JSON.stringify(webBytes));
    await page.evaluate(() => indexedDB.deleteDatabase("exam-practice"));
    await page.close();
  }
  expect(exams[0] !== exams[1], "two seeds drew the same exam");
});

// Two fingers through the browser's touch input (CDP), as a phone delivers them.
async function pinch(page, cx, cy, from, to) {
  const cdp = await page.createCDPSession();
  const points = (d) => [{ x: cx - d / 2, y: cy, id: 1 }, { x: cx + d / 2, y: cy, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(from) });
  for (let i = 1; i <= 12; i++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(from + ((to - from) * i) / 12) });
    await new Promise((r) => setTimeout(r, 20));
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("pinch with two touch points zooms the enlarged picture", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\ntap forward\nwait 0.5\ntap forward\nwait 0.5\ntap QuestionImage\nwait 0.5");
  const before = await page.screenshot({ encoding: "base64" });
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  expect(before === (await page.screenshot({ encoding: "base64" })), "the screen moves without a pinch");
  await pinch(page, 195, 422, 80, 260);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  const after = await page.screenshot({ encoding: "base64" });
  await shot(page, "web-pinched.png");
  expect(before !== after, "the picture did not change under the pinch");
  await play(page, "tap CloseImage\nwait 0.3");  // the enlarged picture is still open
  await page.close();
});
