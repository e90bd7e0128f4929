#!/usr/bin/env python3
"""Generates the normalization tables of the Unicode library.

From Debian's Unicode Character Database, keeping only code points whose
DerivedAge is at most the requested version (on both sides of a mapping):

  properties     one 32-bit word per code point, two-stage (an index of
                 16-bit block numbers by c >> 8 up to U+10FFFF, deduplicated
                 blocks of 256 words):
                   bits 0-15  index of the decomposition in the pool, 0xFFFF
                              for none;
                   bits 16-23 canonical combining class;
                   bit 24     second element of a primary composite;
                   bit 25     first element of a primary composite;
                   bit 26     Hangul syllable (decomposed by arithmetic);
                   bit 27     the decomposition begins with a code point of
                              nonzero class (U+0F73: U+0F71 U+0F72), so a
                              text cannot be cut before it;
                   bit 28     the decomposition is canonical;
                   bit 29     the decomposition is a compatibility one;
                   bit 30     a Hangul vowel or trailing consonant, which
                              joins the jamo before it into a syllable.
  decompositions the pool: at an index a length word n, then the n code
                 points of the mapping, fully decomposed (canonical mappings
                 by canonical mappings only, compatibility mappings by both,
                 Hangul syllables into jamo). All canonical entries come
                 first, so an index tells the kind of its entry.
  composites     {first, second, composite}, sorted by first then second:
                 the canonical mappings of two code points, less the
                 composition exclusions, less those whose source or first
                 element has a nonzero class (U+0F73, U+0F75, U+0F81).

The counts come out as constants and are checked here against the numbers
the library documents for Unicode 4.0, so a data change cannot slip by.

usage: gen_normalization_tables.py UCD_DIR MAX_AGE OUTPUT_HEADER
"""
import sys

from ucd import ranges, unicode_data

MAX_CP = 0x10FFFF
NO_DECOMPOSITION = 0xFFFF

SECOND = 1 << 24
FIRST = 1 << 25
HANGUL = 1 << 26
UNSAFE_START = 1 << 27
CANONICAL = 1 << 28
COMPATIBILITY = 1 << 29
JOINS_JAMO = 1 << 30

# What the library documents for Unicode 4.0; another version has its own.
EXPECTED_4_0 = dict(nonzero_classes=352, canonical=1926, compatibility=3298, pool_words=13556,
                    first_compatibility=0x1435, composites=917)

# The fields of NormalizationCounts, in order.
COUNT_ORDER = ("nonzero_classes", "canonical", "compatibility", "pool_words",
               "first_compatibility", "composites")

HANGUL_FIRST, HANGUL_COUNT = 0xAC00, 11172


def version_key(text):
    return tuple(int(x) for x in text.split("."))


def read_ages(ucd, max_age):
    assigned = bytearray(MAX_CP + 1)
    for first, last, (age,) in ranges(ucd + "/DerivedAge.txt"):
        if version_key(age) <= max_age:
            assigned[first:last + 1] = b"\1" * (last - first + 1)
    return assigned


