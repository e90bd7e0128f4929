#!/usr/bin/env python3
"""Builds the Korean engine's seven code conversion tables.

Usage: gen_korean_code_tables.py CHARMAP_DIR BZCAT Unihan_Readings.txt.bz2
                                 hanja.txt OUTPUT.cpp

Reads glibc's charmaps EUC-KR, CP949 and JOHAB (gzipped) and writes:
  - the Johab code of each KS X 1001 Hangul syllable (leads 0xB0-0xC8);
  - the Johab code of each CP949 extension syllable, areas 1 and 2, with
    0x3F3F where the position is no CP949 character;
  - the two engine-text bytes that replace each KS X 1001 symbol of rows
    0xA1-0xAC (jamo become lone-jamo codes, a few symbols ASCII look-alikes,
    everything else two spaces);
  - the Hangul reading (EUC-KR) of each of the 4,888 KS X 1001 Hanja;
  - the CP949 code of each Johab code 0x8861-0xD3BD (0x3F3F for none);
  - the KS X 1001 code of each Johab symbol code 0xD931-0xDEF1 (the filler
    0xA4D4 where there is none, and for the archaic jamo).

Hanja readings: KS X 1001 sorts its Hanja by reading, so the reading of each
one is the candidate (Unihan's kHangul readings, then hanja.txt's) that keeps
the readings non-decreasing in code order; a compatibility ideograph (a
duplicate Hanja of another reading) takes the reading of its position, that
is the readings of its unified form that fit between its neighbours. The
generator fails when some Hanja has no fitting reading; it prints how many
readings came from outside Unihan's kHangul.
"""
import gzip
import os
import re
import subprocess
import sys
import unicodedata

LINE = re.compile(r"^<U([0-9A-Fa-f]{4,8})>\s+((?:/x[0-9a-fA-F]{2})+)")


def read_charmap(directory, name):
    """Byte code (int) -> code point, and code point -> list of codes."""
    to_uni = {}
    from_uni = {}
    with gzip.open(os.path.join(directory, name + ".gz"), "rt", encoding="ascii",
                   errors="replace") as f:
        inside = False
        for line in f:
            if line.startswith("CHARMAP"):
                inside = True
                continue
            if line.startswith("END CHARMAP"):
                break
            if not inside:
                continue
            m = LINE.match(line)
            if not m:
                continue
            cp = int(m.group(1), 16)
            raw = bytes(int(b, 16) for b in m.group(2).split("/x")[1:])
            if len(raw) != 2:
                continue
            code = raw[0] << 8 | raw[1]
            to_uni.setdefault(code, cp)
            from_uni.setdefault(cp, []).append(code)
    return to_uni, from_uni


def is_syllable(cp):
    return 0xAC00 <= cp <= 0xD7A3


def ks_hangul_table(euckr, johab_from):
    out = []
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            cp = euckr[lead << 8 | trail]
            out.append(min(johab_from[cp]))
    return out


def extension_table(cp949, johab_from, leads, trails):
    out = []
    for lead in leads:
        for trail in trails:
            code = lead << 8 | trail
            cp = cp949.get(code)
            if cp is None:
                out.append(0x3F3F)
                continue
            if not is_syllable(cp):
                sys.exit("CP949 0x%04X in an extension area is no syllable" % code)
            out.append(min(johab_from[cp]))
    return out


def pair(text):
    b = text.encode("ascii")
    assert len(b) == 2
    return b[0] << 8 | b[1]


SYMBOLS = {
    0xA1A9: " -", 0xA1AA: "--", 0xA1AB: "||", 0xA1AD: " ~", 0xA1AE: " '", 0xA1AF: " '",
    0xA1B0: ' "', 0xA1B1: ' "', 0xA1B2: " [", 0xA1B3: " ]", 0xA1B4: " <", 0xA1B5: " >",
    0xA1B6: "<<", 0xA1B7: ">>", 0xA1BC: " [", 0xA1BD: " ]", 0xA1C2: "<=", 0xA1C3: ">=",
    0xA1C7: " '", 0xA1C8: ' "', 0xA1E6: "->", 0xA1E7: "<-", 0xA1EC: "<<", 0xA1ED: ">>",
    0xA2A9: ' "', 0xA2E2: "TM",
    0xA5A1: " i", 0xA5A2: "ii", 0xA5A4: "iv", 0xA5A5: " v", 0xA5A6: "vi", 0xA5A9: "ix",
    0xA5AA: " x", 0xA5B0: " I", 0xA5B1: "II", 0xA5B3: "IV", 0xA5B4: " V", 0xA5B5: "VI",
    0xA5B8: "IX", 0xA5B9: " X",
}

