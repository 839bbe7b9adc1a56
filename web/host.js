// The page's host of the wasm module: WASI in the browser, the content package, the data folder
// kept in IndexedDB, the canvas, input and the frame loop, and window.examApp for scripts. Each
// concern is a module of host/; the shim's fixes are in shim/.
import { fixShim } from "./shim/index.js";
import { holdDataFolder } from "./tabs.js";
import { Loader, startWorker } from "./loader.js";
import { loadZip } from "./host/backups.js";
import { openDataFolder } from "./host/data.js";
import { FrameLoop } from "./host/frames.js";
import { hostImports } from "./host/imports.js";
import { listenForInput } from "./host/input.js";
import { loadParts, loaded, setProgress } from "./host/loading.js";
import { ModuleCalls } from "./host/module.js";
import { followColorScheme, saveWhenHidden } from "./host/page.js";
import { Screen } from "./host/screen.js";
import { newStats, testApi } from "./host/test-api.js";

fixShim();

// What the first frame did not need: the zip code at once (a backup offered before it arrives
// says so on screen, "could not offer"); the whole font and the offline copy once the page is
// idle, so that they do not slow the first taps.
function afterFirstFrame({ module, frames, screen, pictures, forgetWidths }) {
  loadZip().catch((e) => console.warn(`The zip code did not load: ${e.message ?? e}`));
  const idle = () => {
    // Characters beyond the package's own are drawn in the whole font once it is here.
    pictures.loadFullFont().then(() => {
      forgetWidths();
      frames.redraw();
    }).catch((e) => console.warn(`The whole font did not load: ${e.message ?? e}`));
    startWorker({
      later: () => pictures.laterFiles(Loader.pixelsPerUnit(screen.canvas.height)),
      examRunning: () => module.ex.exam_exam_running() === 1,
    });
  };
  (window.requestIdleCallback ?? setTimeout)(idle, { timeout: 2000 });
}

// Starts the module on the canvas: 'seed' in the address seeds its exams, as --seed does.
function startModule({ module, screen }) {
  const [w, h] = screen.fit();
  const seed = new URLSearchParams(location.search).get("seed");
  if (seed !== null && /^\d+$/.test(seed) && Number(seed) <= 0xFFFFFFFF) module.ex.exam_seed(Number(seed));
  if (!module.ex.exam_start(w, h, screen.dpr)) throw new Error(module.resultText());
}

async function start() {
  await holdDataFolder();  // before the store is read: another tab may be writing it
  const screen = new Screen(document.getElementById("screen"));
  const { pictures, content, store, wasm } = await loadParts(screen.canvas);
  const stats = newStats();
  const module = new ModuleCalls();
  const frames = new FrameLoop(module, stats);
  const { data, imports: dataImports, tellPersisted } = await openDataFolder(store, { module, frames });
  const host = { module, frames, screen, pictures, stats, data };
  const { imports, forgetWidths } = hostImports({
    ...host, dataImports, onFirstFrame: () => afterFirstFrame({ ...host, forgetWidths }),
  });
  await module.instantiate(wasm, { content, dataDir: data.dir }, imports);
  pictures.onPicture = () => frames.redraw();  // one that arrives after the screen drew
  followColorScheme(host);
  tellPersisted();
  startModule(host);
  loaded();
  listenForInput(host);
  saveWhenHidden(host);
  window.examApp = testApi({ ...host, measureText: imports.measureText });
  frames.request();
  return window.examApp;
}

window.examAppReady = start().catch((e) => {
  console.error(e);
  setProgress(0, `Cannot start: ${e.message ?? e}`);
  throw e;
});
