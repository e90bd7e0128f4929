// The split search against an independent enumeration: for every token of
// the bulk lexicon, every prefix, stem and suffix split is tried directly on
// the lexicon (not the dictionaries), in the order the search promises and
// within its work area of 32 records, and the analyses must be exactly
// those AnalyzeToken returns.
#include <gtest/gtest.h>

#include <thread>

#include "arabic_morph_fixtures.h"
#include "bulk_lexicon.h"

namespace {

using namespace arabic_morph_test;
using arab_dictionary::category_info;
using qdtest::ArabicKind;

// The prefix, stem and suffix records in that order; Agree pairs them by index with the fields of
// an analysis_result.
struct Expected {
  category_info parts[3];
};

// Holds references only, so the lexicon and the writer must outlive it. The expected cookies and
// ids come from the writer, so it has to be the one behind the dictionaries under test.
class Oracle {
 public:
  Oracle(const BulkLexicon& bulk, const qdtest::ArabicDictionaryWriter& writer)
      : bulk_(bulk), writer_(writer) {}

  std::vector<Expected> Analyses(const std::u16string& token, bool keep_repeats) const {
    std::vector<Expected> out;
    const size_t n = token.size();
    const auto& prefixes = bulk_.readings[0];
    const bool empty_prefix = prefixes.count(u"") != 0;
    const size_t records = 32;
    // The empty prefix uses one of the 32 records, so with it a token of 31 units passes (31 < 31
    // is false) and one of 32 gives nothing.
    if (records - (empty_prefix ? 1 : 0) < n) return out;
    // The prefix records: the empty one, then every prefix of the token
    // that is a prefix spelling, shortest first, as many as there is room.
    std::vector<std::u16string> ps;
    if (empty_prefix) ps.push_back(u"");
    for (size_t d = 1; d <= n && ps.size() < records; ++d)
      if (prefixes.count(token.substr(0, d))) ps.push_back(token.substr(0, d));
    // This limit applies to each prefix afresh, as ss is rebuilt for every one: 6 prefix records
    // leave room for 26 stems.
    const size_t room = records - ps.size();
    for (const std::u16string& p : ps) {
      std::vector<std::u16string> ss;
      // A stem has at least one unit. Only spellings found in the lexicon use up room, so a long
      // stem is lost only when enough shorter ones precede it.
      for (size_t f = 1; p.size() + f <= n && ss.size() < room; ++f)
        if (bulk_.readings[1].count(token.substr(p.size(), f)))
          ss.push_back(token.substr(p.size(), f));
      for (const std::u16string& s : ss) {
        // When the stem ends the token this is the empty string, which passes only if the lexicon
        // has an empty suffix.
        const std::u16string x = token.substr(p.size() + s.size());
        if (!bulk_.readings[2].count(x)) continue;
        Combine(p, s, x, keep_repeats, out);
      }
    }
    return out;
  }

 private:
  // A pair missing from the table counts as 0, which matches none of the values Combine asks for,
  // so it is refused.
  uint8_t Cell(uint16_t r, uint16_t c) const {
    auto it = bulk_.cells.find({r, c});
    return it == bulk_.cells.end() ? 0 : it->second;
  }

  category_info Record(ArabicKind kind, const std::u16string& spelling, size_t i) const {
    const qdtest::ArabicReading& r = bulk_.readings[static_cast<int>(kind)].at(spelling)[i];
    category_info c{};
    c.category = r.category;
    c.segment_count = static_cast<uint16_t>(r.segments.size());
    for (size_t k = 0; k < r.segments.size(); ++k)
      c.segments[k] = {r.segments[k].length, r.segments[k].pos};
    const auto cookies = writer_.Cookies(kind, spelling, i);
    // The kind goes into the top two bits of a cookie: 0 for a prefix, 0x40000000 for a stem,
    // 0x80000000 for a suffix. A cookie of 0 stays 0 whatever the kind.
    const uint32_t tag = static_cast<uint32_t>(kind) << 30;
    uint32_t* fields[4] = {&c.vocalization_cookie, &c.gloss_cookie, &c.lemma_cookie,
                           &c.root_cookie};
    for (int k = 0; k < 4; ++k) *fields[k] = cookies[k] ? cookies[k] | tag : 0;
    c.unique_index = writer_.ValueId(kind, spelling);
    return c;
  }

