#!/usr/bin/env node
// Serves the page of the WebAssembly program (index.html) from this file's folder, on this machine
// alone:
//
//   node serve.mjs [PORT]     on PORT of 127.0.0.1, or on a free one; prints the page's address
//
// Every answer carries the two headers that make the page cross-origin isolated, without which a
// browser gives it no shared memory (channel.mjs says why it needs some). Only the files of this
// folder, and of the kinds that the page loads, are served.
import {createReadStream, promises as fs} from 'node:fs';
import {STATUS_CODES, createServer} from 'node:http';
import {extname, isAbsolute, join, relative, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const folder = await fs.realpath(fileURLToPath(new URL('.', import.meta.url)));
const ContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};
const Headers = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
  'Cache-Control': 'no-cache',
};

// Whether `file`, an absolute path, lies in this folder.
function isInside(file) {
  const path = relative(folder, file);
  return path !== '..' && !path.startsWith(`..${sep}`) && !isAbsolute(path);
}

// The file of this folder that a request's path names; a status code instead where there is
// none (404), or where the path leads out of the folder, through ".." or a symbolic link (403).
async function fileOf(path) {
  let name;
  try {
    name = decodeURIComponent(path);
  } catch {
    return {status: 400};
  }
  if (name.endsWith('/'))
    name += 'index.html';
  const file = join(folder, name);
  if (name.includes('\0') || !isInside(file))
    return {status: 403};
  try {
    const real = await fs.realpath(file);
    if (!isInside(real))
      return {status: 403};
    const stats = await fs.stat(real);
    return stats.isFile() && ContentTypes[extname(real)] ? {file: real, size: stats.size}
                                                          : {status: 404};
  } catch {
    return {status: 404};
  }
}

function refuse(response, status) {
  response.writeHead(status, {...Headers, 'Content-Type': 'text/plain; charset=utf-8'});
  response.end(`${STATUS_CODES[status]}\n`);
}

async function answer(request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD')
    return refuse(response, 405);
  const {file, size, status} = await fileOf(new URL(request.url, 'http://host').pathname);
  if (status)
    return refuse(response, status);
  response.writeHead(200, {...Headers, 'Content-Type': ContentTypes[extname(file)],
                           'Content-Length': size});
  if (request.method === 'HEAD')
    return response.end();
  createReadStream(file).on('error', () => response.destroy()).pipe(response);
}

const port = Number(process.argv[2] ?? 0);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node serve.mjs [PORT]');
  process.exit(2);
}
const server = createServer((request, response) => {
  answer(request, response).catch(() => response.destroy());
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
