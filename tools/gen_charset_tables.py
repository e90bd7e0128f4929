#!/usr/bin/env python3
"""Builds the legacy charset tables from glibc's charmaps.

Writes two kinds of output:

* the run-time table files that the legacy charset loaders read
  (little-endian; a 16-bit count, then the entries):
    decoder tables  "...toUnicode..."  count n, then n 16-bit UTF-16 units
    encoder tables  "Unicodeto..."     count n, then n bytes (two per code point)
* a C++ include with the fixed (non-ideograph) encoder maps that the
  Japanese, EUC-CN, Big5 and EUC-KR encoders compile in.

Sources (Debian package "locales", /usr/share/i18n/charmaps):
  WINDOWS-31J  JIS X 0208 grid as Shift_JIS code page 932 fills it (NEC row
               13 and the NEC-selected IBM rows 89-92 included)
  EUC-JP       the standard JIS X 0208 mapping for the fixed Japanese map
  GBK          GB 2312 grid as code page 936 fills it
  BIG5         Big5 as code page 950 fills it
  EUC-KR       KS X 1001
  GB18030      the two-byte part of GB18030

Usage: gen_charset_tables.py --charmaps DIR --tables OUTDIR --fixed FILE.inc
"""

import argparse
import gzip
import os
import re
import sys

# ---------------------------------------------------------------- charmaps

LINE = re.compile(r'^(%IRREVERSIBLE%)?<U([0-9A-Fa-f]{4,8})>\s+((?:/x[0-9a-fA-F]{2})+)\s')


def read_charmap(directory, name):
    """Returns {bytes: (code point, reversible)} for every single mapping line.

    Range lines ("<U..>..<U..>") only occur for four-byte GB18030 codes, which
    no table here needs, so they are skipped."""
    path = os.path.join(directory, name + '.gz')
    mapping = {}
    in_map = False
    with gzip.open(path, 'rt', encoding='latin-1') as f:
        for line in f:
            if line.startswith('CHARMAP'):
                in_map = True
                continue
            if line.startswith('END CHARMAP'):
                break
            if not in_map:
                continue
            m = LINE.match(line)
            if not m:
                continue
            code = bytes(int(h, 16) for h in m.group(3).split('/x')[1:])
            cp = int(m.group(2), 16)
            mapping.setdefault(code, (cp, m.group(1) is None))
    if not mapping:
        sys.exit('gen_charset_tables: no mappings read from %s' % path)
    return mapping


def two_byte(mapping, leads, trails):
    """The BMP mappings of two-byte codes with the given lead and trail bytes."""
    out = {}
    for code, (cp, reversible) in mapping.items():
        if len(code) == 2 and code[0] in leads and code[1] in trails and cp <= 0xFFFF:
            out[(code[0], code[1])] = (cp, reversible)
    return out


def inverse(grid):
    """code point -> key; reversible entries first, then the lowest key."""
    best = {}
    for key in sorted(grid, key=lambda k: (not grid[k][1], k)):
        cp = grid[key][0]
        best.setdefault(cp, key)
    return best


EUC = range(0xA1, 0xFF)


def euc_grid(mapping):
    """94 x 94 grid keyed by (row, cell), 0x21-0x7E each."""
    return {(r & 0x7F, c & 0x7F): v for (r, c), v in two_byte(mapping, EUC, EUC).items()}


def sjis_to_jis(lead, trail):
    row = 2 * lead - (0xE1 if lead < 0xA0 else 0x161)
    if trail <= 0x9E:
        cell = trail - (0x1F if trail < 0x80 else 0x20)
    else:
        row += 1
        cell = trail - 0x7E
    return row, cell


# ------------------------------------------------------------- fixed sets
# Code points the encoders map in code rather than from the table files.

JIS_FIXED = """00A7-00A8 00B0-00B1 00B4 00B6 00D7 00F7 0391-03A1 03A3-03A9 03B1-03C1
03C3-03C9 0401 0410-044F 0451 2010 2015-2016 2018-2019 201C-201D 2020-2021 2025-2026
2030 2032-2033 203B 2103 2116 2121 212B 2160-2169 2170-2179 2190-2193 21D2 21D4 2200
2202-2203 2207-2208 220B 2211 221A 221D-2220 2225 2227-222C 222E 2234-2235 223D 2252
2260-2261 2266-2267 226A-226B 2282-2283 2286-2287 22A5 22BF 2312 2460-2473 2500-2503
250C 250F-2510 2513-2514 2517-2518 251B-251D 2520 2523-2525 2528 252B-252C 252F-2530
2533-2534 2537-2538 253B-253C 253F 2542 254B 25A0-25A1 25B2-25B3 25BC-25BD 25C6-25C7
25CB 25CE-25CF 25EF 2605-2606 2640 2642 266A 266D 266F 3000-3003 3005-3015 301D 301F
309B-309E 30FB-30FE 3231-3232 3239 32A4-32A8 3303 330D 3314 3318 3322-3323 3326-3327
332B 3336 333B 3349-334A 334D 3351 3357 337B-337E 338E-338F 339C-339E 33A1 33C4 33CD
F929 F9DC FA0E-FA2D FF01-FF5E FFE0-FFE5"""

