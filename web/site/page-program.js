// SPDX-License-Identifier: GPL-3.0-or-later
// The program (vorlane.wasm, loaded by vorlane.js) and the one way to call it.

export async function loadProgram() {
  const program = await createVorlane();
  const types = (args) => args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
  return {
    // A function that answers the page's commands as JSON.
    call: (name, ...args) => program.ccall(name, 'string', types(args), args),
    // One that answers a number.
    number: (name, ...args) => program.ccall(name, 'number', types(args), args),
  };
}

// A KeyboardEvent as the program reads keys.
export const keyArguments = (event) => [event.key, event.code, event.shiftKey ? 1 : 0,
  event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0, event.metaKey ? 1 : 0, event.repeat ? 1 : 0];
