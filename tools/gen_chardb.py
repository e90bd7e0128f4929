#!/usr/bin/env python3
"""Generate the utilities' character database and single-unit folding tables.

Reads the Unicode Character Database files (Debian's unicode-data, normally
/usr/share/unicode) and writes two C++ sources:

  qd_xchardb_tables.cpp   per-code-point properties (four-level tables over
                          the 32-bit code point, two-level BMP tables for the
                          digit and numeric values)
  qd_xfolding_tables.cpp  case, width and diacritic foldings of single UTF-16
                          units

The database answers as of Unicode 4.0.1: code points whose DerivedAge is
later than 4.0 count as unassigned (4.0.1 added no characters). The generic
case folding answers as of Unicode 4.1. Where a property value of an old
character changed in a later version, the value of the data files is kept;
line-break classes introduced after 4.0 are mapped to the 4.0 class that
covered those characters before (see LINE_BREAK_SINCE_4_0).

The script system table is not derived from Scripts.txt: it is read from
utils/data/chardb/script_systems.txt, and the exceptions to diacritic
stripping from utils/data/chardb/strip_diacritics.txt.

Usage: gen_chardb.py UCD_DIR DATA_DIR OUT_DIR
"""

import os
import struct
import sys
from fractions import Fraction

import ucd as ucd_files

UCD_FILES = ("UnicodeData.txt", "DerivedAge.txt", "EastAsianWidth.txt",
             "LineBreak.txt", "BidiMirroring.txt", "PropList.txt", "CaseFolding.txt")
DATA_FILES = ("script_systems.txt", "strip_diacritics.txt")

MAX_CP = 0x110000
DATABASE_AGE = (4, 0)
GENERIC_CASE_AGE = (4, 1)

# Enumerations of the library, in the order of their numeric values.
CATEGORIES = ("Lu Ll Lt Lm Lo Mn Mc Me Nd Nl No Pc Pd Ps Pe Pi Pf Po "
              "Sm Sc Sk So Zs Zl Zp Cc Cf Co Cs Cn").split()
WIDTHS = "N F H W Na A".split()
BIDI_CLASSES = "L LRE LRO R AL RLE RLO PDF EN ES ET AN CS NSM BN B S WS ON".split()
LINE_BREAKS = ("BK CR LF CM SG ZW IN GL CB SP BA BB B2 HY NS OP CL QU EX ID "
               "NU IS SY AL PR PO SA AI NL WJ XX").split()
EXTENDED_PROPERTIES = (
    "ASCII_Hex_Digit Bidi_Control Dash Deprecated Diacritic Extender "
    "Grapheme_Link Hex_Digit Hyphen IDS_Binary_Operator IDS_Trinary_Operator "
    "Ideographic Join_Control Logical_Order_Exception Bidi_Mirrored "
    "Noncharacter_Code_Point Quotation_Mark Radical Soft_Dotted "
    "Terminal_Punctuation Unified_Ideograph STerm Variation_Selector "
    "White_Space").split()

# PropList.txt names that differ from ours.
PROPLIST_ALIASES = {"Sentence_Terminal": "STerm"}

# Line-break classes split off after 4.0, with the class that held their
# characters before the split.
LINE_BREAK_SINCE_4_0 = {
    "CP": "CL",   # closing parenthesis and bracket
    "HL": "AL",   # Hebrew letters
    "CJ": "NS",   # small kana and prolonged-sound marks
    "H2": "ID", "H3": "ID",                 # Hangul syllables
    "JL": "ID", "JV": "ID", "JT": "ID",     # conjoining jamo
    "ZWJ": "CM",  # zero width joiner
    "EB": "ID", "EM": "ID",                 # emoji bases and modifiers
    "RI": "AL",   # regional indicators
}

# Unicode 4.1 folded U+0241 to U+0294; U+0242 became its small letter in 5.0.
GENERIC_CASE_4_1 = {0x0241: 0x0294}

