// SPDX-License-Identifier: GPL-3.0-or-later
// Calling a function of a WebAssembly program built by emscripten, for the pupil's page and
// the teacher's: each text or byte array goes in as a pointer to its bytes and their count,
// null or undefined as a count of -1 (not given), a number as it is. ccall's own texts end
// at their first NUL, and a pasted entry or cell may hold one (docs/architecture.md, "The
// page's command protocol").

const encoder = new TextEncoder();

export function callWithLengths(program, name, returns, args) {
  const held = [];
  const words = args.flatMap((arg) => {
    if (arg === null || arg === undefined) return [0, -1];
    if (typeof arg === 'number') return [arg];
    const bytes = typeof arg === 'string' ? encoder.encode(arg) : arg;
    const at = program._malloc(Math.max(bytes.length, 1));
    program.HEAPU8.set(bytes, at);
    held.push(at);
    return [at, bytes.length];
  });
  try {
    return program.ccall(name, returns, words.map(() => 'number'), words);
  } finally {
    for (const at of held) program._free(at);
  }
}
