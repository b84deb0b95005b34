// The page's test kit: the page served by its own server (serve.mjs, from the build folder of the
// WebAssembly programs), and Debian's Chromium, headless, driven by puppeteer-core, which brings no
// browser of its own. Used by the page's test, its screenshot and its benchmark.
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createInterface} from 'node:readline';

import puppeteer from 'puppeteer-core';

// Starts `folder`/serve.mjs on a free port; gives its address and a stop().
export async function servePage(folder) {
  const server = spawn(process.execPath, [join(folder, 'serve.mjs')],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const exited = once(server, 'exit').then(([code]) => {
    throw new Error(`serve.mjs ended with ${code} before it served`);
  });
  const [address] = await Promise.race([once(createInterface({input: server.stdout}), 'line'),
                                        exited]);
  exited.catch(() => {});
  return {address, stop: () => server.kill()};
}

// Debian's Chromium (the package chromium), unless TRIANGLE_CHROMIUM names another.
const chromiumPath = process.env.TRIANGLE_CHROMIUM || '/usr/bin/chromium';

// Chromium as it runs here: as root, so without its sandbox; without a GPU; and asking nothing of
// the network, which it would wait for here, from a profile of its own that is removed after.
// Its messages come through a pipe rather than a port.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'triangle-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: chromiumPath,
      headless: true,
      pipe: true,
      userDataDir: profile,
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
  } catch (error) {
    rmSync(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// What the page's terminal shows, in the order shown: the program's output ('program'), its
// standard error ('error') and the typed text ('typed'), each run of one kind as one part.
export function shownParts(page) {
  return page.$eval('#output', (output) => {
    const parts = [];
    for (const node of output.childNodes) {
      const kind = node.nodeType === Node.TEXT_NODE ? 'program' : node.className;
      if (parts.length > 0 && parts.at(-1).kind === kind)
        parts.at(-1).text += node.textContent;
      else
        parts.push({kind, text: node.textContent});
    }
    return parts;
  });
}
