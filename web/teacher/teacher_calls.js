// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's module's marking, file names and regions as JavaScript calls; the set's
// own calls are in set_pages.js.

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
  return module.ccall('vorlane_sheets_letter_region', 'number', ['string'], [region]) === 1;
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

// { sheets, key, answers, reportPdf, reportCsv } for a file's name, or the desktop's own.
export function FileNames(module, given = '') {
  return JSON.parse(module.ccall('vorlane_sheets_file_names', 'string', ['string'], [given]));
}

// { pupils, exercises, pagesPerSheet } of the set a code makes in a layout.
export function SetCounts(module, code, layout) {
  return JSON.parse(module.ccall('vorlane_sheets_counts', 'string', ['string', 'string'], [code, layout ?? null]));
}

// The set's answers file to fill in, as bytes; null for a code that makes no set.
export function AnswersTemplate(module, code) {
  return module.ccall('vorlane_sheets_template', 'number', ['string'], [code]) ? GivenBytes(module) : null;
}

const Lines = (rows) => rows.map((cells) => cells.map((cell) => cell.replace(/[\t\n\r]/g, ' ')).join('\t')).join('\n');

// The typed table's rows [name, x1, y1, …], one a sheet in order, as the set's answers file
// that the desktop saves, as bytes; null for a code that makes no set.
export function TypedAnswersFile(module, code, rows, separator) {
  return module.ccall('vorlane_sheets_typed_file', 'number', ['string', 'string', 'string'],
    [code, Lines(rows), separator]) ? GivenBytes(module) : null;
}

// Text copied from a spreadsheet as rows of cells, as the desktop's table takes it.
export function PastedCells(module, text) {
  return JSON.parse(module.ccall('vorlane_sheets_pasted', 'string', ['string'], [text]));
}

// An answers file's bytes marked for the set the code makes: { error } as the desktop
// says it, or the sums, charts' counts and title with the report's CSV as `csv` bytes.
export function MarkAnswers(module, { code, paper, letterIsLocal, name, bytes, separator }) {
  const at = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, at);
  try {
    const marked = JSON.parse(module.ccall('vorlane_sheets_mark', 'string',
      ['string', 'string', 'number', 'string', 'number', 'number', 'string'],
      [code, paper ?? null, letterIsLocal ? 1 : 0, name, at, bytes.length, separator]));
    if (marked.error === undefined) marked.csv = GivenBytes(module);
    return marked;
  } finally {
    module._free(at);
  }
}

// The last marks' report, page by page as the carrier draws them.
export function* ReportPages(module, separator) {
  const count = module.ccall('vorlane_sheets_report_lay_out', 'number', ['string'], [separator]);
  if (count < 0) throw new Error('nothing marked, or no fonts given');
  for (let page = 0; page < count; ++page)
    yield JSON.parse(module.ccall('vorlane_sheets_report_page', 'string', ['number'], [page]));
}

// A sheet's typed row [name, x1, y1, …] judged: { right, done, answers: [{ verdict, slip,
// shade, distance }] }, or { error }.
export function JudgeRow(module, { code, sheet, cells, separator }) {
  return JSON.parse(module.ccall('vorlane_sheets_judge_row', 'string',
    ['string', 'number', 'string', 'string'], [code, sheet, Lines([cells]), separator]));
}
