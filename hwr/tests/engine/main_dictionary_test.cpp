// The main dictionary over the word list it was generated from, its bucket
// searches, its limits, and files that do not fit its tables.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/main_dictionary_tables.h"
#include "reference_program.h"
#include "temp_dir.h"

namespace qd::hwr::engine {
namespace {

// The slash at the end is needed because file names are appended directly, here and in the tests
// below.
const std::string kDicDir = QD_HWR_TEST_DIC_DIR "/";

// The lookups take no handle, so the loaded dictionary is shared by the whole program. The
// destructor releases it, which keeps one test's dictionary from answering in the next.
struct Engine {
  EngineOptions options{};
  Engine() {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, kDicDir.c_str());
  }
  ~Engine() {
    ReleaseMainDictionary();
    FreeEngineStrings(&options);
  }
  // A copy would hold the same option strings, and both destructors would free them.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

// Converts EUC-KR to the code the lookups expect. The result is read up to its first zero, so the
// text must not contain one.
std::string ToEngine(const std::string& euc) {
  std::vector<char> out(euc.size() + 2);
  EucKrToCombination(euc.c_str(), out.data());
  return out.data();
}

// UTF-8 lines to EUC-KR lines, by iconv.
std::vector<std::string> ToEucKr(const std::vector<std::string>& lines) {
  // The lines go through a single iconv run, which matters for a list of more than 100000 words.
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
  // Callers pair the results with their input by index, so a lost or extra line would shift the
  // words after it.
  EXPECT_EQ(result.size(), lines.size());
  return result;
}

std::string Engine8(const char* utf8) { return ToEngine(ToEucKr({utf8})[0]); }

// The noun and predicate lookups take a length in bytes, while the uninflected lookup takes a
// zero-terminated text.
int Noun(const std::string& engine) {
  return MainDictionaryLookupNoun(engine.data(), engine.size());
}
int Predicate(const std::string& engine) {
  return MainDictionaryLookupPredicate(engine.data(), engine.size());
}

TEST(MainDictionary, OneSyllableWordsNeedNoFile) {
  // Another test may have left a dictionary loaded, and the zeros below hold only without one.
  ReleaseMainDictionary();
  EXPECT_EQ(Noun(Engine8("책")), 1);
  EXPECT_EQ(Noun(Engine8("나")), 6);
  EXPECT_EQ(Predicate(Engine8("먹")), 15); // information 3, plus 12
  EXPECT_EQ(Predicate(Engine8("가")), 28);
  EXPECT_EQ(Noun(Engine8("학교")), 0); // that one needs hangul.dic
  EXPECT_EQ(Predicate(Engine8("모르")), 0);
}

TEST(MainDictionary, EveryWordOfTheListIsFoundAndNonWordsAreNot) {
  Engine e;
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);
  std::ifstream in(kDicDir + "hangul_words.txt");
  ASSERT_TRUE(in.good());
  std::vector<std::string> kinds;
  std::vector<std::string> words;
  std::vector<int> categories;
  std::string kind;
  std::string word;
  int category = 0;
  while (in >> kind >> word >> category) {
    kinds.push_back(kind);
    words.push_back(word);
    categories.push_back(category);
  }
  ASSERT_GT(words.size(), 100000u);
  const std::vector<std::string> euc = ToEucKr(words);
  std::set<std::string> known;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string engine = ToEngine(euc[i]);
    // Words of every kind go in here, in engine code, so that the random part below can leave out
    // anything the list contains.
    known.insert(engine);
    int found = 0;
    if (kinds[i] == "noun") {
      found = Noun(engine);
      EXPECT_EQ(LookupNounEucKr(euc[i].c_str()), categories[i]) << words[i];
    } else if (kinds[i] == "predicate") {
      found = Predicate(engine);
    } else {
      found = MainDictionaryLookupUninflected(engine.c_str());
    }
    // The lookup has to return the category from the list, not merely something other than zero.
    // ASSERT ends the test at the first mismatch instead of reporting thousands.
    ASSERT_EQ(found, categories[i]) << kinds[i] << " " << words[i];
  }
  // Random runs of two to eight KS X 1001 syllables that are no word.
  std::mt19937 random(90);
  int tried = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int syllables = 2 + static_cast<int>(random() % 7);
    for (int s = 0; s < syllables; ++s) {
      // The lead byte runs from B0 to C8 and the trail byte from A1 to FE: 25 rows of 94 make the
      // 2350 Hangul syllables of the standard.
      text += static_cast<char>(0xB0 + random() % 25);
      text += static_cast<char>(0xA1 + random() % 94);
    }
    const std::string engine = ToEngine(text);
    if (known.count(engine) != 0) {
      continue;
    }
    ++tried;
    EXPECT_EQ(Noun(engine), 0);
    EXPECT_EQ(Predicate(engine), 0);
    EXPECT_EQ(MainDictionaryLookupUninflected(engine.c_str()), 0);
  }
  // Guards the skipping above: if most runs were left out as known words, the zeros would prove
  // little.
  EXPECT_GT(tried, 19000);
}

