// SPDX-License-Identifier: GPL-3.0-or-later
// Making a set on the teacher's page: the form's options → MakeSet → its pages laid out a
// few at a time beside a progress bar → the sheets', key's and answers file's bytes, to
// download under the desktop program's names or to open and print.
import { DrawPdf } from './pdf_carrier.js';
import { LaidOutPages, MakeSet } from './set_pages.js';
import { AnswersTemplate, FileNames, SetCounts } from './teacher_calls.js';
import { Download, NextTurn, OpenToPrint } from './teacher_files.js';
import { Say, SayN } from './teacher_texts.js';

const kFields = ['pupils', 'exercises', 'paper', 'layout', 'code', 'language', 'sheets'];
const kPagesPerStep = 25;
// Written pages are quicker than laid out ones: more of them go between repaints.
const kWrittenPerStep = 100;
const $ = (id) => document.getElementById(id);

// The options as typed: a blank field is one not given.
function TypedOptions() {
  const options = {};
  for (const name of kFields) {
    const value = $(name).value.trim();
    if (value !== '') options[name] = value;
  }
  return options;
}

function ClearFaults() {
  $('setFault').hidden = true;
  for (const name of kFields) {
    $(`${name}Fault`).hidden = true;
    $(name).removeAttribute('aria-invalid');
  }
}

// The desktop's message names its option ("--pupils: …"): shown at that field, and said.
// `option` is the one the module's message names ("--pupils"), in whatever language it is.
function ShowFault(message, option) {
  const name = option?.replace(/^--/, '');
  const field = kFields.includes(name) ? name : 'code';
  $(`${field}Fault`).textContent = message;
  $(`${field}Fault`).hidden = false;
  $(field).setAttribute('aria-invalid', 'true');
  $('setFault').textContent = message;
  $('setFault').hidden = false;
  $(field).focus();
}

function ShowProgress(done, total, text) {
  const bar = $('progress');
  bar.max = Math.max(total, 1);
  bar.value = done;
  bar.setAttribute('aria-valuetext', text);
}

// Every page of the set's sheets or key, laid out a few at a time between repaints.
async function PagesOf(module, key, counted) {
  const pages = [];
  for (const page of LaidOutPages(module, { key })) {
    pages.push(page);
    if (pages.length % kPagesPerStep === 0) {
      counted(pages.length);
      await NextTurn();
    }
  }
  return pages;
}

async function MakeFiles({ module, fonts }, set) {
  const expected = set.pupils * set.pagesPerSheet;
  const counted = (count) => ShowProgress(count, expected, Say('laying', count, expected));
  const sheetPages = await PagesOf(module, false, counted);
  const keyPages = await PagesOf(module, true, () => {});
  const written = sheetPages.length + keyPages.length;
  const writing = (count) => ShowProgress(count, written, Say('writing', count, written));
  writing(0);
  await NextTurn();
  const sheets = await DrawPdf(window.PDFDocument, sheetPages, {
    title: set.sheetsTitle, fonts, progress: writing, pagesPerTurn: kWrittenPerStep,
  });
  const key = await DrawPdf(window.PDFDocument, keyPages, {
    title: set.keyTitle, fonts, progress: (count) => writing(sheetPages.length + count), pagesPerTurn: kWrittenPerStep,
  });
  return { sheets, key, template: AnswersTemplate(module, set.code, set.language), names: FileNames(module) };
}

const kPaperTitles = { a4: 'paperA4', letter: 'paperLetter' };

function ShowMade(set, files, options) {
  const { names } = files;
  const paper = Say(kPaperTitles[set.paper]);
  $('madeText').textContent = options.sheets
    ? Say('madeAgain', set.code, options.sheets, paper)
    : Say('made', set.code, SayN('sheetsCount', set.pupils, set.pupils),
      SayN('exercisesCount', set.exercises, set.exercises), paper);
  $('downloadSheets').textContent = Say('downloadSheets', names.sheets);
  $('downloadKey').textContent = Say('downloadKey', names.key);
  $('downloadTemplate').textContent = Say('downloadTemplate', names.answers);
  $('openSheets').textContent = Say('openSheets');
  $('openKey').textContent = Say('openKey');
  $('printNote').textContent = Say('printNote');
  $('made').hidden = false;
}

export function WireMaking(teacher) {
  let files = null;
  $('setForm').addEventListener('submit', async (event) => {
    event.preventDefault();
    ClearFaults();
    const options = TypedOptions();
    const set = MakeSet(teacher.module, options, { letterIsLocal: teacher.letterIsLocal });
    if (set.error !== undefined) {
      ShowFault(set.error, set.option);
      return;
    }
    $('make').disabled = true;
    $('made').hidden = true;
    $('progressBox').hidden = false;
    $('status').textContent = Say('making');
    try {
      Object.assign(set, SetCounts(teacher.module, set.code, options.layout));
      files = await MakeFiles(teacher, set);
      ShowMade(set, files, options);
      teacher.made(set.code);
      $('status').textContent = $('madeText').textContent;
    } finally {
      $('progressBox').hidden = true;
      $('make').disabled = false;
    }
  });
  const pdf = 'application/pdf';
  $('downloadSheets').addEventListener('click', () => Download(files.sheets, files.names.sheets, pdf));
  $('downloadKey').addEventListener('click', () => Download(files.key, files.names.key, pdf));
  $('downloadTemplate').addEventListener('click', () => Download(files.template, files.names.answers, 'text/csv'));
  $('openSheets').addEventListener('click', () => OpenToPrint(files.sheets));
  $('openKey').addEventListener('click', () => OpenToPrint(files.key));
}
