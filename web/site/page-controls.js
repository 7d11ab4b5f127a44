// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls that the program hears of by their ids.

// Those whose focus and keys the program is told of.
export const controls = new Set(['eGuessX', 'eGuessY', 'buCheckAns', 'buNext', 'buAboutOK']);
// Those whose clicks it is told of.
export const clickable = new Set(['buCheckAns', 'buNext', 'buAboutOK', 'Quit1', 'Help1']);
