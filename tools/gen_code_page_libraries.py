#!/usr/bin/env python3
"""Writes the sources of the code-page table libraries (qdlat42, qdrow42,
qdjpn42, ...) for the single-byte entries of the catalogue.

Reads the catalogue (unicode/include/encoding_catalogue.def) for the entries
and the library that serves each, and the list of sources
(unicode/data/code_page_sources.txt) for where each entry's mapping comes
from: one of glibc's charmaps (read with gen_charset_tables.py's reader) or
one of Python's codecs. Entries whose source is "none" or "later" get no
tables: their library installs nothing for them.

For every library it writes LIBRARY.cpp holding, per entry, the 256 code
units to Unicode (0xFFFD for an undefined byte) and the plane table from
Unicode (256 rows; rows without a mapped character share one page filled
with the entry's "no mapping" byte), and the exported entry point
InitializeLibrary that installs them all, plus QdCodePageLibraryRuns, the
number of times the entry point ran.

The multi-byte entries take their sources from a second list
(unicode/data/multibyte_sources.txt, same form); mbcs_tables.py builds
their state and plane tables; the modal entries take theirs from a third
(unicode/data/modal_sources.txt), each mode with its own plane table.

Usage: gen_code_page_libraries.py --catalogue DEF --sources LIST
                                  [--multibyte-sources LIST]
                                  --charmaps DIR --out DIR LIBRARY...
"""

import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_charset_tables import read_charmap  # noqa: E402
import mbcs_tables  # noqa: E402

ENTRY = re.compile(r'^QD_TABLE_ENCODING\((\w+), (\w+), \d+, "(\w+)"')
MODAL_ENTRY = re.compile(r'^QD_MODAL_ENCODING\((\w+), \d+, "(\w+)"')


def read_catalogue(path, classes=('SBCSEncoding',)):
    """entry -> library, for the entries of the given classes, in catalogue
    order."""
    entries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = ENTRY.match(line)
            if m and m.group(1) in classes:
                entries[m.group(2)] = m.group(3)
    return entries


def read_modal_catalogue(path):
    """entry -> library for the modal entries, in catalogue order."""
    entries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = MODAL_ENTRY.match(line)
            if m:
                entries[m.group(1)] = m.group(2)
    return entries


def read_sources(path):
    sources = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            fields = line.split(None, 2)
            if len(fields) < 2:
                sys.exit('%s:%d: an entry without a source' % (path, number))
            if fields[0] in sources:
                sys.exit('%s:%d: %s listed twice' % (path, number, fields[0]))
            sources[fields[0]] = fields[1]
    return sources


def from_glibc(charmaps, name):
    table = [0xFFFD] * 256
    mapping = read_charmap(charmaps, name)
    # Reversible lines first: they are the decoding.
    for code, (cp, reversible) in sorted(mapping.items(), key=lambda kv: not kv[1][1]):
        if len(code) == 1 and cp <= 0xFFFF and cp != 0xFFFD and table[code[0]] == 0xFFFD:
            table[code[0]] = cp
    return table


def from_python(codec):
    table = [0xFFFD] * 256
    for b in range(256):
        try:
            text = bytes([b]).decode(codec)
        except UnicodeDecodeError:
            continue
        if len(text) == 1 and ord(text) <= 0xFFFF and ord(text) != 0xFFFD:
            table[b] = ord(text)
    return table


PERL = r"""
use Encode;
my $e = find_encoding($ARGV[0]) or die "no encoding $ARGV[0]\n";
my @row;
for my $b (0 .. 255) {
  my $t = $e->decode(chr($b), Encode::FB_QUIET);
  push @row, (length($t) == 1 ? ord($t) : 65533);
}
print join(' ', @row), "\n";
"""


def from_perl(name):
    out = subprocess.run(['perl', '-e', PERL, name], check=True, capture_output=True,
                         text=True).stdout.split()
    if len(out) != 256:
        sys.exit('perl gave %d values for %s' % (len(out), name))
    return [int(v) if int(v) <= 0xFFFF else 0xFFFD for v in out]


