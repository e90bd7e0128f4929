// Vocalising names of four languages on many threads at once: the racing
// first callers open each dictionary once and share each model, and every
// thread gets the serial results; Arabic script written out in every Latin
// scheme on many threads gives the serial texts. Run under ThreadSanitizer
// by the CI.
#include <atomic>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"
#include "arabic_names/ar_singleton.h"
#include "arabic_voc_root.h"
#include "qd_kyt_environment.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::ArabSingleton;
using qd::kyt::internal::ImprovedResult;

constexpr int kThreads = 8;
constexpr int kRounds = 20;

qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

// The spelling in `unknown` uses only letters that also occur in `word`, so the model, which is
// written from `vocalised` alone, has met each of them.
struct Language {
  QD_LanguageID_enum id;
  const char* code;
  std::u16string word, vocalised, unknown;
};

// A known word (one vocalisation) and a word the model vocalises, per
// language; Persian letters for the Persian-script languages.
const Language kLanguages[] = {
    {QD_LANGUAGE_URDU, "urd", u"\u0639\u0645\u0631\u0627\u0646",
     u"\u0639\u0650\u0645\u0631\u0627\u0646", u"\u0639\u0645\u0631"},
    {QD_LANGUAGE_DARI, "prs", u"\u0639\u0644\u06CC", u"\u0639\u064E\u0644\u06CC", u"\u0639\u0644"},
    {QD_LANGUAGE_PUSHTO, "pus", u"\u062E\u0627\u0646", u"\u062E\u064E\u0627\u0646",
     u"\u062E\u0646"},
    {QD_LANGUAGE_PERSIAN, "pes", u"\u0631\u0636\u0627", u"\u0631\u0650\u0636\u0627",
     u"\u0631\u0636"},
};

class VocalisationThreads : public testing::Test {
 protected:
  // The dictionaries and models must be on disk before the environment is pointed at the
  // directory. The Pushto cluster entry matches neither Pushto word, so it adds a file to open
  // without changing a result.
  void SetUp() override {
    for (const Language& l : kLanguages) {
      qdtest::WriteVocDictionary(root_.path(), l.code, qdtest::kVocalisations,
                                 {{l.word, qdtest::VocValue({l.vocalised})}});
      qdtest::WriteVocModel(root_.path(), l.code, {l.vocalised});
    }
    // Pushto asks its consonant clusters first.
    qdtest::WriteVocDictionary(root_.path(), "pus", qdtest::kConsonantClusters,
                               {{u"\u0642\u0642", qdtest::VocValue({u"\u0642\u064E\u0642"})}});
    environment_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    service_ = ArabSingleton::GetTheSingleton();
  }
  // Drops the environment while root_ still exists, since members are destroyed only after
  // TearDown.
  void TearDown() override { environment_.reset(); }

  // The candidates of each language's name, asked from language `first`
  // on.
  static std::vector<std::vector<ImprovedResult>> VocaliseAll(ArabSingleton* service,
                                                              size_t first = 0) {
    const size_t n = std::size(kLanguages);
    std::vector<std::vector<ImprovedResult>> out(n);
    for (size_t i = 0; i < n; ++i) {
      // Rotates the order of asking but files each result under its language's own index. With
      // first = 2 the order is 2, 3, 0, 1, yet out[0] is still Urdu, so results from different
      // threads compare directly.
      const Language& l = kLanguages[(first + i) % n];
      service->DiacritizeName(l.id, U(l.word + u" " + l.unknown), 0, 4, out[(first + i) % n], true);
    }
    return out;
  }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> environment_;
  // Borrowed from the singleton; the fixture does not delete it.
  ArabSingleton* service_ = nullptr;
};

// Compares text and offsets, candidate by candidate, so order counts. The sizes are checked first
// because the loops index both sides with the same i and j.
bool Same(const std::vector<std::vector<ImprovedResult>>& a,
          const std::vector<std::vector<ImprovedResult>>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j) {
      if (a[i][j].text != b[i][j].text || a[i][j].offsets != b[i][j].offsets) return false;
    }
  }
  return true;
}

