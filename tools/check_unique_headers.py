#!/usr/bin/env python3
"""Checks that every header base name occurs once in the source tree.

A quoted include is looked up beside the including file before the include
path, so two headers with one base name let an include find the wrong one
without a word from the compiler. Headers are files ending in .h, .hpp,
.def or .inc anywhere in the tree (public include/, internal src/, tests/,
tools/, fuzz/, bench/, ...); build directories (build*/, or any directory
holding a CMakeCache.txt) and .git/ are skipped.

Prints each base name that occurs more than once with its paths and exits
with 1 if there is any, else 0.

Usage: check_unique_headers.py REPOSITORY_ROOT
"""

import os
import sys
from collections import defaultdict

HEADER_SUFFIXES = ('.h', '.hpp', '.def', '.inc')


def is_skipped(directory, name):
    if name == '.git' or name.startswith('build'):
        return True
    return os.path.exists(os.path.join(directory, name, 'CMakeCache.txt'))


def headers_by_name(root):
    found = defaultdict(list)
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = sorted(d for d in subdirs if not is_skipped(directory, d))
        for name in files:
            if name.endswith(HEADER_SUFFIXES):
                found[name].append(os.path.relpath(os.path.join(directory, name), root))
    return found


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit('usage: check_unique_headers.py REPOSITORY_ROOT')
    duplicates = {name: paths for name, paths in headers_by_name(sys.argv[1]).items() if len(paths) > 1}
    for name in sorted(duplicates):
        print(f'{name}: {" ".join(sorted(duplicates[name]))}')
    if duplicates:
        print(f'{len(duplicates)} header base name(s) occur more than once', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
