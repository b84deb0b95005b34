#!/usr/bin/env python3
"""The sample reports in the README and the manual page are those of the program they name.

    samples.py PROGRAM README MANUAL_PAGE

Runs PROGRAM on the input "abc" (not a number: run-time error 106) and compares its output
with the README's sample report (its indented lines from "Runtime error" on) and with the
manual page's example (every line between the command and .fi, the exit status last). The
program writes CR LF; the documents show plain lines.
"""
import subprocess
import sys


def program_lines(program):
    run = subprocess.run([program], input=b"abc\n", stdout=subprocess.PIPE, env={})
    return run.stdout.decode("ascii").replace("\r\n", "\n").split("\n")[:-1], run.returncode


def readme_sample(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("    Runtime error"))
    sample = []
    for line in lines[start:]:
        if not line.startswith("    "):
            break
        sample.append(line[4:])
    return sample


def manual_sample(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    start = next(i for i, line in enumerate(lines) if "echo abc | triangle" in line) + 1
    end = lines.index(".fi", start)
    return lines[start:end]


def main():
    program, readme, manual = sys.argv[1:]
    output, status = program_lines(program)
    report = output[output.index(next(l for l in output if l.startswith("Runtime error"))):]
    expected = {
        readme: (readme_sample(readme), [line for line in report if line]),
        manual: (manual_sample(manual), output + [str(status)]),
    }
    failed = False
    for document, (shown, actual) in expected.items():
        if shown != actual:
            failed = True
            print(f"{document} shows:", *shown, "the program prints:", *actual, sep="\n  ")
    sys.exit(1 if failed else 0)


main()
