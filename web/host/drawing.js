// The module's drawing imports: each frame's command buffer onto the canvas, text measured in
// the page's fonts, the pictures the loader holds, and a script's screenshots.
import { CanvasPainter, fontFor } from "../canvas.js";

export function drawingImports({ module, screen, pictures, stats, onFirstFrame }) {
  const painter = new CanvasPainter(screen.canvas, pictures);
  const measure = new OffscreenCanvas(1, 1).getContext("2d");
  const widths = new Map();  // "px:text" -> width; the whole font's arrival clears it
  const imports = {
    submitFrame(ptr, len) {
      const t0 = performance.now();
      painter.draw(module.bytesAt(ptr, len));
      stats.drawMs += performance.now() - t0;
      stats.framesDrawn++;
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        performance.mark("exam-first-frame");  // for profilers and Lighthouse's user timings
        onFirstFrame();
      }
    },
    measureText(px, ptr, len) {
      const text = module.textAt(ptr, len);
      const key = `${px}:${text}`;
      let w = widths.get(key);
      stats.measures++;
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
      const found = pictures.picture(module.textAt(ptr, len));
      if (!found) return 0;
      new Int32Array(module.memory.buffer, sizeOut, 2).set([found.width, found.height]);
      return found.handle;
    },
    screenshot(ptr, len) {
      const url = screen.canvas.toDataURL("image/png");
      stats.screenshots.set(module.textAt(ptr, len), Uint8Array.from(atob(url.split(",")[1]), (c) => c.charCodeAt(0)));
      return 1;
    },
  };
  return { imports, forgetWidths: () => widths.clear() };
}
