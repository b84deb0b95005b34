// The time from the page's load event to the program's prompt on the screen, in Debian's Chromium,
// headless: each run opens the page afresh in a context of its own (its own cache, as a first
// visit has), and times from the navigation's loadEventStart to the first frame after the prompt
// entered the terminal; the median of the runs is the figure (goal: at most 100 ms,
// doc/benchmarks.md). Run on demand, after tools/setup.sh and the wasm32 build:
//
//   node benchmarks/web/prompt_time.mjs BUILD [RUNS]    BUILD: build-wasm32; RUNS: 15 unless given
import {launchChromium, servePage} from '../../tests/wasi/browser.mjs';

const [build, runs = '15'] = process.argv.slice(2);
if (!build || !(Number(runs) > 0)) {
  console.error('usage: node prompt_time.mjs BUILD [RUNS]');
  process.exit(2);
}

// Installed before the page's own scripts: resolves with the times at which the terminal first
// held a whole line, and at which the next frame began.
function watchForPrompt() {
  window.promptShown = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (!document.getElementById('output')?.textContent.includes('\n'))
        return;
      observer.disconnect();
      const inTerminal = performance.now();
      requestAnimationFrame(() => resolve({inTerminal, onScreen: performance.now()}));
    });
    observer.observe(document, {subtree: true, childList: true, characterData: true});
  });
}

async function timeOnce(browser, address) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watchForPrompt);
    await page.goto(address, {waitUntil: 'load'});
    return await page.evaluate(async () => {
      const {inTerminal, onScreen} = await window.promptShown;
      const load = performance.getEntriesByType('navigation')[0].loadEventStart;
      return {inTerminal: inTerminal - load, onScreen: onScreen - load};
    });
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await servePage(build);
try {
  const chromium = await launchChromium();
  try {
    const times = [];
    for (let i = 0; i < Number(runs); ++i)
      times.push(await timeOnce(chromium.browser, server.address));
    const figures = (key) => times.map((time) => time[key].toFixed(1)).join(' ');
    console.log(`in the terminal (ms after load): ${figures('inTerminal')}`);
    console.log(`on the screen   (ms after load): ${figures('onScreen')}`);
    console.log(`median: ${median(times.map((time) => time.inTerminal)).toFixed(1)} ms in the ` +
                `terminal, ${median(times.map((time) => time.onScreen)).toFixed(1)} ms on the ` +
                `screen (goal: at most 100 ms)`);
  } finally {
    await chromium.close();
  }
} finally {
  server.stop();
}
