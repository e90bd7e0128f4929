"""The tables of the multi-byte entries of the code-page table libraries:
mappings read from public data, the byte-driven state table to Unicode and
the plane table from Unicode, written as C++ for gen_code_page_libraries.py.

A mapping is {bytes: code point} for decoding and {code point: bytes} for
encoding (the reversible codes, or the lowest code of a character).
"""

import re
import subprocess
import sys

from gen_charset_tables import read_charmap

NO_CHAR_YET = 0xFFFF
UNDEFINED = 0xFFFD
LOOK_AGAIN = 0xFFFF  # as a next state: the byte starts the next character


def from_glibc(charmaps, name):
    mapping = read_charmap(charmaps, name)
    decode = {code: cp for code, (cp, _) in mapping.items() if cp != UNDEFINED}
    encode = {}
    # Reversible lines first, then the shortest and lowest code.
    for code, (cp, reversible) in sorted(mapping.items(),
                                         key=lambda kv: (not kv[1][1], len(kv[0]), kv[0])):
        if cp != UNDEFINED and reversible:
            encode.setdefault(cp, code)
    return decode, encode


PYTHON = r"""
import sys
codec = sys.argv[1]
single, leads = {}, []
for b in range(256):
    try:
        t = bytes([b]).decode(codec)
        if len(t) == 1 and t != '\ufffd':
            print('%02X %X' % (b, ord(t)))
    except UnicodeDecodeError:
        leads.append(b)
for a in leads:
    for b in range(256):
        try:
            t = bytes([a, b]).decode(codec)
        except UnicodeDecodeError:
            continue
        if len(t) == 1 and t != '\ufffd':
            print('%02X%02X %X' % (a, b, ord(t)))
"""


def from_python(codec):
    out = subprocess.run([sys.executable, '-c', PYTHON, codec], check=True, capture_output=True,
                         text=True).stdout.split('\n')
    decode = {}
    for line in out:
        if line:
            code, cp = line.split()
            decode[bytes.fromhex(code)] = int(cp, 16)
    # Python's codecs encode each character to its one reversible code.
    encode = {}
    for code, cp in sorted(decode.items()):
        try:
            if chr(cp).encode(codec) == code:
                encode[cp] = code
        except UnicodeEncodeError:
            pass
    return decode, encode


def state_table(decode, look_ahead=False):
    """Returns (entries, number of states): entries[state * 256 + byte] is
    (value, next state). States are the proper prefixes of the codes."""
    prefixes = {b''}
    for code in decode:
        for n in range(1, len(code)):
            prefixes.add(code[:n])
    order = sorted(prefixes, key=lambda p: (len(p), p))
    number = {p: i for i, p in enumerate(order)}
    entries = []
    for prefix in order:
        for b in range(256):
            q = prefix + bytes([b])
            if q in decode and q not in number:
                entries.append((decode[q], 0))
            elif q in number:
                entries.append((NO_CHAR_YET, number[q]))
            else:
                entries.append((UNDEFINED, 0))
    check_state_table(entries, len(order), look_ahead)
    return entries, len(order)


def check_state_table(entries, states, look_ahead):
    for i, (value, next_state) in enumerate(entries):
        state = i // 256
        if next_state == LOOK_AGAIN:
            if not look_ahead or state == 0:
                sys.exit('mbcs_tables: state %d byte %02X goes to 0xFFFF' % (state, i % 256))
        elif next_state >= states:
            sys.exit('mbcs_tables: state %d byte %02X goes to %d of %d states'
                     % (state, i % 256, next_state, states))
        if value > 0x10FFFF and value not in (NO_CHAR_YET, UNDEFINED):
            sys.exit('mbcs_tables: value %X is no code point' % value)


def write_state_table(f, entry, entries, states, wide):
    kind = 'unsigned int' if wide else 'unsigned short'
    f.write('const MBCSStateEntry<%s> kStates_%s[%d] = {\n' % (kind, entry, len(entries)))
    cell = '{%d,%d,0}' if wide else '{%d,%d}'
    for i in range(0, len(entries), 16):
        f.write('    ' + ','.join(cell % e for e in entries[i:i + 16]) + ',\n')
    f.write('};\n')
    f.write('const MBCStoUnicodeTable<%s> kToTable_%s = {nullptr, 256, {nullptr, nullptr, nullptr}, '
            'kStates_%s};\n' % (kind, entry, entry))
    return '%d states' % states


