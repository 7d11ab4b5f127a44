// SPDX-License-Identifier: GPL-3.0-or-later
// The typed tables kept in the browser's IndexedDB, one per set code: each { rows }, a row
// per sheet in order, [name, x1, y1, …] as typed. Written whole on each change, so a closed tab loses
// no cell.
const kBase = 'vorlane-teacher';
const kTables = 'typed-tables';

let base = null;

// One connection for the page's life, so that writes are done in the order made.
function Opened() {
  base ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(kBase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kTables);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return base;
}

async function InStore(mode, act) {
  const opened = await Opened();
  return new Promise((resolve, reject) => {
    const transaction = opened.transaction(kTables, mode);
    const request = act(transaction.objectStore(kTables));
    transaction.oncomplete = () => resolve(request.result);
    transaction.onerror = () => reject(transaction.error);
  });
}

export const KeptRows = (code) => InStore('readonly', (store) => store.get(code));
export const KeepRows = (code, rows) => InStore('readwrite', (store) => store.put(rows, code));
export const ForgetRows = (code) => InStore('readwrite', (store) => store.delete(code));
