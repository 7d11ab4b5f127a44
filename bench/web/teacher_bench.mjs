// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page in the system's headless Chromium, timed as a teacher meets it: from
// the click on "Make the set" to its files ready to download, for a 30 x 5 and a 500 x 10
// set, and from a 500 x 10 answers file given to its report shown. Goals: under 1 s, 5 s
// and 1 s. Usage: node bench/web/teacher_bench.mjs [RUNS]   (after scripts/build-web)
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { site, startBrowser } from '../../web/tests/browser.mjs';
// As the site serves it, beside the pupil's modules it imports.
const { AnswersTemplate } = await import(join(site, 'teacher/teacher_calls.js'));

const runs = Number(process.argv[2] ?? 10);
const folder = mkdtempSync(join(tmpdir(), 'vorlane-teacher-bench-'));

// The teacher's module under node, for the answers template of the set made on the page.
async function SheetsModule() {
  const teacher = join(site, 'teacher');
  return createRequire(import.meta.url)(join(teacher, 'vorlane-sheets.js'))({
    wasmBinary: readFileSync(join(teacher, 'vorlane-sheets.wasm')),
  });
}

const Median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
function Report(what, times, goal) {
  console.log(`${what}: median ${Median(times).toFixed(0)} ms, worst ${Math.max(...times).toFixed(0)} ms`
    + ` over ${times.length} runs (goal under ${goal} ms)`);
}

// From a click to what it brings shown, in milliseconds, timed in the page.
async function Timed(page, shown, act) {
  await page.$eval(shown, (element) => { element.hidden = true; });
  const start = await page.evaluate(() => performance.now());
  await act();
  await page.waitForSelector(`${shown}:not([hidden])`, { timeout: 120_000 });
  return (await page.evaluate(() => performance.now())) - start;
}

// Every answer of every sheet filled in, as a teacher's typing would leave it.
function FilledAnswers(template) {
  const [setLine, header, ...rows] = template.trimEnd().split('\n');
  const filled = rows.map((row) => row.replace(/,(?=,|$)/g, (comma, at) => (at === row.indexOf(',') ? comma : ',7.5')));
  return `${[setLine, header, ...filled].join('\n')}\n`;
}

const chromium = await startBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.goto(`${chromium.url}teacher.html`);
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  const Make = async (pupils, exercises) => {
    await page.$eval('#pupils', (field, value) => { field.value = value; }, String(pupils));
    await page.$eval('#exercises', (field, value) => { field.value = value; }, String(exercises));
    await page.$eval('#paper', (field) => { field.value = 'a4'; });
    return Timed(page, '#made', () => page.click('#make'));
  };
  for (const [pupils, exercises, goal] of [[30, 5, 1000], [500, 10, 5000]]) {
    const times = [];
    for (let run = 0; run < runs; ++run) times.push(await Make(pupils, exercises));
    Report(`a ${pupils} x ${exercises} set made`, times, goal);
  }
  const code = await page.$eval('#markCode', (field) => field.value);
  const template = Buffer.from(AnswersTemplate(await SheetsModule(), code)).toString();
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const file = join(folder, `class-${run}-answers.csv`);
    writeFileSync(file, FilledAnswers(template));
    times.push(await Timed(page, '#marked', async () => (await page.$('#answersFile')).uploadFile(file)));
  }
  Report(`a 500 x 10 answers file marked (set ${code})`, times, 1000);
  console.log(`  the page: ${await page.$eval('#markedText', (text) => text.textContent)}`);
} finally {
  await chromium.close();
  rmSync(folder, { recursive: true, force: true });
}
