// The Arabic name translator on real text through the public entry: every
// name of the faker's Arabic and Persian person lists, and hunspell-ar's
// words in runs of one to five, under the option words callers use, for
// person, location and other entity types. Whatever the text, translation
// succeeds, every unknown span and language span lies inside its name,
// confidences are finite and within [0, 1] after ranking, and the caller
// frees every result (the sanitizer build checks for leaks).
//
// The person lexicon holds the faker's Arabic words as names, every fifth
// as a foreign name and every seventh also as a title; the classifier
// learns the Arabic words as native and the Persian ones as foreign.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_translator_fixture.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "faker_names.h"
#include "hunspell_words.h"

namespace {

using armodelstest::U;
using artranslatortest::Domain;
using artranslatortest::kArabic;
using artranslatortest::kLocation;
using artranslatortest::kOther;
using artranslatortest::kPerson;

std::vector<std::u16string> Words(const std::vector<std::u16string>& names) {
  std::vector<std::u16string> words;
  for (const std::u16string& name : names) {
    std::u16string word;
    for (char16_t u : name + u" ") {
      if (u != u' ') {
        word += u;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
  }
  return words;
}

std::string S8(const std::u16string& text) {
  return QD_VORLIX::Utf16ToUtf8(qd_ustring(text.begin(), text.end()));
}

class ArTranslatorRealText : public artranslatortest::ArTranslatorTest {
 protected:
  static void SetUpTestSuite() {
    arabic_ = new std::vector<std::u16string>(qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS"}));
    persian_ = new std::vector<std::u16string>(qdtest::FakerNames({"fa_IR"}));
    hunspell_ = new std::vector<std::u16string>();
    for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
      const qd_ustring u = QD_VORLIX::Utf8ToUtf16(w.data(), w.size());
      hunspell_->emplace_back(u.begin(), u.end());
    }
  }
  static void TearDownTestSuite() {
    delete arabic_;
    delete persian_;
    delete hunspell_;
    arabic_ = persian_ = hunspell_ = nullptr;
  }
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    qdtest::ArabicLexicon lexicon;
    qdtest::AddArabicNameAffixes(lexicon);
    const std::vector<std::u16string> words = Words(*arabic_);
    std::vector<std::u16string> seen;
    for (size_t i = 0; i < words.size(); ++i) {
      const std::u16string& w = words[i];
      bool known = false;
      for (const auto& s : seen) known = known || s == w;
      if (known) continue;
      seen.push_back(w);
      const std::u16string gloss = u"Name" + std::u16string(1, u'a' + i % 26);
      std::u16string tagged = gloss + (i % 5 == 0 ? u"|en@" : u"|faker");
      if (i % 7 == 0) tagged = gloss + u"^";
      qdtest::AddArabicProperNoun(lexicon, w, w, tagged);
    }
    content.personLexicon = lexicon;
    content.nativeNames = words;
    content.foreignNames = Words(*persian_);
    content.vocalizedNames = words;
    return content;
  }

  // Translates through the public entry and checks what every result must
  // hold; returns the number of results.
  size_t Check(const qd::kyt::Translator& t, const std::u16string& name, unsigned type,
               unsigned origin) {
    const qd_ustring text = U(name);
    qd::kyt::TranslatorResult* out[16] = {};
    unsigned n = 0;
    try {
      n = t.TranslateName(text.c_str(), type, origin, 16, out);
    } catch (const qd::kyt::TranslatorException& e) {
      ADD_FAILURE() << S8(name) << ": " << e.message;
      return 0;
    }
    for (unsigned i = 0; i < n; ++i) {
      const std::unique_ptr<qd::kyt::TranslatorResult> r(out[i]);
      size_t length = 0;
      while (r->GetTranslatedName()[length] != 0) ++length;
      const double c = r->GetOverallConfidence();
      EXPECT_TRUE(std::isfinite(c) && c >= 0.0 && c <= 1.0) << S8(name) << ": " << c;
      const size_t* unknown = r->GetUnknownIndices();
      EXPECT_EQ(r->GetNumIndices() % 2, 0u) << S8(name);
      for (size_t k = 0; k + 1 < r->GetNumIndices(); k += 2) {
        EXPECT_LE(unknown[k], unknown[k + 1]) << S8(name);
        EXPECT_LE(unknown[k + 1], length) << S8(name);
      }
      const size_t* spans = r->GetLanguageOfOriginIndices();
      for (size_t k = 0; k + 1 < r->GetNumLangOfOriginIndices(); k += 2) {
        EXPECT_LE(spans[k], spans[k + 1]) << S8(name);
        EXPECT_LE(spans[k + 1], length) << S8(name);
      }
    }
    return n;
  }

  static std::vector<std::u16string>* arabic_;
  static std::vector<std::u16string>* persian_;
  static std::vector<std::u16string>* hunspell_;
};

std::vector<std::u16string>* ArTranslatorRealText::arabic_ = nullptr;
std::vector<std::u16string>* ArTranslatorRealText::persian_ = nullptr;
std::vector<std::u16string>* ArTranslatorRealText::hunspell_ = nullptr;

// The option words of the callers: the default, the popular-spelling
// lookup's 384, without vocalising, classifying and cleaning alone, and the
// search levels.
const unsigned kOptionWords[] = {0x187, 0x180, 0x186, 0x84, 0x5, 0x0, 0x187 | 0x20, 0x1C7};

TEST_F(ArTranslatorRealText, FakerNamesAndHunspellRunsTranslateWithinTheirNames) {
  ASSERT_GT(arabic_->size(), 50u);
  ASSERT_GT(persian_->size(), 50u);
  ASSERT_GT(hunspell_->size(), 1000u);

  // Runs of one to five words covering the whole word list, each word once.
  std::vector<std::u16string> runs;
  std::mt19937 random(82);
  for (size_t i = 0; i < hunspell_->size();) {
    const size_t length = 1 + random() % 5;
    std::u16string run;
    for (size_t k = 0; k < length && i < hunspell_->size(); ++k, ++i)
      run += (k ? u" " : u"") + (*hunspell_)[i];
    runs.push_back(run);
  }

  const QD_Text_Domain targets[] = {Domain(215, 11, 1), Domain(215, 2, 3), Domain(215, 11, 1997),
                                    kArabic};
  size_t translated = 0, results = 0;
  for (size_t ti = 0; ti < sizeof targets / sizeof targets[0]; ++ti) {
    const auto t = Make(kArabic, targets[ti]);
    ASSERT_NE(t, nullptr);
    size_t k = ti;
    auto next = [&]() { return kOptionWords[k++ % (sizeof kOptionWords / sizeof(unsigned))]; };
    for (const auto* list : {arabic_, persian_}) {
      for (const std::u16string& name : *list) {
        t->SetOptions(next());
        for (unsigned type : {kPerson, kOther}) {
          results += Check(*t, name, type, k % 3 == 0 ? 0 : k % 3 == 1 ? 2 : 11);
          ++translated;
        }
      }
    }
    // The runs, spread over the targets so that every run is translated
    // once, under every option word and entity type in turn.
    for (size_t r = ti; r < runs.size(); r += 4) {
      t->SetOptions(next());
      const unsigned type = r % 3 == 0 ? kPerson : r % 3 == 1 ? kLocation : kOther;
      results += Check(*t, runs[r], type, (r / 3) % 3 == 0 ? 0 : (r / 3) % 3 == 1 ? 2 : 11);
      ++translated;
    }
  }
  EXPECT_GT(translated, runs.size());
  EXPECT_GE(results, translated); // every name gives at least one result
}

} // namespace
