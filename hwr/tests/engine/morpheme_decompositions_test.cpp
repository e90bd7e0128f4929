// The particle and ending decomposition tables, their lookups and their
// attachment to the selected candidates. Keys and expected texts are
// encoded by iconv from the checked-in key lists, never by the generator.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/morpheme_decomposition_tables.h"
#include "engine/morpheme_decompositions.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

const std::string kDataDir = QD_HWR_DATA_DIR "/";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Utf8(const std::string& eucKr) {
  std::string out;
  qdtest::RunReference({"iconv", "-f", "EUC-KR", "-t", "UTF-8"}, "libc-bin", eucKr, &out);
  return out;
}

std::string Text(const char* text) { return text == nullptr ? "(none)" : text; }

void Put(const std::string& text, char* field, std::size_t capacity) {
  ASSERT_LT(text.size(), capacity);
  std::memcpy(field, text.c_str(), text.size() + 1);
}

TEST(MorphemeDecompositions, TellingEntries) {
  struct Case {
    bool ending;
    const char* key;
    const char* decomposition;
  };
  const std::vector<Case> cases = {
      {true, "ㄴ", "1C*은"},
      {true, "ㄴ가라는", "0A은가 A라 C*는"},
      {true, "지조차", "0B*지 3조차"},
      {true, "아야겠다", "0B어야 E겠 A*다"},
      {true, "려면요", "0B으려 B*으면 3요"},
      {true, "기", "1D*기"},
      {true, "래", "1B라고 A*어"},
      {true, "ㅂ니다", "1A*습니다"},
      {false, "가", "11이"},
      {false, "를", "11을"},
      {false, "로", "11으로"},
      {false, "ㄴ", "03은"},
      {false, "까지라고는", "03까지 2이라고 3은"},
      {false, "한테처럼조차도", "01한테 1처럼 3조차 3도"},
  };
  for (const Case& c : cases) {
    const std::string key = K(c.key);
    const char* found =
        c.ending ? LookupEomiDecomposition(key.c_str()) : LookupJosaDecomposition(key.c_str());
    ASSERT_NE(found, nullptr) << c.key;
    EXPECT_EQ(Utf8(found), c.decomposition) << c.key;
  }
}

struct TableCase {
  const char* name;
  const DecompositionEntry* table;
  int count;
  const char* keyFile;
  std::size_t keyBytes;
  std::size_t decompositionBytes;
  const char* classes;
  bool ending;
  const char* (*lookup)(const char*);
};

