#!/usr/bin/env python3
"""Builds the Korean engine's particle and ending decomposition tables.

Usage: gen_korean_decompositions.py CHARMAP_DIR ending_keys.txt
           particle_keys.txt ending_head_classes.txt
           decomposition_inventory.txt OUTPUT.cpp

Each key of the two key lists (UTF-8, one a line) is a run of particles or
endings as a candidate holds it (까지라고는, 아야겠다). Its decomposition
names the morphemes of the run in their canonical form, each with its
class: a digit 0 or 1, then the components separated by single spaces,
each a class character, for an ending's head component an asterisk, and
the canonical text (까지라고는 gives "03까지 2이라고 3은").

The inventory (see its own header) lists the base particles and endings,
each with its surface form, the components it stands for and its flags. A
key is cut into inventory items, a lone ㄴ, ㄹ or ㄹ랑 also fused into the
final of the syllable before it (까진 is 까지 + ㄴ). A cut obeys the order
of Korean morphemes: no ending after a particle or after an adnominal or
nominal ending, after a closed clause ending (은가, 는지) only the endings
marked to follow one, and each item's own "after=" condition. Of all the
cuts, the one with the fewest items wins, then the one with the longer
items first, then the one whose items stand earliest in the inventory.

The leading digit is 1 when the key is one item marked "common". The head
of an ending key is its last ending component, except after an item marked
"clause" (a question clause used as a noun, 은가, 는지, 느냐, ...) which
particles follow: there the first of those particles other than the polite
요 heads the key, as it carries the clause's role in the sentence. The
inventory's "head" lines name the head of the few keys that follow neither
rule, and its "entry" lines give whole decompositions that no cut yields.

The generator fails when a key cannot be cut, when the head class of an
ending key differs from ending_head_classes.txt, when an entry that the
engine's description fixes comes out otherwise, or when a table breaks
its form (keys unique and sorted as unsigned bytes, at most 14 and 22
bytes; decompositions at most 25 and 32 bytes; exactly one asterisk in an
ending entry, none in a particle entry; at most 17 and 21 characters). It
prints how many entries carry the leading digit 1.

The tables are written in EUC-KR (glibc's charmap), the code of the
engine's output, sorted by unsigned bytes for the binary search.
"""
import functools
import gzip
import os
import re
import sys

LINE = re.compile(r"^<U([0-9A-Fa-f]{4})>\s+/x([0-9a-f]{2})/x([0-9a-f]{2})\s")

ENDING_CLASSES = "ABCDE"
PARTICLE_CLASSES = "123"
# Longest key in bytes, longest decomposition in bytes and in characters.
LIMITS = {"ending": (14, 25, 17), "particle": (22, 32, 21)}

# Lone jamo that fuse into the final of the syllable before them, with the
# index of that final.
FUSING_FINALS = {"ㄴ": 4, "ㄹ": 8}

# Entries whose decompositions the engine's description fixes.
TELLING = {
    "ending": {
        "ㄴ": "1C*은",
        "ㄴ가라는": "0A은가 A라 C*는",
        "지조차": "0B*지 3조차",
        "아야겠다": "0B어야 E겠 A*다",
        "려면요": "0B으려 B*으면 3요",
        "기": "1D*기",
        "래": "1B라고 A*어",
        "ㅂ니다": "1A*습니다",
    },
    "particle": {
        "가": "11이",
        "로": "11으로",
        "ㄴ": "03은",
        "를": "11을",
        "까지라고는": "03까지 2이라고 3은",
        "한테처럼조차도": "01한테 1처럼 3조차 3도",
    },
}
DIGIT_ONE_COUNTS = {"ending": 136, "particle": 85}


class Item:
    def __init__(self, kind, surface, components, flags, order):
        self.kind = kind  # "E" ending, "J" particle
        self.surface = surface
        self.components = components  # [(class, canonical text)]
        self.common = "common" in flags
        self.clause = "clause" in flags
        self.closed = "closed" in flags
        self.after_clause = "afterclause" in flags
        self.polite = "polite" in flags
        self.after = None
        for flag in flags:
            if flag.startswith("after="):
                self.after = flag[len("after="):]
        self.order = order


def fail(message):
    sys.exit("gen_korean_decompositions: " + message)


def read_charmap(directory, name):
    codes = {}
    with gzip.open(os.path.join(directory, name + ".gz"), "rt", encoding="ascii",
                   errors="replace") as f:
        for line in f:
            m = LINE.match(line)
            if m:
                codes.setdefault(int(m.group(1), 16), bytes([int(m.group(2), 16), int(m.group(3), 16)]))
    return codes


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def parse_components(text, where):
    components = []
    for part in text.split(" "):
        if len(part) < 2 or part[0] not in ENDING_CLASSES + PARTICLE_CLASSES:
            fail("%s: bad component %r" % (where, part))
        components.append((part[0], part[1:]))
    return components


