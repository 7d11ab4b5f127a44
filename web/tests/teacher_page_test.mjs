// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page in headless Chromium, through real downloads: a set made on it is the
// desktop program's for the same code, a marked file gives the desktop's report, a bad
// file the desktop's message and no report, a typed table outlives its tab, and axe-core
// finds nothing wrong in any state.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';

import { site, startBrowser } from './browser.mjs';

const run = promisify(execFile);
const root = new URL('../..', import.meta.url).pathname;
// As the site serves it, beside the pupil's modules it imports.
const { LetterIsLocal } = await import(join(site, 'teacher/teacher_calls.js'));
const desktop = join(root, 'build/sheets/vorlane-sheets');
const noDesktop = !existsSync(desktop) && `no desktop program at ${desktop}: build it first (cmake --build build --target vorlane-sheets)`;
const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
// The desktop's decimal point where the page's language (en-US) has one.
const desktopEnv = { ...process.env, LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8' };

// 30 pupils with 5 exercises.
const kCode = 'DH8G-JPR7';

let chromium;
let folder;
before(async () => {
  chromium = await startBrowser();
  folder = mkdtempSync(join(tmpdir(), 'vorlane-teacher-page-'));
});
after(async () => {
  await chromium?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The teacher's module under node, as the page has it.
function SheetsModule() {
  const teacher = join(site, 'teacher');
  return createRequire(import.meta.url)(join(teacher, 'vorlane-sheets.js'))({
    wasmBinary: readFileSync(join(teacher, 'vorlane-sheets.wasm')),
  });
}

// The teacher's page, ready, with its downloads going to a folder of their own.
async function OpenTeacher(downloads) {
  const page = await chromium.browser.newPage();
  await page.setBypassCSP(true);
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  if (downloads) {
    mkdirSync(downloads, { recursive: true });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto(`${chromium.url}teacher.html`);
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  return { page, problems };
}

// A file downloaded whole, once Chromium has put it under its name.
async function Downloaded(downloads, name) {
  const path = join(downloads, name);
  for (let tries = 0; tries < 600; ++tries) {
    if (existsSync(path) && !readdirSync(downloads).some((file) => file.endsWith('.crdownload'))) return path;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} was not downloaded; the folder has ${readdirSync(downloads).join(', ')}`);
}

async function Axe(page, state) {
  await page.addScriptTag({ path: axe });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], `axe-core, ${state}`);
}

async function Fill(page, values) {
  for (const [id, value] of Object.entries(values)) {
    await page.$eval(`#${id}`, (field, typed) => {
      field.value = typed;
      field.dispatchEvent(new Event('change'));
    }, value);
  }
}

// Text pasted into the focused cell as a spreadsheet's copy gives it.
async function Paste(page, text) {
  await page.evaluate((copied) => {
    const data = new DataTransfer();
    data.setData('text/plain', copied);
    document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// The typed table of a set, once it is opened.
async function OpenTable(page, code) {
  await Fill(page, { markCode: code });
  await page.waitForSelector(`#typed[data-code="${code}"]`);
}

async function MakeSet(page, values) {
  await Fill(page, values);
  await page.click('#make');
  await page.waitForSelector('#made:not([hidden])', { timeout: 60_000 });
}

const Text = async (pdf) => (await run('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 1 << 28 })).stdout;
const Pages = async (pdf) => Number((await run('pdfinfo', [pdf])).stdout.match(/^Pages:\s*(\d+)/m)[1]);

async function AssertPdfsAlike(web, ours, what) {
  assert.equal(await Pages(web), await Pages(ours), `${what}: pages`);
  assert.equal(await Text(web), await Text(ours), `${what}: the text, laid out`);
}

// The paper of the region a language names, as the desktop's C library gives it.
describe('the local paper', () => {
  const kLanguages = [
    ['en-US', 'letter'], ['es-MX', 'letter'], ['fr-CA', 'letter'], ['en-PH', 'letter'], ['es-CL', 'letter'],
    ['en-GB', 'a4'], ['de', 'a4'], ['fr', 'a4'], ['es-ES', 'a4'], ['en-AU', 'a4'], ['pt-BR', 'a4'], ['not a language', 'a4'],
  ];
  for (const [language, paper] of kLanguages) {
    test(`${language}: ${paper}`, async () => {
      assert.equal(LetterIsLocal(await SheetsModule(), language) ? 'letter' : 'a4', paper);
    });
  }
});

describe('a set made on the teacher\'s page', { skip: noDesktop }, () => {
  test('30 × 5 on A4 is the desktop\'s for its code, under the desktop\'s names', async () => {
    const downloads = join(folder, 'set');
    const { page, problems } = await OpenTeacher(downloads);
    await Axe(page, 'empty');
    assert.equal(await page.$eval('#paper', (paper) => paper.value),
      LetterIsLocal(await SheetsModule(), await page.evaluate(() => navigator.language)) ? 'letter' : 'a4', 'the local paper');
    await MakeSet(page, { code: kCode, paper: 'a4' });
    await Axe(page, 'set made');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await Axe(page, 'set made, dark');
    await page.emulateMediaFeatures([]);
    for (const button of ['downloadSheets', 'downloadKey', 'downloadTemplate']) await page.click(`#${button}`);
    const ours = join(folder, 'desktop-set');
    mkdirSync(ours);
    await run(desktop, ['--code', kCode, '--paper', 'a4', '--output', join(ours, 'vorlane-sheets.pdf')], { env: desktopEnv });
    await AssertPdfsAlike(await Downloaded(downloads, 'vorlane-sheets.pdf'), join(ours, 'vorlane-sheets.pdf'), 'sheets');
    await AssertPdfsAlike(await Downloaded(downloads, 'vorlane-sheets-key.pdf'), join(ours, 'vorlane-sheets-key.pdf'), 'key');
    assert.deepEqual(readFileSync(await Downloaded(downloads, 'vorlane-sheets-answers.csv')),
      readFileSync(join(ours, 'vorlane-sheets-answers.csv')), 'the answers file, byte for byte');
    assert.match(await page.$eval('#printNote', (note) => note.textContent), /100 %/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a 500 x 10 set shows its progress, named and told in words', async () => {
    const { page } = await OpenTeacher();
    assert.equal(await page.$eval('#progress', (bar) => bar.labels[0].textContent), 'Making the set');
    await page.evaluate(() => {
      window.told = [];
      new MutationObserver(() => window.told.push(document.getElementById('progress').getAttribute('aria-valuetext')))
        .observe(document.getElementById('progress'), { attributes: true, attributeFilter: ['aria-valuetext'] });
    });
    await MakeSet(page, { pupils: '500', exercises: '10' });
    const told = await page.evaluate(() => window.told);
    assert.ok(told.includes('Laying out page 25 of 500') && told.includes('Laying out page 500 of 500'), told.join('; '));
    const writing = told.map((text) => text.match(/^Writing the PDFs, page (\d+) of (\d+)$/)).filter(Boolean);
    assert.ok(writing.some(([, count, total]) => Number(count) > 0 && Number(count) < Number(total)), told.join('; '));
    const [, last, total] = writing.at(-1);
    assert.equal(last, total, 'the bar ends at the last page written');
    assert.ok(Number(total) > 500, 'sheets and key are both written');
    assert.equal(await page.$eval('#progressBox', (box) => box.hidden), true, 'gone once made');
    await page.close();
  });

  const kRefused = [
    { name: 'no pupils', values: { pupils: '0' }, field: 'pupils', argument: ['--pupils', '0'] },
    { name: 'too many exercises', values: { exercises: '11' }, field: 'exercises', argument: ['--exercises', '11'] },
    { name: 'a mistyped code', values: { code: 'DH8G-JPR8' }, field: 'code', argument: ['--code', 'DH8G-JPR8'] },
    { name: 'a sheet past the set', values: { code: kCode, sheets: '31' }, field: 'sheets', argument: ['--code', kCode, '--sheets', '31'] },
  ];
  for (const { name, values, field, argument } of kRefused) {
    test(`refuses ${name} with the desktop's message at its field`, async () => {
      const { page } = await OpenTeacher();
      await Fill(page, values);
      await page.click('#make');
      const shown = await page.$eval(`#${field}Fault`, (fault) => (fault.hidden ? null : fault.textContent));
      const refused = await run(desktop, [...argument, '--output', join(folder, 'refused.pdf')], { env: desktopEnv }).catch((error) => error);
      assert.ok(shown, 'a message at the field');
      assert.ok(refused.stderr.includes(shown), `the desktop says ${refused.stderr}`);
      assert.equal(await page.$eval(`#${field}`, (input) => input.getAttribute('aria-invalid')), 'true');
      assert.equal(await page.$eval('#made', (made) => made.hidden), true);
      await Axe(page, 'error shown');
      await page.close();
    });
  }
});

// A filled-in answers file from the template, with each answer named as it is planted, at
// the crossing points that the desktop's report of the blank template gives.
function PlantedAnswers(template, crossings) {
  const lines = template.trimEnd().split('\n');
  const at = (sheet, exercise) => crossings.get(`${sheet},${exercise}`);
  const Row = (sheet, answers) => [String(sheet), `Pupil ${sheet}`, ...answers.flat()].join(',');
  const [x1, y1] = at(1, 1);
  const [x2, y2] = at(1, 2);
  const [x3, y3] = at(1, 3);
  const [x6, y6] = at(2, 1);
  // After the line that names the set, and the header.
  lines[2] = Row(1, [[x1, y1], [y2, x2], [String(20 - Number(x3)), y3], ['', ''], ['abc', '4']]);
  lines[3] = Row(2, [[String(Number(x6) + 0.3), y6], [String(Number(x6) + 6), y6], ['', ''], ['', ''], ['', '']]);
  return `${lines.join('\n')}\n`;
}

describe('marking on the teacher\'s page', { skip: noDesktop }, () => {
  let answers;
  let crossings;
  before(async () => {
    const ours = join(folder, 'desktop-mark');
    mkdirSync(ours);
    await run(desktop, ['--code', kCode, '--paper', 'a4', '--output', join(ours, 'blank.pdf')], { env: desktopEnv });
    // An answer in every row, so that the report gives every sheet's crossing points.
    const probe = join(ours, 'probe-answers.csv');
    writeFileSync(probe, readFileSync(join(ours, 'blank-answers.csv'), 'utf8').replace(/^(\d+),,/gm, '$1,,0'));
    await run(desktop, ['--mark', probe, '--code', kCode, '--paper', 'a4'], { env: desktopEnv });
    crossings = new Map(readFileSync(join(ours, 'probe-report.csv'), 'utf8').trim().split('\n').slice(1)
      .map((line) => line.split(',')).map(([sheet, , exercise, x, y]) => [`${sheet},${exercise}`, [x, y]]));
    answers = join(folder, 'class-answers.csv');
    writeFileSync(answers, PlantedAnswers(readFileSync(join(ours, 'blank-answers.csv'), 'utf8'), crossings));
    await run(desktop, ['--mark', answers, '--code', kCode, '--paper', 'a4', '--output', join(ours, 'class')], { env: desktopEnv });
  });

  test('a file with planted slips gives the desktop\'s report, CSV byte for byte', async () => {
    const downloads = join(folder, 'marked');
    const { page, problems } = await OpenTeacher(downloads);
    await Fill(page, { markCode: kCode, paper: 'a4' });
    await (await page.$('#answersFile')).uploadFile(answers);
    await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
    await Axe(page, 'marking shown');
    await page.click('#downloadReportCsv');
    await page.click('#downloadReport');
    await page.click('#downloadMarkbook');
    const ours = join(folder, 'desktop-mark');
    assert.match(await page.$eval('#downloadMarkbook', (button) => button.textContent), /class-markbook\.csv/);
    assert.deepEqual(readFileSync(await Downloaded(downloads, 'class-markbook.csv')),
      readFileSync(join(ours, 'class-markbook.csv')), 'the markbook, byte for byte');
    const csv = readFileSync(await Downloaded(downloads, 'class-report.csv'));
    assert.deepEqual(csv, readFileSync(join(ours, 'class-report.csv')), 'the report CSV, byte for byte');
    for (const slip of ['right', 'x-y-swapped', 'angles-swapped', 'not-a-number', 'close', 'off'])
      assert.match(csv.toString(), new RegExp(`,${slip}\\r?\\n`), `the planted ${slip}`);
    await AssertPdfsAlike(await Downloaded(downloads, 'class-report.pdf'), join(ours, 'class-report.pdf'), 'report');
    const charted = await page.$$eval('#slipChart tbody tr', (rows) => rows.map((row) => [row.cells[0].textContent, Number(row.cells[1].textContent)]));
    const counted = (slip) => charted.find(([name]) => name === slip)?.[1];
    assert.equal(counted('x-y-swapped'), 1);
    assert.equal(counted('angles-swapped'), 1);
    assert.equal(counted('not-a-number'), 1);
    assert.equal(counted('right'), undefined, 'the chart counts slips, not right answers');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('Excel\'s Unicode text, UTF-16 with tabs, is marked as the desktop marks it', async () => {
    const downloads = join(folder, 'unicode-text');
    const unicode = join(folder, 'class-answers.txt');
    const text = readFileSync(answers, 'utf8').replaceAll(',', '\t').replaceAll('\n', '\r\n');
    writeFileSync(unicode, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]));
    const { page } = await OpenTeacher(downloads);
    await Fill(page, { markCode: kCode, paper: 'a4' });
    await (await page.$('#answersFile')).uploadFile(unicode);
    await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
    await page.click('#downloadReportCsv');
    const ours = join(folder, 'desktop-unicode');
    mkdirSync(ours);
    const { stderr } = await run(desktop, ['--mark', unicode, '--code', kCode, '--paper', 'a4', '--output', join(ours, 'class')], { env: desktopEnv });
    assert.equal(stderr, '');
    const csv = readFileSync(await Downloaded(downloads, 'class-report.csv'));
    assert.deepEqual(csv, readFileSync(join(ours, 'class-report.csv')), 'the report CSV, byte for byte');
    assert.match(csv.toString(), /^\ufeffsheet\tname\texercise\t/);
    await page.close();
  });

  // The page fetches a font with Chinese letters for it, the one the desktop finds here.
  test('a name in another script is drawn as on the desktop, and kept in the text layer', async () => {
    const downloads = join(folder, 'script');
    const { page } = await OpenTeacher(downloads);
    await Fill(page, { markCode: kCode, paper: 'a4' });
    const named = join(folder, 'script-answers.csv');
    writeFileSync(named, readFileSync(answers, 'utf8').replace(/Pupil 1(?!\d)/, 'Wen 李'));
    await (await page.$('#answersFile')).uploadFile(named);
    await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
    await page.click('#downloadReport');
    const web = await Downloaded(downloads, 'script-report.pdf');
    const { stdout } = await run('pdftotext', ['-layout', web, '-']);
    // In the pupils' two tables, the heading of the pupil's answers and the feedback slip.
    assert.ok((stdout.match(/Wen 李/g) ?? []).length >= 4, stdout);
    await run(desktop, ['--mark', named, '--code', kCode, '--paper', 'a4', '--output', join(folder, 'script')], { env: desktopEnv });
    await AssertPdfsAlike(web, join(folder, 'script-report.pdf'), 'report in two scripts');
    await page.close();
  });

  test('a file dropped on its field is marked as one chosen', async () => {
    const { page } = await OpenTeacher();
    await Fill(page, { markCode: kCode, paper: 'a4' });
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'class-answers.csv', { type: 'text/csv' }));
      document.getElementById('dropZone').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, readFileSync(answers, 'utf8'));
    await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
    const { stdout } = await run(desktop, ['--mark', answers, '--code', kCode, '--paper', 'a4', '--output', join(folder, 'dropped')], { env: desktopEnv });
    assert.equal(`${await page.$eval('#markedText', (text) => text.textContent)} `, stdout.slice(0, stdout.indexOf('Wrote')));
    assert.match(await page.$eval('#downloadReport', (button) => button.textContent), /class-report\.pdf/);
    await page.close();
  });

  test('the typed table is the desktop\'s answers file for what is typed, and marked as it', async () => {
    const downloads = join(folder, 'typed');
    const { page } = await OpenTeacher(downloads);
    await Fill(page, { paper: 'a4' });
    await OpenTable(page, kCode);
    const planted = readFileSync(answers, 'utf8');
    const rows = planted.trimEnd().split('\n').slice(2).map((line) => line.split(',').slice(1));
    await page.focus('#typed tbody input');
    await Paste(page, rows.map((cells) => cells.join('\t')).join('\r\n'));
    await page.click('#downloadTyped');
    await page.click('#markTyped');
    await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
    await page.click('#downloadReportCsv');
    const typed = await Downloaded(downloads, 'vorlane-sheets-answers.csv');
    assert.equal(readFileSync(typed, 'utf8'), planted, 'the file the desktop reads and would save, byte for byte');
    assert.deepEqual(readFileSync(await Downloaded(downloads, 'vorlane-sheets-report.csv')),
      readFileSync(join(folder, 'desktop-mark', 'class-report.csv')), 'the report CSV, byte for byte');
    await page.close();
  });

  test('a typed name with a comma and quotes comes through the desktop\'s marking', async () => {
    const downloads = join(folder, 'typed-name');
    const { page } = await OpenTeacher(downloads);
    await OpenTable(page, kCode);
    const [x, y] = crossings.get('3,2');
    await page.focus('#typed tbody tr:nth-child(3) input');
    await Paste(page, `Lee, "Jo"\t1\t\t${x}\t${y}`);
    await page.click('#downloadTyped');
    const typed = await Downloaded(downloads, 'vorlane-sheets-answers.csv');
    const ours = join(folder, 'desktop-typed');
    mkdirSync(ours);
    await run(desktop, ['--mark', typed, '--code', kCode, '--paper', 'a4', '--output', join(ours, 'typed')], { env: desktopEnv });
    const report = readFileSync(join(ours, 'typed-report.csv'), 'utf8');
    const line = report.split('\n').find((row) => row.startsWith('3,"Lee, ""Jo""",2,'));
    assert.match(line ?? report, /,right$/, 'the name read back, and the answer right');
    await page.close();
  });

  test('a pasted cell with a NUL is not a number, and its file is refused as the desktop refuses it', async () => {
    const downloads = join(folder, 'typed-nul');
    const { page } = await OpenTeacher(downloads);
    await Fill(page, { paper: 'a4' });
    await OpenTable(page, kCode);
    const [x, y] = crossings.get('4,1');
    await page.focus('#typed tbody tr:nth-child(4) input');
    await Paste(page, `Nul\t${x}\0abc\t${y}`);
    const cell = '#typed tbody tr:nth-child(4) input[aria-label="X1, sheet 4"]';
    assert.equal(await page.$eval(cell, (input) => input.value), `${x}\0abc`, 'the cell holds what was pasted');
    assert.equal(await page.$eval(cell, (input) => input.parentElement.className), 'shade-unreadable');
    await page.click('#downloadTyped');
    const typed = await Downloaded(downloads, 'vorlane-sheets-answers.csv');
    assert.ok(readFileSync(typed, 'latin1').includes(`4,Nul,${x}\0abc,${y},`), 'the NUL kept in the answers file');
    await page.click('#markTyped');
    await page.waitForSelector('#answersFault:not([hidden])', { timeout: 30_000 });
    const shown = await page.$eval('#answersFault', (fault) => fault.textContent);
    const refused = await run(desktop, ['--mark', typed, '--code', kCode, '--paper', 'a4'], { env: desktopEnv })
      .catch((error) => error);
    const file = 'vorlane-sheets-answers.csv';
    assert.ok(shown.startsWith(`${file}, line 6, `), shown);
    assert.ok(refused.stderr.includes(typed + shown.slice(file.length)), `the page says ${shown}, the desktop ${refused.stderr}`);
    assert.equal(await page.$eval('#marked', (marked) => marked.hidden), true);
    await page.close();
  });

  // The planted file as another set's template would have named it.
  const OtherSets = () => readFileSync(answers, 'utf8').replace(/^.*\n/, 'Vorlane answers for set EZN2-NSKA\n');
  const kBadFiles = [
    { name: 'a header that is not the template\'s', bytes: () => 'sheet,name,x1\n1,,3\n' },
    { name: 'a sheet past the set', bytes: null, row: '31,,1,2,,,,,,,,' },
    { name: 'a sheet given twice', bytes: null, row: '1,,1,2,,,,,,,,' },
    { name: 'another set\'s code', bytes: OtherSets },
  ];
  for (const { name, bytes, row } of kBadFiles) {
    test(`a file with ${name} gets the desktop's message and no report`, async () => {
      const bad = join(folder, `bad-${name.replace(/\W+/g, '-')}-answers.csv`);
      writeFileSync(bad, bytes?.() ?? `${readFileSync(answers, 'utf8')}${row}\n`);
      const { page } = await OpenTeacher();
      await Fill(page, { markCode: kCode, paper: 'a4' });
      await (await page.$('#answersFile')).uploadFile(bad);
      await page.waitForSelector('#answersFault:not([hidden])', { timeout: 30_000 });
      const shown = await page.$eval('#answersFault', (fault) => fault.textContent);
      const refused = await run(desktop, ['--mark', bad, '--code', kCode, '--paper', 'a4'], { env: desktopEnv }).catch((error) => error);
      const file = bad.split('/').pop();
      assert.ok(shown.startsWith(`${file}, `), shown);
      assert.ok(refused.stderr.includes(bad + shown.slice(file.length)), `the page says ${shown}, the desktop ${refused.stderr}`);
      assert.equal(await page.$eval('#marked', (marked) => marked.hidden), true);
      await Axe(page, 'error shown');
      await page.close();
    });
  }

  test('the template as it was made has no answers, and gets no report', async () => {
    const blank = join(folder, 'desktop-mark', 'blank-answers.csv');
    const { page } = await OpenTeacher();
    await Fill(page, { markCode: kCode, paper: 'a4' });
    await (await page.$('#answersFile')).uploadFile(blank);
    await page.waitForSelector('#answersFault:not([hidden])', { timeout: 30_000 });
    assert.equal(await page.$eval('#answersFault', (fault) => fault.textContent), 'no answers in blank-answers.csv');
    const refused = await run(desktop, ['--mark', blank, '--code', kCode, '--paper', 'a4'], { env: desktopEnv }).catch((error) => error);
    assert.ok(refused.stderr.startsWith(`vorlane-sheets: no answers in ${blank}\n`), refused.stderr);
    assert.equal(await page.$eval('#marked', (marked) => marked.hidden), true);
    await page.close();
  });

  const kWarnedFiles = [
    { name: 'names no set', bytes: () => readFileSync(answers).subarray(readFileSync(answers).indexOf('\n') + 1) },
    { name: 'is not UTF-8', bytes: () => Buffer.from(readFileSync(answers, 'utf8').replace('Pupil 1', 'Ren\u00e9e'), 'latin1') },
  ];
  for (const { name, bytes } of kWarnedFiles) {
    test(`a file that ${name} is marked with the desktop's warning`, async () => {
      const warned = join(folder, `warned-${name.replace(/\W+/g, '-')}-answers.csv`);
      writeFileSync(warned, bytes());
      const { page } = await OpenTeacher();
      await Fill(page, { markCode: kCode, paper: 'a4' });
      await (await page.$('#answersFile')).uploadFile(warned);
      await page.waitForSelector('#marked:not([hidden])', { timeout: 30_000 });
      const shown = await page.$$eval('#markedWarnings:not([hidden]) li', (items) => items.map((item) => item.textContent));
      const { stderr } = await run(desktop, ['--mark', warned, '--code', kCode, '--paper', 'a4', '--output', join(folder, 'warned')], { env: desktopEnv });
      const file = warned.split('/').pop();
      assert.equal(shown.length, 1, shown.join('; '));
      assert.ok(shown[0].startsWith(`${file} `), shown[0]);
      assert.equal(stderr, `vorlane-sheets: warning: ${warned}${shown[0].slice(file.length)}\n`);
      assert.match(await page.$eval('#status', (status) => status.textContent), new RegExp(`${file.replace(/\./g, '\\.')} `));
      await Axe(page, 'warning shown');
      await page.close();
    });
  }
});

describe('the typed table', () => {
  // Each row's typed cells, and each answer's shade and description.
  const Rows = (page) => page.$$eval('#typed tbody tr', (rows) => rows.map((row) => ({
    sheet: row.cells[0].textContent,
    cells: [...row.querySelectorAll('input')].map((input) => input.value),
    shades: [...row.querySelectorAll('input')].slice(1).map((input) => input.parentElement.className),
    said: [...row.querySelectorAll('input')].slice(1).map((input) => input.title),
  })));

  // The code of a new 30 x 5 set, whose table nothing was typed in before.
  const NewCode = async (page) => {
    await MakeSet(page, { pupils: '30', exercises: '5' });
    return page.$eval('#markCode', (field) => field.value);
  };

  test('a row per sheet, judged as typed, that outlives its tab', async () => {
    let { page } = await OpenTeacher();
    const code = await NewCode(page);
    await OpenTable(page, code);
    assert.deepEqual(await page.$$eval('#typed thead th', (heads) => heads.map((head) => head.textContent)),
      ['Sheet', 'Name', 'X1', 'Y1', 'X2', 'Y2', 'X3', 'Y3', 'X4', 'Y4', 'X5', 'Y5']);
    assert.equal((await Rows(page)).length, 30, 'a row for each pupil');
    await page.click('#typed tbody input');
    await page.keyboard.type('Ann');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.type('3');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#typedVerdict', (said) => said.textContent), /^Sheet 1, exercise 1: .+ \(.+\)$/,
      'the verdict of the answer just left, said');
    await page.keyboard.type('x');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    assert.match(await page.$eval('#typedVerdict', (said) => said.textContent), /^Sheet 2, exercise 1: .+ \(not-a-number\)$/);
    for (let sheet = 2; sheet <= 30; ++sheet) await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Name, sheet 30',
      'Enter stops at the last sheet');
    const before = (await Rows(page)).slice(0, 3);
    assert.deepEqual(before.map(({ sheet, cells }) => [sheet, ...cells.slice(0, 3)]),
      [['1', 'Ann', '3', '4'], ['2', '', '', 'x'], ['3', '', '', '']]);
    assert.notEqual(before[0].shades[0], '');
    assert.equal(before[0].shades[0], before[0].shades[1], 'both of an answer\'s cells shaded alike');
    assert.match(before[0].said[0], /\(.+\)$/);
    assert.deepEqual([before[1].shades[0], before[2].shades[0], before[2].said[0]], ['shade-unreadable', '', '']);
    assert.match(await page.$eval('#typedVerdict', (said) => said.getAttribute('aria-live')), /polite/);
    await page.close();

    ({ page } = await OpenTeacher());
    await OpenTable(page, code);
    assert.deepEqual((await Rows(page)).slice(0, 3), before);
    await Axe(page, 'typed table');

    await page.focus('#forget');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#forgetBox[open]');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('#forgetBox').open
      && document.querySelector('#typed tbody input').value === '');
    const Typed = async () => (await Rows(page)).flatMap(({ cells }) => cells).filter((cell) => cell !== '');
    assert.equal((await Rows(page)).length, 30);
    assert.deepEqual(await Typed(), []);
    await page.close();
    ({ page } = await OpenTeacher());
    await OpenTable(page, code);
    assert.deepEqual(await Typed(), [], 'forgotten for good');
    await page.close();
  });

  test('takes rows pasted from a spreadsheet at the cell, leaving out what falls outside', async () => {
    const { page } = await OpenTeacher();
    await OpenTable(page, await NewCode(page));
    await page.focus('#typed tbody tr:nth-child(29) input[aria-label="X5, sheet 29"]');
    await Paste(page, '5\t6\r\n7\t\t9\r\n1\t2\r\n');
    const rows = (await Rows(page)).map(({ cells }) => cells.slice(-2));
    assert.deepEqual(rows.slice(27), [['', ''], ['5', '6'], ['7', '']]);
    assert.equal(await page.$eval('#typedVerdict', (said) => said.textContent),
      '3 pasted cells fell outside the table and were left out.');
    await page.focus('#typed tbody input');
    await Paste(page, 'Ann\t1\t2\nBob\t\t3\n');
    assert.deepEqual((await Rows(page)).slice(0, 2).map(({ cells }) => cells.slice(0, 3)), [['Ann', '1', '2'], ['Bob', '', '3']]);
    assert.match(await page.$eval('#typedVerdict', (said) => said.textContent), /^Sheet 1: \d+ right, 1 done\.$/);
    await page.close();
  });

  test('a pupil fetches none of its files; the teacher\'s first visit keeps them all', async () => {
    const own = await startBrowser();
    try {
      const pupil = await own.browser.newPage();
      const fetched = [];
      pupil.on('request', (request) => fetched.push(request.url()));
      await pupil.goto(own.url);
      await pupil.waitForSelector('html[data-ready]');
      await pupil.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(fetched.filter((path) => path.includes('teacher')), [], 'the pupil\'s visit');
      assert.deepEqual(await pupil.evaluate(async () => (await caches.keys()).filter((name) => name.includes('teacher'))), []);
      await pupil.close();

      const teacher = await own.browser.newPage();
      await teacher.goto(`${own.url}teacher.html`);
      await teacher.waitForSelector('html[data-ready]', { timeout: 30_000 });
      const kept = await teacher.evaluate(async () => {
        for (;;) {
          const name = (await caches.keys()).find((key) => key.includes('teacher'));
          const files = name ? (await (await caches.open(name)).keys()).map(({ url }) => new URL(url).pathname) : [];
          if (files.length > 0 && files.includes('/teacher/vorlane-sheets.wasm') && files.includes('/teacher.html')) return files;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
      });
      assert.ok(kept.includes('/teacher/LiberationSans-Bold.ttf') && kept.includes('/teacher/teacher_page.js'), kept.join(' '));
      await teacher.close();

      const offline = await own.browser.newPage();
      await offline.setOfflineMode(true);
      await offline.goto(`${own.url}teacher.html`);
      await offline.waitForSelector('html[data-ready]', { timeout: 30_000 });
      await offline.$eval('#code', (field) => { field.value = '42'; });
      await offline.click('#make');
      await offline.waitForSelector('#made:not([hidden])', { timeout: 60_000 });
      await offline.close();
    } finally {
      await own.close();
    }
  });
});
