// Keeps the page's files, so that the game starts and plays with no
// network after the first visit. The build writes the version, a hash of
// every file listed, into this copy: a new build is a new worker, which
// the browser finds on the next visit. It fetches the new files while the
// old page plays on from the old cache, then takes over and drops that
// cache (its own copy's alone), so the visit after brings the new page,
// whole.
'use strict';

var kVersion = '@TORVO_PAGE_VERSION@';
var kCachePrefix = 'torvo-';
// Each copy of the page on a site (under a folder of its own, maybe of
// another build) has a worker of its own, by its scope, and keeps its
// files in caches of its own: the cache's name ends with the scope.
var kScopeMark = '@' + self.registration.scope;
var kCache = kCachePrefix + kVersion + kScopeMark;
var kFiles = [@TORVO_PAGE_FILES@];

// The caches of this copy's earlier builds, and those of the builds whose
// caches named no scope, whose copy cannot be told.
function isOwnOldCache(name) {
  if (name.indexOf(kCachePrefix) !== 0 || name === kCache) return false;
  var mark = name.indexOf('@');
  return mark < 0 || name.slice(mark) === kScopeMark;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // Each file checked with the server, so that none of an older build
    // slips in from the browser's cache; an unchanged one costs a 304.
    return cache.addAll(kFiles.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(isOwnOldCache).map(function (name) { return caches.delete(name); }));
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