def write_plane_table(f, entry, encode, wide_index, wide_values):
    values = {cp: int.from_bytes(code, 'big') for cp, code in encode.items()}
    kind = 'unsigned int' if wide_values else 'unsigned short'
    used = set(values.values())
    none = 0xFFFFFFFF if wide_values else 0xFFFF
    while none in used:
        none -= 1
    pages = {}
    for cp, v in values.items():
        if not wide_index and cp > 0xFFFF:
            continue
        pages.setdefault(cp >> 8, [none] * 256)[cp & 0xFF] = v
    rows = sorted(pages)
    f.write('const %s kPages_%s[%d][256] = {\n' % (kind, entry, len(rows) + 1))
    for row in rows + [None]:
        page = pages[row] if row is not None else [none] * 256
        f.write('    {' + ','.join('%d' % v for v in page) + '},\n')
    f.write('};\n')
    index = {row: i for i, row in enumerate(rows)}
    empty = len(rows)
    if not wide_index:
        f.write('const %s* const kRows_%s[256] = {\n' % (kind, entry))
        f.write('    ' + ','.join('kPages_%s[%d]' % (entry, index.get(r, empty))
                                  for r in range(256)) + '};\n')
        f.write('const PlaneTable<unsigned short, %s> kFrom_%s = {%d, kRows_%s};\n'
                % (kind, entry, none, entry))
        return
    # Four levels: plane arrays of row pointers, one for the planes in use
    # and one that points at the empty page only.
    planes = sorted({r >> 8 for r in rows})
    for plane in planes:
        f.write('const %s* const kRows_%s_%d[256] = {\n' % (kind, entry, plane))
        f.write('    ' + ','.join('kPages_%s[%d]' % (entry, index.get(plane << 8 | r, empty))
                                  for r in range(256)) + '};\n')
    f.write('const %s* const kRows_%s_none[256] = {\n' % (kind, entry))
    f.write('    ' + ','.join('kPages_%s[%d]' % (entry, empty) for _ in range(256)) + '};\n')
    f.write('const %s* const* const kPlanes_%s[256] = {\n' % (kind, entry))
    f.write('    ' + ','.join(('kRows_%s_%d' % (entry, p)) if p in planes
                              else 'kRows_%s_none' % entry for p in range(256)) + '};\n')
    f.write('const %s* const* const kPlanes_%s_none[256] = {\n' % (kind, entry))
    f.write('    ' + ','.join('kRows_%s_none' % entry for _ in range(256)) + '};\n')
    f.write('const %s* const* const* const kGroups_%s[256] = {\n' % (kind, entry))
    f.write('    kPlanes_%s,' % entry + ','.join('kPlanes_%s_none' % entry for _ in range(255))
            + '};\n')
    f.write('const PlaneTable<unsigned int, %s> kFrom_%s = {%d, kGroups_%s};\n'
            % (kind, entry, none, entry))


def write_entry(f, entry, decode, encode, look_ahead=False):
    """Writes the two tables of one entry; returns (state form, plane form)
    for the install call."""
    # Without look-ahead a code that begins a longer one (T.61's lone
    # accents) cannot be told from it: only the longer codes are kept.
    if not look_ahead:
        starts = {code[:n] for code in decode for n in range(1, len(code))}
        decode = {code: cp for code, cp in decode.items() if code not in starts}
        encode = {cp: code for cp, code in encode.items() if code not in starts}
    wide = any(cp > 0xFFFF for cp in decode.values()) or any(cp > 0xFFFF for cp in encode)
    wide_values = any(len(code) > 2 for code in encode.values())
    entries, states = state_table(decode, look_ahead)
    f.write('// %s: %d codes, %d states\n' % (entry, len(decode), states))
    write_state_table(f, entry, entries, states, wide)
    write_plane_table(f, entry, encode, wide, wide_values)
    f.write('\n')


PERL = r"""
use Encode;
my $e = find_encoding($ARGV[0]) or die "no encoding $ARGV[0]\n";
sub one {
  my ($bytes) = @_;
  my $copy = $bytes;
  my $t = $e->decode($copy, Encode::FB_QUIET);
  return (length($copy) == 0 && length($t) == 1) ? ord($t) : -1;
}
my @leads;
for my $a (0 .. 255) {
  my $c = one(chr($a));
  if ($c >= 0) { printf "%02X %X\n", $a, $c; } else { push @leads, $a; }
}
for my $a (@leads) {
  for my $b (0 .. 255) {
    my $c = one(chr($a) . chr($b));
    printf "%02X%02X %X\n", $a, $b, $c if $c >= 0;
  }
}
"""

