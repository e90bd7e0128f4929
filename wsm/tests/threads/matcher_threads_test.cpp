// References parsed once and shared, as an entity database holds them,
// matched from many threads at once: through one match manager (whose first
// uses of each domain's matcher collide too) and through the database's
// search. Every score and every hit list must equal a one-thread run's.
// The domains are those the database reaches: Arabic (vowelled and not),
// Persian, Latin with the Afghani-Latin matcher beside it, and Korean. Run
// under ThreadSanitizer by the CI, each case in a process of its own.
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
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using QDNM::Name;

constexpr int kThreads = 12;
constexpr int kRounds = 10;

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

const char* const kArabicQueries[] = {
    "ali hasan",  "muhammad abdullah", "mohamed ali",      "ahmad hassan",  "fatima al-zahra",
    "abdul rahman bin khalid", "nuruddin", "nur al-din", "nour eddine", "ali reza", "hosseinzadeh", "mohammad alinejad",
    "john smith",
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

const char* const kOtherQueries[] = {
    "john smith", "mohamed aly", "ahmed hassan", "golam hosein zade", "abdurrahman",
    "kim min su", "park ji sung", "bak jiseong",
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

// Every query against every reference through one manager, from every
// thread, each starting at another pair; compared with a one-thread run on
// a manager of its own.
void ManagerScoresAgree(const Text* references, size_t referenceCount,
                        const char* const* queries, size_t queryCount,
                        QD_LanguageID_enum queryLanguage) {
  std::unique_ptr<QDNM::Environment> environment(QDNM::Environment::Get(false, "/nonexistent/root"));
  Names names;
  std::vector<std::pair<const Name*, const Name*>> pairs;
  std::vector<const Name*> refs;
  for (size_t r = 0; r < referenceCount; ++r)
    refs.push_back(&names.Add(references[r].utf8, references[r].script, references[r].language));
  for (size_t q = 0; q < queryCount; ++q) {
    const Name& query = names.Add(queries[q], QD_ISO15924_Latn, queryLanguage);
    for (const Name* reference : refs) pairs.emplace_back(&query, reference);
  }
  // Hangul queries for the Hangul references.
  for (size_t r = 0; r < referenceCount; ++r) {
    if (references[r].script != QD_ISO15924_Hang) continue;
    const Name& query = names.Add(references[r].utf8, references[r].script, references[r].language);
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
    ASSERT_TRUE(found) << "nothing scores against " << references[r].utf8;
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
                      << U8(pairs[i].second->Text()) << " scored " << seen[t][i]
                      << ", one thread " << serial[i];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MatcherThreads, ArabicScriptReferencesThroughTheManager) {
  ManagerScoresAgree(kArabicReferences, std::size(kArabicReferences), kArabicQueries,
                     std::size(kArabicQueries), QD_LANGUAGE_ARABIC);
}

TEST(MatcherThreads, LatinAndHangulReferencesThroughTheManager) {
  ManagerScoresAgree(kOtherReferences, std::size(kOtherReferences), kOtherQueries,
                     std::size(kOtherQueries), QD_LANGUAGE_ENGLISH);
}

// A gazetteer of the references, each in an entity of its own.
std::string Gazetteer(const Text* references, size_t count) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gazetteer><header><format>people</format>"
      "<type>PERSON</type></header><entities>\n";
  for (size_t i = 0; i < count; ++i) {
    const std::string id = "E" + std::to_string(i);
    const char* script = references[i].script == QD_ISO15924_Arab   ? "Arab"
                         : references[i].script == QD_ISO15924_Hang ? "Hang"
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
void DatabaseHitsAgree(const Text* references, size_t referenceCount,
                       const char* const* queries, size_t queryCount,
                       QD_LanguageID_enum queryLanguage) {
  std::unique_ptr<QDNM::NameMatchDatabase> db(QDNM::NameMatchDatabase::Create(QD_TEST_DATA_DIR));
  const std::string document = Gazetteer(references, referenceCount);
  std::unique_ptr<QDNM::NameMatchDatabaseLoader> loader(QDNM::CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
  db->Load(*loader);
  ASSERT_EQ(db->GetNumEntities(), referenceCount);
  std::vector<qd_ustring> texts;
  for (size_t q = 0; q < queryCount; ++q) texts.push_back(U16(queries[q]));
  auto search = [&](size_t q) {
    QDNM::Matches matches;
    db->Match(texts[q].c_str(), 0x10000, QD_ISO15924_Latn, queryLanguage, 0.0, matches);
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
        << "no query finds " << references[r].utf8;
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
      EXPECT_EQ(seen[t][q], serial[q]) << "thread " << t << " query " << queries[q];
  }
}

TEST(MatcherThreads, ArabicScriptReferencesThroughTheDatabase) {
  DatabaseHitsAgree(kArabicReferences, std::size(kArabicReferences), kArabicQueries,
                    std::size(kArabicQueries), QD_LANGUAGE_ARABIC);
}

TEST(MatcherThreads, LatinAndHangulReferencesThroughTheDatabase) {
  DatabaseHitsAgree(kOtherReferences, std::size(kOtherReferences), kOtherQueries,
                    std::size(kOtherQueries), QD_LANGUAGE_ENGLISH);
}

} // namespace
