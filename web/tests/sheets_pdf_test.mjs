// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's PDFs as the web page makes them, with the sheets' layout in WebAssembly and
// PDFKit's browser build, against the desktop program's for the same sets: the same pages,
// the same text laid out alike, and every long line, bar, frame and point A and B within
// 0.05 mm.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';

import { DrawPdf } from '../teacher/pdf_carrier.js';
import { startBrowser } from './browser.mjs';
import { OpenTeacherFiles } from './teacher_files.mjs';

const run = promisify(execFile);
const root = new URL('../..', import.meta.url).pathname;
const site = join(root, 'build-web/site/teacher');
// As the site serves them, beside the pupil's modules they import.
const { GiveFonts, LaidOutPages, MakeSet } = await import(join(site, 'set_pages.js'));
const desktop = join(root, 'build/sheets/vorlane-sheets');

const kDpi = 300;
const kPxPerMm = kDpi / 25.4;
const kTolerancePx = 0.05 * kPxPerMm;
const kDark = 215; // the grid's light grey is dark enough for this
// The grid's lines and the check bars, 10 cm and more, and no column of letters.
const kLong = 85 * kPxPerMm;

// A set code carries the pupils and exercises: this one is 30 pupils with 5 exercises.
const kCode = 'DH8G-JPR7';
const kCases = [
  { name: 'A4, all on one page', paper: 'a4', layout: 'all-on-one', sheetPages: [1, 2, 30] },
  { name: 'US Letter, all on one page', paper: 'letter', layout: 'all-on-one', sheetPages: [1, 17, 30] },
  { name: 'A4, one exercise a page', paper: 'a4', layout: 'one-per-page', sheetPages: [1, 2, 3, 4, 5, 150] },
  { name: 'A4, sheets 3 and 7 to 9 again', paper: 'a4', layout: 'all-on-one', sheets: '3,7-9', sheetPages: [1, 4] },
  // 2 pupils with 10 exercises: the set code and the tenth page break onto two lines.
  { name: 'US Letter, ten exercises one a page', code: 'KF4X-FQN1', paper: 'letter', layout: 'one-per-page', sheetPages: [1, 10, 20] },
];

// A page rendered in grey, as pdftoppm gives it: one byte a pixel, row by row.
async function Render(pdf, page, folder) {
  const stem = join(folder, `${pdf.split('/').pop()}-${page}`);
  await run('pdftoppm', ['-r', String(kDpi), '-gray', '-singlefile', '-f', String(page), '-l', String(page), pdf, stem]);
  const bytes = readFileSync(`${stem}.pgm`);
  const header = bytes.subarray(0, 20).toString('latin1').match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  return { width: Number(header[1]), height: Number(header[2]), pixels: bytes.subarray(header[0].length) };
}

// The lines that run a long way across the page, each as its centre and its ink, in
// pixels: a column (or row) with more dark pixels than `least` belongs to one;
// neighbouring ones make one line.
function Lines({ width, height, pixels }, vertical, least) {
  const across = vertical ? width : height;
  const dark = new Array(across).fill(0);
  const ink = new Array(across).fill(0);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const value = pixels[y * width + x];
      if (value >= kDark) continue;
      const i = vertical ? x : y;
      ++dark[i];
      ink[i] += 255 - value;
    }
  }
  const lines = [];
  for (let i = 0; i < across;) {
    if (dark[i] <= least) {
      ++i;
      continue;
    }
    let weight = 0;
    let sum = 0;
    for (; i < across && dark[i] > least; ++i) {
      weight += ink[i];
      sum += ink[i] * i;
    }
    lines.push({ at: sum / weight, ink: weight });
  }
  return lines;
}

const LineCentres = (page, vertical, least) => Lines(page, vertical, least).map(({ at }) => at);

// The longest unbroken run of dark pixels along any row of a band, or up any column.
function LongestDarkRun({ width, height, pixels }, first, last, vertical) {
  let longest = 0;
  for (let band = first; band <= last; ++band) {
    let length = 0;
    const along = vertical ? height : width;
    for (let i = 0; i < along; ++i) {
      const value = vertical ? pixels[i * width + band] : pixels[band * width + i];
      length = value < 128 ? length + 1 : 0;
      longest = Math.max(longest, length);
    }
  }
  return longest;
}

// The centre of the black in a box of the page given in millimetres, and how much of it
// there is, in pixels.
function Black({ width, pixels }, left, top, right, bottom) {
  let weight = 0;
  let sumX = 0;
  let sumY = 0;
  for (let py = Math.floor(top * kPxPerMm); py <= Math.ceil(bottom * kPxPerMm); ++py) {
    for (let px = Math.floor(left * kPxPerMm); px <= Math.ceil(right * kPxPerMm); ++px) {
      const value = pixels[py * width + px];
      if (value >= 128) continue;
      weight += 255 - value;
      sumX += (255 - value) * px;
      sumY += (255 - value) * py;
    }
  }
  return { x: sumX / weight, y: sumY / weight, ink: weight };
}

// Around a disc, or a frame with what is in it, half a millimetre wider all round.
const Around = (item) => (item[0] === 'D'
  ? [item[1] - item[3] - 0.5, item[2] - item[3] - 0.5, item[1] + item[3] + 0.5, item[2] + item[3] + 0.5]
  : [item[1] - 0.5, item[2] - 0.5, item[1] + item[3] + 0.5, item[2] + item[4] + 0.5]);

function AssertBlackAlike(mine, theirs, item, where) {
  const found = Black(mine, ...Around(item));
  const expected = Black(theirs, ...Around(item));
  const off = Math.hypot(found.x - expected.x, found.y - expected.y);
  const what = `${where}: the ${item[0] === 'D' ? 'point' : 'frame'} at ${item[1]}, ${item[2]} mm`;
  assert.ok(off <= kTolerancePx, `${what} is ${(off / kPxPerMm).toFixed(3)} mm from the desktop's`);
  assert.ok(Math.abs(found.ink / expected.ink - 1) <= 0.03, `${what} has ${found.ink} of ink, the desktop's ${expected.ink}`);
}

// Where a black line across the page begins and ends, in pixels: the dark run through its
// middle along the row where it is darkest, so that square ends show as longer than flat.
function LineEnds({ width, pixels }, [, x1, y, x2]) {
  const middle = Math.round(((x1 + x2) / 2) * kPxPerMm);
  const around = Math.round(y * kPxPerMm);
  let row = around;
  for (const r of [around - 1, around + 1]) if (pixels[r * width + middle] < pixels[row * width + middle]) row = r;
  const dark = (x) => pixels[row * width + x] < 128;
  let left = middle;
  let right = middle;
  while (left > 0 && dark(left - 1)) --left;
  while (right < width - 1 && dark(right + 1)) ++right;
  return [left, right];
}

// The same lines in the same places, each as dark as the desktop's: as wide and as grey.
function AssertLinesAlike(found, expected, what) {
  assert.equal(found.length, expected.length, `${what}: ${found.length} lines, the desktop's ${expected.length}`);
  const worst = Math.max(0, ...found.map(({ at }, i) => Math.abs(at - expected[i].at)));
  assert.ok(worst <= kTolerancePx, `${what}: a line ${(worst / kPxPerMm).toFixed(3)} mm from the desktop's`);
  const inkiest = Math.max(0, ...found.map(({ ink }, i) => Math.abs(ink / expected[i].ink - 1)));
  assert.ok(inkiest <= 0.01, `${what}: a line with ${(inkiest * 100).toFixed(1)} % more or less ink than the desktop's`);
}

