// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition in the system's Chromium, driven as a pupil drives it: keys and clicks.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { openProgram, startBrowser } from './browser.mjs';
import {
  announced, answer, closeBox, crossing, focused, openBox, state, tenthOfRealDistance, type,
} from './program.mjs';

// The window's design, which the build writes the page's window from.
const kDesign = new URL('../../build-web/wasm/page/form1_design.json', import.meta.url);
const kHit = 'Right! Well Done!!';
const kNotANumber = "Your X or Y isn't a number.";
const kNotice = '"Right" refers to done right on first attempt!';
const within = (distance) => `You are within ${distance} of the answer`;

let chromium;
before(async () => {
  chromium = await startBrowser();
});
after(async () => {
  await chromium?.close();
});

// A fresh program; at the end of the test, nothing may have been written to the console.
async function program(t) {
  const opened = await openProgram(chromium.browser, chromium.url);
  t.after(async () => {
    if (!opened.page.isClosed()) await opened.page.close();
  });
  // The browser reports the one refusal that a test asks for, of a picture from elsewhere.
  opened.checkConsole = () =>
    assert.deepEqual(opened.problems.filter((problem) => !problem.includes('example.invalid')), []);
  return opened;
}

// What the live region holds once the moment of the last key or click has passed.
async function silentAfterTheMoment(page) {
  await new Promise((done) => setTimeout(done, 400));
  return page.$eval('#announcer', (region) => region.textContent);
}

// A typed X whose distance from the crossing point shows one tenth when X is stored as a
// 6-byte real, and another when it is stored as a double.
function xThatNeedsTheSixByteReal(cx) {
  for (const fraction of ['05', '45', '55', '95', '15', '35', '65', '85', '25', '75']) {
    const text = `${cx}.${fraction}`;
    const asDouble = (Math.round((Number(text) - cx) * 10) / 10).toFixed(1);
    if (tenthOfRealDistance(cx, text) !== asDouble) return text;
  }
  throw new Error(`no such entry for ${cx}`);
}

