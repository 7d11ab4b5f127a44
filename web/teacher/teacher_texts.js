// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the teacher's page, the page's own and those its script writes, in English;
// `%1`, `%2`, … are filled in by Say; a text with a count has two English forms, and SayN
// takes the form the language's rule gives for the count. The translations are in the catalogue po/, shared with
// vorlane-sheets, made into teacher_translations.js as the module builds; the module's own
// messages come in the page's language from the module (docs/translation.md).
import { kPluralRules, kTranslations } from './teacher_translations.js';

// Marks a text for xgettext, which puts it into the catalogue's template.
const N_ = (text) => text;
// Marks a text with a count, its English singular and plural.
const NN_ = (singular, plural) => [singular, plural];

const kTexts = {
  pageHeading: N_('Vorlane class sheets'),
  makeHeading: N_('Make a class set'),
  pupilsLabel: N_('Pupils, one sheet each (1 to 500)'),
  exercisesLabel: N_('Exercises on each sheet (1 to 10)'),
  paperLabel: N_('Paper'),
  paperA4: N_('A4'),
  paperLetter: N_('US Letter'),
  layoutLabel: N_('Layout'),
  layoutAllOnOne: N_("All of a pupil's exercises on one page"),
  layoutOnePerPage: N_('Each exercise on a page of its own'),
  codeLabel: N_('Set code, to make a set again (optional)'),
  codeHint: N_("The key shows its set's code. With a code, the pupils and exercises come from it."),
  languageLabel: N_('Language of the set'),
  sheetsLabel: N_('Only these sheets, to print them again (optional)'),
  makeButton: N_('Make the set'),
  markHeading: N_("Mark a class's answers"),
  markCodeLabel: N_('Set code of the marked set'),
  answersLabel: N_('Filled-in answers file (CSV): choose it, or drop it here'),
  typedHeading: N_("Type a class's answers"),
  typedHint: N_("For the set code above: a row per sheet, the pupil's name and each exercise's X and Y as written on the sheet. Arrow keys move between cells, Enter goes down, Tab across; rows copied from a spreadsheet paste in. What you type stays in this browser, for this set, until you forget it."),
  sheetHeader: N_('Sheet'),
  nameHeader: N_('Name'),
  xHeader: N_('X%1'),
  yHeader: N_('Y%1'),
  forgetButton: N_("Forget this class's answers…"),
  forgetQuestion: N_('Forget every answer typed for this set? This cannot be undone.'),
  keepThem: N_('Keep them'),
  forgetThem: N_('Forget them'),
  pupilsLink: N_("Vorlane, the pupils' program"),
  pageTitle: N_('Vorlane class sheets'),
  loading: N_('Loading the teacher\'s tools…'),
  loadFailed: N_('The teacher\'s tools could not be loaded: %1'),
  ready: N_('Ready. Nothing you make or mark here leaves this computer.'),
  making: N_('Making the set…'),
  laying: N_('Laying out page %1 of %2'),
  writing: N_('Writing the PDFs, page %1 of %2'),
  // TRANSLATORS: %2 is how many sheets ("30 sheets"), %3 how many exercises on each
  // ("5 exercises"), %4 the paper.
  made: N_('Set code %1: %2 of %3 on %4.'),
  sheetsCount: NN_('%1 sheet', '%1 sheets'),
  exercisesCount: NN_('%1 exercise', '%1 exercises'),
  madeAgain: N_('Set code %1: sheets %2 again, on %3.'),
  progressName: N_('Making the set'),
  downloadSheets: N_('Download the sheets (%1)'),
  downloadKey: N_('Download the key (%1)'),
  downloadTemplate: N_('Download the answers file to fill in (%1)'),
  openSheets: N_('Open the sheets to print'),
  openKey: N_('Open the key to print'),
  printNote: N_('Print at actual size (100 %), not “fit to page”: the squares must be 1 cm.'),
  noCode: N_('Give the set code that made the set (the key shows it).'),
  downloadReport: N_('Download the report (%1)'),
  downloadReportCsv: N_('Download the report as a table (%1)'),
  downloadMarkbook: N_('Download the markbook, a line a pupil (%1)'),
  openReport: N_('Open the report to print'),
  slipsCaption: N_('Answers by slip'),
  bandsCaption: N_('Misses by distance from the crossing point'),
  slipHeader: N_('Slip'),
  bandHeader: N_('Distance'),
  countHeader: N_('Answers'),
  bandUpTo: N_('up to %1 cm'),
  bandBetween: N_('%1 to %2 cm'),
  bandOver: N_('over %1 cm'),
  rowVerdict: N_('Sheet %1, exercise %2: %3'),
  rowUnanswered: N_('Sheet %1, exercise %2: not answered.'),
  rowSum: N_('Sheet %1: %2, %3.'),
  rightCount: NN_('%1 right', '%1 right'),
  doneCount: NN_('%1 done', '%1 done'),
  within: N_('within %1'),
  markTyped: N_('Mark the typed answers'),
  downloadTyped: N_('Download the typed answers (%1)'),
  tableRestored: NN_('The answers typed for set %1 are back: %2 sheet.', 'The answers typed for set %1 are back: %2 sheets.'),
  tableForgotten: N_('The answers typed for set %1 are forgotten.'),
  pasteLeftOut: NN_('%1 pasted cell fell outside the table and was left out.', '%1 pasted cells fell outside the table and were left out.'),
  nameLabel: N_('Name, sheet %1'),
  xLabel: N_('X%1, sheet %2'),
  yLabel: N_('Y%1, sheet %2'),
};

let translations = {};
const EnglishRule = (n) => Number(n !== 1);
let pluralRule = EnglishRule;

// The page's texts from now on in `language`, as the module chose it; English when the
// catalogue has no such language.
export function UseLanguage(language) {
  translations = kTranslations[language] ?? {};
  pluralRule = kPluralRules[language] ?? EnglishRule;
  document.documentElement.lang = language;
}

function Filled(text, values) {
  return text.replace(/%(\d)/g, (_, n) => String(values[Number(n) - 1]));
}

export function Say(name, ...values) {
  const english = kTexts[name];
  return Filled(translations[english] ?? english, values);
}

// A text with a count in the page's language, `count` choosing its form.
export function SayN(name, count, ...values) {
  const [singular, plural] = kTexts[name];
  const forms = translations[singular];
  const text = Array.isArray(forms)
    ? forms[Math.min(pluralRule(count), forms.length - 1)]
    : count === 1 ? singular : plural;
  return Filled(text, values);
}

// The page's own texts, in each element that names one in its data-text.
export function ShowTexts(page) {
  for (const element of page.querySelectorAll('[data-text]')) element.textContent = Say(element.dataset.text);
}
