// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the page for the README, light and dark, with an exercise answered.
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
} finally {
  await chromium.close();
}
