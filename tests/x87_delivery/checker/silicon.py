"""A program's run on this machine's processor, whose x87 delivers a pending exception where
silicon does: the place that the program's own report of the fault names."""

import re
import subprocess

# The first line of the report of a run-time error, which names the faulting instruction.
REPORT = re.compile(rb'Runtime error (\d+) at 0x([0-9A-F]+)')


def reported_fault(program, arguments, stdin):
    """(error number, address) from the report of `program` run here with `arguments` and
    standard input `stdin` as the trace runs it, or None where it reports no run-time error."""
    run = subprocess.run([program, *arguments], input=stdin, capture_output=True, env={},
                         check=False)
    match = REPORT.search(run.stdout + run.stderr)
    return (int(match.group(1)), int(match.group(2), 16)) if match else None
