#!/usr/bin/env python3
"""Builds the Korean engine's main dictionary (hangul.dic) and the tables
built into the library that must agree with it.

Usage: gen_korean_main_dictionary.py CHARMAP_DIR hanja.txt ko.dic
           main_words.txt OUTPUT.cpp hangul.dic WORDS.txt

ko.aff, the affix file beside ko.dic, names the flags of each word.

One categorised word list is made from public data:
  - nouns (category 1): the Hangul readings of libhangul's Sino-Korean
    words of two to eight syllables;
  - predicate stems: the dictionary forms ending in 다 of hunspell-ko's word
    list (composed to NFC first, as it stores conjoining jamo), one to six
    syllables before the 다, as regular verbs (category 16);
  - more nouns (category 1): hunspell-ko's common nouns of two to eight
    syllables, the words whose flags (ko.aff's AF aliases) take the plural
    들 (flag 9), the subject particles 이/가 (530, 532), the particles
    은/는, 도, 만 (540), the case particles (541) and the copula (630), and
    are not counter nouns (13); loanwords and native nouns are among them,
    which the Sino-Korean list lacks; none is added for a word that
    main_words.txt lists;
  - main_words.txt: words with their categories (stem changes included),
    which override the lists above.
Words with a syllable outside KS X 1001 are left out.

hangul.dic: bytes 60-83 hold the little-endian offsets of sections 0 to 5
(section 0 is empty); section 1 two-syllable nouns (3-byte records: second
syllable, category), section 2 three-syllable nouns (5-byte records),
section 3 nouns of four to eight syllables, section 4 predicate stems of two
to six syllables, section 5 uninflected words, each variable record the
syllables after the first followed by the category byte. Sections store
categories less their section's offset (predicates 12, uninflected 93).
Records are grouped in buckets by first syllable, sorted by their bytes.

OUTPUT.cpp: the bucket index of each section (first, count per KS X 1001
syllable: records for sections 1 and 2, bytes for 3 to 5) and
SingleSyllableInfo (the noun category and the predicate information of each
one-syllable word). WORDS.txt: "noun|predicate|uninflected <word>
<category>" for every word, the category as the lookups answer it, for the
tests.
"""
import gzip
import os
import re
import struct
import sys
import unicodedata

LINE = re.compile(r"^<U([0-9A-Fa-f]{4})>\s+/x([0-9a-f]{2})/x([0-9a-f]{2})\s")
HEADER = 84
NOUN_CATEGORY = 1
VERB_CATEGORY = 16


def read_charmap(directory, name):
    codes = {}
    with gzip.open(os.path.join(directory, name + ".gz"), "rt", encoding="ascii",
                   errors="replace") as f:
        for line in f:
            m = LINE.match(line)
            if m:
                codes.setdefault(int(m.group(1), 16), int(m.group(2), 16) << 8 | int(m.group(3), 16))
    return codes


# hunspell-ko's flags for a common noun: it takes the plural 들 (9), the
# subject particles 이 and 가 (530, 532), 은/는, 도 and 만 (540), the case
# particles (541) and the copula 이다 (630). Counter and unit nouns (13)
# belong to another category.
COMMON_NOUN_FLAGS = {9, 530, 532, 540, 541, 630}
COUNTER_NOUN_FLAG = 13


