// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition in the system's Chromium, driven as a pupil drives it: keys and clicks.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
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
async function program(t, options) {
  const opened = await openProgram(chromium.browser, chromium.url, options);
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

// The page sent to the back and brought to the front again, as a pupil switching windows
// does: the control that had the focus gets it back, and that enters nothing.
describe('the window sent back and brought to the front', () => {
  test('keeps the miss shown, the focus and the caret where they were', async (t) => {
    const { page, checkConsole } = await program(t);
    const point = await crossing(page);
    await answer(page, `${point.x + 1}`, `${point.y}`);
    await page.click('#buCheckAns');
    await page.keyboard.press('Home');
    const before = await state(page);
    assert.deepEqual([before.feedback, before.focus], [within('1.0'), 'eGuessX']);
    const other = await page.browser().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => !document.hasFocus());
    await page.bringToFront();
    await page.waitForFunction(() => document.hasFocus());
    await other.close();
    const now = await state(page);
    assert.deepEqual([now.feedback, now.focus, now.x], [within('1.0'), 'eGuessX', `${point.x + 1}`]);
    assert.deepEqual(await page.$eval('#eGuessX', (e) => [e.selectionStart, e.selectionEnd]), [0, 0]);
    checkConsole();
  });
});

describe('on a tablet', () => {
  test('taps work, the whole window fits a narrow screen, and the entries ask for digits', async (t) => {
    const tablet = { width: 390, height: 700, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const { page, checkConsole } = await program(t, { viewport: tablet });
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

// The style a reader may set to read more easily: wider letters, words and lines, and
// paragraphs further apart.
const kTextSpacing = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
  + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';

// A style sheet of the reader's own, as a browser's user style sheet is: not the page's, and
// so not held to its content security policy.
const readerStyle = (text) => async (page) => {
  const client = await page.createCDPSession();
  await client.send('DOM.enable');
  await client.send('CSS.enable');
  const { frameTree } = await client.send('Page.getFrameTree');
  const { styleSheetId } = await client.send('CSS.createStyleSheet', { frameId: frameTree.frame.id });
  await client.send('CSS.setStyleSheetText', { styleSheetId, text });
};

// Chromium's default font size, the setting a reader changes in the browser, changed with the
// page open (set before the page opened, it did not always reach it).
const browserFontSize = (size) => async (page) => {
  const client = await page.createCDPSession();
  await client.send('Page.enable');
  await client.send('Page.setFontSizes', { fontSizes: { standard: size } });
};

// 'one column' or 'designed', once the page has settled (its layout follows a change of style
// by the next frame).
async function layout(page, expected) {
  const read = () => page.$eval('#clientArea', (c) => (getComputedStyle(c).display === 'grid' ? 'one column' : 'designed'));
  for (let tries = 0; tries < 25 && (await read()) !== expected; ++tries) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  return read();
}

// Every control shown in the window: its place within what holds it, its room and its text's.
const shownControls = (page) => page.evaluate(() => [...document.querySelectorAll('#Form1 [id]')]
  .filter((e) => e.checkVisibility() && !e.closest('.unseen'))
  .map((e) => {
    const r = e.getBoundingClientRect();
    const h = e.parentElement.getBoundingClientRect();
    const text = e.firstChild?.nodeType === Node.TEXT_NODE && e.firstChild.textContent.trim() ? e.firstChild : null;
    const range = document.createRange();
    if (text) range.selectNodeContents(text);
    return {
      id: e.id,
      parent: e.parentElement.id,
      tag: e.tagName,
      target: e.matches('button:enabled, input:enabled'),
      place: [r.left - h.left, r.top - h.top, r.width, r.height],
      box: [r.left, r.top, r.right, r.bottom],
      scroll: [e.scrollWidth, e.clientWidth, e.scrollHeight, e.clientHeight],
      fontSize: parseFloat(getComputedStyle(e).fontSize),
      // The first line's height on screen, zoom and all.
      line: text ? range.getClientRects()[0].height : null,
    };
  }));

const overlap = (a, b) => a.box[0] < b.box[2] - 0.5 && b.box[0] < a.box[2] - 0.5 && a.box[1] < b.box[3] - 0.5 && b.box[1] < a.box[3] - 0.5;

// Zoom, small screens, a larger font and wider text spacing: the window either as designed,
// scaled with the font, or in one column in its reading order; never a horizontal scroll, a
// text cut off, a target under 24 CSS pixels, or text smaller than the font asks for.
describe('on any screen, at any font size and text spacing', () => {
  const screens = [
    { name: 'the window\'s own size', viewport: { width: 800, height: 600 }, font: 16, layout: 'designed', targets: false },
    { name: 'a 320 px screen', viewport: { width: 320, height: 640 }, font: 16, layout: 'one column', targets: true },
    { name: 'zoom 400 %: a 1280 px window at 4 device pixels to the pixel', viewport: { width: 320, height: 256, deviceScaleFactor: 4 }, font: 16, layout: 'one column', targets: true },
    { name: 'the browser\'s font size at 24 px', viewport: { width: 1280, height: 800 }, change: browserFontSize(24), font: 24, layout: 'designed', targets: true },
    { name: 'the browser\'s font size at 24 px on a 320 px screen', viewport: { width: 320, height: 640 }, change: browserFontSize(24), font: 24, layout: 'one column', targets: true },
    { name: 'a reader\'s root font size of 24 px', viewport: { width: 1280, height: 800 }, change: readerStyle('html { font-size: 24px }'), font: 24, layout: 'designed', targets: true },
    // Wide enough for the window at 16 px, not at 24.
    { name: 'a reader\'s root font size of 24 px on a 600 px screen', viewport: { width: 600, height: 800 }, change: readerStyle('html { font-size: 24px }'), font: 24, layout: 'one column', targets: true },
    { name: 'text spacing at the window\'s size', viewport: { width: 800, height: 600 }, change: readerStyle(kTextSpacing), font: 16, layout: 'one column', targets: true },
    { name: 'text spacing on a 320 px screen', viewport: { width: 320, height: 640 }, change: readerStyle(kTextSpacing), font: 16, layout: 'one column', targets: true },
  ];
  for (const s of screens) {
    test(s.name, async (t) => {
      const { page, checkConsole } = await program(t);
      await page.setViewport(s.viewport);
      await s.change?.(page);
      assert.equal(await layout(page, s.layout), s.layout);
      const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      assert.ok(scroll[0] <= scroll[1], `no horizontal scroll: ${scroll}`);
      const shown = await shownControls(page);
      const window = await page.$eval('#Form1', (w) => w.getBoundingClientRect().toJSON());
      const scale = s.font / 16;
      for (const c of shown) {
        const [scrollWidth, clientWidth, scrollHeight, clientHeight] = c.scroll;
        assert.ok(scrollWidth <= clientWidth && scrollHeight <= clientHeight, `${c.id} holds its text: ${c.scroll}`);
        assert.ok(c.box[0] >= window.left - 0.5 && c.box[2] <= window.right + 0.5, `${c.id} is within the window`);
        assert.ok(c.fontSize >= 13 * scale, `${c.id}: ${c.fontSize} px`);
        if (c.line !== null) assert.ok(c.line >= 13 * scale, `${c.id}'s text is ${c.line} px high on screen`);
        if (s.targets && c.target) assert.ok(c.place[2] >= 24 && c.place[3] >= 24, `${c.id} is ${c.place[2]} × ${c.place[3]}`);
      }
      if (s.layout === 'designed') {
        // Each control where the design puts it, at the font's scale.
        const design = JSON.parse(await readFile(kDesign, 'utf8'));
        for (const control of design.filter((d) => d.kind !== 'main menu' && d.kind !== 'menu entry' && !d.hiddenAtStart)) {
          const seen = shown.find((c) => c.id === control.name);
          const expected = (control.sized ? control.place : control.place.slice(0, 2)).map((v) => v * scale);
          assert.deepEqual(seen.place.slice(0, expected.length), expected, control.name);
        }
      } else {
        // In reading order, one below the other, and nothing over anything else.
        const client = shown.filter((c) => c.parent === 'clientArea');
        for (let i = 1; i < client.length; ++i) {
          assert.ok(client[i].box[1] >= client[i - 1].box[3] - 0.5, `${client[i].id} is below ${client[i - 1].id}`);
        }
        const leaves = shown.filter((c) => !shown.some((other) => other.parent === c.id));
        for (const a of leaves) {
          for (const b of leaves) if (a !== b) assert.ok(!overlap(a, b), `${a.id} and ${b.id} overlap`);
        }
      }
      // It still works: a miss typed and checked.
      const point = await crossing(page);
      await answer(page, `${point.x}`, `${point.y + 2}`);
      await page.click('#buCheckAns');
      assert.equal((await state(page)).feedback, within('2.0'));
      checkConsole();
    });
  }

  test('the instructions in one column: whole, over the window, Okay below them', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.setViewport({ width: 320, height: 640 });
    await type(page, '4');
    await page.click('#Help1');
    assert.equal(await layout(page, 'one column'), 'one column');
    const shown = await shownControls(page);
    const memo = shown.find((c) => c.id === 'mAbout');
    const okay = shown.find((c) => c.id === 'buAboutOK');
    const [scrollWidth, clientWidth, scrollHeight, clientHeight] = memo.scroll;
    assert.ok(scrollWidth <= clientWidth && scrollHeight <= clientHeight, `the instructions are whole: ${memo.scroll}`);
    for (const c of shown.filter((c) => c.parent === 'clientArea' && c !== memo && c !== okay)) {
      assert.ok(c.box[0] >= memo.box[0] && c.box[1] >= memo.box[1] && c.box[2] <= memo.box[2] && c.box[3] <= memo.box[3], `${c.id} is under the instructions`);
    }
    assert.ok(okay.box[1] >= memo.box[3], 'Okay is below the instructions');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
    assert.equal(await focused(page), 'eGuessX');
    await page.click('#buAboutOK');
    assert.equal(await page.$eval('#mAbout', (m) => m.hidden), true);
    checkConsole();
  });

  test('a box on a 320 px screen at a 24 px font is whole, within the screen', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.setViewport({ width: 320, height: 640 });
    await browserFontSize(24)(page);
    await type(page, '3');
    await page.click('#buNext');
    assert.ok(await openBox(page));
    const parts = await page.evaluate(() => ['box', 'boxCaption', 'boxText', 'boxOK'].map((id) => {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      return { id, box: [r.left, r.right, r.width, r.height], scroll: [e.scrollWidth, e.clientWidth, e.scrollHeight, e.clientHeight] };
    }));
    for (const part of parts) {
      const [scrollWidth, clientWidth, scrollHeight, clientHeight] = part.scroll;
      assert.ok(scrollWidth <= clientWidth && scrollHeight <= clientHeight, `${part.id} holds its text: ${part.scroll}`);
      assert.ok(part.box[0] > 0 && part.box[1] < 320, `${part.id} is within the screen: ${part.box}`);
    }
    const ok = parts.find((part) => part.id === 'boxOK');
    assert.ok(ok.box[2] >= 24 && ok.box[3] >= 24, `OK is ${ok.box[2]} × ${ok.box[3]}`);
    await closeBox(page, 'Enter');
    checkConsole();
  });

  // Its distance has no bound: a long one is cut off as on the desktop, and moves nothing.
  test('a verdict too long for the feedback line leaves the window as designed', async (t) => {
    const { page, checkConsole } = await program(t);
    await answer(page, '1e30', '5');
    await page.click('#buCheckAns');
    assert.match((await state(page)).feedback, /^You are within \S+ of the answer$/);
    assert.ok(await page.$eval('#lFeedback', (l) => l.scrollWidth > l.clientWidth), 'the verdict is cut off');
    await page.click('#Help1');
    assert.equal(await layout(page, 'one column'), 'designed');
    await page.click('#buAboutOK');
    await page.setViewport({ width: 900, height: 600 });
    assert.equal(await layout(page, 'one column'), 'designed');
    checkConsole();
  });

  test('back from a narrow screen, the window is as designed again', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.setViewport({ width: 320, height: 640 });
    assert.equal(await layout(page, 'one column'), 'one column');
    await page.setViewport({ width: 800, height: 600 });
    assert.equal(await layout(page, 'designed'), 'designed');
    const places = Object.fromEntries((await shownControls(page)).map((c) => [c.id, c.place]));
    assert.deepEqual([places.eGuessX, places.buNext], [[40, 48, 57, 24], [328, 328, 121, 33]]);
    checkConsole();
  });
});

// The contrast of two CSS colours, as WCAG 2 reckons it.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((channel) => {
      const c = Number(channel) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [lighter, darker] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (lighter + 0.05) / (darker + 0.05);
}

describe('high contrast and dark mode', () => {
  // Under forced colours the system's colours replace the page's, and shadows are dropped.
  const edges = [
    { id: 'paScores', edge: 'outline' },
    { id: 'Panel1', edge: 'outline' },
    { id: 'buCheckAns', edge: 'border' },
    { id: 'buNext', edge: 'border' },
    { id: 'eGuessX', edge: 'border' },
    { id: 'eDone', edge: 'border' },
  ];
  test('under forced colours every panel, button and field keeps an edge, and nothing moves', async (t) => {
    const { page, checkConsole } = await program(t);
    const before = Object.fromEntries((await shownControls(page)).map((c) => [c.id, c.place]));
    const client = await page.createCDPSession();
    await client.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    const seen = await page.evaluate((ids) => {
      const around = getComputedStyle(document.getElementById('Form1')).backgroundColor;
      return ids.map(({ id, edge }) => {
        const style = getComputedStyle(document.getElementById(id));
        const side = edge === 'outline' ? 'outline' : 'borderTop';
        return { id, style: style[`${side}Style`], width: parseFloat(style[`${side}Width`]), colour: style[`${side}Color`], around };
      });
    }, edges);
    for (const edge of seen) {
      assert.equal(edge.style, 'solid', edge.id);
      assert.ok(edge.width >= 1, edge.id);
      assert.ok(contrast(edge.colour, edge.around) >= 3, `${edge.id}: ${edge.colour} on ${edge.around}`);
    }
    const after = Object.fromEntries((await shownControls(page)).map((c) => [c.id, c.place]));
    assert.deepEqual(after, before);
    checkConsole();
  });

  // Once answered right, the check button is disabled: dimmed, yet seen, its edge at least
  // 3:1 against the window around it. (An inactive control's text has no contrast to meet;
  // the light one keeps the look it has always had.)
  const schemes = [
    { scheme: 'light', edge: 3, text: 2 },
    { scheme: 'dark', edge: 3, text: 3 },
  ];
  for (const s of schemes) {
    test(`the disabled check button stands out in ${s.scheme} mode`, async (t) => {
      const { page, checkConsole } = await program(t);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: s.scheme }]);
      const point = await crossing(page);
      await answer(page, `${point.x}`, `${point.y}`);
      await page.click('#buCheckAns');
      await closeBox(page);
      assert.equal((await state(page)).check, 'check off');
      const colours = await page.$eval('#buCheckAns', (button) => {
        const style = getComputedStyle(button);
        return { edge: style.borderTopColor, text: style.color, face: style.backgroundColor,
          around: getComputedStyle(document.getElementById('Form1')).backgroundColor };
      });
      assert.ok(contrast(colours.edge, colours.around) >= s.edge, `edge ${colours.edge} on ${colours.around}`);
      assert.ok(contrast(colours.text, colours.face) >= s.text, `text ${colours.text} on ${colours.face}`);
      checkConsole();
    });
  }
});