JAVA = r"""
import java.nio.charset.*;
public class Ref {
  public static void main(String[] args) throws Exception {
    CharsetDecoder d = Charset.forName(args[0]).newDecoder()
        .onMalformedInput(CodingErrorAction.REPORT)
        .onUnmappableCharacter(CodingErrorAction.REPORT);
    StringBuilder sb = new StringBuilder();
    for (int b = 0; b < 256; ++b) {
      String t;
      try {
        t = d.reset().decode(java.nio.ByteBuffer.wrap(new byte[] {(byte) b})).toString();
      } catch (CharacterCodingException e) {
        t = "";
      }
      sb.append(t.length() == 1 ? (int) t.charAt(0) : 65533).append(' ');
    }
    System.out.println(sb);
  }
}
"""


def from_jdk(name):
    with tempfile.TemporaryDirectory() as directory:
        source = os.path.join(directory, 'Ref.java')
        with open(source, 'w') as f:
            f.write(JAVA)
        out = subprocess.run(['java', source, name], check=True, capture_output=True,
                             text=True).stdout.split()
    if len(out) != 256:
        sys.exit('java gave %d values for %s' % (len(out), name))
    return [int(v) for v in out]


def from_icu(name):
    """One uconv run per byte: a byte that ICU cannot decode alone (an
    undefined byte, a shift or attribute byte) stays undefined."""
    table = [0xFFFD] * 256
    for b in range(256):
        run = subprocess.run(['uconv', '--from-callback', 'stop', '-f', name, '-t', 'UTF-32LE'],
                             input=bytes([b]), capture_output=True)
        if run.returncode != 0 or len(run.stdout) != 4:
            continue
        cp = int.from_bytes(run.stdout, 'little')
        if cp <= 0xFFFF and cp != 0xFFFD:
            table[b] = cp
    return table


# glibc's ISO_6937 gives its non-spacing accents as private-use
# placeholders; the single-byte form of the code page has the combining
# marks there.
ACCENTS = {'GRAVE ACCENT': 0x0300, 'ACUTE ACCENT': 0x0301, 'CIRCUMFLEX ACCENT': 0x0302,
           'TILDE': 0x0303, 'MACRON': 0x0304, 'BREVE': 0x0306, 'DOT ABOVE': 0x0307,
           'DIAERESIS': 0x0308, 'RING ABOVE': 0x030A, 'CEDILLA': 0x0327,
           'DOUBLE ACUTE ACCENT': 0x030B, 'OGONEK': 0x0328, 'CARON': 0x030C,
           'LOW LINE': 0x0332}
PLACEHOLDER = re.compile(r'^<U(E0[0-9A-F]{2})>\s+/x([0-9a-f]{2})\s+NON-SPACING (.+?) <')


def from_iso6937(charmaps):
    table = from_glibc(charmaps, 'ISO_6937')
    with gzip.open(os.path.join(charmaps, 'ISO_6937.gz'), 'rt', encoding='latin-1') as f:
        for line in f:
            m = PLACEHOLDER.match(line)
            if m and m.group(3) in ACCENTS:
                table[int(m.group(2), 16)] = ACCENTS[m.group(3)]
    return table


def to_unicode(source, charmaps):
    kind, _, name = source.partition(':')
    if kind == 'glibc':
        return from_glibc(charmaps, name)
    if kind == 'python':
        return from_python(name)
    if kind == 'perl':
        return from_perl(name)
    if kind == 'jdk':
        return from_jdk(name)
    if kind == 'icu':
        return from_icu(name)
    if kind == 'derived' and name == 'ISO_6937':
        return from_iso6937(charmaps)
    if kind in ('none', 'later'):
        return None
    sys.exit('unknown source %s' % source)


