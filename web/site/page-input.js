// SPDX-License-Identifier: GPL-3.0-or-later
// Carries the page's events to the program: keys, clicks, focus moves and typing. It decides
// nothing itself.
import { clickable, controls } from './page-controls.js';
import { keyArguments } from './page-program.js';

const $ = (id) => document.getElementById(id);

export function listen(program, screen) {
  const run = (name, ...args) => screen.run(program.call(name, ...args));
  const focusedId = () => (controls.has(document.activeElement.id) ? document.activeElement.id : '');

  document.addEventListener('keydown', (event) => {
    if (screen.boxOpen) {
      const judged = program.number('vorlane_box_key_down', ...keyArguments(event));
      if (judged & 1) event.preventDefault();
      if (judged & 2) screen.closeBox();
      return;
    }
    if (screen.ended) return;
    if (run('vorlane_key_down', focusedId(), ...keyArguments(event))) event.preventDefault();
  }, true);

  document.addEventListener('keyup', (event) => {
    if (screen.boxOpen || screen.ended) return;
    run('vorlane_key_up', focusedId(), ...keyArguments(event));
  }, true);

  for (const id of clickable) $(id).addEventListener('click', () => run('vorlane_click', id));
  // The menu, and the window's face between the controls, leave the focus where it is.
  $('Form1').addEventListener('mousedown', (event) => {
    if (!event.target.closest('input:not(:disabled), button.button')) event.preventDefault();
  });

  document.addEventListener('focusin', (event) => {
    const reason = screen.reasonFor(event.target);
    if (controls.has(event.target.id)) run('vorlane_focus_in', event.target.id, reason);
  });
  document.addEventListener('focusout', (event) => {
    if (controls.has(event.target.id)) run('vorlane_left', event.target.id);
  });
  window.addEventListener('blur', () => {
    screen.windowLeft();
    run('vorlane_keyboard_lost');
  });

  for (const id of ['eGuessX', 'eGuessY']) {
    $(id).addEventListener('input', () => run('vorlane_typed', id, $(id).value));
  }

  $('boxOK').addEventListener('click', () => {
    if (screen.boxOpen) screen.closeBox();
  });
  $('startAgain').addEventListener('click', () => location.reload());
}
