// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: loads the sheets' module and its fonts, picks the local paper, and
// wires making, marking and the typed table; asks the service worker to keep the
// teacher's files for use offline.
import { keepOffline } from '../page-worker.js';
import { GiveFonts } from './set_pages.js';
import { DecimalSeparator, LetterIsLocal, PageLanguage } from './teacher_calls.js';
import { WireMaking } from './teacher_make.js';
import { WireMarking } from './teacher_mark.js';
import { WireTable } from './teacher_table.js';
import { Say, ShowTexts, UseLanguage } from './teacher_texts.js';

const $ = (id) => document.getElementById(id);

async function FontBytes(name) {
  const response = await fetch(`teacher/${name}`);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

function KeepOffline() {
  keepOffline().then((registration) => registration && navigator.serviceWorker.ready)
    .then((worker) => worker?.active.postMessage('keep-teacher-files'))
    .catch(() => {});
}

async function Start() {
  const [regular, bold] = await Promise.all(['LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'].map(FontBytes));
  const module = await window.createVorlaneSheets();
  // Until the module is there to choose the language, the page is in English.
  const texts = PageLanguage(module, navigator.languages);
  UseLanguage(texts);
  ShowTexts(document);
  $('language').value = texts;  // the set's, unless the teacher picks another
  const fonts = { regular, bold };
  GiveFonts(module, fonts);
  const language = navigator.language;
  const teacher = {
    module,
    fonts,
    letterIsLocal: LetterIsLocal(module, language),
    separator: DecimalSeparator(language),
    // The new set's typed table (a row per sheet, up to 10,500 cells) is built once its files
    // are offered, not before.
    made: (code) => {
      $('markCode').value = code;
      setTimeout(() => $('markCode').dispatchEvent(new Event('change')));
    },
  };
  $('paper').value = teacher.letterIsLocal ? 'letter' : 'a4';
  WireMaking(teacher);
  await WireTable(teacher, WireMarking(teacher));
  for (const id of ['make', 'answersFile']) $(id).disabled = false;
  $('status').textContent = Say('ready');
  document.documentElement.dataset.ready = '';
  KeepOffline();
}

ShowTexts(document);
window.addEventListener('load', () => {
  Start().catch((error) => {
    $('status').textContent = Say('loadFailed', error.message);
  });
});