def write_entry(f, entry, table):
    undefined = [b for b in range(256) if table[b] == 0xFFFD]
    # A code page that defines every byte lends one of them to "no mapping";
    # the encoder still writes that byte for its own character.
    none = undefined[0] if undefined else 0xFF
    # A character of several bytes encodes to the lowest of them.
    pages = {}
    assigned = set()
    for b in range(256):
        cp = table[b]
        if cp == 0xFFFD or cp in assigned:
            continue
        assigned.add(cp)
        pages.setdefault(cp >> 8, [none] * 256)[cp & 0xFF] = b
    rows = sorted(pages)
    f.write('// %s\n' % entry)
    f.write('const unsigned short kTo_%s[256] = {\n' % entry)
    for i in range(0, 256, 8):
        f.write('    ' + ', '.join('0x%04X' % c for c in table[i:i + 8]) + ',\n')
    f.write('};\n')
    f.write('const unsigned char kPages_%s[%d][256] = {\n' % (entry, len(rows) + 1))
    for row in rows + [None]:
        values = pages[row] if row is not None else [none] * 256
        f.write('    {' + ', '.join('%d' % v for v in values) + '},\n')
    f.write('};\n')
    index = {row: i for i, row in enumerate(rows)}
    f.write('const unsigned char* const kRows_%s[256] = {\n' % entry)
    for i in range(0, 256, 8):
        f.write('    ' + ', '.join('kPages_%s[%d]' % (entry, index.get(r, len(rows)))
                               for r in range(i, i + 8)) + ',\n')
    f.write('};\n')
    f.write('const PlaneTable<unsigned short, unsigned char> kFrom_%s = {%d, kRows_%s};\n\n'
            % (entry, none, entry))


def multibyte_tables(source, charmaps, gb18030_ranges=None, icu_codes=None, look_ahead=False):
    """(decode, encode) mappings of a multi-byte entry, (state entries,
    states, encode) of a look-ahead one, or None."""
    kind, _, name = source.partition(':')
    if kind == 'icu-iscii':
        if look_ahead:
            return mbcs_tables.iscii_look_ahead(icu_codes, name)
        return mbcs_tables.iscii_plain(icu_codes, name)
    if kind == 'glibc':
        return mbcs_tables.from_glibc(charmaps, name)
    if kind == 'python':
        return mbcs_tables.from_python(name)
    if kind == 'perl':
        return mbcs_tables.from_perl(name)
    if kind == 'jdk':
        return mbcs_tables.from_jdk(name)
    if kind == 'perl-euc':
        return mbcs_tables.from_perl(name, euc=True)
    if kind == 'derived' and name == 'EUC-TW-1986':
        return mbcs_tables.cns_1986(charmaps)
    if kind == 'derived' and name == 'EUC-JP-JIS-Roman':
        return mbcs_tables.euc_jp_jis_roman(charmaps)
    if kind == 'derived' and name == 'GB18030-table':
        return mbcs_tables.gb18030_table_part(charmaps, gb18030_ranges)
    if kind in ('none', 'later'):
        return None
    sys.exit('unknown multi-byte source %s' % source)