async function Info(pdf) {
  const { stdout } = await run('pdfinfo', [pdf]);
  const field = (name) => stdout.match(new RegExp(`^${name}:\\s*(.*)$`, 'm'))?.[1].trim();
  return { pages: Number(field('Pages')), size: field('Page size'), title: field('Title') };
}

const Text = async (pdf, ...how) => (await run('pdftotext', [...how, pdf, '-'], { maxBuffer: 1 << 28 })).stdout;

// Every word on every page with its box in points, as poppler finds it from the glyphs'
// places and the font's measures; a page's words by line, then from the left, whatever
// order they were drawn in.
async function Words(pdf) {
  const words = [];
  for (const [, page] of (await Text(pdf, '-bbox')).matchAll(/<page [^>]*>(.*?)<\/page>/gs)) {
    const onPage = [];
    for (const [, ...box] of page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g))
      onPage.push({ box: box.slice(0, 4).map(Number), word: box[4] });
    const line = ({ box }) => Math.round(box[3] * 2);
    words.push(...onPage.sort((a, b) => line(a) - line(b) || a.box[0] - b.box[0]));
  }
  return words;
}

function AssertWordsWithin(found, expected, what) {
  assert.deepEqual(found.map(({ word }) => word), expected.map(({ word }) => word), `${what}: the words`);
  const worst = Math.max(0, ...found.flatMap(({ box }, i) => box.map((at, side) => Math.abs(at - expected[i].box[side]))));
  assert.ok(worst * 25.4 / 72 <= 0.05, `${what}: a word ${(worst * 25.4 / 72).toFixed(3)} mm from the desktop's`);
}

