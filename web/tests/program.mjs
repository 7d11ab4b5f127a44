// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil sees of the page and does on it, for the tests and the benchmarks.

// The crossing point of the exercise on screen, found from its two angle texts among the
// 210 that the program can pose: no two of them show the same pair of angles.
const byAngles = new Map();
for (let x = 0; x <= 20; ++x) {
  for (let y = 5; y <= 14; ++y) {
    const degrees = (rise, run) => (run === 0 ? 90 : Math.round((Math.atan(rise / run) * 180) / Math.PI));
    const key = `Draw BAC ${degrees(y, x)} degrees|Draw ABD ${degrees(y, 20 - x)} degrees`;
    if (byAngles.has(key)) throw new Error(`two crossing points show ${key}`);
    byAngles.set(key, { x, y });
  }
}

export async function crossing(page) {
  const key = await page.evaluate(() =>
    `${document.getElementById('lBAC').textContent}|${document.getElementById('lABD').textContent}`);
  return byAngles.get(key);
}

export const focused = (page) => page.evaluate(() => document.activeElement?.id || 'nothing');

export async function state(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      feedback: $('lFeedback').textContent,
      scores: [$('eDone').value, $('eRight').value, $('ePercentRt').value].join('/'),
      focus: document.activeElement?.id || 'nothing',
      x: $('eGuessX').value,
      y: $('eGuessY').value,
      check: $('buCheckAns').disabled ? 'check off' : 'check on',
      angles: `${$('lBAC').textContent}|${$('lABD').textContent}`,
    };
  });
}

export async function openBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('box');
    if (document.getElementById('veil').hidden || document.getElementById('boxOK').hidden) return null;
    return {
      caption: document.getElementById('boxCaption').textContent,
      text: document.getElementById('boxText').textContent,
      stop: !document.getElementById('boxStop').hidden,
    };
  });
}

// What the live region reads once it has read `expected`, or after a second, what it read
// last: an announcement waits a moment for the focus moves of its key or click.
export async function announced(page, expected) {
  const read = () => page.$eval('#announcer', (region) => region.textContent);
  for (let tries = 0; tries < 50; ++tries) {
    if ((await read()) === expected) return expected;
    await new Promise((done) => setTimeout(done, 20));
  }
  return read();
}

// Types into the focused control as a pupil would.
export async function type(page, text) {
  if (text) await page.keyboard.type(text);
}

// Puts both entries' texts in place: X by clicking into it and typing, then Y the same.
export async function answer(page, x, y) {
  for (const [id, text] of [['eGuessX', x], ['eGuessY', y]]) {
    await page.click(`#${id}`);
    await page.$eval(`#${id}`, (entry) => entry.select());
    await page.keyboard.press('Backspace');
    await type(page, text);
  }
}

// Closes an open box as a pupil would: with its button, Enter or Esc.
export async function closeBox(page, how = 'Enter') {
  await page.waitForSelector('#veil:not([hidden]) #boxOK:not([hidden])');
  if (how === 'OK') await page.click('#boxOK');
  else await page.keyboard.press(how);
}

// The miss text's distance when X is typed as `text` and the crossing point's X is `c`, Y
// being right: the typed X is stored as a 6-byte real (40 significant bits, ties away from
// zero), the distance is exact, and it is shown to a tenth, ties away from zero.
export function tenthOfRealDistance(c, text) {
  const [whole, fraction = ''] = text.split('.');
  let num = BigInt(whole + fraction);
  let den = 10n ** BigInt(fraction.length);
  // round to 40 bits: scale so that 2^39 <= num/den * 2^shift < 2^40
  let shift = 0n;
  while (num * 2n ** (shift > 0n ? shift : 0n) < den * 2n ** 39n * 2n ** (shift < 0n ? -shift : 0n)) ++shift;
  while (num * 2n ** (shift > 0n ? shift : 0n) >= den * 2n ** 40n * 2n ** (shift < 0n ? -shift : 0n)) --shift;
  const scaledNum = shift >= 0n ? num * 2n ** shift : num;
  const scaledDen = shift >= 0n ? den : den * 2n ** -shift;
  const significand = (2n * scaledNum + scaledDen) / (2n * scaledDen);
  // stored = significand / 2^shift
  num = significand;
  den = shift >= 0n ? 2n ** shift : 1n;
  if (shift < 0n) num *= 2n ** -shift;
  let distance = BigInt(c) * den - num;
  if (distance < 0n) distance = -distance;
  const tenths = (20n * distance + den) / (2n * den);
  return `${tenths / 10n}.${tenths % 10n}`;
}