PERL_ENCODE = r"""
use Encode;
my $e = find_encoding($ARGV[0]) or die;
while (my $line = <STDIN>) {
  my ($code, $cp) = split ' ', $line;
  my $ch = chr(hex($cp));
  my $bytes = $e->encode($ch, Encode::FB_QUIET);
  print "$code\n" if length($ch) == 0 && uc(unpack('H*', $bytes)) eq $code;
}
"""


def from_perl(name, euc=False):
    """Every one- and two-byte code that Perl's Encode decodes to one
    character; the encoding keeps the codes that it encodes back. With
    `euc`, a 94x94 raw set in its EUC form: ASCII in one byte, the raw
    codes with their high bits set."""
    out = subprocess.run(['perl', '-e', PERL, name], check=True, capture_output=True,
                         text=True).stdout
    decode = {}
    for line in out.split('\n'):
        if line:
            code, cp = line.split()
            decode[bytes.fromhex(code)] = int(cp, 16)
    lines = ''.join('%s %X\n' % (code.hex().upper(), cp) for code, cp in sorted(decode.items()))
    back = subprocess.run(['perl', '-e', PERL_ENCODE, name], input=lines, check=True,
                          capture_output=True, text=True).stdout.split()
    reversible = {bytes.fromhex(code) for code in back}
    encode = {}
    for code, cp in sorted(decode.items(), key=lambda kv: (kv[0] not in reversible,
                                                          len(kv[0]), kv[0])):
        if code in reversible:
            encode.setdefault(cp, code)
    decode = {code: cp for code, cp in decode.items() if cp != UNDEFINED}
    if euc:
        raw = {code: cp for code, cp in decode.items()
               if len(code) == 2 and all(0x21 <= b <= 0x7E for b in code)}
        decode = {bytes(b | 0x80 for b in code): cp for code, cp in raw.items()}
        decode.update({bytes([b]): b for b in range(0x80)})
        encode = {cp: bytes(b | 0x80 for b in code) for cp, code in encode.items()
                  if code in raw}
        encode.update({b: bytes([b]) for b in range(0x80)})
    return decode, encode


def cns_1986(charmaps):
    """EUC-TW with planes 1 and 2 only, the two that CNS 11643 had in 1986."""
    decode, encode = from_glibc(charmaps, 'EUC-TW')

    def kept(code):
        return len(code) <= 2 or code[:2] in (b'\x8e\xa1', b'\x8e\xa2')
    return ({c: cp for c, cp in decode.items() if kept(c)},
            {cp: c for cp, c in encode.items() if kept(c)})


def euc_jp_jis_roman(charmaps):
    """EUC-JP whose single-byte half is JIS X 0201 Roman: 0x5C is the yen
    sign and 0x7E the overline."""
    decode, encode = from_glibc(charmaps, 'EUC-JP')
    for byte, cp, ascii_cp in ((0x5C, 0xA5, 0x5C), (0x7E, 0x203E, 0x7E)):
        decode[bytes([byte])] = cp
        encode.pop(ascii_cp, None)
        encode[cp] = bytes([byte])
    return decode, encode


JAVA = r"""
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.*;
public class Codes {
  static CharsetDecoder d;
  static int one(byte[] b) {
    try {
      CharBuffer t = d.reset().decode(ByteBuffer.wrap(b));
      String s = t.toString();
      if (s.codePointCount(0, s.length()) != 1) return -1;
      int c = s.codePointAt(0);
      return c == 0xFFFD ? -1 : c;
    } catch (CharacterCodingException e) {
      return -1;
    }
  }
  public static void main(String[] args) throws Exception {
    Charset cs = Charset.forName(args[0]);
    d = cs.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
        .onUnmappableCharacter(CodingErrorAction.REPORT);
    CharsetEncoder e = cs.newEncoder();
    StringBuilder out = new StringBuilder();
    java.util.List<Integer> leads = new java.util.ArrayList<>();
    for (int a = 0; a < 256; ++a) {
      int c = one(new byte[] {(byte) a});
      if (c >= 0) out.append(String.format("%02X %X%n", a, c)); else leads.add(a);
    }
    for (int a : leads)
      for (int b = 0; b < 256; ++b) {
        int c = one(new byte[] {(byte) a, (byte) b});
        if (c >= 0) out.append(String.format("%02X%02X %X%n", a, b, c));
      }
    System.out.print(out);
  }
}
"""


def from_jdk(name):
    """Every one- and two-byte code that the JDK's charset decodes to one
    character; a character with several codes encodes to the shortest and
    lowest."""
    import os
    import tempfile
    with tempfile.TemporaryDirectory() as directory:
        source = os.path.join(directory, 'Codes.java')
        with open(source, 'w') as f:
            f.write(JAVA)
        out = subprocess.run(['java', source, name], check=True, capture_output=True,
                             text=True).stdout
    decode = {}
    for line in out.split('\n'):
        if line:
            code, cp = line.split()
            decode[bytes.fromhex(code)] = int(cp, 16)
    encode = {}
    for code, cp in sorted(decode.items(), key=lambda kv: (len(kv[0]), kv[0])):
        encode.setdefault(cp, code)
    return decode, encode


# ---------------------------------------------------------------- ISCII
#
# ICU's ISCII converters are the source: what each one- and two-byte
# sequence decodes to, read through the helper tools/icu_codes.cpp. A byte
# that is a letter by itself and, with a following nukta or halant, another
# one (B3 = KA, B3 E9 = QA) needs a table that looks one byte ahead.

INV, ATR = 0xD9, 0xEF


def _iscii_sequences(tool, name):
    """(singles, joined pairs, encode, own attribute): what each byte and
    each pair that is more than its two bytes read apart decodes to, and
    what each character encodes to. ICU writes the attribute of the
    converter's own script (ATR, EF and a script byte) before the first
    letter it writes, and reads it as nothing; the tables read it so and
    write without it. Any other attribute changes the script or the display
    of what follows, which a table cannot follow: it stays undefined."""
    singles, pairs = {}, {}
    for fields in run_icu_codes(tool, 'sequences', name):
        code = bytes.fromhex(fields[0])
        cps = [int(cp, 16) for cp in fields[1:]]
        (singles if len(code) == 1 else pairs)[code] = cps
    if any(len(cps) != 1 for cps in singles.values()):
        sys.exit('%s: a single byte that is not one character' % name)
    encode, own = {}, set()
    for cp, code in run_icu_codes(tool, 'encode', name):
        raw = bytes.fromhex(code)
        encode[int(cp, 16)] = raw
        if len(raw) == 3 and raw[0] == ATR and singles.get(raw[2:]) == [int(cp, 16)]:
            own.add(raw[:2])
    if len(own) != 1:
        sys.exit('%s: no one attribute of its own script' % name)
    own = own.pop()
    encode = {cp: raw[2:] if raw[:2] == own else raw for cp, raw in encode.items()}
    joined = {}
    for code, cps in pairs.items():
        a, b = code[:1], code[1:]
        if (code[0] == ATR and code != own) or \
                (a in singles and b in singles and singles[a] + singles[b] == cps):
            continue
        joined[code] = cps
    return singles, joined, encode, own


def iscii_plain(tool, name):
    """An ISCII entry without look-ahead: every single byte, and the pairs
    whose first byte is nothing alone and that give one character (EXT's
    F0 B8); a pair that begins with a letter (a nukta form) cannot be told
    from the letter and is left out, as is INV (D9), which gives ZWJ before
    the next character."""
    singles, joined, icu_encode, own = _iscii_sequences(tool, name)
    decode = {code: cps[0] for code, cps in singles.items()}
    for code, cps in joined.items():
        if code[:1] not in singles and code[0] != INV and len(cps) == 1:
            decode[code] = cps[0]
    decode[own] = NO_CHAR_YET
    encode = {cp: raw for cp, raw in icu_encode.items() if decode.get(raw) == cp}
    return decode, encode


