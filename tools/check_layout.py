#!/usr/bin/env python3
"""Checks the include rules that keep the libraries apart.

1. A library's files (its src/, include/, tests/ and cmake/) include nothing
   from another library's src/: what one library needs of another is in that
   library's public include/.
2. The Java bindings (jni/, their tests and test builds included) include
   nothing from any library's src/.
3. The translator framework (kyt/src/framework/) includes no language
   folder of the translator library: languages register themselves with it.

The benchmarks, fuzz targets and tools may see any library's src/.

A quoted include is resolved the way the compiler would find it: beside the
including file first, then below the including library's own src/,
include/ and tests/ folders, then below every library's src/. An include
that resolves into a forbidden folder is reported, and so is any CMake file
of a library or binding that names another library's src/ folder or links
its <target>_internal (which puts that src/ on the include path).

Prints each breach with the file and line and exits with 1 if there is any.

Usage: check_layout.py REPOSITORY_ROOT
"""

import os
import re
import sys

LIBRARIES = ('utils', 'vxpcore', 'unicode', 'wsm', 'kyt', 'hwr')
BINDINGS = 'jni'
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc', '.def')
FRAMEWORK = os.path.join('kyt', 'src', 'framework')
# The folders of kyt/src that hold one language or script each; the
# framework may use the engines (hmm/, lm/, regex/) but none of these.
LANGUAGE_FOLDERS = ('arabic', 'translit', 'korean', 'popular_spelling', 'arabic_morph',
                    'arabic_names', 'ja_analyzer', 'zh_converter', 'name_translators')

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CMAKE_SRC = re.compile(r'(?:^|[/{}\s"])(' + '|'.join(LIBRARIES) + r')/src\b')
# <target>_internal carries a library's src/ on the include path.
TARGETS = {'qdutils': 'utils', 'qdvxpcore': 'vxpcore', 'qdunicode': 'unicode', 'qdwsm': 'wsm',
           'qdkyt': 'kyt', 'qdhwrG718': 'hwr'}
CMAKE_INTERNAL = re.compile(r'\b(' + '|'.join(TARGETS) + r')_internal\b')


def owner(relpath):
    """The library or binding folder a repository path belongs to, or None."""
    top = relpath.split(os.sep, 1)[0]
    return top if top in LIBRARIES or top == BINDINGS else None


def library_src_of(relpath):
    """The library whose src/ holds the path, or None."""
    parts = relpath.split(os.sep)
    if len(parts) > 2 and parts[0] in LIBRARIES and parts[1] == 'src':
        return parts[0]
    return None


def resolve(root, including, name):
    """The repository-relative path an include of `name` finds, or None."""
    candidates = [os.path.dirname(including)]
    lib = owner(including)
    if lib in LIBRARIES:
        candidates += [os.path.join(lib, d) for d in ('src', 'include', 'tests')]
    candidates += [os.path.join(other, 'src') for other in LIBRARIES]
    for base in candidates:
        path = os.path.normpath(os.path.join(base, name))
        if not path.startswith('..') and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def breach(including, target):
    """Why including `target` from `including` breaks a rule, or None."""
    lib = owner(including)
    target_lib = library_src_of(target)
    if lib == BINDINGS and target_lib:
        return 'a binding includes %s/src/' % target_lib
    if lib in LIBRARIES and target_lib and target_lib != lib:
        return 'library %s includes %s/src/' % (lib, target_lib)
    if including.startswith(FRAMEWORK + os.sep):
        parts = target.split(os.sep)
        if parts[:2] == ['kyt', 'src'] and len(parts) > 3 and parts[2] in LANGUAGE_FOLDERS:
            return 'the translator framework includes the language folder kyt/src/%s/' % parts[2]
    return None


def is_skipped(directory, name):
    if name == '.git' or name.startswith('build'):
        return True
    return os.path.exists(os.path.join(directory, name, 'CMakeCache.txt'))


def walk(root, top):
    for directory, subdirs, files in os.walk(os.path.join(root, top)):
        subdirs[:] = sorted(d for d in subdirs if not is_skipped(directory, d))
        for name in sorted(files):
            yield os.path.relpath(os.path.join(directory, name), root)


def check(root):
    found = []
    for top in LIBRARIES + (BINDINGS,):
        for path in walk(root, top):
            is_cmake = path.endswith('.cmake') or os.path.basename(path) == 'CMakeLists.txt'
            if not path.endswith(SOURCE_SUFFIXES) and not is_cmake:
                continue
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    if is_cmake:
                        for match in CMAKE_SRC.finditer(line.split('#', 1)[0]):
                            if match.group(1) != owner(path):
                                found.append('%s:%d: names %s/src/ in its build' %
                                             (path, number, match.group(1)))
                        for match in CMAKE_INTERNAL.finditer(line.split('#', 1)[0]):
                            if TARGETS[match.group(1)] != owner(path):
                                found.append('%s:%d: links %s_internal, which shows %s/src/' %
                                             (path, number, match.group(1),
                                              TARGETS[match.group(1)]))
                        continue
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(root, path, match.group(1))
                    why = target and breach(path, target)
                    if why:
                        found.append('%s:%d: %s (#include "%s" finds %s)' %
                                     (path, number, why, match.group(1), target))
    return found


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    found = check(os.path.abspath(sys.argv[1]))
    for line in found:
        print(line)
    if found:
        print('%d include(s) break the layout rules; see tools/check_layout.py' % len(found))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
