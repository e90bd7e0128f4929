// jov-rma.dic: how each morpheme tag shapes the stored candidate, the
// faulty lines that are skipped and the limits that stop the load, and the
// copy of a stored candidate into a word. Fixtures are EUC-KR files made
// with iconv.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/pre_analysed_words.h"
#include "engine/sentence_record.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

// Per-test fixture: options that point at a temporary directory of their own. The loaded words
// live outside the struct, since the release and lookup calls take no handle, so only one Engine
// may be alive at a time; the tests that need several give each its own block or loop pass.
struct Engine {
  EngineOptions options{};
  qdtest::TempDir dir;
  Engine() {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, (dir.path() + "/").c_str());
  }
  // Drops the shared word table so that the next Engine starts without entries, then frees the
  // strings set in the options. The temporary directory goes last, as members are destroyed after
  // this body.
  ~Engine() {
    ReleasePreAnalysedWords();
    FreeEngineStrings(&options);
  }
  // A copy would run the release and free calls a second time over the same strings.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Writes the UTF-8 text as EUC-KR jov-rma.dic and loads it.
  int Load(const std::string& utf8) {
    dir.write("jov-rma.dic", K(utf8));
    return LoadPreAnalysedWords(&options);
  }
  // Writes the bytes unconverted. The large generated files are plain ASCII, which EUC-KR leaves
  // as it is.
  int LoadBytes(const std::string& bytes) {
    dir.write("jov-rma.dic", bytes);
    return LoadPreAnalysedWords(&options);
  }
};

TEST(PreAnalysedWords, EachTagShapesTheCandidate) {
  struct Case {
    const char* line;
    int pattern;
    char tag;
    int category;
    const char* josa;
    const char* eomi;
    const char* auxiliary;
    // Set by c and t morphemes: 이 c gives 1 and 스럽 t gives 4.
    int copulaCode;
    int suffixCode;
    // One number for the whole f morpheme: 았 gives 4 and 시었었겠 gives 15.
    int prefinal;
  };
  // Keys ascend in the file in the order of the table.
  const Case cases[] = {
      {"가다 가 I 다 e", 11, 'V', 14, "", "다", "", 0, 0, 0},
      {"가서는 가 I 서 e 는 j", 12, 'V', 14, "는", "서", "", 0, 0, 0},
      {"가셨었겠다 가 I 시었었겠 f 다 e", 11, 'V', 14, "", "다", "", 0, 0, 15},
      {"가았다 가 I 았 f 다 e", 11, 'V', 14, "", "다", "", 0, 0, 4},
      {"가이다 가 I 이 c 다 e", 13, 'V', 14, "", "다", "", 1, 0, 0},
      {"가지고 가 I 어 e 지 W", 14, 'V', 14, "", "어", "지", 0, 0, 0},
      {"가지고는 가 I 어 e 지 W 는 j", 15, 'V', 14, "는", "어", "지", 0, 0, 0},
      {"그냥은 그냥 B 은 j", 22, 'Z', 94, "은", "", "", 0, 0, 0},
      {"그냥이 그냥 B", 21, 'Z', 94, "", "", "", 0, 0, 0},
      {"학교 학교 N", 1, 'N', 1, "", "", "", 0, 0, 0},
      {"학교다 학교 N 다 e", 3, 'N', 1, "", "다", "", 0, 0, 0},
      {"학교들 학교 N 들 s", 1, 'N', 1, "", "", "", 0, 1, 0},
      {"학교스럽다 학교 N 스럽 t 다 e", 3, 'N', 1, "", "다", "", 4, 0, 0},
      {"학교에서 학교 N 에서 j", 2, 'N', 1, "에서", "", "", 0, 0, 0},
      {"학교에서다 학교 N 에서 j 이 c", 6, 'N', 1, "에서", "", "", 1, 0, 0},
      {"학교여서 학교 N 여서 e 만 j", 4, 'N', 1, "만", "여서", "", 0, 0, 0},
      {"학교였지 학교 N 지 e 하 W", 5, 'N', 1, "", "지", "하", 0, 0, 0},
  };
  // The leading comment and blank line must neither count as entries nor set a status.
  std::string file = "; pre-analysed words\n\n";
  for (const Case& c : cases) {
    file += std::string(c.line) + "\n";
  }
  Engine e;
  ASSERT_EQ(e.Load(file), 0);
  EXPECT_EQ(e.options.statusCode, 0) << e.options.statusText;
  EXPECT_EQ(PreAnalysedWordCount(), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find(' '));
    // The file is EUC-KR, but keys and stored fields are in the engine's own encoding, hence E
    // here and K in Load.
    const WordCandidate* stored = FindPreAnalysedWord(E(key).c_str());
    ASSERT_NE(stored, nullptr) << c.line;
    // The stem is the text between the first and second space. For 학교에서 the key takes 12 UTF-8
    // bytes and the second space is at 19, which leaves 19 - 12 - 1 = 6 bytes, 학교.
    const std::string stem =
        line.substr(key.size() + 1, line.find(' ', key.size() + 1) - key.size() - 1);
    EXPECT_EQ(std::string(stored->stem), E(stem)) << c.line;
    EXPECT_EQ(stored->pattern, c.pattern) << c.line;
    EXPECT_EQ(stored->tag, c.tag) << c.line;
    EXPECT_EQ(stored->subtag, c.tag) << c.line;
    EXPECT_EQ(stored->category, c.category) << c.line;
    EXPECT_EQ(std::string(stored->josa), E(c.josa)) << c.line;
    EXPECT_EQ(std::string(stored->eomi), E(c.eomi)) << c.line;
    EXPECT_EQ(std::string(stored->auxiliary), E(c.auxiliary)) << c.line;
    EXPECT_EQ(stored->copulaCode, c.copulaCode) << c.line;
    EXPECT_EQ(stored->suffixCode, c.suffixCode) << c.line;
    EXPECT_EQ(stored->prefinal, c.prefinal) << c.line;
  }
  // Only a whole key matches: 학 and 학교에 are mere beginnings of stored keys.
  EXPECT_EQ(FindPreAnalysedWord(E("학").c_str()), nullptr);
  EXPECT_EQ(FindPreAnalysedWord(E("학교에").c_str()), nullptr);
  EXPECT_EQ(FindPreAnalysedWord(""), nullptr);
}

