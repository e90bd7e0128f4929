// References parsed once and shared, as an entity database holds them,
// matched from many threads at once: through one match manager (whose first
// uses of each domain's matcher collide too) and through the database's
// search. Every score and every hit list must equal a one-thread run's.
// The domains are those the database reaches: Arabic (vowelled and not),
// Persian, Latin with the Afghani-Latin matcher beside it, Korean and
// Chinese (over a matcher root of five characters written here). Run
// under ThreadSanitizer by the CI, each case in a process of its own.
#include "names/variants/arabic/arabic_variant_generator.h"
#include "support/zh_matcher_root.h"
#include "zh_reading_builder.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"

#include "qd_chinese_dictionary.h"
#include "qd_nm_environment.h"
#include "qd_nm_match_database.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"
#include "qd_nm_xml_list_parser.h"
#include "qd_ustring.h"
#include "qd_xwchar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using QDNM::Name;

constexpr int kThreads = 12;
constexpr int kRounds = 20;

qd_ustring U16(const std::string& utf8) {
  qd_ustring units(utf8.size() + 1, static_cast<unsigned short>(0));
  qd_xutf8toutf16n(&units[0], units.size(), utf8.data(), utf8.size());
  units.resize(qd_us_char_traits::length(units.c_str()));
  return units;
}

std::string U8(const unsigned short* text) {
  std::string out;
  if (text != nullptr) qd_ustrtostr(out, qd_ustring(text));
  return out;
}

// Runs job(thread) on kThreads threads released together.
template <class Job>
void RunTogether(Job job) {
  std::atomic<int> waiting(kThreads);
  std::vector<std::thread> pool;
  for (int t = 0; t < kThreads; ++t) {
    pool.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      job(t);
    });
  }
  for (std::thread& thread : pool) thread.join();
}

struct Text {
  const char* utf8;
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
};

