// The hanzi similarity engine over small tables written by the test: the
// pair scores, the feature and lexical lookups, the length factor, the
// alignment with its halving, the failures, and the range of totals over
// random names and random (also damaged) tables.
#include "names/variants/han/hanzi_similarity.h"

#include "qd_nm_exceptions.h"
#include "qd_rook7_dictionary.h"
#include "rook7_writer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace {

using QDNM::HanziData;
using QDNM::nm_hanzi_match;
using QDNM::SimilarityResults;

std::u16string Ascii16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The two tables in their files: features by joined reading key, lexical
// values by character pair (smaller first).
struct Tables {
  std::map<std::string, uint16_t> features;
  std::map<std::pair<char16_t, char16_t>, double> lexical;
  size_t lexicalValueSize = 8;

  std::pair<std::string, std::string> Write(const qdtest::TempDir& dir) const {
    qdtest::Rook7Writer::Options phonoOptions;
    phonoOptions.value_size = 2;
    qdtest::Rook7Writer phono(phonoOptions);
    std::vector<qdtest::Rook7Entry> p;
    for (const auto& f : features) p.push_back({Ascii16(f.first), qdtest::Rook7Value16(f.second)});
    phono.AddEntryPoint("main", p);

    qdtest::Rook7Writer::Options lexOptions;
    lexOptions.value_size = static_cast<uint32_t>(lexicalValueSize);
    qdtest::Rook7Writer lex(lexOptions);
    std::vector<qdtest::Rook7Entry> l;
    for (const auto& e : lexical) {
      std::string value = qdtest::Rook7ValueDouble(e.second);
      value.resize(lexicalValueSize);
      // The key holds the smaller code first.
      l.push_back({std::u16string{std::min(e.first.first, e.first.second),
                                  std::max(e.first.first, e.first.second)},
                   value});
    }
    lex.AddEntryPoint("main", l);
    return {dir.write("phono.bin", phono.Build()), dir.write("lexical.bin", lex.Build())};
  }
};

HanziData H(char16_t c, std::vector<std::string> readings = {}) {
  HanziData d;
  d.hanzi = c;
  d.readings = std::move(readings);
  return d;
}

SimilarityResults Similarity(const nm_hanzi_match& engine, const std::vector<HanziData>& a,
                             const std::vector<HanziData>& b) {
  SimilarityResults r;
  EXPECT_EQ(engine.CalculateSimilarity(a, b, &r), 1);
  return r;
}

