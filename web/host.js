// The page's host of the wasm module: WASI in the browser, the content package, the data folder
// kept in IndexedDB, the canvas, input and the frame loop, and window.examApp for scripts.
import {
  WASI, File, OpenFile, PreopenDirectory, ConsoleStdout, wasi as wasiDefs,
} from "./vendor/browser_wasi_shim/index.js";
import { CanvasPainter, fontFor } from "./canvas.js";
import { BrowserStore } from "./storage.js";
import { holdDataFolder } from "./tabs.js";
import { BackHistory, listenForKeys } from "./navigation.js";
import { Loader, startWorker } from "./loader.js";
import { DataFolder, Journal } from "./journal.js";

// What a backup zip may hold before the app looks at it; the app checks each file again.
const MAX_ZIP_BYTES = 64 << 20;
const MAX_ZIP_ENTRIES = 2000;  // 1000 attempts, each with its page file
const MAX_ENTRY_BYTES = 16 << 20;
const MAX_UNZIPPED_BYTES = 64 << 20;
const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8");
const nowNs = () => BigInt(Date.now()) * 1000000n;

// The shim keeps no file times; the history list shows a file's time, so keep one.
const baseStat = File.prototype.stat;
File.prototype.stat = function stat() {
  const s = baseStat.call(this);
  s.mtim = s.ctim = s.atim = this.mtime ?? 0n;
  return s;
};
// The shim writes the three times of a filestat at offsets 38, 46 and 52; WASI's layout has
// them at 40, 48 and 56 (so every time the app read was garbage).
wasiDefs.Filestat.prototype.write_bytes = function write_bytes(view, ptr) {
  view.setBigUint64(ptr, this.dev, true);
  view.setBigUint64(ptr + 8, this.ino, true);
  view.setUint8(ptr + 16, this.filetype);
  view.setBigUint64(ptr + 24, this.nlink, true);
  view.setBigUint64(ptr + 32, this.size, true);
  view.setBigUint64(ptr + 40, this.atim, true);
  view.setBigUint64(ptr + 48, this.mtim, true);
  view.setBigUint64(ptr + 56, this.ctim, true);
};
const baseWrite = OpenFile.prototype.fd_write;
OpenFile.prototype.fd_write = function fd_write(data) {
  this.file.mtime = nowNs();
  return baseWrite.call(this, data);
};

// Named files across the boundary (platform::TransferPack): a little-endian u32 count, then per
// file a u32 name length, the name, a u32 size, the bytes.
function packFiles(entries) {
  const parts = entries.map(([name, data]) => [encoder.encode(name), data]);
  const size = parts.reduce((n, [name, data]) => n + 8 + name.length + data.length, 4);
  const out = new Uint8Array(size);
  const view = new DataView(out.buffer);
  view.setUint32(0, parts.length, true);
  let at = 4;
  for (const [name, data] of parts) {
    view.setUint32(at, name.length, true);
    out.set(name, at + 4);
    at += 4 + name.length;
    view.setUint32(at, data.length, true);
    out.set(data, at + 4);
    at += 4 + data.length;
  }
  return out;
}

function unpackFiles(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const files = [];
  let at = 4;
  for (let i = view.getUint32(0, true); i > 0; i--) {
    const nameSize = view.getUint32(at, true);
    const name = decoder.decode(bytes.subarray(at + 4, at + 4 + nameSize));
    at += 4 + nameSize;
    const size = view.getUint32(at, true);
    files.push([name, bytes.subarray(at + 4, at + 4 + size)]);
    at += 4 + size;
  }
  return files;
}

