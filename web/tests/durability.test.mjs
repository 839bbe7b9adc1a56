// Every answer kept: a tap's answer outlives a reload, a closed tab or a navigation at once, a
// store that fails shows "Not saved" and lists nothing it does not hold, and the journal of saves
// not yet in the store is folded in at the next start.
import { openApp } from "./browser.mjs";
import { PRACTICE, bytesOf, expect, files, nativeAttempt, play, shot, tapOn, test } from "./harness.mjs";

const TO_PAGE_2 = "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\ntap Answer2\ntap forward\nwait 0.5\n";
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const started = (page) => page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0, { timeout: 30000 });
const journal = (page) => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("exam-journal:")));
// What IndexedDB itself holds for the file, read past the app.
const stored = (page, name) => page.evaluate((n) => new Promise((resolve, reject) => {
  const r = indexedDB.open("exam-practice", 1);
  r.onerror = () => reject(r.error);
  r.onsuccess = () => {
    const get = r.result.transaction("files").objectStore("files").get(n);
    get.onsuccess = () => {
      resolve(get.result ? Array.from(get.result.data) : null);
      r.result.close();
    };
  };
}), name);
// IndexedDB refuses every write while window.failStoreWrites is set, as a full or evicted store:
// in this document and the next ones.
const failingStore = async (page) => {
  const patch = () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function failingPut(...args) {
      if (window.failStoreWrites) throw new DOMException("the store is full", "QuotaExceededError");
      return put.apply(this, args);
    };
  };
  await page.evaluateOnNewDocument(patch);
  await page.evaluate(patch);
};
// A new practice on page 2, every save in the store, and the store ready to fail on demand.
async function onPage2WithAStoreThatCanFail(browser, url) {
  const opened = await openApp(browser, url);
  await failingStore(opened);
  await play(opened, TO_PAGE_2);
  expect(await allSaved(opened), "the store took nothing");
  const name = (await files(opened)).find((n) => n.startsWith("Practice-"));
  return { opened, name, inStore: await stored(opened, name) };
}
const allSaved = (page) => page.evaluate(() => Promise.race([
  window.examApp.saved(), new Promise((resolve) => setTimeout(() => resolve(false), 30000))]));
// localStorage taken up to its last few bytes by something else.
const fillLocalStorage = (page) => page.evaluate(() => {
  let i = 0;
  for (let size = 1 << 20; size >= 16; size >>= 2) {
    try {
      for (;;) localStorage.setItem(`filler-${i++}`, "x".repeat(size));
    } catch {}
  }
});
const freeLocalStorage = (page) => page.evaluate(() => {
  for (const k of Object.keys(localStorage)) if (k.startsWith("filler-")) localStorage.removeItem(k);
});

// Page 2 answered by a finger; the bytes the folder holds right after the tap, and before it.
async function answerPage2(page) {
  await play(page, TO_PAGE_2);
  expect(await allSaved(page), "the store took nothing");
  const name = (await files(page)).find((n) => n.startsWith("Practice-"));
  const before = await bytesOf(page, name);
  await tapOn(page, "Answer1");
  const after = await bytesOf(page, name);
  expect(!same(after, before), "the tap on an answer changed nothing in the attempt file");
  return { name, after };
}

const LEAVE = [
  ["a reload", async (page) => {
    await page.reload({ waitUntil: "load" });
    return page;
  }],
  ["closing the tab and opening a new one", async (page, browser, url) => {
    await page.close();
    return openApp(browser, url);
  }],
  ["navigating away and back", async (page, browser, url) => {
    await page.goto("about:blank");
    await page.goto(url, { waitUntil: "load" });
    return page;
  }],
];

for (const [how, leave] of LEAVE) {
  test(`an answer tapped on page 2 outlives ${how} right after the tap`, async ({ browser, url }) => {
    const page = await openApp(browser, url);
    const { name, after } = await answerPage2(page);
    const next = await leave(page, browser, url);
    await started(next);
    const kept = await bytesOf(next, name);
    expect(same(kept, after), `after ${how} ${name} has ${kept.length} bytes without page 2's answer`);
    await next.close();
  });
}