# Code point(s) > JIS row and cell, for the characters outside the standard
# JIS X 0208 mapping (NEC row 13, the IBM rows, the Microsoft variants).
JIS_OVERRIDES = """2116>2D62 2121>2D64 2160-2169>2D35 2170-2179>7C71 2211>2D74 221F>2D78
2225>2142 222E>2D73 22BF>2D79 2460-2473>2D21 301D>2D60 301F>2D61 3231-3232>2D6A 3239>2D6C
32A4-32A8>2D65 3303>2D46 330D>2D4A 3314>2D41 3318>2D44 3322>2D42 3323>2D4C 3326>2D4B
3327>2D45 332B>2D4D 3336>2D47 333B>2D4F 3349>2D40 334A>2D4E 334D>2D43 3351>2D48
3357>2D49 337B>2D5F 337C>2D6F 337D>2D6E 337E>2D6D 338E-338F>2D53 339C-339E>2D50
33A1>2D56 33C4>2D55 33CD>2D63 F929>7A46 F9DC>7C4F FA0E>7954 FA0F-FA10>795F FA11>7975
FA12>7A3E FA13>7A4E FA14>7A50 FA15>7A7B FA16>7B23 FA17>7B3A FA18-FA1A>7B42 FA1B>7B46
FA1C>7B4A FA1D>7B4D FA1E>7B56 FA1F>7B61 FA20-FA21>7B63 FA22>7B6D FA23>7B75
FA24-FA25>7B77 FA26>7B7B FA27>7C39 FA28>7C40 FA29>7C50 FA2A-FA2B>7C5C FA2C>7C5F
FA2D>7C6C FF02>7C7E FF07>7C7D FF0D>215D FF5E>2141 FFE0-FFE1>2171 FFE2>224C FFE4>7C7C"""

GB_FIXED = """00A4 00A7-00A8 00B0-00B1 00B7 00D7 00E0-00E1 00E8-00EA 00EC-00ED 00F2-00F3
00F7 00F9-00FA 00FC 0101 0113 011B 012B 0144 0148 014D 016B 01CE 01D0 01D2 01D4 01D6
01D8 01DA 01DC 0251 0261 02C7 02C9 0391-03A1 03A3-03A9 03B1-03C1 03C3-03C9 0401
0410-044F 0451 2014 2016 2018-2019 201C-201D 2026 2030 2032-2033 203B 2103 2116
2160-216B 2170-2179 2190-2193 2208 220F 2211 221A 221D-221E 2220 2225 2227-222B 222E
2234-2237 223D 2248 224C 2260-2261 2264-2265 226E-226F 2299 22A5 2312 2460-2469
2474-249B 2500-254B 25A0-25A1 25B2-25B3 25C6-25C7 25CB 25CE-25CF 2605-2606 2640 2642
3000-3003 3005 3008-3011 3013-3017 3041-3093 30A1-30F6 3105-3129 3220-3229 E7C7-E7C8
FE31 FE33-FE44 FF01-FF5E FFE0-FFE1 FFE3 FFE5"""

BIG5_FIXED = """00A7 00AF-00B1 00B7 00D7 00F7 02C7 02C9-02CB 02CD 02D9 0391-03A1 03A3-03A9
03B1-03C1 03C3-03C9 2013-2014 2018-2019 201C-201D 2025-2027 2032 2035 203B 2103 2105
2109 2160-2169 2190-2193 2196-2199 2215 221A 221E-2220 2223 2225 2229-222B 222E
2234-2235 2252 2260-2261 2266-2267 2295 2299 22A5 22BF 2500 2502 250C 2510 2514 2518
251C 2524 252C 2534 253C 2550-2574 2581-258F 2593-2595 25A0-25A1 25B2-25B3 25BC-25BD
25C6-25C7 25CB 25CE-25CF 25E2-25E5 2605-2606 2640 2642 3000-3003 3008-3012 3014-3015
301D-301E 3021-3029 3105-3129 32A3 338E-338F 339C-339E 33A1 33C4 33CE 33D1-33D2 33D5
FA0C-FA0D FE30-FE31 FE33-FE44 FE49-FE52 FE54-FE57 FE59-FE66 FE68-FE6B FF01 FF03-FF06
FF08-FF3A FF3C FF3F FF41-FF5E FFE0-FFE1 FFE3 FFE5"""

