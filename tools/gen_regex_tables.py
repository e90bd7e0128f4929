#!/usr/bin/env python3
"""Generate the character tables of the regular-expression compiler.

Reads the Unicode Character Database (Debian's unicode-data, normally under
/usr/share/unicode) and writes one C++ source with:

  * the POSIX class tables (alpha, digit, graph, lower, upper, punct) as the
    character repertoire stood at Unicode 3.1;
  * the property class table `PropertiesTable`: 29 general categories and 51
    scripts, as the repertoire stood at Unicode 4.1.0;
  * the simple case-mapping tables `to_lowercase_table_table` and
    `to_uppercase_table_table` at Unicode 4.0.

Only U+0000..U+FFFF is covered. "As the repertoire stood at version V" means:
code points whose DerivedAge is at most V, with the property values of the
data on the machine. A case mapping is kept only when both the character and
its mapping existed at that version (later mappings to newer characters, such
as Georgian to Mtavruli, would otherwise leak in).

Each set is written as ranges (runs of at least three code points) plus
single characters, which keeps the tables small.

Usage: gen_regex_tables.py UCD_DIR OUTPUT.cpp
"""

import os
import sys

import ucd as ucd_files

BMP = 0x10000

GENERAL_CATEGORIES = [
    "Cc", "Cf", "Co", "Cs", "Ll", "Lm", "Lo", "Lt", "Lu", "Mc", "Me", "Mn",
    "Nd", "Nl", "No", "Pc", "Pd", "Pe", "Pf", "Pi", "Po", "Ps", "Sc", "Sk",
    "Sm", "So", "Zl", "Zp", "Zs",
]

SCRIPTS = [
    "Thaana", "Limbu", "Tagalog", "Han", "Cyrillic", "Cherokee", "Tai_Le",
    "Oriya", "Gujarati", "Ethiopic", "Buginese", "Inherited", "Yi", "Khmer",
    "Lao", "Telugu", "Georgian", "Syloti_Nagri", "Bengali", "Devanagari",
    "Thai", "Tamil", "Bopomofo", "Tifinagh", "Glagolitic", "Braille",
    "Armenian", "Buhid", "Greek", "Coptic", "Latin", "Common", "Gurmukhi",
    "Malayalam", "Canadian_Aboriginal", "Hangul", "Katakana", "Hanunoo",
    "Ogham", "Myanmar", "Hiragana", "Tibetan", "Tagbanwa", "Kannada",
    "Syriac", "Runic", "Mongolian", "Hebrew", "Arabic", "Sinhala",
    "New_Tai_Lue",
]

POSIX_VERSION = (3, 1)
PROPERTY_VERSION = (4, 1)
CASE_VERSION = (4, 0)


def read_ages(ucd):
    """Age of every BMP code point as a (major, minor) pair, None if unassigned."""
    ages = [None] * BMP
    for first, last, fields in ucd_files.ranges(os.path.join(ucd, "DerivedAge.txt")):
        major, minor = fields[0].split(".")
        for cp in range(first, min(last, BMP - 1) + 1):
            ages[cp] = (int(major), int(minor))
    return ages


def read_unicode_data(ucd):
    """General category and simple upper/lower mappings of every BMP code point."""
    gc = ["Cn"] * BMP
    upper = [0] * BMP
    lower = [0] * BMP
    for first, last, fields in ucd_files.unicode_data(os.path.join(ucd, "UnicodeData.txt")):
        if last >= BMP:
            continue
        for c in range(first, last + 1):
            gc[c] = fields[2]
        if fields[12]:
            upper[last] = int(fields[12], 16)
        if fields[13]:
            lower[last] = int(fields[13], 16)
    return gc, upper, lower


def read_scripts(ucd):
    script = [None] * BMP
    for first, last, fields in ucd_files.ranges(os.path.join(ucd, "Scripts.txt")):
        for cp in range(first, min(last, BMP - 1) + 1):
            script[cp] = fields[0]
    return script


def split_runs(codes):
    """Split a sorted list of code points into (ranges, single characters)."""
    ranges, singles = [], []
    i = 0
    while i < len(codes):
        j = i
        while j + 1 < len(codes) and codes[j + 1] == codes[j] + 1:
            j += 1
        if j - i + 1 >= 3:
            ranges.append((codes[i], codes[j]))
        else:
            singles.extend(codes[i:j + 1])
        i = j + 1
    return ranges, singles


