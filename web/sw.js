// Keeps the app and its content package for offline use. scripts/web-site.py writes the version
// and the lists: FIRST is what the first frame needs, cached at install; LATER (the whole font,
// the pictures) is cached once a page has drawn and says which of it suits its screen. A new
// version installs beside the old one and takes over once no page uses the old one, or when the
// user takes it from the page's notice; a page never mixes files of two versions. Files under
// assets/ are named by their content, so one an older copy holds is taken from there.
const VERSION = "__VERSION__";
const FIRST = __FIRST__;
const LATER = __LATER__;
const CACHE = `exam-practice-${VERSION}`;
const OURS = "exam-practice-";

const hashed = (url) => new URL(url, self.location.href).pathname.includes("/assets/");

// Each file into the cache: from an older copy when named by content, else from the network.
async function keep(cache, urls) {
  await Promise.all(urls.map(async (url) => {
    if (await cache.match(url)) return;
    const older = hashed(url) ? await caches.match(url) : undefined;
    if (older) return cache.put(url, older);
    const response = await fetch(url, { cache: hashed(url) ? "default" : "no-cache" });
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    return cache.put(url, response);
  }));
}

// What an older copy holds of LATER comes along too, so that an update fetches only what changed.
async function carryOver(cache) {
  await Promise.all(LATER.filter(hashed).map(async (url) => {
    const older = await caches.match(url);
    if (older) await cache.put(url, older);
  }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => keep(cache, FIRST).then(() => carryOver(cache))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((keys) =>
      Promise.all(keys.filter((k) => k.startsWith(OURS) && k !== CACHE).map((k) => caches.delete(k)))),
  );
});

self.addEventListener("message", (event) => {
  const message = event.data ?? {};
  if (message.type === "take-over") {
    self.skipWaiting();
  } else if (message.type === "keep" && Array.isArray(message.urls)) {
    const known = new Set(LATER.map((u) => new URL(u, self.location.href).href));
    const urls = message.urls.filter((u) => typeof u === "string" && known.has(new URL(u, self.location.href).href));
    event.waitUntil(caches.open(CACHE).then((cache) => keep(cache, urls))
      .catch((e) => console.warn(`Offline copy incomplete: ${e.message ?? e}`)));
  }
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(request, { ignoreSearch: true });
      if (hit) return hit;
      const response = await fetch(request);
      // A picture of another density, asked after a resize, stays for the next offline start.
      if (response.ok && hashed(request.url)) cache.put(request, response.clone()).catch(() => {});
      return response;
    }),
  );
});
