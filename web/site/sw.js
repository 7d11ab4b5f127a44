// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the page, so that it opens and runs with no network. A new build has a
// new version, whose files replace the old ones once every open page has started (so that
// no page is ever given the files of two versions; docs/web.md, "New versions").
'use strict';

// Each file with the digest of its contents as built.
const VERSION = '@VERSION@';
const FILES = @FILES@;
// The teacher's files, kept only once the teacher's page asks: a pupil never fetches them.
const TEACHER = '@TEACHER_VERSION@';
const TEACHER_FILES = @TEACHER_FILES@;

// Whether a version's cache holds all its files: one that does not is never used.
const complete = new Map();
const isComplete = (name, files) => {
  if (!complete.has(name)) {
    complete.set(name, caches.has(name).then((has) => has && caches.open(name)
      .then((cache) => cache.keys()).then((keys) => keys.length === files.length)));
  }
  return complete.get(name);
};

// A file as the server has it now, checked against its digest: asked past the browser's
// HTTP cache, which a plain static server lets keep an old file for a tenth of its age.
// First with 'no-cache', where the server may answer "not modified" for the copy the
// browser has (the files a first visit has just fetched); if that copy is not this
// version's (a server that goes by dates, given files older than those they replace), the
// whole file again with 'reload'.
const checked = (file, integrity, cache) => fetch(file, { cache, integrity }).then((response) => {
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response;
});
const current = ([file, integrity]) =>
  checked(file, integrity, 'no-cache').catch(() => checked(file, integrity, 'reload'));

// The cache is written only once every file has come, so that a copy of the site half done
// cannot leave a version's cache with another version's files.
async function fill(name, files) {
  // The same name, the same files: a new worker of the same version keeps them as they are.
  if (await isComplete(name, files)) return;
  complete.set(name, Promise.resolve(false));
  await caches.delete(name);
  const responses = await Promise.all(files.map(current));
  const cache = await caches.open(name);
  try {
    await Promise.all(responses.map((response, i) => cache.put(files[i][0], response)));
  } catch (error) {
    await caches.delete(name);
    throw error;
  }
  complete.set(name, Promise.resolve(true));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill(VERSION, FILES));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== VERSION && name !== TEACHER)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The pages of this folder that have all their files: a waiting version takes over once
// every one has. A page just closed may still be listed for a moment: looked at again
// for some seconds (a page still loading says it has started itself).
const started = new Set();
async function takeOverOnceStarted() {
  for (let tries = 0; tries < 20; ++tries) {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (pages.every((page) => !page.url.startsWith(self.registration.scope) || started.has(page.id))) {
      return self.skipWaiting();
    }
    await new Promise((done) => setTimeout(done, 500));
  }
}

self.addEventListener('message', (event) => {
  if (event.data === 'keep-teacher-files') event.waitUntil(fill(TEACHER, TEACHER_FILES));
  if (event.data === 'started') {
    started.add(event.source.id);
    event.waitUntil(takeOverOnceStarted());
  }
});

// A file as one version keeps it; a pupil's browser has no teacher's cache to look in.
const Kept = (version, files, wanted) => isComplete(version, files).then((has) => has && caches.open(version)
  .then((cache) => cache.match(wanted, { ignoreSearch: true })));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page is kept once, under the folder's address, and answers to its file name too.
  const url = new URL(event.request.url);
  const wanted = url.pathname.endsWith('/index.html') ? new URL('./', url).href : event.request;
  event.respondWith(Kept(VERSION, FILES, wanted)
    .then((kept) => kept || Kept(TEACHER, TEACHER_FILES, wanted))
    .then((kept) => kept || fetch(event.request)));
});
