// What the site sends and when: a first visit fetches what its first screen shows, pictures come
// when a page shows them, the server's compressed answers, the font's fallback, the update
// notice and the installable manifest.
import { request } from "node:http";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { serve, openApp } from "./browser.mjs";
import { expect, files, play, servedCopy, shot, tapOn, test, waitForNewVersion } from "./harness.mjs";

const assetsOf = (site) => JSON.parse(readFileSync(join(site, "assets.json"), "utf8"));

// PictureVariants::choose: the first ratio that, enlarged by at most 10%, covers the screen.
const chosen = (pixelsPerUnit, ratios) => ratios.find((r) => r * 1.1 >= pixelsPerUnit) ?? ratios[ratios.length - 1];
const ratioOf = (path) => Number(/@([23])x\./.exec(path)?.[1] ?? 1);
const stemOf = (path) => path.replace(/^images\//, "").replace(/(@[23]x)?\.[^.]+$/, "");

// Pictures the page asked the network for: content path -> URL, from the asset map.
function picturesAsked(urls, assets) {
  const byUrl = new Map(Object.entries(assets.pictures).map(([path, [, , url]]) => [url, path]));
  return urls.map((u) => byUrl.get(new URL(u).pathname.slice(1))).filter(Boolean);
}

// The number of different colours in a square of the canvas around a point in CSS pixels.
// Whether the canvas shows that colour at a point in CSS pixels (within 24 of 255 a channel).
function drawnAt({ x, y }, want) {
  const c = document.querySelector("canvas");
  const r = c.getBoundingClientRect();
  const s = c.width / r.width;
  const got = c.getContext("2d").getImageData(Math.round((x - r.left) * s), Math.round((y - r.top) * s), 1, 1).data;
  return [0, 1, 2].every((i) => Math.abs(want[i] - got[i]) <= 24);
}

function coloursAround({ x, y }, half) {
  const c = document.querySelector("canvas");
  const r = c.getBoundingClientRect();
  const s = c.width / r.width;
  const d = c.getContext("2d").getImageData(Math.round((x - r.left) * s) - half, Math.round((y - r.top) * s) - half, 2 * half, 2 * half).data;
  const seen = new Set();
  for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
  return seen.size;
}

test("a first visit fetches only the start screen's pictures, in the density in use; a page opened later gets its own", async ({ browser, url, site }) => {
  const assets = assetsOf(site);
  const app = await openApp(browser, url);
  // The requests of the first visit are those of openApp's own page: ask the page itself.
  const first = await app.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name));
  const ppu = await app.evaluate(() => document.querySelector("canvas").height / 1920);
  const ratiosOf = (stem) => Object.keys(assets.pictures).filter((p) => stemOf(p) === stem).map(ratioOf).sort();
  const asked = picturesAsked(first, assets);
  expect(asked.length === assets.startPictures.length, `first visit fetched pictures ${asked}`);
  for (const path of asked) {
    expect(assets.startPictures.includes(stemOf(path)), `${path} is not on the start screen`);
    expect(ratioOf(path) === chosen(ppu, ratiosOf(stemOf(path))), `${path} is not the density in use (${ppu} px per unit)`);
  }
  expect(!first.some((u) => u.includes("/content/") || u.includes(assets.font.full)),
    "the first visit fetched the unpacked package or the whole font before the start screen");
  const settings = await app.evaluate(() => window.examApp.centre("OpenStartSettings"));
  expect(settings && await app.evaluate(coloursAround, settings, 20) > 2, "the start screen's settings icon is not drawn");

  // A question's picture comes late, as on a slow network: it must show once it is here.
  await app.setRequestInterception(true);
  app.on("request", (r) => (/\/images\/Q/.test(r.url()) ? setTimeout(() => r.continue(), 4000) : r.continue()));
  // By touch: the practice, a new attempt, then two pages forward: the third page has a picture.
  const reach = (name, what) => app.waitForFunction((n, w) => window.examApp.text(n) === w, { timeout: 15000 }, name, what)
    .catch(() => { throw new Error(`${name} never showed "${what}"`); });
  await tapOn(app, "ShowPracticeUI");
  await tapOn(app, "NewPractice");
  await reach("QuestionNo", "Q1.");
  await tapOn(app, "forward");
  await reach("QuestionNo", "Q2.");
  await tapOn(app, "forward");
  await reach("QuestionNo", "Q3.");
  const picture = await app.waitForFunction(() => window.examApp.centre("QuestionImage"), { timeout: 10000 })
    .then((h) => h.jsonValue());
  // The picture is drawn: the colour at its element's centre becomes that of the picture's centre.
  const path = await app.evaluate(() => window.examApp.picturesFetched().find((p) => /\/Q\d+-/.test(p)));
  const want = await app.evaluate(async (src) => {
    const bitmap = await createImageBitmap(await (await fetch(src)).blob());
    const o = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    o.drawImage(bitmap, 0, 0);
    return Array.from(o.getImageData(bitmap.width >> 1, bitmap.height >> 1, 1, 1).data);
  }, assets.pictures[path.replace("/content/", "")][2]);
  await app.waitForFunction(`(${drawnAt})(${JSON.stringify(picture)}, ${JSON.stringify(want)})`, { timeout: 8000, polling: 100 }).catch(() => { throw new Error(`the picture ${path} is not drawn on its page`); });
  const later = picturesAsked(await app.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name)), assets);
  const question = later.filter((p) => /^images\/Q\d+-/.test(p));
  expect(new Set(question).size === 1, `question pictures fetched: ${question}`);
  for (const path of later) {
    expect(ratioOf(path) === chosen(ppu, ratiosOf(stemOf(path))), `${path} is not the density in use`);
  }
  await shot(app, "web-loaded-picture.png");
  await app.close();
});

