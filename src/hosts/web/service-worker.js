// Keeps the page's files, so that the game starts and plays with no
// network after the first visit. The build writes the version, a hash of
// every file listed, into this copy: a new build is a new worker, which
// the browser finds on the next visit. It fetches the new files while the
// old page plays on from the old cache, then takes over and drops that
// cache, so the visit after brings the new page, whole.
'use strict';

var kVersion = '@TORVO_PAGE_VERSION@';
var kCachePrefix = 'torvo-';
var kCache = kCachePrefix + kVersion;
var kFiles = [@TORVO_PAGE_FILES@];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // Each file checked with the server, so that none of an older build
    // slips in from the browser's cache; an unchanged one costs a 304.
    return cache.addAll(kFiles.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(kCachePrefix) === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page is kept once, as the folder's address; a new game loads it
// again from there, and so does index.html.
function isThePage(request) {
  if (request.mode !== 'navigate') return false;
  var scope = new URL(self.registration.scope).pathname;
  var path = new URL(request.url).pathname;
  return path === scope || path === scope + 'index.html';
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var key = isThePage(request) ? './' : request;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(key, {ignoreSearch: key === './'});
  }).then(function (kept) { return kept || fetch(request); }));
});
