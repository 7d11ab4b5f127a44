// SPDX-License-Identifier: GPL-3.0-or-later
// The program (vorlane.wasm, loaded by vorlane.js) and the one way to call it.

export async function loadProgram() {
  const program = await createVorlane();
  const encoder = new TextEncoder();
  // Each text goes in as its UTF-8 bytes and their count: ccall's own texts end at their
  // first NUL, and a pupil may paste one (docs/architecture.md, "The page's command protocol").
  const invoke = (name, returns, args) => {
    const held = [];
    const words = args.flatMap((arg) => {
      if (typeof arg !== 'string') return [arg];
      const bytes = encoder.encode(arg);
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
  };
  return {
    // A function that answers the page's commands as JSON.
    call: (name, ...args) => invoke(name, 'string', args),
    // One that answers a number.
    number: (name, ...args) => invoke(name, 'number', args),
  };
}

// A KeyboardEvent as the program reads keys.
export const keyArguments = (event) => [event.key, event.code, event.shiftKey ? 1 : 0,
  event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0, event.metaKey ? 1 : 0, event.repeat ? 1 : 0];