def iscii_look_ahead(tool, name):
    """An ISCII entry with look-ahead, as (entries, states, encode) of the
    state table. State 0 reads a byte; a byte that begins a joined pair goes
    to its own state, where the pair's second byte ends the pair and any
    other byte ends the first one alone and is read again (next state
    0xFFFF). A pair that gives two characters (E8 E8 = halant, ZWNJ) writes
    the first and goes to a state that writes the second before the next
    byte is read again; INV (D9) writes ZWJ and lets the next byte be read
    again, which is what ICU gives for it before every character."""
    singles, joined, icu_encode, _ = _iscii_sequences(tool, name)
    leads = sorted({code[0] for code in joined} | {INV})
    state_of = {lead: 1 + i for i, lead in enumerate(leads)}
    pending = sorted({cps[1] for code, cps in joined.items()
                      if len(cps) == 2 and code[0] != INV})
    pending_state = {cp: 1 + len(leads) + i for i, cp in enumerate(pending)}
    count = 1 + len(leads) + len(pending)
    entries = []
    for b in range(256):
        one = bytes([b])
        if b in state_of:
            entries.append((NO_CHAR_YET, state_of[b]))
        elif one in singles:
            entries.append((singles[one][0], 0))
        else:
            entries.append((UNDEFINED, 0))
    for lead in leads:
        alone = singles.get(bytes([lead]))
        for b in range(256):
            cps = joined.get(bytes([lead, b]))
            if lead == INV:
                # Before anything that begins a character (INV itself
                # included) INV is ZWJ (a space before a halant), and the
                # byte is read again; a lone INV at the end of the text, or
                # before NUL, is a truncated sequence.
                starts = bytes([b]) in singles or b in state_of
                if b == 0 or b == ATR or not starts:
                    entries.append((UNDEFINED, 0))
                elif cps is not None and [cps[1]] != singles.get(bytes([b])):
                    sys.exit('%s: INV %02X is not ZWJ and the byte alone' % (name, b))
                else:
                    entries.append((cps[0] if cps else 0x200D, LOOK_AGAIN))
            elif cps is None:
                entries.append((alone[0], LOOK_AGAIN) if alone else (UNDEFINED, 0))
            elif not cps:
                entries.append((NO_CHAR_YET, 0))  # the attribute of its own script
            elif len(cps) == 1:
                entries.append((cps[0], 0))
            elif len(cps) == 2:
                entries.append((cps[0], pending_state[cps[1]]))
            else:
                sys.exit('%s: %02X %02X gives %d characters' % (name, lead, b, len(cps)))
    for cp in pending:
        entries += [(cp, LOOK_AGAIN)] * 256
    check_state_table(entries, count, True)
    encode = {cp: raw for cp, raw in icu_encode.items() if look_ahead_decode(entries, raw) == [cp]}
    return entries, count, encode


def look_ahead_decode(entries, data):
    """The look-ahead decoder's reading of a whole text (None where it meets
    an undefined or unfinished sequence), with which the generator checks
    the encodings it keeps."""
    out, state, i = [], 0, 0
    while i < len(data):
        value, next_state = entries[state * 256 + data[i]]
        if value == UNDEFINED:
            return None
        if value != NO_CHAR_YET:
            out.append(value)
        if next_state == LOOK_AGAIN:
            state = 0
        else:
            state, i = next_state, i + 1
    if state != 0:
        value = entries[state * 256][0]
        if value in (NO_CHAR_YET, UNDEFINED):
            return None
        out.append(value)
    return out


def write_look_ahead_entry(f, entry, entries, states, encode):
    f.write('// %s: look-ahead, %d states\n' % (entry, states))
    write_state_table(f, entry, entries, states, False)
    write_plane_table(f, entry, encode, False, any(len(c) > 2 for c in encode.values()))
    f.write('\n')


# ---------------------------------------------------------------- GB18030

GB18030_MAP = re.compile(r'\{(0x[0-9A-Fa-f]+), (0x[0-9A-Fa-f]+), (0x[0-9A-Fa-f]+), '
                         r'(0x[0-9A-Fa-f]+)\},')


def read_gb18030_ranges(path):
    """The 64 runs of the range part, [(first cp, last cp, first code, last
    code)], read from the library's own source, so there is one copy."""
    with open(path, encoding='utf-8') as f:
        maps = [tuple(int(v, 16) for v in m.groups()) for m in GB18030_MAP.finditer(f.read())]
    if len(maps) != 64:
        sys.exit('%s: %d GB18030 ranges, not 64' % (path, len(maps)))
    return maps


def gb18030_linear(code):
    return ((code[0] * 10 + code[1]) * 126 + code[2]) * 10 + code[3]


