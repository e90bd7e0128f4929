// The binary Japanese lexicon and the dictionary factory, over lexicons made
// by the test writer.
#include "ja_lexicon_writer.h"
#include "qd_japanese_dictionary.h"
#include "qd_jp_auxiliary_dictionary.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace wi = QD_JapaneseWordInfo;
using WordInfo = QD_Dictionary::WordInfo;

// A null pointer gives an empty string, so a test that must tell missing from empty has to compare
// the pointer itself.
std::u16string U16(const unsigned short* s) {
  std::u16string out;
  while (s && *s) out.push_back(static_cast<char16_t>(*s++));
  return out;
}

// Uses c_str because GetMetadata takes no length and needs the terminating zero. The pointer is
// valid as long as the string is.
const unsigned short* Units(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

// 東, 東京 and 東京都 are prefixes of one another, so one lookup can hit all three. 東京 has two records
// and 東京都 is a compound with parts of 2 and 1 units, which covers both ways a value can grow.
qdtest::JaLexiconWriter SmallLexicon() {
  qdtest::JaLexiconWriter w;
  w.AddWord(u"東", {{0x2, 0x10, 0, 0x4, {}}});
  w.AddWord(u"東京", {{0x2, 0x20, 0, 0, {}}, {0x4, 0, 0, 0, {}}});
  w.AddWord(u"東京都", {{0x2, 0, 0, qdtest::kJaCompound, {2, 1}}});
  w.AddWord(u"アイ", {{0x8, 0, 0, 0, {}}});
  w.AddMetadata(u"!DICT_LABEL", u"small");
  return w;
}

// Takes ownership of what Create returns, which is null on failure; the reason comes back in
// result.
std::unique_ptr<QD_Dictionary> Open(const std::string& path, int& result) {
  return std::unique_ptr<QD_Dictionary>(QD_JapaneseDictionary::Create(path.c_str(), false, result));
}

TEST(JapaneseRook7Dictionary, CopyrightDecidesTheUserFlag) {
  struct Case {
    const char* what;
    std::optional<std::u16string> copyright;
    uint8_t userFlag;
  };
  // The maker's words are searched for inside the text, so they count within a longer notice too.
  // A text that lacks even their last letter, or no text at all, makes the lexicon a user
  // dictionary.
  const Case cases[] = {
      {"maker's text", std::u16string(qdtest::kJaMakerCopyright), 0},
      {"maker's words inside another text", u"(c) 2001 Quendal Technology Inc.", 0},
      {"another text", std::u16string(qdtest::kJaOtherCopyright), 1},
      {"the words cut short", u"Quendal Technolog", 1},
      {"no copyright", std::nullopt, 1},
  };
  qdtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qdtest::JaLexiconWriter w = SmallLexicon();
    w.SetCopyright(c.copyright);
    int result = 0;
    auto dictionary = Open(w.WriteFile(dir, "lex_LE.dic"), result);
    ASSERT_EQ(result, 1);
    ASSERT_NE(dynamic_cast<QD_JapaneseRook7Dictionary*>(dictionary.get()), nullptr);
    const std::u16string text = u"東京都庁";
    WordInfo info[14];
    // Filled with junk first, so a field that the lookup fails to set keeps a wrong value and is
    // noticed.
    for (WordInfo& i : info) i = WordInfo{0, 0, nullptr, 9, 5, 7, 7, 3};
    // Goes in as the number of slots and comes back as the number of hits, which is why it is set
    // again before every later lookup.
    unsigned count = 14;
    ASSERT_TRUE(dictionary->FindAllMatches(Units(text), 4, nullptr, info, count, nullptr));
    ASSERT_EQ(count, 3u);
    // Hits come shortest first, one for each prefix of 東京都庁 that is a word.
    const unsigned lengths[] = {1, 2, 3};
    for (unsigned i = 0; i < count; ++i) {
      EXPECT_EQ(info[i].length, lengths[i]);
      EXPECT_EQ(wi::EngineWord(info[i]), 1);
      EXPECT_EQ(info[i].flag2, c.userFlag);
      EXPECT_EQ(info[i].flag1, 0);
      EXPECT_EQ(info[i].userWord, wi::kPatternNotGiven);
      EXPECT_EQ(wi::DictionaryIndex(info[i]), -1);
    }
    // The values are the records that were written.
    const uint32_t* value = wi::Value(info[1]);
    // A value is a record count, then for each record four words, a part count and the parts. 東京
    // with two records takes 1 + 2 * 5 = 11 words; 東京都 with one record and two parts takes 1 + 5 +
    // 2 = 8.
    EXPECT_EQ(std::vector<uint32_t>(value, value + 11),
              qdtest::JaValueWords({{0x2, 0x20, 0, 0, {}}, {0x4, 0, 0, 0, {}}}));
    value = wi::Value(info[2]);
    EXPECT_EQ(std::vector<uint32_t>(value, value + 8),
              qdtest::JaValueWords({{0x2, 0, 0, qdtest::kJaCompound, {2, 1}}}));
    // With the text limited to three units the exact and the longest match are the same word, so
    // one set of checks serves both.
    for (auto find : {&QD_Dictionary::FindExact, &QD_Dictionary::FindLongest}) {
      WordInfo one{};
      count = 1;
      ASSERT_TRUE((dictionary.get()->*find)(Units(text), 3, nullptr, &one, count, nullptr));
      EXPECT_EQ(count, 1u);
      EXPECT_EQ(one.length, 3u);
      EXPECT_EQ(one.flag2, c.userFlag);
      EXPECT_EQ(wi::EngineWord(one), 1);
    }
  }
}