GENERIC_CASE_RANGES = [(0x0041, 0x0556), (0x10A0, 0x10C5), (0x1E00, 0x216F),
                       (0x24B6, 0x24CF), (0x2C00, 0x2CE2), (0xFF21, 0xFF3A)]
STRIP_DIACRITICS_RANGES = [(0x00C0, 0x04F9), (0x1E00, 0x1FFC), (0xFB1D, 0xFB4E)]
GENERIC_WIDTH_RANGE = (0xFF01, 0xFFEE)


# ---------------------------------------------------------------- reading

def read_ages(ucd):
    age = {}
    for first, last, fields in ucd_files.ranges(os.path.join(ucd, "DerivedAge.txt")):
        major, minor = fields[0].split(".")[:2]
        for cp in range(first, last + 1):
            age[cp] = (int(major), int(minor))
    return age


def read_unicode_data(ucd):
    """Map every listed code point (ranges expanded) to its fields."""
    chars = {}
    path = os.path.join(ucd, "UnicodeData.txt")
    for first, last, fields in ucd_files.unicode_data(path):
        for cp in range(first, last + 1):
            chars[cp] = fields
    return chars


def parse_code_list(tokens):
    for token in tokens:
        first, _, last = token.partition("-")
        yield int(first, 16), int(last or first, 16)


