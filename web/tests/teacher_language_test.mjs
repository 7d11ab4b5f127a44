// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page in the browser's language: its texts and the module's messages from the
// same catalogue as vorlane-sheets, English where the catalogue has none of the languages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { site, startBrowser } from './browser.mjs';
// As the site serves them, beside the pupil's modules they import.
const { GiveFonts, LaidOutPages, MakeSet } = await import(join(site, 'teacher/set_pages.js'));
const { AnswersTemplate, MarkAnswers, PageLanguage, ReportPages } = await import(join(site, 'teacher/teacher_calls.js'));

function SheetsModule() {
  const teacher = join(site, 'teacher');
  return createRequire(import.meta.url)(join(teacher, 'vorlane-sheets.js'))({
    wasmBinary: readFileSync(join(teacher, 'vorlane-sheets.wasm')),
  });
}

// The module with the fonts the page gives it, to lay out pages.
async function SheetsModuleWithFonts() {
  const module = await SheetsModule();
  const teacher = join(site, 'teacher');
  GiveFonts(module, {
    regular: readFileSync(join(teacher, 'LiberationSans-Regular.ttf')),
    bold: readFileSync(join(teacher, 'LiberationSans-Bold.ttf')),
  });
  return module;
}

describe('the language chosen from navigator.languages', () => {
  const kCases = [
    [['de-AT', 'en-GB'], 'de'], [['fr-CA', 'de'], 'fr'], [['pt-BR', 'es-MX', 'fr'], 'es'],
    [['en-US', 'de'], 'en'], [['xx', 'yy-ZZ'], 'en'], [[], 'en'],
  ];
  for (const [languages, chosen] of kCases) {
    test(`${languages.join(',') || 'none'}: ${chosen}`, async () => {
      assert.equal(PageLanguage(await SheetsModule(), languages), chosen);
    });
  }
});

describe('a set remembers its language', () => {
  for (const language of ['de', 'fr', 'es', 'en']) {
    test(language, async () => {
      assert.equal(MakeSet(await SheetsModule(), { code: 'EZN2-NSKA', language }).language, language);
    });
  }
  test('an unavailable one is refused, naming the option', async () => {
    const set = MakeSet(await SheetsModule(), { code: 'EZN2-NSKA', language: 'xx' });
    assert.equal(set.option, '--language');
    assert.equal(set.error, "--language: 'xx' is not available; the languages are de, en, es, fr");
  });
});

