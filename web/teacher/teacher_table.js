// SPDX-License-Identifier: GPL-3.0-or-later
// The typed table, as the desktop's "Mark answers…" window has it: a row per sheet of the
// set, numbered, with the pupil's name and X and Y of each exercise; each answer judged as
// it is typed by the same C++ as the report, its cells shaded and described, the verdict
// of the answer just left said politely; arrow keys between cells, Enter down, rows pasted
// from a spreadsheet at the cell pasted in; kept per set code in IndexedDB, and saved or
// marked as the set's answers file.
import { FileNames, JudgeRow, PastedCells, SetCounts, TypedAnswersFile } from './teacher_calls.js';
import { Download } from './teacher_files.js';
import { ForgetRows, KeepRows, KeptRows } from './teacher_store.js';
import { Say, SayN } from './teacher_texts.js';

const $ = (id) => document.getElementById(id);

const Body = () => $('typed').tBodies[0];
const Inputs = (row) => [...row.querySelectorAll('input')];
const RowCells = (row) => Inputs(row).map((input) => input.value);
const TableRows = () => [...Body().rows].map(RowCells);
const ExerciseOf = (column) => Math.floor((column - 1) / 2) + 1;

function Said(sheet, exercise, answer) {
  if (answer.slip === 'unanswered') return Say('rowUnanswered', sheet, exercise);
  return Say('rowVerdict', sheet, exercise, `${answer.verdict} (${answer.slip})`);
}

function Header(exercises) {
  const row = document.createElement('tr');
  const names = [Say('sheetHeader'), Say('nameHeader')];
  for (let exercise = 1; exercise <= exercises; ++exercise)
    names.push(Say('xHeader', exercise), Say('yHeader', exercise));
  row.append(...names.map((name) => {
    const head = document.createElement('th');
    head.scope = 'col';
    head.textContent = name;
    return head;
  }));
  return row;
}

function NewRow(sheet, exercises, cells) {
  const row = document.createElement('tr');
  const number = document.createElement('th');
  number.scope = 'row';
  number.textContent = String(sheet);
  row.append(number);
  for (let column = 0; column <= 2 * exercises; ++column) {
    const cell = document.createElement('td');
    const input = document.createElement('input');
    input.value = cells[column] ?? '';
    input.autocomplete = 'off';
    const exercise = ExerciseOf(column);
    input.setAttribute('aria-label', column === 0 ? Say('nameLabel', sheet)
      : Say(column % 2 ? 'xLabel' : 'yLabel', exercise, sheet));
    const judgement = document.createElement('span');
    judgement.className = 'judgement';
    judgement.setAttribute('aria-hidden', 'true');
    cell.append(input, judgement);
    row.append(cell);
  }
  return row;
}

export async function WireTable(teacher, MarkBytes) {
  let code = '';
  let judged = [];
  const Judge = (row) => {
    const sheet = row.sectionRowIndex + 1;
    const result = JudgeRow(teacher.module, { code, sheet, cells: RowCells(row), separator: teacher.separator });
    judged[sheet - 1] = result;
    Inputs(row).slice(1).forEach((input, i) => {
      const answer = result.answers[Math.floor(i / 2)];
      const said = answer.slip === 'unanswered' ? '' : `${answer.verdict} (${answer.slip})`;
      input.parentElement.className = answer.shade ? `shade-${answer.shade}` : '';
      input.title = said;
      input.nextSibling.textContent = answer.slip === 'unanswered' ? ''
        : i % 2 === 0 ? answer.slip : answer.distance && Say('within', answer.distance);
    });
  };
  // What the desktop tells of its current cell: the sheet's sum at the name, else the answer's.
  const Told = (input) => {
    const row = input.closest('tr');
    const sheet = row.sectionRowIndex + 1;
    const column = Inputs(row).indexOf(input);
    const result = judged[sheet - 1];
    if (column === 0) {
      return Say('rowSum', sheet, SayN('rightCount', result.right, result.right),
        SayN('doneCount', result.done, result.done));
    }
    return Said(sheet, ExerciseOf(column), result.answers[ExerciseOf(column) - 1]);
  };
  const Keep = () => KeepRows(code, { rows: TableRows() });
  const Fill = (pupils, exercises, rows) => {
    $('typed').tHead.replaceChildren(Header(exercises));
    Body().replaceChildren(...Array.from({ length: pupils }, (_, i) => NewRow(i + 1, exercises, rows[i] ?? [])));
    judged = [];
    for (const row of Body().rows) Judge(row);
  };
  const Open = async () => {
    const typed = $('markCode').value.trim();
    const counts = typed === '' ? { error: '' } : SetCounts(teacher.module, typed);
    const known = counts.error === undefined;
    code = known ? typed : '';
    for (const id of ['forget', 'markTyped', 'downloadTyped']) $(id).disabled = !known;
    const kept = known ? await KeptRows(code) : undefined;
    const rows = Array.isArray(kept?.rows) ? kept.rows : [];
    if (known) Fill(counts.pupils, counts.exercises, rows);
    else {
      $('typed').tHead.replaceChildren();
      Body().replaceChildren();
    }
    $('typed').dataset.code = code;
    if (rows.length) $('typedVerdict').textContent = SayN('tableRestored', rows.length, code, rows.length);
  };
  const Move = (input, down, across) => {
    const row = input.closest('tr');
    const column = Inputs(row).indexOf(input);
    const target = Body().rows[row.sectionRowIndex + down] ?? row;
    const inputs = Inputs(target);
    inputs[Math.min(Math.max(column + across, 0), inputs.length - 1)].focus();
  };

  Body().addEventListener('input', (event) => {
    Judge(event.target.closest('tr'));
    Keep();
  });
  Body().addEventListener('change', (event) => {
    $('typedVerdict').textContent = Told(event.target);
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
    PastedCells(teacher.module, text).forEach((cells, i) => {
      const row = Body().rows[start.sectionRowIndex + i];
      const inputs = row ? Inputs(row) : [];
      cells.forEach((cell, j) => {
        if (first + j < inputs.length) inputs[first + j].value = cell;
        else if (cell !== '') ++leftOut;
      });
      if (row) Judge(row);
    });
    $('typedVerdict').textContent = leftOut ? SayN('pasteLeftOut', leftOut, leftOut) : Told(event.target);
    Keep();
  });
  const name = FileNames(teacher.module).answers;
  const Typed = () => TypedAnswersFile(teacher.module, code, TableRows(), teacher.separator, $('language').value);
  $('downloadTyped').textContent = Say('downloadTyped', name);
  $('downloadTyped').addEventListener('click', () => Download(Typed(), name, 'text/csv'));
  $('markTyped').addEventListener('click', () => MarkBytes(name, Typed()));
  $('forget').addEventListener('click', () => $('forgetBox').showModal());
  $('forgetBox').addEventListener('close', async () => {
    if ($('forgetBox').returnValue !== 'forget' || code === '') return;
    await ForgetRows(code);
    const counts = SetCounts(teacher.module, code);
    Fill(counts.pupils, counts.exercises, []);
    $('typedVerdict').textContent = Say('tableForgotten', code);
  });
  $('markCode').addEventListener('change', Open);
  await Open();
}
