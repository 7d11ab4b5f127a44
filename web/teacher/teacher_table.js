// SPDX-License-Identifier: GPL-3.0-or-later
// The typed table: a row per answer (sheet, exercise, X, Y), judged as it is typed by the
// same C++ as the report, its verdict beside it and said politely; arrow keys between
// cells, Enter down, rows pasted from a spreadsheet; kept per set code in IndexedDB, and
// saved or marked as the set's answers file.
import { FileNames, JudgeAnswer, SetCounts, TypedAnswersFile } from './teacher_calls.js';
import { Download } from './teacher_files.js';
import { ForgetRows, KeepRows, KeptRows } from './teacher_store.js';
import { Say } from './teacher_texts.js';

const kColumns = ['sheetLabel', 'exerciseLabel', 'xLabel', 'yLabel'];
const $ = (id) => document.getElementById(id);

const Body = () => $('typed').tBodies[0];
const Inputs = (row) => [...row.querySelectorAll('input')];
const RowCells = (row) => Inputs(row).map((input) => input.value);
const TableRows = () => [...Body().rows].map(RowCells);

function Verdict(teacher, code, [sheet, exercise, x, y]) {
  if (sheet.trim() === '' || exercise.trim() === '') return '';
  const judged = JudgeAnswer(teacher.module, {
    code, sheet: Number(sheet), exercise: Number(exercise), x, y, separator: teacher.separator,
  });
  if (judged.error === 'sheet') return Say('rowVerdict', sheet, exercise, Say('rowBadSheet'));
  if (judged.error === 'exercise') return Say('rowVerdict', sheet, exercise, Say('rowBadExercise'));
  if (judged.error !== undefined) return judged.error;
  if (judged.slip === 'unanswered') return Say('rowUnanswered', sheet, exercise);
  return Say('rowVerdict', sheet, exercise, `${judged.verdict} (${judged.slip})`);
}

function NewRow(cells, number) {
  const row = document.createElement('tr');
  kColumns.forEach((label, column) => {
    const cell = document.createElement('td');
    const input = document.createElement('input');
    input.value = cells[column] ?? '';
    input.autocomplete = 'off';
    input.setAttribute('aria-label', Say(label, number));
    cell.append(input);
    row.append(cell);
  });
  const verdict = document.createElement('td');
  verdict.className = 'verdict';
  row.append(verdict);
  return row;
}

// Tab-separated rows, one a line, as a spreadsheet copies them.
function PastedRows(text) {
  return text.replace(/\r\n?/g, '\n').replace(/\n$/, '').split('\n').map((line) => line.split('\t'));
}

export async function WireTable(teacher, MarkBytes) {
  let code = '';
  const Judge = (row) => {
    row.cells[4].textContent = Verdict(teacher, code, RowCells(row));
    return row.cells[4].textContent;
  };
  const Keep = () => KeepRows(code, TableRows());
  const AddRow = (cells = []) => {
    const row = NewRow(cells, Body().rows.length + 1);
    Body().append(row);
    Judge(row);
    return row;
  };
  const Fill = (rows) => {
    Body().replaceChildren();
    for (const cells of rows) AddRow(cells);
    if (rows.length === 0) AddRow();
  };
  const Open = async () => {
    const typed = $('markCode').value.trim();
    const known = typed !== '' && SetCounts(teacher.module, typed).error === undefined;
    code = known ? typed : '';
    for (const id of ['forget', 'markTyped', 'downloadTyped']) $(id).disabled = !known;
    const kept = known ? await KeptRows(code) : undefined;
    Fill(kept ?? []);
    $('typed').dataset.code = code;
    if (kept) $('typedVerdict').textContent = Say('tableRestored', code, kept.length);
  };
  const Move = (input, down, across) => {
    const row = input.closest('tr');
    const column = Inputs(row).indexOf(input);
    let target = Body().rows[row.sectionRowIndex + down];
    if (!target && down > 0) target = AddRow();
    const inputs = Inputs(target ?? row);
    inputs[Math.min(Math.max(column + across, 0), inputs.length - 1)].focus();
  };

  Body().addEventListener('input', (event) => {
    $('typedVerdict').textContent = Judge(event.target.closest('tr'));
    if (code !== '') Keep();
  });
  Body().addEventListener('keydown', (event) => {
    const input = event.target;
    const atStart = input.selectionStart === 0 && input.selectionEnd === 0;
    const atEnd = input.selectionStart === input.value.length;
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], Enter: [1, 0] };
    if (event.key === 'ArrowLeft' && atStart) moves.ArrowLeft = [0, -1];
    if (event.key === 'ArrowRight' && atEnd) moves.ArrowRight = [0, 1];
    const move = moves[event.key];
    if (!move || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    Move(input, ...move);
  });
  Body().addEventListener('paste', (event) => {
    const text = event.clipboardData.getData('text/plain');
    if (!/[\t\n]/.test(text)) return;
    event.preventDefault();
    const start = event.target.closest('tr');
    const first = Inputs(start).indexOf(event.target);
    let leftOut = 0;
    PastedRows(text).forEach((cells, i) => {
      const row = Body().rows[start.sectionRowIndex + i] ?? AddRow();
      const inputs = Inputs(row);
      cells.forEach((cell, j) => {
        if (first + j < inputs.length) inputs[first + j].value = cell.trim();
        else ++leftOut;
      });
      Judge(row);
    });
    $('typedVerdict').textContent = leftOut ? Say('pasteLeftOut', leftOut) : Judge(start);
    if (code !== '') Keep();
  });
  const name = FileNames(teacher.module).answers;
  $('downloadTyped').textContent = Say('downloadTyped', name);
  $('downloadTyped').addEventListener('click', () => Download(TypedAnswersFile(teacher.module, code, TableRows()), name, 'text/csv'));
  $('markTyped').addEventListener('click', () => MarkBytes(name, TypedAnswersFile(teacher.module, code, TableRows())));
  $('addRow').addEventListener('click', () => Inputs(AddRow())[0].focus());
  $('forget').addEventListener('click', () => $('forgetBox').showModal());
  $('forgetBox').addEventListener('close', async () => {
    if ($('forgetBox').returnValue !== 'forget' || code === '') return;
    await ForgetRows(code);
    Fill([]);
    $('typedVerdict').textContent = Say('tableForgotten', code);
  });
  $('markCode').addEventListener('change', Open);
  await Open();
}
