// SPDX-License-Identifier: GPL-3.0-or-later
// Every English text of the teacher's page that its script writes, in one place to be
// translated; `{1}`, `{2}`, … are filled in by Say. (The desktop program's own messages
// come from the module as they are.)
const kTexts = {
  loading: 'Loading the teacher\'s tools…',
  loadFailed: 'The teacher\'s tools could not be loaded: {1}',
  ready: 'Ready. Nothing you make or mark here leaves this computer.',
  making: 'Making the set…',
  laying: 'Laying out page {1} of {2}',
  drawing: 'Writing the PDF of {1} pages…',
  made: 'Set code {1}: {2} sheets of {3} exercises on {4}.',
  madeAgain: 'Set code {1}: sheets {2} again, on {3}.',
  progressName: 'Making the set',
  downloadSheets: 'Download the sheets ({1})',
  downloadKey: 'Download the key ({1})',
  downloadTemplate: 'Download the answers file to fill in ({1})',
  openSheets: 'Open the sheets to print',
  openKey: 'Open the key to print',
  printNote: 'Print at actual size (100 %), not “fit to page”: the squares must be 1 cm.',
  noCode: 'Give the set code that made the set (the key shows it).',
  markedSum: 'Marked {1} sheets: {2} right of {3} done.',
  downloadReport: 'Download the report ({1})',
  downloadReportCsv: 'Download the report as a table ({1})',
  openReport: 'Open the report to print',
  slipsCaption: 'Answers by slip',
  bandsCaption: 'Misses by distance from the crossing point',
  slipHeader: 'Slip',
  bandHeader: 'Distance',
  countHeader: 'Answers',
  bandUpTo: 'up to {1} cm',
  bandBetween: '{1} to {2} cm',
  bandOver: 'over {1} cm',
  rowVerdict: 'Sheet {1}, exercise {2}: {3}',
  rowUnanswered: 'Sheet {1}, exercise {2}: not answered.',
  rowBadSheet: 'no such sheet in this set',
  rowBadExercise: 'no such exercise on these sheets',
  tableRestored: 'The answers typed for set {1} are back: {2} rows.',
  tableForgotten: 'The answers typed for set {1} are forgotten.',
  pasteLeftOut: '{1} pasted cells fell outside the table and were left out.',
  sheetLabel: 'Sheet, row {1}',
  exerciseLabel: 'Exercise, row {1}',
  xLabel: 'X, row {1}',
  yLabel: 'Y, row {1}',
};

export function Say(name, ...values) {
  return kTexts[name].replace(/\{(\d)\}/g, (_, n) => String(values[Number(n) - 1]));
}
