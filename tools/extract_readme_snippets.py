#!/usr/bin/env python3
"""Extracts the code snippets of the README into files the build compiles.

Every ```cpp and ```java block of the README must follow a marker line

    <!-- snippet: NAME -->            compiled, and run by the tests
    <!-- snippet: NAME compile -->    compiled only (it needs data that the
                                      suite does not ship)

and may be followed by the output its run must print, marked

    <!-- output: NAME -->
    ```text
    ...
    ```

A block without a marker, a marker without a block, a name used twice or an
output without its snippet is an error, so no snippet of the README escapes
the test.

A C++ snippet that defines main() is written as it stands. Any other is the
body of a function: its #include lines go to the top of the translation
unit, the rest into a function that a generated main() calls. Nothing is
included for it, so a snippet that compiles names every header it needs; an
exception that escapes it ends the program, and the runtime names the
exception. A Java snippet is written under the name of its public class.

Writes into OUTPUT_DIR: NAME.cpp or CLASS.java per snippet, NAME.expected
for each output, and snippets.txt with one line per snippet:
"NAME LANGUAGE MODE FILE" (LANGUAGE cpp or java, MODE run or compile).
Files whose content is unchanged are left alone, so that rebuilding after a
README change compiles only the snippets that changed.

Usage: extract_readme_snippets.py README OUTPUT_DIR
"""

import os
import re
import sys

MARKER = re.compile(r'^<!--\s*(snippet|output):\s*([A-Za-z0-9_]+)(?:\s+(\w+))?\s*-->\s*$')
FENCE = re.compile(r'^```(\w*)\s*$')
JAVA_CLASS = re.compile(r'^public\s+(?:final\s+)?class\s+(\w+)', re.MULTILINE)
MAIN = re.compile(r'\bint\s+main\s*\(')


class SnippetError(Exception):
    pass


def read_blocks(lines):
    """Yields (line number, marker or None, fence language, body lines)."""
    pending = None  # (line number, kind, name, mode) of the last marker
    i = 0
    while i < len(lines):
        line = lines[i]
        marker = MARKER.match(line)
        if marker:
            if pending is not None:
                raise SnippetError('line %d: marker without a code block after it' % pending[0])
            pending = (i + 1, marker.group(1), marker.group(2), marker.group(3))
            i += 1
            continue
        fence = FENCE.match(line)
        if fence:
            start = i + 1
            body = []
            i += 1
            while i < len(lines) and not lines[i].startswith('```'):
                body.append(lines[i])
                i += 1
            if i == len(lines):
                raise SnippetError('line %d: code block never closed' % start)
            yield start, pending, fence.group(1), body
            pending = None
        elif line.strip() and pending is not None:
            raise SnippetError('line %d: marker without a code block after it' % pending[0])
        i += 1
    if pending is not None:
        raise SnippetError('line %d: marker without a code block after it' % pending[0])


def collect(readme_text):
    snippets = {}  # name -> dict(language, mode, body)
    order = []
    outputs = {}
    for line, marker, language, body in read_blocks(readme_text.splitlines()):
        if marker is None:
            if language in ('cpp', 'java'):
                raise SnippetError('line %d: a %s block without a snippet marker' % (line, language))
            continue
        _, kind, name, mode = marker
        if kind == 'snippet':
            if language not in ('cpp', 'java'):
                raise SnippetError('line %d: snippet %s is not a cpp or java block' % (line, name))
            if mode not in (None, 'compile'):
                raise SnippetError('line %d: unknown mode "%s" of snippet %s' % (line, mode, name))
            if name in snippets:
                raise SnippetError('line %d: snippet %s defined twice' % (line, name))
            snippets[name] = {'language': language, 'mode': mode or 'run', 'body': body}
            order.append(name)
        else:
            if name not in snippets:
                raise SnippetError('line %d: output of snippet %s, which comes before it' % (line, name))
            if snippets[name]['mode'] != 'run':
                raise SnippetError('line %d: output of snippet %s, which is compiled only' % (line, name))
            if name in outputs:
                raise SnippetError('line %d: second output of snippet %s' % (line, name))
            outputs[name] = body
    return order, snippets, outputs


def cpp_unit(name, body):
    text = '\n'.join(body) + '\n'
    if MAIN.search(text):
        return text
    includes = [l for l in body if l.startswith('#include')]
    rest = [l for l in body if not l.startswith('#include')]
    while rest and not rest[0].strip():
        rest.pop(0)
    out = ['// Generated from the README snippet "%s" by tools/extract_readme_snippets.py.' % name]
    out += includes
    out += ['', 'namespace {', '', 'void Snippet() {']
    out += [('  ' + l) if l.strip() else '' for l in rest]
    out += ['}', '', '}  // namespace', '', 'int main() {', '  Snippet();', '  return 0;', '}']
    return '\n'.join(out) + '\n'


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: extract_readme_snippets.py README OUTPUT_DIR\n')
        return 2
    readme, out_dir = sys.argv[1], sys.argv[2]
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    try:
        order, snippets, outputs = collect(text)
    except SnippetError as e:
        sys.stderr.write('%s: %s\n' % (readme, e))
        return 1
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    for name in order:
        s = snippets[name]
        if s['language'] == 'cpp':
            file_name = name + '.cpp'
            write_if_changed(os.path.join(out_dir, file_name), cpp_unit(name, s['body']))
        else:
            source = '\n'.join(s['body']) + '\n'
            found = JAVA_CLASS.search(source)
            if not found:
                sys.stderr.write('%s: java snippet %s declares no public class\n' % (readme, name))
                return 1
            file_name = found.group(1) + '.java'
            write_if_changed(os.path.join(out_dir, file_name), source)
        expected = os.path.join(out_dir, name + '.expected')
        if name in outputs:
            write_if_changed(expected, '\n'.join(outputs[name]) + '\n')
        elif os.path.exists(expected):
            os.remove(expected)
        rows.append('%s %s %s %s' % (name, s['language'], s['mode'], file_name))
    write_if_changed(os.path.join(out_dir, 'snippets.txt'), ''.join(r + '\n' for r in rows))
    return 0


if __name__ == '__main__':
    sys.exit(main())
