// The lattice's shortcuts against its general path: two shoppes over
// jieba's lexicon and a text lexicon, one with the shortcuts and one
// without, scan the same random texts (jieba's words, numbers with date
// units, Latin words, punctuation, separators, surrogate pairs and lone
// surrogates, reduplications, numbers before vetoed year expressions)
// under changing switches; the candidates at every position
// must be the same in the same order, text, sense and flags alike.
#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "support/utf8_of_utf16.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

bool HasSenseOf(const qdtest::ZhWord& w, uint32_t bits) {
  for (const qdtest::ZhSense& s : w.senses)
    if (s.partOfSpeech & bits) return true;
  return false;
}

// X followed by XY, where both words of jieba's lexicon have a sense of the
// part of speech 0x40000.
const std::vector<std::u16string>& Reduplications() {
  static const std::vector<std::u16string> pairs = [] {
    std::vector<std::u16string> out;
    std::u16string ones;
    for (const qdtest::ZhWord& w : qdwsmtest::JiebaLexiconWords())
      if (w.text.size() == 1 && HasSenseOf(w, 0x40000)) ones += w.text;
    for (const qdtest::ZhWord& w : qdwsmtest::JiebaLexiconWords())
      if (w.text.size() == 2 && HasSenseOf(w, 0x40000) &&
          ones.find(w.text[0]) != std::u16string::npos)
        out.push_back(w.text.substr(0, 1) + w.text);
    return out;
  }();
  return pairs;
}

std::u16string RandomText(std::mt19937& rng) {
  const auto& words = qdwsmtest::JiebaLexiconWords();
  static const std::u16string kOther =
      u"，。！？、,.!?;:“”（）$%-·0123456789〇一二三四五六七八九十"
      u"年月日时分 \t\u3000\n\r\u00A0";
  auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::u16string text;
  for (std::size_t pieces = 1 + pick(40); pieces > 0; --pieces) {
    switch (pick(8)) {
    case 0:
    case 1:
    case 2: text += words[pick(words.size())].text; break;
    case 3:
      for (std::size_t n = 1 + pick(4); n > 0; --n) text += kOther[pick(kOther.size())];
      break;
    case 4:
      for (std::size_t n = 1 + pick(6); n > 0; --n) text += static_cast<char16_t>(u'a' + pick(26));
      break;
    case 5: {
      const char32_t c = 0x20000 + static_cast<char32_t>(pick(0xA6E0));
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      break;
    }
    case 6: text += static_cast<char16_t>(0xD800 + pick(0x800)); break; // a lone surrogate
    default: text += static_cast<char16_t>(0x4E00 + pick(0x5200)); break;
    }
    // Now and then a reduplication (X then XY, both of the family that
    // joins so), which jieba's words alone seldom give.
    if (pick(16) == 0 && !Reduplications().empty())
      text += Reduplications()[pick(Reduplications().size())];
    // And a number before a year expression that vetoes the date join,
    // which marks the expression invalid.
    static const std::u16string kVetoed[] = {u"3年中", u"12年内", u"五年前",
                                             u"1年期", u"十年间", u"三多年"};
    if (pick(16) == 1) text += kVetoed[pick(6)];
  }
  return text;
}

// Every candidate of the lattice, position by position, in list order.
std::string Candidates(const qdwsmtest::ZhLattice& lattice) {
  std::ostringstream s;
  const QD_Chinese_MorphemeShoppe& shoppe = lattice.shoppe;
  for (unsigned pos = 0; pos < shoppe.GetLength(); ++pos) {
    for (unsigned k = 0; k < shoppe.GetMorphemeCountAtPos(pos); ++k) {
      const QD_ChineseMorpheme* m = shoppe.GetMorpheme(pos, k);
      const uint32_t* sense = m->GetSense();
      s << pos << ' ' << qdtest::Utf8(qdwsmtest::TextOf(m)) << " pos " << m->GetPartOfSpeech()
        << " second " << m->GetSecondWord() << " cost " << m->GetPrimaryCost() << " user "
        << m->IsUserWord() << " separator " << m->IsSeparatorWord() << " sense";
      const bool own = !std::less<const void*>()(sense, static_cast<const void*>(m)) &&
                       std::less<const void*>()(sense, static_cast<const void*>(m + 1));
      if (own) s << " own";
      // The words of the sense (its pointer lies in each lattice's own
      // dictionary): four, and as many more as the fourth says.
      for (uint32_t w = 0; sense != nullptr && w < 4 + (sense[3] < 16 ? sense[3] : 0); ++w)
        s << ' ' << sense[w];
      s << '\n';
    }
  }
  return s.str();
}

TEST(ChineseLatticeShortcuts, EveryScanAsTheGeneralPath) {
  const std::string user = qdwsmtest::ScratchFile("zh_user_shortcuts.txt", "中国\n北京大学\nabc\n");
  qdwsmtest::ZhLattice fast({qdwsmtest::JiebaLexiconPath(), user});
  qdwsmtest::ZhLattice general({qdwsmtest::JiebaLexiconPath(), user});
  general.shoppe.SetShortcuts(false);
  ASSERT_FALSE(Reduplications().empty());
  std::mt19937 rng(72);
  unsigned failures = 0;
  for (int round = 0; round < 400 && failures < 10; ++round) {
    for (qdwsmtest::ZhLattice* lattice : {&fast, &general}) {
      QD_WUX_InstanceOptions& options = lattice->options;
      options.ConsistentLatinSegmentation = round % 2 == 0;
      options.ForeignWhitespaceTokenization = round % 3 == 0;
      options.WhitespaceIsNumberSeparator = round % 5 != 0;
      options.FavorUserDictionary = round % 7 == 0;
      lattice->support.SetOptionBits(options);
    }
    const std::u16string text = RandomText(rng);
    fast.Scan(text);
    general.Scan(text);
    const std::string a = Candidates(fast), b = Candidates(general);
    if (a != b && ++failures <= 10)
      ADD_FAILURE() << "round " << round << ": " << qdtest::Utf8(text) << "\nwith shortcuts:\n"
                    << a << "general path:\n"
                    << b;
  }
  EXPECT_EQ(failures, 0u);
}

} // namespace
