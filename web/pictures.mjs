// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the pages for the README: the pupil's, light and dark, with an exercise
// answered, and the teacher's.
// Usage: node web/pictures.mjs DIRECTORY   (after scripts/build-web)
import { join } from 'node:path';
import { openProgram, startBrowser } from './tests/browser.mjs';
import { answer, crossing } from './tests/program.mjs';

const [directory = 'docs'] = process.argv.slice(2);
const chromium = await startBrowser();
try {
  for (const scheme of ['light', 'dark']) {
    const { page } = await openProgram(chromium.browser, chromium.url);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.setViewport({ width: 560, height: 460, deviceScaleFactor: 2 });
    const point = await crossing(page);
    await answer(page, `${point.x + 3}`, `${point.y + 4}`);
    await page.click('#buCheckAns');
    await page.screenshot({ path: join(directory, `web-${scheme}.png`) });
    await page.close();
  }
  // The teacher's page as it opens.
  const teacher = await chromium.browser.newPage();
  await teacher.setViewport({ width: 900, height: 1300 });
  await teacher.goto(`${chromium.url}teacher.html`);
  await teacher.waitForSelector('html[data-ready]', { timeout: 30_000 });
  await teacher.screenshot({ path: join(directory, 'web-teacher.png'), fullPage: true });
  await teacher.close();
} finally {
  await chromium.close();
}