describe('landmark, heading and description', () => {
  test('the window is the main landmark, its caption the page\'s one heading, and the page is described', async (t) => {
    const { page, checkConsole } = await program(t);
    const client = await page.createCDPSession();
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    const shown = nodes.filter((n) => !n.ignored);
    const headings = shown.filter((n) => n.role?.value === 'heading')
      .map((n) => [n.name?.value, n.properties?.find((p) => p.name === 'level')?.value.value]);
    assert.deepEqual(headings, [[await page.title(), 1]]);
    assert.equal(shown.filter((n) => n.role?.value === 'main').length, 1);
    assert.equal(await page.evaluate(() => document.querySelector('main').contains(document.getElementById('Form1'))), true);
    // Heard first in the window, before the menu, where a desktop window has its title bar.
    assert.equal(await page.evaluate(() => document.getElementById('Form1').firstElementChild.tagName), 'H1');
    const description = await page.$eval('meta[name="description"]', (m) => m.content);
    assert.match(description, /protractor and coordinate/);
    checkConsole();
  });

  // axe-core in the page, run as the test's own script (the page's policy allows no other).
  const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  const states = {
    'as it opens': async () => {},
    dark: async (page) => page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]),
    'with a miss told': async (page) => {
      await type(page, '99');
      await page.click('#buCheckAns');
    },
    'with the notice open': async (page) => {
      await type(page, '3');
      await page.click('#buNext');
      assert.ok(await openBox(page));
    },
    'with the instructions shown': async (page) => page.click('#Help1'),
    'in one column on a 320 px screen': async (page) => {
      await page.setViewport({ width: 320, height: 640 });
      assert.equal(await layout(page, 'one column'), 'one column');
    },
    'in one column, dark, with the check button disabled': async (page) => {
      await page.setViewport({ width: 320, height: 640 });
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      const point = await crossing(page);
      await answer(page, `${point.x}`, `${point.y}`);
      await page.click('#buCheckAns');
      await closeBox(page);
    },
  };
  for (const [name, reach] of Object.entries(states)) {
    test(`axe-core finds nothing wrong ${name}`, async (t) => {
      const { page, checkConsole } = await program(t);
      await reach(page);
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, []);
      checkConsole();
    });
  }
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

