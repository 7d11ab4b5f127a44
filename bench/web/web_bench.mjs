// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil meets of the web edition, each beside a bare page served the same way in the
// same browser, runs taking turns: the time from navigation to the angle texts on screen,
// the bytes a first visit fetches, and the time from a key press to the verdict on screen.
// Usage: node bench/web/web_bench.mjs [RUNS] [CHECKS] [windowed]   (after scripts/build-web;
// `windowed` needs an X display, e.g. under xvfb-run, where frames are drawn for a screen)
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { site, startBrowser } from '../../web/tests/browser.mjs';
import { crossing } from '../../web/tests/program.mjs';

const runs = Number(process.argv[2] ?? 30);
const checks = Number(process.argv[3] ?? 1000);
const windowed = process.argv[4] === 'windowed';

// The bare pages are served from beside the site, by the same server.
const served = await mkdtemp(join(tmpdir(), 'vorlane-bench-'));
await cp(site, served, { recursive: true });
for (const file of ['bare.html', 'bare_key.html', 'bare_key.js']) {
  await cp(new URL(file, import.meta.url).pathname, join(served, file));
}
const chromium = await startBrowser({ site: served, windowed });
const bytesServed = { total: 0, files: 0 };
// Counts the body bytes of every answer the server gives, as it gives it.
chromium.server.on('request', (request, response) => {
  const writeHead = response.writeHead;
  response.writeHead = function (status, headers) {
    if (status === 200) {
      bytesServed.total += Number(headers?.['Content-Length'] ?? 0);
      bytesServed.files += 1;
    }
    return writeHead.apply(this, arguments);
  };
});

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}
const ms = (value) => value.toFixed(1);