// Every entry of both tables: exactly the listed keys, sorted as unsigned
// bytes and found by the lookup; texts inside their lengths; one head per
// ending, of the listed class, and none in a particle; each component a
// class character and canonical Hangul text (no lone jamo left).
TEST(MorphemeDecompositions, TablesHoldTheKeysInTheirForm) {
  std::map<std::string, std::string> headClass;
  for (const std::string& line : Lines(ReadFile(kDataDir + "ending_head_classes.txt"))) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos);
    headClass[line.substr(0, tab)] = line.substr(tab + 1);
  }
  const std::vector<TableCase> tables = {
      {"ending", EomiDecompositionTable, kEomiDecompositionCount, "ending_keys.txt", 14, 25,
       "ABCDE123", true, LookupEomiDecomposition},
      {"particle", JosaDecompositionTable, kJosaDecompositionCount, "particle_keys.txt", 22, 32,
       "123", false, LookupJosaDecomposition},
  };
  for (const TableCase& t : tables) {
    SCOPED_TRACE(t.name);
    const std::string utf8Keys = ReadFile(kDataDir + t.keyFile);
    const std::vector<std::string> listed = Lines(utf8Keys);
    const std::vector<std::string> encoded = Lines(K(utf8Keys));
    ASSERT_EQ(encoded.size(), listed.size());
    ASSERT_EQ(static_cast<int>(listed.size()), t.count);
    std::map<std::string, std::string> utf8Of;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      utf8Of[encoded[i]] = listed[i];
    }

    std::set<std::string> keys;
    std::string decompositions;
    int digitOne = 0;
    for (int i = 0; i < t.count; ++i) {
      const DecompositionEntry& entry = t.table[i];
      const std::string key = entry.key;
      const std::string text = entry.decomposition;
      keys.insert(key);
      if (i > 0) {
        EXPECT_LT(std::strcmp(t.table[i - 1].key, entry.key), 0) << "entry " << i;
      }
      EXPECT_LE(key.size(), t.keyBytes) << utf8Of[key];
      EXPECT_LE(text.size(), t.decompositionBytes) << utf8Of[key];
      EXPECT_EQ(t.lookup(entry.key), entry.decomposition) << utf8Of[key];
      ASSERT_GE(text.size(), 3u);
      EXPECT_TRUE(text[0] == '0' || text[0] == '1') << utf8Of[key];
      digitOne += text[0] == '1';
      const std::size_t star = text.find('*');
      if (t.ending) {
        ASSERT_NE(star, std::string::npos) << utf8Of[key];
        EXPECT_EQ(text.find('*', star + 1), std::string::npos) << utf8Of[key];
        EXPECT_EQ(std::string(1, text[star - 1]), headClass[utf8Of[key]]) << utf8Of[key];
      } else {
        EXPECT_EQ(star, std::string::npos) << utf8Of[key];
      }
      decompositions += text.substr(1) + "\n";
    }
    EXPECT_EQ(keys, std::set<std::string>(encoded.begin(), encoded.end()));
    std::cout << t.name << ": " << digitOne << " entries with the leading digit 1\n";

    // Decoded by iconv: components separated by single spaces, each a
    // class character, an optional asterisk and Hangul syllables.
    const std::vector<std::string> decoded = Lines(Utf8(decompositions));
    ASSERT_EQ(static_cast<int>(decoded.size()), t.count);
    for (const std::string& line : decoded) {
      std::istringstream parts(line);
      std::string part;
      std::size_t joined = 0;
      while (std::getline(parts, part, ' ')) {
        joined += part.size() + 1;
        ASSERT_GE(part.size(), 4u) << line;
        EXPECT_NE(std::strchr(t.classes, part[0]), nullptr) << line;
        std::size_t at = part[1] == '*' ? 2 : 1;
        EXPECT_EQ((part.size() - at) % 3, 0u) << line;
        for (; at + 2 < part.size(); at += 3) {
          const auto lead = static_cast<unsigned char>(part[at]);
          const unsigned cp = (lead & 0x0F) << 12 |
                              (static_cast<unsigned char>(part[at + 1]) & 0x3F) << 6 |
                              (static_cast<unsigned char>(part[at + 2]) & 0x3F);
          EXPECT_TRUE(lead >= 0xE0 && cp >= 0xAC00 && cp <= 0xD7A3) << line;
        }
      }
      EXPECT_EQ(joined, line.size() + 1) << line; // no doubled or trailing space
    }
  }
}

TEST(MorphemeDecompositions, LookupsFindExactKeysOnly) {
  struct Case {
    bool ending;
    std::string text;
  };
  const std::vector<Case> misses = {
      {false, K("까지까지")},           // a sequence the table lacks
      {false, K("을를")},               //
      {false, K("까지라고는") + "x"},   // a key with a byte more
      {false, K("한테처럼조차")},       // not every prefix of a key is one
      {false, ""},                      //
      {true, K("습니다요요")},          //
      {true, K("ㅂ니다").substr(0, 1)}, // a cut lead byte
      {true, "A*"},                     //
  };
  for (const Case& c : misses) {
    EXPECT_EQ(c.ending ? LookupEomiDecomposition(c.text.c_str())
                       : LookupJosaDecomposition(c.text.c_str()),
              nullptr)
        << c.text;
  }
  EXPECT_EQ(LookupEomiDecomposition(nullptr), nullptr);
  EXPECT_EQ(LookupJosaDecomposition(nullptr), nullptr);
  // The first and last keys of each table are found as well.
  for (const auto* table : {EomiDecompositionTable, JosaDecompositionTable}) {
    const int count =
        table == EomiDecompositionTable ? kEomiDecompositionCount : kJosaDecompositionCount;
    const auto lookup =
        table == EomiDecompositionTable ? LookupEomiDecomposition : LookupJosaDecomposition;
    EXPECT_EQ(lookup(table[0].key), table[0].decomposition);
    EXPECT_EQ(lookup(table[count - 1].key), table[count - 1].decomposition);
  }
}

