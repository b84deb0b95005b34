// The tests' start of a WebAssembly program under node: node run_module.mjs MODULE [ARGUMENT...]
// runs the module on the process's standard descriptors through the host that the program ships
// with, as platform/wasi/host/triangle.mjs runs the one beside it, and ends with its exit code.
// The program's first argument is the module's path, as it is there.
import {readFileSync} from 'node:fs';

import {nodeConsole} from '../../platform/wasi/host/node-console.mjs';
import {runModule} from '../../platform/wasi/host/triangle-host.mjs';

const [path, ...args] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(path));
process.exitCode = runModule(module, [path, ...args], nodeConsole());