def read_inventory(path):
    items = []
    heads = {}
    entries = {"ending": {}, "particle": {}}
    for number, line in enumerate(read_lines(path), 1):
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        where = "%s:%d" % (os.path.basename(path), number)
        if fields[0] == "head" and len(fields) == 3:
            heads[fields[1]] = int(fields[2])
            continue
        if fields[0] == "entry" and len(fields) == 4 and fields[1] in entries:
            entries[fields[1]][fields[2]] = fields[3]
            continue
        if fields[0] not in ("E", "J") or len(fields) not in (3, 4):
            fail("%s: expected 'E|J surface components [flags]' or 'head key n'" % where)
        components = parse_components(fields[2], where)
        allowed = ENDING_CLASSES + PARTICLE_CLASSES if fields[0] == "E" else PARTICLE_CLASSES
        if any(cls not in allowed for cls, _ in components):
            fail("%s: a particle item holds an ending class" % where)
        flags = fields[3].split(",") if len(fields) == 4 else []
        items.append(Item(fields[0], fields[1], components, flags, len(items)))
    return items, heads, entries


def is_syllable(ch):
    return 0xAC00 <= ord(ch) <= 0xD7A3


def fused_surfaces(items):
    """Pairs (A, B) that stand as one text: B is a lone ㄴ, ㄹ (or begins with
    one) fused into the final of A's last syllable."""
    pairs = []
    for b in items:
        final = FUSING_FINALS.get(b.surface[0])
        if final is None:
            continue
        for a in items:
            last = a.surface[-1]
            if is_syllable(last) and (ord(last) - 0xAC00) % 28 == 0:
                fused = a.surface[:-1] + chr(ord(last) + final) + b.surface[1:]
                pairs.append((fused, (a, b)))
    return pairs


def state_of(item):
    """What the next item's conditions read of the item before it."""
    return None if item is None else (item.components[-1][0], item.closed)


def allowed_after(item, state):
    """Whether item may stand right after an item in state (None: at the
    key's start)."""
    if state is None:
        return item.after is None or "^" in item.after
    last, closed = state
    if item.kind == "E" and last in PARTICLE_CLASSES + "CD":
        return False  # no ending follows a particle or an adnominal or nominal form
    if item.kind == "E" and closed and not item.after_clause:
        return False
    tags = last + ("Q" if closed else "")
    return item.after is None or any(tag in item.after for tag in tags)


def best_cut(key, pieces):
    """The cut of key into pieces (indexed by their first character) with
    the fewest items, then the longer items first, then the earliest items;
    None when there is none."""

    def rank(items):
        return (len(items), tuple(-len(i.surface) for i in items), tuple(i.order for i in items))

    @functools.lru_cache(maxsize=None)
    def cut(at, state):
        if at == len(key):
            return ()
        best = None
        for surface, group in pieces.get(key[at], ()):
            if not key.startswith(surface, at):
                continue
            if not allowed_after(group[0], state) or any(
                    not allowed_after(b, state_of(a)) for a, b in zip(group, group[1:])):
                continue
            rest = cut(at + len(surface), state_of(group[-1]))
            if rest is None:
                continue
            items = group + rest
            if best is None or rank(items) < rank(best):
                best = items
        return best

    result = cut(0, None)
    return None if result is None else list(result)


def decompose(kind, key, items, pieces, heads, entries):
    if key in entries[kind]:
        decomposition = entries[kind][key]
        star = [part for part in decomposition[1:].split(" ") if "*" in part]
        return decomposition, star[0][0] if star else None
    cut = best_cut(key, pieces)
    if cut is None:
        fail("%s key %r cannot be cut into inventory items" % (kind, key))
    components = []  # (class, text, item index)
    for index, item in enumerate(cut):
        components.extend((cls, text, index) for cls, text in item.components)
    digit = "1" if len(cut) == 1 and cut[0].common else "0"
    head = None
    if kind == "ending":
        if key in heads:
            head = heads[key] - 1
            if not 0 <= head < len(components):
                fail("head of %r names no component" % key)
        else:
            endings = [n for n, c in enumerate(components) if c[0] in ENDING_CLASSES]
            if not endings:
                fail("ending key %r holds no ending" % key)
            head = endings[-1]
            holder = cut[components[head][2]]
            after = [n for n in range(head + 1, len(components))
                     if components[n][0] in PARTICLE_CLASSES and not cut[components[n][2]].polite]
            if holder.clause and after:
                head = after[0]
    parts = [cls + ("*" if n == head else "") + text for n, (cls, text, _) in enumerate(components)]
    return digit + " ".join(parts), components[head][0] if head is not None else None


