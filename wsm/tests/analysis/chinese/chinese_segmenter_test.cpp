// The Chinese segmenter over small hand lexicons: the choice of theory, the
// gluing of free single characters, person names and the text-lexicon
// preference.
#include "qd_chinese_segmenter.h"
#include "qd_chinese_word_info.h"
#include "support/utf8_of_utf16.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qdwsmtest::SystemLexicon;
using qdwsmtest::Word;

using qdtest::Utf8;

// A segmenter over the pseudo-dictionary and the given lexicons.
struct Rig {
  // The segmenter gets the addresses of the lattice's support and allocator and of both pools, so
  // they must be in place before it and outlive it.
  Rig(const std::vector<std::string>& paths, const QD_WUX_InstanceOptions& options)
      : lattice(paths, options),
        results(100),
        tokens(100),
        segmenter(&lattice.support, lattice.Dictionary(), options.SpecialCaseSingleHanzi,
                  &lattice.allocator, &results, &tokens) {}

  // The words of the text joined by '|', or "0" when the segmenter fails.
  std::string Run(const std::u16string& text, unsigned mode = 1) {
    std::vector<QD_XMA_Result*> out;
    const int rc = segmenter.InternalSegmentThisText(
        qdwsmtest::U(text), static_cast<unsigned>(text.size()), mode, out, &lattice.options);
    // Cleared on every call, so pos describes the latest text only.
    pos.clear();
    std::u16string joined;
    unsigned total = 0;
    for (QD_XMA_Result* r : out) {
      if (!joined.empty()) joined += u'|';
      joined.append(reinterpret_cast<const char16_t*>(r->token.buffer), r->token.length);
      // Here start is 0 for every word and end counts as its length, so the ends add up to the
      // text: 欧阳|明华 gives 2 + 2 = 4 units.
      EXPECT_EQ(r->start, 0u);
      total += r->end;
      pos.push_back({r->primaryPOS, r->secondaryPOS});
      // The buffer goes back first, while the record still holds its pointer and length; the
      // record is not read after Recycle.
      tokens.Give(r->token.buffer, r->token.length);
      results.Recycle(r);
    }
    // A failed call must leave no records. Empty text is no failure: it returns 1 with no words,
    // so failure needs a mark other than the empty string.
    if (rc == 0) {
      EXPECT_TRUE(out.empty());
      return "0";
    }
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(total, text.size()) << Utf8(text);
    return Utf8(joined);
  }

  // Members are built in this order and destroyed in reverse, so the segmenter must stay below the
  // lattice and the two pools it points to.
  qdwsmtest::ZhLattice lattice;
  QD_XMA_Result_Allocator results;
  QD_TokenAllocator tokens;
  QD_Chinese_Segmenter segmenter;
  std::vector<std::pair<uint32_t, uint32_t>> pos;
};

// Written once and shared by the tests. 中国 and 中国家 overlap the text-lexicon word 国家, so one text
// has several competing splits.
const std::string& HandLexicon() {
  static const std::string path = SystemLexicon(
      "segmenter.r7", {Word(u"中国", 0x1), Word(u"中国家", 0x1), Word(u"欧阳明华", 0x800, 0x1),
                       Word(u"明华", 0x800, 0x1), Word(u"欧阳", 0x800, 0x1),
                       Word(u"王小明", 0x800, 0x1), Word(u"中", 0x1, 0, 4), Word(u"国", 0x1, 0, 4),
                       Word(u"家", 0x1, 0, 1), Word(u"的", 0x100, 0, 1), Word(u"𠀀", 0x800, 0x1)});
  return path;
}