// The files of a backup zip, or why they cannot be read; sizes are checked on the zip's own
// word before anything is inflated, and again after.
async function readBackup(file) {
  if (file.size > MAX_ZIP_BYTES) return { error: `the file is too large (${file.size} bytes)` };
  const bytes = new Uint8Array(await file.arrayBuffer());
  const { unzipSync } = await loadZip();
  let count = 0;
  let total = 0;
  let tooLarge = null;
  let files;
  try {
    files = unzipSync(bytes, {
      filter(entry) {
        count++;
        total += entry.originalSize;
        if (entry.originalSize > MAX_ENTRY_BYTES && tooLarge === null) tooLarge = entry.name;
        return count <= MAX_ZIP_ENTRIES && tooLarge === null && total <= MAX_UNZIPPED_BYTES;
      },
    });
  } catch (e) {
    return { error: `not a zip file (${e.message ?? e})` };
  }
  if (count > MAX_ZIP_ENTRIES) return { error: `the backup holds ${count} files, more than ${MAX_ZIP_ENTRIES}` };
  if (tooLarge !== null) return { error: `"${tooLarge}" is too large for an attempt` };
  if (total > MAX_UNZIPPED_BYTES) return { error: `the backup unpacks to more than ${MAX_UNZIPPED_BYTES} bytes` };
  const entries = Object.entries(files);
  const big = entries.find(([, data]) => data.length > MAX_ENTRY_BYTES);
  if (big) return { error: `"${big[0]}" is too large for an attempt` };
  return { entries };
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/zip" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

const BACKUP_TIME = new Date("2000-01-01T00:00:00Z");  // the same files give the same zip
// The zip code serves only backups: it loads after the first frame (or when a backup needs it).
let fflate = null;
const loadZip = () => import("./vendor/fflate.js").then((m) => (fflate = m));

function setProgress(fraction, text) {
  const bar = document.getElementById("progress");
  if (bar) bar.value = fraction;
  const label = document.getElementById("loading-text");
  if (label && text) label.textContent = text;
}

async function start() {
  await holdDataFolder();  // before the store is read: another tab may be writing it
  const canvas = document.getElementById("screen");
  const pictures = new Loader();
  setProgress(0, "Loading");
  let parts = 0;
  const counted = (promise) => promise.then((v) => { setProgress(++parts / 5); return v; });
  const [content, store, wasm] = await Promise.all([
    counted(pictures.content()),
    counted(BrowserStore.open()),
    counted(pictures.wasm()),
    counted(pictures.fonts()),
    counted(pictures.prefetchStart(Loader.pixelsPerUnit(Math.round(canvas.clientHeight * (window.devicePixelRatio || 1))))),
  ]);
  // The first save asks the browser to keep the store; the settings panel tells its answer.
  const persisted = (granted) => {
    ex.exam_storage_persisted(granted ? 1 : 0);
    requestFrame();
  };
  const askToPersist = () => navigator.storage?.persist?.().then(persisted, () => {});
  const data = new DataFolder(store, await store.readAll(), Journal.open(), { onFirstSave: askToPersist });
  const painter = new CanvasPainter(canvas, pictures);
  const measure = new OffscreenCanvas(1, 1).getContext("2d");
  let memory = null;
  const bytesAt = (ptr, len) => new Uint8Array(memory.buffer, ptr, len);
  const textAt = (ptr, len) => decoder.decode(bytesAt(ptr, len));

  const widths = new Map();
  const host = {
    submitFrame(ptr, len) {
      const t0 = performance.now();
      painter.draw(bytesAt(ptr, len));
      app.drawMs += performance.now() - t0;
      app.framesDrawn++;
      if (app.firstFrameMs === null) {
        app.firstFrameMs = performance.now();
        performance.mark("exam-first-frame");  // for profilers and Lighthouse's user timings
        // A backup offered before this arrives says so on screen ("could not offer").
        loadZip().catch((e) => console.warn(`The zip code did not load: ${e.message ?? e}`));
        // What the first frame did not need waits until the page is idle, so that it does not
        // slow the first taps.
        (window.requestIdleCallback ?? setTimeout)(afterFirstFrame, { timeout: 2000 });
      }
    },
    measureText(px, ptr, len) {
      const text = textAt(ptr, len);
      const key = `${px}:${text}`;
      let w = widths.get(key);
      app.measures++;
      if (w === undefined) {
        measure.font = fontFor(px);
        w = measure.measureText(text).width;
        widths.set(key, w);
      }
      return w;
    },
    lineHeight(px) {
      measure.font = fontFor(px);
      const m = measure.measureText("Mg");
      return Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    },
    pictureHandle(ptr, len, sizeOut) {
      const found = pictures.picture(textAt(ptr, len));
      if (!found) return 0;
      new Int32Array(memory.buffer, sizeOut, 2).set([found.width, found.height]);
      return found.handle;
    },
    screenshot(ptr, len) {
      const url = canvas.toDataURL("image/png");
      app.screenshots.set(textAt(ptr, len), Uint8Array.from(atob(url.split(",")[1]), (c) => c.charCodeAt(0)));
      return 1;
    },
    utcOffsetSeconds(seconds) {
      return -new Date(seconds * 1000).getTimezoneOffset() * 60;
    },
    openUrl(ptr, len) {
      return window.open(textAt(ptr, len), "_blank", "noopener") ? 1 : 0;
    },
    offerFiles(namePtr, nameLen, packPtr, packLen) {
      try {
        const entries = {};
        for (const [name, data] of unpackFiles(bytesAt(packPtr, packLen))) entries[name] = new Uint8Array(data);
        const zip = fflate.zipSync(entries, { level: 6, mtime: BACKUP_TIME });
        app.offered = { name: textAt(namePtr, nameLen), bytes: zip };
        download(app.offered.name, zip);
        return 1;
      } catch (e) {
        console.error(`Cannot offer the backup: ${e}`);
        return 0;
      }
    },
    // Runs inside the tap's own pointer event (see pointer()), so the browser lets the
    // picker open.
    askForFiles() {
      picker.value = "";
      picker.click();
      return 1;
    },
    keepFile(namePtr, nameLen, ptr, len) {
      return data.keep(textAt(namePtr, nameLen), bytesAt(ptr, len));
    },
    forgetFile(namePtr, nameLen) {
      return data.forget(textAt(namePtr, nameLen));
    },
  };
  const picker = document.createElement("input");
  picker.type = "file";
  picker.accept = ".zip,application/zip";
  picker.hidden = true;
  document.body.append(picker);
  const refuseFiles = (reason) => withText(reason, (p, n) => ex.exam_files_refused(p, n));
  picker.addEventListener("cancel", () => {
    refuseFiles("no file chosen");
    runFrame(performance.now());
    app.filesAnswered++;
  });
  picker.addEventListener("change", async () => {
    const file = picker.files?.[0];
    const read = file ? await readBackup(file) : { error: "no file chosen" };
    if (read.error) {
      refuseFiles(read.error);
    } else {
      withBytes(packFiles(read.entries), (p, n) => ex.exam_files_chosen(p, n));
    }
    runFrame(performance.now());  // the app takes the answer now
    app.filesAnswered++;
  });

  const fds = [
    new OpenFile(new File([])),
    ConsoleStdout.lineBuffered((line) => console.log(line)),
    ConsoleStdout.lineBuffered((line) => console.warn(line)),
    new PreopenDirectory("/content", content),
    data.dir,
    new PreopenDirectory("/screenshots", new Map()),
  ];
  const wasi = new WASI([], [], fds, { debug: false });
  const instance = await WebAssembly.instantiate(wasm, {
    wasi_snapshot_preview1: wasi.wasiImport,
    host,
  });
  memory = instance.exports.memory;
  wasi.initialize(instance);
  const ex = instance.exports;
  // A picture that arrives after the screen drew is drawn with the next frame.
  pictures.onPicture = () => {
    ex.exam_redraw();
    requestFrame();
  };
  const afterFirstFrame = () => {
    // Characters beyond the package's own are drawn in the whole font once it is here.
    pictures.loadFullFont().then(() => {
      widths.clear();
      ex.exam_redraw();
      requestFrame();
    }).catch((e) => console.warn(`The whole font did not load: ${e.message ?? e}`));
    startWorker({
      later: () => pictures.laterFiles(Loader.pixelsPerUnit(canvas.height)),
      examRunning: () => ex.exam_exam_running() === 1,
    });
  };

  // Hands bytes to an export as (pointer, length) in the module's memory, freed after the call.
  const withBytes = (bytes, call) => {
    const ptr = ex.exam_alloc(Math.max(bytes.length, 1));
    bytesAt(ptr, bytes.length).set(bytes);
    try {
      return call(ptr, bytes.length);
    } finally {
      ex.exam_free(ptr);
    }
  };
  const withText = (text, call) => withBytes(encoder.encode(text), call);
  const resultText = () => textAt(ex.exam_result_data(), ex.exam_result_size());

  // Canvas pixels = CSS pixels x devicePixelRatio.
  let dpr = window.devicePixelRatio || 1;
  const fit = () => {
    dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    return [w, h];
  };

  // Frames run by requestAnimationFrame only while something changes.
  let frameQueued = false;
  let soonTimer = 0;
  let scripting = false;
  let backHistory = null;
  const frame = (t) => {
    frameQueued = false;
    runFrame(t);
  };
  // A frame now, out of the display's turn (inside an event), or none while a script plays.
  const runFrame = (t) => {
    if (scripting) return;
    app.framesRun++;
    const next = ex.exam_frame(t / 1000);
    backHistory?.sync();
    clearTimeout(soonTimer);
    if (next === 1) requestFrame();
    else soonTimer = setTimeout(requestFrame, next === 2 ? 50 : 1000);
  };
  const requestFrame = () => {
    if (!frameQueued) {
      frameQueued = true;
      requestAnimationFrame(frame);
    }
  };

  // The page's colour scheme, for the System theme: at start and on every change.
  const darkScheme = matchMedia("(prefers-color-scheme: dark)");
  ex.exam_color_scheme(darkScheme.matches ? 1 : 0);
  navigator.storage?.persisted?.().then(persisted, () => {});
  darkScheme.addEventListener("change", (e) => {
    ex.exam_color_scheme(e.matches ? 1 : 0);
    requestFrame();
  });

  const [w, h] = fit();
  const seed = new URLSearchParams(location.search).get("seed");
  if (seed !== null && /^\d+$/.test(seed) && Number(seed) <= 0xFFFFFFFF) ex.exam_seed(Number(seed));
  if (!ex.exam_start(w, h, dpr)) {
    throw new Error(resultText());
  }
  document.getElementById("loading")?.remove();

  // Pointer Events: the mouse is touch 0; each finger gets the lowest free id.
  const ids = new Map();
  const idFor = (e) => {
    if (e.pointerType === "mouse") return 0;
    if (!ids.has(e.pointerId)) {
      let id = 0;
      const used = new Set(ids.values());
      while (used.has(id)) id++;
      ids.set(e.pointerId, id);
    }
    return ids.get(e.pointerId);
  };
  const pointer = (phase) => (e) => {
    e.preventDefault();
    const r = canvas.getBoundingClientRect();
    const id = idFor(e);
    if (phase === 1 && e.pointerType === "mouse" && e.buttons === 0) return;
    if (phase === 0) canvas.setPointerCapture(e.pointerId);
    ex.exam_pointer(phase, id, (e.clientX - r.left) * dpr, (e.clientY - r.top) * dpr);
    if (phase === 2) {
      ids.delete(e.pointerId);
      // The release's frame runs now, inside the event: what a tap starts (the file picker)
      // counts as the user's own act.
      runFrame(performance.now());
    }
    requestFrame();
  };
  canvas.addEventListener("pointerdown", pointer(0));
  canvas.addEventListener("pointermove", pointer(1));
  canvas.addEventListener("pointerup", pointer(2));
  canvas.addEventListener("pointercancel", pointer(2));
  listenForKeys((name) => {
    withText(name, (p, n) => ex.exam_key(p, n));
    requestFrame();
  });
  backHistory = new BackHistory({
    backs: () => ex.exam_backs_in_app(),
    back: () => {
      withText("Escape", (p, n) => ex.exam_key(p, n));
      runFrame(performance.now());
    },
  });
  const resized = () => {
    const [cw, ch] = fit();
    ex.exam_resize(cw, ch, dpr);
    requestFrame();
  };
  window.addEventListener("resize", resized);
  screen.orientation?.addEventListener("change", resized);
  const watchDpr = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      "change", () => { resized(); watchDpr(); }, { once: true });
  };
  watchDpr();
  // The page may be killed once hidden: what is saved goes to the store now.
  const background = () => {
    ex.exam_background();  // saves the page shown, as a phone's background does
    ex.exam_frame(performance.now() / 1000);
    data.hurry();
  };
  window.addEventListener("pagehide", background);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") background();
    else requestFrame();
  });

  const app = {
    framesRun: 0,
    scriptMs: 0,  // time spent playing scripts in the module (without the store's commits)
    measures: 0,  // text widths asked of the page
    drawMs: 0,  // time spent drawing command buffers on the canvas
    screenshots: new Map(),  // a script's screenshots: path -> PNG bytes
    framesDrawn: 0,
    firstFrameMs: null,
    offered: null,  // the last backup the app offered: {name, bytes}
    filesAnswered: 0,  // answers of the file picker handed to the app
    // The centre of an element the app shows, in CSS pixels of the page, or null.
    centre(name) {
      if (!withText(String(name), (p, n) => ex.exam_element_centre(p, n))) return null;
      const [x, y] = resultText().split(" ").map(Number);
      const r = canvas.getBoundingClientRect();
      return { x: r.left + x / dpr, y: r.top + y / dpr };
    },
    // The text of an element's label, or null.
    text(name) {
      return withText(String(name), (p, n) => ex.exam_element_text(p, n)) ? resultText() : null;
    },
    async runScript(text) {
      scripting = true;
      try {
        const t0 = performance.now();
        withText(String(text), (p, n) => ex.exam_run_script(p, n));
        app.scriptMs += performance.now() - t0;
        const outcome = JSON.parse(resultText());
        await data.settled();
        await pictures.settled();  // what the script showed is drawn when it returns
        return outcome;
      } finally {
        scripting = false;
        requestFrame();
      }
    },
    listFiles() {
      return data.files().map(([name]) => name);
    },
    readFile(name) {
      const entry = data.dir.dir.contents.get(String(name));
      return entry instanceof File ? new Uint8Array(entry.data) : null;
    },
    // The file's time as the app reads it (ms since the epoch), or null.
    fileTime(name) {
      const entry = data.dir.dir.contents.get(String(name));
      return entry instanceof File ? Number((entry.mtime ?? 0n) / 1000000n) : null;
    },
    // Resolves once the store holds every save.
    saved() {
      return data.saved();
    },
    // Every attempt file in one zip, and back.
    backup() {
      if (!fflate) throw new Error("the zip code has not loaded yet");
      const entries = {};
      for (const [name, file] of data.files()) entries[name] = new Uint8Array(file.data);
      return fflate.zipSync(entries, { level: 6, mtime: new Date("2000-01-01T00:00:00Z") });
    },
    // Takes back the attempt files of a backup with the checks of the settings' restore: a
    // hostile zip is refused whole (error), a file equal to one here is skipped, and nothing
    // is replaced. The lists show the files after a reload.
    async restore(zipBytes) {
      const read = await readBackup(new Blob([zipBytes]));
      let outcome = { error: read.error };
      if (!read.error) {
        withBytes(packFiles(read.entries), (p, n) => ex.exam_restore_files(p, n));
        outcome = JSON.parse(resultText());
        await data.settled();
      }
      return outcome.error ? { restored: [], skipped: [], error: outcome.error }
        : { restored: outcome.written, skipped: outcome.alreadyHere };
    },
    memory: () => memory.buffer.byteLength,
    picturesFetched: () => [...pictures.fetched],
    // A text's width as the app measures it, in canvas pixels.
    measure: (px, text) => withText(String(text), (p, n) => host.measureText(px, p, n)),
  };
  window.examApp = app;
  requestFrame();
  return app;
}

window.examAppReady = start().catch((e) => {
  console.error(e);
  setProgress(0, `Cannot start: ${e.message ?? e}`);
  throw e;
});
