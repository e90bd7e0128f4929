// The Chinese lattice over jieba's lexicon on random mixed text (jieba
// words, numbers with date units, Latin words, punctuation, separators,
// surrogate pairs and lone surrogates): every candidate lies inside the
// text and starts on a unit that can start a word, joined words and
// unknown tiles never repeat a length already at their position, and the
// unknown tiles always form a path.
#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using qdwsmtest::U;

std::u16string RandomText(std::mt19937& rng) {
  const auto& words = qdwsmtest::JiebaLexiconWords();
  static const std::u16string kPunctuation = u"，。！？、,.!?;:“”（）$%-·";
  static const std::u16string kSeparators = u" \t\u3000\n\r\u00A0";
  static const std::u16string kDigits = u"0123456789０１２３４５６７８９〇○一二三四五六七八九十";
  static const std::u16string kUnits = u"年月日时時分秒号前中度代多";
  auto pick = [&rng](unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng); };
  std::u16string text;
  const unsigned pieces = 1 + pick(40);
  for (unsigned p = 0; p < pieces; ++p) {
    switch (pick(12)) {
    case 0:
    case 1:
    case 2:
    case 3: text += words[pick(static_cast<unsigned>(words.size()))].text; break;
    case 4:
      for (unsigned n = 1 + pick(5); n > 0; --n)
        text += kDigits[pick(static_cast<unsigned>(kDigits.size()))];
      break;
    case 5: text += kUnits[pick(static_cast<unsigned>(kUnits.size()))]; break;
    case 6:
      for (unsigned n = 1 + pick(6); n > 0; --n) text += static_cast<char16_t>(u'a' + pick(26));
      break;
    case 7: text += kPunctuation[pick(static_cast<unsigned>(kPunctuation.size()))]; break;
    case 8:
      for (unsigned n = 1 + pick(3); n > 0; --n)
        text += kSeparators[pick(static_cast<unsigned>(kSeparators.size()))];
      break;
    case 9: {
      const char32_t c = 0x20000 + pick(0xA6E0);
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      break;
    }
    case 10:
      text += static_cast<char16_t>(0xD800 + pick(0x400)); // lone high surrogate
      break;
    default:
      text += static_cast<char16_t>(0xDC00 + pick(0x400)); // lone low surrogate
      break;
    }
  }
  return text;
}

// Words made by the lattice rather than found in a dictionary: joined words
// (a sense of their own, or the date sense) and unknown words.
bool IsDerived(const QD_ChineseMorpheme* m) {
  const uint32_t* sense = m->GetSense();
  const void* begin = m;
  const void* end = m + 1;
  const bool own = !std::less<const void*>()(sense, begin) && std::less<const void*>()(sense, end);
  return own || sense == QD_ChineseMorpheme::kDateSense ||
         sense == QD_ChineseLanguageSupport::kUnknownHanziSense ||
         sense == QD_ChineseLanguageSupport::kUnknownRunSameSense ||
         sense == QD_ChineseLanguageSupport::kUnknownRunOtherSense ||
         (sense == QD_ChineseLanguageSupport::kSeparatorRunSense && !m->IsSeparatorWord());
}

TEST(ChineseLatticeProperty, RandomMixedTextOverJiebasLexicon) {
  const std::string user = qdwsmtest::ScratchFile("zh_user_property.txt", "中国\n北京大学\nabc\n");
  std::mt19937 rng(45);
  QD_ChineseMorphemeAllocator tileAllocator(50);
  size_t candidates = 0, derived = 0, failures = 0;
  qdwsmtest::ZhLattice lattice({qdwsmtest::JiebaLexiconPath(), user});
  for (int round = 0; round < 400 && failures < 20; ++round) {
    QD_WUX_InstanceOptions& options = lattice.options; // what every lookup reads
    options.ConsistentLatinSegmentation = round % 2 == 0;
    options.ForeignWhitespaceTokenization = round % 3 == 0;
    options.WhitespaceIsNumberSeparator = round % 5 != 0;
    options.FavorUserDictionary = round % 7 == 0;
    lattice.support.SetOptionBits(options);
    const std::u16string text = RandomText(rng);
    lattice.Scan(text);
    const unsigned length = static_cast<unsigned>(text.size());
    const QD_Chinese_MorphemeShoppe& shoppe = lattice.shoppe;
    auto fail = [&](const std::string& what, unsigned pos) {
      ++failures;
      ADD_FAILURE() << what << " at " << pos << " in round " << round;
    };
    for (unsigned pos = 0; pos < length; ++pos) {
      const unsigned n = shoppe.GetMorphemeCountAtPos(pos);
      if (n > 0 && QD_ChineseLanguageSupport::IsLowSurrogate(text[pos]))
        fail("a low surrogate starts a word", pos);
      for (unsigned k = 0; k < n; ++k) {
        const QD_ChineseMorpheme* m = shoppe.GetMorpheme(pos, k);
        ++candidates;
        if (m->Word() != U(lattice.text) + pos || m->Length() == 0 || pos + m->Length() > length)
          fail("a word outside the text", pos);
        if (!IsDerived(m)) continue;
        ++derived;
        unsigned same = 0;
        for (unsigned j = 0; j < n; ++j)
          same += shoppe.GetMorpheme(pos, j)->Length() == m->Length();
        if (same != 1) fail("a joined or unknown word repeats a length", pos);
      }
    }
    // The tiles form a path: each tile that the lattice may take is there,
    // or a word of its length; a surrogate pair still has a word.
    std::vector<QD_ChineseMorpheme*> tiles(length);
    unsigned count = length;
    lattice.support.CreateUnknownMorphemes(U(lattice.text), length, tiles.data(), count,
                                           &tileAllocator);
    unsigned start = 0;
    for (unsigned t = 0; t < count; ++t) {
      const unsigned short first = text[start];
      if (!QD_ChineseLanguageSupport::IsSurrogate(first)) {
        if (!shoppe.AlreadyExists(start, tiles[t]->Length())) fail("a tile is missing", start);
      } else if (QD_ChineseLanguageSupport::IsHighSurrogate(first) &&
                 shoppe.GetMorphemeCountAtPos(start) == 0) {
        fail("a high surrogate without a word", start);
      }
      start += tiles[t]->Length();
    }
    EXPECT_EQ(start, length);
    tileAllocator.Reset();
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_GT(candidates, 20000u);
  EXPECT_GT(derived, 2000u);
}

} // namespace