def gb18030_table_part(charmaps, ranges_path):
    """glibc's GB18030 without the codes that the range arithmetic gives
    anyway: the one- and two-byte codes and the four-byte codes between the
    runs, plus any four-byte code whose character differs from the runs'."""
    maps = [(a, b, gb18030_linear(c.to_bytes(4, 'big')), gb18030_linear(d.to_bytes(4, 'big')))
            for a, b, c, d in read_gb18030_ranges(ranges_path)]

    def by_range(code):
        if len(code) != 4 or not (0x81 <= code[0] <= 0xFE and 0x30 <= code[1] <= 0x39 and
                                  0x81 <= code[2] <= 0xFE and 0x30 <= code[3] <= 0x39):
            return None
        linear = gb18030_linear(code)
        for first, _, low, high in maps:
            if low <= linear <= high:
                return first + linear - low
        return None

    decode, encode = from_glibc(charmaps, 'GB18030')
    # The six two-byte codes that glibc gives characters beyond the Basic
    # Multilingual Plane keep their private-use characters, as the current
    # edition does (those characters have four-byte codes of the ranges).
    for code in [c for c in decode if len(c) < 4 and decode[c] > 0xFFFF]:
        encode.pop(decode[code], None)
        decode[code] = ord(code.decode('gb18030'))
        encode[decode[code]] = code
    decode = {code: cp for code, cp in decode.items() if by_range(code) != cp}
    encode = {cp: code for cp, code in encode.items() if by_range(code) != cp}
    if any(cp > 0xFFFF for cp in decode.values()) or any(cp > 0xFFFF for cp in encode):
        sys.exit('GB18030: characters beyond the BMP outside the ranges')
    return decode, encode


# --- modal (shift) entries ---------------------------------------------------
#
# A modal entry is a list of modes, each {'decode': {bytes: code point},
# 'encode': {code point: bytes}}, and a list of escapes (bytes, target) where
# the target is a mode, the same for every mode, or {mode: target} for the
# modes that accept the escape. Decoding states 0 to modes - 1 are the modes'
# starts; the states inside an escape or a character of mode m follow, mode
# by mode, so that each mode returns to its own start from a bad sequence.
# A mode with 'read_as': k decodes exactly as mode k (its start row is k's).

def _escape_targets(escapes, m):
    targets = {}
    for code, target in escapes:
        t = target.get(m) if isinstance(target, dict) else target
        if t is not None:
            targets[code] = t
    return targets


def modal_state_table(modes, escapes):
    count = len(modes)
    prefixes = []
    for m, mode in enumerate(modes):
        if 'read_as' in mode:
            continue
        own = set()
        for code in list(mode['decode']) + list(_escape_targets(escapes, m)):
            for n in range(1, len(code)):
                own.add(code[:n])
        prefixes += [(m, p) for p in sorted(own, key=lambda p: (len(p), p))]
    number = {key: count + i for i, key in enumerate(prefixes)}
    rows = {}
    for m, prefix in [(m, b'') for m in range(count) if 'read_as' not in modes[m]] + prefixes:
        decode = modes[m]['decode']
        targets = _escape_targets(escapes, m)
        row = []
        for b in range(256):
            q = prefix + bytes([b])
            if q in targets:
                row.append((NO_CHAR_YET, targets[q]))
            elif (m, q) in number:
                row.append((NO_CHAR_YET, number[(m, q)]))
            elif q in decode:
                row.append((decode[q], m))
            else:
                row.append((UNDEFINED, m))
        rows[(m, prefix)] = row
    entries = []
    for m in range(count):
        entries += rows[(modes[m].get('read_as', m), b'')]
    for key in prefixes:
        entries += rows[key]
    check_state_table(entries, count + len(prefixes), False)
    return entries, count + len(prefixes)


def write_modal_entry(f, entry, modes, escapes):
    entries, states = modal_state_table(modes, escapes)
    f.write('// %s: %d modes, %d states\n' % (entry, len(modes), states))
    write_state_table(f, entry, entries, states, False)
    for m, mode in enumerate(modes):
        write_plane_table(f, '%s_m%d' % (entry, m), mode['encode'], False, True)
    f.write('const PlaneTable<unsigned short, unsigned int>* const kModes_%s[%d] = {%s};\n\n'
            % (entry, len(modes), ', '.join('&kFrom_%s_m%d' % (entry, m)
                                            for m in range(len(modes)))))