TEST(ChineseSegmenter, EdgeCases) {
  struct Case {
    const char* what;
    std::u16string text;
    unsigned mode;
    bool singleHanzi;
    bool favorUser;
    std::string words;
  };
  // Gluing stops at three units: 甲乙丙丁 gives 甲乙丙 and leaves 丁, and the lexicon word 的 is not drawn
  // in. 欧阳 alone splits after one unit although it is a compound surname, since a longer surname
  // would leave no given name. 𠀀 is also two UTF-16 units, but a split there would cut a surrogate
  // pair.
  const Case cases[] = {
      {"empty text", u"", 1, false, false, ""},
      {"one word is the cheapest", u"中国", 1, false, false, "中国"},
      {"mode 2 takes two words though one was cheaper", u"中国", 2, false, false, "中|国"},
      {"mode 2 with one-word theories only", u"家", 2, false, false, "0"},
      {"a person name splits", u"欧阳明华", 1, false, false, "欧阳|明华"},
      {"a two-unit name splits one and one", u"欧阳", 1, false, false, "欧|阳"},
      {"a name of one surrogate pair stays whole", u"𠀀", 1, false, false, "𠀀"},
      {"free single characters glue by three", u"甲乙丙丁的", 1, true, false, "甲乙丙|丁|的"},
      {"without the switch they stay apart", u"甲乙丙丁的", 1, false, false, "甲|乙|丙|丁|的"},
      {"a single character joins a short word", u"乙中国", 1, true, false, "乙中国"},
      {"the text-lexicon word wins where it ends", u"中国家", 1, false, true, "中|国家"},
      {"without the preference", u"中国家", 1, false, false, "中国家"},
  };
  const std::string user = qdwsmtest::ScratchFile("segmenter_user.txt", "国家\n");
  for (const Case& c : cases) {
    QD_WUX_InstanceOptions options;
    options.SpecialCaseSingleHanzi = c.singleHanzi;
    options.FavorUserDictionary = c.favorUser;
    // A fresh segmenter for each case, because learned given names would carry over and change
    // later splits. 国家 is loaded every time, so the last two rows differ by the preference alone.
    Rig rig({HandLexicon(), user}, options);
    EXPECT_EQ(rig.Run(c.text, c.mode), c.words) << c.what;
  }
}

// The order of calls on one segmenter is what counts here: the first Rig shows 明华 split when
// nothing was learned, the second shows it whole after 欧阳明华.
TEST(ChineseSegmenter, LearnedGivenNamesAndNameParts) {
  Rig rig({HandLexicon()}, QD_WUX_InstanceOptions());
  EXPECT_EQ(rig.Run(u"明华"), "明|华");
  // 明华 learned from 欧阳明华 keeps a later name word 明华 whole.
  Rig learned({HandLexicon()}, QD_WUX_InstanceOptions());
  EXPECT_EQ(learned.Run(u"欧阳明华"), "欧阳|明华");
  ASSERT_EQ(learned.pos.size(), 2u);
  EXPECT_EQ(learned.pos[0], std::make_pair(2u, 64u));
  EXPECT_EQ(learned.pos[1], std::make_pair(2u, 64u));
  EXPECT_TRUE(learned.segmenter.FindExactGivenName(qdwsmtest::U(u"明华"), 2));
  EXPECT_EQ(learned.Run(u"明华"), "明华");
  EXPECT_EQ(learned.Run(u"王小明"), "王|小明");
}

TEST(ChineseSegmenter, EveryCompoundSurnameIsKept) {
  const std::u16string surnames[] = {u"东郭", u"東郭", u"公孙", u"公孫", u"单于", u"單於",
                                     u"司徒", u"司空", u"司马", u"司馬", u"慕容", u"欧阳",
                                     u"歐陽", u"澹台", u"皇甫", u"诸葛", u"諸葛"};
  std::vector<qdtest::ZhWord> words;
  for (const auto& s : surnames) words.push_back(Word(s + u"明", 0x800, 0x1));
  // Not a compound surname: split after one unit.
  words.push_back(Word(u"司明明", 0x800, 0x1));
  const std::string path = SystemLexicon("surnames.r7", words);
  for (const auto& s : surnames) {
    // Each surname gets its own segmenter, so that the given name 明 learned from one cannot affect
    // the next.
    Rig rig({path}, QD_WUX_InstanceOptions());
    EXPECT_EQ(rig.Run(s + u"明"), Utf8(s) + "|明") << Utf8(s);
  }
  Rig rig({path}, QD_WUX_InstanceOptions());
  // 司 also begins 司徒, 司空 and 司马, so the match must take both units: 司明 is no surname, and the cut
  // falls after 司.
  EXPECT_EQ(rig.Run(u"司明明"), "司|明明");
}

} // namespace