UNITS = ("A1 ul, A2 ml, A3 dl, A4  l, A5 kl, A6 cc, AB fm, AC nm, AD um, AE mm, AF cm, "
         "B0 km, B5 ha, B6 ug, B7 mg, B8 kg, B9 kt, BC dB, BF ps, C0 ns, C1 us, C2 ms, "
         "C3 pV, C4 nV, C5 uV, C6 mV, C7 kV, C8 MV, C9 pA, CA nA, CB uA, CC mA, CD kA, "
         "CE pW, CF nW, D0 uW, D1 mW, D2 kW, D3 MW, D4 Hz, DC pF, DD nF, DE uF, E0 cd, "
         "E4 sr, E5 Pa, E9 Wb, EA lm, EB lx, EC Bq, ED Gy, EE Sv")


def symbols_table(euckr, johab_from):
    special = dict(SYMBOLS)
    units = [u.strip() for u in UNITS.split(",")]
    for unit in units:
        trail, text = unit[:2], unit[3:]
        if len(text) == 1:
            text = " " + text
        special[0xA700 | int(trail, 16)] = text
    if sum(1 for c in special if c >> 8 == 0xA7) != 52:
        sys.exit("the unit row needs 52 entries")
    out = []
    for lead in range(0xA1, 0xAD):
        for trail in range(0xA1, 0xFF):
            code = lead << 8 | trail
            value = 0x2020
            if code in special:
                value = pair(special[code])
            elif lead == 0xA3 and trail <= 0xFD:
                if trail == 0xAC:
                    value = pair(", ")
                elif trail == 0xAE:
                    value = pair(". ")
                elif trail == 0xA3:
                    value = 0x2020
                else:
                    value = 0x2000 | (trail - 0x80)
            elif lead == 0xA4 and trail <= 0xD3:
                # The lone-jamo code in the Hangul area, not the symbol area.
                value = min(j for j in johab_from[euckr[code]] if j < 0xD800)
            out.append(value)
    return out


def read_unihan_hangul(bzcat, path):
    text = subprocess.run([bzcat, path], check=True, capture_output=True).stdout.decode("utf-8")
    readings = {}
    for line in text.splitlines():
        fields = line.split("\t")
        if len(fields) != 3 or fields[1] != "kHangul" or not fields[0].startswith("U+"):
            continue
        cp = int(fields[0][2:], 16)
        readings[cp] = [ord(r.split(":")[0]) for r in fields[2].split()
                        if len(r.split(":")[0]) == 1]
    return readings


def read_hanja_list(path):
    readings = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split(":")
            if len(fields) < 2 or len(fields[0]) != 1 or len(fields[1]) != 1:
                continue
            if not is_syllable(ord(fields[0])):
                continue
            readings.setdefault(ord(fields[1]), []).append(ord(fields[0]))
    return readings


def hanja_table(euckr, euckr_from, unihan, hanja_list):
    codes = [lead << 8 | trail for lead in range(0xCA, 0xFE) for trail in range(0xA1, 0xFF)]
    ideographs = [euckr[c] for c in codes]
    unified = [ord(unicodedata.normalize("NFC", chr(cp))) for cp in ideographs]

    def candidates(i):
        cp = unified[i]
        first = unihan.get(cp, [])
        rest = [r for r in hanja_list.get(cp, []) if r not in first]
        if ideographs[i] != cp:
            # A compatibility ideograph repeats a Hanja under another of its
            # readings: its position decides among all of them.
            return [], first + rest
        return first, rest

    # One pass in code order: a Hanja keeps the running reading when Unihan
    # gives it that one; otherwise it opens the next group with the smallest
    # fitting Unihan reading (one the next few Hanja share, when there is
    # one), and only failing those with a reading of the hanja list.
    chosen = []
    current = 0xAC00
    for i in range(len(codes)):
        first, rest = candidates(i)
        fit_first = sorted(r for r in first if r >= current)
        fit_rest = sorted(r for r in rest if r >= current)
        if current in first:
            pick = current
        elif current in rest and not fit_first:
            pick = current
        else:
            # The next group's reading: the smallest candidate that the
            # following Hanja share, when one is shared; else the smallest.
            options = fit_first or fit_rest
            if not options:
                sys.exit("KS X 1001 Hanja 0x%04X (U+%04X) has no reading at or after %s"
                         % (codes[i], ideographs[i], chr(current)))
            ahead = set()
            for j in range(i + 1, min(i + 4, len(codes))):
                f, r = candidates(j)
                ahead.update(f)
                ahead.update(r)
            shared = [r for r in options if r in ahead]
            pick = (shared or options)[0]
        chosen.append(pick)
        current = pick
    outside = sum(1 for i, r in enumerate(chosen) if r not in unihan.get(unified[i], []))
    out = []
    for r in chosen:
        ks = [c for c in euckr_from[r] if 0xB0A1 <= c <= 0xC8FE]
        if not ks:
            sys.exit("reading %s is no KS X 1001 syllable" % chr(r))
        out.append(ks[0])
    return out, outside