ESC, SO, SI = 0x1B, 0x0E, 0x0F


def _ascii_mode(exclude=(ESC, SO, SI)):
    decode = {bytes([b]): b for b in range(0x80) if b != ESC}
    encode = {b: bytes([b]) for b in range(0x80) if b not in exclude}
    return {'decode': decode, 'encode': encode}


def _seven(code):
    return bytes(c & 0x7F for c in code)


def _double_byte_mode(charmaps, euc_name, lead_range=(0xA1, 0xFE), controls=True):
    """The 94x94 set of an EUC charmap in its 7-bit form; controls pass
    through when decoding, as the references do, unless told otherwise."""
    decode, encode = from_glibc(charmaps, euc_name)
    lo, hi = lead_range
    seven = _seven
    pairs = {seven(c): cp for c, cp in decode.items()
             if len(c) == 2 and lo <= c[0] <= hi and 0xA1 <= c[1] <= 0xFE}
    mode_decode = dict(pairs)
    for b in list(range(0x21)) + [0x7F] if controls else []:
        if b not in (ESC, SO, SI):
            mode_decode[bytes([b])] = b
    mode_encode = {cp: seven(c) for cp, c in encode.items()
                   if len(c) == 2 and seven(c) in pairs}
    return {'decode': mode_decode, 'encode': mode_encode}


def iso2022jp(charmaps):
    """ASCII; JIS X 0208 (EUC-JP's two-byte half); JIS C 6226-1978, for
    which no public table exists, filled from JIS X 0208 as the references
    decode ESC $ @; JIS X 0201 Roman."""
    ascii_mode = _ascii_mode(exclude=(ESC,))
    jis0208 = _double_byte_mode(charmaps, 'EUC-JP')
    jis1978 = {'decode': dict(jis0208['decode']), 'encode': dict(jis0208['encode'])}
    roman_map = read_charmap(charmaps, 'JIS_X0201')
    roman = {'decode': {c: cp for c, (cp, _) in roman_map.items()
                        if len(c) == 1 and c[0] < 0x80 and c[0] != ESC},
             'encode': {}}
    # Only the graphic characters: a space or a line end returns to ASCII,
    # as the references write it.
    roman['encode'] = {cp: c for c, cp in roman['decode'].items() if 0x21 <= c[0] < 0x7F}
    escapes = [(b'\x1b(B', 0), (b'\x1b$B', 1), (b'\x1b$@', 2), (b'\x1b(J', 3)]
    return [ascii_mode, jis0208, jis1978, roman], escapes


def iso2022kr(charmaps):
    """ASCII before the designation; KS C 5601 (EUC-KR's two-byte half)
    after SO; ASCII after the designation ESC $ ) C, which the encoder
    writes once at the start and never chooses as a mode of its own."""
    ascii_mode = _ascii_mode()
    ksc = _double_byte_mode(charmaps, 'EUC-KR')
    designated = {'decode': dict(ascii_mode['decode']), 'encode': {}}
    for mode in (ascii_mode, designated):
        del mode['decode'][bytes([SO])], mode['decode'][bytes([SI])]
    escapes = [(bytes([SI]), 0), (bytes([SO]), 1), (b'\x1b$)C', 2)]
    return [ascii_mode, ksc, designated], escapes


