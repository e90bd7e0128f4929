// Builds a Japanese segmentation lexicon from IPADIC's source entries
// (ipadic_csv.h) for the segmenter's tests, benchmark and fuzz target: the
// words go into a JaLexiconWriter as analysis records of the Japanese
// morpheme's bits. IPADIC lists every inflected form of a verb or adjective
// as an entry of its own; the segmentation lexicon stores stems and endings
// instead, and the lattice's joins put them back together.
//
// The mapping (IPADIC part of speech, subclass, conjugation type -> POS,
// SUBPOS, CONJUG):
//   動詞, 五段・X行 and 四段・X行 (any subtype)  the stem (base form without
//        its last character) is a five-row stem, POS 0x100000, CONJUG the
//        row's class (B 0x1, G 0x2, K 0x4, M 0x8, N 0x10, R 0x20, S 0x40,
//        T 0x80, W 0x100; ハ行 is W); each form's rest is an ending (a form
//        that is the bare stem adds only the stem)
//   動詞, 一段 (also クレル, 得ル)  the stem (base form without る) is a
//        one-row stem, POS 0x80000; the rests are one-row endings (CONJUG
//        0x10000); a form equal to the stem is the stem itself
//   動詞, サ変・−スル / サ変・−ズル  the stem (without する / ずる) is a
//        "する" stem, POS 0x400000, CONJUG 0x40 / 0x200; the rests are
//        endings of CONJUG 0x40000 / 0x80000
//   動詞, サ変・スル  (する itself) every form is an ending of CONJUG 0x40000
//   動詞, カ変  (来る, くる) every form is an ending of the irregular class
//        K2 (CONJUG 0x800): there is no stem, and the form's dictionary form
//        is 来る by the result rules
//   形容詞, 形容詞・アウオ段 / イ段  the stem (without い) is an adjective
//        stem, POS 0x2, CONJUG 0; the rests are endings of CONJUG 0x20000
//   Endings are POS 0x20 (inflection suffix), SUBPOS 0x1000. One text that
//   ends several five-row, one-row or adjective classes is one record with
//   all their CONJUG bits (a join needs only one shared bit); the する, ずる
//   and K2 endings keep records of their own.
//   Any other verb or adjective form, and a form that does not start with
//   its stem, is stored whole: POS 0x40000 (verb) with CONJUG 0, or POS 0x2
//   with CONJUG 0x20000 (a complete adjective).
//   助動詞  POS 0x20 with SUBPOS 0 (an auxiliary: a word of its own, as in
//        IPADIC), SUBPOS 0x10 for the copulas (特殊・ダ, デス, ジャ, ヤ)
//   名詞: 数 0x1000 (numeral); 接尾,助数詞 0x8000 (counter); 固有名詞,人名
//        0x2000 with SUBPOS 0x100000 (姓), 0x200000 (名) or both (一般);
//        固有名詞,地域 0x2000 with SUBPOS 0x80000 (place name); other
//        固有名詞 0x2000; 接尾,地域 0x2000000 with SUBPOS 0x10000000 (place
//        suffix); 接尾,人名 0x80 (honorific suffix); other 接尾 0x2000000
//        (word suffix); サ変接続 0x200000 (verbal noun); 形容動詞語幹 0x4
//        (adjectival noun); every other noun 0x400
//   助詞 0x20000 with SUBPOS 0x800 (格助詞), 0x400 (接続助詞) or 0x200
//   副詞 0x8, 連体詞 0x1, 接続詞 and 接頭詞 0x10, 感動詞, フィラー and
//   その他 0x100; 記号 is left out (symbols are cut out of the runs or come
//   out as unknowns). Prefixes stay out of the class 0x40: its adjacency
//   rule gives a following noun a bonus larger than the noun's own cost, so
//   IPADIC's one-kana prefixes (ド, み) would cut katakana words and verbs
//   apart.
//   Verb forms that are literary or contracted (文語基本形, 体言接続特殊,
//   仮定縮約) are left out: their short surfaces (す, ん, りゃ) would mostly
//   stand for pieces of other words, す as a cheap する ending.
//
// FLAGS: the frequency class of the entry's cost (IpadicFrequencyFlags),
// the best over the forms that make one record; endings carry none (a
// joined word takes its stem's). Surfaces with a separator, a control
// character or U+FFFF are left out.
#ifndef QD_TEST_SUPPORT_JA_IPADIC_LEXICON_H
#define QD_TEST_SUPPORT_JA_IPADIC_LEXICON_H

#include "ipadic_csv.h"
#include "ja_lexicon_writer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qdtest {

// IPADIC's word cost (lower is commoner) as a FLAGS frequency class: 0x2
// below 3000, 0x4 below 5000, 0x8 below 6500, 0x10 below 7500, 0x20 below
// 9000, else none.
uint32_t IpadicFrequencyFlags(int cost);

// The words of the lexicon with their records, by text.
std::map<std::u16string, std::vector<JaAnalysis>> IpadicJaWords(
    const std::vector<IpadicEntry>& entries);

// Adds every word of IpadicJaWords to the writer.
void AddIpadicWords(JaLexiconWriter& writer, const std::vector<IpadicEntry>& entries);

} // namespace qdtest

#endif
