// The Arabic name translator's bounds on a long name: twenty tokens (ten
// names, each followed by a space), every name with five readings, so that
// every reading is kept and the full-name paths number 5^10 times the
// transliterations of each. The candidates the chart keeps are bounded, so
// the name translates in bounded work and memory: at most the kept number
// of candidates, and within a generous multiple of the second that such a
// name may take.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_translator_fixture.h"
#include "arabic_names/arab_voc.h"
#include "arabic_names/full_edges.h"

namespace {

using armodelstest::U;
using artranslatortest::ARTranslator;
using artranslatortest::Domain;
using artranslatortest::kArabic;
using artranslatortest::kPerson;
using artranslatortest::Results;
using qd::kyt::internal::ArabVoc;
using qd::kyt::internal::MakeFullEdges;

// Ten names of three letters, each with five vocalisations of its own.
std::vector<std::u16string> Names() {
  std::vector<std::u16string> names;
  for (char16_t i = 0; i < 10; ++i)
    names.push_back(std::u16string{static_cast<char16_t>(0x0628 + i), u'\u0644', u'\u0645'});
  return names;
}

class ArTranslatorBounds : public artranslatortest::ArTranslatorTest {
 protected:
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    const char16_t marks[] = {u'\u064E', u'\u064F', u'\u0650', u'\u0652', u'\u0651'};
    for (const std::u16string& name : Names()) {
      std::vector<qdtest::ArabicReading> readings;
      for (int r = 0; r < 5; ++r) {
        std::u16string vocalised = name;
        vocalised.insert(1, 1, marks[r]);
        readings.push_back(qdtest::ArabicReading(
            21, {{3, 0x0619}}, vocalised,
            u"N" + std::u16string(1, static_cast<char16_t>(u'a' + r)) + u"|plain"));
      }
      content.personLexicon.Add(qdtest::ArabicKind::kStem, name, readings);
    }
    return content;
  }
};

TEST_F(ArTranslatorBounds, TwentyTokensOfFiveReadingsTranslateInBoundedWork) {
  std::u16string name;
  for (const std::u16string& n : Names()) name += n + u" ";
  std::vector<std::unique_ptr<qd::kyt::internal::TokenAndDictResult>> tokens;
  models_->ComputeDictResultsForName(U(name), tokens, kPerson);
  ASSERT_EQ(tokens.size(), 20u);
  for (size_t i = 0; i < tokens.size(); i += 2) ASSERT_EQ(tokens[i]->results.size(), 5u);

  for (const QD_Text_Domain& target : {Domain(215, 11, 1), Domain(215, 11, 1997), kArabic}) {
    const std::unique_ptr<ARTranslator> t = Make(kArabic, target);
    ASSERT_NE(t, nullptr);
    t->SetOptions(target == kArabic ? 0x187 : 0x186);
    const auto start = std::chrono::steady_clock::now();
    const Results results = Work(*t, name, kPerson, 0, 100000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // More candidates than are kept: exactly the kept number.
    EXPECT_EQ(results.size(),
              target == kArabic ? ArabVoc::kMaxSequences : MakeFullEdges::kMaxFullEdges)
        << target.getXlitScheme();
    // Best first, each covering all ten names.
    for (size_t i = 1; i < results.size(); ++i)
      ASSERT_GE(results[i - 1]->GetOverallConfidence(), results[i]->GetOverallConfidence());
    EXPECT_EQ(results.front()->GetNumTokInfo(), 20u);
    // One second on an ordinary machine; generous for sanitizer builds and
    // a shared machine.
    EXPECT_LT(seconds, 20.0) << target.getXlitScheme();
  }
}

} // namespace