let module;
let fonts;
let PDFDocument;
let folder;
before(async () => {
  const require = createRequire(import.meta.url);
  PDFDocument = require(join(site, 'pdfkit.standalone.js'));
  module = await require(join(site, 'vorlane-sheets.js'))({
    wasmBinary: readFileSync(join(site, 'vorlane-sheets.wasm')),
  });
  fonts = {
    regular: readFileSync(join(site, 'LiberationSans-Regular.ttf')),
    bold: readFileSync(join(site, 'LiberationSans-Bold.ttf')),
  };
  GiveFonts(module, fonts);
  folder = mkdtempSync(join(tmpdir(), 'vorlane-sheets-pdf-'));
});
after(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

describe('the teacher\'s PDFs drawn as the desktop draws them', { skip: !existsSync(desktop) && `no desktop program at ${desktop}: build it first (cmake --build build --target vorlane-sheets)` }, () => {
  for (const { name, code = kCode, paper, layout, sheets, sheetPages } of kCases) {
    test(name, async () => {
      const stem = join(folder, `${code}-${paper}-${layout}${sheets ? '-again' : ''}`);
      const again = sheets ? ['--sheets', sheets] : [];
      await run(desktop, ['--code', code, '--paper', paper, '--layout', layout, ...again, '--output', `${stem}-desktop.pdf`]);
      const set = MakeSet(module, { code, paper, layout, sheets });
      assert.equal(set.error, undefined);
      const documents = [
        { what: 'sheets', title: set.sheetsTitle, pages: [...LaidOutPages(module)], rendered: sheetPages },
        { what: 'key', title: set.keyTitle, pages: [...LaidOutPages(module, { key: true })] },
      ];
      for (const document of documents) {
        const web = `${stem}-${document.what}-web.pdf`;
        const ours = `${stem}-desktop${document.what === 'key' ? '-key' : ''}.pdf`;
        writeFileSync(web, await DrawPdf(PDFDocument, document.pages, { title: document.title, fonts }));

        const [webInfo, desktopInfo] = await Promise.all([Info(web), Info(ours)]);
        assert.deepEqual(webInfo, desktopInfo, `${document.what}: pages, paper and title`);
        assert.equal(webInfo.pages, document.pages.length);
        assert.equal(await Text(web, '-layout'), await Text(ours, '-layout'), `${document.what}: the text, laid out`);
        AssertWordsWithin(await Words(web), await Words(ours), document.what);

        const rendered = document.rendered ?? [1, webInfo.pages];
        for (const page of rendered) {
          const [mine, theirs] = await Promise.all([Render(web, page, folder), Render(ours, page, folder)]);
          const where = `${document.what} page ${page}`;
          AssertLinesAlike(Lines(mine, true, kLong), Lines(theirs, true, kLong), `${where}, upright`);
          AssertLinesAlike(Lines(mine, false, kLong), Lines(theirs, false, kLong), `${where}, across`);
          const blackAcross = (item) => item[0] === 'L' && item[2] === item[4] && item[6] === 0;
          for (const line of document.pages[page - 1].items.filter(blackAcross)) {
            const ends = LineEnds(mine, line);
            const desktopEnds = LineEnds(theirs, line);
            const off = Math.max(...ends.map((end, i) => Math.abs(end - desktopEnds[i])));
            assert.ok(off <= kTolerancePx, `${where}: the line at ${line[2]} mm from ${line[1]} to ${line[3]} mm ends ${(off / kPxPerMm).toFixed(3)} mm from the desktop's`);
          }
          for (const item of document.pages[page - 1].items.filter((it) => it[0] === 'D' || it[0] === 'F'))
            AssertBlackAlike(mine, theirs, item, where);
        }
      }
    });
  }
});

// The same files in Chromium make the same PDF as under node, and so as the desktop's.
describe('the teacher\'s PDFs made in Chromium', { skip: !existsSync(desktop) && 'no desktop program' }, () => {
  test('A4, all on one page', async () => {
    const chromium = await startBrowser();
    try {
      const page = await OpenTeacherFiles(chromium, fonts);
      const made = await page.evaluate((code) => window.makeSheets({ code, paper: 'a4' }), kCode);
      const web = join(folder, 'chromium.pdf');
      writeFileSync(web, Buffer.from(made.pdf, 'base64'));
      const ours = join(folder, 'chromium-desktop.pdf');
      await run(desktop, ['--code', kCode, '--paper', 'a4', '--output', ours]);
      assert.deepEqual(await Info(web), await Info(ours));
      assert.equal(await Text(web, '-layout'), await Text(ours, '-layout'));
      AssertWordsWithin(await Words(web), await Words(ours), 'sheets');
    } finally {
      await chromium.close();
    }
  });
});

// The page's own sheet at true scale: 1 cm squares from X = 0 to 20 and Y = 0 to 18, and
// both check bars 10 cm long.
describe('the teacher\'s sheets at true scale', () => {
  for (const paper of ['a4', 'letter']) {
    test(paper, async () => {
      const set = MakeSet(module, { code: kCode, paper });
      const [first] = LaidOutPages(module);
      const pdf = join(folder, `scale-${paper}.pdf`);
      writeFileSync(pdf, await DrawPdf(PDFDocument, [first], { title: set.sheetsTitle, fonts }));
      const page = await Render(pdf, 1, folder);
      const columns = LineCentres(page, true, 1800);
      const rows = LineCentres(page, false, 2000);
      assert.equal(columns.length, 21);
      assert.equal(rows.length, 19);
      for (const lines of [columns, rows]) {
        for (let i = 1; i < lines.length; ++i)
          assert.ok(Math.abs(lines[i] - lines[i - 1] - 10 * kPxPerMm) <= 1, `a square ${lines[i] - lines[i - 1]} px`);
      }
      const bar = LongestDarkRun(page, 0, Math.floor(rows[0]) - 60, false);
      const upright = LongestDarkRun(page, 0, Math.floor(columns[0]) - 60, true);
      assert.ok(Math.abs(bar - 100 * kPxPerMm) <= 2, `the bar across: ${bar} px`);
      assert.ok(Math.abs(upright - 100 * kPxPerMm) <= 2, `the upright bar: ${upright} px`);
    });
  }
});
