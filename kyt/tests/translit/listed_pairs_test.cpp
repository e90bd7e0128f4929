// Every pair the registry lists can be created on a root that holds no
// models: its translator translates a name, or creating or using it throws
// QD_KYT_FileNotFoundException naming the missing file under the root (the
// Arabic name translators: their analyzers' EnvironmentInitializationException,
// naming it too). The one other outcome allowed: a Latin chain whose stage
// the registry does not list fails translating and names that stage (unless
// its listed first stage already misses its file); once both stages are
// listed, the chain meets the rule too.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/ar_translator_factory.h"
#include "framework/translator_factory_handle.h"
#include "name_translators/ja_translator_factory.h"
#include "name_translators/zh_translator_factory.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_chain_translators.h"
#include "translit_fixtures.h"

namespace {

using qd::kyt::internal::DomainText;
using qd::kyt::internal::TranslatorLatnNativeToLatnEn;
using translittest::Domain;
using translittest::U;

// A name written in the script, to translate from it.
std::u16string_view SampleName(int script) {
  switch (script) {
  case 160: return u"\u0645\u062D\u0645\u062F";       // Arab
  case 215: return u"Kim Minjun";                     // Latn
  case 220: return u"\u041F\u0451\u0442\u0440";       // Cyrl
  case 286: return u"\uAE40\uBBFC\uC900";             // Hang
  case 410: return u"\u3055\u3068\u3046";             // Hira
  case 411: return u"\u30B8\u30E7\u30F3";             // Kana
  case 412: return u"\u3055\u30C8\u30A6";             // Hrkt
  case 413: return u"\u4F50\u85E4\u305F\u308D\u3046"; // Jpan
  case 287: return u"\uAE40\u6C11\uC900";             // Kore: Hangul and Han
  case 500: return u"\u6BDB\u6CFD\u4E1C";             // Hani
  case 501: return u"\u6BDB\u6CFD\u4E1C";             // Hans
  case 502: return u"\u6BDB\u6FA4\u6771";             // Hant
  default: return u"";
  }
}

bool IsChinesePair(const qd::kyt::TranslationPair& pair) {
  for (const auto& chinese : qd::kyt::internal::ZHTranslationPairs())
    if (chinese.SameDomains(pair)) return true;
  return false;
}

bool IsArabicNamePair(const qd::kyt::TranslationPair& pair) {
  for (const auto& arabic : qd::kyt::internal::ARTranslationPairs())
    if (arabic.SameDomains(pair)) return true;
  return false;
}

bool IsJapanesePair(const qd::kyt::TranslationPair& pair) {
  for (const auto& japanese : qd::kyt::internal::JATranslationPairs())
    if (japanese.SameDomains(pair)) return true;
  return false;
}

std::string PairText(const QD_Text_Domain& source, const QD_Text_Domain& target) {
  return DomainText(source) + " -> " + DomainText(target);
}

class ListedPairs : public translittest::WithFactory {
 protected:
  bool Listed(const QD_Text_Domain& source, const QD_Text_Domain& target) const {
    const qd::kyt::TranslationPair wanted(source, target, nullptr, 0);
    for (const auto& pair : pairs_)
      if (pair.SameDomains(wanted)) return true;
    return false;
  }
  // The first stage of a Latin chain that the registry does not list, as
  // its pair's text; empty when both are listed.
  std::string UnlistedStage(const QD_Text_Domain& target) const {
    const QD_Text_Domain arabic = TranslatorLatnNativeToLatnEn::ArabicDomain();
    const QD_Text_Domain latin = Domain(215, 11, target.getXlitScheme());
    if (!Listed(TranslatorLatnNativeToLatnEn::FolkSpellingDomain(), arabic))
      return PairText(TranslatorLatnNativeToLatnEn::FolkSpellingDomain(), arabic);
    if (!Listed(arabic, latin)) return PairText(arabic, latin);
    return "";
  }
  // The file the message names must lie under the root.
  void ExpectNamesAFileUnderTheRoot(const std::string& message, const std::string& pair) {
    const std::string root = root_.path() + "/";
    const size_t at = message.find(root);
    EXPECT_TRUE(at != std::string::npos && message.size() > at + root.size())
        << pair << ": " << message;
  }

