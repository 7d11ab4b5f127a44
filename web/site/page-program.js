// SPDX-License-Identifier: GPL-3.0-or-later
// The program (vorlane.wasm, loaded by vorlane.js) and the one way to call it.

import { callWithLengths } from './page-call.js';

export async function loadProgram() {
  const program = await createVorlane();
  const invoke = (name, returns, args) => callWithLengths(program, name, returns, args);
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