// Tabs, brackets, commas and plus signs part the fields just as spaces do, and a run such as the
// closing bracket and space yields no empty field. The carriage return must not cling to the tag
// j, or the status would not stay 0.
TEST(PreAnalysedWords, TheFileSeparators) {
  Engine e;
  ASSERT_EQ(e.Load("학교에서\t학교(N(에서+j\r\n학교와 <학교,N> 와 j\n"), 0);
  EXPECT_EQ(e.options.statusCode, 0);
  const WordCandidate* first = FindPreAnalysedWord(E("학교에서").c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first->josa), E("에서"));
  ASSERT_NE(FindPreAnalysedWord(E("학교와").c_str()), nullptr);
}

// Each faulty line stands between two good ones, so a count of 2 shows that it alone was dropped.
// The key 가 of the first case sorts before 가가, yet the unknown category is what must be reported,
// not the key order.
TEST(PreAnalysedWords, FaultyLinesAreSkipped) {
  // Fifteen syllables of two bytes each make 30 bytes, too many for the josa field.
  std::string longJosa;
  for (int i = 0; i < 15; ++i) {
    longJosa += "으";
  }
  const struct {
    std::string line;
    int status;
  } cases[] = {
      {"가 가 XYZ", kStatusUnknownCategory},
      {"나", kStatusUnknownCategory},
      {"다 다 N 먹 s", kStatusNoSuffix},
      {"라 라 N 먹 t", kStatusNoCopulaForm},
      {"마 마 I 먹 f", kStatusNoPrefinal},
      {"바 바 I 다 ee", kStatusBadTag},
      {"사 사 I 다 x", kStatusBadTag},
      {"아 아 I 다", kStatusBadTag},
      // Morphemes longer than their fields.
      {"자 자 N " + longJosa + " j", kStatusBadTag},
      {"차 차 I 었겠습니다마는요 e", kStatusBadTag},
      {"카 카 I 다 e 하시었 W", kStatusBadTag},
      {std::string(600, 'z'), kStatusBadTag},
  };
  for (const auto& c : cases) {
    Engine e;
    const std::string file = "가가 가 N\n" + c.line + "\n하하 하 N\n";
    ASSERT_EQ(e.Load(file), 0) << c.line;
    EXPECT_EQ(e.options.statusCode, c.status) << c.line;
    // The status text quotes the line in the file's encoding, so the cut at 54 counts EUC-KR
    // bytes: the line of 600 letters shows 54 of them, the others appear whole.
    const std::string shown = K(c.line).substr(0, 54);
    EXPECT_EQ(std::string(e.options.statusText), shown) << c.line;
    EXPECT_EQ(PreAnalysedWordCount(), 2) << c.line;
    EXPECT_NE(FindPreAnalysedWord(E("하하").c_str()), nullptr) << "the next line still loads";
    EXPECT_LT(std::strlen(e.options.statusText), sizeof e.options.statusText);
  }
}

