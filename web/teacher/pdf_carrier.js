// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pages that the teacher's module lays out into a PDF with PDFKit, as the desktop's
// Qt carrier draws them: the same places, line widths and ends, greys, and Liberation Sans
// glyphs advanced by their own widths alone. In the browser with PDFKit's standalone build,
// under node with its package; the caller hands in the library's PDFDocument.
import { NextTurn } from './next_turn.js';

const kPointsPerMm = 72 / 25.4;

// The font with its kerning and substitution tables hidden, their tags renamed, so that
// PDFKit draws each character as the glyph that the font's map gives it, advanced by its
// own width, as the layout measured it. (Asked for with PDFKit's `features` instead, each
// text would be shaped anew, five times slower for a large set.) The glyphs that go into
// the PDF's subset are the font's own.
// In a collection (.ttc), each of its fonts has its own list of tables.
function WithoutShaping(ttf) {
  const font = new Uint8Array(ttf);
  const view = new DataView(font.buffer);
  const collection = String.fromCharCode(...font.subarray(0, 4)) === 'ttcf';
  const directories = collection
    ? Array.from({ length: view.getUint32(8) }, (_, i) => view.getUint32(12 + 4 * i))
    : [0];
  for (const directory of directories) {
    const tables = view.getUint16(directory + 4);
    for (let record = directory + 12; record < directory + 12 + 16 * tables; record += 16) {
      const tag = String.fromCharCode(...font.subarray(record, record + 4));
      if (tag === 'GSUB' || tag === 'GPOS' || tag === 'kern') font[record] = 'x'.charCodeAt(0);
    }
  }
  return font;
}

const At = (mm) => mm * kPointsPerMm;
const Grey = (level) => [level, level, level];

// Lines of one width and grey that follow each other are stroked in one go, which makes
// the PDF smaller; whatever comes between ends them.
class LineBatch {
  constructor(doc) {
    this.doc = doc;
    this.pen = null;
  }

  Add([, x1, y1, x2, y2, widthMm, grey]) {
    const pen = `${widthMm} ${grey}`;
    if (pen !== this.pen) this.Stroke();
    if (this.pen === null) this.doc.lineWidth(At(widthMm)).lineCap('butt');
    this.pen = pen;
    this.grey = grey;
    this.doc.moveTo(At(x1), At(y1)).lineTo(At(x2), At(y2));
  }

  Stroke() {
    if (this.pen === null) return;
    this.doc.stroke(Grey(this.grey));
    this.pen = null;
  }
}

function DrawRectangle(doc, [, x, y, width, height, grey]) {
  doc.rect(At(x), At(y), At(width), At(height)).fill(Grey(grey));
}

// The outline inside the size given, its corners square.
function DrawFrame(doc, [, x, y, width, height, lineMm]) {
  const inset = lineMm / 2;
  doc.rect(At(x + inset), At(y + inset), At(width - lineMm), At(height - lineMm));
  doc.lineWidth(At(lineMm)).lineCap('square').lineJoin('miter').stroke(Grey(0));
}

function DrawDot(doc, [, x, y, radiusMm]) {
  doc.circle(At(x), At(y), At(radiusMm)).fill(Grey(0));
}

// A text in a fallback font has its number, which is regular alone. Letters that no font
// given has come marked with face -1: drawn as Liberation Sans's empty boxes, where the
// layout measured them, and kept in the text layer as the PDF's actual text (docs/web.md,
// "The teacher's files").
function DrawText(doc, [, x, y, points, bold, text, face = 0]) {
  doc.font(face > 0 ? `Fallback${face}` : bold ? 'Bold' : 'Regular').fontSize(points).fillColor(Grey(0));
  if (face < 0) doc.markContent('Span', { actual: text });
  doc.text(text, At(x), At(y), { lineBreak: false, baseline: 'alphabetic' });
  if (face < 0) doc.endMarkedContent();
}

const kDraw = { R: DrawRectangle, F: DrawFrame, D: DrawDot, T: DrawText };

function DrawPage(doc, page) {
  // Whole points, as the desktop's page sizes are: A4 is 842 x 595.
  doc.addPage({ size: [Math.round(At(page.w)), Math.round(At(page.h))], margin: 0 });
  const lines = new LineBatch(doc);
  for (const item of page.items) {
    if (item[0] === 'L') {
      lines.Add(item);
      continue;
    }
    lines.Stroke();
    kDraw[item[0]](doc, item);
  }
  lines.Stroke();
}

// The PDF's bytes for `pages`, each as the module's JSON gives it, in order; `fonts` holds
// the TTF bytes of Liberation Sans Regular and Bold, the same the layout measured with, and
// as `fallbacks` the fonts given to the module for other letters, in the order given, each
// { bytes, postscriptName } (the name picks the font of a collection).
// `progress`, if given, is told the count of pages drawn every `pagesPerTurn` pages and at
// the end, each time after a turn of the event loop, so that a page's bar can move.
export async function DrawPdf(PDFDocument, pages, { title, fonts, progress, pagesPerTurn = 25 }) {
  const doc = new PDFDocument({
    autoFirstPage: false,
    margin: 0,
    info: { Title: title, Creator: 'vorlane-sheets' },
  });
  doc.registerFont('Regular', WithoutShaping(fonts.regular));
  doc.registerFont('Bold', WithoutShaping(fonts.bold));
  (fonts.fallbacks ?? []).forEach(({ bytes, postscriptName }, i) => {
    doc.registerFont(`Fallback${i + 1}`, WithoutShaping(bytes), postscriptName);
  });
  const chunks = [];
  doc.on('data', (chunk) => chunks.push(chunk));
  const ended = new Promise((resolve, reject) => {
    doc.on('end', resolve);
    doc.on('error', reject);
  });
  let drawn = 0;
  for (const page of pages) {
    DrawPage(doc, page);
    if (progress && ++drawn % pagesPerTurn === 0) {
      progress(drawn);
      await NextTurn();
    }
  }
  if (progress && drawn % pagesPerTurn !== 0) progress(drawn);
  doc.end();
  await ended;
  const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}