def encode(text, euckr):
    out = b""
    for ch in text:
        if ord(ch) < 0x80:
            out += ch.encode("ascii")
        elif ord(ch) in euckr:
            out += euckr[ord(ch)]
        else:
            fail("%r has no EUC-KR code" % ch)
    return out


def c_string(data):
    # Octal escapes take at most three digits, so a class letter or digit
    # after one stays a character of its own.
    return '"' + "".join("\\%03o" % b if b >= 0x80 or b < 0x20 else chr(b) for b in data) + '"'


def build(kind, keys, items, heads, fixed, euckr, head_classes):
    pieces = {}
    for surface, group in [(i.surface, (i,)) for i in items] + fused_surfaces(items):
        if kind == "ending" or all(i.kind == "J" for i in group):
            pieces.setdefault(surface[0], []).append((surface, group))
    if len(set(keys)) != len(keys):
        fail("%s keys are not unique" % kind)
    entries = []
    errors = []
    for key in keys:
        decomposition, head_class = decompose(kind, key, items, pieces, heads, fixed)
        if key in TELLING[kind] and decomposition != TELLING[kind][key]:
            errors.append("%s %s gives %s, not %s" % (kind, key, decomposition, TELLING[kind][key]))
        if kind == "ending" and head_class != head_classes[key]:
            errors.append("ending %s gives %s: head class %s, not %s" %
                          (key, decomposition, head_class, head_classes[key]))
        entries.append((encode(key, euckr), encode(decomposition, euckr), key, decomposition))
    if errors:
        fail("%d entries differ:\n  " % len(errors) + "\n  ".join(errors))
    entries.sort(key=lambda e: e[0])
    key_limit, decomposition_limit, character_limit = LIMITS[kind]
    classes = ENDING_CLASSES + PARTICLE_CLASSES if kind == "ending" else PARTICLE_CLASSES
    for key_bytes, decomposition_bytes, key, decomposition in entries:
        if (len(key_bytes) > key_limit or len(decomposition_bytes) > decomposition_limit or
                len(decomposition) > character_limit):
            fail("%s entry %s %s is too long" % (kind, key, decomposition))
        stars = decomposition.count("*")
        if stars != (1 if kind == "ending" else 0):
            fail("%s entry %s %s carries %d asterisks" % (kind, key, decomposition, stars))
        if any(part[0] not in classes for part in decomposition[1:].split(" ")):
            fail("%s entry %s %s holds a foreign class" % (kind, key, decomposition))
    return entries


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    charmaps, ending_path, particle_path, head_path, inventory_path, output = sys.argv[1:]
    euckr = read_charmap(charmaps, "EUC-KR")
    items, heads, entries = read_inventory(inventory_path)
    head_classes = {}
    for line in read_lines(head_path):
        key, cls = line.split("\t")
        head_classes[key] = cls
    ending_keys = read_lines(ending_path)
    particle_keys = read_lines(particle_path)
    if sorted(head_classes) != sorted(ending_keys):
        fail("the head classes do not list exactly the ending keys")
    endings = build("ending", ending_keys, items, heads, entries, euckr, head_classes)
    particles = build("particle", particle_keys, items, heads, entries, euckr, head_classes)
    for kind, entries in (("ending", endings), ("particle", particles)):
        ones = sum(1 for e in entries if e[3][0] == "1")
        print("Korean %s decompositions: %d entries, %d with the leading digit 1 (reference "
              "count %d)" % (kind, len(entries), ones, DIGIT_ONE_COUNTS[kind]))

    with open(output, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_korean_decompositions.py from hwr/data/ending_keys.txt,\n"
                  "// particle_keys.txt, ending_head_classes.txt and decomposition_inventory.txt\n"
                  "// with glibc's EUC-KR charmap.\n")
        out.write('#include "engine/morpheme_decomposition_tables.h"\n\nnamespace qd::hwr::engine {\n\n')
        for name, entries in (("EomiDecompositionTable", endings),
                              ("JosaDecompositionTable", particles)):
            out.write("const DecompositionEntry %s[%d] = {\n" % (name, len(entries)))
            for key_bytes, decomposition_bytes, key, decomposition in entries:
                out.write("  {%s, %s},\n" % (c_string(key_bytes), c_string(decomposition_bytes)))
            out.write("};\n\n")
        out.write("} // namespace qd::hwr::engine\n")


if __name__ == "__main__":
    main()
