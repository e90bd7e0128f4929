// The Chinese segmentation lattice on arbitrary UTF-16 text: the morpheme
// shoppe over the numeric pseudo-dictionary and a small text lexicon, the
// token records of every candidate, and a theory along the unknown tiles.
//
// Input: one byte of switches (bit 0 ConsistentLatinSegmentation, bit 1
// WhitespaceIsNumberSeparator, bit 2 ForeignWhitespaceTokenization, bit 3
// BreakAtIntraWordPunctuation, bit 4 FavorUserDictionary), then the text as
// little-endian 16-bit units (at most 2048). The seeds in
// fuzz/corpus/zh_lattice/ are such inputs written by hand.
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_chinese_dictionary.h"
#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "qd_chinese_segmentation_theory.h"
#include "qd_dictionary_set.h"

namespace {

struct Lattice {
  Lattice() {
    static const char kLexicon[] = "中国\n北京大学\n年前\nabc\n";
    file.Write(kLexicon, sizeof kLexicon - 1);
    int rc = 0;
    members[0] = QD_ChineseDictionary::Create(QD_ChineseDictionary::kNumericPath, false, rc);
    members[1] = QD_ChineseDictionary::Create(file.Path(), false, rc);
    QD_FUZZ_CHECK(members[0] != nullptr && members[1] != nullptr);
    set = std::make_unique<QD_DictionarySet>(members, 2);
  }
  qdfuzz::MemFile file;
  QD_Dictionary* members[2] = {nullptr, nullptr};
  std::unique_ptr<QD_DictionarySet> set;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lattice lattice;
  qdfuzz::FuzzInput input(data, size);
  const uint8_t switches = input.Byte();
  std::vector<uint16_t> units = input.RestUnits();
  if (units.size() > 2048) units.resize(2048);
  // An exact-size copy, so that the sanitizer sees a read past the text.
  const unsigned length = static_cast<unsigned>(units.size());
  auto text = std::make_unique<unsigned short[]>(length ? length : 1);
  for (unsigned i = 0; i < length; ++i) text[i] = units[i];

  QD_WUX_InstanceOptions options;
  options.ConsistentLatinSegmentation = switches & 1;
  options.WhitespaceIsNumberSeparator = switches & 2;
  options.ForeignWhitespaceTokenization = switches & 4;
  options.BreakAtIntraWordPunctuation = switches & 8;
  options.FavorUserDictionary = switches & 16;
  const QD_ChineseLanguageSupport support(options);
  QD_ChineseMorphemeAllocator morphemes(50);
  QD_XMA_Result_Allocator results(10);
  QD_TokenAllocator tokens(10);
  QD_Chinese_MorphemeShoppe shoppe(&support, lattice.set.get(), &morphemes);
  shoppe.Scan(text.get(), length, &options);

  for (unsigned pos = 0; pos < length; ++pos) {
    const unsigned n = shoppe.GetMorphemeCountAtPos(pos);
    QD_FUZZ_CHECK(n == 0 || !QD_ChineseLanguageSupport::IsLowSurrogate(text[pos]));
    for (unsigned k = 0; k < n; ++k) {
      const QD_ChineseMorpheme* m = shoppe.GetMorpheme(pos, k);
      QD_FUZZ_CHECK(m->Word() == text.get() + pos);
      QD_FUZZ_CHECK(m->Length() >= 1 && pos + m->Length() <= length);
      QD_XMA_Result* record = m->CreateResult(&results, &tokens);
      QD_FUZZ_CHECK(record->end == m->Length() && record->token.length <= m->Length());
      tokens.Give(record->token.buffer, record->token.length);
      results.Recycle(record);
    }
  }

  // A theory along the tiles: each step takes the first candidate of the
  // tile's length, the tiles of surrogates aside.
  std::vector<QD_ChineseMorpheme*> tiles(length);
  unsigned count = length;
  QD_ChineseMorphemeAllocator tileMorphemes(50);
  support.CreateUnknownMorphemes(text.get(), length, tiles.data(), count, &tileMorphemes);
  QD_Chinese_SegmentationTheory theory(&support);
  unsigned start = 0;
  for (unsigned t = 0; t < count; ++t) {
    const unsigned n = tiles[t]->Length();
    QD_FUZZ_CHECK(n >= 1 && start + n <= length);
    if (!QD_ChineseLanguageSupport::IsSurrogate(text[start])) {
      QD_FUZZ_CHECK(shoppe.AlreadyExists(start, n));
      for (unsigned k = 0; k < shoppe.GetMorphemeCountAtPos(start); ++k) {
        if (shoppe.GetMorpheme(start, k)->Length() == n) {
          theory.addSegment(shoppe.GetMorpheme(start, k), true);
          break;
        }
      }
    }
    start += n;
  }
  QD_FUZZ_CHECK(start == length);
  theory.ProcessEndOfTheory();
  const QD_Chinese_SegmentationTheory* tied[] = {&theory, &theory};
  QD_FUZZ_CHECK(support.TieBreak(tied, 2) == &theory);
  return 0;
}