def write_library(path, library, entries, tables, sources_path, mb_entries=None, mb_tables=None,
                  mixed=(), modal_entries=None, modal_tables=None):
    mb_entries = mb_entries or {}
    mb_tables = mb_tables or {}
    modal_entries = modal_entries or {}
    modal_tables = modal_tables or {}
    modal_served = [e for e, lib in modal_entries.items()
                    if lib == library and modal_tables.get(e) is not None]
    served = [e for e, lib in entries.items() if lib == library and tables.get(e) is not None]
    mb_served = [e for e, lib in mb_entries.items()
                 if lib == library and mb_tables.get(e) is not None]
    with open(path, 'w', encoding='utf-8') as f:
        f.write('// Generated by gen_code_page_libraries.py from %s: do not edit.\n'
                % os.path.basename(sources_path))
        f.write('// The code-page table library %s: %d single-byte and %d multi-byte entries.\n'
                % (library, len(served), len(mb_served)))
        f.write('#include "mbcs_encoding.h"\n#include "modal_encoding.h"\n'
                '#include "range_encoding.h"\n#include "sbcs_encoding.h"\n\n'
                'namespace {\n\nint gRuns = 0;\n\n')
        for entry in served:
            write_entry(f, entry, tables[entry])
        for entry in mb_served:
            if len(mb_tables[entry]) == 3:
                mbcs_tables.write_look_ahead_entry(f, entry, *mb_tables[entry])
                continue
            decode, encode = mb_tables[entry]
            mbcs_tables.write_entry(f, entry, decode, encode)
        for entry in modal_served:
            modes, escapes = modal_tables[entry]
            mbcs_tables.write_modal_entry(f, entry, modes, escapes)
        f.write('} // namespace\n\n')
        f.write('extern "C" __attribute__((visibility("default"))) void InitializeLibrary() {\n')
        f.write('  ++gRuns;\n')
        for entry in served:
            f.write('  static_cast<SBCSEncoding&>(CharEncoding::%s()).InstallTables(kTo_%s, '
                    '&kFrom_%s);\n' % (entry, entry, entry))
        for entry in mb_served:
            cls = 'MixedBlockRangeEncoding' if entry in mixed else 'MBCSEncoding'
            f.write('  static_cast<%s&>(CharEncoding::%s()).InstallTables(&kToTable_%s, '
                    '&kFrom_%s);\n' % (cls, entry, entry, entry))
        for entry in modal_served:
            f.write('  static_cast<ModalEncoding&>(CharEncoding::%s()).InstallTables(&kToTable_%s, '
                    'kModes_%s);\n' % (entry, entry, entry))
        f.write('}\n\n')
        f.write('extern "C" __attribute__((visibility("default"))) int QdCodePageLibraryRuns() '
                '{ return gRuns; }\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--catalogue', required=True)
    parser.add_argument('--sources', required=True)
    parser.add_argument('--multibyte-sources')
    parser.add_argument('--gb18030-ranges', help='the source holding the GB18030 ranges')
    parser.add_argument('--modal-sources')
    parser.add_argument('--icu-codes', help='the ICU helper built from tools/icu_codes.cpp')
    parser.add_argument('--charmaps', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('libraries', nargs='+')
    args = parser.parse_args()
    entries = read_catalogue(args.catalogue)
    sources = read_sources(args.sources)
    missing = sorted(set(entries) - set(sources))
    unknown = sorted(set(sources) - set(entries))
    if missing or unknown:
        sys.exit('code-page sources: not listed %s, not single-byte entries %s'
                 % (missing, unknown))
    tables = {e: to_unicode(sources[e], args.charmaps) for e in entries}
    mb_entries, mb_tables, mixed = {}, {}, set()
    if args.multibyte_sources:
        mb_entries = read_catalogue(args.catalogue, ('MBCSEncoding', 'MBCSLookAheadEncoding',
                                                     'MixedBlockRangeEncoding'))
        mixed = set(read_catalogue(args.catalogue, ('MixedBlockRangeEncoding',)))
        mb_sources = read_sources(args.multibyte_sources)
        missing = sorted(set(mb_entries) - set(mb_sources))
        unknown = sorted(set(mb_sources) - set(mb_entries))
        if missing or unknown:
            sys.exit('multi-byte sources: not listed %s, not multi-byte entries %s'
                     % (missing, unknown))
        needed = {lib for lib in args.libraries}
        look_ahead = set(read_catalogue(args.catalogue, ('MBCSLookAheadEncoding',)))
        mb_tables = {e: multibyte_tables(mb_sources[e], args.charmaps, args.gb18030_ranges,
                                         args.icu_codes, e in look_ahead)
                     for e in mb_entries if mb_entries[e] in needed}
    modal_entries, modal_tables = {}, {}
    if args.modal_sources:
        modal_entries = read_modal_catalogue(args.catalogue)
        modal_sources = read_sources(args.modal_sources)
        if set(modal_entries) != set(modal_sources):
            sys.exit('modal sources: not listed %s, not modal entries %s'
                     % (sorted(set(modal_entries) - set(modal_sources)),
                        sorted(set(modal_sources) - set(modal_entries))))
        modal_tables = {e: mbcs_tables.modal_tables(modal_sources[e], args.charmaps,
                                                    args.icu_codes)
                        for e in modal_entries if modal_entries[e] in args.libraries}
    os.makedirs(args.out, exist_ok=True)
    for library in args.libraries:
        write_library(os.path.join(args.out, library + '.cpp'), library, entries, tables,
                      args.sources, mb_entries, mb_tables, mixed, modal_entries, modal_tables)


if __name__ == '__main__':
    main()
