#!/usr/bin/env python3
"""Generates the character-property tables of the Unicode library.

Reads Debian's Unicode Character Database (/usr/share/unicode) and keeps only
code points whose DerivedAge is at most the requested version, so the tables
describe that version with the data's current values. The script assignment
comes from the library's own list (data/script_systems.txt).

Every table is two-stage: an index of 16-bit block numbers by the code point's
high bits, and deduplicated blocks of 256 values.

usage: gen_unicode_props.py UCD_DIR SCRIPT_LIST MAX_AGE OUTPUT_HEADER
"""
import re
import sys

from ucd import ranges, unicode_data

MAX_CP = 0x10FFFF

CATEGORIES = "Lu Ll Lt Lm Lo Mn Mc Me Nd Nl No Pc Pd Ps Pe Pi Pf Po Sm Sc Sk So Zs Zl Zp Cc Cf Co Cs Cn".split()
WIDTHS = "N F H W Na A".split()
BIDI = "L LRE LRO R AL RLE RLO PDF EN ES ET AN CS NSM BN B S WS ON".split()
LINEBREAK = ("BK CR LF CM SG ZW IN GL CB SP BA BB B2 HY NS OP CL QU EX ID NU IS SY AL PR "
             "PO SA AI NL WJ XX").split()
# Classes introduced after the supported version, folded into the classes
# they were split from; conjoining vowels and trailing consonants combine
# with the jamo before them, so that no break falls inside a syllable.
LINEBREAK_LATER = {"H2": "ID", "H3": "ID", "JL": "ID", "JV": "CM", "JT": "CM", "CJ": "NS",
                   "HL": "AL", "CP": "CL", "RI": "AL", "EB": "AL", "EM": "AL", "ZWJ": "CM"}
PROPERTIES = ["ASCII_Hex_Digit", "Bidi_Control", "Dash", "Deprecated", "Diacritic", "Extender",
              "Grapheme_Link", "Hex_Digit", "Hyphen", "IDS_Binary_Operator", "IDS_Trinary_Operator",
              "Ideographic", "Join_Control", "Logical_Order_Exception", "Bidi_Mirrored",
              "Noncharacter_Code_Point", "Quotation_Mark", "Radical", "Soft_Dotted",
              "Terminal_Punctuation", "Unified_Ideograph", "STerm", "Variation_Selector",
              "White_Space", "Other_Math", "Other_Alphabetic", "Other_Lowercase", "Other_Uppercase",
              "Other_Grapheme_Extend", "Other_Default_Ignorable_Code_Point", "Other_ID_Start"]
PROPERTY_ALIASES = {"Sentence_Terminal": "STerm"}


def version_key(text):
    return tuple(int(x) for x in text.split("."))


def read_ages(ucd, max_age):
    assigned = bytearray(MAX_CP + 1)
    for first, last, (age,) in ranges(ucd + "/DerivedAge.txt"):
        if version_key(age) <= max_age:
            assigned[first:last + 1] = b"\1" * (last - first + 1)
    return assigned


def read_unicode_data(ucd, assigned):
    """Fields of every assigned code point, First/Last ranges expanded."""
    data = {}
    for first, last, fields in unicode_data(ucd + "/UnicodeData.txt"):
        for c in range(first, last + 1):
            if assigned[c]:
                data[c] = fields
    return data


def numeric(text):
    if "/" in text:
        num, den = text.split("/")
        return round(int(num) / int(den), 6)
    return float(text)


