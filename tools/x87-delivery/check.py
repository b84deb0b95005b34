#!/usr/bin/env python3
"""Where does a pending x87 exception strike: on a processor, or only at an explicit FWAIT?

An unmasked x87 exception is not raised by the instruction that causes it. That instruction
only sets the exception's flag and the error-summary bit (ES, 0x80) of the status word; the
processor delivers the exception when it next executes a *waiting* x87 instruction. qemu's x87
emulation delivers it only at an explicit FWAIT, so every run under qemu reports the fault at
the first FWAIT after the cause, while a processor reports it at the first waiting instruction
of any kind. The two agree exactly when that first waiting instruction is an FWAIT.

This checker runs an i386 program under qemu-i386, one instruction per translation block, with
the registers logged before every executed instruction, and applies the processor's rule to the
trace: it finds the first instruction executed while an exception is pending that a processor
delivers at. Up to that instruction the emulator and the processor execute the same
instructions, so the trace is the processor's path too.

An exception is pending while its flag is set in the status word and its mask is clear in the
control word; a processor keeps ES so as the control word changes (Intel SDM Vol. 2, FLDCW: a
flag that a new control word unmasks is delivered at the next waiting instruction;
FSTENV/FNSTENV: after storing, the instruction masks every exception). So the pending state is
computed from the logged flags and masks rather than read from ES, and since qemu's FNSTENV
leaves the control word as it was, the checker itself holds every exception masked after an
FNSTENV or FNSAVE until the next instruction that loads a control word. The rules are checked
against this machine's processor by tests/x87_delivery/model_matches_silicon.sh. The verdict:

  agree      the delivering instruction is an explicit FWAIT: both report the fault there;
  disagree   it is another instruction: a processor reports the fault there, qemu later;
  no fault   no unmasked exception was left pending to a delivering instruction.

Usage: check.py [--input TEXT] [--symbols IMAGE]... PROGRAM [ARGUMENT]...
  --input TEXT     standard input of the program (backslash escapes such as \\n are read);
                   empty input otherwise
  --symbols IMAGE  another image whose symbol table names the addresses in it (a PE image
                   run by a host program, say); the program's own symbols are always read
Exit status: 0 agree, 1 disagree, 2 no fault or a usage error.
"""

import bisect
import os
import re
import struct
import subprocess
import sys
import tempfile

EXCEPTION_BITS = 0x3F  # the six exceptions: flags in the status word, masks in the control word

# Legacy prefixes: lock, repeat, segment overrides, operand and address size. An instruction is
# at most 15 bytes long, so at most 14 of them precede an opcode.
PREFIXES = {0xF0, 0xF2, 0xF3, 0x2E, 0x36, 0x3E, 0x26, 0x64, 0x65, 0x66, 0x67}

# MMX instructions: the two-byte opcodes (0F xx) that operate on MMX registers when no mandatory
# prefix (66, F2, F3) turns them into SSE forms. The processor manuals (Intel SDM Vol. 3, on MMX
# code and the x87: "an MMX instruction ... generates a floating-point error exception (#MF)
# when an x87 exception is pending", and the #MF row in the exception list of each MMX
# instruction in Vol. 2) give every one of them the waiting behaviour. Listed: the MMX set
# proper (punpck/pack/pcmp/movd/movq/psrl/psra/psll/padd/psub/pmul/pand/por/pxor/pmadd, EMMS),
# the SSE forms that take MMX registers (pshufw, pinsrw, pextrw, pmovmskb, pminub, pmaxub,
# pavgb, pmulhuw, movntq, pminsw, pmaxsw, psadbw, maskmovq, paddq, pmuludq, psubq, and the
# conversions cvtpi2ps, cvttps2pi, cvtps2pi) and AMD's 3DNow! escape (0F 0F).
MMX_OPCODES = (
    set(range(0x60, 0x6C)) | {0x6E, 0x6F} | set(range(0x70, 0x78)) | {0x7E, 0x7F}
    | {0xC4, 0xC5} | set(range(0xD1, 0xD6)) | set(range(0xD7, 0xE0)) | set(range(0xE0, 0xF0))
    | set(range(0xF1, 0xFF)) | {0x2A, 0x2C, 0x2D, 0x0F})


def modrm_fields(modrm):
    return modrm >> 6, (modrm >> 3) & 7


