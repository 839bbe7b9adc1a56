// The loading screen's bar while the parts of the first frame arrive side by side.
import { BrowserStore } from "../storage.js";
import { Loader } from "../loader.js";

export function setProgress(fraction, text) {
  const bar = document.getElementById("progress");
  if (bar) bar.value = fraction;
  const label = document.getElementById("loading-text");
  if (label && text) label.textContent = text;
}

// The content folder, the store, the compiled module, the fonts and the start screen's pictures
// in the density of this canvas.
export async function loadParts(canvas) {
  const pictures = new Loader();
  setProgress(0, "Loading");
  let parts = 0;
  const counted = (promise) => promise.then((v) => { setProgress(++parts / 5); return v; });
  const ppu = Loader.pixelsPerUnit(Math.round(canvas.clientHeight * (window.devicePixelRatio || 1)));
  const [content, store, wasm] = await Promise.all([
    counted(pictures.content()),
    counted(BrowserStore.open()),
    counted(pictures.wasm()),
    counted(pictures.fonts()),
    counted(pictures.prefetchStart(ppu)),
  ]);
  return { pictures, content, store, wasm };
}

// The loading screen goes once the module has started.
export function loaded() {
  document.getElementById("loading")?.remove();
}