TEST(JapaneseRook7Dictionary, InputFilterTrimsATrailingMiddleDot) {
  qdtest::TempDir dir;
  int result = 0;
  auto dictionary = Open(SmallLexicon().WriteFile(dir, "lex_LE.dic"), result);
  ASSERT_EQ(result, 1);
  // These characters are skipped during the lookup. In アイ・ the match ends before the dot and has
  // length 2; in ア・イ the dot lies inside it and the length is 3.
  QD_LookupOptions dots;
  const unsigned short middleDots[] = {0x30FB, 0x00B7, 0xFF65};
  dots.AddFilterChars(middleDots, 3);
  const std::u16string text = u"アイ・";
  WordInfo info{};
  unsigned count = 1;
  ASSERT_TRUE(dictionary->FindLongest(Units(text), 3, nullptr, &info, count, &dots));
  EXPECT_EQ(info.length, 2u);
  // Inside the match the dot is skipped and counted.
  const std::u16string inner = u"ア・イ";
  count = 1;
  ASSERT_TRUE(dictionary->FindLongest(Units(inner), 3, nullptr, &info, count, &dots));
  EXPECT_EQ(info.length, 3u);
  count = 1;
  // Without the options the dot is an ordinary character, and since ア alone is no word nothing is
  // found.
  EXPECT_FALSE(dictionary->FindLongest(Units(inner), 3, nullptr, &info, count, nullptr));
}

TEST(JapaneseRook7Dictionary, VersionAndMetadata) {
  qdtest::TempDir dir;
  QD_JapaneseRook7Dictionary dictionary(SmallLexicon().WriteFile(dir, "lex_LE.dic").c_str(), false);
  ASSERT_EQ(dictionary.GetCurErrorState(), 1);
  // Just one value is accepted. Its two neighbours are tried as well, so a check for a minimum or
  // maximum version would fail here.
  for (unsigned v : {0x30304u, 0x30303u, 0x30305u, 0x50502u, 0u, 0x3030400u})
    EXPECT_EQ(dictionary.ValidateVersion(v), v == 0x30304u) << std::hex << v;
  EXPECT_EQ(U16(dictionary.GetMetadata(Units(u"!DICT_LABEL"))), u"small");
  EXPECT_EQ(U16(dictionary.GetMetadata(Units(u"copyright"))), qdtest::kJaMakerCopyright);
  // Compared as a pointer because U16 would turn null into an empty string.
  EXPECT_EQ(dictionary.GetMetadata(Units(u"missing")), nullptr);
  EXPECT_TRUE(dictionary.CheckQuendalCopyright());
}