TEST_F(VocalisationThreads, RacingCallersOpenOnceAndGetTheSerialResults) {
  // A baseline, so that openings made earlier in the process do not count.
  const unsigned opens = service_->dictionaryOpens();
  std::atomic<bool> go{false};
  std::vector<std::vector<std::vector<ImprovedResult>>> seen(kThreads);
  std::vector<std::vector<const void*>> models(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Each thread starts with another language.
      for (int r = 0; r < kRounds; ++r) {
        std::vector<std::vector<ImprovedResult>> all =
            VocaliseAll(service_, static_cast<size_t>(t));
        // Keeps the first round, the one in which threads race to open the files; the later rounds
        // keep all threads reading at once. Nothing uses `all` after the move.
        if (r == 0) seen[static_cast<size_t>(t)] = std::move(all);
      }
      // Runs in table order for every thread, not in the rotated order, so that the pointer lists
      // can be compared element by element with those of thread 0.
      for (const Language& l : kLanguages) {
        std::vector<unsigned short> insertions;
        models[static_cast<size_t>(t)].push_back(service_->LoadDiacritizationLM(l.id, insertions));
      }
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  // Four vocalisation dictionaries and Pushto's consonant clusters.
  EXPECT_EQ(service_->dictionaryOpens(), opens + 5);
  // Must come after the threads: a serial run before them would open the dictionaries itself and
  // leave nothing to race for. It also follows the check on the number of openings, so that check
  // covers the threads alone.
  const std::vector<std::vector<ImprovedResult>> serial = VocaliseAll(service_);
  for (const auto& candidates : serial) {
    // An assertion rather than an expectation, because the next line indexes the first candidate.
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].offsets.size(), 2u); // the word no dictionary knows
  }
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(Same(seen[static_cast<size_t>(t)], serial)) << t;
    EXPECT_EQ(models[static_cast<size_t>(t)], models[0]) << t;
  }
  // Equal lists could still be lists of nulls, so the pointers are checked separately.
  for (const void* model : models[0]) EXPECT_NE(model, nullptr);
}

TEST(SchemeConversionThreads, EveryLatinSchemeOnManyThreadsGivesTheSerialText) {
  qd::kyt::internal::ARSingleton* models = qd::kyt::internal::ARSingleton::GetTheSingleton();
  const QD_Text_Domain arabic(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC,
                              static_cast<QD_Xlit_Scheme_enum>(1999));
  const int schemes[] = {0, 1, 2, 3, 4, 5, 101, 102};
  // Mixes a word with vowel marks, two words without any, and the Persian letters peh and zheh, so
  // that marked, bare and non-Arabic letters all pass through each scheme.
  const qd_ustring name =
      U(u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0639\u0628\u062F "
        u"\u0627\u0644\u0644\u0647 \u067E\u0698");
  // Every call fills a local vector, with the same `out` passed for each scheme, so the threads
  // share nothing but the singleton, the two constant inputs and the scheme list.
  auto all = [&] {
    std::vector<qd_ustring> out;
    for (int scheme : schemes) {
      const QD_Text_Domain latin(QD_ISO15924_Latn, QD_LANGUAGE_ARABIC,
                                 static_cast<QD_Xlit_Scheme_enum>(scheme));
      models->Transliterate(arabic, latin, name.c_str(), 0, out);
    }
    return out;
  };
  std::atomic<bool> go{false};
  std::vector<std::vector<qd_ustring>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Each round replaces the one before, so the texts of the last round are compared.
      for (int r = 0; r < kRounds; ++r) seen[static_cast<size_t>(t)] = all();
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  // Computed after the joins, so the threads are the first in this test to use the converter.
  const std::vector<qd_ustring> serial = all();
  // One text for each of the eight schemes; this also rules out a match between empty lists.
  EXPECT_EQ(serial.size(), 8u);
  for (const auto& s : seen) EXPECT_EQ(s, serial);
}

} // namespace
