// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls that the program hears of by their ids, as the markup written from
// the window's design holds them.

const ids = (selector) => new Set([...document.querySelectorAll(selector)].map((element) => element.id));

// Those whose focus and keys the program is told of: the ones that take the focus.
export const controls = ids('#clientArea input:not([disabled]), #clientArea button');
// Those whose clicks it is told of.
export const clickable = ids('#Form1 button');