# The box-drawing characters that code page 950 writes in the ETEN row F9.
BIG5_OVERRIDES = "2550>F9F9 255E>F9E9 2561>F9EB 256A>F9EA"

KS_FIXED = """00A1 00A4 00A7-00A8 00AA 00AD 00B0-00B4 00B6-00BA 00BC-00BF 00C6 00D0
00D7-00D8 00DE-00DF 00E6 00F0 00F7-00F8 00FE 0111 0126-0127 0131-0133 0138 013F-0142
0149-014B 0152-0153 0166-0167 02C7 02D0 02D8-02DB 02DD 0391-03A1 03A3-03A9 03B1-03C1
03C3-03C9 0401 0410-044F 0451 2010 2015-2016 2018-2019 201C-201D 2020-2021 2025-2026
2030 2032-2033 203B 2074 207F 2081-2084 2103 2109 2113 2116 2121-2122 2126 212B
2153-2154 215B-215E 2160-2169 2170-2179 2190-2199 21D2 21D4 2200 2202-2203 2207-2208
220B 220F 2211 221A 221D-221E 2220 2225 2227-222C 222E 2234-2235 223C-223D 2252
2260-2261 2264-2265 226A-226B 2282-2283 2286-2287 2299 22A5 2312 2460-246E 2474-2482
249C-24B5 24D0-24E9 2500-2503 250C-254B 2592 25A0-25A1 25A3-25A9 25B2-25B3 25B6-25B7
25BC-25BD 25C0-25C1 25C6-25C8 25CB 25CE-25D1 25EF 2605-2606 260E-260F 261C 261E 2640
2642 2660-2661 2663-2665 2667-266A 266C-266D 3000-3003 3008-3011 3013-3015 3041-3093
30A1-30F6 3131-318E 3200-321C 3260-327B 327F 3380-3384 3388-33CA 33CF-33D0 33D3 33D6
33D8 33DB-33DD FF01-FF5E FFE0-FFE3 FFE5-FFE6"""

# Second code points for three KS X 1001 cells (dash, parallel, circle).
KS_OVERRIDES = "2010>2129 2016>212B 25EF>215B"


def code_points(text):
    out = []
    for item in text.split():
        lo, _, hi = item.partition('-')
        out.extend(range(int(lo, 16), int(hi or lo, 16) + 1))
    return out


def overrides(text):
    """{code point: (first, second)}; a range runs along consecutive cells."""
    out = {}
    for item in text.split():
        cps, pos = item.split('>')
        first, second = int(pos[:2], 16), int(pos[2:], 16)
        for i, cp in enumerate(code_points(cps)):
            out[cp] = (first, second + i)
    return out


def fixed_map(name, cps, extra, lookup):
    out = {}
    for cp in cps:
        pos = extra.get(cp) or lookup.get(cp)
        if pos is None:
            sys.exit('gen_charset_tables: %s: U+%04X has no position' % (name, cp))
        out[cp] = pos
    return out


# ---------------------------------------------------------------- writers

def write_decoder(path, entries):
    with open(path, 'wb') as f:
        f.write(len(entries).to_bytes(2, 'little'))
        for unit in entries:
            f.write(unit.to_bytes(2, 'little'))


def write_encoder(path, first_cp, last_cp, lookup):
    data = bytearray(2 * (last_cp - first_cp + 1))
    for cp in range(first_cp, last_cp + 1):
        pos = lookup.get(cp)
        if pos:
            data[2 * (cp - first_cp)] = pos[0]
            data[2 * (cp - first_cp) + 1] = pos[1]
    with open(path, 'wb') as f:
        f.write(len(data).to_bytes(2, 'little'))
        f.write(data)


def grid94(grid):
    return [grid.get((r, c), (0, True))[0] for r in range(0x21, 0x7F) for c in range(0x21, 0x7F)]


