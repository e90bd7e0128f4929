// The Korean translators as the registry lists and builds them: the pairs,
// the schemes' outputs on names through the public interface, Hanja and
// mixed-script sources, and the name parser behind them.
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/name_parsing_singleton.h"
#include "korean_fixtures.h"
#include "qd_nm_environment.h"

namespace {

using qd::kyt::internal::NameParsingSingleton;
using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

const unsigned kPerson = 0x10000;
const unsigned kGeoPolitical = 0x50000;

class KoreanRegistry : public koreantest::WithKoreanData {
 protected:
  // The best result's text and its confidence.
  std::pair<std::string, double> Best(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                      const std::string& name, unsigned entityType,
                                      unsigned options = 391) {
    // A fresh translator is built for each call, so options set for one case cannot leak into the
    // next. A pair without a translator and a name without a result come back as marker texts with
    // confidence 0, so a failed comparison shows which step stopped.
    auto translator = Create(source, target);
    if (!translator) return {"<no translator>", 0};
    translator->SetOptions(options);
    qd::kyt::TranslatorResult* result = nullptr;
    const qd_ustring text = FromUtf8(name);
    // One result is asked for, so a return other than 1 means there is none to read. The early
    // return keeps the code below from using a pointer that may still be null.
    if (translator->TranslateName(text.c_str(), entityType, 0, 1, &result) != 1) {
      return {"<none>", 0};
    }
    // The text is copied into a std::string before the delete below, so the returned pair keeps no
    // pointer into the result.
    std::pair<std::string, double> out{ToUtf8(qd_ustring(result->GetTranslatedName())),
                                       result->GetOverallConfidence()};
    delete result;
    return out;
  }
};

TEST_F(KoreanRegistry, Pairs) {
  // The caller provides the array, so the count is asked for first, the vector is sized by it, and
  // the second call fills it in place.
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  // These are the ISO 15924 numbers of Hangul (286), Korean written in Hangul with Hanja (287) and
  // Hanja alone (500).
  const std::set<int> koreanScripts = {286, 287, 500};
  int toLatin = 0, fromLatin = 0, fromFolk = 0, toHangul = 0;
  std::set<int> schemes;
  for (const qd::kyt::TranslationPair& p : pairs) {
    const QD_Text_Domain s = p.GetSourceDomain();
    const QD_Text_Domain t = p.GetTargetDomain();
    const bool fromKorean = koreanScripts.count(s.getScript()) > 0 &&
                            s.getLanguage() == QD_LANGUAGE_KOREAN && s.getXlitScheme() == 1999;
    if (fromKorean && t.getScript() == QD_ISO15924_Latn) {
      ++toLatin;
      schemes.insert(t.getXlitScheme());
      EXPECT_EQ(p.GetLanguagesOfOrigin(), (std::vector<unsigned>{26, 11}));
    } else if (fromKorean && t.getScript() == QD_ISO15924_Hang) {
      ++toHangul;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), (std::vector<unsigned>{26, 11}));
    } else if (s.getScript() == QD_ISO15924_Latn && s.getXlitScheme() == 1997 &&
               t.getScript() == QD_ISO15924_Hang) {
      // The popular-spelling translator, from Korean and English spellings.
      ++fromFolk;
      // This branch has to stand before the general Latin to Hangul one. A source of scheme 1997
      // would match that one too, be counted in fromLatin and fail its check, which allows 26 as
      // the only language of origin.
      EXPECT_EQ(t.getLanguage(), QD_LANGUAGE_KOREAN);
      EXPECT_EQ(t.getXlitScheme(), 1999);
      EXPECT_EQ(p.GetLanguagesOfOrigin(), (std::vector<unsigned>{26, 11}));
    } else if (s.getScript() == QD_ISO15924_Latn && t.getScript() == QD_ISO15924_Hang &&
               t.getLanguage() == QD_LANGUAGE_KOREAN) {
      ++fromLatin;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), (std::vector<unsigned>{26}));
    }
  }
  // 42 is 3 source scripts times 7 schemes times 2 target languages. The set of schemes swallows
  // duplicates, so a pair listed twice would show up in this count and not in the set.
  EXPECT_EQ(toLatin, 42);
  EXPECT_EQ(schemes, (std::set<int>{1, 3, 101, 200, 203, 207, 1997}));
  EXPECT_EQ(toHangul, 3);
  EXPECT_EQ(fromLatin, 6);
  EXPECT_EQ(fromFolk, 2);
}