// One request to the site's server with the client's own Accept-Encoding.
const get = (port, path, acceptEncoding) => new Promise((resolve, reject) => {
  const headers = acceptEncoding === null ? {} : { "Accept-Encoding": acceptEncoding };
  request({ host: "127.0.0.1", port, path, headers }, (res) => {
    const parts = [];
    res.on("data", (d) => parts.push(d));
    res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
  }).on("error", reject).end();
});

test("the server sends the precompressed file to a client that takes it and plain bytes to one that does not", async ({ site, port }) => {
  const assets = assetsOf(site);
  const wasm = readFileSync(join(site, assets.wasm));
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br", body: readFileSync(join(site, `${assets.wasm}.br`)) },
    { accept: "gzip", encoding: "gzip", body: readFileSync(join(site, `${assets.wasm}.gz`)) },
    { accept: "br;q=0, gzip", encoding: "gzip", body: readFileSync(join(site, `${assets.wasm}.gz`)) },
    { accept: null, encoding: undefined, body: wasm },
    { accept: "identity", encoding: undefined, body: wasm },
  ];
  for (const c of cases) {
    const r = await get(port, `/${assets.wasm}`, c.accept);
    const what = `Accept-Encoding ${c.accept}`;
    expect(r.status === 200, `${what}: status ${r.status}`);
    expect(r.headers["content-encoding"] === c.encoding, `${what}: Content-Encoding ${r.headers["content-encoding"]}`);
    expect(r.body.equals(c.body), `${what}: other bytes than the ${c.encoding ?? "plain"} file`);
    expect(r.headers["content-type"] === "application/wasm", `${what}: Content-Type ${r.headers["content-type"]}`);
    expect(/accept-encoding/i.test(r.headers.vary ?? ""), `${what}: no Vary: Accept-Encoding`);
    expect(/immutable/.test(r.headers["cache-control"]), `${what}: a hashed file is not immutable`);
  }
  const page = await get(port, "/", "br");
  expect(page.status === 200 && page.headers["content-encoding"] === "br" && /text\/html/.test(page.headers["content-type"]),
    `index: ${page.status} ${page.headers["content-type"]} ${page.headers["content-encoding"]}`);
  expect(page.headers["cache-control"] === "no-cache", `index.html may be kept unasked: ${page.headers["cache-control"]}`);
  for (const path of ["/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc%2fpasswd", "/assets/none.0123456789abcdef.wasm"]) {
    const r = await get(port, path, null);
    expect(r.status === 404, `${path}: status ${r.status}`);
  }
});

test("a character outside the font's cut-down set still draws, in the whole font", async ({ browser, url, site }) => {
  const assets = assetsOf(site);
  expect(!/U\+4[0-9A-F]{2}\b|U\+400-|U\+416/.test(assets.font.textRange), `the cut-down font holds Cyrillic: ${assets.font.textRange}`);
  const page = await openApp(browser, url);
  await page.waitForFunction(() => [...document.fonts].every((f) => f.status === "loaded"), { timeout: 20000 });
  // The page's own faces of the family, not the system's fallback, cover the character.
  const covered = await page.evaluate(() => [...document.fonts].some((f) => f.family.replaceAll('"', "") === "DejaVu Sans" &&
    f.unicodeRange.split(",").some((r) => {
      const [a, b = a] = r.trim().replace(/^U\+/i, "").split("-").map((h) => parseInt(h, 16));
      return a <= 0x416 && 0x416 <= b;
    })));
  expect(covered, "no face of the page's font covers U+0416");
  const [app, whole, fallback] = await page.evaluate(async (full) => {
    const face = new FontFace("Whole DejaVu", `url(${full})`);
    document.fonts.add(await face.load());
    const c = new OffscreenCanvas(1, 1).getContext("2d");
    const width = (family) => {
      c.font = `40px ${family}`;
      return c.measureText("Жизнь").width;
    };
    return [window.examApp.measure(40, "Жизнь"), width('"Whole DejaVu"'), width("serif")];
  }, assets.font.full);
  expect(app > 0, "the text measures nothing");
  expect(Math.abs(app - whole) < 0.01, `measured ${app}, the whole font gives ${whole} (a fallback: ${fallback})`);
  await page.close();
});

test("a new version offers a reload, though not during a timed exam; its tap brings the new version", async ({ browser, site, port }) => {
  const second = await servedCopy(site, port + 1, serve);
  const shown = (page) => page.evaluate(() => !document.getElementById("update").hidden);
  try {
    const page = await openApp(browser, second.appUrl);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null && window.examApp?.framesDrawn > 0,
      { timeout: 20000 });
    await play(page, "tap ShowExamUI\nwait 0.4\ntap NewExam\nwait 5\ntap examStart\nwait 0.5\ntap Answer1\nwait 0.3");
    second.publish();
    await waitForNewVersion(page);
    await page.evaluate(() => new Promise((r) => setTimeout(r, 1500)));
    expect(!(await shown(page)), "the notice shows while the exam's clock runs");
    await play(page, "tap GoToStart\nwait 1");
    await page.waitForFunction(() => !document.getElementById("update").hidden, { timeout: 5000 })
      .catch(() => { throw new Error("no notice once the exam was left"); });
    const label = await page.evaluate(() => document.getElementById("update").textContent);
    expect(/new version/i.test(label) && /reload/i.test(label), `the notice says "${label}"`);
    await shot(page, "web-update-notice.png");
    const names = await files(page);
    const box = await (await page.$("#update-reload")).boundingBox();
    await Promise.all([
      page.waitForNavigation({ waitUntil: "load", timeout: 20000 }),
      page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2),
    ]);
    await page.waitForFunction(() => window.examApp?.framesDrawn > 0, { timeout: 20000 });
    const version = await page.evaluate(async () => (await caches.keys()).join(","));
    expect(version === "exam-practice-next", `caches after the reload: ${version}`);
    expect(!(await shown(page)), "the notice is still shown after the new version came");
    const after = await files(page);
    expect(JSON.stringify(after) === JSON.stringify(names), `the attempts went over the update: ${after}, before ${names}`);
    await page.close();
  } finally {
    second.stop();
  }
});

