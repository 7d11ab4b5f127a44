// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's PDFs made as the teacher's page will make them, under node and in the system's
// headless Chromium: for a 30 x 5 and a 500 x 10 set, the time to lay out the sheets in
// WebAssembly, the time to draw them with PDFKit, and the PDF's bytes; and the bytes of the
// teacher's files. Usage: node bench/web/teacher_pdf_bench.mjs [RUNS]   (after scripts/build-web)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { site, startBrowser } from '../../web/tests/browser.mjs';
import { OpenTeacherFiles } from '../../web/tests/teacher_files.mjs';
import { DrawPdf } from '../../web/teacher/pdf_carrier.js';
// As the site serves it, beside the pupil's modules it imports.
const { GiveFonts, LaidOutPages, MakeSet } = await import(join(site, 'teacher/set_pages.js'));

const runs = Number(process.argv[2] ?? 3);
const sets = [{ pupils: 30, exercises: 5 }, { pupils: 500, exercises: 10 }];
const teacher = join(site, 'teacher');

// One set made, laid out and drawn, timed in milliseconds, as the page does it in Chromium.
async function TimeSet(module, PDFDocument, fonts, options) {
  const start = performance.now();
  const set = MakeSet(module, { ...options, paper: 'a4' });
  const pages = [...LaidOutPages(module)];
  const laidOut = performance.now();
  const bytes = await DrawPdf(PDFDocument, pages, { title: set.sheetsTitle, fonts });
  return { layoutMs: laidOut - start, pdfMs: performance.now() - laidOut, bytes: bytes.length, pages: pages.length };
}

const Median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
function Report(where, options, results) {
  const layout = Median(results.map((r) => r.layoutMs));
  const pdf = Median(results.map((r) => r.pdfMs));
  console.log(`${where} ${options.pupils} x ${options.exercises}: ${results[0].pages} pages, layout ${layout.toFixed(0)} ms,`
    + ` PDF ${pdf.toFixed(0)} ms, ${results[0].bytes} bytes (median of ${results.length})`);
}

for (const file of readdirSync(teacher)) {
  const bytes = readFileSync(join(teacher, file));
  const { gzipSync } = await import('node:zlib');
  console.log(`${file}: ${statSync(join(teacher, file)).size} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

const require = createRequire(import.meta.url);
const PDFDocument = require(join(teacher, 'pdfkit.standalone.js'));
const module = await require(join(teacher, 'vorlane-sheets.js'))({ wasmBinary: readFileSync(join(teacher, 'vorlane-sheets.wasm')) });
const fonts = { regular: readFileSync(join(teacher, 'LiberationSans-Regular.ttf')), bold: readFileSync(join(teacher, 'LiberationSans-Bold.ttf')) };
GiveFonts(module, fonts);
for (const options of sets) {
  const results = [];
  for (let run = 0; run < runs; ++run) results.push(await TimeSet(module, PDFDocument, fonts, options));
  Report('node', options, results);
}

const chromium = await startBrowser();
try {
  const page = await OpenTeacherFiles(chromium, fonts);
  for (const options of sets) {
    const results = [];
    for (let run = 0; run < runs; ++run) {
      const made = await page.evaluate((o) => window.makeSheets(o), { ...options, paper: 'a4' });
      results.push({ ...made, bytes: Buffer.from(made.pdf, 'base64').length });
    }
    Report('Chromium', options, results);
  }
} finally {
  await chromium.close();
}
