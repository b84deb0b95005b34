// The page's terminal for the WebAssembly program (index.html): it shows what the program writes,
// takes what the person types at the end of it as a terminal does (the line is echoed and can be
// edited until Enter sends it with "\n"; Ctrl+D sends it without, or ends the input where it is
// empty), shows how the program ended and runs it again. The program runs in a worker
// (worker.mjs), which waits for each line on shared memory: channel.mjs says why.
import {answer, createChannel} from './channel.mjs';

const terminal = document.getElementById('terminal');
const output = document.getElementById('output');
const entry = document.getElementById('entry');
const line = document.getElementById('line');
const status = document.getElementById('status');
const endInput = document.getElementById('end');
const again = document.getElementById('again');
const encoder = new TextEncoder();

// The module is compiled once, while the page loads; each run instantiates it anew.
const compiled = WebAssembly.compileStreaming(fetch('triangle.wasm'));
let run = null;

// A descriptor's bytes as text, a CR LF as a line break; a CR that ends a write waits for what
// follows it.
function screenText() {
  const decoder = new TextDecoder();
  let carriageReturn = false;
  return (bytes, last = false) => {
    let text = (carriageReturn ? '\r' : '') + decoder.decode(bytes, {stream: !last});
    carriageReturn = !last && text.endsWith('\r');
    if (carriageReturn)
      text = text.slice(0, -1);
    return text.replaceAll('\r\n', '\n');
  };
}

// Standard output as plain text; standard error and the typed text in spans of their own.
function show(text, kind) {
  if (!text)
    return;
  if (!kind) {
    output.append(text);
  } else {
    const span = document.createElement('span');
    span.className = kind;
    span.textContent = text;
    output.append(span);
  }
  terminal.scrollTop = terminal.scrollHeight;
}

// The input line grows with what is typed, after the output's last line.
function fitLine() {
  line.style.width = `${Math.max(line.value.length + 1, 2)}ch`;
}

// Hands the program the next part of what was typed, where it waits for input and something
// was: at most its room, and never more than one line or one end of input at a time.
function feed() {
  if (run.room === 0 || run.typed.length === 0)
    return;
  const chunk = run.typed[0];
  const part = chunk.subarray(0, run.room);
  if (part.length === chunk.length)
    run.typed.shift();
  else
    run.typed[0] = chunk.subarray(part.length);
  run.room = 0;
  answer(run.channel, part);
}

// Sends `text` as typed (none: the end of input), echoed as a terminal echoes it.
function send(text) {
  if (!run || run.ended)
    return;
  line.value = '';
  fitLine();
  show(text, 'typed');
  run.typed.push(encoder.encode(text));
  feed();
}

function finish(message) {
  if (run.ended)
    return;
  run.ended = true;
  run.worker.terminate();
  for (const [descriptor, text] of run.texts)
    show(text(new Uint8Array(), true), descriptor === 2 ? 'error' : '');
  status.textContent = message;
  line.disabled = true;
  endInput.hidden = true;
  again.hidden = false;
  again.focus();
}

function receive(data) {
  if ('write' in data) {
    show(run.texts.get(data.write)(data.bytes), data.write === 2 ? 'error' : '');
  } else if ('read' in data) {
    run.room = data.read;
    feed();
  } else if ('exit' in data) {
    finish(`The program ended with exit code ${data.exit}.`);
  } else {
    finish(`The host stopped the program: ${data.failure}`);
  }
}

// The first run's worker is the one that index.html started as the page began to load.
function newWorker() {
  const worker = window.firstWorker ?? new Worker(new URL('worker.mjs', import.meta.url),
                                                  {type: 'module'});
  window.firstWorker = null;
  return worker;
}

function start() {
  output.replaceChildren();
  status.textContent = '';
  line.disabled = false;
  line.value = '';
  fitLine();
  endInput.hidden = false;
  again.hidden = true;
  const worker = newWorker();
  const channel = createChannel();
  const thisRun = {worker, channel, typed: [], room: 0, ended: false,
                   texts: new Map([[1, screenText()], [2, screenText()]])};
  run = thisRun;
  worker.onmessage = ({data}) => run === thisRun && receive(data);
  const failed = (event) => finish(`The worker failed: ${event.message ?? 'it did not load'}`);
  worker.onerror = (event) => run === thisRun && failed(event);
  if (worker.failure)
    failed(worker.failure);
  compiled.then((module) => worker.postMessage({module, args: ['triangle'], channel}),
                (error) => run === thisRun && finish(`The module did not load: ${error.message}`));
  line.focus();
}

entry.addEventListener('submit', (event) => {
  event.preventDefault();
  send(`${line.value}\n`);
});
line.addEventListener('keydown', (event) => {
  if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd') {
    event.preventDefault();
    send(line.value);
  }
});
line.addEventListener('input', fitLine);
endInput.addEventListener('click', () => {
  send(line.value);
  line.focus();
});
again.addEventListener('click', start);
// A click in the terminal types at its end, unless it selected text there.
terminal.addEventListener('click', () => {
  if (!line.disabled && document.getSelection().isCollapsed)
    line.focus();
});

if (crossOriginIsolated) {
  start();
} else {
  status.textContent = 'The page needs shared memory, which a browser gives only to a page ' +
      'served cross-origin isolated: serve it with serve.mjs (node serve.mjs), which sends the ' +
      'headers that make it one.';
  line.disabled = true;
  endInput.hidden = true;
}