def write_fixed(f, symbol, mapping):
    f.write('const QD_FixedMapEntry %s[] = {\n' % symbol)
    for cp in sorted(mapping):
        f.write('    {0x%04X, 0x%02X, 0x%02X},\n' % (cp, mapping[cp][0], mapping[cp][1]))
    f.write('};\n\n')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--charmaps', required=True)
    ap.add_argument('--tables', required=True)
    ap.add_argument('--fixed', required=True)
    args = ap.parse_args()
    os.makedirs(args.tables, exist_ok=True)
    cm = lambda name: read_charmap(args.charmaps, name)
    out = lambda name: os.path.join(args.tables, name)

    # JIS X 0208 grid from Shift_JIS code page 932 (rows 0x21-0x7E).
    jis = {}
    sjis_leads = list(range(0x81, 0xA0)) + list(range(0xE0, 0xF0))
    sjis_trails = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
    for (lead, trail), v in two_byte(cm('WINDOWS-31J'), sjis_leads, sjis_trails).items():
        row, cell = sjis_to_jis(lead, trail)
        if 0x21 <= row <= 0x7E and 0x21 <= cell <= 0x7E:
            jis.setdefault((row, cell), v)
    write_decoder(out('JISX0208toUnicode_LE.db'), grid94(jis))
    write_encoder(out('UnicodetoJISX0208_LE.db'), 0x4E00, 0x9FA0, inverse(jis))
    jis_std = inverse(euc_grid(cm('EUC-JP')))
    jis_fixed = fixed_map('JIS', code_points(JIS_FIXED), overrides(JIS_OVERRIDES), jis_std)

    # GB 2312 grid as code page 936 fills it; glibc's GBK leaves out the two
    # private-use cells that page 936 gives to pinyin letters.
    gb = euc_grid(cm('GBK'))
    gb.setdefault((0x28, 0x3C), (0xE7C7, True))
    gb.setdefault((0x28, 0x3F), (0xE7C8, True))
    write_decoder(out('GB2312toUnicode_LE.db'), grid94(gb))
    gb_inv = inverse(gb)
    write_encoder(out('UnicodetoGB2312_LE.db'), 0x4E00, 0x9F9C, gb_inv)
    gb_fixed = fixed_map('GB2312', code_points(GB_FIXED), {}, gb_inv)

    # Big5 (code page 950): leads 0xA1-0xF9, 157 trails each.
    big5_trails = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))
    big5 = two_byte(cm('BIG5'), range(0xA1, 0xFA), big5_trails)
    write_decoder(out('BIG5toUnicode_LE.db'),
                  [big5.get((lead, t), (0, True))[0] for lead in range(0xA1, 0xFA) for t in big5_trails])
    big5_inv = inverse(big5)
    write_encoder(out('UnicodetoBIG5_LE.db'), 0x4E00, 0x9FA4, big5_inv)
    big5_fixed = fixed_map('BIG5', code_points(BIG5_FIXED), overrides(BIG5_OVERRIDES), big5_inv)

    # KS X 1001.
    ks = euc_grid(cm('EUC-KR'))
    write_decoder(out('KSX1001toUnicode_LE.db'), grid94(ks))
    ks_inv = inverse(ks)
    write_encoder(out('UnicodetoKSX1001H_LE.db'), 0xAC00, 0xD79D, ks_inv)
    write_encoder(out('UnicodetoKSX1001K1_LE.db'), 0x4E00, 0x9F9C, ks_inv)
    write_encoder(out('UnicodetoKSX1001K2_LE.db'), 0xF900, 0xFA0B, ks_inv)
    ks_fixed = fixed_map('KSX1001', code_points(KS_FIXED), overrides(KS_OVERRIDES), ks_inv)

    # GB18030 two-byte part: leads 0x81-0xFE, trails 0x40-0xFE (0x7F empty).
    gb18030 = two_byte(cm('GB18030'), range(0x81, 0xFF), range(0x40, 0xFF))
    write_decoder(out('GB18030DtoUnicode.db'),
                  [gb18030.get((lead, t), (0, True))[0] for lead in range(0x81, 0xFF) for t in range(0x40, 0xFF)])

    tmp = args.fixed + '.tmp'
    with open(tmp, 'w') as f:
        f.write('// Generated by tools/gen_charset_tables.py from glibc\'s charmaps; do not edit.\n')
        f.write('// Each entry: UTF-16 unit, first and second position byte.\n\n')
        write_fixed(f, 'kJisX0208Fixed', jis_fixed)
        write_fixed(f, 'kGb2312Fixed', gb_fixed)
        write_fixed(f, 'kBig5Fixed', big5_fixed)
        write_fixed(f, 'kKsX1001Fixed', ks_fixed)
    os.replace(tmp, args.fixed)


if __name__ == '__main__':
    main()