// Engine text is no EUC-KR, but its bytes can spell an EUC-KR key: of all
// the keys written in the engine's code, the ending and particle 이 spell
// the ending 래. So engine text must not be looked up at all.
TEST(MorphemeDecompositions, EngineTextCanSpellAnotherKey) {
  std::set<std::string> spelled;
  for (const char* file : {"ending_keys.txt", "particle_keys.txt"}) {
    const std::string utf8 = ReadFile(kDataDir + file);
    const std::vector<std::string> listed = Lines(utf8);
    const std::vector<std::string> engine = Lines(E(utf8));
    ASSERT_EQ(engine.size(), listed.size());
    for (std::size_t i = 0; i < engine.size(); ++i) {
      if (LookupEomiDecomposition(engine[i].c_str()) != nullptr) {
        spelled.insert("ending " + listed[i]);
      }
      if (LookupJosaDecomposition(engine[i].c_str()) != nullptr) {
        spelled.insert("particle " + listed[i]);
      }
    }
  }
  EXPECT_EQ(spelled, std::set<std::string>{"ending 이"});
  EXPECT_EQ(E("이"), K("래"));
}

// The process-wide options the attachment reads, recorded afresh with
// their defaults by each case that attaches; the record outlives every
// case, so none reads one gone out of scope.
EngineOptions& DefaultOptions() {
  static EngineOptions record{};
  EngineOptionsDefaults(&record);
  return record;
}

// With engine-text output nothing is attached, though 이 spells a key;
// with EUC-KR output (the default) the same candidates in EUC-KR find
// their entries.
TEST(MorphemeDecompositions, EngineTextOutputAttachesNothing) {
  EngineOptions& options = DefaultOptions();
  ASSERT_EQ(options.HangulCodeOutput, 1);
  for (const int output : {0, 1}) {
    options.HangulCodeOutput = static_cast<std::uint8_t>(output);
    const auto text = output == 1 ? K : E;
    WordRecord word{};
    word.candidateCount = 1;
    word.selectedCount = 1;
    Put(text("를"), word.candidates[0].josa, kJosaCapacity);
    Put(text("이"), word.candidates[0].eomi, kEomiCapacity);
    AttachDecompositions(&word);
    if (output == 0) {
      EXPECT_EQ(word.candidates[0].josaDecomposition, nullptr);
      EXPECT_EQ(word.candidates[0].eomiDecomposition, nullptr);
    } else {
      EXPECT_EQ(Utf8(Text(word.candidates[0].josaDecomposition)), "11을");
      ASSERT_NE(word.candidates[0].eomiDecomposition, nullptr);
      EXPECT_NE(std::strstr(word.candidates[0].eomiDecomposition, "A*"), nullptr);
    }
  }
}

