// window.examApp: what scripts and the browser tests ask of the running app. The counters are
// kept by the host's parts as they work (newStats); the rest asks the module or the data folder.
import { File } from "../vendor/browser_wasi_shim/index.js";
import { packFiles } from "./transfer.js";
import { readBackup, zipFiles } from "./backups.js";

export function newStats() {
  return {
    framesRun: 0,
    scriptMs: 0,  // time spent playing scripts in the module (without the store's commits)
    measures: 0,  // text widths asked of the page
    drawMs: 0,  // time spent drawing command buffers on the canvas
    screenshots: new Map(),  // a script's screenshots: path -> PNG bytes
    framesDrawn: 0,
    firstFrameMs: null,
    offered: null,  // the last backup the app offered: {name, bytes}
    filesAnswered: 0,  // answers of the file picker handed to the app
  };
}

// The app object is the stats object itself, so that each counter reads as it is now.
export function testApi({ stats, module, frames, screen, data, pictures, measureText }) {
  const ex = module.ex;
  const call = (text, exported) => module.withText(String(text), (p, n) => exported(p, n));
  const fileIn = (name) => {
    const entry = data.dir.dir.contents.get(String(name));
    return entry instanceof File ? entry : null;
  };
  return Object.assign(stats, {
    // The centre of an element the app shows, in CSS pixels of the page, or null.
    centre(name) {
      if (!call(name, ex.exam_element_centre)) return null;
      const [x, y] = module.resultText().split(" ").map(Number);
      return screen.toPage(x, y);
    },
    // The text of an element's label, or null.
    text(name) {
      return call(name, ex.exam_element_text) ? module.resultText() : null;
    },
    async runScript(text) {
      frames.scripting = true;
      try {
        const t0 = performance.now();
        call(text, ex.exam_run_script);
        stats.scriptMs += performance.now() - t0;
        const outcome = JSON.parse(module.resultText());
        await data.settled();
        await pictures.settled();  // what the script showed is drawn when it returns
        return outcome;
      } finally {
        frames.scripting = false;
        frames.request();
      }
    },
    listFiles() {
      return data.files().map(([name]) => name);
    },
    readFile(name) {
      const file = fileIn(name);
      return file ? new Uint8Array(file.data) : null;
    },
    // The file's time as the app reads it (ms since the epoch), or null.
    fileTime(name) {
      const file = fileIn(name);
      return file ? Number((file.mtime ?? 0n) / 1000000n) : null;
    },
    // Resolves once the store holds every save.
    saved() {
      return data.saved();
    },
    // Every attempt file in one zip, and back.
    backup() {
      const entries = {};
      for (const [name, file] of data.files()) entries[name] = new Uint8Array(file.data);
      return zipFiles(entries);
    },
    // Takes back the attempt files of a backup with the checks of the settings' restore: a
    // hostile zip is refused whole (error), a file equal to one here is skipped, and nothing
    // is replaced. The lists show the files after a reload.
    async restore(zipBytes) {
      const read = await readBackup(new Blob([zipBytes]));
      let outcome = { error: read.error };
      if (!read.error) {
        module.withBytes(packFiles(read.entries), (p, n) => ex.exam_restore_files(p, n));
        outcome = JSON.parse(module.resultText());
        await data.settled();
      }
      return outcome.error ? { restored: [], skipped: [], error: outcome.error }
        : { restored: outcome.written, skipped: outcome.alreadyHere };
    },
    memory: () => module.memory.buffer.byteLength,
    picturesFetched: () => [...pictures.fetched],
    // A text's width as the app measures it, in canvas pixels.
    measure: (px, text) => module.withText(String(text), (p, n) => measureText(px, p, n)),
  });
}
