// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker (sw.js), which keeps the page for use offline: registered from a web
// server only (a page opened from a file has none), and told once this page has all its
// files, so that a new version waiting takes over only then.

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
    return registration;
  });
}
