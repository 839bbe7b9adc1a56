// What the page fetches and when: the asset map that scripts/web-site.py writes into index.html,
// the content package (its text in one bundle; each picture fetched when the app first asks for
// it, in the density the app chose), the fonts, the wasm, the offline worker and its updates.
import { File, Directory } from "./vendor/browser_wasi_shim/index.js";
import { CANVAS_HEIGHT, MAX_PICTURE_RATIO } from "./shared.js";

const encoder = new TextEncoder();

function readAssets() {
  const tag = document.getElementById("assets");
  if (!tag) throw new Error("the page holds no asset map (build the site with scripts/web-build.sh)");
  return JSON.parse(tag.textContent);
}

// "NAME@2x.png" -> { stem: "NAME", ratio: 2, ext: ".png" }, as PictureVariants::split.
function variant(path) {
  const m = /^(.*?)(?:@([2-9])x)?(\.[^./]+)$/.exec(path);
  if (!m) return { stem: path, ratio: 1, ext: "" };
  const ratio = m[2] ? Number(m[2]) : 1;
  return ratio <= MAX_PICTURE_RATIO ? { stem: m[1], ratio, ext: m[3] } : { stem: `${m[1]}@${m[2]}x`, ratio: 1, ext: m[3] };
}

// The variant the app takes for a screen of pixelsPerUnit (PictureVariants::choose): the first
// ratio that, enlarged by at most 10%, covers the screen; else the largest.
export function chooseRatio(pixelsPerUnit, ratios) {
  for (const r of ratios) if (r * 1.1 >= pixelsPerUnit) return r;
  return ratios.length ? ratios[ratios.length - 1] : 1;
}

export class Loader {
  constructor() {
    this.assets = readAssets();
    this.bitmaps = [null];
    this.byPath = new Map();  // "/content/images/NAME.png" -> { handle, width, height, url }
    this.families = new Map();  // "images/NAME" -> [[ratio, content path], ...] by ratio
    for (const [path, [width, height, url]] of Object.entries(this.assets.pictures)) {
      const full = `/content/${path}`;
      this.byPath.set(full, { handle: 0, width, height, url, fetching: null });
      const v = variant(path);
      if (!this.families.has(v.stem)) this.families.set(v.stem, []);
      this.families.get(v.stem).push([v.ratio, full]);
    }
    for (const list of this.families.values()) list.sort((a, b) => a[0] - b[0]);
    this.onPicture = () => {};  // a picture arrived: the host draws again
    this.fetched = [];  // the pictures fetched, in order (for scripts)
    this.failed = new Set();
    window.addEventListener("online", () => {
      const again = [...this.failed];
      this.failed.clear();
      for (const path of again) this.fetchPicture(this.byPath.get(path), path);
    });
  }

  // The content folder: the text files of the bundle and an empty file for each picture, so that
  // the app's choice of density still sees which variants exist.
  async content() {
    const response = await fetch(this.assets.content);
    if (!response.ok) throw new Error(`${this.assets.content}: ${response.status}`);
    const texts = await response.json();
    const root = new Map();
    const place = (name, file) => {
      const parts = name.split("/");
      let dir = root;
      for (const part of parts.slice(0, -1)) {
        if (!dir.has(part)) dir.set(part, new Directory(new Map()));
        dir = dir.get(part).contents;
      }
      dir.set(parts[parts.length - 1], file);
    };
    for (const [name, text] of Object.entries(texts)) place(name, new File(encoder.encode(text), { readonly: true }));
    for (const name of Object.keys(this.assets.pictures)) place(name, new File(new Uint8Array(0), { readonly: true }));
    return root;
  }

  wasm() {
    return WebAssembly.compileStreaming(fetch(this.assets.wasm));
  }

  // The cut-down face for the package's characters now; the whole font, for every other
  // character, is declared beside it under the same name and fetched by loadFullFont.
  async fonts() {
    const f = this.assets.font;
    this.fullFace = new FontFace("DejaVu Sans", `url(${f.full}) format("woff2")`, { unicodeRange: f.fullRange });
    document.fonts.add(this.fullFace);
    const text = new FontFace("DejaVu Sans", `url(${f.text}) format("woff2")`, { unicodeRange: f.textRange });
    document.fonts.add(await text.load());
  }

  loadFullFont() {
    return this.fullFace ? this.fullFace.load() : Promise.resolve();
  }

