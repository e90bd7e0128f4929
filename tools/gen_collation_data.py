#!/usr/bin/env python3
"""Builds a collation data file from the Default Unicode Collation Element
Table (allkeys.txt) for the scripts the library sorts: Latin, Greek,
Cyrillic, kana, the combining marks and the common punctuation and symbols.

The weights are re-ranked to fit 16-bit primaries below U+3400's implicit
range, 8-bit secondaries (the common secondary stays 0x20) and 8-bit
tertiaries, none holding the byte 0x00 or 0x01. Contractions and
expansions are kept, and the variable top is the highest variable primary.

  gen_collation_data.py allkeys.txt out.vmt [--big-endian]
      [--alternate N] [--backwards-secondary]
"""
import argparse
import re
import struct
import sys

# The ranges whose characters (and contractions wholly inside them) are kept.
RANGES = [
    (0x0000, 0x036F),  # ASCII, Latin-1, Latin Extended A/B, IPA, modifiers, combining
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic and its supplement
    (0x1AB0, 0x1AFF),  # combining marks extended
    (0x1D00, 0x1DFF),  # phonetic extensions, combining supplement
    (0x1E00, 0x1FFF),  # Latin extended additional, Greek extended
    (0x2000, 0x214F),  # punctuation, super/subscripts, currency, letterlike
    (0x2150, 0x22FF),  # number forms, arrows, mathematical operators
    (0x2C60, 0x2C7F),  # Latin extended C
    (0x2DE0, 0x2DFF),  # Cyrillic extended A
    (0x3000, 0x30FF),  # CJK punctuation, hiragana, katakana
    (0x31F0, 0x31FF),  # katakana phonetic extensions
    (0xA640, 0xA69F),  # Cyrillic extended B
    (0xA720, 0xA7FF),  # Latin extended D
    (0xFE20, 0xFE2F),  # combining half marks
    (0xFF00, 0xFFEF),  # half- and fullwidth forms
]

IMPLICIT_PRIMARY_START = 0x3400
NO_MAPPING = 0xFFFFFFFF


def kept(cp):
    return any(lo <= cp <= hi for lo, hi in RANGES)