def is_no_wait_x87(escape, modrm):
    """The x87 instructions that do not wait: Intel SDM Vol. 1, chapter 8, "Waiting vs.
    Non-waiting Instructions", and their opcode rows in Vol. 2 (FINIT/FNINIT, FCLEX/FNCLEX,
    FSTCW/FNSTCW, FSTSW/FNSTSW, FSTENV/FNSTENV, FSAVE/FNSAVE: the FN forms are the bare
    opcode, the F forms the same opcode after an FWAIT, 9B, which is an instruction of its own
    and waits)."""
    mod, reg = modrm_fields(modrm)
    if escape == 0xDB and modrm in (0xE2, 0xE3):  # FNCLEX, FNINIT
        return True
    if escape == 0xDF and modrm == 0xE0:  # FNSTSW AX
        return True
    if mod != 3 and (escape, reg) in ((0xD9, 6), (0xD9, 7), (0xDD, 6), (0xDD, 7)):
        return True  # FNSTENV, FNSTCW, FNSAVE, FNSTSW m16
    return False


def x87_form(code):
    """(opcode, following byte) of an instruction after its prefixes, and whether a mandatory
    prefix (66, F2, F3) was among them."""
    i = 0
    mandatory = False
    while i < len(code) and i < 14 and code[i] in PREFIXES:
        mandatory = mandatory or code[i] in (0x66, 0xF2, 0xF3)
        i += 1
    opcode = code[i] if i < len(code) else None
    following = code[i + 1] if i + 1 < len(code) else None
    return opcode, following, mandatory


def classify(code):
    """The delivery class of the instruction whose bytes begin `code`: 'fwait', 'x87' (a
    waiting x87 instruction other than FWAIT), 'mmx', or None for an instruction at which no
    pending x87 exception is delivered (no-wait x87 forms, and all others)."""
    opcode, following, mandatory = x87_form(code)
    if opcode == 0x9B:  # WAIT/FWAIT: Intel SDM Vol. 2, "WAIT/FWAIT"
        return 'fwait'
    if opcode is not None and 0xD8 <= opcode <= 0xDF:  # the x87 escapes: all other forms wait
        if following is not None and is_no_wait_x87(opcode, following):
            return None
        return 'x87'
    if opcode == 0x0F and not mandatory and following in MMX_OPCODES:
        return 'mmx'
    return None


def masks_all(code):
    """FNSTENV and FNSAVE leave every exception masked (Intel SDM Vol. 2, FSTENV/FNSTENV; FNSAVE
    then initialises the unit), whatever the emulator's log shows afterwards."""
    opcode, following, _ = x87_form(code)
    return opcode in (0xD9, 0xDD) and following is not None and modrm_fields(following) in (
        (0, 6), (1, 6), (2, 6))


def loads_control_word(code):
    """FLDCW, FLDENV, FRSTOR and FNINIT load a new control word."""
    opcode, following, _ = x87_form(code)
    if following is None:
        return False
    mod, reg = modrm_fields(following)
    return ((opcode == 0xD9 and mod != 3 and reg in (4, 5)) or
            (opcode == 0xDD and mod != 3 and reg == 4) or (opcode == 0xDB and following == 0xE3))


# The log: for every instruction qemu's disassembly when it was first translated
# ("0xADDRESS:  BYTES  TEXT"), and before each execution the registers, among them "EIP=", and
# a few lines further on the x87 control and status words ("FCW=.... FSW=....").
IN_ASM = re.compile(r'^0x([0-9a-f]+):\s+((?:[0-9a-f]{2} )+)\s*(.*)$')


def read_trace(log):
    """The executed instructions as (eip, pending exceptions), and the bytes and text of every
    translated instruction."""
    code = {}
    trace = []
    eip = None
    with open(log, errors='replace') as lines:
        for line in lines:
            if line.startswith('EIP='):
                eip = int(line[4:12], 16)
            elif line.startswith('FCW='):
                fcw, fsw = int(line[4:8], 16), int(line[13:17], 16)
                trace.append((eip, fsw & ~fcw & EXCEPTION_BITS))
            elif line.startswith('0x'):
                match = IN_ASM.match(line.rstrip('\n'))
                if match:
                    address = int(match.group(1), 16)
                    code[address] = (bytes.fromhex(match.group(2)), match.group(3).strip())
    return trace, code


def elf_symbols(data):
    """(address, name) of the functions and global labels of an ELF32 image's symbol table."""
    section_table, entry_size, count = struct.unpack_from('<I', data, 32)[0], *struct.unpack_from(
        '<HH', data, 46)
    sections = [struct.unpack_from('<IIIIIIIIII', data, section_table + n * entry_size)
                for n in range(count)]
    found = []
    for _, kind, _, _, offset, size, link, _, _, _ in sections:
        if kind != 2:  # SHT_SYMTAB
            continue
        strings = sections[link][4]
        for entry in range(offset, offset + size, 16):
            name, value, _, info, _, section = struct.unpack_from('<IIIBBH', data, entry)
            if section != 0 and info & 0xF in (0, 2) and name != 0:  # untyped labels, functions
                end = data.index(b'\0', strings + name)
                found.append((value, data[strings + name:end].decode()))
    return found