// Time from the start of navigation to the first frame whose document shows the text.
async function timeToText(page, url, selector, start) {
  await page.evaluateOnNewDocument((selector, start) => {
    const look = () => {
      const element = document.querySelector(selector);
      if (element && element.textContent.startsWith(start)) window.shownAt = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, selector, start);
  await page.goto(url);
  await page.waitForFunction(() => window.shownAt !== undefined);
  return page.evaluate(() => window.shownAt);
}

async function navigation(firstVisit) {
  const times = { vorlane: [], bare: [] };
  for (let run = 0; run < runs; ++run) {
    for (const [name, path, selector] of [['bare', 'bare.html', '#line'], ['vorlane', '', '#lBAC']]) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      if (!firstVisit) {
        // A pupil's later visit: the service worker (or the browser's cache) has the files.
        await page.goto(chromium.url + path);
        if (name === 'vorlane') await page.evaluate(() => navigator.serviceWorker.ready);
      }
      times[name].push(await timeToText(page, chromium.url + path, selector, 'Draw BAC'));
      await context.close();
    }
  }
  return times;
}

// Where a first visit's time goes, on the page's own thread: each part as the time from
// the start of navigation at which it ends.
async function startUpParts() {
  const parts = {};
  for (let run = 0; run < runs; ++run) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      const at = (window.parts = {});
      const NumberFormat = Intl.NumberFormat;
      Intl.NumberFormat = function (...args) {
        at.scripts ??= performance.now();
        const format = new NumberFormat(...args);
        at.numberFormat = performance.now();
        return format;
      };
      let create;
      Object.defineProperty(window, 'createVorlane', {
        configurable: true,
        get: () => create,
        set: (loader) => {
          create = (...args) => loader(...args).then((program) => {
            at.programReady = performance.now();
            const ccall = program.ccall;
            program.ccall = (...call) => {
              const reply = ccall(...call);
              if (call[0] === 'vorlane_start') at.firstCall = performance.now();
              return reply;
            };
            return program;
          });
        },
      });
      const look = () => {
        if (document.getElementById('lBAC')?.textContent.startsWith('Draw BAC')) at.onScreen = performance.now();
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(chromium.url);
    await page.waitForFunction(() => window.parts.onScreen !== undefined);
    for (const [part, time] of Object.entries(await page.evaluate(() => window.parts))) (parts[part] ??= []).push(time);
    await context.close();
  }
  return parts;
}

async function firstVisitBytes() {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  bytesServed.total = 0;
  bytesServed.files = 0;
  await page.goto(chromium.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker's fill of its cache may still be under way.
  await new Promise((done) => setTimeout(done, 1000));
  const counted = { ...bytesServed };
  await context.close();
  return counted;
}

// Key press (the browser's time stamp of the keydown) to the first frame showing the verdict.
async function keyToVerdict(url, count, prepare, press) {
  const page = await chromium.browser.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  await page.evaluate(() => {
    window.latencies = [];
    window.handled = [];
    // After the page's own handlers: the verdict is then in the page, not yet on screen.
    window.addEventListener('keydown', (event) => {
      if (window.measuring === event) window.handled.push(performance.now() - event.timeStamp);
    });
    window.addEventListener('keydown', (event) => {
      const line = document.getElementById('lFeedback');
      if (event.key !== 'Enter' || document.activeElement.id !== 'buCheckAns' || line.textContent) return;
      const pressed = event.timeStamp;
      window.measuring = event;
      const look = () => {
        if (line.textContent) {
          window.latencies.push(performance.now() - pressed);
        } else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, true);
  });
  await prepare(page);
  for (let i = 0; i < count; ++i) await press(page);
  const latencies = await page.evaluate(() => ({ shown: window.latencies, handled: window.handled }));
  await page.close();
  return latencies;
}

const vorlaneChecks = (count) => keyToVerdict(chromium.url, count, async (page) => {
  const point = await crossing(page);
  await page.keyboard.type(`${point.x + 1}`);
  await page.keyboard.press('Enter');
  await page.keyboard.type(`${point.y}`);
}, async (page) => {
  await page.keyboard.press('Enter');  // Y to the check button, which empties the feedback
  await page.keyboard.press('Enter');  // the check: a miss, and the focus back to Y
});
const bareChecks = (count) => keyToVerdict(`${chromium.url}bare_key.html`, count, async () => {}, async (page) => {
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
});

try {
  const bytes = await firstVisitBytes();
  console.log(`First visit: ${bytes.total} bytes in ${bytes.files} files, service worker's fill included`);
  for (const firstVisit of [true, false]) {
    const times = await navigation(firstVisit);
    const [v, b] = [median(times.vorlane), median(times.bare)];
    console.log(`Navigation to the angle texts, ${firstVisit ? 'first' : 'later'} visits (median of ${runs}): ` +
      `Vorlane ${ms(v)} ms, bare page ${ms(b)} ms, ratio ${(v / b).toFixed(2)}`);
  }
  const parts = await startUpParts();
  console.log(`Where a first visit's time goes (median of ${runs}, ms from navigation to the end of each): ` +
    Object.entries({
      scripts: "the page's script starts", numberFormat: 'Intl.NumberFormat done', programReady: 'program compiled and ready',
      firstCall: 'its first call done', onScreen: 'angle texts on screen',
    }).map(([part, what]) => `${what} ${ms(median(parts[part]))}`).join(', '));
  const shown = { vorlane: [], bare: [] };
  const handled = { vorlane: [], bare: [] };
  // Taking turns in blocks, so that both meet the same machine.
  const block = Math.max(1, Math.floor(checks / 4));
  for (let done = 0; done < checks; done += block) {
    for (const [name, measure] of [['vorlane', vorlaneChecks], ['bare', bareChecks]]) {
      const measured = await measure(block);
      shown[name].push(...measured.shown);
      handled[name].push(...measured.handled);
    }
  }
  for (const [what, figures] of [['on screen', shown], ['in the page', handled]]) {
    for (const q of [0.5, 0.99]) {
      const [v, b] = [quantile(figures.vorlane, q), quantile(figures.bare, q)];
      console.log(`Key press to verdict ${what}, ${q === 0.5 ? 'median' : 'p99'} of ${figures.vorlane.length}: ` +
        `Vorlane ${ms(v)} ms, bare page ${ms(b)} ms, ratio ${(v / b).toFixed(2)}`);
    }
  }
} finally {
  await chromium.close();
  await rm(served, { recursive: true, force: true });
}

