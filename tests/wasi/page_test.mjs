// The WebAssembly program's page (platform/wasi/host/index.html) in Debian's Chromium, headless,
// typed at as a person types: each dialogue is keyed into the page, and what the page shows is
// read back, the program's text apart from the echo of the typed text. The program's text is the
// bytes that it writes, a CR LF shown as a line break: the same bytes as under node
// (triangle.mjs), which runs the same module on the same input. The dialogues run one after
// another in one page, each after the one before has ended, through the page's "Run again".
//
//   node --test page_test.mjs     with TRIANGLE_WASM_BUILD, the folder of the module and its
//                                 host (build-wasm32)
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {launchChromium, servePage, shownParts} from './browser.mjs';

const build = process.env.TRIANGLE_WASM_BUILD;
// How long a step may take before the test gives up on it: a bound against hanging, far above
// what any step takes.
const StepBound = 20000;

const Prompt = 'Zadaj dlzky stran pravouhleho trojuholnika\r\n';
const Results = 'Obvod trojuholnika je 12.00\r\nObsah trojuholnika je 6.00\r\n';
// A run-time error's report: its first line and the backtrace's lines, each of a code address.
const report = (code) =>
    new RegExp(`^Runtime error ${code} at 0x[0-9A-F]{8}\r\n(  0x[0-9A-F]{8}\r\n)+`);

// Each dialogue: what the program shows (its bytes, or a pattern that they begin with), what the
// person types ("\b" Backspace, "\n" Enter, "\x04" Ctrl+D) and where the program is still
// running, waiting for input, in turn; and the exit code.
const Dialogues = [
  {
    name: '3 4 5, edited with Backspace: the perimeter and the area, and the end at Enter',
    steps: [{shows: Prompt}, {types: '3 4 6\b5\n'}, {shows: Results}, {waits: true},
            {types: '\n'}],
    exitCode: 0,
  },
  {
    name: 'abc: run-time error 106',
    steps: [{shows: Prompt}, {types: 'abc\n'}, {shows: report(106)}],
    exitCode: 106,
  },
  {
    name: '1e400 3 4: run-time error 205',
    steps: [{shows: Prompt}, {types: '1e400 3 4\n'}, {shows: report(205)}],
    exitCode: 205,
  },
  {
    name: 'Ctrl+D where the program waits for Enter: the end of input ends it',
    steps: [{shows: Prompt}, {types: '3 4 5\n'}, {shows: Results}, {types: '\x04'}],
    exitCode: 0,
  },
];

const lineBreaks = (bytes) => bytes.replaceAll('\r\n', '\n');

// What the terminal echoes of `keys`, a line edited as typed, and so what the program reads.
function edited(keys) {
  let text = '';
  for (const key of keys) {
    if (key === '\b')
      text = text.slice(0, -1);
    else if (key !== '\x04')
      text += key;
  }
  return text;
}

async function press(page, keys) {
  for (const key of keys) {
    if (key === '\b') {
      await page.keyboard.press('Backspace');
    } else if (key === '\n') {
      await page.keyboard.press('Enter');
    } else if (key === '\x04') {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyD');
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.type(key);
    }
  }
}

// A step's bytes, or the pattern of its bytes, as the page shows them: a CR LF as a line break.
function onScreen(expected) {
  return expected instanceof RegExp
      ? new RegExp(expected.source.replaceAll(String.raw`\r\n`, String.raw`\n`))
      : lineBreaks(expected);
}
const shows = (text, expected) =>
    expected instanceof RegExp ? expected.test(text) : text === expected;

// Waits until `condition()` gives something other than undefined; gives it.
async function waitFor(description, condition) {
  const end = Date.now() + StepBound;
  for (;;) {
    const value = await condition();
    if (value !== undefined)
      return value;
    if (Date.now() > end)
      assert.fail(`no ${description} within ${StepBound} ms`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

const status = (page) => page.$eval('#status', (element) => element.textContent);

// The program's bytes under node on the same input.
function underNode(input) {
  const run = spawnSync(process.execPath, [join(build, 'triangle.mjs')], {input});
  return {output: run.stdout.toString('latin1'), exitCode: run.status};
}

let chromiumRun;
let server;
before(async () => {
  assert.ok(build, 'TRIANGLE_WASM_BUILD names the folder of the module and its host');
  server = await servePage(build);
  chromiumRun = await launchChromium();
});
after(async () => {
  await chromiumRun?.close();
  server?.stop();
});

test('the dialogues in the page', async (t) => {
  const page = await chromiumRun.browser.newPage();
  await page.goto(server.address, {waitUntil: 'load'});
  assert.equal(await page.evaluate(() => crossOriginIsolated), true);
  for (const [i, dialogue] of Dialogues.entries()) {
    await t.test(dialogue.name, async () => {
      if (i > 0) {
        // The last dialogue left the keyboard on "Run again".
        await page.keyboard.press('Enter');
        await waitFor('new run', async () => ((await status(page)) === '' || undefined));
      }
      const expected = [];
      let typed = '';
      for (const step of dialogue.steps) {
        if (step.types !== undefined) {
          await press(page, step.types);
          const echo = edited(step.types);
          typed += echo;
          if (echo)
            expected.push({kind: 'typed', text: echo});
        } else if (step.shows !== undefined) {
          const text = onScreen(step.shows);
          expected.push({kind: 'program', text});
          await waitFor(`${text} shown`, async () => {
            const last = (await shownParts(page)).at(-1);
            return (last?.kind === 'program' && shows(last.text, text)) || undefined;
          });
        } else {
          assert.equal(await status(page), '', 'the program waits for input');
        }
      }
      const exitCode = await waitFor('exit code', async () => {
        const code = /exit code (\d+)/.exec(await status(page));
        return code ? Number(code[1]) : undefined;
      });
      assert.equal(exitCode, dialogue.exitCode);

      const parts = await shownParts(page);
      assert.deepEqual(parts.map(({kind}) => kind), expected.map(({kind}) => kind));
      parts.forEach((part, j) => {
        assert.ok(shows(part.text, expected[j].text), `${part.text} is ${expected[j].text}`);
      });
      const node = underNode(typed);
      assert.equal(node.exitCode, dialogue.exitCode);
      assert.equal(parts.filter(({kind}) => kind === 'program').map(({text}) => text).join(''),
                   lineBreaks(node.output));
    });
  }
});

// The server's answers: the page's files with the headers that isolate it (the page's
// crossOriginIsolated above is what they are for), nothing of the build's own, and nothing out of
// its folder, however the path is written.
const Requests = [
  {path: '', status: 200, type: 'text/html; charset=utf-8'},
  {path: 'triangle.wasm', status: 200, type: 'application/wasm'},
  {path: 'worker.mjs', status: 200, type: 'text/javascript; charset=utf-8'},
  {path: 'CMakeCache.txt', status: 404},
  {path: '..%2fCMakeLists.txt', status: 403},
  {path: '%2e%2e%2f%2e%2e%2fetc%2fpasswd', status: 403},
];

test('serve.mjs', async () => {
  for (const {path, status, type} of Requests) {
    const response = await fetch(server.address + path);
    await response.arrayBuffer();
    assert.equal(response.status, status, path);
    assert.equal(response.headers.get('cross-origin-opener-policy'), 'same-origin', path);
    assert.equal(response.headers.get('cross-origin-embedder-policy'), 'require-corp', path);
    if (type)
      assert.equal(response.headers.get('content-type'), type, path);
  }
});
