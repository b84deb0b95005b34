// Takes the page's picture for the documentation (doc/page.png): the page in Debian's Chromium,
// headless, after "3 4 5" and Enter, the program waiting for the Enter that ends it.
//
//   node screenshot.mjs BUILD [FILE]    BUILD: the folder of the module and its host
//                                       (build-wasm32); FILE: doc/page.png unless named
import {fileURLToPath} from 'node:url';

import {launchChromium, servePage} from './browser.mjs';

const [build, file = fileURLToPath(new URL('../../doc/page.png', import.meta.url))] =
    process.argv.slice(2);
if (!build) {
  console.error('usage: node screenshot.mjs BUILD [FILE]');
  process.exit(2);
}
const server = await servePage(build);
try {
  const chromium = await launchChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({width: 720, height: 470});
    await page.goto(server.address, {waitUntil: 'load'});
    await page.waitForFunction(() => document.getElementById('output').textContent.length > 0);
    await page.keyboard.type('3 4 5');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /Obsah/.test(document.getElementById('output').textContent));
    await page.screenshot({path: file});
    console.log(file);
  } finally {
    await chromium.close();
  }
} finally {
  server.stop();
}
