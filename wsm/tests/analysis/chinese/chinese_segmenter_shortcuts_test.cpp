// The Chinese segmenter's shortcuts against its general path: two
// segmenters over the same lexicons, one with the shortcuts and one
// without, segment the same random texts (jieba's words, person names of a
// hand lexicon, compound surnames, numbers, Latin words, punctuation,
// separators and surrogates) call by call, in both modes, with and without
// the gluing of single characters and the text-lexicon preference; every
// field of every record must be the same, and so must the given names the
// two have learned.
#include "qd_chinese_segmenter.h"
#include "support/utf8_of_utf16.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qdwsmtest::Word;

struct Rig {
  Rig(const std::vector<std::string>& paths, const QD_WUX_InstanceOptions& options, bool shortcuts)
      : lattice(paths, options),
        results(100),
        tokens(100),
        segmenter(&lattice.support, lattice.Dictionary(), options.SpecialCaseSingleHanzi,
                  &lattice.allocator, &results, &tokens) {
    segmenter.SetShortcuts(shortcuts);
  }

  // The return code and every field of every record, one line each.
  std::string Run(const std::u16string& text, unsigned mode) {
    std::vector<QD_XMA_Result*> out;
    const int rc = segmenter.InternalSegmentThisText(
        qdwsmtest::U(text), static_cast<unsigned>(text.size()), mode, out, &lattice.options);
    std::ostringstream s;
    s << "rc " << rc << '\n';
    for (QD_XMA_Result* r : out) {
      s << qdtest::Utf8(
               std::u16string(reinterpret_cast<const char16_t*>(r->token.buffer), r->token.length))
        << " type " << r->type << " at " << r->start << '-' << r->end << " stop " << r->stopword
        << " compound " << r->maybeCompound << " form " << r->hasDictionaryForm;
      if (r->hasDictionaryForm && r->dictionaryForm.buffer != nullptr)
        s << ' '
          << qdtest::Utf8(
                 std::u16string(reinterpret_cast<const char16_t*>(r->dictionaryForm.buffer),
                                r->dictionaryForm.length));
      s << " pos " << r->primaryPOS << '/' << r->secondaryPOS << " attributes " << r->attributes
        << " own " << r->undefined << " dict " << r->dictID << " pattern";
      for (unsigned k = 0; k < r->compoundPatternCount && r->compoundPattern != nullptr; ++k)
        s << ' ' << static_cast<unsigned>(r->compoundPattern[k]);
      s << '\n';
      tokens.Give(r->token.buffer, r->token.length);
      results.Recycle(r);
    }
    return s.str();
  }

  qdwsmtest::ZhLattice lattice;
  QD_XMA_Result_Allocator results;
  QD_TokenAllocator tokens;
  QD_Chinese_Segmenter segmenter;
};

const std::vector<std::u16string>& Names() {
  static const std::vector<std::u16string> names = {
      u"欧阳明华", u"王小明", u"明华", u"李四", u"张伟", u"司马光", u"诸葛亮", u"𠀀", u"陈"};
  return names;
}

const std::string& NameLexicon() {
  static const std::string path = [] {
    std::vector<qdtest::ZhWord> words;
    for (const std::u16string& name : Names()) words.push_back(Word(name, 0x800, 0x1));
    words.push_back(Word(u"欧阳", 0x800, 0x1));
    words.push_back(Word(u"的", 0x100, 0, 1));
    return qdwsmtest::SystemLexicon("segmenter_shortcuts.r7", words);
  }();
  return path;
}

// Texts without names hold no person name of the hand lexicon and are
// short (jieba's lexicon has person names of its own).
std::u16string RandomText(std::mt19937& rng, bool names) {
  const auto& words = qdwsmtest::JiebaLexiconWords();
  static const std::u16string kPunctuation = u"，。！？、,.!?;:“”（）$%-·";
  static const std::u16string kSeparators = u" \t\u3000\n";
  static const std::u16string kDigits = u"0123456789〇一二三四五六七八九十";
  auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::u16string text;
  for (std::size_t pieces = 1 + pick(names ? 30 : 4); pieces > 0; --pieces) {
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
    case 3: text += words[pick(words.size())].text; break;
    case 4:
    case 5:
      if (names)
        text += Names()[pick(Names().size())];
      else
        text += words[pick(words.size())].text;
      break;
    case 6:
      for (std::size_t n = 1 + pick(4); n > 0; --n) text += kDigits[pick(kDigits.size())];
      text += u"年月日"[pick(3)];
      break;
    case 7:
      for (std::size_t n = 1 + pick(5); n > 0; --n) text += static_cast<char16_t>(u'a' + pick(26));
      break;
    case 8: text += kPunctuation[pick(kPunctuation.size())]; break;
    default: text += kSeparators[pick(kSeparators.size())]; break;
    }
  }
  return text;
}

TEST(ChineseSegmenterShortcuts, EveryCallAsTheGeneralPath) {
  const std::string user = qdwsmtest::ScratchFile("segmenter_shortcuts_user.txt", "国家\n王小明\n");
  std::mt19937 rng(72);
  unsigned failures = 0, calls = 0, withNames = 0;
  for (unsigned setting = 0; setting < 4; ++setting) {
    QD_WUX_InstanceOptions options;
    options.SpecialCaseSingleHanzi = (setting & 1) != 0;
    options.FavorUserDictionary = (setting & 2) != 0;
    const std::vector<std::string> paths = {qdwsmtest::JiebaLexiconPath(), NameLexicon(), user};
    Rig fast(paths, options, true);
    Rig general(paths, options, false);
    for (int round = 0; round < 300 && failures < 10; ++round) {
      const std::u16string text = RandomText(rng, round % 2 == 0);
      const unsigned mode = round % 4 == 3 ? 2 : 1;
      const std::string a = fast.Run(text, mode), b = general.Run(text, mode);
      ++calls;
      withNames += b.find(" pos 2/64 ") != std::string::npos;
      if (a != b) {
        ++failures;
        ADD_FAILURE() << "setting " << setting << ", mode " << mode << ", " << qdtest::Utf8(text)
                      << "\nwith shortcuts:\n"
                      << a << "general path:\n"
                      << b;
      }
    }
    for (const std::u16string& name : Names())
      for (std::size_t cut = 1; cut < name.size(); ++cut) {
        const std::u16string given = name.substr(cut);
        const unsigned n = static_cast<unsigned>(given.size());
        EXPECT_EQ(fast.segmenter.FindExactGivenName(qdwsmtest::U(given), n),
                  general.segmenter.FindExactGivenName(qdwsmtest::U(given), n))
            << qdtest::Utf8(given);
      }
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(calls, 1200u);
  // Both paths were taken: calls whose records split a person name, and
  // calls without one.
  EXPECT_GT(withNames, 200u);
  EXPECT_LT(withNames, 1000u);
}

} // namespace