def two_bytes(rank):
    """The rank-th 16-bit value whose bytes are both 0x02 or more."""
    return ((rank // 254 + 2) << 8) | (rank % 254 + 2)


def read_allkeys(path):
    entries = {}
    version = (0, 0, 0)
    element = re.compile(r"\[([.*])([0-9A-F]{4})\.([0-9A-F]{4})\.([0-9A-F]{4})\]")
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line.startswith("@version"):
                version = tuple(int(x) for x in line.split()[1].split("."))
                continue
            if not line or line.startswith("@"):
                continue
            chars, weights = line.split(";", 1)
            cps = tuple(int(c, 16) for c in chars.split())
            if not all(kept(c) for c in cps):
                continue
            elements = [(m.group(1) == "*", int(m.group(2), 16), int(m.group(3), 16),
                         int(m.group(4), 16)) for m in element.finditer(weights)]
            entries[cps] = elements
    return entries, version


def rerank(entries):
    primaries = sorted({p for es in entries.values() for (_, p, _, _) in es if p})
    secondaries = sorted({s for es in entries.values() for (_, _, s, _) in es if s})
    tertiaries = sorted({t for es in entries.values() for (_, _, _, t) in es if t})
    if two_bytes(len(primaries) - 1) >= IMPLICIT_PRIMARY_START:
        sys.exit("%d primaries do not fit below U+3400" % len(primaries))
    if secondaries[0] != 0x20 or 0x20 + len(secondaries) - 1 > 0xFF:
        sys.exit("%d secondaries do not fit 8 bits from 0x20" % len(secondaries))
    if tertiaries[0] < 2 or tertiaries[-1] > 0xFF:
        sys.exit("tertiaries out of range")
    pmap = {p: two_bytes(i) for i, p in enumerate(primaries)}
    smap = {s: 0x20 + i for i, s in enumerate(secondaries)}
    top = 0
    result = {}
    for cps, es in entries.items():
        out = []
        for variable, p, s, t in es:
            np = pmap.get(p, 0)
            if variable and np:
                top = max(top, np)
            out.append((np << 16) | (smap.get(s, 0) << 8) | t)
        result[cps] = out
    # Variable elements must precede all others in primary order.
    fixed = [pmap[p] for es in entries.values() for (v, p, _, _) in es if p and not v]
    if fixed and min(fixed) <= top:
        sys.exit("a variable primary lies above a non-variable one")
    return result, top


class Builder:
    def __init__(self, entries):
        self.entries = entries
        self.expansions = []
        self.expansion_index = {}
        self.followers = []  # the contraction character table
        self.values = []     # the contraction value table, parallel to it
        by_first = {}
        for cps in entries:
            by_first.setdefault(cps[0], []).append(cps)
        self.by_first = by_first

    def elements_value(self, elements):
        if not elements:
            return 0
        if len(elements) == 1 and elements[0] < 0xFFE00000:
            return elements[0]
        key = tuple(elements)
        if key not in self.expansion_index:
            self.expansion_index[key] = len(self.expansions)
            self.expansions.extend(elements + [NO_MAPPING])
        k = self.expansion_index[key]
        assert k <= 0xFFFFF
        return 0xFFE00000 | k

    def value(self, prefix):
        """The mapping value of a prefix: an element, an expansion, or a
        contraction when longer sequences begin with it."""
        longer = sorted({cps[len(prefix)] for cps in self.by_first.get(prefix[0], [])
                         if len(cps) > len(prefix) and cps[:len(prefix)] == prefix})
        alone = self.elements_value(self.entries[prefix]) if prefix in self.entries else NO_MAPPING
        if not longer:
            return alone
        k = len(self.followers)
        assert k <= 0xFFFFF
        self.followers.extend([len(longer)] + longer)
        self.values.extend([0] * (len(longer) + 1))
        self.values[k] = alone
        for i, c in enumerate(longer, 1):
            self.values[k + i] = self.value(prefix + (c,))
        return 0xFFF00000 | k

    def trie(self, singles):
        empty_leaf = [NO_MAPPING] * 256
        leaves = [empty_leaf]
        middles = {}
        leaf_of = {}
        for cp, v in singles.items():
            plane, mid, low = cp >> 16, (cp >> 8) & 0xFF, cp & 0xFF
            key = (plane, mid)
            if key not in leaf_of:
                leaf_of[key] = len(leaves)
                leaves.append([NO_MAPPING] * 256)
            leaves[leaf_of[key]][low] = v
        # Layout: top (256), middles (256 each), leaves (256 each).
        planes = sorted({p for p, _ in leaf_of})
        middle_index = {p: i for i, p in enumerate([None] + planes)}
        n_middles = len(planes) + 1
        leaf_base = 256 + 256 * n_middles
        words = [256] * 256  # every plane: the empty middle
        for p in planes:
            words[p] = 256 + 256 * middle_index[p]
        middle_words = [leaf_base] * (256 * n_middles)  # the empty leaf
        for (p, m), li in leaf_of.items():
            middle_words[256 * middle_index[p] + m] = leaf_base + 256 * li
        words += middle_words
        for leaf in leaves:
            words += leaf
        return words

    def build(self):
        singles = {}
        for first in sorted({cps[0] for cps in self.entries}):
            singles[first] = self.value((first,))
        return self.trie(singles)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("allkeys")
    ap.add_argument("output")
    ap.add_argument("--big-endian", action="store_true")
    ap.add_argument("--alternate", type=int, default=1)
    ap.add_argument("--backwards-secondary", action="store_true")
    args = ap.parse_args()

    entries, version = read_allkeys(args.allkeys)
    ranked, top = rerank(entries)
    builder = Builder(ranked)
    trie = builder.build()
    signature = (version[0] << 16) | (version[1] << 8) | version[2]
    rearrangement = [0]  # allkeys has no rearrangement list since Unicode 6.2
    backwards = [3, 0, 1] if args.backwards_secondary else [0]
    header = 11
    r = header
    b = r + len(rearrangement)
    t = b + len(backwards)
    x = t + len(trie)
    c = x + len(builder.expansions) + 1
    q = c + len(builder.followers) + 1
    words = [0xFEFF, signature, 0, args.alternate, top, r, b, t, x, c, q]
    words += rearrangement + backwards + trie
    words += builder.expansions + [NO_MAPPING]
    words += builder.followers + [0]
    words += builder.values + [NO_MAPPING]
    fmt = (">" if args.big_endian else "<") + "%dI" % len(words)
    with open(args.output, "wb") as f:
        f.write(struct.pack(fmt, *words))


if __name__ == "__main__":
    main()