// Unlike a faulty line, a key out of order or a full store ends the load. The call still returns 0
// and the entries read so far stay usable; only the status tells. A missing file returns 1.
TEST(PreAnalysedWords, LoadingStops) {
  {
    Engine e;
    // 나 sorts before 다, so reading ends at the third line. 라 would be in order again but must not
    // be found.
    ASSERT_EQ(e.Load("가 가 N\n다 다 N\n나 나 N\n라 라 N\n"), 0);
    EXPECT_EQ(e.options.statusCode, kStatusKeyOutOfOrder);
    EXPECT_EQ(std::string(e.options.statusText), K("나 나 N"));
    EXPECT_EQ(PreAnalysedWordCount(), 2);
    EXPECT_NE(FindPreAnalysedWord(E("가").c_str()), nullptr);
    EXPECT_NE(FindPreAnalysedWord(E("다").c_str()), nullptr);
    EXPECT_EQ(FindPreAnalysedWord(E("라").c_str()), nullptr);
  }
  {
    Engine e;
    // Keys must strictly ascend, so an equal key counts as out of order too.
    ASSERT_EQ(e.Load("가 가 N\n가 가 I\n"), 0);
    EXPECT_EQ(e.options.statusCode, kStatusKeyOutOfOrder) << "a key twice";
  }
  {
    std::string file;
    char line[32];
    for (int i = 0; i < kMaxPreAnalysedWords + 2; ++i) {
      // The zero padding keeps the keys ascending as text; without it k10 would sort before k9 and
      // stop the load early.
      std::snprintf(line, sizeof line, "k%05d x N\n", i);
      file += line;
    }
    Engine e;
    ASSERT_EQ(e.LoadBytes(file), 0);
    EXPECT_EQ(e.options.statusCode, kStatusPreAnalysedFull);
    EXPECT_EQ(PreAnalysedWordCount(), kMaxPreAnalysedWords);
    // Numbering starts at 0, so k04998 is the 4,999th key and the last one kept.
    EXPECT_NE(FindPreAnalysedWord("k04998"), nullptr);
    EXPECT_EQ(FindPreAnalysedWord("k04999"), nullptr);
  }
  {
    // Keys of 38 bytes take 39 bytes of the pool each: the 1,026th would
    // reach 40,000.
    std::string file;
    char line[64];
    for (int i = 0; i < 1100; ++i) {
      std::snprintf(line, sizeof line, "k%037d x N\n", i);
      file += line;
    }
    Engine e;
    ASSERT_EQ(e.LoadBytes(file), 0);
    EXPECT_EQ(e.options.statusCode, kStatusKeyPoolFull);
    // 1,025 keys take 1,025 x 39 = 39,975 bytes; one more would need 40,014. The pool therefore
    // fills long before the limit on the number of words.
    EXPECT_EQ(PreAnalysedWordCount(), 1025);
  }
  {
    Engine e;
    // Nothing was written to the directory, so there is no file to open.
    EXPECT_EQ(LoadPreAnalysedWords(&e.options), 1);
    EXPECT_EQ(e.options.statusCode, kStatusPreAnalysedMissing);
  }
}

// Covers an empty record, a partly filled one, one with a single free slot and a full one.
TEST(PreAnalysedWords, AddPreAnalysedCandidate) {
  Engine e;
  ASSERT_EQ(e.Load("학교에서 학교 N 에서 j\n"), 0);
  const std::string word = E("학교에서");
  for (const int before : {0, 3, MaxWordCandidates - 1, MaxWordCandidates}) {
    WordRecord record{};
    record.candidateCount = before;
    // Marks every slot with values the stored candidate does not have, so the 0 and 1 expected
    // below prove that the copy replaced them.
    for (WordCandidate& c : record.candidates) {
      c.cost = 7;
      c.selectHint = 4;
    }
    ASSERT_EQ(AddPreAnalysedCandidate(word.c_str(), &record), 1);
    // A full record loses its last candidate to the stored one, and the count stays at
    // MaxWordCandidates instead of growing past the array.
    const int slot = before < MaxWordCandidates ? before : MaxWordCandidates - 1;
    EXPECT_EQ(record.candidateCount, slot + 1) << before;
    EXPECT_EQ(record.WordStatus, 'S') << before;
    const WordCandidate& c = record.candidates[slot];
    EXPECT_EQ(std::string(c.stem), E("학교")) << before;
    EXPECT_EQ(std::string(c.josa), E("에서")) << before;
    EXPECT_EQ(c.pattern, 2) << before;
    EXPECT_EQ(c.category, 1) << before;
    EXPECT_EQ(c.selectHint, 1) << before;
    EXPECT_EQ(c.cost, 0) << before;
  }
  // 학교 is the stem of the entry but not its key, so nothing is added and the record stays
  // untouched.
  WordRecord other{};
  EXPECT_EQ(AddPreAnalysedCandidate(E("학교").c_str(), &other), 0);
  EXPECT_EQ(other.candidateCount, 0);
  EXPECT_EQ(other.WordStatus, 0);
}

} // namespace
} // namespace qd::hwr::engine
