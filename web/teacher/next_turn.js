// SPDX-License-Identifier: GPL-3.0-or-later
// Yields to the event loop, so that the page repaints when a frame is due and stays
// answerable. A message, not a timer: a timer set again and again from timers waits at
// least 4 ms each time, which hundreds of turns in a large set add up to a second.
export function NextTurn() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