// The pupils' sheets that the page lays out in a language carry the words that the desktop
// program's sheets of the same set in that language do (spaces aside: pdftotext reads
// "/ 5" in its own way).
const desktop = new URL('../../build/sheets/vorlane-sheets', import.meta.url).pathname;
describe('a set\'s sheets in its language, as the desktop makes them', {
  skip: !existsSync(desktop) && `no desktop program at ${desktop}: build it first (cmake --build build --target vorlane-sheets)`,
}, () => {
  const kTitles = [['de', 'Vorlane-Arbeitsblatt'], ['fr', 'Fiche Vorlane'], ['es', 'Ficha Vorlane']];
  for (const [language, title] of kTitles) {
    test(language, async () => {
      const module = await SheetsModuleWithFonts();
      assert.equal(MakeSet(module, { code: 'EZN2-NSKA', language }).error, undefined);
      const [first] = LaidOutPages(module);
      const texts = first.items.filter((item) => item[0] === 'T').map((item) => item[5]);
      assert.ok(texts.includes(title), texts.join(' | '));

      const folder = mkdtempSync(join(tmpdir(), 'vorlane-language-'));
      try {
        const pdf = join(folder, 's.pdf');
        execFileSync(desktop, ['--code', 'EZN2-NSKA', '--language', language, '--output', pdf]);
        const words = execFileSync('pdftotext', ['-f', '1', '-l', '1', pdf, '-']).toString();
        const unspaced = (text) => text.replace(/\s+/g, '');
        for (const text of texts) assert.ok(unspaced(words).includes(unspaced(text)), text);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

// The key that the page lays out in a language carries the words of the desktop program's
// key of the same set in that language, and the same title.
describe('a set\'s key in its language, as the desktop makes it', {
  skip: !existsSync(desktop) && `no desktop program at ${desktop}: build it first (cmake --build build --target vorlane-sheets)`,
}, () => {
  const kHeadings = [['de', 'LÖSUNGSBLATT'], ['fr', 'CORRIGÉ DU PROFESSEUR'], ['es', 'SOLUCIONARIO DEL PROFESOR'],
    ['pseudo', "[TÉÅCHÉR'Š KÉY ~~~~]"]];
  for (const [language, heading] of kHeadings) {
    test(language, async () => {
      const module = await SheetsModuleWithFonts();
      const made = MakeSet(module, { code: 'EZN2-NSKA', paper: 'letter', language });
      assert.equal(made.error, undefined);
      const keyPages = [...LaidOutPages(module, { key: true })];
      const texts = keyPages.flatMap((page) => page.items.filter((item) => item[0] === 'T').map((item) => item[5]));
      assert.ok(texts.includes(heading), texts.join(' | '));

      const folder = mkdtempSync(join(tmpdir(), 'vorlane-language-'));
      try {
        const pdf = join(folder, 's.pdf');
        execFileSync(desktop, ['--code', 'EZN2-NSKA', '--paper', 'letter', '--language', language, '--output', pdf]);
        const key = join(folder, 's-key.pdf');
        const words = execFileSync('pdftotext', [key, '-']).toString();
        const unspaced = (text) => text.replace(/\s+/g, '');
        for (const text of texts) assert.ok(unspaced(words).includes(unspaced(text)), text);
        const info = execFileSync('pdfinfo', [key]).toString();
        assert.equal(info.match(/^Title:\s*(.*)$/m)[1].trim(), made.keyTitle);
        assert.equal(keyPages.length, words.split('\f').length - 1);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

// The marks' sum and the slips' labels in the page's language; the slips' names, which the
// report's CSV keeps, in English.
describe('marks in the page\'s language', () => {
  const kMarked = [
    ['de', 'Winkel vertauscht', /^30 Blätter korrigiert: 0 richtig von 1 bearbeitet\.$/],
    ['fr', 'angles inversés', /^30 feuilles corrigées\u00a0: 0 juste sur 1 faite\.$/],
    ['es', 'ángulos intercambiados', /^30 hojas corregidas: 0 correctas de 1 hecha\.$/],
    ['en', 'angles-swapped', /^Marked 30 sheets: 0 right of 1 done\.$/],
  ];
  for (const [language, swapped, sum] of kMarked) {
    test(language, async () => {
      const module = await SheetsModule();
      PageLanguage(module, [language]);
      const code = 'EZN2-NSKA';
      const template = new TextDecoder().decode(AnswersTemplate(module, code));
      const bytes = new TextEncoder().encode(template.replace('\n1,,', '\n1,Ann,x'));
      const marked = MarkAnswers(module, { code, name: 'class-answers.csv', bytes, separator: '.' });
      assert.equal(marked.error, undefined, marked.error);
      assert.match(marked.sum, sum);
      // The chart counts the slips, what is right apart.
      assert.equal(marked.slips[0], 'angles-swapped');
      assert.equal(marked.slipLabels[0], swapped);
      assert.equal(marked.slipLabels.length, marked.slips.length);
    });
  }
});

// A set's answers file marked on the page in the set's language ("Language of the set") lays
// out the report with the words of the desktop program's report of the same file in that
// language; without a language given, the page takes the one the file names, as the desktop
// does. The report's CSV is English's, byte for byte.
describe('a set\'s report in its language, as the desktop makes it', {
  skip: !existsSync(desktop) && `no desktop program at ${desktop}: build it first (cmake --build build --target vorlane-sheets)`,
}, () => {
  const kReports = [['de', 'Klassenbericht'], ['fr', 'Bilan de la classe'], ['es', 'Informe de la clase']];
  const code = 'EZN2-NSKA';
  const Words = (module) => [...ReportPages(module, '.')].flatMap((page) =>
    page.items.filter((item) => item[0] === 'T').map((item) => item[5]));
  for (const [language, title] of kReports) {
    test(language, async () => {
      const module = await SheetsModuleWithFonts();
      const template = new TextDecoder().decode(AnswersTemplate(module, code, language));
      assert.ok(template.startsWith(`Vorlane answers (${language}) for set ${code}\n`), template.slice(0, 60));
      const filled = template.replace('\n1,,', '\n1,Ann Lee,x,7,3,4').replace('\n2,,', '\n2,Ben,16,6,');
      const bytes = new TextEncoder().encode(filled);
      const mark = (asked) => MarkAnswers(module, { code, name: 'class-answers.csv', bytes, separator: '.', language: asked });

      const marked = mark(language);
      assert.equal(marked.error, undefined, marked.error);
      const texts = Words(module);
      assert.ok(texts.some((text) => text.startsWith(title)), texts.slice(0, 3).join(' | '));
      const english = mark('en');
      assert.deepEqual(english.csv, marked.csv);
      assert.ok(Words(module).includes('Class report: Vorlane class sheets'));
      assert.equal(mark(undefined).error, undefined);
      assert.deepEqual(Words(module), texts);

      const folder = mkdtempSync(join(tmpdir(), 'vorlane-language-'));
      try {
        const answers = join(folder, 'class-answers.csv');
        writeFileSync(answers, filled);
        // In a locale whose decimal separator is the page's.
        execFileSync(desktop, ['--code', code, '--mark', answers, '--language', language],
          { env: { ...process.env, LC_ALL: 'C.UTF-8' } });
        const words = execFileSync('pdftotext', [join(folder, 'class-report.pdf'), '-']).toString();
        const unspaced = (text) => text.replace(/\s+/g, '');
        for (const text of texts) assert.ok(unspaced(words).includes(unspaced(text)), text);
        assert.deepEqual(new Uint8Array(readFileSync(join(folder, 'class-report.csv'))), marked.csv);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

// The page opened with the browser's languages given, ready.
async function OpenIn(chromium, languages) {
  const page = await chromium.browser.newPage();
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
  }, languages);
  await page.goto(`${chromium.url}teacher.html`);
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  return page;
}

const kTexts = async (page) => page.$$eval('[data-text]', (elements) => elements.map((element) => element.textContent));

describe('the teacher\'s page', () => {
  let chromium;
  before(async () => {
    chromium = await startBrowser();
  });
  after(async () => {
    await chromium?.close();
  });

  const kLanguages = [
    // language, the page's heading, the ready status, the module's refusal of a bad code
    ['de', 'Vorlane-Klassenblätter', 'Bereit. Nichts, was Sie hier erstellen oder korrigieren, verlässt diesen Computer.',
      '--code: erwartet wird ein Satzcode wie EZN2-NSKA oder ein Startwert von 0 bis 4294967295, nicht „lucky“'],
    ['fr', 'Fiches de classe Vorlane', 'Prêt. Rien de ce que vous faites ou corrigez ici ne quitte cet ordinateur.',
      '--code\u00a0: un code de série comme EZN2-NSKA ou une graine de 0 à 4294967295 était attendu, et non «\u00a0lucky\u00a0»'],
    ['es', 'Hojas de clase de Vorlane', 'Listo. Nada de lo que haga o corrija aquí sale de este ordenador.',
      '--code: se esperaba un código de juego como EZN2-NSKA o una semilla del 0 al 4294967295, no «lucky»'],
    ['xx', 'Vorlane class sheets', 'Ready. Nothing you make or mark here leaves this computer.',
      "--code: expected a set code such as EZN2-NSKA or a seed from 0 to 4294967295, got 'lucky'"],
  ];
  for (const [language, heading, ready, refusal] of kLanguages) {
    test(`in ${language}`, async () => {
      const page = await OpenIn(chromium, [language]);
      assert.equal(await page.$eval('h1', (element) => element.textContent), heading);
      assert.equal(await page.$eval('#status', (element) => element.textContent), ready);
      const chosen = language === 'xx' ? 'en' : language;
      assert.equal(await page.evaluate(() => document.documentElement.lang), chosen);
      assert.equal(await page.$eval('#language', (select) => select.value), chosen);
      await page.$eval('#code', (field) => { field.value = 'lucky'; });
      await page.click('#make');
      await page.waitForFunction((text) => document.body.innerText.includes(text), { timeout: 10_000 }, refusal);
      await page.close();
    });
  }

  // The field the module's message names is marked, whatever the language puts around the
  // option's name.
  test('a refusal in French marks its field', async () => {
    const page = await OpenIn(chromium, ['fr']);
    await page.$eval('#pupils', (field) => { field.value = '0'; });
    await page.click('#make');
    await page.waitForSelector('#pupilsFault:not([hidden])', { timeout: 10_000 });
    assert.equal(await page.$eval('#pupils', (field) => field.getAttribute('aria-invalid')), 'true');
    assert.equal(await page.$eval('#codeFault', (fault) => fault.hidden), true);
    await page.close();
  });

  // The page's own texts with a count take the form its language gives it: a set of one
  // sheet of one exercise, on the paper chosen by its name in that language, and one pasted
  // cell left out of its table.
  const kCounted = [
    ['en', 'a4', /^Set code \S+: 1 sheet of 1 exercise on A4\.$/, '1 pasted cell fell outside the table and was left out.'],
    ['de', 'letter', /^Satzcode \S+: 1 Blatt mit 1 Aufgabe auf US-Letter\.$/,
      '1 eingefügte Zelle lag außerhalb der Tabelle und wurde weggelassen.'],
    ['fr', 'a4', /^Code de la série \S+\u00a0: 1 feuille de 1 exercice sur A4\.$/,
      '1 case collée tombait hors du tableau et a été laissée de côté.'],
    ['es', 'letter', /^Código del juego \S+: 1 hoja de 1 ejercicio en Carta \(EE\. UU\.\)\.$/,
      '1 celda pegada quedaba fuera de la tabla y se ha omitido.'],
  ];
  for (const [language, paper, made, leftOut] of kCounted) {
    test(`counts in ${language}`, async () => {
      const page = await OpenIn(chromium, [language]);
      for (const [id, value] of Object.entries({ pupils: '1', exercises: '1', paper })) {
        await page.$eval(`#${id}`, (field, typed) => {
          field.value = typed;
          field.dispatchEvent(new Event('change'));
        }, value);
      }
      await page.click('#make');
      await page.waitForSelector('#made:not([hidden])', { timeout: 60_000 });
      assert.match(await page.$eval('#madeText', (said) => said.textContent), made);
      const code = await page.$eval('#markCode', (field) => field.value);
      await page.waitForSelector(`#typed[data-code="${code}"]`);
      await page.focus('#typed tbody tr:first-child td:nth-of-type(2) input');
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData('text/plain', '5\t6\t7');
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      });
      assert.equal(await page.$eval('#typedVerdict', (said) => said.textContent), leftOut);
      await page.close();
    });
  }

  test('in the pseudo-language, no text of the page stays English', async () => {
    const page = await OpenIn(chromium, ['pseudo']);
    const texts = await kTexts(page);
    assert.ok(texts.length >= 20, texts.join(' | '));
    for (const text of texts) assert.match(text, /[àéîöüçñýÅÉÎÖÜŠ~]/, text);
    await page.close();
  });
});
