// The page's input for the module: pointers (the mouse is touch 0, each finger the lowest free
// id), keys and the browser's Back, and the canvas's size as the window or the pixel ratio
// changes.
import { BackHistory, listenForKeys } from "../navigation.js";

function listenForPointers({ module, frames, screen }) {
  const canvas = screen.canvas;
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
    const id = idFor(e);
    if (phase === 1 && e.pointerType === "mouse" && e.buttons === 0) return;
    if (phase === 0) canvas.setPointerCapture(e.pointerId);
    module.ex.exam_pointer(phase, id, ...screen.toCanvas(e.clientX, e.clientY));
    if (phase === 2) {
      ids.delete(e.pointerId);
      // The release's frame runs now, inside the event: what a tap starts (the file picker)
      // counts as the user's own act.
      frames.run();
    }
    frames.request();
  };
  canvas.addEventListener("pointerdown", pointer(0));
  canvas.addEventListener("pointermove", pointer(1));
  canvas.addEventListener("pointerup", pointer(2));
  canvas.addEventListener("pointercancel", pointer(2));
}

function listenForResizes({ module, frames, screen }) {
  const resized = () => {
    const [w, h] = screen.fit();
    module.ex.exam_resize(w, h, screen.dpr);
    frames.request();
  };
  window.addEventListener("resize", resized);
  window.screen.orientation?.addEventListener("change", resized);
  const watchDpr = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      "change", () => { resized(); watchDpr(); }, { once: true });
  };
  watchDpr();
}

export function listenForInput(host) {
  const { module, frames } = host;
  const key = (name, shift = false) =>
    module.withText(name, (p, n) => module.ex.exam_key(p, n, shift ? 1 : 0));
  listenForPointers(host);
  listenForKeys((name, shift) => {
    key(name, shift);
    frames.request();
  });
  const backHistory = new BackHistory({
    backs: () => module.ex.exam_backs_in_app(),
    back: () => {
      key("Escape");
      frames.run();
    },
  });
  frames.afterFrame = () => backHistory.sync();
  listenForResizes(host);
}