// Beside the Sino-Korean readings, the common nouns of the Korean
// spelling dictionary: loanwords and native nouns, but neither its counter
// nouns nor its adverbs, and no noun for a word the categorised list gives
// another kind only.
TEST(MainDictionary, CommonNounsOfTheSpellingDictionaryAreNouns) {
  Engine e;
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);
  // The two numbers are the results expected from the noun lookup and the uninflected lookup. Zero
  // in both means that neither knows the word.
  const struct {
    const char* word;
    int noun;
    int uninflected;
  } cases[] = {
      {"소프트웨어", 1, 0}, // loanwords
      {"버그", 1, 0},       //
      {"하드웨어", 1, 0},   //
      {"업데이트", 1, 0},   //
      {"그램", 0, 0},       // counter nouns there
      {"나노미터", 0, 0},   //
      {"여전히", 0, 0},     // an adverb there
      {"잘못", 0, 94},      // nouns there, adverbs in the list
      {"먼저", 0, 94},      //
  };
  std::vector<std::string> words;
  for (const auto& c : cases) {
    words.push_back(c.word);
  }
  const std::vector<std::string> euc = ToEucKr(words);
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(LookupNounEucKr(euc[i].c_str()), cases[i].noun) << words[i];
    EXPECT_EQ(MainDictionaryLookupUninflected(ToEngine(euc[i]).c_str()), cases[i].uninflected)
        << words[i];
  }
}

TEST(MainDictionary, BucketsOfFourAndFiveRecordsFindEveryRecord) {
  Engine e;
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);
  std::ifstream file(kDicDir + "hangul.dic", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // The offsets are little-endian numbers of four bytes starting at byte 60, so the one for
  // section 1 is in bytes 64 to 67.
  const std::size_t section1 =
      p[64] | p[65] << 8 | p[66] << 16 | static_cast<std::size_t>(p[67]) << 24;
  for (int size : {4, 5}) {
    int buckets = 0;
    for (int first = 0; first < 2350; ++first) {
      // A bucket gives the index of its first record and the number of its records; there is one
      // bucket for each possible first syllable.
      const auto& bucket = kMainDictionaryIndex[0][first];
      if (bucket[1] != size) {
        continue;
      }
      ++buckets;
      // Turns the bucket number back into its syllable: 0 gives B0 A1, 93 gives B0 FE and 94 gives
      // B1 A1.
      const CombinationCode head =
          KsSyllableToCombination(static_cast<unsigned char>(0xB0 + first / 94),
                                  static_cast<unsigned char>(0xA1 + first % 94));
      for (int r = 0; r < size; ++r) {
        // A record has three bytes: the second syllable in engine code, high byte first, and the
        // category. The first syllable is not stored, as the bucket implies it.
        const unsigned char* record = p + section1 + 3 * (bucket[0] + r);
        const std::string engine{static_cast<char>(head >> 8), static_cast<char>(head & 0xFF),
                                 static_cast<char>(record[0]), static_cast<char>(record[1])};
        EXPECT_EQ(Noun(engine), record[2]) << first << " " << r;
        // The neighbours of a record are no words unless stored.
        std::string after = engine;
        after[3] = static_cast<char>(record[1] + 1);
        // The raised code may be the next record itself, and then it is a word and is not checked.
        // Looking at the next record alone relies on ascending order within the bucket; behind the
        // last record another syllable's bucket begins.
        if (r + 1 == size ||
            std::string(reinterpret_cast<const char*>(record + 3), 2) != after.substr(2)) {
          EXPECT_EQ(Noun(after), 0);
        }
      }
    }
    // Without a bucket of this size the loops above would pass without checking anything.
    EXPECT_GT(buckets, 0) << size;
  }
}