TEST(HanziSimilarity, PairsLookupsAndLengths) {
  qdtest::TempDir dir;
  Tables tables;
  tables.features["anba"] = 0x0A0A;
  tables.features["wang2wang4"] = 0x0AA0;
  tables.lexical[{u'王', u'汪'}] = 0.4;
  const auto paths = tables.Write(dir);
  nm_hanzi_match engine(paths.first.c_str(), paths.second.c_str());

  // Equal characters, whatever their readings.
  SimilarityResults s = engine.score(H(u'王'), H(u'王'));
  EXPECT_EQ(s.total, 100);
  EXPECT_EQ(s.phono_score, 50);
  EXPECT_EQ(s.lexemic_score, 50);
  // Different characters without entries.
  s = engine.score(H(u'甲', {"jia3"}), H(u'乙', {"yi3"}));
  EXPECT_EQ(s.total, 0);
  // The smaller reading comes first in the key: ba and an are looked up as
  // anba, in either order.
  EXPECT_EQ(engine.GetPhonoFeatures("ba", "an"), 0x0A0A);
  EXPECT_EQ(engine.GetPhonoFeatures("an", "ba"), 0x0A0A);
  EXPECT_EQ(engine.GetPhonoFeatures("ba", "ba"), 0);
  EXPECT_DOUBLE_EQ(nm_hanzi_match::get_phono_value(0x0A0A), 60);
  EXPECT_DOUBLE_EQ(nm_hanzi_match::get_phono_value(0), 0);
  s = engine.score(H(u'八', {"ba"}), H(u'安', {"an"}));
  EXPECT_DOUBLE_EQ(s.phono_score, 30);
  EXPECT_DOUBLE_EQ(s.total, 30);
  // The best pair of readings counts; the lexical value adds its half.
  s = engine.score(H(u'王', {"wang2"}), H(u'汪', {"wang1", "wang4"}));
  EXPECT_DOUBLE_EQ(s.phono_score, 80 * 0.5);
  EXPECT_DOUBLE_EQ(s.lexemic_score, 20);
  EXPECT_DOUBLE_EQ(engine.get_lexemic_value(u'汪', u'王'), 0.4);
  // A character without readings gets no phonological score.
  s = engine.score(H(u'王'), H(u'汪', {"wang4"}));
  EXPECT_EQ(s.phono_score, 0);

  // The length factor.
  struct Factor {
    size_t m, n;
    double factor;
  } factors[] = {{2, 3, 1 / 2.35}, {3, 2, 1 / 2.35}, {3, 3, 1.0 / 3}, {1, 1, 1}, {1, 4, 1 / 1.9}};
  for (const Factor& f : factors) {
    SimilarityResults r{10, 20, 0, 30};
    nm_hanzi_match::normalize(r, f.m, f.n);
    EXPECT_DOUBLE_EQ(r.total, 10 * f.factor) << f.m << " " << f.n;
    EXPECT_DOUBLE_EQ(r.phono_score, 20 * f.factor);
    EXPECT_DOUBLE_EQ(r.lexemic_score, 30 * f.factor);
  }

  // Identical names of any length score 100.
  std::vector<HanziData> name;
  for (char16_t c : std::u16string(u"欧阳明华张三丰")) {
    name.push_back(H(c, {"x1"}));
    EXPECT_DOUBLE_EQ(Similarity(engine, name, name).total, 100) << name.size();
  }

  // Alignment: one shared character of two; a pair after a diagonal step
  // that gave nothing counts half (50 + 25 on each side, over 3).
  SimilarityResults r = Similarity(engine, {H(u'甲'), H(u'乙')}, {H(u'甲'), H(u'丙')});
  EXPECT_DOUBLE_EQ(r.total, 50);
  r = Similarity(engine, {H(u'甲'), H(u'乙'), H(u'丁')}, {H(u'甲'), H(u'丙'), H(u'丁')});
  EXPECT_DOUBLE_EQ(r.phono_score, 25);
  EXPECT_DOUBLE_EQ(r.lexemic_score, 25);
  EXPECT_DOUBLE_EQ(r.total, 50);
  // Lengths 2 and 3: two diagonal hits of 100, over 2.35.
  r = Similarity(engine, {H(u'甲'), H(u'乙')}, {H(u'甲'), H(u'乙'), H(u'丁')});
  EXPECT_DOUBLE_EQ(r.total, 200 / 2.35);

  // An empty side: four zeros and 1.
  for (int side = 0; side < 2; ++side) {
    SimilarityResults z{7, 7, 7, 7};
    const std::vector<HanziData> one{H(u'甲')};
    EXPECT_EQ(
        side ? engine.CalculateSimilarity(one, {}, &z) : engine.CalculateSimilarity({}, one, &z),
        1);
    EXPECT_EQ(z.total, 0);
    EXPECT_EQ(z.phono_score, 0);
    EXPECT_EQ(z.other_score, 0);
    EXPECT_EQ(z.lexemic_score, 0);
  }
}