TEST(MorphemeDecompositions, AttachTouchesOnlySelectedCandidates) {
  DefaultOptions();
  const char* const kUnset = "unset";
  WordRecord word{};
  word.candidateCount = 4;
  for (WordCandidate& candidate : word.candidates) {
    candidate.josaDecomposition = kUnset;
    candidate.eomiDecomposition = kUnset;
  }
  // Selected: 2 (를, no ending), 0 (a particle run that is no key, ㅂ니다),
  // 3 (engine text). Not selected: 1.
  Put(K("를"), word.candidates[2].josa, kJosaCapacity);
  Put(K("까지까지"), word.candidates[0].josa, kJosaCapacity);
  Put(K("ㅂ니다"), word.candidates[0].eomi, kEomiCapacity);
  Put(E("를"), word.candidates[3].josa, kJosaCapacity);
  Put(E("ㅂ니다"), word.candidates[3].eomi, kEomiCapacity);
  Put(K("를"), word.candidates[1].josa, kJosaCapacity);
  Put(K("다"), word.candidates[1].eomi, kEomiCapacity);
  word.selectedCount = 3;
  word.order[0] = 2;
  word.order[1] = 0;
  word.order[2] = 3;
  word.order[3] = 1;

  AttachDecompositions(&word);
  EXPECT_EQ(Utf8(Text(word.candidates[2].josaDecomposition)), "11을");
  EXPECT_EQ(word.candidates[2].eomiDecomposition, kUnset); // empty ending: unchanged
  EXPECT_EQ(word.candidates[0].josaDecomposition, nullptr);
  EXPECT_EQ(Utf8(Text(word.candidates[0].eomiDecomposition)), "1A*습니다");
  EXPECT_EQ(word.candidates[3].josaDecomposition, nullptr);
  EXPECT_EQ(word.candidates[3].eomiDecomposition, nullptr);
  EXPECT_EQ(word.candidates[1].josaDecomposition, kUnset);
  EXPECT_EQ(word.candidates[1].eomiDecomposition, kUnset);

  // Order entries past the candidates and counts past the record are
  // passed over.
  WordRecord odd{};
  odd.candidateCount = 1;
  odd.selectedCount = 200;
  for (auto& index : odd.order) {
    index = 9;
  }
  odd.order[0] = 0;
  Put(K("로"), odd.candidates[0].josa, kJosaCapacity);
  odd.candidates[9].josaDecomposition = kUnset;
  Put(K("로"), odd.candidates[9].josa, kJosaCapacity);
  AttachDecompositions(&odd);
  EXPECT_EQ(Utf8(Text(odd.candidates[0].josaDecomposition)), "11으로");
  EXPECT_EQ(odd.candidates[9].josaDecomposition, kUnset);
}

// From word analysis through the conversion to EUC-KR: the candidate that
// reads the word as stem + particle or stem + ending finds its entry.
TEST(MorphemeDecompositions, AnalysedWordsConvertedToEucKrFindTheirEntries) {
  struct Case {
    const char* word;
    const char* stem;
    bool ending;
    const char* decomposition;
  };
  const std::vector<Case> cases = {
      {"학교를", "학교", false, "11을"},
      {"책까지라고는", "책", false, "03까지 2이라고 3은"},
      {"먹는다", "먹", true, "1A*는다"},
  };
  EngineOptions& options = DefaultOptions();
  for (const Case& c : cases) {
    WordRecord word{};
    const std::string text = E(c.word);
    std::strncpy(word.text, text.c_str(), kWordTextBytes);
    AnalyseHangulWord(text.c_str(), &word, &options);
    ASSERT_GT(word.candidateCount, 0) << c.word;
    word.selectedCount = static_cast<std::uint8_t>(word.candidateCount);
    for (int i = 0; i < word.candidateCount; ++i) {
      word.order[i] = static_cast<std::uint8_t>(i);
      CombinationToEucKrInPlace(word.candidates[i].stem);
      CombinationToEucKrInPlace(word.candidates[i].josa);
      CombinationToEucKrInPlace(word.candidates[i].eomi);
    }
    AttachDecompositions(&word);
    bool found = false;
    for (int i = 0; i < word.candidateCount; ++i) {
      const WordCandidate& candidate = word.candidates[i];
      const char* attached = c.ending ? candidate.eomiDecomposition : candidate.josaDecomposition;
      if (Utf8(candidate.stem) == c.stem && attached != nullptr &&
          Utf8(attached) == c.decomposition) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.word;
  }
}

} // namespace
} // namespace qd::hwr::engine
