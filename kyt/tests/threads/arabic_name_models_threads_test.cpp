// One grammar dictionary, one set of vocalisation tables and one four-gram
// table shared by eight threads: every thread gets the serial answers. Run
// under ThreadSanitizer by the CI.
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_model_writers.h"
#include "arabic_names/fourgram.h"
#include "arabic_names/fsa_look.h"
#include "arabic_names/voc_hmm.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::Fourgram;
using qd::kyt::internal::HmmData;
using qd::kyt::internal::VocHmm;

qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

TEST(ArabicNameModelThreads, SharedModelsGiveTheSerialAnswers) {
  qdtest::TempDir dir;
  const std::string grammarPath = dir.write(
      "vole-LE.bin", qdtest::GrammarDictionary({{u"yusuf", {u"\u064A\u0648\u0633\u0641"}},
                                                {u"yusif", {u"\u064A\u0648\u0633\u064A\u0641"}},
                                                {u"ali", {u"\u0639\u0644\u064A"}}},
                                               u"ou=>u&u->u|o.5&i->u.25|e.75"));
  // The fixed seed keeps the tables repeatable from run to run, and the scaling keeps each value
  // at 0.1 or above and clear of zero.
  std::mt19937 rng(5);
  auto value = [&] { return 0.1 + 0.9 * std::generate_canonical<double, 53>(rng); };
  const std::vector<std::u16string> clouds = {u"^",      u"$",      u"\u0628", u"\u0633",
                                              u"\u064E", u"\u0650", u"\u064F"};
  std::map<std::u16string, double> transitions, emissions;
  for (const auto& a : clouds) {
    for (int n : {-1, 0, 1, 2}) {
      // Keys within one cloud: four values of n by four of m gives 16 entries. The loop over b
      // adds 7 that lead to every cloud, so each cloud has 23 and the table 161.
      for (int m : {-2, 0, 1, 2}) transitions[qdtest::VocTransitionKey(a, n, a, m)] = value();
    }
    for (const auto& b : clouds) transitions[qdtest::VocTransitionKey(a, -2, b, -1)] = value();
    for (int n = 0; n < 3; ++n) {
      for (char16_t c : std::u16string(u"bsaiu"))
        emissions[qdtest::VocEmissionKey(a, n, c)] = value();
    }
  }
  const std::string t = dir.write("t.bin", qdtest::DoubleTable(transitions));
  const std::string e = dir.write("e.bin", qdtest::DoubleTable(emissions));
  qdtest::FourgramScores scores{};
  // Shifts the range to about -0.4 to 0.5, so the scores can have either sign. All three table
  // keys share this one set.
  for (double& s : scores) s = value() - 0.5;
  const std::string f = dir.write(
      "f.bin",
      qdtest::FourgramTable(
          {{u"123\u0628", scores}, {u"\u0628\u0633\u0628\u0633", scores}, {u"\u0633456", scores}}));

  char error[128];
  std::unique_ptr<Q3_FSALook> lookup(
      Q3_FSALook::Create(grammarPath.c_str(), error, sizeof error, ""));
  ASSERT_NE(lookup, nullptr) << error;
  // Held by a raw pointer and released by Destroy at the end, after the joins, because every
  // VocHmm built in the threads reads it. The assertion above comes first, so its early return
  // leaves nothing to release.
  HmmData* tables = HmmData::Create(t.c_str(), e.c_str());
  Fourgram fourgram;
  fourgram.load(f.c_str());

  const std::vector<std::u16string> keys = {u"yousuf", u"yusef", u"ali", u"oli", u"nothing"};
  const std::vector<std::pair<std::u16string, std::u16string>> words = {
      {u"\u0628\u0633", u"basa"}, {u"\u0628\u0633\u0628", u"bisab"}, {u"\u0633\u0628", u"sub"}};
  // Each call builds its own hits, VocHmm and output, so concurrent calls share just the lookup,
  // the tables and the four-gram object. Everything is flattened into one list of strings, which
  // makes the comparison with the serial run a plain ==.
  auto answers = [&] {
    std::vector<std::u16string> out;
    for (const auto& key : keys) {
      std::vector<FSALook_Result> hits;
      lookup->Lookup(U(key), hits);
      for (const auto& h : hits) {
        out.emplace_back(h.text.begin(), h.text.end());
        // Packs the weight into a single unit in thousandths: 0.25 becomes 250, and anything finer
        // is cut off.
        out.push_back(std::u16string(1, static_cast<char16_t>(h.weight * 1000)));
      }
    }
    VocHmm model(tables, {});
    for (const auto& w : words) {
      double score = 0;
      const qd_ustring v = model.vocalize(U(w.first), U(w.second), score);
      out.emplace_back(v.begin(), v.end());
      // Records just whether the score is positive, as unit 1 or 0.
      out.push_back(std::u16string(1, static_cast<char16_t>(score > 0)));
      // Doubling gives the table four letters to work on: the first word, two letters long,
      // becomes exactly the four-letter key written to the file above.
      const qd_ustring g = fourgram.vocalize(U(w.first + w.first));
      out.emplace_back(g.begin(), g.end());
    }
    return out;
  };
  const std::vector<std::u16string> serial = answers();
  std::vector<std::vector<std::u16string>> got(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] {
      // Each thread overwrites its own slot, so the list compared below is that of the fifth
      // round.
      for (int round = 0; round < 5; ++round) got[i] = answers();
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& g : got) EXPECT_EQ(g, serial);
  tables->Destroy();
}

} // namespace
