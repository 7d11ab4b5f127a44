// SPDX-License-Identifier: GPL-3.0-or-later
// The least a page can do for a key: Enter writes a line, or empties it, with no program.
'use strict';
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter') return;
  event.preventDefault();
  const line = document.getElementById('lFeedback');
  line.textContent = line.textContent ? '' : 'You are within 1.0 of the answer';
});
document.getElementById('buCheckAns').focus();
document.documentElement.dataset.ready = 'true';
