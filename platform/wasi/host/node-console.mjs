// The console of the WebAssembly program under node: the process's own descriptors 0, 1 and 2,
// read and written with blocking calls, and what each is (platform/wasi/host/triangle-host.mjs).
// node gives the program any of them as its own run-time module gives a file: a descriptor left
// non-blocking by another process is waited on, a millisecond at a time, rather than read
// empty.
import {fstatSync, readSync, writeSync} from 'node:fs';

import {ConsoleError, Errno, FileType} from './triangle-host.mjs';

// node's error codes as WASI's error numbers; any other is an input/output error.
const ErrnoOfCode = {
  EACCES: Errno.access, EAGAIN: Errno.again, EBADF: Errno.badDescriptor, EFAULT: Errno.fault,
  EFBIG: Errno.fileTooLarge, EINTR: Errno.interrupted, EINVAL: Errno.invalid, EIO: Errno.io,
  EISDIR: Errno.isDirectory, ENODEV: Errno.noDevice, ENOMEM: Errno.noMemory,
  ENOSPC: Errno.noSpace, ENXIO: Errno.noDeviceOrAddress, EPERM: Errno.notPermitted,
  EPIPE: Errno.brokenPipe,
};

function consoleError(error) {
  return new ConsoleError(ErrnoOfCode[error.code] ?? Errno.io, error.message);
}

const pause = new Int32Array(new SharedArrayBuffer(4));

export function nodeConsole() {
  return {
    read(room) {
      const chunk = new Uint8Array(room);
      for (;;) {
        try {
          return chunk.subarray(0, readSync(0, chunk, 0, room, null));
        } catch (error) {
          if (error.code === 'EOF')
            return chunk.subarray(0, 0);
          if (error.code !== 'EAGAIN')
            throw consoleError(error);
          Atomics.wait(pause, 0, 0, 1);
        }
      }
    },
    write(descriptor, bytes) {
      let written = 0;
      while (written < bytes.length) {
        try {
          written += writeSync(descriptor, bytes, written, bytes.length - written);
        } catch (error) {
          if (error.code !== 'EAGAIN')
            throw consoleError(error);
          Atomics.wait(pause, 0, 0, 1);
        }
      }
    },
    fileType(descriptor) {
      let status;
      try {
        status = fstatSync(descriptor);
      } catch (error) {
        throw consoleError(error);
      }
      if (status.isCharacterDevice())
        return FileType.characterDevice;
      if (status.isFIFO() || status.isSocket())
        return FileType.streamSocket;
      if (status.isDirectory())
        return FileType.directory;
      return FileType.regularFile;
    },
  };
}
