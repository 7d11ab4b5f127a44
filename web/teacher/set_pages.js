// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's module (vorlane-sheets.js and .wasm) as JavaScript calls: fonts in, a set's
// options in, its pupils' pages and key out, page by page as parsed JSON.
import { Call } from './teacher_calls.js';

// Copies Liberation Sans Regular and Bold (TTF bytes) into the module for its measures.
export function GiveFonts(module, { regular, bold }) {
  [regular, bold].forEach((bytes, isBold) => {
    const at = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, at);
    const taken = module._vorlane_sheets_font(isBold, at, bytes.length);
    module._free(at);
    if (!taken) throw new Error(`not a TrueType font: Liberation Sans ${isBold ? 'Bold' : 'Regular'}`);
  });
}

// The options as a teacher typed them, each a text or absent: pupils, exercises, paper
// ("a4" or "letter"), code (a set code or an old seed), layout ("all-on-one" or
// "one-per-page") and sheets (to print again, as "3,7-9"). Gives { error } with the
// program's message, or the set's { code, sheetsTitle, keyTitle, paper, language }.
export function MakeSet(module, options, { letterIsLocal = false } = {}) {
  const typed = ['pupils', 'exercises', 'paper', 'code', 'layout', 'sheets', 'language'].map((name) =>
    (options[name] === undefined || options[name] === null ? null : String(options[name])));
  return JSON.parse(Call(module, 'vorlane_sheets_set', 'string', [...typed, letterIsLocal ? 1 : 0]));
}

// The last set's pupils' pages (those of the sheets asked for again, if any), or with `key`
// its teacher's key: each page { w, h, items } in millimetres.
export function* LaidOutPages(module, { key = false } = {}) {
  const count = module._vorlane_sheets_lay_out(key ? 1 : 0);
  if (count < 0) throw new Error('no set made, or no fonts given');
  for (let page = 0; page < count; ++page)
    yield JSON.parse(module.ccall('vorlane_sheets_page', 'string', ['number'], [page]));
}
