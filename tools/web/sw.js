// The offline copy of the game: every file of the site is kept in one cache named after the
// build, so a phone starts the game without a network after its first visit, and a new build
// replaces the old copy whole (never a page of one build with the code of another).
"use strict";
const CACHE = "rivetrun-@RIVET_SITE_VERSION@";
const FILES = [@RIVET_SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("rivetrun-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache first; the page itself is asked of the network
// first (an address with options is still the same page), falling back to the cached copy.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.match("./", { ignoreSearch: true })
                                                   .then((r) => r || caches.match("index.html"))));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request)));
});
