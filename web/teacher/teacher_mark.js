// SPDX-License-Identifier: GPL-3.0-or-later
// Marking an answers file on the teacher's page: a file chosen or dropped → MarkAnswers →
// the desktop's message and no report, or the sums, the desktop's warnings of how the file
// was read, the two charts, and the report's PDF and CSV and the markbook under the desktop
// program's names.
import { DrawPdf } from './pdf_carrier.js';
import { FileNames, GiveFallbackFont, LacksLetters, MarkAnswers, Markbook, ReportPages } from './teacher_calls.js';
import { Download, NextTurn, OpenToPrint } from './teacher_files.js';
import { Say } from './teacher_texts.js';

const $ = (id) => document.getElementById(id);

// A font with Chinese, Japanese and Korean letters, which Liberation Sans lacks: beside the
// teacher's files rather than among them, so that neither the first visit nor the service
// worker fetches its 5 MB; fetched once a report has a name that needs it.
const kFallback = { file: 'fonts/wqy-microhei.ttc', postscriptName: 'WenQuanYiMicroHei' };

// Offline, or where the font cannot be had, those letters stay empty boxes, kept in the
// PDF's text layer.
async function GiveFallback(teacher) {
  if (teacher.fonts.fallbacks || !LacksLetters(teacher.module)) return;
  try {
    const response = await fetch(kFallback.file);
    if (!response.ok) return;
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (GiveFallbackFont(teacher.module, bytes)) teacher.fonts.fallbacks = [{ bytes, postscriptName: kFallback.postscriptName }];
  } catch {
    // the boxes, as above
  }
}

function BandName(edges, band) {
  if (band === 0) return Say('bandUpTo', edges[0]);
  if (band === edges.length) return Say('bandOver', edges[band - 1]);
  return Say('bandBetween', edges[band - 1], edges[band]);
}

// A chart as a table: each row's name, its count, and a bar as long as its share.
function FillChart(table, caption, header, rows) {
  table.caption.textContent = caption;
  const heads = table.tHead.rows[0].cells;
  heads[0].textContent = header;
  heads[1].textContent = Say('countHeader');
  const most = Math.max(1, ...rows.map(([, count]) => count));
  table.tBodies[0].replaceChildren(...rows.map(([name, count]) => {
    const row = document.createElement('tr');
    const named = document.createElement('th');
    named.scope = 'row';
    named.textContent = name;
    const counted = document.createElement('td');
    counted.className = 'count';
    counted.textContent = String(count);
    const drawn = document.createElement('td');
    drawn.setAttribute('aria-hidden', 'true');
    const bar = document.createElement('span');
    bar.className = 'bar';
    bar.style.width = `${(10 * count) / most}rem`;
    drawn.append(bar);
    row.append(named, counted, drawn);
    return row;
  }));
}

function ShowMarks(marked, names) {
  $('markedText').textContent = marked.sum;
  $('markedWarnings').replaceChildren(...marked.warnings.map((warning) => {
    const item = document.createElement('li');
    item.textContent = warning;
    return item;
  }));
  $('markedWarnings').hidden = marked.warnings.length === 0;
  $('downloadReport').textContent = Say('downloadReport', names.reportPdf);
  $('downloadReportCsv').textContent = Say('downloadReportCsv', names.reportCsv);
  $('downloadMarkbook').textContent = Say('downloadMarkbook', names.markbook);
  $('openReport').textContent = Say('openReport');
  FillChart($('slipChart'), Say('slipsCaption'), Say('slipHeader'),
    marked.slipLabels.map((label, i) => [label, marked.slipCounts[i]]));
  FillChart($('bandChart'), Say('bandsCaption'), Say('bandHeader'),
    marked.bands.map((count, band) => [BandName(marked.bandEdges, band), count]));
  $('marked').hidden = false;
}

function ShowFault(message) {
  $('marked').hidden = true;
  $('answersFault').textContent = message;
  $('answersFault').hidden = false;
  $('answersFile').setAttribute('aria-invalid', 'true');
}

async function Mark(teacher, name, read) {
  $('answersFault').hidden = true;
  $('answersFile').removeAttribute('aria-invalid');
  const code = $('markCode').value.trim();
  if (code === '') {
    ShowFault(Say('noCode'));
    return null;
  }
  const marked = MarkAnswers(teacher.module, {
    code, paper: $('paper').value, letterIsLocal: teacher.letterIsLocal, name,
    bytes: await read(), separator: teacher.separator, language: $('language').value,
  });
  if (marked.error !== undefined) {
    ShowFault(marked.error);
    return null;
  }
  await GiveFallback(teacher);
  await NextTurn();
  const pages = [...ReportPages(teacher.module, teacher.separator)];
  const pdf = await DrawPdf(window.PDFDocument, pages, { title: marked.title, fonts: teacher.fonts });
  const names = FileNames(teacher.module, name);
  ShowMarks(marked, names);
  $('status').textContent = [marked.sum, ...marked.warnings].join(' ');
  return { pdf, csv: marked.csv, markbook: Markbook(teacher.module), names };
}

// Gives the marking of an answers file's bytes under its name, for the typed table's.
export function WireMarking(teacher) {
  let report = null;
  const MarkFile = async (file) => {
    report = await Mark(teacher, file.name, async () => new Uint8Array(await file.arrayBuffer()));
  };
  $('answersFile').addEventListener('change', () => {
    const [file] = $('answersFile').files;
    if (file) MarkFile(file);
  });
  const zone = $('dropZone');
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    zone.classList.add('dropping');
  });
  zone.addEventListener('dragleave', () => zone.classList.remove('dropping'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    zone.classList.remove('dropping');
    const [file] = event.dataTransfer.files;
    if (file) MarkFile(file);
  });
  $('downloadReport').addEventListener('click', () => Download(report.pdf, report.names.reportPdf, 'application/pdf'));
  $('downloadReportCsv').addEventListener('click', () => Download(report.csv, report.names.reportCsv, 'text/csv'));
  $('downloadMarkbook').addEventListener('click', () => Download(report.markbook, report.names.markbook, 'text/csv'));
  $('openReport').addEventListener('click', () => OpenToPrint(report.pdf));
  return async (name, bytes) => {
    report = await Mark(teacher, name, async () => bytes);
  };
}