  // Adds each compatible triple of readings, the suffix varying fastest and the prefix slowest.
  // Agree compares by position, so another nesting of the loops could fail the tests with the same
  // set of analyses.
  void Combine(const std::u16string& p, const std::u16string& s, const std::u16string& x,
               bool keep_repeats, std::vector<Expected>& out) const {
    const auto& pr = bulk_.readings[0].at(p);
    const auto& sr = bulk_.readings[1].at(s);
    const auto& xr = bulk_.readings[2].at(x);
    for (size_t i = 0; i < pr.size(); ++i) {
      for (size_t j = 0; j < sr.size(); ++j) {
        // A repeat is judged only against the reading just before it, even one that was itself
        // skipped: of A, A, A with equal segments the first stays, while A, B, A stays whole.
        // Cookies play no part, so readings that differ only in vocalisation count as repeats.
        if (!keep_repeats && j > 0 && sr[j].category == sr[j - 1].category &&
            sr[j].segments == sr[j - 1].segments)
          continue;
        // Each pair has a value of its own: 1 for prefix and stem, 4 for prefix and suffix, 2 for
        // stem and suffix. They are compared for equality, not tested as bits.
        if (Cell(pr[i].category, sr[j].category) != 1) continue;
        for (size_t k = 0; k < xr.size(); ++k) {
          if (Cell(pr[i].category, xr[k].category) != 4) continue;
          if (Cell(sr[j].category, xr[k].category) != 2) continue;
          out.push_back({{Record(ArabicKind::kPrefix, p, i), Record(ArabicKind::kStem, s, j),
                          Record(ArabicKind::kSuffix, x, k)}});
        }
      }
    }
  }

  const BulkLexicon& bulk_;
  const qdtest::ArabicDictionaryWriter& writer_;
};

// The counts are compared first so that the loop stays within the used segments of both; what lies
// past segment_count is ignored.
bool Same(const category_info& a, const category_info& b) {
  if (a.category != b.category || a.segment_count != b.segment_count) return false;
  for (int i = 0; i < a.segment_count; ++i)
    if (a.segments[i].length != b.segments[i].length || a.segments[i].pos != b.segments[i].pos)
      return false;
  return a.vocalization_cookie == b.vocalization_cookie && a.gloss_cookie == b.gloss_cookie &&
         a.lemma_cookie == b.lemma_cookie && a.root_cookie == b.root_cookie &&
         a.unique_index == b.unique_index;
}

std::string Describe(const category_info& c) {
  return "cat " + std::to_string(c.category) + " segs " + std::to_string(c.segment_count) +
         " voc " + std::to_string(c.vocalization_cookie) + " id " + std::to_string(c.unique_index);
}

testing::AssertionResult Agree(const std::vector<arab::analysis_result>& got,
                               const std::vector<Expected>& want) {
  if (got.size() != want.size())
    return testing::AssertionFailure()
           << got.size() << " analyses where the enumeration gives " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    const category_info* g[3] = {&got[i].prefix, &got[i].stem, &got[i].suffix};
    for (int k = 0; k < 3; ++k)
      if (!Same(*g[k], want[i].parts[k]))
        return testing::AssertionFailure()
               << "analysis " << i << " part " << k << ": " << Describe(*g[k]) << " vs "
               << Describe(want[i].parts[k]);
    if (!got[i].text.empty() || !got[i].lemma.empty() || !got[i].root.empty() ||
        got[i].user_data != 0 || got[i].user_tag != -1)
      return testing::AssertionFailure() << "analysis " << i << " carries more than its parts";
  }
  return testing::AssertionSuccess();
}

class SplitSearchOracle : public testing::Test {
 protected:
  // The shared objects are static because gtest makes a new fixture object for every test. The
  // lexicon comes first, as both directories are made from it.
  static void SetUpTestSuite() {
    bulk_ = new BulkLexicon(MakeBulkLexicon(74, 2500, 4000));
    plain_ = new OpenedDirectory(bulk_->lexicon, {}, 0);
    repeats_ = new OpenedDirectory(bulk_->lexicon, {}, arab::MorphAnalyzer::kKeepRepeatedStems);
  }
  static void TearDownTestSuite() {
    delete plain_;
    delete repeats_;
    delete bulk_;
  }
  static BulkLexicon* bulk_;
  static OpenedDirectory* plain_;
  static OpenedDirectory* repeats_;
};

