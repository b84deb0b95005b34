#!/usr/bin/env python3
"""Where does a pending x87 exception strike: on a processor, or only at an explicit FWAIT?

Runs a program under qemu-i386 (qemu-x86_64 for an x86-64 one) with the registers logged
before every executed instruction, and applies the processor's rule (checker/delivery.py) to
the trace: it finds the first instruction executed while an exception is pending that a
processor delivers at. The verdict:

  agree      the delivering instruction is an explicit FWAIT: both report the fault there;
  disagree   it is another instruction: a processor reports the fault there, qemu later;
  no fault   no unmasked exception was left pending to a delivering instruction.

With --silicon the program also runs on this machine's processor, and the verdict is the
processor's instead: its report of a run-time error must name the instruction where the rule
delivers, whichever instruction that is.

Usage: check.py [--input TEXT] [--symbols IMAGE]... [--silicon] PROGRAM [ARGUMENT]...
  --input TEXT     standard input of the program (backslash escapes such as \\n are read);
                   empty input otherwise
  --symbols IMAGE  another image whose symbol table names the addresses in it (a PE image
                   run by a host program, say); the program's own symbols are always read
  --silicon        hold the rule to the fault that the program reports when run here
Exit status: 0 agree (with --silicon: the processor faulted where the rule delivers), 1
disagree (the processor faulted elsewhere, or only one of the two faulted), 2 no fault or a
usage error.
"""

import sys

sys.dont_write_bytecode = True  # the source tree stays as it was checked out

from checker import delivery, images, instructions, names, silicon, trace  # noqa: E402


def main(argv):
    stdin, symbols, on_silicon = b'', [], False
    while argv and argv[0].startswith('--'):
        if argv[0] == '--silicon':
            on_silicon, argv = True, argv[1:]
            continue
        if argv[0] == '--input' and len(argv) > 1:
            stdin = argv[1].encode().decode('unicode_escape').encode('latin-1')
        elif argv[0] == '--symbols' and len(argv) > 1:
            symbols.append(argv[1])
        else:
            print(__doc__, file=sys.stderr)
            return 2
        argv = argv[2:]
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    long_mode = images.is_elf64(argv[0])
    steps, code = trace.traced(argv[0], argv[1:], stdin)
    namer = names.Namer([argv[0], *symbols])
    found = delivery.find_delivery(steps, code, long_mode)
    status = report_rule(found, steps, code, namer, long_mode)
    if on_silicon:
        delivered = steps[found[1]][0] if found else None
        return report_silicon(delivered, silicon.reported_fault(argv[0], argv[1:], stdin), code,
                              namer)
    return status


def report_rule(found, steps, code, namer, long_mode):
    """Prints where the rule delivers, and returns the exit status of its verdict."""
    if found is None:
        print(f'no fault: no pending x87 exception reached a delivering instruction '
              f'({len(steps)} instructions traced)')
        return 2
    raised, delivered = found
    raiser = namer.describe(steps[raised][0], code) if raised >= 0 else '(before the trace)'
    where = namer.describe(steps[delivered][0], code)
    kind = instructions.classify(code[steps[delivered][0]][0], long_mode)
    if kind == 'fwait':
        print(f'agree: delivered at the FWAIT {where}\n  raised by {raiser}')
        return 0
    print(f'disagree: a processor delivers at {where} ({kind}); qemu only at a later FWAIT\n'
          f'  raised by {raiser}')
    return 1


def report_silicon(delivered, reported, code, namer):
    """Prints where the processor faulted beside `delivered`, the rule's address (or None),
    and returns the exit status of the comparison."""
    if reported is None:
        print('silicon: no run-time error reported')
        return 2 if delivered is None else 1
    error, address = reported
    where = namer.describe(address, code)
    if address == delivered:
        print(f'silicon: runtime error {error} at the same instruction, {where}')
        return 0
    print(f'silicon: runtime error {error} at {where}, not where the rule delivers')
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
