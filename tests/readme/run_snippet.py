#!/usr/bin/env python3
"""Runs one README snippet and checks what it prints.

The snippet passes when it exits with 0 and, given an expected-output file
(the README's output block for it), prints exactly that text on its
standard output. On a difference both texts are shown.

Usage: run_snippet.py [--expected FILE] -- COMMAND [ARGUMENT...]
"""

import subprocess
import sys


def main():
    args = sys.argv[1:]
    expected_path = None
    if len(args) >= 2 and args[0] == '--expected':
        expected_path = args[1]
        args = args[2:]
    if not args or args[0] != '--' or len(args) < 2:
        sys.stderr.write('usage: run_snippet.py [--expected FILE] -- COMMAND [ARGUMENT...]\n')
        return 2
    command = args[1:]
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    printed = run.stdout.decode('utf-8', errors='replace')
    sys.stderr.write(run.stderr.decode('utf-8', errors='replace'))
    if run.returncode != 0:
        sys.stdout.write(printed)
        sys.stderr.write('FAIL: %s exited with %d\n' % (command[0], run.returncode))
        return 1
    if expected_path is not None:
        with open(expected_path, encoding='utf-8') as f:
            expected = f.read()
        if printed != expected:
            sys.stderr.write('FAIL: the output differs from the README\n'
                             '--- README\n%s--- printed\n%s---\n' % (expected, printed))
            return 1
    sys.stdout.write(printed)
    return 0


if __name__ == '__main__':
    sys.exit(main())
