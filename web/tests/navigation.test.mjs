// The page as one app: one tab on the data folder, the browser's Back and Forward, the keys,
// and restored names.
import { zipSync } from "fflate";
import { PHONE, openApp } from "./browser.mjs";
import { PRACTICE, bytesOf, expect, files, play, shot, tapOn, test } from "./harness.mjs";

const ready = (page) => page.waitForFunction(() => window.examApp && window.examApp.framesDrawn > 0, { timeout: 30000 });
const phonePage = async (browser) => {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile" });
  return page;
};
// Whether the app shows an element of that name, within a few frames.
const shows = (page, name) => page.waitForFunction((n) => window.examApp.centre(n) !== null, { timeout: 10000 }, name)
  .then(() => true, () => false);
const gone = (page, name) => page.waitForFunction((n) => window.examApp.centre(n) === null, { timeout: 10000 }, name)
  .then(() => true, () => false);
// A finger's tap on an HTML element of the page.
async function tapHtml(page, selector) {
  const box = await (await page.waitForSelector(selector, { visible: true })).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test("a second tab says the exam is open in another tab, writes nothing, and takes over once the first closes", async ({ browser, url }) => {
  const first = await openApp(browser, url);
  await play(first, PRACTICE + "tap GoToStart\nwait 1");
  const second = await phonePage(browser);
  await second.goto(url, { waitUntil: "load" });
  await second.waitForSelector("#tab-lock:not([hidden])", { timeout: 10000 });
  await shot(second, "web-second-tab.png");
  const panel = await second.evaluate(() => ({
    heading: document.querySelector("#tab-lock h1")?.textContent,
    alert: document.querySelector("#tab-lock [role=alert]") !== null,
    focused: document.activeElement?.id,
    app: window.examApp === undefined ? "none" : "started",
  }));
  expect(panel.heading === "The exam is open in another tab", `the panel says ${JSON.stringify(panel)}`);
  expect(panel.alert && panel.focused === "tab-lock-use" && panel.app === "none", JSON.stringify(panel));

  // Both act: the second asks to take over and waits, the first goes on with a second attempt.
  await tapHtml(second, "#tab-lock-use");
  await second.waitForFunction(() => document.getElementById("tab-lock-use").disabled);
  await play(first, PRACTICE.replace("tap ShowPracticeUI\n", "") + "tap GoToStart\nwait 1");  // from the list
  await first.evaluate(() => window.examApp.saved());
  const names = await files(first);
  expect(names.includes("Practice-1") && names.includes("Practice-2"), `the first tab holds ${names}`);
  const kept = {};
  for (const name of names) kept[name] = await bytesOf(first, name);
  expect(await second.evaluate(() => window.examApp === undefined), "the second tab started while the first held the folder");
  await first.close();

  await ready(second);
  expect(await second.evaluate(() => document.getElementById("tab-lock") === null), "the panel stays over the app");
  expect(JSON.stringify(await files(second)) === JSON.stringify(names), `the second tab reads ${await files(second)}`);
  for (const name of names) {
    expect(JSON.stringify(await bytesOf(second, name)) === JSON.stringify(kept[name]), `${name} differs in the second tab`);
  }
  await play(second, PRACTICE + "tap GoToStart\nwait 1");
  expect((await files(second)).includes("Practice-3"), `the second tab's attempt: ${await files(second)}`);
  expect(JSON.stringify(await bytesOf(second, "Practice-1")) === JSON.stringify(kept["Practice-1"]), "Practice-1 was replaced");
  await second.close();
});

test("the browser's Back does the app's Back: overlays, practice, list, choice, then leaves; Forward opens no other screen", async ({ browser, url }) => {
  const page = await phonePage(browser);
  // Chrome's Back button skips every entry of a page that adds one without a user activation
  // since its last Back: so no Back may add one.
  await page.evaluateOnNewDocument(() => {
    const push = history.pushState.bind(history);
    window.entriesAdded = 0;
    history.pushState = (...args) => {
      window.entriesAdded++;
      return push(...args);
    };
  });
  await page.goto("about:blank");
  await page.goto(url, { waitUntil: "load" });
  await ready(page);
  const here = () => page.url().startsWith(url.split("?")[0]);
  const back = async (closes, shown) => {
    await page.evaluate(() => { window.entriesAdded = 0; });
    await page.goBack();
    expect(here(), `Back left the app for ${page.url()}`);
    expect(await gone(page, closes) && await shows(page, shown), `Back did not close ${closes} for ${shown}`);
    expect(await page.evaluate(() => window.entriesAdded) === 0, `Back from ${closes} added a history entry`);
  };

  await tapOn(page, "OpenStartSettings");
  expect(await shows(page, "CloseStartSettings"), "the settings panel did not open");
  await back("CloseStartSettings", "ShowPracticeUI");

  // To the list and back to the choice by taps: the entry goes with it, so Back would leave.
  await tapOn(page, "ShowPracticeUI");
  expect(await shows(page, "NewPractice"), "no practice list");
  await tapOn(page, "ShowStartUI");
  expect(await shows(page, "ShowPracticeUI"), "no choice");

  await tapOn(page, "ShowPracticeUI");
  await tapOn(page, "NewPractice");
  await page.waitForFunction(() => /^1\//.test(window.examApp.text("QuestionCount") ?? ""), { timeout: 15000 });
  await tapOn(page, "Answer1");
  await tapOn(page, "OpenSettings");
  expect(await shows(page, "CloseSettings"), "the practice settings did not open");
  await back("CloseSettings", "QuestionCount");
  await back("QuestionCount", "NewPractice");
  expect((await files(page)).includes("Practice-1"), "leaving the attempt by Back did not save it");
  await back("NewPractice", "ShowPracticeUI");

  // Back on the choice leaves the site, also after the app went to it by a tap.
  await tapOn(page, "ShowPracticeUI");
  await tapOn(page, "ShowStartUI");
  expect(await shows(page, "ShowPracticeUI"), "no choice");
  await page.goBack();
  for (let i = 0; i < 50 && page.url() !== "about:blank"; i++) await new Promise((r) => setTimeout(r, 100));
  expect(page.url() === "about:blank", `Back on the choice stays on ${page.url()}`);
  await page.goForward();
  await ready(page);
  expect(await shows(page, "ShowPracticeUI"), "Forward did not open the choice");
  await page.goForward().catch(() => null);  // onto a dropped entry, if the browser kept one
  await ready(page);
  await play(page, "frames 10");
  expect(here() && await shows(page, "ShowPracticeUI") && await gone(page, "NewPractice"), "Forward opened another screen");
  await page.close();
});

test("keys: the arrows turn pages, Space shows the answer, Escape on the choice ends nothing", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  // The page cannot quit: an app ended under it would play no more scripts.
  await page.keyboard.press("Escape");
  await play(page, "tap ShowPracticeUI\nwait 0.4");
  expect(await shows(page, "NewPractice"), "after Escape on the choice the app takes no more taps");
  // Real taps from here: a script's fixed frames run the app's clock ahead of the page's.
  await tapOn(page, "NewPractice");
  await page.waitForFunction(() => /^1\//.test(window.examApp.text("QuestionCount") ?? ""), { timeout: 15000 });
  const count = () => page.evaluate(() => window.examApp.text("QuestionCount"));
  const turnsTo = (n) => page.waitForFunction((k) => (window.examApp.text("QuestionCount") ?? "").startsWith(`${k}/`),
    { timeout: 5000 }, n).then(() => true, () => false);
  await page.keyboard.press("ArrowRight");
  expect(await turnsTo(2), `ArrowRight shows ${await count()}`);
  await page.keyboard.press("ArrowRight");
  expect(await turnsTo(3), `ArrowRight shows ${await count()}`);
  await page.keyboard.press("ArrowLeft");
  expect(await turnsTo(2), `ArrowLeft shows ${await count()}`);
  // A browser shortcut stays the browser's.
  await page.keyboard.down("Control");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.up("Control");
  await new Promise((r) => setTimeout(r, 300));
  expect((await count()).startsWith("2/"), `Ctrl+ArrowRight turned to ${await count()}`);
  await page.keyboard.press("Space");
  await page.waitForFunction(() => window.examApp.text("AnswerButton") === "Hide Answer", { timeout: 5000 })
    .catch(async () => { throw new Error(`Space left the answer button at "${await page.evaluate(() => window.examApp.text("AnswerButton"))}"`); });
  await page.close();
});

test("keys: Tab and Shift+Tab move the focus through the controls, Return taps the focused one", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  // The header's gear, then the practice and the exam choice; Shift+Tab goes back one. The
  // page keeps Tab to itself, so the canvas keeps the keys.
  for (const key of ["Tab", "Tab", "Tab"]) await page.keyboard.press(key);
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press("Enter");
  expect(await shows(page, "NewPractice"), "Return on the focused practice choice did not open it");
  await page.close();
});

test("a restore refuses an attempt number past the app's numbering and keeps what is here", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  await play(page, PRACTICE + "tap GoToStart\nwait 1");
  const before = await files(page);
  const bytes = Uint8Array.from(await bytesOf(page, "Practice-1"));
  const restore = (entries) => page.evaluate((z) => window.examApp.restore(new Uint8Array(z)), Array.from(zipSync(entries)));
  const huge = `Practice-${"9".repeat(300)}`;
  const refused = await restore({ "Practice-5": bytes, [huge]: bytes });
  expect(/is no attempt file name: its number must be 1 to 2147483647/.test(refused.error ?? ""), `gave ${JSON.stringify(refused)}`);
  expect(JSON.stringify(await files(page)) === JSON.stringify(before), `the restore wrote ${await files(page)}`);
  const taken = await restore({ "Practice-2147483647": bytes });
  expect(JSON.stringify(taken.restored) === JSON.stringify(["Practice-2147483647"]), `gave ${JSON.stringify(taken)}`);
  await page.close();
});
