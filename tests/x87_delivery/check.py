#!/usr/bin/env python3
"""Where does a pending x87 exception strike: on a processor, or only at an explicit FWAIT?

Runs an i386 program under qemu-i386 with the registers logged before every executed
instruction, and applies the processor's rule (checker/delivery.py) to the trace: it finds the
first instruction executed while an exception is pending that a processor delivers at. The
verdict:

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

import sys

sys.dont_write_bytecode = True  # the source tree stays as it was checked out

from checker import delivery, instructions, names, trace  # noqa: E402 (after the line above)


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
    steps, code = trace.traced(argv[0], argv[1:], stdin)
    namer = names.Namer([argv[0], *images])
    found = delivery.find_delivery(steps, code)
    if found is None:
        print(f'no fault: no pending x87 exception reached a delivering instruction '
              f'({len(steps)} instructions traced)')
        return 2
    raised, delivered = found
    raiser = namer.describe(steps[raised][0], code) if raised >= 0 else '(before the trace)'
    where = namer.describe(steps[delivered][0], code)
    kind = instructions.classify(code[steps[delivered][0]][0])
    if kind == 'fwait':
        print(f'agree: delivered at the FWAIT {where}\n  raised by {raiser}')
        return 0
    print(f'disagree: a processor delivers at {where} ({kind}); qemu only at a later FWAIT\n'
          f'  raised by {raiser}')
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
