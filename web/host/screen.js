// The canvas the module draws on: canvas pixels = CSS pixels x devicePixelRatio.
export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.dpr = window.devicePixelRatio || 1;
  }

  // Sizes the canvas to its element at the page's pixel ratio; [width, height] in pixels.
  fit() {
    this.dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(this.canvas.clientWidth * this.dpr));
    const h = Math.max(1, Math.round(this.canvas.clientHeight * this.dpr));
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    return [w, h];
  }

  // A point of the page (CSS pixels) in canvas pixels, and back.
  toCanvas(clientX, clientY) {
    const r = this.canvas.getBoundingClientRect();
    return [(clientX - r.left) * this.dpr, (clientY - r.top) * this.dpr];
  }

  toPage(x, y) {
    const r = this.canvas.getBoundingClientRect();
    return { x: r.left + x / this.dpr, y: r.top + y / this.dpr };
  }
}