def combination_to_cp949(johab, cp949_from):
    out = []
    for code in range(0x8861, 0xD3BE):
        cp = johab.get(code)
        if cp is not None and (is_syllable(cp) or 0x3131 <= cp <= 0x3163):
            out.append(min(cp949_from[cp]))
        else:
            out.append(0x3F3F)
    return out


def combination_symbols(johab, euckr_from):
    out = []
    for code in range(0xD931, 0xDEF2):
        cp = johab.get(code)
        value = 0xA4D4
        if cp is not None:
            ks = [c for c in euckr_from.get(cp, []) if 0xA1 <= c >> 8 <= 0xAC and (c & 0xFF) >= 0xA1]
            if ks and not 0xA4D5 <= ks[0] <= 0xA4FE:
                value = ks[0]
        out.append(value)
    return out


def emit(out, name, values, comment):
    out.write("// %s\n" % comment)
    out.write("const std::uint16_t %s[%d] = {\n" % (name, len(values)))
    for row in range(0, len(values), 12):
        out.write("  " + ", ".join("0x%04X" % v for v in values[row:row + 12]) + ",\n")
    out.write("};\n\n")


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    charmaps, bzcat, unihan_path, hanja_path, output = sys.argv[1:]
    euckr, euckr_from = read_charmap(charmaps, "EUC-KR")
    cp949, cp949_from = read_charmap(charmaps, "CP949")
    johab, johab_from = read_charmap(charmaps, "JOHAB")

    tables = [
        ("kKsHangulToCombination", ks_hangul_table(euckr, johab_from),
         "KS X 1001 Hangul syllable -> Johab code, (lead - 0xB0) * 94 + (trail - 0xA1)"),
        ("kCp949Area1ToCombination",
         extension_table(cp949, johab_from, range(0x81, 0xA1), range(0x41, 0xFF)),
         "CP949 extension area 1 -> Johab code, (lead - 0x81) * 190 + (trail - 0x41)"),
        ("kCp949Area2ToCombination",
         extension_table(cp949, johab_from, range(0xA1, 0xC7), range(0x41, 0xA1)),
         "CP949 extension area 2 -> Johab code, (lead - 0xA1) * 96 + (trail - 0x41)"),
        ("kKsSymbolToEngineText", symbols_table(euckr, johab_from),
         "KS X 1001 symbol -> two engine-text bytes, (lead - 0xA1) * 94 + (trail - 0xA1)"),
    ]
    unihan = read_unihan_hangul(bzcat, unihan_path)
    hanja_list = read_hanja_list(hanja_path)
    readings, outside = hanja_table(euckr, euckr_from, unihan, hanja_list)
    tables.append(("kHanjaReading", readings,
                   "KS X 1001 Hanja -> EUC-KR reading, (lead - 0xCA) * 94 + (trail - 0xA1)"))
    tables.append(("kCombinationToCp949", combination_to_cp949(johab, cp949_from),
                   "Johab code 0x8861-0xD3BD -> CP949 code, code - 0x8861"))
    tables.append(("kCombinationSymbolToKs", combination_symbols(johab, euckr_from),
                   "Johab symbol code 0xD931-0xDEF1 -> KS X 1001 code, code - 0xD931"))
    expected = [2350, 6080, 3648, 1128, 4888, 19293, 1473]
    for (name, values, _), size in zip(tables, expected):
        if len(values) != size:
            sys.exit("%s has %d entries, not %d" % (name, len(values), size))
    print("Korean code tables: %d Hanja readings, %d of them not from Unihan kHangul"
          % (len(readings), outside))

    with open(output, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_korean_code_tables.py from glibc's EUC-KR, CP949\n"
                  "// and JOHAB charmaps, Unihan kHangul and libhangul's hanja list.\n")
        out.write('#include "engine/code_tables.h"\n\nnamespace qd::hwr::engine {\n\n')
        for name, values, comment in tables:
            emit(out, name, values, comment)
        out.write("} // namespace qd::hwr::engine\n")


if __name__ == "__main__":
    main()
