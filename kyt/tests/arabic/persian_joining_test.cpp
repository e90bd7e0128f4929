// The Persian joining steps of the Persian romanisation classes, over an
// extra-information dictionary of the tests' own.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rook7_writer.h"
#include "arabic/arabic_latin_schemes.h"
#include "translit/token_lists.h"
#include "translit/translit_fixtures.h"

namespace {

using qd::kyt::internal::KYTToken;
using translittest::Domain;
using translittest::ToUtf8;

using translittest::Make;
using translittest::Texts;
using translittest::Tokens;
using translittest::Utf8s;

std::string Value(std::u16string_view mark) {
  std::string bytes =
      qdtest::Rook7Value16(2) + qdtest::Rook7Value16(mark[0]) + qdtest::Rook7Value16(0);
  return bytes;
}

class PersianJoining : public translittest::WithFactory {
 protected:
  void SetUp() override {
    WithFactory::SetUp();
    // "zadeh" leans back, "bi" leans forward.
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    qdtest::Rook7Writer writer(options);
    writer.AddEntryPoint(
        "main", {{u"\u0632\u0627\u062F\u0647", Value(u"S")}, {u"\u0628\u06CC", Value(u"P")}});
    const std::string folder = "vxpnc/data/kyt/ref/voc/Arab_pes";
    std::filesystem::create_directories(root_.path() + "/" + folder);
    root_.write(folder + "/Arab_pes_extra_info_voc_LE.bin", writer.Build());
  }
};

TEST_F(PersianJoining, DeityArticleAndAffixesJoinTheirNeighbours) {
  const struct {
    Tokens tokens;
    std::vector<std::string> joined;
    bool lastJoined;
  } cases[] = {
      // "Allah" takes the token before it, which loses its sukun and gets damma.
      {Make({u"\u0639\u0628\u062F\u0652", u"\u0627\u0644\u0644\u0647"}),
       Utf8s({u"\u0639\u0628\u062F\u064F\u0627\u0644\u0644\u0647"}), false},
      // A leading "Allah" has nothing to lean on.
      {Make({u"\u0627\u0644\u0644\u0647"}), Utf8s({u"\u0627\u0644\u0644\u0647"}), false},
      // nur al-din: the article becomes a damma, the sun letter doubles (the
      // shadda then written out with a sukun between).
      {Make({u"\u0646\u0648\u0631", u"\u0627\u064E\u0644\u0652", u"\u062F\u06CC\u0646"}),
       Utf8s({u"\u0646\u0648\u0631\u064F\u062F\u0652\u062F\u06CC\u0646"}), false},
      // A final waw with damma before it goes; a moon letter gets the lam.
      {Make({u"\u0634\u0645\u0633\u064F\u0648", u"\u0627\u064E\u0644", u"\u0642\u0645\u0631"}),
       Utf8s({u"\u0634\u0645\u0633\u064F\u0644\u0642\u0645\u0631"}), false},
      // After a long vowel the article keeps its alef and vowel and joins the next token only.
      {Make(
           {u"\u0645\u0635\u0637\u0641\u0649", u"\u0627\u064E\u0644", u"\u06A9\u0631\u06CC\u0645"}),
       Utf8s({u"\u0645\u0635\u0637\u0641\u0649", u"\u0627\u064E\u0644\u06A9\u0631\u06CC\u0645"}),
       false},
      // A suffix joins the token before it with a sukun, which loses its kasra.
      {Make({u"\u0639\u0644\u06CC\u0650", u"\u0632\u0627\u062F\u0647"}),
       Utf8s({u"\u0639\u0644\u06CC\u0652\u0632\u0627\u062F\u0647"}), true},
      // A prefix joins the next token, but not as the last token.
      {Make({u"\u0628\u06CC", u"\u0646\u0627\u0645"}),
       Utf8s({u"\u0628\u06CC\u0652\u0646\u0627\u0645"}), true},
      {Make({u"\u0646\u0627\u0645", u"\u0628\u06CC"}),
       Utf8s({u"\u0646\u0627\u0645", u"\u0628\u06CC"}), false},
      // The result tells about the last token only.
      {Make({u"\u0639\u0644\u06CC", u"\u0632\u0627\u062F\u0647", u"\u0631\u0636\u0627"}),
       Utf8s({u"\u0639\u0644\u06CC\u0652\u0632\u0627\u062F\u0647", u"\u0631\u0636\u0627"}), false},
  };
  // Made once the environment is open.
  const qd::kyt::internal::Transliterator_Arab_to_Latn_fa_melts scheme(Domain(160, 37, 1999),
                                                                       Domain(215, 37, 1999));
  for (const auto& c : cases) {
    Tokens tokens = c.tokens;
    EXPECT_EQ(scheme.joinAffixesAllahDefiniteArticle(tokens, 0), c.lastJoined)
        << Texts(c.tokens)[0];
    EXPECT_EQ(Texts(tokens), c.joined) << Texts(c.tokens)[0];
  }
}

} // namespace