def build(ucd, script_list, max_age):
    assigned = read_ages(ucd, max_age)
    data = read_unicode_data(ucd, assigned)

    script = [0] * (MAX_CP + 1)
    with open(script_list, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            number, spec = line.split(":", 1)
            for item in spec.split(","):
                first, _, last = item.strip().partition("-")
                for c in range(int(first, 16), int(last or first, 16) + 1):
                    script[c] = int(number)

    category = [CATEGORIES.index("Cn")] * (MAX_CP + 1)
    bidi = [0] * (MAX_CP + 1)
    for lo, hi, value in [(0x0590, 0x05FF, "R"), (0xFB1D, 0xFB4F, "R"), (0x0600, 0x07BF, "AL"),
                          (0xFB50, 0xFDFF, "AL"), (0xFE70, 0xFEFE, "AL")]:
        for c in range(lo, hi + 1):
            bidi[c] = BIDI.index(value)
    digit = [-1] * 0x10000
    decimal = [-1] * 0x10000
    number = [-1.0] * 0x10000
    props = [0] * (MAX_CP + 1)
    for c, fields in data.items():
        category[c] = CATEGORIES.index(fields[2])
        bidi[c] = BIDI.index(fields[4])
        if fields[9] == "Y":
            props[c] |= 1 << PROPERTIES.index("Bidi_Mirrored")
        if c < 0x10000:
            if fields[6]:
                decimal[c] = int(fields[6])
            if fields[7]:
                digit[c] = int(fields[7])
            if fields[8]:
                number[c] = numeric(fields[8])

    width = [0] * (MAX_CP + 1)
    # Unassigned code points of planes 2 and 3 are wide (not their two
    # noncharacters at the end of each plane).
    for c in list(range(0x20000, 0x2FFFE)) + list(range(0x30000, 0x3FFFE)):
        width[c] = WIDTHS.index("W")
    for first, last, (value,) in ranges(ucd + "/EastAsianWidth.txt"):
        for c in range(first, last + 1):
            if assigned[c]:
                width[c] = WIDTHS.index(value)

    linebreak = [LINEBREAK.index("XX")] * (MAX_CP + 1)
    for first, last, (value,) in ranges(ucd + "/LineBreak.txt"):
        value = LINEBREAK_LATER.get(value, value)
        for c in range(first, last + 1):
            if assigned[c]:
                linebreak[c] = LINEBREAK.index(value)

    for name in ("PropList.txt", "DerivedCoreProperties.txt"):
        for first, last, fields in ranges(ucd + "/" + name):
            prop = PROPERTY_ALIASES.get(fields[0], fields[0])
            if prop not in PROPERTIES or (name != "PropList.txt" and prop != "Grapheme_Link"):
                continue
            bit = 1 << PROPERTIES.index(prop)
            for c in range(first, last + 1):
                if assigned[c]:
                    props[c] |= bit

    mirror = [0] * 0x10000
    for first, _, (value,) in ranges(ucd + "/BidiMirroring.txt"):
        target = int(value, 16)
        if assigned[first] and assigned[target]:
            if first > 0xFFFF or target > 0xFFFF:
                sys.exit("mirrored pair beyond the BMP: %04X" % first)
            mirror[first] = target

    return dict(script=script, category=category, width=width, bidi=bidi, linebreak=linebreak,
                props=props, mirror=mirror, digit=digit, decimal=decimal, number=number)


def two_stage(values):
    """Returns (index, blocks): index[c >> 8] is the block of c."""
    blocks, index, seen = [], [], {}
    for start in range(0, len(values), 256):
        block = tuple(values[start:start + 256])
        if block not in seen:
            seen[block] = len(blocks)
            blocks.append(block)
        index.append(seen[block])
    return index, blocks


def emit_table(out, name, ctype, values, missing, limit):
    index, blocks = two_stage(values)
    out.append("static const unsigned short %s_index[%d] = {%s};" % (name, len(index), ",".join(map(str, index))))
    flat = [v for b in blocks for v in b]
    out.append("static const %s %s_blocks[%d] = {%s};" % (ctype, name, len(flat), ",".join(map(str, flat))))
    out.append("static const PropertyTable<%s> %s = {%s_index, %s_blocks, %s, 0x%X};" %
               (ctype, name, name, name, missing, limit))


def main():
    ucd, script_list, max_age, output = sys.argv[1:5]
    tables = build(ucd, script_list, version_key(max_age))
    out = ["// Generated by tools/gen_unicode_props.py from the Unicode Character Database,",
           "// code points of Unicode %s. Do not edit." % max_age, ""]
    for name in ("script", "category", "width", "bidi", "linebreak"):
        missing = {"category": CATEGORIES.index("Cn"), "linebreak": LINEBREAK.index("XX")}.get(name, 0)
        emit_table(out, name + "_table", "unsigned char", tables[name], missing, MAX_CP)
    words = sorted(set(tables["props"]))
    if len(words) > 65535:
        sys.exit("too many distinct property words")
    out.append("static const unsigned int property_words[%d] = {%s};" % (len(words), ",".join(map(str, words))))
    emit_table(out, "property_table", "unsigned short", _word_indexes(tables["props"], words),
               words.index(0), MAX_CP)
    emit_table(out, "mirror_table", "unsigned short", tables["mirror"], 0, 0xFFFF)
    emit_table(out, "digit_table", "signed char", tables["digit"], -1, 0xFFFF)
    emit_table(out, "decimal_digit_table", "signed char", tables["decimal"], -1, 0xFFFF)
    floats = sorted(set(tables["number"]))
    out.append("static const float numeric_values[%d] = {%s};" %
               (len(floats), ",".join(repr(v) + "f" for v in floats)))
    position = {v: i for i, v in enumerate(floats)}
    emit_table(out, "numeric_table", "unsigned char", [position[v] for v in tables["number"]],
               position[-1.0], 0xFFFF)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def _word_indexes(props, words):
    position = {w: i for i, w in enumerate(words)}
    return [position[w] for w in props]


if __name__ == "__main__":
    main()
