// Draws one frame's command buffer (src/platform/web/WebPainter.h) on a Canvas 2D context.
import { Op } from "./shared.js";

const decoder = new TextDecoder("utf-8");

export function cssColor(r, g, b, a) {
  const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(Math.max(a, 0), 1)})`;
}

export function fontFor(px) {
  return `${px}px "DejaVu Sans", sans-serif`;
}

export class CanvasPainter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
    this.pictures = pictures;
    this.tinted = new Map();
    this.ascents = new Map();
  }

  ascent(px) {
    let a = this.ascents.get(px);
    if (a === undefined) {
      this.ctx.font = fontFor(px);
      a = this.ctx.measureText("Mg").fontBoundingBoxAscent;
      this.ascents.set(px, a);
    }
    return a;
  }

  // A picture multiplied by a tint colour, kept per picture and tint.
  tintedPicture(handle, r, g, b) {
    const bitmap = this.pictures.bitmap(handle);
    if (!bitmap || (r >= 1 && g >= 1 && b >= 1)) return bitmap;
    const key = `${handle}:${r.toFixed(3)},${g.toFixed(3)},${b.toFixed(3)}`;
    let canvas = this.tinted.get(key);
    if (!canvas) {
      canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const c = canvas.getContext("2d");
      c.drawImage(bitmap, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = cssColor(r, g, b, 1);
      c.fillRect(0, 0, bitmap.width, bitmap.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(bitmap, 0, 0);
      if (this.tinted.size > 256) this.tinted.clear();
      this.tinted.set(key, canvas);
    }
    return canvas;
  }

  draw(bytes) {
    const words = new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength >> 2);
    const floats = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength >> 2);
    const ctx = this.ctx;
    let depth = 0;
    let i = 0;
    const f = () => floats[i++];
    while (i < words.length) {
      const op = words[i++];
      if (op === Op.Clear) {
        const [r, g, b, a] = [f(), f(), f(), f()];
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
        ctx.fillStyle = cssColor(r, g, b, a);
        ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
      } else if (op === Op.FillRect) {
        const [x, y, w, h, r, g, b, a] = [f(), f(), f(), f(), f(), f(), f(), f()];
        ctx.fillStyle = cssColor(r, g, b, a);
        ctx.fillRect(x, y, w, h);
      } else if (op === Op.Picture) {
        const handle = words[i++];
        const [x, y, w, h, r, g, b, a, rotation] = [f(), f(), f(), f(), f(), f(), f(), f(), f()];
        const image = this.tintedPicture(handle, r, g, b);
        if (!image) continue;
        ctx.save();
        ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
        if (rotation !== 0) {
          ctx.translate(x + w / 2, y + h / 2);
          ctx.rotate((-rotation * Math.PI) / 180);  // counter-clockwise on a y-down canvas
          ctx.drawImage(image, -w / 2, -h / 2, w, h);
        } else {
          ctx.drawImage(image, x, y, w, h);
        }
        ctx.restore();
      } else if (op === Op.Text) {
        const px = words[i++];
        const [x, top, r, g, b, a] = [f(), f(), f(), f(), f(), f()];
        const size = words[i++];
        const text = decoder.decode(bytes.subarray(i * 4, i * 4 + size));
        i += (size + 3) >> 2;
        ctx.font = fontFor(px);
        ctx.textBaseline = "alphabetic";
        ctx.fillStyle = cssColor(r, g, b, a);
        ctx.fillText(text, x, top + this.ascent(px));
      } else if (op === Op.PushClip) {
        const [x, y, w, h] = [f(), f(), f(), f()];
        ctx.save();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
        ctx.clip();
        ++depth;
      } else if (op === Op.PopClip) {
        if (depth > 0) {
          ctx.restore();
          --depth;
        }
      } else {
        console.error(`Unknown drawing command ${op}`);
        break;
      }
    }
    while (depth-- > 0) ctx.restore();
  }
}