describe('the window', () => {
  test('starts with every text of the desktop window and the focus in X', async (t) => {
    const { page, checkConsole } = await program(t);
    const texts = await page.evaluate(() => {
      const read = (id) => {
        const element = document.getElementById(id);
        return element instanceof HTMLInputElement ? element.value : element.textContent;
      };
      return Object.fromEntries(['Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label7',
        'laDoneText', 'laRightText', 'laPercentRtText', 'buCheckAns', 'buNext', 'lFeedback', 'Quit1',
        'Help1', 'eGuessX', 'eGuessY'].map((id) => [id, read(id)]));
    });
    assert.deepEqual(texts, {
      Label1: 'Draw the two angles on the sheet provided... or try to imagine them!',
      Label2: 'Then enter the coordinates of the point where the lines',
      Label3: 'you have drawn cross.',
      Label4: 'I think they cross at . . . . .',
      Label5: 'X=',
      Label6: 'Y=',
      Label7: '(A is at 0,0 and B is at 20,0)',
      laDoneText: 'Done',
      laRightText: 'Right',
      laPercentRtText: '% Right',
      buCheckAns: 'Click here when you have entered X and Y values',
      buNext: 'Click for next',
      lFeedback: 'Welcome!',
      Quit1: 'Quit',
      Help1: 'Help',
      eGuessX: '',
      eGuessY: '',
    });
    assert.equal(await page.title(), 'Vorlane - protractor and coordinates practice - ver 3 Apr 00');
    // Only its own files, and WebAssembly, whatever the server says.
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(policy, /^default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; /);
    assert.doesNotMatch(policy, /unsafe-inline|https?:|\*/);
    const blocked = await page.evaluate(() => new Promise((done) => {
      document.addEventListener('securitypolicyviolation', (event) => done(event.violatedDirective), { once: true });
      const image = document.createElement('img');
      image.src = 'http://example.invalid/picture.png';
      document.body.append(image);
    }));
    assert.equal(blocked, 'img-src');
    const now = await state(page);
    assert.equal(now.scores, '0/0/0');
    assert.equal(now.focus, 'eGuessX');
    assert.match(now.angles, /^Draw BAC \d+ degrees\|Draw ABD \d+ degrees$/);
    assert.ok(await crossing(page), 'the angles are those of a crossing point');
    // Each control where it was designed, within the window's client area.
    const places = await page.evaluate(() => {
      const client = document.getElementById('clientArea').getBoundingClientRect();
      return Object.fromEntries(['lFeedback', 'buCheckAns', 'buNext', 'eGuessX', 'eDone'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [id, [r.left - client.left, r.top - client.top, r.width, r.height]];
      }));
    });
    assert.deepEqual(places, {
      lFeedback: [64, 328, 249, 25],
      buCheckAns: [64, 280, 385, 33],
      buNext: [328, 328, 121, 33],
      eGuessX: [216 + 40, 168 + 48, 57, 24],
      eDone: [24 + 16, 200 + 32, 32, 24],
    });
    checkConsole();
  });

  test('every control is where the window\'s design puts it, in what holds it, and nothing else is', async (t) => {
    const { page, checkConsole } = await program(t);
    const design = JSON.parse(await readFile(kDesign, 'utf8'));
    await page.click('#Help1');  // shows what is hidden at start
    const shown = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#Form1 [id]')]
      .map((element) => {
        const r = element.getBoundingClientRect();
        const holder = element.parentElement;
        const h = holder.getBoundingClientRect();
        return [element.id, { parent: holder.id, place: [r.left - h.left, r.top - h.top, r.width, r.height], room: [h.width, h.height] }];
      })));
    // The page's own: the client area and the announcer.
    assert.deepEqual(Object.keys(shown).filter((id) => !design.some((control) => control.name === id)).sort(),
      ['announcer', 'clientArea']);
    for (const control of design) {
      const seen = shown[control.name];
      assert.ok(seen, control.name);
      if (control.kind === 'main menu' || control.kind === 'menu entry') {
        assert.equal(seen.parent, control.parent || 'Form1', control.name);
        continue;
      }
      const [left, top] = control.movedTo ?? control.place;
      let expected = control.sized ? [left, top, control.place[2], control.place[3]] : [left, top];
      if (control.fillsClient) expected = [0, 0, ...seen.room];
      assert.deepEqual({ parent: seen.parent, place: seen.place.slice(0, expected.length) },
        { parent: control.parent || 'clientArea', place: expected }, control.name);
    }
    checkConsole();
  });

  // The judged cases of the desktop window, each from a fresh start with the entries typed and
  // the check button clicked; the crossing point is the one on screen.
  const cases = [
    { name: 'hit', x: (c) => `${c.x}`, y: (c) => `${c.y}`, feedback: kHit, scores: '1/1/100', focus: 'buNext', notice: 'Enter' },
    { name: 'point zero and exponent', x: (c) => `${c.x}.0`, y: (c) => `${c.y / 10}e1`, feedback: kHit, scores: '1/1/100', focus: 'buNext', notice: 'Escape' },
    { name: 'blanks and plus', x: (c) => `  ${c.x}  `, y: (c) => `+${c.y}`, feedback: kHit, scores: '1/1/100', focus: 'buNext', notice: 'OK' },
    // Y is 5 or more: the added 10^-12 is below half of a 6-byte real's last bit there.
    { name: 'rounds to the same real', x: (c) => `${c.x}`, y: (c) => `${c.y}.000000000001`, feedback: kHit, scores: '1/1/100', focus: 'buNext', notice: 'Enter' },
    { name: 'just off', x: (c) => `${c.x + 0.01}`, y: (c) => `${c.y}`, feedback: within('0.0'), scores: '0/0/0', focus: 'eGuessX' },
    { name: 'three and four off', x: (c) => `${c.x + 3}`, y: (c) => `${c.y + 4}`, feedback: within('5.0'), scores: '0/0/0', focus: 'eGuessX' },
    { name: 'a tie rounds up', x: (c) => `${c.x + 12.25}`, y: (c) => `${c.y}`, feedback: within('12.3'), scores: '0/0/0', focus: 'eGuessX' },
    { name: 'the tenth of a 6-byte real', x: (c) => xThatNeedsTheSixByteReal(c.x), y: (c) => `${c.y}`, feedback: (c) => within(tenthOfRealDistance(c.x, xThatNeedsTheSixByteReal(c.x))), scores: '0/0/0', focus: 'eGuessX' },
    { name: 'x empty', x: () => '', y: (c) => `${c.y}`, feedback: kNotANumber, scores: '0/0/0', focus: 'buNext' },
    { name: 'y letters', x: () => '5', y: () => 'abc', feedback: kNotANumber, scores: '0/0/0', focus: 'buNext' },
    { name: 'a comma while the point is the separator', x: (c) => `${c.x},0`, y: (c) => `${c.y}`, feedback: kNotANumber, scores: '0/0/0', focus: 'buNext' },
    { name: 'too large', x: () => '1e39', y: (c) => `${c.y}`, feedback: kNotANumber, scores: '0/0/0', focus: 'buNext' },
    { name: 'greeting', x: () => '999', y: () => '999', feedback: 'Thank you Zorvan!', scores: '0/0/0', focus: 'eGuessX' },
  ];
  for (const c of cases) {
    test(`judges: ${c.name}`, async (t) => {
      const { page, checkConsole } = await program(t);
      const point = await crossing(page);
      await answer(page, c.x(point), c.y(point));
      await page.click('#buCheckAns');
      if (c.notice) {
        assert.deepEqual(await openBox(page), { caption: 'vorlane', text: kNotice, stop: false });
        // The box holds back what follows it: the Done field is written once it is closed.
        assert.equal((await state(page)).scores, '0/1/0');
        await closeBox(page, c.notice);
        assert.equal(await openBox(page), null);
      }
      const now = await state(page);
      const feedback = typeof c.feedback === 'function' ? c.feedback(point) : c.feedback;
      assert.equal(now.feedback, feedback);
      assert.equal(now.scores, c.scores);
      assert.equal(now.focus, c.focus);
      assert.equal(now.check, feedback === kHit ? 'check off' : 'check on');
      assert.equal(await openBox(page), null);
      // A miss's verdict is told as X takes the focus back, as its description, and not
      // through the live region; any other verdict is announced, with the score after a hit.
      const miss = c.focus === 'eGuessX';
      const told = feedback === kHit ? `${kHit} Done 1, Right 1, % Right 100` : feedback;
      assert.equal(miss ? await silentAfterTheMoment(page) : await announced(page, told), miss ? '' : told);
      assert.equal(await page.$eval('#eGuessX', (x) => x.getAttribute('aria-description')), miss ? feedback : '');
      checkConsole();
    });
  }

  // A pasted X with a control character in it, right but for that: not a number, as on the
  // desktop; a NUL too, which once ended the text as it crossed into the program.
  const pasted = [
    { name: 'a NUL inside', x: (c) => `${c.x}\0abc` },
    { name: 'a NUL at the end', x: (c) => `${c.x}\0` },
    { name: 'a start of heading', x: (c) => `${c.x}\x01` },
    { name: 'a tab inside', x: (c) => `${c.x}\t0` },
    { name: 'a delete', x: (c) => `${c.x}\x7f` },
  ];
  for (const c of pasted) {
    test(`judges a pasted X with ${c.name}: not a number`, async (t) => {
      const { page, checkConsole } = await program(t);
      const point = await crossing(page);
      await answer(page, '', `${point.y}`);
      await page.click('#eGuessX');
      await page.keyboard.sendCharacter(c.x(point));
      assert.equal((await state(page)).x, c.x(point), 'the entry holds what was pasted');
      await page.click('#buCheckAns');
      const now = await state(page);
      assert.deepEqual([now.feedback, now.scores, now.focus], [kNotANumber, '0/0/0', 'buNext']);
      checkConsole();
    });
  }

  test('an overflowing distance shows the error box and judges nothing', async (t) => {
    const { page, checkConsole } = await program(t);
    await type(page, '1E38');
    await page.keyboard.press('Enter');
    await type(page, '1.5E38');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    assert.deepEqual(await openBox(page), { caption: 'Vorlane', text: 'Floating point overflow.', stop: true });
    // Modal: a click on the window behind reaches nothing.
    await page.mouse.click(5, 5);
    assert.ok(await openBox(page));
    const centre = await page.$eval('#box', (box) => {
      const r = box.getBoundingClientRect();
      return [Math.round(r.left + r.width / 2 - innerWidth / 2), Math.round(r.top + r.height / 2 - innerHeight / 2)];
    });
    assert.ok(Math.abs(centre[0]) <= 1 && Math.abs(centre[1]) <= 1, `the box is centred: ${centre}`);
    await closeBox(page, 'Escape');
    const now = await state(page);
    assert.deepEqual([now.feedback, now.scores, now.focus], ['', '0/0/0', 'buNext']);

    const point = await crossing(page);
    await answer(page, `${point.x}`, `${point.y}`);
    await page.click('#buCheckAns');  // the program carries on
    await closeBox(page);
    assert.equal((await state(page)).feedback, kHit);
    checkConsole();
  });

  test('a whole exercise from the keyboard, then Enter for the next', async (t) => {
    const { page, checkConsole } = await program(t);
    const point = await crossing(page);
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'eGuessX');  // X is empty
    await type(page, `${point.x}`);
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'eGuessY');
    await type(page, `${point.y}`);
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'buCheckAns');
    assert.equal((await state(page)).feedback, '');
    await page.keyboard.press('Enter');
    await closeBox(page, 'Enter');
    let now = await state(page);
    assert.deepEqual([now.feedback, now.scores, now.focus, now.check], [kHit, '1/1/100', 'buNext', 'check off']);

    await page.keyboard.press('Enter');  // the next exercise; the release finds X empty
    now = await state(page);
    assert.deepEqual([now.feedback, now.scores, now.focus, now.check, now.x, now.y],
      ['', '1/1/100', 'eGuessX', 'check on', '', '']);
    checkConsole();
  });

  test('a miss judged with Enter moves on to Y, and a hit then counts done only', async (t) => {
    const { page, checkConsole } = await program(t);
    const point = await crossing(page);
    await type(page, `${point.x + 1}`);
    await page.keyboard.press('Enter');
    await type(page, `${point.y}`);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    let now = await state(page);
    assert.deepEqual([now.feedback, now.focus, now.x], [within('1.0'), 'eGuessY', `${point.x + 1}`]);

    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), 'eGuessX');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await type(page, `${point.x}`);
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Enter');
    // The page under the box comes back with it; the miss must not be read out again.
    assert.equal(await page.$eval('#announcer', (region) => region.textContent), '');
    await closeBox(page);
    now = await state(page);
    assert.deepEqual([now.feedback, now.scores], [kHit, '1/0/0']);
    checkConsole();
  });

  test('after a hit, Enter in Y does nothing and only Click for next goes on', async (t) => {
    const { page, checkConsole } = await program(t);
    const point = await crossing(page);
    await answer(page, `${point.x}`, `${point.y}`);
    await page.click('#buCheckAns');
    await closeBox(page);
    await page.click('#eGuessY');
    await page.keyboard.press('Enter');
    let now = await state(page);
    assert.deepEqual([now.focus, now.feedback, now.check], ['eGuessY', kHit, 'check off']);
    await page.click('#buNext');
    now = await state(page);
    assert.deepEqual([now.focus, now.feedback, now.check, now.scores], ['eGuessX', '', 'check on', '1/1/100']);
    checkConsole();
  });

  // Meta counts as a shift key, as Shift, Control and Alt do: the window treats them alike.
  for (const modifier of ['Shift', 'Control', 'Alt', 'Meta']) {
    test(`Enter with ${modifier} held on a button clicks nothing`, async (t) => {
      const { page, checkConsole } = await program(t);
      await type(page, '3');
      await page.focus('#buNext');
      await page.keyboard.down(modifier);
      await page.keyboard.press('Enter');
      await page.keyboard.up(modifier);
      const now = await state(page);
      assert.deepEqual([now.focus, now.x, now.scores], ['buNext', '3', '0/0/0']);
      assert.equal(await page.$eval('#veil', (veil) => veil.hidden), true);
      checkConsole();
    });
  }

  test('Click for next at once counts the exercise as done, after the notice', async (t) => {
    const { page, checkConsole } = await program(t);
    await type(page, '3');
    await page.click('#buNext');
    assert.deepEqual(await openBox(page), { caption: 'vorlane', text: kNotice, stop: false });
    // Until the notice is closed, the entries are empty and the old feedback is still shown.
    let now = await state(page);
    assert.deepEqual([now.x, now.feedback, now.scores], ['', 'Welcome!', '0/0/0']);
    await closeBox(page, 'OK');
    now = await state(page);
    assert.deepEqual([now.x, now.feedback, now.scores, now.focus], ['', '', '1/0/0', 'eGuessX']);
    checkConsole();
  });

  test('entering an entry puts the caret after its text', async (t) => {
    const { page, checkConsole } = await program(t);
    await type(page, '12345');
    await page.keyboard.press('Tab');
    await type(page, '678');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    const caret = await page.$eval('#eGuessX', (e) => [e.selectionStart, e.selectionEnd]);
    assert.deepEqual(caret, [5, 5]);
    await type(page, '9');
    assert.equal((await state(page)).x, '123459');
    checkConsole();
  });
});

