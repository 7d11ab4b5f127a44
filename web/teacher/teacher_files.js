// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the teacher: downloaded under a name, or opened in the browser's own
// viewer to print. Nothing is sent anywhere: the bytes go from memory to a blob: address.

export function Download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

export function OpenToPrint(bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
  window.open(url, '_blank', 'noopener');
  setTimeout(() => URL.revokeObjectURL(url), 600_000);
}

export { NextTurn } from './next_turn.js';