def read_flag_aliases(aff_path):
    """The flag sets of ko.aff's AF lines; a word's "/n" names the n-th."""
    aliases = []
    with open(aff_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("AF "):
                aliases.append(set(int(flag) for flag in line.split()[1].split(",")))
    # The first AF line gives the number of aliases.
    return aliases[1:]


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    charmaps, hanja_path, hunspell_path, words_path, cpp_path, dic_path, list_path = sys.argv[1:]
    johab = read_charmap(charmaps, "JOHAB")
    euckr = read_charmap(charmaps, "EUC-KR")

    def ks_index(ch):
        code = euckr.get(ord(ch), 0)
        if 0xB0 <= code >> 8 <= 0xC8 and 0xA1 <= code & 0xFF <= 0xFE:
            return ((code >> 8) - 0xB0) * 94 + (code & 0xFF) - 0xA1
        return -1

    def usable(word):
        return all(0xAC00 <= ord(c) <= 0xD7A3 and ks_index(c) >= 0 for c in word)

    nouns = {}
    predicates = {}
    uninflected = {}
    with open(hanja_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            reading = line.split(":", 1)[0]
            if 2 <= len(reading) <= 8 and usable(reading):
                nouns[reading] = NOUN_CATEGORY
    aliases = read_flag_aliases(os.path.splitext(hunspell_path)[0] + ".aff")
    hunspell_nouns = set()
    with open(hunspell_path, encoding="utf-8") as f:
        next(f)
        for line in f:
            text, _, alias = line.strip().partition("/")
            word = unicodedata.normalize("NFC", text)
            stem = word[:-1]
            if word.endswith("다") and 1 <= len(stem) <= 6 and usable(stem):
                predicates[stem] = VERB_CATEGORY
            flags = aliases[int(alias) - 1] if alias else set()
            if (COMMON_NOUN_FLAGS <= flags and COUNTER_NOUN_FLAG not in flags
                    and 2 <= len(word) <= 8 and usable(word)):
                hunspell_nouns.add(word)
    listed = {}
    with open(words_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            word, category = line.split()
            category = int(category)
            kind = 0 if category <= 12 else 1 if category <= 93 else 2
            if listed.setdefault((word, kind), category) != category:
                sys.exit("listed word %r has two categories of one kind" % word)
            if not usable(word):
                sys.exit("listed word %r has a syllable outside KS X 1001" % word)
            if 1 <= category <= 12 and len(word) <= 8:
                nouns[word] = category
            elif 13 <= category <= 93 and len(word) <= 6:
                predicates[word] = category
            elif 94 <= category <= 99 and len(word) >= 2:
                uninflected[word] = category
            else:
                sys.exit("listed word %r has category %d, which no section takes" % (word, category))

    listed_words = set(word for word, _ in listed)
    for word in hunspell_nouns:
        if word not in listed_words:
            nouns.setdefault(word, NOUN_CATEGORY)

    single = [[0, 0] for _ in range(2350)]
    sections = {s: {} for s in range(1, 6)}  # section -> first syllable index -> [(rest, category)]

    def add(section, word, stored):
        rest = b"".join(struct.pack(">H", johab[ord(c)]) for c in word[1:])
        sections[section].setdefault(ks_index(word[0]), []).append((rest, stored))

    for word, category in nouns.items():
        if len(word) == 1:
            single[ks_index(word)][0] = category
        else:
            add({2: 1, 3: 2}.get(len(word), 3), word, category)
    for word, category in predicates.items():
        if len(word) == 1:
            single[ks_index(word)][1] = category - 12
        else:
            add(4, word, category - 12)
    for word, category in uninflected.items():
        add(5, word, category - 93)

    body = bytearray()
    offsets = [HEADER, 0, 0, 0, 0, 0]
    indexes = []
    for s in range(1, 6):
        offsets[s] = HEADER + len(body)
        index = [[0, 0] for _ in range(2350)]
        start = len(body)
        for first in range(2350):
            records = sorted(sections[s].get(first, []))
            if not records:
                continue
            at = len(body) - start
            for rest, stored in records:
                body += rest + bytes([stored])
            if s <= 2:
                size = 2 * s + 1
                index[first] = [at // size, len(records)]
            else:
                index[first] = [at, len(body) - start - at]
        indexes.append(index)
    header = bytearray(60) + struct.pack("<6i", *offsets)
    with open(dic_path, "wb") as out:
        out.write(header + body)

    sizes = {}
    for first in range(2350):
        count = indexes[0][first][1]
        sizes[count] = sizes.get(count, 0) + 1
    if not sizes.get(4) or not sizes.get(5):
        sys.exit("the two-syllable nouns need buckets of 4 and of 5 records")
    print("Korean main dictionary: %d nouns, %d predicate stems, %d uninflected words, %d bytes"
          % (len(nouns), len(predicates), len(uninflected), len(header) + len(body)))

    with open(list_path, "w", encoding="utf-8") as out:
        for kind, words in (("noun", nouns), ("predicate", predicates),
                            ("uninflected", uninflected)):
            for word in sorted(words):
                out.write("%s %s %d\n" % (kind, word, words[word]))

    with open(cpp_path, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_korean_main_dictionary.py with the hangul.dic it wrote.\n")
        out.write('#include "engine/main_dictionary_tables.h"\n\nnamespace qd::hwr::engine {\n\n')
        out.write("const std::int32_t kMainDictionaryIndex[5][2350][2] = {\n")
        for index in indexes:
            out.write("  {\n")
            for i in range(0, 2350, 8):
                out.write("    " + " ".join("{%d, %d}," % tuple(p) for p in index[i:i + 8]) + "\n")
            out.write("  },\n")
        out.write("};\n\nconst std::int32_t SingleSyllableInfo[2350][2] = {\n")
        for i in range(0, 2350, 8):
            out.write("  " + " ".join("{%d, %d}," % tuple(p) for p in single[i:i + 8]) + "\n")
        out.write("};\n\n} // namespace qd::hwr::engine\n")


if __name__ == "__main__":
    main()
