// The name cleaner on the Arabic name translator's dictionary road (option
// 0x4, native tokens without readings): a joined name split into its
// names, a rewrite whose tokens cannot be laid out within the token's
// span, and a rule that undoes itself, which must still come to an end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ar_translator_fixture.h"

namespace {

using artranslatortest::ARTranslator;
using artranslatortest::Domain;
using artranslatortest::kArabic;
using artranslatortest::kPerson;
using artranslatortest::Results;
using artranslatortest::S;
using artranslatortest::TranslatorResult;

const std::u16string kAbdallah = u"\u0639\u0628\u062F\u0627\u0644\u0644\u0647";
const std::u16string kAbd = u"\u0639\u0628\u062F";
const std::u16string kAllah = u"\u0627\u0644\u0644\u0647";
const std::u16string kSwapped = u"\u0641\u0644";     // the swap rule's input ...
const std::u16string kSwappedBack = u"\u0644\u0641"; // ... and its output
const std::u16string kTooMany = u"\u0633\u0635";     // rewritten into five tokens
const std::u16string kMerged = u"\u0633\u0634";      // rewritten into three

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The text as XML character data.
std::string Xml(const std::u16string& text) {
  std::string out;
  for (char c : Utf8(text)) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Group(const std::u16string& match, const std::u16string& result) {
  return "<group priority=\"5\" confidence=\"high\"><exp><match>" + Xml(match) +
         "</match><result>" + Xml(result) + "</result></exp></group>";
}

class ArTranslatorCleaner : public artranslatortest::ArTranslatorTest {
 protected:
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    qdtest::AddArabicProperNoun(content.personLexicon, kAbd, u"\u0639\u064E\u0628\u0652\u062F",
                                u"Abd");
    content.cleanerRules = "<rules>" + Group(u"^" + kAbdallah + u"$", kAbd + u" " + kAllah) +
                           Group(u"^(\u0641|\u0644)(\u0641|\u0644)$", u"\\g<2>\\g<1>") +
                           Group(u"^" + kTooMany + u"$", u"\u0633 \u0635 \u0633") +
                           Group(u"^" + kMerged + u"$", u"\u0633 \u0634") + "</rules>";
    return content;
  }
  // Arabic to Arabic, cleaning and classifying, of a name of Arabic origin
  // (so that tokens without readings are native).
  Results Clean(const std::u16string& name, unsigned options = 0x84) {
    const std::unique_ptr<ARTranslator> t = Make(kArabic, kArabic);
    t->SetOptions(options);
    return Work(*t, name, kPerson, 2);
  }
  static std::vector<std::u16string> Parts(const TranslatorResult& r) {
    std::vector<std::u16string> parts;
    for (size_t i = 0; i < r.GetNumTokInfo(); ++i) parts.push_back(S(r.GetTokInfo()[i].pos));
    return parts;
  }
};

TEST_F(ArTranslatorCleaner, AJoinedNameIsReplacedByItsCleanedTokens) {
  // The replacement's tokens take the replaced token's place and span: the
  // chart's one candidate covers the whole name.
  for (const std::u16string& name : {kAbdallah, u"\u0632\u064A\u062F " + kAbdallah}) {
    const Results results = Clean(name);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(S(results[0]->TranslatedName()).substr(name.size() - kAbdallah.size()),
              kAbd + u" " + kAllah);
    std::vector<std::u16string> want = {u"Name", u"Unknown", u"Name"};
    if (name != kAbdallah) want.insert(want.begin(), {u"Name", u"Unknown"});
    EXPECT_EQ(Parts(*results[0]), want);
    // Both names are dictionary readings now.
    EXPECT_EQ(results[0]->GetNumIndices(), 0u);
  }
  // Vocalised, the names take their readings' marks.
  const Results vocalised = Clean(kAbdallah, 0x85);
  ASSERT_EQ(vocalised.size(), 1u);
  EXPECT_EQ(S(vocalised[0]->TranslatedName()).substr(0, 5), u"\u0639\u064E\u0628\u0652\u062F");

  // Without 0x4 the joined name stays one unknown native token.
  const Results uncleaned = Clean(kAbdallah, 0x81);
  ASSERT_EQ(uncleaned.size(), 1u);
  EXPECT_EQ(S(uncleaned[0]->TranslatedName()),
            S(models_->vocalizationLm->constrainedGenerate(armodelstest::U(kAbdallah),
                                                           models_->vowelMarks)));
  EXPECT_EQ(Parts(*uncleaned[0]), std::vector<std::u16string>{u"Name"});
}

TEST_F(ArTranslatorCleaner, ARewriteThatDoesNotFitTheSpanIsNotTaken) {
  // Two letters rewritten into three names between spaces: even merging
  // each space into the name after it needs three positions. The token
  // keeps its own terminal, and every position stays inside the chart.
  const Results tooMany = Clean(kTooMany);
  ASSERT_EQ(tooMany.size(), 1u);
  EXPECT_EQ(S(tooMany[0]->TranslatedName()), kTooMany);
  EXPECT_EQ(tooMany[0]->GetOverallConfidence(), 1.0);
  EXPECT_EQ(Parts(*tooMany[0]), std::vector<std::u16string>{u"Name"});

  // Two names between a space fit once the space joins the second name.
  const Results merged = Clean(kMerged);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(Parts(*merged[0]), (std::vector<std::u16string>{u"Name", u"Name"}));
  EXPECT_EQ(S(merged[0]->TranslatedName()), kMerged);
}

TEST_F(ArTranslatorCleaner, ARuleThatUndoesItselfComesToAnEnd) {
  // Each cleaning swaps the letters back; the stretch is cleaned a bounded
  // number of times and then keeps the text it has.
  const unsigned cleanings = ARTranslator::kMaxCleanings;
  ASSERT_GT(cleanings, 0u);
  // The cleaner turns each form into the other: unbounded, the walk would
  // never end.
  const std::unique_ptr<ARTranslator> loaded = Make(kArabic, kArabic);
  for (const auto& swap :
       {std::make_pair(kSwapped, kSwappedBack), std::make_pair(kSwappedBack, kSwapped)}) {
    bool changed = false;
    QD_VORLIX::OperationConfidence confidence = QD_VORLIX::kCertainty;
    const qd_ustring out = models_->cleanerCoordinator->Process(
        armodelstest::U(swap.first), QD_VORLIX::kOrdinary, changed, confidence);
    ASSERT_TRUE(changed);
    ASSERT_EQ(S(out), swap.second);
  }
  for (const std::u16string& name : {kSwapped, kSwappedBack}) {
    const Results results = Clean(name);
    ASSERT_EQ(results.size(), 1u);
    const std::u16string other = name == kSwapped ? kSwappedBack : kSwapped;
    EXPECT_EQ(S(results[0]->TranslatedName()), cleanings % 2 == 1 ? other : name);
    EXPECT_EQ(Parts(*results[0]), std::vector<std::u16string>{u"Name"});
  }
}

} // namespace
