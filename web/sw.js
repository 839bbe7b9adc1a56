// Keeps the app and its content package for offline use. scripts/web.sh writes the version and
// the file list; a new version installs beside the old one and takes over once no page uses
// the old one, so a page never mixes files of two versions.
const VERSION = "__VERSION__";
const FILES = __FILES__;
const CACHE = `exam-practice-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(["./", ...FILES])));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys().then((keys) =>
      Promise.all(keys.filter((k) => k.startsWith("exam-practice-") && k !== CACHE).map((k) => caches.delete(k)))),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit ?? fetch(request))),
  );
});