def pe_symbols(data):
    """(address, name) of the functions and labels in a PE image's COFF symbol table."""
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    sections, table, count, optional_size = (struct.unpack_from('<H', data, pe + 6)[0],
                                             *struct.unpack_from('<IIH', data, pe + 12))
    image_base = struct.unpack_from('<I', data, pe + 24 + 28)[0]
    section_table = pe + 24 + optional_size
    bases = [struct.unpack_from('<I', data, section_table + 40 * n + 12)[0]
             for n in range(sections)]
    strings = table + 18 * count
    found = []
    n = 0
    while n < count:
        raw, value, section, _, storage, aux = struct.unpack_from('<8sIhHBB', data, table + 18 * n)
        if section > 0 and storage in (2, 3, 6):  # external, static, label
            if raw[:4] == b'\0\0\0\0':
                offset = strings + struct.unpack_from('<I', raw, 4)[0]
                name = data[offset:data.index(b'\0', offset)]
            else:
                name = raw.rstrip(b'\0')
            found.append((image_base + bases[section - 1] + value, name.decode()))
        n += 1 + aux
    return found


def symbols_of(path):
    with open(path, 'rb') as image:
        data = image.read()
    if data[:4] == b'\x7fELF':
        return elf_symbols(data)
    if data[:2] == b'MZ':
        # The i386 Windows names carry a leading underscore; C++ names then begin __Z.
        return [(address, name[1:] if name.startswith('_') else name)
                for address, name in pe_symbols(data)]
    return []


class Namer:
    """Names an address as the nearest symbol at or below it, plus the offset."""

    def __init__(self, images):
        table = sorted(entry for image in images for entry in symbols_of(image)
                       if not entry[1].startswith('.'))
        self.addresses = [address for address, _ in table]
        self.names = [name for _, name in table]

    def describe(self, address, code):
        index = bisect.bisect_right(self.addresses, address) - 1
        if index >= 0:
            name = self.names[index]
            where = f'{demangle(name)}+0x{address - self.addresses[index]:x}'
        else:
            where = '?'
        text = code.get(address, (b'', '?'))[1]
        return f'0x{address:08x} in {where}: {text}'


def demangle(name):
    if not name.startswith('_Z'):
        return name
    try:
        return subprocess.run(['c++filt', '--no-params', name], text=True, capture_output=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return name


def find_delivery(trace, code):
    """The first pending exception that reaches a delivering instruction: (raising index,
    delivering index), or None. An exception cleared or masked by a no-wait instruction
    (FNCLEX, FNINIT, FNSTENV, FNSAVE) before any delivering one is never delivered, on either."""
    raised = None
    all_masked = False
    for index, (eip, pending) in enumerate(trace):
        instruction = code.get(eip, (b'', ''))[0]
        if all_masked or not pending:
            raised = None
        else:
            if raised is None:
                raised = index - 1
            if classify(instruction):
                return raised, index
        if masks_all(instruction):
            all_masked = True
        elif loads_control_word(instruction):
            all_masked = False
    return None


def run(program, arguments, stdin, log):
    subprocess.run(['qemu-i386', '-singlestep', '-d', 'in_asm,cpu,fpu,nochain', '-D', log,
                    program, *arguments], input=stdin, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env={}, check=False)


def main(argv):
    stdin, images = b'', []
    while argv and argv[0].startswith('--'):
        if argv[0] == '--input' and len(argv) > 1:
            stdin = argv[1].encode().decode('unicode_escape').encode('latin-1')
        elif argv[0] == '--symbols' and len(argv) > 1:
            images.append(argv[1])
        else:
            print(__doc__, file=sys.stderr)
            return 2
        argv = argv[2:]
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    folder = os.environ.get('TRACE_DIR', '/dev/shm' if os.path.isdir('/dev/shm') else None)
    with tempfile.TemporaryDirectory(dir=folder) as work:
        log = os.path.join(work, 'trace.log')
        run(argv[0], argv[1:], stdin, log)
        trace, code = read_trace(log)
    namer = Namer([argv[0], *images])
    found = find_delivery(trace, code)
    if found is None:
        print(f'no fault: no pending x87 exception reached a delivering instruction '
              f'({len(trace)} instructions traced)')
        return 2
    raised, delivered = found
    raiser = namer.describe(trace[raised][0], code) if raised >= 0 else '(before the trace)'
    where = namer.describe(trace[delivered][0], code)
    kind = classify(code[trace[delivered][0]][0])
    if kind == 'fwait':
        print(f'agree: delivered at the FWAIT {where}\n  raised by {raiser}')
        return 0
    print(f'disagree: a processor delivers at {where} ({kind}); qemu only at a later FWAIT\n'
          f'  raised by {raiser}')
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
