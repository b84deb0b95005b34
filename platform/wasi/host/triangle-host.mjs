// The host of the WebAssembly program, the same in node and in a web page's worker: it gives the
// module the part of WASI preview 1 that the program calls (its standard descriptors, its
// arguments and its end) and the module "triangle", which shows the program the engine's call
// stack (platform/wasi/wasi.h), and it delivers a trap to the program as a fault
// (platform/wasi/faults.cpp). What the descriptors are is the caller's: a `console` with
// read(room) and write(descriptor, bytes), which block.

// Every frame of a stack, not the engine's default ten: the program walks them all.
Error.stackTraceLimit = Infinity;

// The error numbers of WASI that the host gives.
export const Errno = Object.freeze({
  success: 0, access: 2, again: 6, badDescriptor: 8, fault: 21, fileTooLarge: 22,
  interrupted: 27, invalid: 28, io: 29, isDirectory: 31, noDevice: 43, noMemory: 48,
  noSpace: 51, noDeviceOrAddress: 60, notPermitted: 63, brokenPipe: 64,
});

// The kinds of file of a descriptor's status.
export const FileType = Object.freeze({
  unknown: 0, characterDevice: 2, directory: 3, regularFile: 4, streamSocket: 6,
});

// A failure of the console's own, with the WASI error number that the program gets for it.
export class ConsoleError extends Error {
  constructor(errno, message) {
    super(message);
    this.errno = errno;
  }
}

// The end of the process, thrown through the module by proc_exit.
class ProcessExit {
  constructor(code) {
    this.code = code;
  }
}

// The kinds of trap, in the order of TrapKind in platform/wasi/faults.cpp, each with what the
// engines say of it: V8 (node, Chromium) first, then SpiderMonkey (Firefox).
const TrapKinds = [
  null,
  /unreachable/i,
  /divi(de|sion) by zero/i,
  /integer overflow|divide result unrepresentable/i,
  /memory access out of bounds|index out of bounds|out of bounds memory access/i,
  /call stack|too much recursion/i,
  /table index|null function|signature mismatch|indirect call/i,
];

function trapKind(error) {
  const message = String(error && error.message);
  const kind = TrapKinds.findIndex((pattern) => pattern !== null && pattern.test(message));
  return kind < 0 ? 0 : kind;
}

// The code offsets in the module of the WebAssembly frames of a stack trace, innermost first:
// both engines write a frame as "...wasm-function[INDEX]:0xOFFSET".
function codeOffsets(stack) {
  const offsets = [];
  for (const match of String(stack).matchAll(/wasm-function\[\d+\]:0x([0-9a-f]+)/g))
    offsets.push(parseInt(match[1], 16));
  return offsets;
}

// Whether a thrown value is the engine's end of a call into the module: a trap, or a call stack
// that ran out (V8 throws a RangeError for it, SpiderMonkey an InternalError).
function isTrap(error) {
  return error instanceof WebAssembly.RuntimeError ||
      (error instanceof Error && /call stack|too much recursion/i.test(error.message));
}

// Runs `module` (a WebAssembly.Module) with `args` (its words, the program's name first) on
// `console`; gives the exit code. A trap that the program declines ends it with
// DeclinedTrapExitCode, after its message on standard error.
export const DeclinedTrapExitCode = 134;
const MostTrapsInARow = 64;

