// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the page, so that it opens and runs with no network. A new build has a
// new version, whose files replace the old ones.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
// The teacher's files, kept only once the teacher's page asks: a pupil never fetches them.
const TEACHER = '@TEACHER_VERSION@';
const TEACHER_FILES = @TEACHER_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== VERSION && name !== TEACHER)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Fetched past the browser's HTTP cache, which cache.addAll would go through.
self.addEventListener('message', (event) => {
  if (event.data !== 'keep-teacher-files') return;
  event.waitUntil(caches.open(TEACHER).then((cache) => Promise.all(TEACHER_FILES.map((file) =>
    fetch(file, { cache: 'reload' }).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, response);
    })))));
});

// A file as one version keeps it; a pupil's browser has no teacher's cache to look in.
const Kept = (version, wanted) => caches.has(version).then((has) => has && caches.open(version)
  .then((cache) => cache.match(wanted, { ignoreSearch: true })));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page is kept once, under the folder's address, and answers to its file name too.
  const url = new URL(event.request.url);
  const wanted = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  event.respondWith(Kept(VERSION, wanted)
    .then((kept) => kept || Kept(TEACHER, wanted))
    .then((kept) => kept || fetch(event.request)));
});