def iso2022cn(charmaps):
    """ASCII; GB 2312 (glibc's GB2312) and CNS 11643 plane 1 (EUC-TW's
    two-byte half) after SO; CNS 11643 plane 2 (EUC-TW's 8E A2 codes), each
    character behind the single shift ESC N.

    ISO 2022 keeps the G1 designation across SI, and text written so says
    SO alone for the next run of the same set. The decoder has to remember
    which set SO calls back, which a mode number alone does not tell once
    SI has brought it to ASCII; modes 4 (G1 = GB 2312) and 5 (G1 = CNS
    plane 1) are ASCII with that memory. Only the decoder enters them: the
    encoder designates again at every switch, so it never needs them, and
    they encode as mode 0. Mode 3 (plane 2 into G2) is one for the encoder
    only: ESC $ * H and ESC N work in every mode and return to it, so the
    decoder reads mode 3 as mode 0. Controls do not pass through after SO,
    as iconv reads it, and SO before any designation is undefined."""
    ascii_mode = _ascii_mode()
    gb = _double_byte_mode(charmaps, 'GB2312', controls=False)
    decode, encode = from_glibc(charmaps, 'EUC-TW')
    cns1 = {'decode': {}, 'encode': {}}
    plane2 = {}
    for code, cp in decode.items():
        if cp > 0xFFFF:
            continue
        if len(code) == 2 and code[0] >= 0xA1 and code[1] >= 0xA1:
            cns1['decode'][_seven(code)] = cp
        elif len(code) == 4 and code[:2] == b'\x8e\xa2':
            plane2[_seven(code[2:])] = cp
    for cp, code in encode.items():
        if len(code) == 2 and _seven(code) in cns1['decode']:
            cns1['encode'][cp] = _seven(code)
    ss2 = {b'\x1bN' + pair: cp for pair, cp in plane2.items()}
    g2 = {'decode': {}, 'read_as': 0,
          'encode': {cp: b'\x1bN' + _seven(code[2:]) for cp, code in encode.items()
                     if len(code) == 4 and code[:2] == b'\x8e\xa2' and
                     _seven(code[2:]) in plane2}}
    gb_ascii = {'decode': dict(ascii_mode['decode']), 'encode': dict(ascii_mode['encode'])}
    cns_ascii = {'decode': dict(ascii_mode['decode']), 'encode': dict(ascii_mode['encode'])}
    modes = [ascii_mode, gb, cns1, g2, gb_ascii, cns_ascii]
    for mode in modes:
        mode['decode'].pop(bytes([SO]), None)
        mode['decode'].pop(bytes([SI]), None)
        if 'read_as' not in mode:
            mode['decode'].update(ss2)
    every = {m: m for m in range(6)}
    escapes = [
        (bytes([SI]), {0: 0, 1: 4, 2: 5, 4: 4, 5: 5}),
        (bytes([SO]), {1: 1, 2: 2, 4: 1, 5: 2}),
        (b'\x1b$)A', {0: 4, 1: 1, 2: 1, 4: 4, 5: 4}),
        (b'\x1b$)G', {0: 5, 1: 2, 2: 2, 4: 5, 5: 5}),
        (b'\x1b$*H', every),
    ]
    return modes, escapes


def run_icu_codes(tool, task, name):
    """The lines of the ICU helper (tools/icu_codes.cpp), split."""
    if not tool:
        sys.exit('%s: ICU source without --icu-codes' % name)
    out = subprocess.run([tool, task, name], check=True, capture_output=True, text=True).stdout
    return [line.split() for line in out.split('\n') if line]


def icu_mixed(tool, name):
    """The single- and double-byte halves of ICU's EBCDIC mixed converter
    NAME: what each code decodes to alone (a pair between SO and SI), and
    what ICU writes for each character without a fallback. Characters
    beyond the Basic Multilingual Plane are left out: modal conversion has
    none."""
    modes = [{'decode': {}, 'encode': {}}, {'decode': {}, 'encode': {}}]
    for code, cp in run_icu_codes(tool, 'mixed', name):
        if int(cp, 16) <= 0xFFFF:
            modes[len(code) // 2 - 1]['decode'][bytes.fromhex(code)] = int(cp, 16)
    for cp, code in run_icu_codes(tool, 'encode', name):
        raw = bytes.fromhex(code)
        if len(raw) == 4 and raw[0] == SO and raw[3] == SI:
            raw, mode = raw[1:3], modes[1]
        elif len(raw) == 1:
            mode = modes[0]
        else:
            continue
        if mode['decode'].get(raw) == int(cp, 16):
            mode['encode'][int(cp, 16)] = raw
    return modes, [(bytes([SO]), 1), (bytes([SI]), 0)]


def modal_tables(source, charmaps, icu_codes=None):
    kind, _, name = source.partition(':')
    if kind == 'derived' and name == 'ISO-2022-JP':
        return iso2022jp(charmaps)
    if kind == 'derived' and name == 'ISO-2022-KR':
        return iso2022kr(charmaps)
    if kind == 'derived' and name == 'ISO-2022-CN':
        return iso2022cn(charmaps)
    if kind == 'icu-mixed':
        return icu_mixed(icu_codes, name)
    if kind in ('none', 'later'):
        return None
    sys.exit('unknown modal source %s' % source)