export function runModule(module, args, console) {
  let memory = null;
  let trapStack = [];
  let lastTrap = null;
  const bytes = () => new Uint8Array(memory.buffer);
  const view = () => new DataView(memory.buffer);
  const encodedArgs = args.map((word) => new TextEncoder().encode(`${word}\0`));

  const writeOffsets = (offsets, address, room) => {
    const words = view();
    offsets.slice(0, room).forEach((offset, i) => words.setUint32(address + 4 * i, offset, true));
    return offsets.length;
  };
  // Each entry of a WASI list of buffers is an address and a length, 8 bytes.
  const buffers = (address, count) => Array.from({length: count}, (_, i) => ({
    address: view().getUint32(address + 8 * i, true),
    length: view().getUint32(address + 8 * i + 4, true),
  }));
  const failure = (error) => {
    if (error instanceof ConsoleError)
      return error.errno;
    throw error;
  };

  const wasi = {
    fd_read(descriptor, list, count, readAddress) {
      if (descriptor !== 0)
        return Errno.badDescriptor;
      let total = 0;
      try {
        for (const {address, length} of buffers(list, count)) {
          const chunk = console.read(length);
          bytes().set(chunk, address);
          total += chunk.length;
          if (chunk.length < length)
            break;
        }
      } catch (error) {
        return failure(error);
      }
      view().setUint32(readAddress, total, true);
      return Errno.success;
    },
    fd_write(descriptor, list, count, writtenAddress) {
      if (descriptor !== 1 && descriptor !== 2)
        return Errno.badDescriptor;
      let total = 0;
      try {
        for (const {address, length} of buffers(list, count)) {
          console.write(descriptor, bytes().slice(address, address + length));
          total += length;
        }
      } catch (error) {
        return failure(error);
      }
      view().setUint32(writtenAddress, total, true);
      return Errno.success;
    },
    fd_fdstat_get(descriptor, address) {
      if (descriptor < 0 || descriptor > 2)
        return Errno.badDescriptor;
      let type;
      try {
        type = console.fileType(descriptor);
      } catch (error) {
        return failure(error);
      }
      bytes().fill(0, address, address + 24);
      view().setUint8(address, type);
      return Errno.success;
    },
    args_sizes_get(countAddress, bytesAddress) {
      view().setUint32(countAddress, encodedArgs.length, true);
      view().setUint32(bytesAddress, encodedArgs.reduce((sum, word) => sum + word.length, 0), true);
      return Errno.success;
    },
    args_get(wordsAddress, textAddress) {
      encodedArgs.forEach((word, i) => {
        view().setUint32(wordsAddress + 4 * i, textAddress, true);
        bytes().set(word, textAddress);
        textAddress += word.length;
      });
      return Errno.success;
    },
    proc_exit(code) {
      throw new ProcessExit(code);
    },
  };
  const triangle = {
    stack_frames: (address, room) => writeOffsets(codeOffsets(new Error().stack), address, room),
    trap_frames: (address, room) => writeOffsets(trapStack, address, room),
  };

  const instance = new WebAssembly.Instance(module, {wasi_snapshot_preview1: wasi, triangle});
  const exports = instance.exports;
  memory = exports.memory;
  const stackTop = exports.__stack_pointer.value;
  // Runs one call into the module: gives the exit code when the process ended in it.
  const enter = (call) => {
    try {
      call();
      return null;
    } catch (error) {
      if (error instanceof ProcessExit)
        return error.code;
      throw error;
    }
  };
  // A trap ends the call into the module; it is delivered on a call of its own, whose exit
  // sequence may trap again and is delivered in turn, as a fault in the exit sequence is on every
  // system. So many traps in a row that no run ends in fewer are declined, so that the host never
  // loops.
  let call = () => exports._start();
  for (let delivered = 0;; ++delivered) {
    try {
      const code = enter(call);
      if (code !== null)
        return code;
      if (delivered === 0)
        return 0;
      break;  // the program declined the trap
    } catch (error) {
      if (!isTrap(error) || delivered === MostTrapsInARow)
        throw error;
      // The trap's frames, and the stack pointer as the trap left it; the delivery runs from the
      // stack's top, over the frames that the trap ended.
      trapStack = codeOffsets(error.stack);
      lastTrap = error;
      const stackPointer = exports.__stack_pointer.value;
      exports.__stack_pointer.value = stackTop;
      call = () => exports.deliverTrap(trapKind(error), stackPointer);
    }
  }
  console.write(2, new TextEncoder().encode(`triangle: ${lastTrap.message}\n`));
  return DeclinedTrapExitCode;
}
