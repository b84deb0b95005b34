#!/usr/bin/env node
// The WebAssembly program in a terminal: node triangle.mjs [ARGUMENT...] runs triangle.wasm, which
// lies beside this file, on the process's standard descriptors, and ends with its exit code.
import {readFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';

import {runModule} from './triangle-host.mjs';
import {nodeConsole} from './node-console.mjs';

const path = fileURLToPath(new URL('triangle.wasm', import.meta.url));
const module = new WebAssembly.Module(readFileSync(path));
process.exitCode = runModule(module, [path, ...process.argv.slice(2)], nodeConsole());