describe('on a tablet', () => {
  test('taps work, the whole window fits a narrow screen, and the entries ask for digits', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.setViewport({ width: 390, height: 700, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const point = await crossing(page);
    await page.tap('#eGuessX');
    await type(page, `${point.x}`);
    await page.tap('#eGuessY');
    await type(page, `${point.y + 3}`);
    await page.tap('#buCheckAns');
    const now = await state(page);
    assert.deepEqual([now.feedback, now.focus], [within('3.0'), 'eGuessX']);
    const fits = await page.$eval('#Form1', (w) => w.getBoundingClientRect().right <= innerWidth);
    assert.ok(fits, 'the window fits the screen');
    const keyboards = await page.$$eval('#eGuessX, #eGuessY', (entries) => entries.map((e) => e.inputMode));
    assert.deepEqual(keyboards, ['decimal', 'decimal']);
    checkConsole();
  });
});

// Held down, Enter repeats its press and is released once: that must do what one tap does.
describe('a held Enter', () => {
  const places = {
    'X with text': async (page) => type(page, '7'),
    'empty X': async () => {},
    Y: async (page) => {
      await type(page, '7');
      await page.keyboard.press('Enter');
      await type(page, '10');
    },
    'check, for a hit': async (page, point) => {
      await type(page, `${point.x}`);
      await page.keyboard.press('Enter');
      await type(page, `${point.y}`);
      await page.keyboard.press('Enter');
    },
    'check, for a miss': async (page, point) => {
      await type(page, `${point.x + 1}`);
      await page.keyboard.press('Enter');
      await type(page, `${point.y}`);
      await page.keyboard.press('Enter');
    },
    'Click for next, after not a number': async (page) => {
      await type(page, 'abc');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');
    },
  };
  for (const [place, reach] of Object.entries(places)) {
    test(`does what a tap does: ${place}`, async (t) => {
      const outcomes = [];
      for (const hold of [false, true]) {
        const { page, checkConsole } = await program(t);
        const point = await crossing(page);
        await reach(page, point);
        await page.keyboard.down('Enter');
        if (hold) for (let i = 0; i < 12; ++i) await page.keyboard.down('Enter');  // repeats
        // A box that came up is still up: the repeats did not close it unseen.
        const box = await openBox(page);
        await page.keyboard.up('Enter');
        if (box) await closeBox(page);
        const now = await state(page);
        // Both runs start from exercises of their own: what is compared is what happened.
        outcomes.push({
          feedback: now.feedback,
          scores: now.scores,
          focus: now.focus,
          check: now.check,
          entries: [now.x, now.y].map((text) => (text ? 'kept' : 'empty')),
          box: box?.text ?? null,
        });
        checkConsole();
        await page.close();
      }
      assert.deepEqual(outcomes[1], outcomes[0]);
    });
  }
});

describe('the instructions and the menu', () => {
  test('Help shows and announces the instructions over the window, Okay hides them', async (t) => {
    const { page, checkConsole } = await program(t);
    await type(page, '4');
    await page.click('#Help1');
    const memo = await page.$eval('#mAbout', (m) => ({ text: m.textContent, shown: !m.hidden, box: m.getBoundingClientRect().toJSON() }));
    const lines = memo.text.split('\n');
    assert.equal(lines.length, 12);
    assert.equal(lines[0], '  A program to help users practice protractor and coordinate skills.');
    assert.equal(lines[1], '');
    assert.equal(lines[8], '  The other arms of the angles will cross. User  must read enter the');
    assert.equal(lines[11], '  that point is to where the lines should have crossed.');
    const client = await page.$eval('#clientArea', (c) => c.getBoundingClientRect().toJSON());
    assert.deepEqual([memo.box.left, memo.box.top, memo.box.width, memo.box.height],
      [client.left, client.top, client.width, client.height]);
    const okay = await page.$eval('#buAboutOK', (b) => ({ text: b.textContent, shown: !b.hidden }));
    assert.deepEqual(okay, { text: 'Okay', shown: true });
    assert.equal(await announced(page, memo.text), memo.text);
    // The covered entry keeps the focus, and keys still reach it.
    assert.equal(await focused(page), 'eGuessX');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'eGuessY');

    await page.$eval('#announcer > p', (line) => { line.dataset.read = 'yes'; });
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyH');  // Help again: nothing new, but read again
    await page.keyboard.up('Alt');
    assert.equal(await page.$eval('#mAbout', (m) => !m.hidden), true);
    await page.waitForFunction(() => !document.querySelector('#announcer > p').dataset.read, { timeout: 2000 });
    assert.equal(await page.$eval('#announcer', (r) => r.textContent), memo.text);
    await page.click('#buAboutOK');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('mAbout').hidden,
      document.getElementById('buAboutOK').hidden]), [true, true]);
    assert.equal(await focused(page), 'nothing');
    // Nothing has the focus, which a pupil who cannot see the window is told, and told again
    // when typing goes nowhere.
    const closed = 'Instructions closed. Press Tab to go back to X.';
    assert.equal(await announced(page, closed), closed);
    await type(page, '7');
    assert.equal(await announced(page, 'Press Tab to go back to X.'), 'Press Tab to go back to X.');
    assert.equal(await focused(page), 'nothing');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'eGuessX');
    const now = await state(page);
    assert.deepEqual([now.x, now.scores, now.feedback], ['4', '0/0/0', 'Welcome!']);
    checkConsole();
  });

  test('Quit ends the program and offers to start again', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.click('#Quit1');
    const shown = await page.evaluate(() => ({
      window: !document.getElementById('Form1').hidden,
      ended: document.getElementById('endedText').textContent,
      again: document.activeElement.textContent,
    }));
    assert.deepEqual(shown, { window: false, ended: 'Vorlane has ended.', again: 'Start Vorlane again' });
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    await page.waitForSelector('html[data-ready]');
    const now = await state(page);
    assert.deepEqual([now.feedback, now.scores, now.focus], ['Welcome!', '0/0/0', 'eGuessX']);
    checkConsole();
  });
});

