// Frames run by requestAnimationFrame only while something changes; the module says after each
// frame when it wants the next (exam_frame: 1 the next display frame, 2 soon, 0 idle).
export class FrameLoop {
  constructor(module, stats) {
    this.module = module;
    this.stats = stats;
    this.queued = false;
    this.soonTimer = 0;
    this.scripting = false;  // a script plays in the module: it runs its own frames
    this.afterFrame = () => {};
    this.frame = (t) => {
      this.queued = false;
      this.run(t);
    };
  }

  // A frame now, out of the display's turn (inside an event), or none while a script plays.
  run(t = performance.now()) {
    if (this.scripting) return;
    this.stats.framesRun++;
    const next = this.module.ex.exam_frame(t / 1000);
    this.afterFrame();
    clearTimeout(this.soonTimer);
    if (next === 1) this.request();
    else this.soonTimer = setTimeout(() => this.request(), next === 2 ? 50 : 1000);
  }

  request() {
    if (!this.queued) {
      this.queued = true;
      requestAnimationFrame(this.frame);
    }
  }

  // Redraws what the module shows though it changed nothing (a picture or the font arrived).
  redraw() {
    this.module.ex.exam_redraw();
    this.request();
  }
}