TEST(MainDictionary, TextsOutsideTheLookupsRules) {
  Engine e;
  ASSERT_EQ(LoadMainDictionary(&e.options), 0);
  const std::string school = Engine8("학교");
  ASSERT_EQ(Noun(school), 1);
  EXPECT_EQ(MainDictionaryLookupNoun(school.data(), 3), 0); // odd length
  EXPECT_EQ(Noun("a" + school.substr(1)), 0);               // an ASCII byte
  EXPECT_EQ(Noun(school.substr(0, 2) + "ab"), 0);
  EXPECT_EQ(MainDictionaryLookupNoun(school.data(), 0), 0);
  // Eight syllables are the longest noun; nine are looked up nowhere.
  const std::string eight = Engine8("국민건강보험공단");
  EXPECT_EQ(Noun(eight), 1);
  // Nine syllables are 18 bytes. The added one must not lead to a match on the first eight, which
  // are a noun.
  EXPECT_EQ(Noun(eight + school.substr(0, 2)), 0);
  EXPECT_EQ(Predicate(Engine8("모르")), 21);
  EXPECT_EQ(Predicate(Engine8("가나다라마바사")), 0); // 14 bytes: no stem is that long
  EXPECT_EQ(MainDictionaryLookupUninflected(Engine8("아주").c_str()), 94);
  EXPECT_EQ(LookupNounEucKr(std::string(54, 'a').c_str()), 0);
}

TEST(MainDictionary, FilesThatDoNotFitTheirTablesAreRefused) {
  std::ifstream file(kDicDir + "hangul.dic", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 1000u);
  auto withOffset = [&](int section, std::uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) {
      // Writes the offset in little-endian order, lowest byte first, at the place where the bucket
      // test reads it: section 1 starts at byte 64.
      bytes[60 + 4 * section + i] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  };
  // Six offsets from byte 60 end at byte 84, so a cut at 70 falls inside the third one and a cut
  // at 84 leaves the table without any data. Extra bytes at the end do no harm, but a single
  // missing byte does.
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"no offsets", good.substr(0, 70), false},
      {"offsets only", good.substr(0, 84), false},
      {"cut in the last section", good.substr(0, good.size() - 1), false},
      {"cut in the middle", good.substr(0, good.size() / 2), false},
      {"offset past the end", withOffset(3, static_cast<std::uint32_t>(good.size() + 1)), false},
      {"offset far out", withOffset(1, 0xFFFFFFF0u), false},
      {"buckets past the end", withOffset(5, static_cast<std::uint32_t>(good.size() - 2)), false},
      {"longer file", good + std::string(1000, '\0'), true},
  };
  qdtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Engine per case releases the dictionary at the end of the round, so the words found
    // below cannot come from an earlier case.
    Engine e;
    SetEngineString(&e.options.DicDirPath, (dir.path() + "/").c_str());
    dir.write("hangul.dic", c.bytes);
    // A refused file shows in two ways: the load returns 1 and the status code in the options is
    // 11.
    EXPECT_EQ(LoadMainDictionary(&e.options), c.loads ? 0 : 1);
    EXPECT_EQ(e.options.statusCode, c.loads ? 0 : 11);
    // A noun of two syllables and one of eight are tried, so a refused file must leave neither of
    // them to be found.
    EXPECT_EQ(Noun(Engine8("학교")), c.loads ? 1 : 0);
    EXPECT_EQ(Noun(Engine8("국민건강보험공단")), c.loads ? 1 : 0);
  }
  // A missing file, and a failed load after a good one leaves nothing.
  Engine e;
  SetEngineString(&e.options.DicDirPath, (dir.path() + "/absent/").c_str());
  EXPECT_EQ(LoadMainDictionary(&e.options), 1);
  EXPECT_EQ(e.options.statusCode, 11);
  EXPECT_EQ(Noun(Engine8("학교")), 0);
  // One-syllable words are answered without the file, so this one is found even after the failed
  // load.
  EXPECT_EQ(Noun(Engine8("책")), 1);
}

} // namespace
} // namespace qd::hwr::engine
