// Pinyin as Unihan writes it (tone marks on the vowels), taken apart by
// the rules of pinyin orthography into the initial and final indexes and the
// tone of a syllable code; shared by the tests that compare with Unihan and
// the builder of the reading dictionary. ICU's normalisation splits off the
// tone marks.
#ifndef QD_TEST_SUPPORT_PINYIN_PARSE_H
#define QD_TEST_SUPPORT_PINYIN_PARSE_H

#include <unicode/unistr.h>

#include <optional>
#include <string>

namespace qdtest {

struct Syllable {
  unsigned initial;
  unsigned final;
};

// A toneless syllable ("zhuang", "yuan", "ü"); nullopt when no code holds it.
std::optional<Syllable> Parse(const std::u16string& s);

struct Reading {
  std::u16string toneless; // with ü
  unsigned tone = 0;
  bool otherMarks = false; // a mark that is not a tone mark or the ü's
};

Reading Analyse(const icu::UnicodeString& reading);

// The syllable code of a toned reading ("háng"); nullopt when no code holds it.
std::optional<unsigned short> PinyinCode(const std::u16string& toned);

} // namespace qdtest

#endif