// The seven words are each a prefix of the next, so a single search meets good and bad values in
// turn. A bad value must cost only its own hit and not end the search.
TEST(JapaneseRook7Dictionary, DropsHitsWhoseValueDoesNotFit) {
  qdtest::TempDir dir;
  qdtest::JaLexiconWriter w;
  w.AddWord(u"a", {{0x2, 0, 0, 0, {}}});
  // Counts that run past the end of the file.
  w.AddRawValue(u"ab", {0xFFFFFFFF, 0x2, 0, 0, 0, 0});
  w.AddRawValue(u"abc", {1, 0x2, 0, 0, 0, 0x7FFFFFFF});
  // 256 part lengths: more than a morpheme can count.
  std::vector<uint32_t> tooMany{1, 0x2, 0, 0, 1, 256};
  // Six words come first: the record count, the four words of the record and the part count. The
  // resize then adds that many part lengths of 1, so the value lies fully inside the file and only
  // the count of 256 can be the reason to drop it.
  tooMany.resize(tooMany.size() + 256, 1);
  w.AddRawValue(u"abcd", tooMany);
  // 255 are fine.
  std::vector<uint32_t> most{1, 0x2, 0, 0, 1, 255};
  most.resize(most.size() + 255, 1);
  w.AddRawValue(u"abcde", most);
  // No value at all.
  w.AddRawValue(u"abcdef", {});
  // A sound word after the bad ones, with two records and no parts, shows that the search carries
  // on past them.
  w.AddRawValue(u"abcdefg", {2, 0x2, 0, 0, 0, 0, 0x4, 0, 0, 0, 0});
  int result = 0;
  auto dictionary = Open(w.WriteFile(dir, "bad_LE.dic"), result);
  ASSERT_EQ(result, 1);
  const std::u16string text = u"abcdefgh";
  WordInfo info[14];
  unsigned count = 14;
  ASSERT_TRUE(dictionary->FindAllMatches(Units(text), 8, nullptr, info, count, nullptr));
  std::vector<unsigned> lengths;
  for (unsigned i = 0; i < count; ++i) lengths.push_back(info[i].length);
  // a, abcde and abcdefg remain of the seven, with the later hits moved up so that no gaps are
  // left among the results.
  EXPECT_EQ(lengths, (std::vector<unsigned>{1, 5, 7}));
  for (const char16_t* bad : {u"ab", u"abc", u"abcd", u"abcdef"}) {
    const std::u16string t = bad;
    WordInfo one{};
    count = 1;
    EXPECT_FALSE(dictionary->FindExact(Units(t), static_cast<unsigned>(t.size()), nullptr, &one,
                                       count, nullptr))
        << t.size();
  }
  // The longest hit is dropped, and nothing shorter stands in for it.
  WordInfo one{};
  count = 1;
  // Four units make abcd the longest hit. Its value is bad, so the lookup fails although the
  // shorter a is a sound word.
  EXPECT_FALSE(dictionary->FindLongest(Units(text), 4, nullptr, &one, count, nullptr));
}

// Create picks the class from the path and the file behind it. An empty or null path gives -51,
// and a file that is missing or cannot be used gives -100.
TEST(JapaneseDictionaryFactory, PicksTheKindFromThePath) {
  qdtest::TempDir dir;
  const std::string binary = SmallLexicon().WriteFile(dir, "main_LE.dic");
  const std::string text = dir.write("user.txt", "ユーザ\n");
  // The first line is valid and the second is not, so one bad line is enough to refuse the whole
  // file.
  const std::string notUtf8 = dir.write("bad.txt", "ok\n\xff\xfe\n");
  struct Case {
    const char* what;
    std::string path;
    int result;
    const char* kind; // null: no dictionary
  };
  const Case cases[] = {
      {"algorithmic", QD_JapaneseDictionary::kAlgorithmicPath, 1, "algorithmic"},
      {"binary", binary, 1, "binary"},
      {"text", text, 1, "text"},
      {"no such file", dir.file("missing.dic"), -100, nullptr},
      {"a directory", dir.path(), -100, nullptr},
      {"empty path", "", -51, nullptr},
      {"a line that is not UTF-8", notUtf8, -100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int result = 0;
    auto dictionary = Open(c.path, result);
    EXPECT_EQ(result, c.result);
    if (!c.kind) {
      EXPECT_EQ(dictionary, nullptr);
      continue;
    }
    ASSERT_NE(dictionary, nullptr);
    // The casts reveal which class was really created. Any further class would show up as "other"
    // and fail the comparison.
    const std::string kind =
        dynamic_cast<QD_JapaneseAlgorithmicDictionary*>(dictionary.get()) ? "algorithmic"
        : dynamic_cast<QD_JapaneseRook7Dictionary*>(dictionary.get())     ? "binary"
        : dynamic_cast<QD_JP_AuxiliaryDictionary*>(dictionary.get())      ? "text"
                                                                          : "other";
    EXPECT_EQ(kind, c.kind);
  }
  int result = 0;
  // Called directly because Open takes a std::string, which cannot carry a null path.
  EXPECT_EQ(QD_JapaneseDictionary::Create(nullptr, false, result), nullptr);
  EXPECT_EQ(result, -51);
}

TEST(JapaneseDictionaryFactory, AlgorithmicPathNeverTouchesTheFileSystem) {
  // A file of that very name in the working directory is not opened.
  qdtest::TempDir dir;
  // The decoy holds a plain word line like the text dictionary above, so opening it by mistake
  // would give a dictionary of another class.
  dir.write(QD_JapaneseDictionary::kAlgorithmicPath, "word\n");
  // With a null buffer getcwd allocates the string itself, so it is freed below.
  char* old = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  int result = 0;
  auto dictionary = Open(QD_JapaneseDictionary::kAlgorithmicPath, result);
  // The working directory belongs to the whole process. It is restored before the checks so that
  // later tests do not run inside the temporary directory.
  EXPECT_EQ(chdir(old), 0);
  free(old);
  EXPECT_EQ(result, 1);
  EXPECT_NE(dynamic_cast<QD_JapaneseAlgorithmicDictionary*>(dictionary.get()), nullptr);
}

} // namespace
