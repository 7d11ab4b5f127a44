// SPDX-License-Identifier: GPL-3.0-or-later
// Lays the window out in one column, as a narrow page does, while the places it was designed
// with cannot hold its texts: under a reader's own style of wider letters, words and lines,
// or a larger font.

const page = document.querySelector('main');
const client = document.getElementById('clientArea');
// Left out: a verdict's distance has no bound, and a long one is cut off at the designed
// places as it is on the desktop (in one column it wraps).
const feedback = document.getElementById('lFeedback');

// Whether every text is whole within its control, and every control within what holds it,
// at the designed places.
function designHolds() {
  page.style.setProperty('--reflow', 'off');
  return [client, ...client.querySelectorAll('.label, .panel, .button, .memo')].every((control) =>
    control === feedback || !control.checkVisibility() ||
    (control.scrollWidth <= control.clientWidth && control.scrollHeight <= control.clientHeight));
}

function lay() {
  page.style.setProperty('--reflow', designHolds() ? 'off' : 'on');
}

// Looked at again whenever the page's width or a text's size changes: the labels that fit
// their texts grow with the letters, and the instructions appear. Once a frame at most, after
// the sizes are known, so that laying out again does not set the observer off within it.
export function followTexts() {
  let pending = 0;
  const observer = new ResizeObserver(() => {
    if (!pending) pending = requestAnimationFrame(() => {
      pending = 0;
      lay();
    });
  });
  for (const part of [page, ...client.querySelectorAll('.label:not(.fixed), .memo')]) observer.observe(part);
}