test("a journal entry newer than the store wins at the next start, and goes to the store", async ({ browser, url }) => {
  const { opened, name, inStore } = await onPage2WithAStoreThatCanFail(browser, url);
  await opened.evaluate(() => { window.failStoreWrites = true; });
  await tapOn(opened, "Answer1");
  const answered = await bytesOf(opened, name);
  expect(same(await stored(opened, name), inStore), "the failing store took the write");
  // The attempt, and its page file when the answer is the page's first record.
  const pageFile = `${name.replace("Practice", "practice")}.pages`;
  const held = await journal(opened);
  expect(held.includes(`exam-journal:${name}`) &&
    held.every((k) => k === `exam-journal:${name}` || k === `exam-journal:${pageFile}`), `journal holds ${held}`);
  await opened.reload({ waitUntil: "load" });  // the store works again
  await started(opened);
  expect(same(await bytesOf(opened, name), answered), "the start did not take the journal's newer bytes");
  expect(await allSaved(opened), "the store took nothing");
  expect(same(await stored(opened, name), answered), "the journal's bytes did not reach the store");
  expect((await journal(opened)).length === 0, `the journal still holds ${await journal(opened)}`);
  await opened.close();
});

test("a failing store shows Not saved, lists nothing it does not hold, and a retry keeps the save", async ({ browser, url }) => {
  const { opened, name, inStore } = await onPage2WithAStoreThatCanFail(browser, url);
  const notice = () => opened.waitForFunction(() => window.examApp.text("SaveNotice"), { timeout: 5000 })
    .then((h) => h.jsonValue(), () => null);
  // Neither the store nor the journal can take the answer: the screen says so, the file stays.
  await opened.evaluate(() => { window.failStoreWrites = true; });
  await fillLocalStorage(opened);
  await tapOn(opened, "Answer1");
  const said = await notice();
  expect(said?.startsWith("Not saved"), `the practice screen shows ${said}`);
  await shot(opened, "web-not-saved.png");
  expect(same(await bytesOf(opened, name), inStore), "the folder holds bytes neither stored nor journaled");
  // With room in the journal again the next answer is kept there while the store still fails,
  // and the retry takes it to the store once writes work.
  await freeLocalStorage(opened);
  await tapOn(opened, "Answer0");
  await opened.waitForFunction(() => window.examApp.text("SaveNotice") === null, { timeout: 5000 });
  const journaled = await bytesOf(opened, name);
  expect(!same(journaled, inStore) && same(await stored(opened, name), inStore), "the failing store took the write");
  await opened.evaluate(() => { window.failStoreWrites = false; });
  expect(await allSaved(opened), "the store took nothing in 30 s of working again");
  expect(same(await stored(opened, name), journaled), "the retry did not keep the journaled answer");
  expect((await journal(opened)).length === 0, `the journal still holds ${await journal(opened)}`);
  // A new attempt that cannot be kept is not in the list after leaving.
  await opened.evaluate(() => { window.failStoreWrites = true; });
  await fillLocalStorage(opened);
  await play(opened, "tap GoToStart\nwait 1\ntap NewPractice\nwait 5");
  await shot(opened, "web-not-saved-new.png");
  const listed = await files(opened);
  const kept = listed.filter((n) => !n.endsWith(".pages"));  // the page file beside it is stored too
  expect(same(kept, [name]) || same(kept, [name, "preferences"].sort()), `the folder lists ${listed}, only ${name} is stored`);
  await freeLocalStorage(opened);
  await opened.evaluate(() => { window.failStoreWrites = false; });
  await opened.reload({ waitUntil: "load" });
  await started(opened);
  expect(same(await files(opened), listed), `after a reload ${await files(opened)}`);
  expect(same(await bytesOf(opened, name), journaled), "after a reload the attempt lost the answer");
  await opened.close();
});