describe('accessibility', () => {
  test('the controls have the desktop names and descriptions, and the verdict is live', async (t) => {
    const { page, checkConsole } = await program(t);
    const client = await page.createCDPSession();
    const tree = async () => {
      const { nodes } = await client.send('Accessibility.getFullAXTree');
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      return nodes.filter((n) => !n.ignored).map((n) => ({
        role: n.role?.value,
        text: (n.childIds ?? []).map((id) => byId.get(id)?.name?.value ?? '').join(''),
        name: n.name?.value ?? '',
        description: n.description?.value ?? '',
        live: n.properties?.find((p) => p.name === 'live')?.value.value,
      }));
    };
    const find = (nodes, role, name) => nodes.find((n) => n.role === role && n.name === name);
    let nodes = await tree();
    const angles = (await state(page)).angles.replace('|', ', ');
    // As on the desktop, a score of nothing yet has nothing to tell: it is told once it changes.
    for (const name of ['X', 'Y']) assert.equal(find(nodes, 'textbox', name)?.description, `${angles}.`);
    for (const name of ['Done', 'Right', '% Right']) assert.ok(find(nodes, 'textbox', name), name);
    for (const name of ['Click here when you have entered X and Y values', 'Click for next']) {
      assert.ok(find(nodes, 'button', name), name);
    }
    for (const name of ['Quit', 'Help']) assert.ok(find(nodes, 'menuitem', name), name);
    assert.ok(find(nodes, 'group', 'Score'));
    assert.ok(find(nodes, 'group', 'Your answer'));
    assert.equal(nodes.find((n) => n.description === 'Feedback')?.text, 'Welcome!');
    assert.equal(nodes.find((n) => n.role === 'status')?.live, 'polite');

    await page.click('#buCheckAns');
    nodes = await tree();
    const status = nodes.findIndex((n) => n.role === 'status');
    assert.ok(nodes.slice(status).some((n) => n.name === kNotANumber), 'the verdict is in the live region');
    checkConsole();
  });

  // Not the browser's modal dialog, which a screen reader reads once more each time the
  // browser reports it added: one alert dialog over a page that nothing reaches.
  test('a box is one alert dialog, named and described, over a page that nothing reaches', async (t) => {
    const { page, checkConsole } = await program(t);
    const client = await page.createCDPSession();
    const shown = async () => (await client.send('Accessibility.getFullAXTree')).nodes
      .filter((n) => !n.ignored).map((n) => `${n.role?.value}: ${n.name?.value ?? ''}`);
    await type(page, '3');
    await page.click('#buNext');
    assert.equal(await page.evaluate(() => document.querySelectorAll(':modal').length), 0);
    const nodes = (await client.send('Accessibility.getFullAXTree')).nodes.filter((n) => !n.ignored);
    const boxes = nodes.filter((n) => n.role?.value === 'alertdialog');
    assert.deepEqual(boxes.map((n) => [n.name?.value, n.description?.value]), [['vorlane', kNotice]]);
    assert.ok(!(await shown()).includes('button: Click for next'), 'the page behind is out of reach');
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      assert.ok(['boxOK', 'nothing'].includes(await focused(page)), `Tab reached ${await focused(page)}`);
    }
    // The menu is well clear of the box, which is centred.
    await page.click('#Quit1');
    await page.click('#Help1');
    assert.ok(await openBox(page), 'the box is still open');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Form1').hidden,
      document.getElementById('mAbout').hidden]), [false, true]);
    while ((await focused(page)) !== 'boxOK') await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.equal(await openBox(page), null);
    await page.waitForFunction(() => document.getElementById('veil').hidden);
    const after = await shown();
    assert.ok(!after.some((n) => n.startsWith('alertdialog')) && after.includes('button: Click for next'));
    assert.deepEqual([(await state(page)).scores, await focused(page)], ['1/0/0', 'eGuessX']);
    checkConsole();
  });

  // X and Y describe the angles on the first landing of an exercise, and the score when it
  // has changed since it was last told; moving between them, or back after a miss, they are
  // not read again. A miss is told as X takes the focus back, and only there: not again
  // in Y, where the release of Enter moves it on, nor in X later.
  test('the entries tell the angles once and the score when it changes', async (t) => {
    const { page, checkConsole } = await program(t);
    const point = await crossing(page);
    const angles = async () => `${(await state(page)).angles.replace('|', ', ')}.`;
    const described = () => page.evaluate(() => {
      const [x, y] = ['eGuessX', 'eGuessY'].map((id) => document.getElementById(id).getAttribute('aria-description'));
      return x === y ? x : 'X and Y differ';
    });
    assert.equal(await described(), await angles());
    await type(page, `${point.x}`);
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'eGuessY');
    assert.equal(await described(), '');
    await type(page, `${point.y + 1}`);
    await page.keyboard.press('Enter');
    // What a screen reader reads of each control as it takes the focus.
    await page.evaluate(() => {
      window.arrivals = [];
      document.addEventListener('focusin', ({ target }) => window.arrivals.push(
        `${target.id}: ${target.getAttribute('aria-description') ?? ''}`), true);
    });
    await page.keyboard.press('Enter');  // a miss, told as the focus comes back to X
    assert.equal(await focused(page), 'eGuessY');
    assert.deepEqual(await page.evaluate(() => window.arrivals),
      ['buNext: ', `eGuessX: ${within('1.0')}`, 'eGuessY: ']);
    assert.equal(await silentAfterTheMoment(page), '');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), 'eGuessX');
    assert.equal(await described(), '', 'told once: gone as X takes the focus again');
    await page.keyboard.press('Tab');

    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'buNext');
    await page.keyboard.press('Enter');  // skipped, and counted as done
    await closeBox(page);
    assert.equal(await focused(page), 'eGuessX');
    assert.equal(await described(), '');
    const told = `${await angles()} Done 1, Right 0, % Right 0`;
    assert.equal(await announced(page, told), told);
    checkConsole();
  });
});

