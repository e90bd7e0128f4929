// From text to score: the faker person names of every script the matchers
// serve (with ICU's romanisation of the Korean names and OpenCC's Traditional
// forms of the Simplified ones) parsed by the ParserManager and paired at
// random, within and across scripts, through one MatchManager. Every score
// lies in 0..1.
#include "names/matchers/chinese_name_matcher.h"
#include "names/matchers/domain_matchers.h"
#include "names/matchers/match_manager_impl.h"
#include "faker_names.h"
#include "support/zh_matcher_root.h"

#include "qd_nm_environment.h"
#include "qd_nm_parser_manager.h"

#include <unicode/translit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace {

std::unique_ptr<icu::Transliterator> Transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  EXPECT_TRUE(U_SUCCESS(status) && t) << id << ": " << u_errorName(status);
  return t;
}

std::u16string Apply(icu::Transliterator& t, const std::u16string& text) {
  icu::UnicodeString s(text.data(), static_cast<int32_t>(text.size()));
  t.transliterate(s);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

struct Text {
  std::u16string text;
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
};

TEST(MatchEndToEnd, FakerNamesOfEveryScriptScoreWithinZeroAndOne) {
  auto hangulLatin = Transliterator("Hangul-Latin");
  ASSERT_TRUE(hangulLatin);

  std::vector<Text> texts;
  auto add = [&](const char* locale, QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
    for (const std::u16string& n : qdtest::FakerNames({locale}))
      texts.push_back({n, script, language});
  };
  add("en_US", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH);
  add("ar_SA", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  add("fa_IR", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN);
  add("ko_KR", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN);
  add("zh_CN", QD_ISO15924_Hans, QD_LANGUAGE_CHINESE);
  add("zh_TW", QD_ISO15924_Hant, QD_LANGUAGE_CHINESE);
  const size_t native = texts.size();
  for (size_t i = 0; i < native; ++i) {
    const Text t = texts[i];
    if (t.script == QD_ISO15924_Hang) {
      std::u16string latin;
      for (char16_t syllable : t.text) {
        if (!latin.empty()) latin += u' ';
        latin += Apply(*hangulLatin, std::u16string(1, syllable));
      }
      texts.push_back({latin, QD_ISO15924_Latn, QD_LANGUAGE_KOREAN});
    }
  }
  // Traditional forms of the Simplified names, by OpenCC in one run.
  std::vector<std::u16string> simplified;
  for (size_t i = 0; i < native; ++i)
    if (texts[i].script == QD_ISO15924_Hans) simplified.push_back(texts[i].text);
  for (const std::u16string& t : qdtest::TraditionalForms(simplified))
    texts.push_back({t, QD_ISO15924_Hant, QD_LANGUAGE_CHINESE});

  qdwsmtest::ZhMatcherRoot root;
  std::unique_ptr<QDNM::Environment> environment(
      QDNM::Environment::Get(false, root.path().c_str()));
  // The readings of every Han character make the phonological table.
  {
    std::u16string han;
    for (const Text& t : texts) {
      if (t.script == QD_ISO15924_Hans || t.script == QD_ISO15924_Hant) han += t.text;
    }
    QDNM::ChineseNameMatcher::Startup();
    std::vector<QDNM::HanziData> data;
    ASSERT_TRUE(
        QDNM::ChineseNameMatcher::getHanziData(reinterpret_cast<const unsigned short*>(han.data()),
                                               data, static_cast<unsigned>(han.size())));
    std::set<std::string> readings;
    for (const QDNM::HanziData& d : data) readings.insert(d.readings.begin(), d.readings.end());
    QDNM::ChineseNameMatcher::Shutdown();
    root.WritePhonological(readings);
  }

  std::mt19937 random(34);
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  // The parsed names by the script and language they were given with, so
  // that each kind is drawn as often as any other.
  std::map<std::pair<int, int>, std::vector<std::unique_ptr<QDNM::Name>>> kinds;
  for (const Text& t : texts) {
    std::u16string text = t.text;
    auto& names = kinds[{t.script, t.language}];
    names.emplace_back(parsers->Parse(reinterpret_cast<const unsigned short*>(text.c_str()), 0,
                                      t.script, t.language));
    ASSERT_TRUE(names.back()) << t.script;
  }
  std::vector<const std::vector<std::unique_ptr<QDNM::Name>>*> groups;
  for (const auto& kind : kinds) groups.push_back(&kind.second);
  auto draw = [&]() -> const QDNM::Name& {
    const auto& names = *groups[random() % groups.size()];
    return *names[random() % names.size()];
  };

  // Scored only where this build has the reference's matcher.
  std::unique_ptr<QDNM::NameMatcherImpl> arabic(
      QDNM::CreateArabicScriptMatcher(QD_LANGUAGE_ARABIC));
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  std::map<std::pair<int, int>, int> scored;
  for (int i = 0; i < 20000; ++i) {
    const QDNM::Name& a = draw();
    const QDNM::Name& b = draw();
    const QDNM::Name& reference = QDNM::MatchManagerImpl::SecondIsReference(a, b) ? b : a;
    if (reference.Script() == QD_ISO15924_Arab && !arabic) continue;
    const double s = manager->Match(a, b);
    ASSERT_FALSE(std::isnan(s));
    ASSERT_GE(s, 0);
    ASSERT_LE(s, 1);
    ++scored[{a.Script(), b.Script()}];
  }
  int pairs = 0;
  for (const auto& entry : scored) {
    std::printf("%d-%d: %d pairs\n", entry.first.first, entry.first.second, entry.second);
    pairs += entry.second;
  }
  // Latin, Hangul and Han (the parser gives Han names Hani) in every order.
  for (int x : {215, 286, 500}) {
    for (int y : {215, 286, 500}) EXPECT_GT((scored[{x, y}]), 100) << x << "-" << y;
  }
  EXPECT_GT(pairs, 10000);
  QDNM::MatchManager::Shutdown();
}

} // namespace