TEST(HanziSimilarity, Failures) {
  qdtest::TempDir dir;
  Tables tables;
  tables.features["anba"] = 0x0A0A;
  const auto paths = tables.Write(dir);
  const std::string missing = dir.file("missing.bin");
  auto failure = [](const std::string& phono, const std::string& lexical) -> std::string {
    try {
      nm_hanzi_match engine(phono.c_str(), lexical.c_str());
    } catch (const QDNM::MatcherFactoryException& e) {
      return e.what();
    }
    return "opened";
  };
  // The file, what it holds and who needs it.
  auto phonologicalFailure = [](const std::string& path) {
    return "Error creating Rook7 from '" + path +
           "' (the phonological features of pairs of Chinese readings, needed by the Chinese "
           "name matcher)";
  };
  auto lexicalFailure = [](const std::string& path) {
    return "Error creating Rook7 from '" + path +
           "' (the lexical similarity of pairs of Han characters, needed by the Chinese name "
           "matcher)";
  };
  EXPECT_EQ(failure(missing, paths.second), phonologicalFailure(missing));
  EXPECT_EQ(failure(paths.first, missing), lexicalFailure(missing));
  // The tables' value sizes are checked: each file in the other's place.
  EXPECT_EQ(failure(paths.second, paths.first), phonologicalFailure(paths.second));
  // Not a dictionary at all.
  const std::string junk = dir.write("junk.bin", std::string(64, 'x'));
  EXPECT_EQ(failure(paths.first, junk), lexicalFailure(junk));
  // Cut short.
  const std::string image = qdtest::read_file(paths.first);
  const std::string cut = dir.write("cut.bin", image.substr(0, image.size() / 2));
  EXPECT_EQ(failure(cut, paths.second), phonologicalFailure(cut));

  // Without a phonological table: -3, the results untouched.
  QD_Rook7Dictionary* lexical = nullptr;
  ASSERT_EQ(QD_Rook7Dictionary::Create(paths.second.c_str(), 40, 8, lexical, "main"), 1);
  nm_hanzi_match engine(nullptr, lexical);
  SimilarityResults r{1, 2, 3, 4};
  EXPECT_EQ(engine.CalculateSimilarity({H(u'甲')}, {H(u'甲')}, &r), -3);
  EXPECT_EQ(r.total, 1);
  EXPECT_EQ(r.phono_score, 2);
  EXPECT_EQ(r.other_score, 3);
  EXPECT_EQ(r.lexemic_score, 4);
}

// Random names over a few characters and readings, against random tables:
// any 16-bit feature value and lexical values beyond 0..1 or not numbers.
TEST(HanziSimilarity, TotalsStayWithinZeroAndHundred) {
  std::mt19937 random(50);
  const std::u16string characters = u"王汪黄张章李理刘柳陈程";
  const std::vector<std::string> readings = {"wang2", "huang2", "zhang1", "li3",   "liu2",
                                             "chen2", "cheng2", "wang1",  "zhang3"};
  for (int round = 0; round < 20; ++round) {
    qdtest::TempDir dir;
    Tables tables;
    for (const std::string& a : readings) {
      for (const std::string& b : readings) {
        if (a <= b && random() % 2) tables.features[a + b] = static_cast<uint16_t>(random());
      }
    }
    for (char16_t a : characters) {
      for (char16_t b : characters) {
        if (a > b || random() % 2) continue;
        const int kind = random() % 8;
        tables.lexical[{a, b}] = kind == 0   ? std::numeric_limits<double>::quiet_NaN()
                                 : kind == 1 ? 3.5
                                 : kind == 2 ? -1
                                             : (random() % 1000) / 1000.0;
      }
    }
    const auto paths = tables.Write(dir);
    nm_hanzi_match engine(paths.first.c_str(), paths.second.c_str());
    auto randomName = [&] {
      std::vector<HanziData> name(1 + random() % 5);
      for (HanziData& d : name) {
        d.hanzi = characters[random() % characters.size()];
        for (unsigned k = random() % 3; k > 0; --k)
          d.readings.push_back(readings[random() % readings.size()]);
      }
      return name;
    };
    for (int i = 0; i < 200; ++i) {
      const SimilarityResults r = Similarity(engine, randomName(), randomName());
      ASSERT_FALSE(std::isnan(r.total));
      ASSERT_GE(r.total, 0);
      ASSERT_LE(r.total, 100 + 1e-9);
      ASSERT_NEAR(r.total, r.phono_score + r.lexemic_score, 1e-9);
    }
  }
}

} // namespace
