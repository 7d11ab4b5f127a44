// SPDX-License-Identifier: GPL-3.0-or-later
// A page that cannot start says why, in a line above the window, whose controls then take
// nothing. A plain script rather than a module: opened from a file, the browser runs no
// module at all. The page's script tells it of a program that did not load.
'use strict';
(() => {
  const kWhy = {
    file: 'Vorlane cannot start from a file opened on this computer. Open it from a web server ' +
      '(ask your teacher for its address), or open the one-file copy, vorlane.html.',
    webassembly: 'Vorlane cannot start in this browser: it has no WebAssembly. ' +
      'Use Chrome or Edge 95, Firefox 100, Safari 15.2, or a later version.',
    exceptions: 'Vorlane cannot start in this browser: its WebAssembly lacks exceptions. ' +
      'Update it to Chrome or Edge 95, Firefox 100, Safari 15.2, or a later version.',
    missing: 'Vorlane cannot start: its program, vorlane.wasm, is not on the server. ' +
      'Ask whoever looks after the server to copy every file of Vorlane there.',
    refused: 'Vorlane cannot start: the server refused its program, vorlane.wasm (@STATUS@). ' +
      'Ask whoever looks after the server to let it through.',
    blocked: 'Vorlane cannot start: its program, vorlane.wasm, was blocked or changed on the way. ' +
      'A web filter may be stopping it: ask whoever looks after the network to let it through.',
    other: 'Vorlane cannot start its program (@STATUS@). Try again, or in another browser.',
  };
  // The smallest module that catches an exception: what the program's own exceptions need.
  const kCatches = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
    0x0d, 3, 1, 0, 0, 0x0a, 9, 1, 7, 0, 6, 0x40, 7, 0, 0x0b, 0x0b]);
  const hasExceptions = () => {
    try {
      return Boolean(WebAssembly.Tag && WebAssembly.Exception && WebAssembly.validate(kCatches));
    } catch {
      return false;
    }
  };

  const root = document.documentElement;
  function show(cause, status = '') {
    if (root.dataset.cannotStart) return;
    root.dataset.cannotStart = cause;
    const line = document.createElement('p');
    line.id = 'cannotStart';
    line.className = 'cannot-start';
    line.setAttribute('role', 'alert');
    line.textContent = kWhy[cause].replace('@STATUS@', status);
    document.body.prepend(line);
    document.getElementById('Form1').inert = true;
  }

  // Why the program did not load, from what the server gives for it.
  async function diagnose(error) {
    let response;
    try {
      response = await fetch('vorlane.wasm', { cache: 'no-store' });
    } catch {
      return show('blocked');
    }
    if (response.status === 404 || response.status === 410) return show('missing');
    if (!response.ok) return show('refused', `HTTP ${response.status}`);
    const start = new Uint8Array(await response.arrayBuffer()).subarray(0, 4);
    if (String.fromCharCode(...start) !== '\0asm') return show('blocked');
    if (!hasExceptions()) return show('exceptions');
    return show('other', String(error?.message ?? error));
  }

  if (location.protocol === 'file:' && !('oneFile' in root.dataset)) show('file');
  else if (typeof WebAssembly !== 'object') show('webassembly');
  else if (!hasExceptions()) show('exceptions');
  document.addEventListener('vorlane-not-loaded', (event) => diagnose(event.detail));
})();
