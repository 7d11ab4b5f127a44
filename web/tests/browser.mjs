// SPDX-License-Identifier: GPL-3.0-or-later
// The system's Chromium, headless, with a fresh profile and no network of its own, on the
// built site served from 127.0.0.1.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

export const site = new URL('../../build-web/site/', import.meta.url).pathname;

// The system's browser itself, with a fresh profile: Chromium, or Debian's Firefox ESR
// (`firefox`, driven over WebDriver BiDi). `close()` also removes the profile.
export async function launchBrowser({ language, windowed = false, firefox = false } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'vorlane-browser-'));
  if (firefox) {
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
    });
    return { browser, profile };
  }
  const args = [...(windowed ? [] : ['--headless']), '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox cannot start as root.
  if (process.getuid() === 0) args.push('--no-sandbox');
  if (language) args.push(`--accept-lang=${language}`);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: !windowed,
    args,
    ignoreDefaultArgs: ['--headless=new'],
  });
  return { browser, profile };
}

// `windowed` shows it in a window on the X display instead, for timing what reaches a screen.
export async function startBrowser({ language, site: root = site, windowed = false } = {}) {
  const { browser, profile } = await launchBrowser({ language, windowed });
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    server,
    url,
    async close() {
      await browser.close();
      server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A fresh page of the program, started and ready, whose console errors are kept. A
// `viewport` (a phone's or a tablet's) is set before the page loads: set afterwards, a
// change to touch or mobile makes puppeteer reload the page, and the program then starts
// again while the caller goes on.
export async function openProgram(browser, url, { viewport } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('requestfailed', (request) => problems.push(`failed: ${request.url()}`));
  // Nothing may come from anywhere but the page's own server.
  page.on('request', (request) => {
    if (!request.url().startsWith(url)) problems.push(`from elsewhere: ${request.url()}`);
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return { page, problems };
}