BulkLexicon* SplitSearchOracle::bulk_ = nullptr;
OpenedDirectory* SplitSearchOracle::plain_ = nullptr;
OpenedDirectory* SplitSearchOracle::repeats_ = nullptr;

TEST_F(SplitSearchOracle, EveryTokenGetsExactlyTheEnumeratedAnalyses) {
  ASSERT_TRUE(plain_->AllOpen());
  ASSERT_TRUE(repeats_->AllOpen());
  size_t analysed = 0, repeated = 0;
  for (bool keep : {false, true}) {
    OpenedDirectory& o = keep ? *repeats_ : *plain_;
    // Cookies and ids are compared exactly, so the oracle needs the writer of the very directory
    // being analysed.
    Oracle oracle(*bulk_, o.writer);
    for (const std::u16string& token : bulk_->tokens) {
      std::vector<arab::analysis_result> got;
      o.analyzer->AnalyzeToken(Q(token), got);
      const std::vector<Expected> want = oracle.Analyses(token, keep);
      ASSERT_TRUE(Agree(got, want)) << "token of " << token.size() << " units, repeats " << keep;
      if (!want.empty()) ++analysed;
      if (keep) repeated += want.size();
    }
  }
  // The lexicon is meant to exercise the search: most tokens analyse.
  EXPECT_GT(analysed, bulk_->tokens.size() / 2);
  EXPECT_GT(repeated, 0u);
}

TEST_F(SplitSearchOracle, TheWorkAreaBoundsTokensAndStems) {
  const char16_t t = u'\u0637';
  // 31 units are searched; 32 are not, as the empty prefix takes a record.
  std::vector<arab::analysis_result> r31, r32;
  plain_->analyzer->AnalyzeToken(Q(std::u16string(31, t)), r31);
  plain_->analyzer->AnalyzeToken(Q(std::u16string(32, t)), r32);
  EXPECT_TRUE(r32.empty());
  // The 31-unit run has 1 + 5 prefix records; each finds at most 26 stems.
  Oracle oracle(*bulk_, plain_->writer);
  EXPECT_TRUE(Agree(r31, oracle.Analyses(std::u16string(31, t), false)));
  // Up to 26 units the bound follows from the token's own length; the runs of 27 to 31 put it to
  // the test.
  for (size_t k = 1; k <= 31; ++k) {
    std::vector<arab::analysis_result> r;
    plain_->analyzer->AnalyzeToken(Q(std::u16string(k, t)), r);
    for (const auto& a : r) {
      EXPECT_LE(a.stem.segments[0].length, 26u) << "a stem beyond the records left";
    }
  }
}

TEST_F(SplitSearchOracle, ThreadsSharingOneAnalyzerGetWhatOneThreadGets) {
  // Analyses every step-th token from the given one on, so entry i of run(t, 4) belongs to token t
  // + 4 * i: entry 2 of thread 1 is token 9.
  const auto run = [&](size_t from, size_t step) {
    std::vector<std::vector<arab::analysis_result>> out;
    for (size_t i = from; i < bulk_->tokens.size(); i += step) {
      out.emplace_back();
      repeats_->analyzer->AnalyzeToken(Q(bulk_->tokens[i]), out.back());
    }
    return out;
  };
  const auto alone = run(0, 1);
  constexpr size_t kThreads = 4;
  std::vector<std::vector<std::vector<arab::analysis_result>>> parts(kThreads);
  std::vector<std::thread> threads;
  // Each thread writes only its own element of parts, which was sized beforehand and does not
  // move; t is copied because the loop goes on changing it.
  for (size_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] { parts[t] = run(t, kThreads); });
  for (auto& th : threads) th.join();
  for (size_t t = 0; t < kThreads; ++t) {
    for (size_t i = 0; i < parts[t].size(); ++i) {
      const auto& a = parts[t][i];
      const auto& b = alone[t + i * kThreads];
      ASSERT_EQ(a.size(), b.size());
      for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_TRUE(Same(a[k].prefix, b[k].prefix) && Same(a[k].stem, b[k].stem) &&
                    Same(a[k].suffix, b[k].suffix));
      }
    }
  }
}

} // namespace