// Vowelled Arabic (its spellings hold the plain romanisations), unvowelled
// Arabic (the sound strategy and the article and particle nodes carry it),
// and Persian with its suffix words.
const Text kArabicReferences[] = {
    {"عَلِي حَسَن", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"مُحَمَّد عَبْدُ الله", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"محمد علي", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"أحمد حسن", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"فاطمة الزهراء", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"عبد الرحمن بن خالد", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"نور الدين", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"عَلی رِضا", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
    {"حسین زاده", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
    {"محمد علی نژاد", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
};

const Text kArabicQueries[] = {
    {"ali hasan", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"muhammad abdullah", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"mohamed ali", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"ahmad hassan", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"fatima al-zahra", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"abdul rahman bin khalid", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"nuruddin", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"nur al-din", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"nour eddine", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    {"ali reza", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN},
    {"hosseinzadeh", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN},
    {"mohammad alinejad", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN},
    {"john smith", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC},
    // Arabic-script queries go through the Arabic-script comparison.
    {"محمد علي", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
    {"علی رضا", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
};

// Latin references go to the Latin and Afghani-Latin matchers by their
// language; Hangul ones to the Korean matcher.
const Text kOtherReferences[] = {
    {"John Smith", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"Mohammed Ali", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"Ahmad Hasan", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN},
    {"Gholam Hossein Zadeh", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN},
    {"Abdul Rahman", QD_ISO15924_Latn, QD_LANGUAGE_CHINESE},
    {"김민수", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN},
    {"박지성", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN},
};

const Text kOtherQueries[] = {
    {"john smith", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"mohamed aly", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"ahmed hassan", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"golam hosein zade", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"abdurrahman", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"kim min su", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"park ji sung", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"bak jiseong", QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH},
    {"김민수", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN},
    {"박지성", QD_ISO15924_Hang, QD_LANGUAGE_KOREAN},
};

// Han names, queries of their own script.
const Text kHanReferences[] = {
    {"王明", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
    {"黄伟", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
    {"李明伟", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
};

const Text kHanQueries[] = {
    {"王明", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
    {"黄明", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
    {"李伟", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
    {"王伟", QD_ISO15924_Hani, QD_LANGUAGE_CHINESE},
};

// The Chinese matcher's root: the similarity tables of the test support,
// and a lexicon and a reading dictionary of the five characters alone
// (small, so that the fixture is quick under ThreadSanitizer).
class HanRoot {
 public:
  HanRoot() {
    const std::pair<char16_t, const char16_t*> readings[] = {
        {u'王', u"wáng"}, {u'黄', u"huáng"}, {u'李', u"lǐ"}, {u'明', u"míng"}, {u'伟', u"wěi"}};
    qdtest::ZhReadings table;
    std::vector<qdtest::ZhWord> words;
    for (const auto& [c, reading] : readings) {
      table.characters[c] = {reading};
      table.mandarin[c] = reading;
      words.push_back({std::u16string(1, c), {qdtest::ZhSense{0x800, 0x1, 1, {}}}});
    }
    std::u16string copyright;
    for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) copyright += *p;
    std::filesystem::create_directories(dir_.path() + "/vxpnc/data/wsm/ref");
    std::filesystem::create_directories(dir_.path() + "/vxp/wux/dicts");
    dir_.write("vxpnc/data/wsm/ref/Hani_zh_LE.bin",
               qdwsmtest::HanziPhonologicalTable({"wang2", "huang2", "li3", "ming2", "wei3"}));
    dir_.write("vxpnc/data/wsm/ref/Hani_zh_lexemic_LE.bin", qdwsmtest::HanziLexicalTable());
    dir_.write("vxp/wux/dicts/zh_lex_LE.bin", qdtest::BuildZhLexicon(words, copyright));
    dir_.write("vxp/wux/dicts/zh_reading_LE.bin", qdtest::BuildZhReadingDictionary(table));
  }
  const char* path() const { return dir_.path().c_str(); }

 private:
  qdtest::TempDir dir_;
};

class Names {
 public:
  Names() : parsers_(QDNM::ParserManager::Create()) {}
  const Name& Add(const char* utf8, QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
    const qd_ustring text = U16(utf8);
    names_.emplace_back(parsers_->Parse(text.c_str(), 0x10000, script, language));
    if (!names_.back()) throw std::runtime_error(std::string("unparsed ") + utf8);
    return *names_.back();
  }

 private:
  std::unique_ptr<QDNM::ParserManager> parsers_;
  std::vector<std::unique_ptr<Name>> names_;
};

template <size_t R, size_t Q>
struct Domain {
  const Text (&references)[R];
  const Text (&queries)[Q];
  const char* root; // the environment's root
};

// Every query against every reference through one manager, from every
// thread, each starting at another pair; compared with a one-thread run on
// a manager of its own.
template <size_t R, size_t Q>
void ManagerScoresAgree(const Domain<R, Q>& domain) {
  std::unique_ptr<QDNM::Environment> environment(QDNM::Environment::Get(false, domain.root));
  Names names;
  std::vector<std::pair<const Name*, const Name*>> pairs;
  std::vector<const Name*> refs;
  for (const Text& r : domain.references) refs.push_back(&names.Add(r.utf8, r.script, r.language));
  for (const Text& q : domain.queries) {
    const Name& query = names.Add(q.utf8, q.script, q.language);
    for (const Name* reference : refs) pairs.emplace_back(&query, reference);
  }

  std::vector<double> serial;
  {
    std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
    for (const auto& pair : pairs) serial.push_back(manager->Match(*pair.first, *pair.second));
  }
  // Every reference scores above 0 against some query, so every domain's
  // matcher takes part.
  for (size_t r = 0; r < refs.size(); ++r) {
    bool found = false;
    for (size_t i = r; i < pairs.size(); i += refs.size()) found = found || serial[i] > 0;
    ASSERT_TRUE(found) << "nothing scores against " << domain.references[r].utf8;
  }

  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  std::vector<std::vector<double>> seen(kThreads);
  RunTogether([&](int t) {
    seen[t].assign(pairs.size(), -1);
    for (int round = 0; round < kRounds; ++round) {
      for (size_t k = 0; k < pairs.size(); ++k) {
        const size_t i = (k + static_cast<size_t>(t) * 7) % pairs.size();
        const double score = manager->Match(*pairs[i].first, *pairs[i].second);
        if (round == 0 || seen[t][i] == serial[i]) seen[t][i] = score;
      }
    }
  });
  int wrong = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (seen[t][i] == serial[i]) continue;
      if (++wrong <= 5) {
        ADD_FAILURE() << "thread " << t << ": " << U8(pairs[i].first->Text()) << " / "
                      << U8(pairs[i].second->Text()) << " scored " << seen[t][i] << ", one thread "
                      << serial[i];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

const Domain<std::size(kArabicReferences), std::size(kArabicQueries)> kArabic{
    kArabicReferences, kArabicQueries, "/nonexistent/root"};
const Domain<std::size(kOtherReferences), std::size(kOtherQueries)> kOther{
    kOtherReferences, kOtherQueries, "/nonexistent/root"};

TEST(MatcherThreads, ArabicScriptReferencesThroughTheManager) { ManagerScoresAgree(kArabic); }

TEST(MatcherThreads, HanReferencesThroughTheManager) {
  const HanRoot root;
  ManagerScoresAgree(Domain<std::size(kHanReferences), std::size(kHanQueries)>{
      kHanReferences, kHanQueries, root.path()});
  QDNM::MatchManager::Shutdown();
}

TEST(MatcherThreads, LatinAndHangulReferencesThroughTheManager) { ManagerScoresAgree(kOther); }

// A gazetteer of the references, each in an entity of its own.
template <size_t R>
std::string Gazetteer(const Text (&references)[R]) {
  const size_t count = R;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gazetteer><header><format>people</format>"
      "<type>PERSON</type></header><entities>\n";
  for (size_t i = 0; i < count; ++i) {
    const std::string id = "E" + std::to_string(i);
    const char* script = references[i].script == QD_ISO15924_Arab   ? "Arab"
                         : references[i].script == QD_ISO15924_Hang ? "Hang"
                         : references[i].script == QD_ISO15924_Hani ? "Hani"
                                                                    : "Latn";
    const char* language = references[i].language == QD_LANGUAGE_ARABIC    ? "ar"
                           : references[i].language == QD_LANGUAGE_PERSIAN ? "fa"
                           : references[i].language == QD_LANGUAGE_KOREAN  ? "ko"
                           : references[i].language == QD_LANGUAGE_CHINESE ? "zh"
                                                                           : "en";
    xml += "<entity><id>" + id + "</id><type>PERSON</type><names><name primary=\"yes\" script=\"" +
           script + "\" lang=\"" + language + "\"><id>" + id + "-1</id><data>" +
           references[i].utf8 + "</data></name></names></entity>\n";
  }
  return xml + "</entities></gazetteer>\n";
}

std::string Hits(const QDNM::Matches& matches) {
  std::string out;
  for (size_t i = 0; i < matches.size(); ++i) {
    char score[32];
    std::snprintf(score, sizeof score, "%.17g", matches[i].m_score);
    out += U8(matches[i].m_name->UniqueID()) + ":" + score + " ";
  }
  return out;
}

// Every query searched from every thread, each starting at another query.
template <size_t R, size_t Q>
void DatabaseHitsAgree(const Domain<R, Q>& domain) {
  std::unique_ptr<QDNM::NameMatchDatabase> db(QDNM::NameMatchDatabase::Create(domain.root));
  const std::string document = Gazetteer(domain.references);
  std::unique_ptr<QDNM::NameMatchDatabaseLoader> loader(QDNM::CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
  db->Load(*loader);
  const size_t referenceCount = R, queryCount = Q;
  ASSERT_EQ(db->GetNumEntities(), referenceCount);
  std::vector<qd_ustring> texts;
  for (const Text& q : domain.queries) texts.push_back(U16(q.utf8));
  auto search = [&](size_t q) {
    QDNM::Matches matches;
    db->Match(texts[q].c_str(), 0x10000, domain.queries[q].script, domain.queries[q].language, 0.0,
              matches);
    return Hits(matches);
  };
  std::vector<std::string> serial;
  std::string all;
  for (size_t q = 0; q < queryCount; ++q) {
    serial.push_back(search(q));
    all += serial.back();
  }
  for (size_t r = 0; r < referenceCount; ++r) {
    ASSERT_NE(all.find("E" + std::to_string(r) + "-1:"), std::string::npos)
        << "no query finds " << domain.references[r].utf8;
  }

  std::vector<std::vector<std::string>> seen(kThreads);
  RunTogether([&](int t) {
    seen[t].resize(queryCount);
    for (int round = 0; round < kRounds; ++round) {
      for (size_t k = 0; k < queryCount; ++k) {
        const size_t q = (k + static_cast<size_t>(t)) % queryCount;
        std::string found = search(q);
        if (round == 0 || seen[t][q] == serial[q]) seen[t][q] = std::move(found);
      }
    }
  });
  for (int t = 0; t < kThreads; ++t) {
    for (size_t q = 0; q < queryCount; ++q)
      EXPECT_EQ(seen[t][q], serial[q]) << "thread " << t << " query " << domain.queries[q].utf8;
  }
}

TEST(MatcherThreads, ArabicScriptReferencesThroughTheDatabase) { DatabaseHitsAgree(kArabic); }

TEST(MatcherThreads, HanReferencesThroughTheDatabase) {
  const HanRoot root;
  DatabaseHitsAgree(Domain<std::size(kHanReferences), std::size(kHanQueries)>{
      kHanReferences, kHanQueries, root.path()});
  QDNM::NameMatchDatabase::Shutdown();
}

TEST(MatcherThreads, LatinAndHangulReferencesThroughTheDatabase) { DatabaseHitsAgree(kOther); }

// One lattice per text, matched by every thread with every mode of the
// two match calls; the lattice a thread finds busy is rebuilt privately,
// and either way the answers are a one-thread run's.
TEST(MatcherThreads, OneSpellingLatticeFromManyThreads) {
  // muhammad (shadda before its vowel), muhammad ali, an unvowelled name
  // with particles, each plain, Persian or in code form.
  const std::u16string muhammad = u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F";
  const std::u16string ali = u"\u0639\u064E\u0644\u0650\u064A";
  const std::pair<std::u16string, unsigned> texts[] = {
      {muhammad + u" " + ali, 0},
      {muhammad + u" " + ali, QDNM::kAVGPersianFamily},
      {muhammad, QDNM::kAVGCodeForm},
      {u"\u0639\u0628\u062F \u0627\u0644\u0631\u062D\u0645\u0646 \u0628\u0646 "
       u"\u062E\u0627\u0644\u062F",
       0},
      {u"", 0}};
  const char* const latin[] = {"muhammad ali", "muhammadali", "muhammad", "mohammed",
                               "ali",          "mhemmed ali", "mUhAmmAd", "abd al-rhmn",
                               "bin",          "x",           ""};
  std::vector<std::unique_ptr<QDNM::ArabicVariantGeneratorImplementation>> lattices;
  std::vector<qd_ustring> sources;
  for (const auto& [text, flags] : texts) {
    sources.emplace_back(text.begin(), text.end());
    lattices.push_back(std::make_unique<QDNM::ArabicVariantGeneratorImplementation>());
    lattices.back()->Generate(sources.back().c_str(), flags);
  }
  // Match with and without partial matches, then MatchMultiword with each
  // of its eight flag settings.
  auto answers = [&](QDNM::ArabicVariantGeneratorImplementation& g, const char* l) {
    std::vector<int> out;
    for (bool partial : {false, true}) out.push_back(g.Match(l, partial));
    for (int bits = 0; bits < 8; ++bits)
      out.push_back(g.MatchMultiword(l, bits & 1, (bits & 2) != 0, (bits & 4) != 0));
    return out;
  };
  std::vector<std::vector<int>> serial;
  int nonzero = 0;
  for (auto& g : lattices) {
    for (const char* l : latin) {
      serial.push_back(answers(*g, l));
      for (int a : serial.back()) nonzero += a != 0;
    }
  }
  ASSERT_GT(nonzero, 20);
  std::vector<int> wrong(kThreads, 0);
  RunTogether([&](int t) {
    for (int round = 0; round < kRounds; ++round) {
      for (size_t k = 0; k < serial.size(); ++k) {
        const size_t i = (k + static_cast<size_t>(t)) % serial.size();
        if (answers(*lattices[i / std::size(latin)], latin[i % std::size(latin)]) != serial[i])
          ++wrong[t];
      }
    }
  });
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// Criteria changed through the manager while other threads match through
// it: every score is the one of the criteria before or after the change,
// and nothing races.
TEST(MatcherThreads, CriteriaChangeWhileMatching) {
  std::unique_ptr<QDNM::Environment> environment(
      QDNM::Environment::Get(false, "/nonexistent/root"));
  Names names;
  const Name& reference = names.Add("عَلِي حَسَن", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  const Name& query = names.Add("ali bakr", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC);
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  QDNM::MatchCriteria plain, first;
  manager->GetMatchCriteria(plain, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  first = plain;
  first.SetComponentWeights(100, 0, 0, 0);
  const double before = manager->Match(query, reference);
  manager->SetMatchCriteria(first, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  const double after = manager->Match(query, reference);
  ASSERT_NE(before, after);

  std::vector<int> wrong(kThreads, 0);
  RunTogether([&](int t) {
    for (int round = 0; round < 10 * kRounds; ++round) {
      if (t == 0) {
        manager->SetMatchCriteria(round % 2 ? first : plain, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
        continue;
      }
      const double score = manager->Match(query, reference);
      if (score != before && score != after) ++wrong[t];
    }
  });
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace
