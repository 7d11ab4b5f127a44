// SPDX-License-Identifier: GPL-3.0-or-later
// A first visit on a slow school network: the time from navigation to the angle texts on
// screen, and the bytes that came over the wire, with the browser slowed through the DevTools
// protocol (CPU 4 times slower, 150 ms round trip, 1.6 Mbit/s down and 750 kbit/s up), the
// site served as it is and with its precompressed copies, each beside the bare page served
// the same way, runs taking turns in one browser. Ratios, not a timed test.
// Usage: node bench/web/slow_network_bench.mjs [RUNS]   (after scripts/build-web)
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../web/serve.mjs';
import { launchBrowser, site } from '../../web/tests/browser.mjs';

const runs = Number(process.argv[2] ?? 15);
const kProfile = {
  cpu: 4,
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};

const served = await mkdtemp(join(tmpdir(), 'vorlane-slow-'));
await cp(site, served, { recursive: true });
await cp(new URL('bare.html', import.meta.url).pathname, join(served, 'bare.html'));
const servers = {
  'as it is': await serve(served, 0),
  precompressed: await serve(served, 0, { precompressed: true }),
};
const { browser, profile } = await launchBrowser();

const median = (values) => [...values].sort((a, b) => a - b)[Math.ceil(values.length / 2) - 1];

// One first visit in a fresh context: milliseconds from navigation to the first frame with
// the text, and the bytes received (headers included) until then.
async function firstVisit(url, selector) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', kProfile.network);
  await session.send('Emulation.setCPUThrottlingRate', { rate: kProfile.cpu });
  let bytes = 0;
  session.on('Network.dataReceived', (event) => { bytes += event.encodedDataLength; });
  session.on('Network.responseReceived', (event) => { bytes += event.response.encodedDataLength ?? 0; });
  await page.evaluateOnNewDocument((selector) => {
    const look = () => {
      if (document.querySelector(selector)?.textContent.startsWith('Draw BAC')) window.shownAt = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, selector);
  await page.goto(url);
  await page.waitForFunction(() => window.shownAt !== undefined, { timeout: 60_000 });
  const shownAt = await page.evaluate(() => window.shownAt);
  const received = bytes;
  await context.close();
  return { ms: shownAt, bytes: received };
}

try {
  const figures = {};
  for (let run = 0; run < runs; ++run) {
    for (const [how, server] of Object.entries(servers)) {
      const base = `http://127.0.0.1:${server.address().port}/`;
      for (const [name, path, selector] of [['bare', 'bare.html', '#line'], ['vorlane', '', '#lBAC']]) {
        const one = await firstVisit(base + path, selector);
        ((figures[how] ??= {})[name] ??= []).push(one);
      }
    }
  }
  console.log(`First visits on the slow profile (CPU ×${kProfile.cpu}, ${kProfile.network.latency} ms round trip, ` +
    `1.6 Mbit/s), median of ${runs}, navigation to the angle texts on screen:`);
  for (const [how, pages] of Object.entries(figures)) {
    const [v, b] = ['vorlane', 'bare'].map((name) => median(pages[name].map(({ ms }) => ms)));
    const bytes = median(pages.vorlane.map(({ bytes }) => bytes));
    console.log(`  served ${how}: Vorlane ${v.toFixed(0)} ms (${bytes} bytes until then), ` +
      `bare page ${b.toFixed(0)} ms, ratio ${(v / b).toFixed(2)}`);
  }
  const [plain, compressed] = Object.values(figures).map((pages) => median(pages.vorlane.map(({ ms }) => ms)));
  console.log(`  precompressed against as it is: ${(compressed / plain).toFixed(2)}`);
} finally {
  await browser.close();
  await rm(profile, { recursive: true, force: true });
  for (const server of Object.values(servers)) server.close();
  await rm(served, { recursive: true, force: true });
}
