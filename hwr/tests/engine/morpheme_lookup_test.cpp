// The particle and ending searches over the whole key lists the tables are
// built from (converted with iconv and the engine's own conversion, not the
// generator's), over non-keys, and the particle normalisations.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/morpheme_lookup.h"
#include "reference_program.h"

namespace qd::hwr::engine {
namespace {

const std::string kDataDir = QD_HWR_DATA_DIR "/";

std::vector<std::string> ReadKeys(const std::string& name) {
  std::ifstream in(kDataDir + name);
  EXPECT_TRUE(in.good()) << kDataDir + name;
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) {
      keys.push_back(line);
    }
  }
  return keys;
}

// UTF-8 lines to EUC-KR lines, by iconv.
std::vector<std::string> ToEucKr(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) {
    input += line + "\n";
  }
  std::string out;
  EXPECT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "EUC-KR"}, "libc-bin", input, &out));
  std::vector<std::string> result;
  std::istringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) {
    result.push_back(line);
  }
  EXPECT_EQ(result.size(), lines.size());
  return result;
}

// Syllable codes of a UTF-8 Hangul text, through the engine's conversion.
std::vector<CombinationCode> Codes(const std::string& euc) {
  std::vector<char> engine(euc.size() + 2);
  EucKrToCombination(euc.c_str(), engine.data());
  std::vector<CombinationCode> codes;
  for (std::size_t i = 0; engine[i] != 0 && engine[i + 1] != 0; i += 2) {
    codes.push_back(static_cast<CombinationCode>(static_cast<unsigned char>(engine[i]) << 8 |
                                                 static_cast<unsigned char>(engine[i + 1])));
  }
  codes.push_back(0);
  return codes;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool BeginsWithLoneJamo(const std::string& key) {
  // U+3131..U+318E encode in UTF-8 as E3 84 B1 .. E3 86 8E.
  return key.size() >= 3 && static_cast<unsigned char>(key[0]) == 0xE3 &&
         (static_cast<unsigned char>(key[1]) == 0x84 || static_cast<unsigned char>(key[1]) == 0x85);
}

int Syllables(const std::string& utf8) { return static_cast<int>(utf8.size() / 3); }

TEST(MorphemeLookup, EveryParticleKeyIsFoundAsItsNormalisedForm) {
  std::vector<std::string> keys;
  for (const std::string& k : ReadKeys("particle_keys.txt")) {
    if (!BeginsWithLoneJamo(k)) {
      keys.push_back(k);
    }
  }
  ASSERT_GT(keys.size(), 2000u);
  const std::set<std::string> keySet(keys.begin(), keys.end());
  const std::vector<std::string> euc = ToEucKr(keys);
  int found = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = keys[i];
    // The form the search looks for, and the code it reports.
    std::string normal = key;
    int code = 0;
    if (StartsWith(key, "로")) {
      normal = "으" + key;
    } else if (StartsWith(key, "한테")) {
      normal = "에게" + key.substr(6);
      code = 3;
    } else if (StartsWith(key, "께")) {
      normal = "에게" + key.substr(3);
      code = 2;
    }
    const std::vector<CombinationCode> codes = Codes(euc[i]);
    const int n = static_cast<int>(codes.size()) - 1;
    ASSERT_EQ(n, Syllables(key)) << key;
    int normalisation = -1;
    const int result = LookupParticle(codes.data(), n, 0, &normalisation);
    const bool expected = n == 1 || keySet.count(normal) != 0;
    EXPECT_EQ(result >= 0, expected) << key;
    if (n == 1) {
      EXPECT_EQ(result, 1) << key;
    }
    EXPECT_EQ(normalisation, n == 1 ? 0 : code) << key;
    found += result >= 0;
  }
  EXPECT_GT(found, 2000);
}

TEST(MorphemeLookup, EveryEndingKeyIsFound) {
  std::vector<std::string> keys;
  for (const std::string& k : ReadKeys("ending_keys.txt")) {
    if (!BeginsWithLoneJamo(k)) {
      keys.push_back(k);
    }
  }
  // Lone-jamo keys are searched as the predicate split rebuilds them.
  keys.push_back("을래야");
  keys.push_back("습쇼");
  const std::vector<std::string> euc = ToEucKr(keys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::vector<CombinationCode> codes = Codes(euc[i]);
    const int n = static_cast<int>(codes.size()) - 1;
    const int result = LookupEnding(codes.data(), n, 0);
    EXPECT_GE(result, 0) << keys[i];
    if (n == 1) {
      EXPECT_EQ(result, 1) << keys[i];
    }
  }
}