// What a save cut short left in the store (a tab closed in the middle of one, by a version that
// kept the temporary file) goes at the next start, from the folder and from the store, and no
// list or backup ever holds it.
test("a leftover temporary file in the store goes at start and is never listed or backed up", async ({ browser, url }) => {
  const LEFTOVER = ".tmp-save-4242-0";
  const page = await openApp(browser, url);
  await page.evaluate((n) => new Promise((resolve, reject) => {
    const r = indexedDB.open("exam-practice", 1);
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction("files", "readwrite");
      tx.objectStore("files").put({ data: new Uint8Array([1, 2, 3]), mtime: Date.now() * 1e6 }, n);
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), LEFTOVER);
  await page.reload({ waitUntil: "load" });
  await started(page);
  expect(await page.evaluate((n) => window.examApp.readFile(n) === null, LEFTOVER), "the leftover is still in the data folder");
  expect(!(await files(page)).includes(LEFTOVER), "the leftover is listed");
  expect(await allSaved(page), "the store took nothing");
  expect(await stored(page, LEFTOVER) === null, "the leftover is still in the store");
  await play(page, TO_PAGE_2);
  const backup = await page.evaluate(() => Array.from(window.examApp.backup()));
  expect(!Buffer.from(backup).includes(".tmp-save-"), "the backup holds a temporary file");
  await page.close();
});

test("the settings panel says whether the browser keeps the attempts", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\ntap GoToStart\nwait 1\ntap ShowStartUI\nwait 0.4\ntap OpenStartSettings\nwait 0.3");
  const granted = await page.evaluate(() => navigator.storage.persisted());
  await play(page, "frames 2");
  const said = await page.evaluate(() => window.examApp.text("StorageRow"));
  const expected = granted ? "Attempts are kept by this browser" : "The browser may clear attempts when space runs low";
  expect(said === expected, `the panel says "${said}", the browser ${granted ? "granted" : "did not grant"} persistence`);
  await shot(page, "web-settings-storage.png");
  await page.close();
});

test("a drop on a drag question outlives a reload right after the finger lifts", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 5\ntap forward\nwait 0.4\ntap forward\nwait 0.4\ntap forward\nwait 0.5");
  expect(await allSaved(page), "the store took nothing");
  const name = (await files(page)).find((n) => n.startsWith("Practice-"));
  const before = await bytesOf(page, name);
  const centre = (n) => page.waitForFunction((e) => window.examApp.centre(e), { timeout: 5000 }, n).then((h) => h.jsonValue());
  const from = await centre("A");
  const to = await centre("Field (0)");
  const cdp = await page.target().createCDPSession();
  const touch = (type, at) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
  await touch("touchStart", from);
  for (let i = 1; i <= 10; i++) {
    await touch("touchMove", { x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 });
    await new Promise((r) => setTimeout(r, 20));
  }
  await touch("touchEnd");
  const dropped = await page.waitForFunction((n, b) => JSON.stringify(Array.from(window.examApp.readFile(n))) !== b,
    { timeout: 2000 }, name, JSON.stringify(before)).then(() => true, () => false);
  expect(dropped, "the drop changed nothing in the attempt file");
  await shot(page, "web-drop-kept.png");
  const after = await bytesOf(page, name);
  await page.reload({ waitUntil: "load" });
  await started(page);
  expect(same(await bytesOf(page, name), after), "after a reload the attempt lost the drop");
  await page.close();
});

// The saves after each tap add no difference of their own: the same steps by finger end in the
// bytes the native build writes for them as a script.
test("answers tapped by finger end in the attempt bytes the native build writes for the same steps", async ({ browser, url, site }) => {
  const script = PRACTICE + "tap GoToStart\nwait 1\n";
  const nativeBytes = nativeAttempt(site, script, "Practice-1");
  if (!nativeBytes) return;
  const page = await openApp(browser, url);
  for (const line of script.trim().split("\n")) {
    const [verb, arg] = line.trim().split(" ");
    if (verb === "tap") await tapOn(page, arg);
    else await new Promise((r) => setTimeout(r, Number(arg) * 1000));
  }
  await page.waitForFunction(() => window.examApp.listFiles().includes("Practice-1"), { timeout: 5000 });
  const webBytes = await bytesOf(page, "Practice-1");
  expect(same(webBytes, nativeBytes), `Practice-1 differs: ${webBytes.length} bytes by finger, ${nativeBytes.length} native`);
  await page.close();
});
