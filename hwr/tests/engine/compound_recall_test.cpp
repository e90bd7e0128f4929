// The compound-noun search on generated nouns: random concatenations of
// nouns of the generated main dictionary, with unknown syllables mixed in,
// and the compounds of libhangul's hanja list (entries that are two or
// three other entries in a row). The bounds of the search hold on all of
// them; how often the best split is the concatenation is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decomposition_fixture.h"
#include "engine/compound_noun.h"
#include "engine/noun_split_search.h"

namespace qd::hwr::engine {
namespace {

using testing::DecompositionEngine;
using testing::EngineOf;
using testing::EucKr;
using testing::Strings;

const char* const kHanjaList = "/usr/share/libhangul/hanja/hanja.txt";

// UTF-8 Hangul syllables take three bytes each.
std::size_t Syllables(const std::string& utf8) { return utf8.size() / 3; }

bool AllHangul(const std::string& utf8) {
  if (utf8.empty() || utf8.size() % 3 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < utf8.size(); i += 3) {
    const unsigned c = (static_cast<unsigned char>(utf8[i]) & 0x0F) << 12 |
                       (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                       (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
    if (c < 0xAC00 || c > 0xD7A3) {
      return false;
    }
  }
  return true;
}

// The nouns of the generated dictionary's word list.
std::set<std::string> DictionaryNouns() {
  std::ifstream in(QD_HWR_TEST_DIC_DIR "/hangul_words.txt");
  std::set<std::string> nouns;
  std::string kind;
  std::string word;
  std::string category;
  while (in >> kind >> word >> category) {
    if (kind == "noun" && AllHangul(word)) {
      nouns.insert(word);
    }
  }
  return nouns;
}

struct Compound {
  std::string word;       // UTF-8
  std::vector<int> parts; // syllables
};

// What the search does with one noun: the bounds that must hold, and
// whether the best split is `expected`.
struct Checker {
  int written = 0;
  int seconds = 0;
  int withheld = 0;

  bool Check(const std::string& euc, const std::vector<int>& expected) {
    const std::string engine = EngineOf(euc);
    SplitAlternative alternatives[kSplitAlternativeSlots];
    const int found = FindNounSplits(engine.c_str(), alternatives, nullptr);
    EXPECT_GE(found, 1);
    EXPECT_LE(found, static_cast<int>(kUsableSplitAlternatives));
    for (int j = 0; j < found; ++j) {
      int sum = 0;
      for (int i = 0; i < alternatives[j].count; ++i) {
        sum += alternatives[j].length[i];
      }
      if (alternatives[j].count != 0) {
        EXPECT_EQ(static_cast<std::size_t>(sum) * 2, engine.size()) << "alternative " << j;
      }
    }
    // Every written split's pieces add up to the noun.
    char out[kCompoundOutputSize];
    int second = 0;
    const int strings = DecomposeCompoundNoun(euc.c_str(), out, &second, 0, nullptr);
    const std::vector<std::string> pieces = Strings(out, strings);
    const int firstCount = second == 100 ? strings : second;
    std::string first;
    std::string other;
    for (int i = 0; i < strings; ++i) {
      (i < firstCount ? first : other) += pieces[static_cast<std::size_t>(i)];
    }
    if (firstCount > 0) {
      ++written;
      EXPECT_EQ(first, euc);
    }
    const bool secondWritten = strings > firstCount;
    if (secondWritten) {
      ++seconds;
      EXPECT_EQ(other, euc);
    }
    // The second split is offered exactly when it has two pieces and the
    // first is empty or it scores at most 20.
    const bool offerable = found >= 2 && alternatives[1].count >= 2 &&
                           (firstCount == 0 || alternatives[1].score <= 20);
    EXPECT_EQ(secondWritten, offerable);
    if (!secondWritten && found >= 2 && alternatives[1].count >= 2) {
      ++withheld;
    }
    return std::vector<int>(alternatives[0].length,
                            alternatives[0].length + alternatives[0].count) == expected;
  }
};

TEST(CompoundRecall, RandomConcatenationsOfDictionaryNouns) {
  DecompositionEngine e;
  const std::set<std::string> all = DictionaryNouns();
  ASSERT_GT(all.size(), 1000u);
  std::vector<std::string> nouns;
  for (const std::string& noun : all) {
    if (Syllables(noun) >= 2 && Syllables(noun) <= 4) {
      nouns.push_back(noun);
    }
  }
  const std::vector<std::string> unknown = {"쀼", "쁠", "쒀", "쓩", "쭁", "쮜", "퀭", "퉤", "휑"};
  std::mt19937 random(95);
  std::vector<Compound> compounds;
  std::vector<bool> plain; // made of 2 to 4 known nouns only
  while (compounds.size() < 3000) {
    const int parts = 2 + static_cast<int>(random() % 7);
    Compound c;
    bool onlyKnown = true;
    for (int p = 0; p < parts; ++p) {
      std::string piece;
      if (random() % 5 == 0) {
        piece = unknown[random() % unknown.size()];
        onlyKnown = false;
      } else {
        piece = nouns[random() % nouns.size()];
      }
      c.word += piece;
      c.parts.push_back(static_cast<int>(Syllables(piece)));
    }
    if (Syllables(c.word) > 27 || Syllables(c.word) < 4) {
      continue;
    }
    compounds.push_back(c);
    plain.push_back(onlyKnown && parts <= 4);
  }
  std::vector<std::string> words;
  for (const Compound& c : compounds) {
    words.push_back(c.word);
  }
  const std::vector<std::string> euc = EucKr(words);
  Checker checker;
  int tried = 0;
  int recalled = 0;
  for (std::size_t i = 0; i < compounds.size(); ++i) {
    SCOPED_TRACE(compounds[i].word);
    const bool best = checker.Check(euc[i], compounds[i].parts);
    if (plain[i]) {
      ++tried;
      recalled += best ? 1 : 0;
    }
  }
  EXPECT_GT(checker.written, 0);
  EXPECT_GT(checker.seconds, 0);
  EXPECT_GT(checker.withheld, 0);
  std::printf(
      "concatenations of 2 to 4 known nouns: %d of %d split into their nouns (recall %.3f)\n",
      recalled, tried, tried > 0 ? static_cast<double>(recalled) / tried : 0.0);
}

TEST(CompoundRecall, HanjaListCompoundsSplitIntoTheirParts) {
  std::ifstream in(kHanjaList);
  ASSERT_TRUE(in) << "missing " << kHanjaList << ": install the Debian package 'libhangul-data'";
  const std::set<std::string> dictionary = DictionaryNouns();
  std::set<std::string> entries;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) {
      continue;
    }
    const std::string reading = line.substr(0, colon);
    if (Syllables(reading) >= 2 && dictionary.count(reading) != 0) {
      entries.insert(reading);
    }
  }
  ASSERT_GT(entries.size(), 1000u);
  // Compounds of four to eight syllables: two or three entries in a row.
  std::vector<Compound> compounds;
  std::size_t seen = 0;
  for (const std::string& word : entries) {
    const std::size_t n = Syllables(word);
    if (n < 4 || n > 8) {
      continue;
    }
    std::vector<int> parts;
    for (std::size_t a = 2; a + 2 <= n && parts.empty(); ++a) {
      const std::string head = word.substr(0, a * 3);
      if (entries.count(head) == 0) {
        continue;
      }
      const std::string tail = word.substr(a * 3);
      if (entries.count(tail) != 0) {
        parts = {static_cast<int>(a), static_cast<int>(n - a)};
        break;
      }
      for (std::size_t b = 2; a + b + 2 <= n; ++b) {
        if (entries.count(tail.substr(0, b * 3)) != 0 && entries.count(tail.substr(b * 3)) != 0) {
          parts = {static_cast<int>(a), static_cast<int>(b), static_cast<int>(n - a - b)};
          break;
        }
      }
    }
    // Every seventh compound, so that the run stays short.
    if (!parts.empty() && seen++ % 7 == 0) {
      compounds.push_back({word, parts});
    }
  }
  ASSERT_GT(compounds.size(), 100u);
  // The compounds themselves are entries of the dictionary: marked as
  // compounds in the user dictionary (category 100, no pattern), they are
  // no longer known as a whole and the search has to find their parts.
  std::vector<testing::UserWord> marks;
  for (const Compound& c : compounds) {
    marks.push_back({c.word, "", 100});
  }
  DecompositionEngine e(marks);
  std::vector<std::string> words;
  for (const Compound& c : compounds) {
    words.push_back(c.word);
  }
  const std::vector<std::string> euc = EucKr(words);
  Checker checker;
  int recalled = 0;
  for (std::size_t i = 0; i < compounds.size(); ++i) {
    SCOPED_TRACE(compounds[i].word);
    recalled += checker.Check(euc[i], compounds[i].parts) ? 1 : 0;
  }
  std::printf("hanja list compounds: %d of %zu split into their parts (recall %.3f)\n", recalled,
              compounds.size(), static_cast<double>(recalled) / compounds.size());
}

} // namespace
} // namespace qd::hwr::engine