  std::vector<qd::kyt::TranslationPair> pairs_;
};

TEST_F(ListedPairs, EachTranslatesOrNamesTheMissingFile) {
  pairs_.resize(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs_.size()), pairs_.data());
  ASSERT_FALSE(pairs_.empty());
  for (const qd::kyt::TranslationPair& pair : pairs_) {
    const QD_Text_Domain& source = pair.GetSourceDomain();
    const QD_Text_Domain& target = pair.GetTargetDomain();
    const std::string text = PairText(source, target);
    const std::u16string_view name = SampleName(source.getScript());
    ASSERT_FALSE(name.empty()) << text << ": no sample name for script " << source.getScript();
    std::string unlistedStage;
    try {
      // A chain reports a stage it cannot create on standard error; the
      // outcome below is what counts.
      testing::internal::CaptureStderr();
      std::unique_ptr<qd::kyt::Translator> translator;
      try {
        translator.reset(factory_->CreateTranslator(source, target));
      } catch (...) {
        testing::internal::GetCapturedStderr();
        throw;
      }
      testing::internal::GetCapturedStderr();
      if (dynamic_cast<TranslatorLatnNativeToLatnEn*>(translator.get()) != nullptr)
        unlistedStage = UnlistedStage(target);
      const std::vector<translittest::Result> results =
          translittest::Translate(*translator, U(name));
      EXPECT_TRUE(unlistedStage.empty())
          << text << " translated without its stage " << unlistedStage;
      ASSERT_FALSE(results.empty()) << text;
      EXPECT_FALSE(results[0].name.empty()) << text;
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      // A chain whose second stage is not listed still fails first on its
      // listed first stage's missing file, and says it is that stage.
      if (!unlistedStage.empty()) {
        const std::string first = PairText(TranslatorLatnNativeToLatnEn::FolkSpellingDomain(),
                                           TranslatorLatnNativeToLatnEn::ArabicDomain());
        EXPECT_NE(unlistedStage, first) << text << ": " << e.message;
        EXPECT_NE(std::string(e.message).find(first), std::string::npos)
            << text << ": " << e.message;
      }
      ExpectNamesAFileUnderTheRoot(e.message, text);
    } catch (const qd::kyt::TranslatorComputationException& e) {
      // Only a chain whose stage's translator is not registered may fail
      // so, and it must say which stage.
      EXPECT_FALSE(unlistedStage.empty()) << text << ": " << e.message;
      if (!unlistedStage.empty()) {
        EXPECT_NE(std::string(e.message).find(unlistedStage), std::string::npos)
            << text << ": " << e.message;
      }
    } catch (const qd::kyt::EnvironmentInitializationException& e) {
      // The Chinese and Japanese name translators' analyzer start-up fails
      // with fixed messages that name no file; the Arabic name translators'
      // analyzers fail so too, but name the file; every other translator
      // throws QD_KYT_FileNotFoundException.
      if (IsArabicNamePair(pair)) {
        EXPECT_EQ(std::string(e.message).rfind("Arabic analysis problem with ", 0), 0u)
            << text << ": " << e.message;
        ExpectNamesAFileUnderTheRoot(e.message, text);
      } else {
        EXPECT_TRUE(
            (IsChinesePair(pair) &&
             std::string(e.message).rfind("Internal error: problems with ", 0) == 0) ||
            (IsJapanesePair(pair) &&
             std::string(e.message) == "Internal error: YZT Coordinator construction error."))
            << text << ": " << e.message;
      }
    } catch (const qd::kyt::TranslatorException& e) {
      ADD_FAILURE() << text << ": " << e.message;
    }
  }
}

} // namespace