def hangul_jamo(c):
    s = c - HANGUL_FIRST
    if not 0 <= s < HANGUL_COUNT:
        return None
    jamo = [0x1100 + s // 588, 0x1161 + (s % 588) // 28]
    if s % 28:
        jamo.append(0x11A7 + s % 28)
    return jamo


def read_mappings(ucd, assigned):
    """(classes, canonical, compatibility) of the assigned code points."""
    classes, canonical, compatibility = {}, {}, {}
    for first, last, fields in unicode_data(ucd + "/UnicodeData.txt"):
        for c in range(first, last + 1):
            if not assigned[c]:
                continue
            if int(fields[3]):
                classes[c] = int(fields[3])
            if not fields[5]:
                continue
            parts = fields[5].split()
            tagged = parts[0].startswith("<")
            target = compatibility if tagged else canonical
            mapping = [int(p, 16) for p in (parts[1:] if tagged else parts)]
            if not all(assigned[m] for m in mapping):
                sys.exit("U+%04X maps to a code point of a later version" % c)
            target[c] = mapping
    return classes, canonical, compatibility


def full_decomposition(c, canonical, compatibility, with_compatibility):
    jamo = hangul_jamo(c)
    if jamo:
        return jamo
    mapping = canonical.get(c)
    if mapping is None and with_compatibility:
        mapping = compatibility.get(c)
    if mapping is None:
        return [c]
    out = []
    for m in mapping:
        out += full_decomposition(m, canonical, compatibility, with_compatibility)
    return out


def build(ucd, max_age):
    assigned = read_ages(ucd, max_age)
    classes, canonical, compatibility = read_mappings(ucd, assigned)

    pool, index = [], {}
    for kind, with_compatibility in ((canonical, False), (compatibility, True)):
        if kind is compatibility:
            first_compatibility = len(pool)
        for c in sorted(kind):
            expansion = full_decomposition(c, canonical, compatibility, with_compatibility)
            index[c] = len(pool)
            pool += [len(expansion)] + expansion
    if len(pool) >= NO_DECOMPOSITION:
        sys.exit("the decomposition pool does not fit 16-bit indexes")

    exclusions = set()
    for first, last, _ in ranges(ucd + "/CompositionExclusions.txt"):
        exclusions.update(range(first, last + 1))
    composites = sorted((m[0], m[1], c) for c, m in canonical.items()
                        if len(m) == 2 and c not in exclusions
                        and c not in classes and m[0] not in classes)

    words = [NO_DECOMPOSITION] * (MAX_CP + 1)
    for c, i in index.items():
        words[c] = i | (CANONICAL if c in canonical else COMPATIBILITY)
    for c, cc in classes.items():
        words[c] |= cc << 16
    for first, second, _ in composites:
        words[first] |= FIRST
        words[second] |= SECOND
    for c in range(HANGUL_FIRST, HANGUL_FIRST + HANGUL_COUNT):
        words[c] |= HANGUL
    for c in list(range(0x1161, 0x1176)) + list(range(0x11A8, 0x11C3)):
        words[c] |= JOINS_JAMO
    for c, i in index.items():
        if pool[i + 1] in classes and c not in classes:
            words[c] |= UNSAFE_START

    counts = dict(nonzero_classes=len(classes), canonical=len(canonical),
                  compatibility=len(compatibility), pool_words=len(pool),
                  first_compatibility=first_compatibility, composites=len(composites))
    return words, pool, composites, counts


def two_stage(values):
    blocks, index, seen = [], [], {}
    for start in range(0, len(values), 256):
        block = tuple(values[start:start + 256])
        if block not in seen:
            seen[block] = len(blocks)
            blocks.append(block)
        index.append(seen[block])
    return index, blocks


def array(ctype, name, values):
    return "extern const %s %s[%d] = {%s};" % (ctype, name, len(values), ",".join(map(str, values)))


def main():
    ucd, max_age, output = sys.argv[1:4]
    words, pool, composites, counts = build(ucd, version_key(max_age))
    if version_key(max_age) == (4, 0) and counts != EXPECTED_4_0:
        sys.exit("unexpected normalization data for Unicode 4.0: %s" % counts)
    index, blocks = two_stage(words)
    out = ["// Generated by tools/gen_normalization_tables.py from the Unicode Character",
           "// Database, code points of Unicode %s. Do not edit." % max_age, ""]
    out.append("extern const NormalizationCounts kNormalizationCounts = {%s};" %
               ",".join(str(counts[k]) for k in COUNT_ORDER))
    out.append(array("unsigned short", "normalization_index", index))
    out.append(array("unsigned int", "normalization_blocks", [w for b in blocks for w in b]))
    out.append(array("unsigned int", "decomposition_table_strings", pool))
    out.append("extern const CompositionEntry composition_entries[%d] = {%s};" %
               (len(composites), ",".join("{{%d,%d},%d}" % t for t in composites)))
    # Where the entries of each first code point begin, so that a lookup
    # bisects only the pairs of its first code point.
    starts, k = [], 0
    for first in range(composites[-1][0] + 2):
        while k < len(composites) and composites[k][0] < first:
            k += 1
        starts.append(k)
    out.append(array("unsigned short", "composition_starts", starts))
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
