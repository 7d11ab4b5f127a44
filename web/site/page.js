// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: loads the program (vorlane.wasm), carries the page's events to it and
// carries out what it answers. It decides nothing itself.
import { listen } from './page-input.js';
import { followTexts } from './page-layout.js';
import { loadProgram } from './page-program.js';
import { Screen } from './page-screen.js';
import { keepOffline } from './page-worker.js';

// A page that cannot start is told why by page-failure.js, run before this.
async function start() {
  followTexts();
  // The program loads while the browser finds the language's number format.
  const loading = loadProgram();
  // The separator of the browser's language, read once.
  const separator = new Intl.NumberFormat(navigator.language)
    .formatToParts(1.5).find((part) => part.type === 'decimal').value;
  let program;
  try {
    program = await loading;
  } catch (error) {
    document.dispatchEvent(new CustomEvent('vorlane-not-loaded', { detail: error }));
    return;
  }
  const screen = new Screen(program);
  listen(program, screen);
  screen.run(program.call('vorlane_start', separator));
  document.documentElement.dataset.ready = 'true';
  keepOffline();
}

if (!document.documentElement.dataset.cannotStart) await start();