def read_continued_lines(path):
    """Lines of our own data files, continuation lines joined."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].rstrip()
            if not line:
                continue
            if raw[0] in " \t" and lines:
                lines[-1] += " " + line.strip()
            else:
                lines.append(line)
    return [line.split() for line in lines]


# ---------------------------------------------------------------- properties

class Database:
    def __init__(self, ucd, data_dir):
        self.age = read_ages(ucd)
        self.chars = read_unicode_data(ucd)
        self.ucd = ucd
        self.data_dir = data_dir

    def assigned(self, cp, version=DATABASE_AGE):
        a = self.age.get(cp)
        return a is not None and a <= version

    def fields(self, cp, version=DATABASE_AGE):
        """UnicodeData fields of a code point assigned by that version."""
        if not self.assigned(cp, version):
            return None
        return self.chars.get(cp)

    def table_from_unicode_data(self, default, value_of):
        table = [default] * MAX_CP
        for cp in self.chars:
            f = self.fields(cp)
            if f is not None:
                table[cp] = value_of(cp, f)
        return table

    def table_from_ranges(self, filename, default, value_of):
        table = [default] * MAX_CP
        path = os.path.join(self.ucd, filename)
        for first, last, fields in ucd_files.ranges(path):
            for cp in range(first, last + 1):
                if self.assigned(cp):
                    table[cp] = value_of(fields[0])
        return table

    def categories(self):
        return self.table_from_unicode_data(
            CATEGORIES.index("Cn"), lambda cp, f: CATEGORIES.index(f[2]))

    def bidi_classes(self):
        return self.table_from_unicode_data(
            0, lambda cp, f: BIDI_CLASSES.index(f[4]))

    def widths(self):
        return self.table_from_ranges("EastAsianWidth.txt", 0, WIDTHS.index)

    def line_breaks(self):
        def value_of(name):
            return LINE_BREAKS.index(LINE_BREAK_SINCE_4_0.get(name, name))
        return self.table_from_ranges("LineBreak.txt",
                                      LINE_BREAKS.index("XX"), value_of)

    def mirrors(self):
        table = [0] * MAX_CP
        path = os.path.join(self.ucd, "BidiMirroring.txt")
        for fields in ucd_files.data_lines(path):
            cp, mirror = int(fields[0], 16), int(fields[1], 16)
            if self.assigned(cp) and self.assigned(mirror):
                table[cp] = mirror
        return table

    def extended_properties(self):
        table = [0] * MAX_CP

        def add(cp, name):
            if self.assigned(cp):
                table[cp] |= 1 << EXTENDED_PROPERTIES.index(name)

        path = os.path.join(self.ucd, "PropList.txt")
        for first, last, fields in ucd_files.ranges(path):
            name = PROPLIST_ALIASES.get(fields[0], fields[0])
            if name in EXTENDED_PROPERTIES:
                for cp in range(first, last + 1):
                    add(cp, name)
        for cp, f in self.chars.items():
            if f[9] == "Y":
                add(cp, "Bidi_Mirrored")
            if f[3] == "9":           # viramas: canonical combining class 9
                add(cp, "Grapheme_Link")
        return table

    def scripts(self):
        table = [0] * MAX_CP
        path = os.path.join(self.data_dir, "script_systems.txt")
        for tokens in read_continued_lines(path):
            value = int(tokens[0])
            for first, last in parse_code_list(tokens[1:]):
                for cp in range(first, last + 1):
                    if table[cp]:
                        sys.exit("script_systems.txt: U+%04X listed twice" % cp)
                    table[cp] = value
        return table

    def digit_values(self, field):
        table = [-1] * 0x10000
        for cp in range(0x10000):
            f = self.fields(cp)
            if f is not None and f[field]:
                table[cp] = int(f[field])
        return table

    def numeric_values(self):
        table = [-1.0] * 0x10000
        for cp in range(0x10000):
            f = self.fields(cp)
            if f is not None and f[8]:
                table[cp] = float(Fraction(f[8]))
        return table

    # ------------------------------------------------------------ foldings

    def simple_case(self, field):
        table = [0] * 0x10000
        for cp in range(0x10000):
            f = self.fields(cp)
            if f is not None and f[field]:
                target = int(f[field], 16)
                if self.assigned(target):
                    table[cp] = target
        return table

    def decomposition(self, cp):
        """(tag, code points) of a character assigned in the database."""
        f = self.fields(cp)
        if f is None or not f[5]:
            return None, []
        parts = f[5].split()
        tag = None
        if parts[0].startswith("<"):
            tag, parts = parts[0], parts[1:]
        return tag, [int(p, 16) for p in parts]

    def width_foldings(self):
        """ToFullwidth16 and ToHalfwidth16, exact inverses of each other."""
        to_full, to_half = [0] * 0x10000, [0] * 0x10000

        def pair(narrow, wide):
            if to_full[narrow] or to_half[wide]:
                sys.exit("width folding U+%04X/U+%04X is ambiguous" % (narrow, wide))
            to_full[narrow], to_half[wide] = wide, narrow

        for cp in range(0x10000):
            tag, parts = self.decomposition(cp)
            if tag == "<wide>" and len(parts) == 1:
                pair(parts[0], cp)
            elif tag == "<narrow>" and len(parts) == 1:
                pair(cp, parts[0])
        return to_full, to_half

    def full_canonical_first(self, cp):
        while True:
            tag, parts = self.decomposition(cp)
            if tag is not None or not parts:
                return cp
            cp = parts[0]

    def strip_diacritics(self):
        kept, mapped = set(), {}
        path = os.path.join(self.data_dir, "strip_diacritics.txt")
        for tokens in read_continued_lines(path):
            if tokens[0] == "kept":
                for first, last in parse_code_list(tokens[1:]):
                    kept.update(range(first, last + 1))
            elif tokens[0] == "map":
                for token in tokens[1:]:
                    source, result = token.split(">")
                    mapped[int(source, 16)] = (ord(result) if len(result) == 1
                                               else int(result, 16))
            else:
                sys.exit("strip_diacritics.txt: unknown line %r" % tokens[0])
        arrays = []
        for first, last in STRIP_DIACRITICS_RANGES:
            values = []
            for cp in range(first, last + 1):
                if cp in kept:
                    result = cp
                else:
                    # A base letter that is itself a stripped letter (U+00D8
                    # under U+01FE) strips further.
                    result = self.full_canonical_first(cp)
                    result = mapped.get(result, result)
                values.append(result)
            arrays.append((first, last, values))
        return arrays

    def generic_case(self):
        folding = {}
        for fields in ucd_files.data_lines(os.path.join(self.ucd, "CaseFolding.txt")):
            cp, status = int(fields[0], 16), fields[1]
            if status not in ("C", "S"):
                continue
            target = int(fields[2], 16)
            if self.assigned(cp, GENERIC_CASE_AGE) and self.assigned(target, GENERIC_CASE_AGE):
                folding[cp] = target
        folding.update(GENERIC_CASE_4_1)
        return [(first, last, [folding.get(cp, cp) for cp in range(first, last + 1)])
                for first, last in GENERIC_CASE_RANGES]

    def generic_width(self):
        first, last = GENERIC_WIDTH_RANGE
        values = []
        for cp in range(first, last + 1):
            tag, parts = self.decomposition(cp)
            ok = tag in ("<wide>", "<narrow>") and len(parts) == 1
            values.append(parts[0] if ok else cp)
        return [(first, last, values)]


# ---------------------------------------------------------------- emitting

def share(blocks_of, items):
    """Deduplicate blocks: (unique blocks, index of each item's block)."""
    unique, index_of, indices = [], {}, []
    for item in items:
        key = tuple(blocks_of(item))
        if key not in index_of:
            index_of[key] = len(unique)
            unique.append(key)
        indices.append(index_of[key])
    return unique, indices


def c_array(ctype, name, values, per_line=24, fmt=str):
    out = ["const %s %s[%d] = {" % (ctype, name, len(values))]
    for i in range(0, len(values), per_line):
        out.append("    " + ",".join(fmt(v) for v in values[i:i + per_line]) + ",")
    out.append("};")
    return "\n".join(out)


def index_type(count):
    if count > 0x10000:
        sys.exit("too many distinct blocks for 16-bit indices")
    return "std::uint16_t"


def float_literal(value):
    # Round to float first, then print the exact float in hexadecimal.
    f = struct.unpack("<f", struct.pack("<f", value))[0]
    return f.hex() + "f"


def emit_trie4(name, ctype, table, default, fmt=str):
    """Four levels over the bytes of the 32-bit code point.

    Level 1 is indexed by bits 24-31, level 2 by bits 16-23, level 3 by bits
    8-15 and the leaf page by bits 0-7. Identical blocks are stored once, and
    everything above U+10FFFF reaches the shared default page.
    """
    default_block = [default] * 256
    page_count = MAX_CP // 256
    pages, page_of = share(
        lambda p: table[p * 256:(p + 1) * 256] if p < page_count else default_block,
        range(page_count + 1))
    default_page = page_of[page_count]
    plane_count = page_count // 256
    level3, level3_of = share(
        lambda b: (page_of[b * 256:(b + 1) * 256] if b < plane_count
                   else [default_page] * 256),
        range(plane_count + 1))
    default_l3 = level3_of[plane_count]
    level2 = [level3_of[:plane_count] + [default_l3] * (256 - plane_count),
              [default_l3] * 256]
    level1 = [0] + [1] * 255
    leaves = [v for page in pages for v in page]
    l3_type, page_type = index_type(len(level3)), index_type(len(pages))
    parts = [
        c_array("std::uint8_t", name + "Level1", level1, 32),
        c_array(l3_type, name + "Level2", [i for block in level2 for i in block], 32),
        c_array(page_type, name + "Level3", [i for block in level3 for i in block], 32),
        c_array(ctype, name + "Leaves", leaves, fmt=fmt),
    ]
    width = {"std::uint8_t": 1, "std::uint16_t": 2, "std::uint32_t": 4}
    size = (len(level1) + len(level2) * 256 * width[l3_type]
            + len(level3) * 256 * width[page_type] + len(leaves) * width[ctype])
    return parts, size


def emit_bmp2(name, ctype, table, fmt=str):
    pages, page_of = share(lambda p: table[p * 256:(p + 1) * 256], range(256))
    parts = [
        c_array(index_type(len(pages)), name + "Pages", page_of, 32),
        c_array(ctype, name + "Leaves", [v for page in pages for v in page],
                16 if ctype == "float" else 24, fmt),
    ]
    return parts


def hex4(v):
    return "0x%04X" % v


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


HEADER = """// Generated by tools/gen_chardb.py from the Unicode Character Database.
// Do not edit: the build regenerates this file.
"""


def chardb_source(db):
    out = [HEADER, '#include "chars/chardb_tables.h"', "",
           "namespace qd_chardb {", "namespace {", ""]
    tries = [
        ("kScript", "std::uint8_t", db.scripts(), 0, str),
        ("kCategory", "std::uint8_t", db.categories(), CATEGORIES.index("Cn"), str),
        ("kWidth", "std::uint8_t", db.widths(), 0, str),
        ("kBidi", "std::uint8_t", db.bidi_classes(), 0, str),
        ("kMirror", "std::uint32_t", db.mirrors(), 0, hex4),
        ("kLineBreak", "std::uint8_t", db.line_breaks(), LINE_BREAKS.index("XX"), str),
        ("kExtended", "std::uint32_t", db.extended_properties(), 0, hex4),
    ]
    total = 0
    for name, ctype, table, default, fmt in tries:
        parts, size = emit_trie4(name, ctype, table, default, fmt)
        total += size
        out.append("// %s: %d bytes" % (name[1:], size))
        out.extend(parts)
        out.append("")
    bmp = [
        ("kDecimal", "std::int8_t", db.digit_values(6), str),
        ("kDigit", "std::int8_t", db.digit_values(7), str),
        ("kNumeric", "float", db.numeric_values(), float_literal),
    ]
    for name, ctype, table, fmt in bmp:
        out.extend(emit_bmp2(name, ctype, table, fmt))
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for name, ctype, _table, default, _fmt in tries:
        out.append("const Trie4<%s> %sTable = {%sLevel1, %sLevel2, %sLevel3, %sLeaves};"
                   % (ctype, name, name, name, name, name))
    for name, ctype, _table, _fmt in bmp:
        out.append("const Bmp2<%s> %sTable = {%sPages, %sLeaves};"
                   % (ctype, name, name, name))
    out.append("")
    out.append("}  // namespace qd_chardb")
    return "\n".join(out) + "\n"


def folding_source(db):
    out = [HEADER, '#include "chars/folding_tables.h"', "",
           "namespace qd_folding {", "namespace {", ""]
    to_full, to_half = db.width_foldings()
    maps = [("kUpper", db.simple_case(12)), ("kLower", db.simple_case(13)),
            ("kHalfwidth", to_half), ("kFullwidth", to_full)]
    for name, table in maps:
        out.extend(emit_bmp2(name, "std::uint16_t", table, hex4))
        out.append("")
    flats = [("kStripDiacritics", db.strip_diacritics()),
             ("kGenericCase", db.generic_case()),
             ("kGenericWidth", db.generic_width())]
    for name, arrays in flats:
        for i, (first, _last, values) in enumerate(arrays):
            out.append(c_array("std::uint16_t", "%s%d" % (name, i), values, 16, hex4))
        out.append("const FlatRange %sRanges[] = {" % name)
        for i, (first, last, _values) in enumerate(arrays):
            out.append("    {0x%04X, 0x%04X, %s%d}," % (first, last, name, i))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for name, _table in maps:
        out.append("const Bmp2<std::uint16_t> %sTable = {%sPages, %sLeaves};"
                   % (name, name, name))
    for name, arrays in flats:
        out.append("const FlatRanges %sTable = {%sRanges, %d};"
                   % (name, name, len(arrays)))
    out.append("")
    out.append("}  // namespace qd_folding")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    ucd, data_dir, out_dir = argv[1:]
    needed = [os.path.join(ucd, name) for name in UCD_FILES]
    needed += [os.path.join(data_dir, name) for name in DATA_FILES]
    missing = [path for path in needed if not os.path.isfile(path)]
    if missing:
        sys.exit("gen_chardb.py: missing input files (install unicode-data): "
                 + ", ".join(missing))
    db = Database(ucd, data_dir)
    os.makedirs(out_dir, exist_ok=True)
    write_if_changed(os.path.join(out_dir, "qd_xchardb_tables.cpp"), chardb_source(db))
    write_if_changed(os.path.join(out_dir, "qd_xfolding_tables.cpp"), folding_source(db))


if __name__ == "__main__":
    main(sys.argv)
