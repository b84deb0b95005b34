"""A program's run under qemu-i386, or qemu-x86_64 for an ELF64 program, one instruction per
translation block, with the registers logged before every executed instruction."""

import os
import re
import subprocess
import tempfile

from . import images

# The log: for every instruction qemu's disassembly when it was first translated
# ("0xADDRESS:  BYTES  TEXT"), and before each execution the registers, among them "EIP=" (or
# "RIP=" in 64-bit mode, 16 digits), and a few lines further on the x87 control and status
# words ("FCW=.... FSW=....").
IN_ASM = re.compile(r'^0x([0-9a-f]+):\s+((?:[0-9a-f]{2} )+)\s*(.*)$')


def traced(program, arguments, stdin):
    """The run of `program` with `arguments` and standard input `stdin`, read by read_log. The
    log, which can be large, goes to a folder that TRACE_DIR names, or /dev/shm."""
    emulator = 'qemu-x86_64' if images.is_elf64(program) else 'qemu-i386'
    folder = os.environ.get('TRACE_DIR', '/dev/shm' if os.path.isdir('/dev/shm') else None)
    with tempfile.TemporaryDirectory(dir=folder) as work:
        log = os.path.join(work, 'trace.log')
        subprocess.run([emulator, '-singlestep', '-d', 'in_asm,cpu,fpu,nochain', '-D', log,
                        program, *arguments], input=stdin, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env={}, check=False)
        return read_log(log)


def read_log(log):
    """The executed instructions as (eip, control word, status word) before each, and the
    bytes and text of every translated instruction by address."""
    code = {}
    steps = []
    eip = None
    with open(log, errors='replace') as lines:
        for line in lines:
            if line.startswith(('EIP=', 'RIP=')):
                eip = int(line[4:line.index(' ')], 16)
            elif line.startswith('FCW='):
                steps.append((eip, int(line[4:8], 16), int(line[13:17], 16)))
            elif line.startswith('0x'):
                match = IN_ASM.match(line.rstrip('\n'))
                if match:
                    address = int(match.group(1), 16)
                    code[address] = (bytes.fromhex(match.group(2)), match.group(3).strip())
    return steps, code
