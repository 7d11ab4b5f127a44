// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker (sw.js), which keeps the page for use offline: registered from a web
// server only (a page opened from a file has none), and told once this page has all its
// files, so that a new version waiting takes over only then.

// The browser asks for sw.js with the date of the copy it has, and a server that goes by
// dates answers "not modified" to a new sw.js dated earlier than the old (files unpacked
// from an archive): fetched whole first, the copy the browser checks against is the
// server's.
const lookForNewVersion = (registration) => fetch('sw.js', { cache: 'reload' })
  .then(() => registration.update()).catch(() => {});

export function keepOffline() {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register('sw.js').then((registration) => {
    const tell = (worker) => {
      if (worker?.state === 'installed') worker.postMessage('started');
    };
    const watch = (worker) => worker?.addEventListener('statechange', () => tell(worker));
    tell(registration.waiting);
    watch(registration.installing);
    registration.addEventListener('updatefound', () => watch(registration.installing));
    lookForNewVersion(registration);
    return registration;
  });
}
