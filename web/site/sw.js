// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the page, so that it opens and runs with no network. A new build has a
// new version, whose files replace the old ones.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== VERSION).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page is kept once, under the folder's address, and answers to its file name too.
  const url = new URL(event.request.url);
  const wanted = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  event.respondWith(caches.open(VERSION)
    .then((cache) => cache.match(wanted, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
