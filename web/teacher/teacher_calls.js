// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's module's marking, file names and regions as JavaScript calls; the set's
// own calls are in set_pages.js.

import { callWithLengths } from '../page-call.js';

// Calls the module's function, each text or byte array with its length (page-call.js).
export const Call = callWithLengths;

// The bytes the module's last file-giving call left, copied out.
function GivenBytes(module) {
  const at = module._vorlane_sheets_bytes();
  return module.HEAPU8.slice(at, at + module._vorlane_sheets_bytes_size());
}

// Whether the browser's region (of a language tag such as "en-US") prints on US Letter.
export function LetterIsLocal(module, language) {
  let region = '';
  try {
    region = new Intl.Locale(language).maximize().region ?? '';
  } catch {
    return false;
  }
  return Call(module, 'vorlane_sheets_letter_region', 'number', [region]) === 1;
}

// The first of the browser's languages (navigator.languages) that the catalogue has, as the
// module chooses it: "de", "fr", "es", or "en" when it has none of them.
export function PageLanguage(module, languages) {
  return module.ccall('vorlane_sheets_language', 'string', ['string'], [languages.join(',')]);
}

// The decimal separator of the browser's language, as the desktop takes the system's.
export function DecimalSeparator(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find(({ type }) => type === 'decimal');
  return part ? part.value : '.';
}

// { sheets, key, answers, reportPdf, reportCsv, markbook } for a file's name, or the desktop's
// own.
export function FileNames(module, given = '') {
  return JSON.parse(Call(module, 'vorlane_sheets_file_names', 'string', [given]));
}

// { pupils, exercises, pagesPerSheet } of the set a code makes in a layout.
export function SetCounts(module, code, layout) {
  return JSON.parse(Call(module, 'vorlane_sheets_counts', 'string', [code, layout]));
}

// The set's answers file to fill in, as bytes, its first line naming the set's language
// (English where none is given); null for a code that makes no set.
export function AnswersTemplate(module, code, language) {
  return Call(module, 'vorlane_sheets_template', 'number', [code, language]) ? GivenBytes(module) : null;
}

const Lines = (rows) => rows.map((cells) => cells.map((cell) => cell.replace(/[\t\n\r]/g, ' ')).join('\t')).join('\n');

// The typed table's rows [name, x1, y1, …], one a sheet in order, as the set's answers file
// that the desktop saves, in the set's language, as bytes; null for a code that makes no set.
export function TypedAnswersFile(module, code, rows, separator, language) {
  return Call(module, 'vorlane_sheets_typed_file', 'number', [code, Lines(rows), separator, language])
    ? GivenBytes(module) : null;
}

// Text copied from a spreadsheet as rows of cells, as the desktop's table takes it.
export function PastedCells(module, text) {
  return JSON.parse(Call(module, 'vorlane_sheets_pasted', 'string', [text]));
}

// An answers file's bytes marked for the set the code makes: { error } as the desktop
// says it, or the sums, charts' counts and title with the report's CSV as `csv` bytes. The
// report is in the `language` given, as the desktop's --language, else in the one the file
// names, else in the page's.
export function MarkAnswers(module, { code, paper, letterIsLocal, name, bytes, separator, language }) {
  const marked = JSON.parse(Call(module, 'vorlane_sheets_mark', 'string',
    [code, paper, letterIsLocal ? 1 : 0, name, bytes, separator, language]));
  if (marked.error === undefined) marked.csv = GivenBytes(module);
  return marked;
}

// Whether a name or answer of the last marks has a letter that no font given has.
export function LacksLetters(module) {
  return module.ccall('vorlane_sheets_report_lacks_letters', 'number', [], []) === 1;
}

// Copies a font for the letters Liberation Sans lacks into the module; false when it is not
// a font.
export function GiveFallbackFont(module, bytes) {
  const at = module._malloc(bytes.length);
  module.HEAPU8.set(bytes, at);
  try {
    return module._vorlane_sheets_fallback_font(at, bytes.length) > 0;
  } finally {
    module._free(at);
  }
}

// The last marks' markbook CSV as bytes, as the desktop writes it beside the report.
export function Markbook(module) {
  return module.ccall('vorlane_sheets_markbook', 'number', [], []) ? GivenBytes(module) : null;
}

// The last marks' report, page by page as the carrier draws them.
export function* ReportPages(module, separator) {
  const count = Call(module, 'vorlane_sheets_report_lay_out', 'number', [separator]);
  if (count < 0) throw new Error('nothing marked, or no fonts given');
  for (let page = 0; page < count; ++page)
    yield JSON.parse(module.ccall('vorlane_sheets_report_page', 'string', ['number'], [page]));
}

// A sheet's typed row [name, x1, y1, …] judged: { right, done, answers: [{ verdict, slip,
// shade, distance }] }, or { error }.
export function JudgeRow(module, { code, sheet, cells, separator }) {
  return JSON.parse(Call(module, 'vorlane_sheets_judge_row', 'string',
    [code, sheet, Lines([cells]), separator]));
}