  // The pixels per layout unit of a canvas that many pixels high (Scene::setScreen).
  static pixelsPerUnit(canvasHeight) {
    return canvasHeight > 0 ? canvasHeight / CANVAS_HEIGHT : 1;
  }

  // The picture files the app takes on such a screen: one variant of each picture.
  chosenFiles(pixelsPerUnit, stems = null) {
    const out = [];
    for (const [stem, list] of this.families) {
      if (stems && !stems.has(stem.replace(/^images\//, ""))) continue;
      for (const ext of new Set(list.map(([, path]) => path.slice(path.lastIndexOf("."))))) {
        const same = list.filter(([, path]) => path.endsWith(ext));
        const ratio = chooseRatio(pixelsPerUnit, same.map(([r]) => r));
        out.push(same.find(([r]) => r === ratio)[1]);
      }
    }
    return out;
  }

  // The start screen's pictures, so that its first frame has them (index.html has asked for
  // them already; these fetches take those answers).
  prefetchStart(pixelsPerUnit) {
    const files = this.chosenFiles(pixelsPerUnit, new Set(this.assets.startPictures));
    return Promise.all(files.map((path) => this.fetchPicture(this.byPath.get(path), path)));
  }

  fetchPicture(entry, path) {
    if (!entry.fetching) {
      if (entry.handle === 0) {
        this.bitmaps.push(null);
        entry.handle = this.bitmaps.length - 1;
      }
      this.fetched.push(path);
      entry.fetching = fetch(entry.url)
        .then((r) => {
          if (!r.ok) throw new Error(`${r.status}`);
          return r.blob();
        })
        .then((blob) => createImageBitmap(blob))
        .then((bitmap) => {
          this.bitmaps[entry.handle] = bitmap;
          this.onPicture();
        })
        .catch((e) => {
          console.warn(`Picture ${path} did not arrive: ${e.message ?? e}`);
          entry.fetching = null;  // asked again, or back online, it is fetched again
          this.failed.add(path);
        });
    }
    return entry.fetching;
  }

  // The host's pictureHandle: the handle and size at once; the bitmap follows.
  picture(path) {
    const entry = this.byPath.get(path);
    if (!entry) return null;
    this.fetchPicture(entry, path);
    return entry;
  }

  // Once every picture asked for so far has arrived or failed.
  async settled() {
    let count;
    do {
      count = this.fetched.length;
      await Promise.all([...this.byPath.values()].map((e) => e.fetching).filter(Boolean));
    } while (count !== this.fetched.length);
  }

  bitmap(handle) {
    return this.bitmaps[handle] ?? null;
  }

  // What an offline start needs beyond the first frame: the whole font and the pictures in
  // the density of this screen.
  laterFiles(pixelsPerUnit) {
    const pictures = this.chosenFiles(pixelsPerUnit).map((path) => this.byPath.get(path).url);
    return [this.assets.font.full, "vendor/fflate.js", ...pictures];
  }
}

// Registers the offline worker; once this page has drawn, it asks the worker to keep the rest.
// When a new version waits, the notice offers it, though never while a timed exam runs.
export function startWorker({ later, examRunning }) {
  if (!("serviceWorker" in navigator) || new URLSearchParams(location.search).has("nosw")) return;
  const notice = document.getElementById("update");
  const button = document.getElementById("update-reload");
  let taking = false;
  let waiting = null;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (taking) location.reload();
  });
  button?.addEventListener("click", () => {
    if (!waiting) return;
    taking = true;
    button.disabled = true;
    waiting.postMessage({ type: "take-over" });
  });
  const show = () => {
    if (!notice) return;
    notice.hidden = waiting === null || taking || examRunning();
  };
  const watch = (registration) => {
    const found = () => {
      if (registration.waiting && navigator.serviceWorker.controller) {
        waiting = registration.waiting;
        show();
      }
    };
    found();
    registration.addEventListener("updatefound", () => {
      registration.installing?.addEventListener("statechange", found);
    });
    setInterval(() => { if (waiting) show(); }, 1000);
  };
  navigator.serviceWorker.register("sw.js").then(watch).catch((e) => console.warn(`No offline copy: ${e}`));
  navigator.serviceWorker.ready.then((registration) => {
    registration.active?.postMessage({ type: "keep", urls: later() });
  });
}