def hex_list(values, per_line=10):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join("0x%04X" % v for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


class Writer:
    def __init__(self):
        self.out = []

    def emit(self, text=""):
        self.out.append(text)

    def set_tables(self, name, codes):
        """Emit <name>RangeTable / <name>CharTable; return the C++ initialiser."""
        ranges, singles = split_runs(sorted(codes))
        range_ref, char_ref = "nullptr", "nullptr"
        if ranges:
            self.emit("const RegRange %sRangeTable[] = {" % name)
            for i in range(0, len(ranges), 5):
                chunk = ranges[i:i + 5]
                self.emit("    " + " ".join("{0x%04X, 0x%04X}," % r for r in chunk))
            self.emit("};")
            range_ref = "%sRangeTable" % name
        if singles:
            self.emit("const unsigned short %sCharTable[] = {" % name)
            self.emit(hex_list(singles))
            self.emit("};")
            char_ref = "%sCharTable" % name
        return '{"%s", %s, %d, %s, %d}' % (name, range_ref, len(ranges), char_ref, len(singles))


def case_pages(mapping, ages, pages):
    """Split one case mapping into 256 pages; return the page names.

    Pages are shared where equal (most are all zero)."""
    refs = []
    for hi in range(256):
        page = []
        for lo in range(256):
            cp = (hi << 8) | lo
            target = mapping[cp]
            keep = (target and ages[cp] is not None and ages[cp] <= CASE_VERSION
                    and ages[target] is not None and ages[target] <= CASE_VERSION)
            page.append(target if keep else 0)
        key = tuple(page)
        if key not in pages:
            pages[key] = "casePage%d" % len(pages)
        refs.append(pages[key])
    return refs


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_regex_tables.py UCD_DIR OUTPUT.cpp")
    ucd, output = sys.argv[1], sys.argv[2]
    ages = read_ages(ucd)
    gc, upper, lower = read_unicode_data(ucd)
    script = read_scripts(ucd)

    def existed(cp, version):
        return ages[cp] is not None and ages[cp] <= version

    w = Writer()
    w.emit("// Generated by tools/gen_regex_tables.py from the Unicode Character")
    w.emit("// Database; do not edit.")
    w.emit('#include "regex/unicode_tables.h"')
    w.emit()
    w.emit("namespace qd::vxpcore::internal {")
    w.emit()

    # POSIX classes.
    old = [cp for cp in range(BMP) if existed(cp, POSIX_VERSION) and gc[cp] != "Cn"]
    posix = {
        "alpha": [cp for cp in old if gc[cp] in ("Lu", "Ll", "Lt", "Lm", "Lo")],
        "digit": [cp for cp in old if gc[cp] == "Nd"],
        # Printing characters: every assigned character except controls,
        # format characters, surrogates, private use and the space itself.
        "graph": [cp for cp in old if gc[cp] not in ("Cc", "Cf", "Cs", "Co") and cp != 0x20],
        "lower": [cp for cp in old if gc[cp] == "Ll"],
        "upper": [cp for cp in old if gc[cp] == "Lu"],
        "punct": [cp for cp in old if gc[cp] in ("Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po")],
    }
    w.emit("namespace {")
    inits = {name: w.set_tables(name, codes) for name, codes in posix.items()}
    w.emit("}  // namespace")
    w.emit()
    for name in posix:
        w.emit("const RegCharTable %sClassTable = %s;" % (name, inits[name]))
    w.emit()

    # Property classes.
    prop = [cp for cp in range(BMP) if existed(cp, PROPERTY_VERSION) and gc[cp] != "Cn"]
    unlisted = sorted({script[cp] for cp in prop} - set(SCRIPTS) - {None})
    if unlisted:
        sys.exit("scripts missing from the property list: %s" % ", ".join(unlisted))
    w.emit("namespace {")
    entries = []
    for name in GENERAL_CATEGORIES:
        entries.append(w.set_tables(name, [cp for cp in prop if gc[cp] == name]))
    for name in SCRIPTS:
        codes = [cp for cp in prop if script[cp] == name]
        if not codes:
            sys.exit("script %s has no code points" % name)
        entries.append(w.set_tables(name, codes))
    w.emit("}  // namespace")
    w.emit()
    w.emit("const RegCharTable PropertiesTable[] = {")
    for entry in entries:
        w.emit("    %s," % entry)
    w.emit("};")
    w.emit("const int PropertiesTableSize = %d;" % len(entries))
    w.emit()

    # Case mappings.
    pages = {}
    lower_refs = case_pages(lower, ages, pages)
    upper_refs = case_pages(upper, ages, pages)
    w.emit("namespace {")
    for page, name in pages.items():
        w.emit("const unsigned short %s[256] = {" % name)
        w.emit(hex_list(list(page), 16))
        w.emit("};")
    w.emit("}  // namespace")
    w.emit()
    for table, refs in (("to_lowercase_table_table", lower_refs),
                        ("to_uppercase_table_table", upper_refs)):
        w.emit("const unsigned short* const %s[256] = {" % table)
        for i in range(0, 256, 8):
            w.emit("    " + " ".join(r + "," for r in refs[i:i + 8]))
        w.emit("};")
        w.emit()
    w.emit("}  // namespace qd::vxpcore::internal")

    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(w.out) + "\n")
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
