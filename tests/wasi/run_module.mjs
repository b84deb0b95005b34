#!/usr/bin/env node
// Runs a module of the system under node as a test runs a program: node run_module.mjs MODULE
// [ARGUMENT...] runs MODULE on the process's standard descriptors and ends with its exit code.
import {readFileSync} from 'node:fs';

import {nodeConsole} from '../../platform/wasi/host/node-console.mjs';
import {runModule} from '../../platform/wasi/host/triangle-host.mjs';

const [path, ...args] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(path));
process.exitCode = runModule(module, [path, ...args], nodeConsole());