// The entity type matters as much as the scheme. 경기도 gets a hyphen before its last syllable as a
// place and none as a person, and scheme 1997 writes 서연 as Su-yon within a person's name but Suyon
// as a place.
TEST_F(KoreanRegistry, SchemeOutputs) {
  const QD_Text_Domain hangul = Domain(286, 26, 1999);
  struct Case {
    int scheme;
    const char* hangul;
    unsigned entityType;
    const char* latin;
  } cases[] = {
      {3, "이", kPerson, "Yi"},
      {3, "임", kPerson, "Yim"},
      {3, "김 민 서연", 0, "Kim Min So'-yo'n"},
      {1997, "이", kPerson, "Lee"},
      {1997, "민이", kGeoPolitical, "Mini"}, // 이 inside a token
      {1997, "오 지 서연", kPerson, "Oh Ji Su-yon"},
      {1997, "서연", kGeoPolitical, "Suyon"}, // no hyphens but for people
      {200, "김12", kGeoPolitical, "Gim1(il)2(i)"},
      {203, "신라", kGeoPolitical, "Silla"},
      {207, "신라", kGeoPolitical, "Silla"},
      {207, "경기도", kGeoPolitical, "Gyeonggi-do"},
      {207, "경기도", kPerson | 0, "Gyeonggido"},
      {203, "한글", kGeoPolitical, "Han'gŭl"},
      {101, "한글", kGeoPolitical, "Han'gul"},
      {203, "국내", kGeoPolitical, "Kungnae"},
      {207, "국내", kGeoPolitical, "Gungnae"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Best(hangul, Domain(215, 26, c.scheme), c.hangul, c.entityType).first, c.latin)
        << c.scheme << " " << c.hangul;
  }
  // BGN with the Revised Romanization option.
  EXPECT_EQ(Best(hangul, Domain(215, 26, 1), "신라", kGeoPolitical, 391 | 0x200).first, "Silla");
}

TEST_F(KoreanRegistry, HanjaAndMixedScript) {
  // 朴 is read 박; the improved name is the Hangul.
  for (int script : {500, 287}) {
    auto translator = Create(Domain(script, 26, 1999), Domain(215, 26, 207));
    ASSERT_NE(translator, nullptr);
    // Script 500 gets a name wholly in Hanja, while 287 gets a Hanja surname before a Hangul given
    // name, so both kinds of source pass through the same checks.
    const qd_ustring text = FromUtf8(script == QD_ISO15924_Hani ? "朴 瑞" : "朴 서연");
    qd::kyt::TranslatorResult* result = nullptr;
    // This must be an ASSERT, since the lines below read through result and delete it.
    ASSERT_EQ(translator->TranslateName(text.c_str(), kGeoPolitical, 26, 1, &result), 1u);
    EXPECT_EQ(ToUtf8(qd_ustring(result->GetTranslatedName())),
              script == QD_ISO15924_Hani ? "Bak Seo" : "Bak Seoyeon");
    EXPECT_EQ(ToUtf8(qd_ustring(result->GetImprovedName())),
              script == QD_ISO15924_Hani ? "박 서" : "박 서연");
    EXPECT_EQ(result->GetOverallConfidence(), 1.0);
    EXPECT_EQ(result->GetImprovementConfidence(), 1.0);
    delete result;
  }
  // To Hangul, normalised: confidence 1.0.
  EXPECT_EQ(Best(Domain(500, 26, 1999), Domain(286, 26, 1999), "朴", kGeoPolitical),
            (std::pair<std::string, double>{"박", 1.0}));
  // Hangul to Hangul leaves the text as it was and scores 0.001, which tells it apart from the
  // Hanja reading above. The pairs are compared with ==, so the confidence has to be this exact
  // double.
  EXPECT_EQ(Best(Domain(286, 26, 1999), Domain(286, 26, 1999), "서울", kGeoPolitical),
            (std::pair<std::string, double>{"서울", 0.001}));
}

TEST_F(KoreanRegistry, NameParsingSingleton) {
  NameParsingSingleton& parsing = *NameParsingSingleton::GetTheSingleton();
  // The counter belongs to a singleton that outlives a single test, so only the difference from
  // this starting value means anything.
  const unsigned before = parsing.loads();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    // Capturing by reference is sound here because the threads are joined before parsing and wrong
    // go out of scope.
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        const qd_ustring normalized =
            parsing.NormalizeName(FromUtf8("朴瑞"), 0, static_cast<QD_ISO15924_Code_enum>(500),
                                  static_cast<QD_LanguageID_enum>(26));
        // The threads only count mismatches, and the one assertion follows after the join. Six
        // threads with 20 calls each make 120 normalisations.
        if (normalized != FromUtf8("박서")) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(parsing.loads(), before + 1); // one parser manager for all calls
  // An empty name gives an empty string, not an error.
  EXPECT_EQ(parsing.NormalizeName(qd_ustring(), 0, static_cast<QD_ISO15924_Code_enum>(500),
                                  static_cast<QD_LanguageID_enum>(26)),
            qd_ustring());

  // After a restart on another root the matcher environment is reopened
  // there.
  env_.reset();
  // Both the old environment and the factory are let go before the new root is opened.
  factory_.reset();
  qdtest::TempDir other;
  env_.reset(qd::kyt::Environment::Get(false, other.path().c_str()));
  // The returned name is ignored. The call is there to make the singleton load again under the new
  // root, which the next line counts as the second load.
  parsing.NormalizeName(FromUtf8("朴"), 0, static_cast<QD_ISO15924_Code_enum>(500),
                        static_cast<QD_LanguageID_enum>(26));
  EXPECT_EQ(parsing.loads(), before + 2);
  // No root is passed here, so the path reported below has to come from the environment that the
  // call above reopened.
  std::unique_ptr<QDNM::Environment> matcher(QDNM::Environment::Get(true, nullptr));
  EXPECT_EQ(std::string(matcher->GetRootDirectory()), other.path());
}

} // namespace