describe('under a German language', () => {
  let german;
  before(async () => {
    german = await startBrowser({ language: 'de-DE,de' });
  });
  after(async () => {
    await german?.close();
  });

  test('the decimal comma is read and written', async () => {
    const { page, problems } = await openProgram(german.browser, german.url);
    assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
    const point = await crossing(page);
    await answer(page, `${point.x},25`, `${point.y}`);
    await page.click('#buCheckAns');
    assert.equal((await state(page)).feedback, within('0,3'));
    await answer(page, `${point.x}.25`, `${point.y}`);
    await page.click('#buCheckAns');
    assert.equal((await state(page)).feedback, kNotANumber);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('offline', () => {
  test('a reload with the network gone shows and runs the program', async () => {
    const { page, problems } = await openProgram(chromium.browser, chromium.url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
      }
    });
    // What reaches the server meanwhile, but for the browser's own check for a new worker.
    const reached = [];
    const note = (request) => {
      if (!request.url.endsWith('/sw.js')) reached.push(request.url);
    };
    chromium.server.on('request', note);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    const point = await crossing(page);
    assert.ok(point, 'the exercise is shown');
    await answer(page, `${point.x}`, `${point.y + 1}`);
    await page.click('#buCheckAns');
    assert.equal((await state(page)).feedback, within('1.0'));
    const stored = await page.evaluate(async () => ({
      local: localStorage.length,
      session: sessionStorage.length,
      cookies: document.cookie,
      databases: (await indexedDB.databases()).length,
    }));
    assert.deepEqual(stored, { local: 0, session: 0, cookies: '', databases: 0 });
    // Kept once, the page also opens offline by its file name.
    await page.goto(`${chromium.url}index.html`);
    await page.waitForSelector('html[data-ready]');
    assert.ok(await crossing(page), 'the exercise is shown by the file name');
    chromium.server.off('request', note);
    assert.deepEqual(reached, []);
    assert.deepEqual(problems, []);
    await page.setOfflineMode(false);
    await page.close();
  });
});