// Messages that keep coming are read together, soon: each moment is 150 ms from its first
// message, and more of them do not stretch it.
describe('announcements in quick succession', () => {
  test('reach the live region together, 150 ms after the first', async (t) => {
    const { page, checkConsole } = await program(t);
    await page.evaluate(() => {
      window.asked = [];
      window.heard = [];
      // Before the page's own listener, which asks for the moment's call back.
      window.addEventListener('keydown', (event) => {
        if (event.code === 'KeyH') window.asked.push(performance.now());
      }, true);
      const region = document.getElementById('announcer');
      new MutationObserver(() => window.heard.push({ at: performance.now(), text: region.textContent }))
        .observe(region, { childList: true, subtree: true, characterData: true });
    });
    // Help every 30 ms or so, for 600 ms: each reads the instructions again.
    const start = Date.now();
    while (Date.now() - start < 600) {
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyH');
      await page.keyboard.up('Alt');
      await new Promise((done) => setTimeout(done, 30));
    }
    await page.waitForFunction(() => window.heard.length > 0, { timeout: 2000 });
    const { asked, heard } = await page.evaluate(() => ({ asked: window.asked, heard: window.heard }));
    const instructions = await page.$eval('#mAbout', (m) => m.textContent);
    const first = heard[0];
    const together = asked.filter((at) => at < first.at).length;
    t.diagnostic(`${together} of ${asked.length}, read after ${first.at - asked[0]} ms`);
    assert.equal(first.text, Array(together).fill(instructions).join(' '));
    // All of the first moment's, read once it is over, while more were still coming.
    assert.ok(together >= asked.filter((at) => at - asked[0] < 150).length);
    assert.ok(first.at - asked[0] >= 150, `read ${first.at - asked[0]} ms after the first`);
    assert.ok(together < asked.length, `the stream held the first message back: ${together} of ${asked.length}`);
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