TEST(MorphemeLookup, NonKeysAreNotFound) {
  // Keys with a syllable appended or the last one dropped that are no keys
  // themselves, and plain nouns.
  const std::vector<std::string> particles = ReadKeys("particle_keys.txt");
  const std::vector<std::string> endings = ReadKeys("ending_keys.txt");
  const std::set<std::string> particleSet(particles.begin(), particles.end());
  const std::set<std::string> endingSet(endings.begin(), endings.end());
  std::vector<std::string> words = {"학교", "친구", "공부하다", "가나다라마바사"};
  for (const std::string& k : particles) {
    if (!BeginsWithLoneJamo(k) && !StartsWith(k, "로") && !StartsWith(k, "한테") &&
        !StartsWith(k, "께") && particleSet.count(k + "학") == 0) {
      words.push_back(k + "학");
    }
  }
  for (const std::string& k : endings) {
    if (!BeginsWithLoneJamo(k) && endingSet.count(k + "학") == 0 && Syllables(k) < 7) {
      words.push_back(k + "학");
    }
  }
  const std::vector<std::string> euc = ToEucKr(words);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::vector<CombinationCode> codes = Codes(euc[i]);
    const int n = static_cast<int>(codes.size()) - 1;
    int normalisation = 0;
    EXPECT_EQ(LookupParticle(codes.data(), n, 0, &normalisation), -1) << words[i];
    EXPECT_EQ(LookupEnding(codes.data(), n, 0), -1) << words[i];
  }
}

TEST(MorphemeLookup, ParticleNormalisations) {
  struct Case {
    std::string word;
    int start;
    bool found;
    int normalisation;
  };
  const std::vector<Case> cases = {
      {"로부터", 0, true, 0}, // as 으로부터
      {"한테서", 0, true, 3}, // as 에게서
      {"께서는", 0, true, 2}, // as 에게서는
      {"네게는", 1, true, 1}, // 게 after 네 as 에게
      {"제게서", 1, true, 1}, // as 에게서
      {"학게서", 1, true, 0}, // after another syllable 게서 stays, a key of its own
      {"내게", 1, true, 0},   // one syllable: its class bit alone, no normalisation
      {"로", 0, true, 0},     // likewise
      {"학교에게서", 2, true, 0},
      {"친구니", 2, true, 0}, // 니 for 이니 after a vowel {"학교", 1, false, 0},
  };
  std::vector<std::string> words;
  for (const Case& c : cases) {
    words.push_back(c.word);
  }
  const std::vector<std::string> euc = ToEucKr(words);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<CombinationCode> codes = Codes(euc[i]);
    const int n = static_cast<int>(codes.size()) - 1;
    int normalisation = -1;
    const int result = LookupParticle(codes.data(), n, c.start, &normalisation);
    EXPECT_EQ(result >= 0, c.found) << c.word;
    EXPECT_EQ(normalisation, c.normalisation) << c.word;
  }
}

TEST(MorphemeLookup, RunsOutsideTheTablesLimits) {
  const std::vector<std::string> euc = ToEucKr({"에게서부터는커녕"});
  const std::vector<CombinationCode> codes = Codes(euc[0]);
  int normalisation = 0;
  EXPECT_EQ(LookupParticle(codes.data(), 8, 8, &normalisation), -1);  // nothing left
  EXPECT_EQ(LookupParticle(codes.data(), 8, 9, &normalisation), -1);  // start past the end
  EXPECT_EQ(LookupParticle(codes.data(), 8, -1, &normalisation), -1); // start before it
  EXPECT_EQ(LookupEnding(codes.data(), 8, 0), -1);                    // eight syllables
  // Thirteen syllables are more than any particle.
  std::vector<CombinationCode> many(13, codes[0]);
  many.push_back(0);
  EXPECT_EQ(LookupParticle(many.data(), 13, 0, &normalisation), -1);
  EXPECT_EQ(SyllableClass(0x8141), 0);               // no syllable at all
  EXPECT_EQ(SyllableClass(Codes("\x81\x41")[0]), 0); // a CP949-only syllable
}

} // namespace
} // namespace qd::hwr::engine