test("the manifest installs: an id, a maskable icon that fills its square, no portrait lock", async ({ browser, url }) => {
  const page = await openApp(browser, url);
  const cdp = await page.createCDPSession();
  const { errors, data } = await cdp.send("Page.getAppManifest");
  expect(errors.length === 0, `manifest errors: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  expect(typeof manifest.id === "string" && manifest.id.length > 0, "the manifest has no id");
  expect(manifest.orientation === undefined || manifest.orientation === "any", `orientation ${manifest.orientation}`);
  const maskable = manifest.icons.find((i) => i.purpose.split(" ").includes("maskable"));
  expect(maskable, "no maskable icon");
  // A launcher cuts the icon to any shape inside the square: the corners must be painted.
  const corners = await page.evaluate(async (src) => {
    const bitmap = await createImageBitmap(await (await fetch(src)).blob());
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    c.drawImage(bitmap, 0, 0);
    const at = (x, y) => c.getImageData(x, y, 1, 1).data[3];
    return [bitmap.width, bitmap.height, at(0, 0), at(bitmap.width - 1, bitmap.height - 1)];
  }, maskable.src);
  expect(corners[0] === 512 && corners[1] === 512 && `${corners[0]}x${corners[1]}` === maskable.sizes,
    `maskable icon ${corners[0]}x${corners[1]}, declared ${maskable.sizes}`);
  expect(corners[2] === 255 && corners[3] === 255, "the maskable icon's corners are transparent");
  await cdp.detach();
  await page.close();
});

test("after one visit online, a page first opened offline shows its picture", async ({ browser, url }) => {
  const page = await openApp(browser, url.replace("?nosw", ""));
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker keeps the rest once the page has drawn: the pictures of this screen's density.
  await page.waitForFunction(async () => {
    const { Loader } = await import("./loader.js");
    const urls = new Loader().laterFiles(Loader.pixelsPerUnit(document.querySelector("canvas").height));
    const cache = await caches.open((await caches.keys())[0]);
    return (await Promise.all(urls.map((u) => cache.match(u)))).every(Boolean);
  }, { timeout: 30000, polling: 500 }).catch(() => { throw new Error("the offline copy never held the pictures"); });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.examApp?.framesDrawn > 0, { timeout: 20000 });
  await tapOn(page, "ShowPracticeUI");
  await tapOn(page, "NewPractice");
  for (const n of [1, 2]) {
    await page.waitForFunction((q) => window.examApp.text("QuestionNo") === `Q${q}.`, { timeout: 15000 }, n);
    await tapOn(page, "forward");
  }
  await page.waitForFunction(() => window.examApp.text("QuestionNo") === "Q3.", { timeout: 15000 });
  const picture = await page.waitForFunction(() => window.examApp.centre("QuestionImage"), { timeout: 10000 })
    .then((h) => h.jsonValue());
  const path = await page.evaluate(() => window.examApp.picturesFetched().find((p) => /\/Q\d+-/.test(p)));
  const want = await page.evaluate(async (p) => {
    const { Loader } = await import("./loader.js");
    const bitmap = await createImageBitmap(await (await fetch(new Loader().byPath.get(p).url)).blob());
    const o = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    o.drawImage(bitmap, 0, 0);
    return Array.from(o.getImageData(bitmap.width >> 1, bitmap.height >> 1, 1, 1).data);
  }, path);
  await page.waitForFunction(`(${drawnAt})(${JSON.stringify(picture)}, ${JSON.stringify(want)})`, { timeout: 8000, polling: 100 })
    .catch(() => { throw new Error(`offline, the picture ${path} is not drawn`); });
  await page.setOfflineMode(false);
  await page.close();
});
