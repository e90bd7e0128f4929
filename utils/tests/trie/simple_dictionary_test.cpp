// Simple dictionaries: tab-separated lexicons with parts of speech built
// into trie dictionary files, reopened, and checked against a brute-force
// oracle of the lexicon; part-of-speech bits of repeated words combine.
#include "qd_simple_dictionary.h"
#include "qd_xwchar.h"
#include "temp_dir.h"
#include "trie/trie_oracle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

using trietest::Oracle;

// Writes small lexicons as text, turns them into dictionary files with QD_SimpleDictionary::Build,
// reopens those with Create and compares the lookups with expected part-of-speech bits. A lexicon
// line holds an id, a word and a part of speech, and the bits of lines with the same word are ORed
// together. Failing builds and opens are checked through their return values. One test leaves out
// the dictionary and reads lexicon lines straight from the data source.
std::string Utf8(const std::u16string& s) {
  // Four bytes a unit is more than enough: a single unit needs at most 3 in UTF-8 and a surrogate
  // pair 4 for its two units. The spare byte keeps the buffer non-empty for an empty string.
  std::string out(s.size() * 4 + 1, '\0');
  out.resize(qd_xutf16toutf8_lengths(
      &out[0], out.size(), reinterpret_cast<const unsigned short*>(s.data()), s.size(), nullptr));
  return out;
}

std::unique_ptr<QD_SimpleDictionary> Open(const std::string& path) {
  int result = 0;
  std::unique_ptr<QD_SimpleDictionary> d(QD_SimpleDictionary::Create(path.c_str(), result));
  // The result code and the pointer must agree: 1 with a dictionary, -1 with null.
  EXPECT_EQ(result, d ? 1 : -1);
  return d;
}

// Returns 0 for a word that is not found, which no stored word in these tests has as its bits.
QD_SimpleDictionary::POS_Bits Lookup(const QD_SimpleDictionary& d, const std::u16string& word) {
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!d.FindExact(trietest::Units(word), static_cast<unsigned>(word.size()), nullptr, &info, count,
                   nullptr))
    return 0;
  EXPECT_EQ(info.format, 4u);
  return QD_SimpleDictionary::GetPOS(info);
}

TEST(SimpleDictionary, RandomLexiconAnswersLikeTheOracle) {
  qdtest::TempDir dir;
  const char* names[] = {"noun", "verb", "punctuation", "adjective", "Noun", ""};
  // Paired with names by index. Names are case-sensitive, so "Noun" gets 8 like "adjective" and an
  // empty name.
  const unsigned bits[] = {1, 2, 4, 8, 8, 8};
  const auto words = trietest::RandomWords(5, 2500, 8);
  std::mt19937 rng(17);
  // Starts with a UTF-8 byte order mark, which must not keep the comment line after it from being
  // recognised.
  std::string lexicon = "\xEF\xBB\xBF# a comment, then a blank line\n\n";
  std::map<std::u16string, uint32_t> expected;
  for (size_t i = 0; i < words.size(); ++i) {
    const size_t k = rng() % 6;
    // Odd entries end in CRLF. If the carriage return stayed in the field, "noun" would no longer
    // match and would give 8 instead of 1.
    lexicon +=
        std::to_string(i) + "\t" + Utf8(words[i]) + "\t" + names[k] + (i % 2 ? "\r\n" : "\n");
    // RandomWords can repeat a word, and Oracle::Add keeps only the first value, so the bits are
    // merged before the oracle is filled.
    expected[words[i]] |= bits[k];
  }
  const std::string lexicon_path = dir.write("lex.txt", lexicon);
  for (bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered);
    const std::string out = dir.file(enciphered ? "e.dic" : "p.dic");
    ASSERT_TRUE(QD_SimpleDictionary::Build(lexicon_path.c_str(), out.c_str(), enciphered, "SIMP"));
    auto d = Open(out);
    ASSERT_TRUE(d);
    Oracle oracle;
    for (const auto& [w, b] : expected) oracle.Add(w, b);
    for (const auto& [w, b] : expected) {
      trietest::ExpectLikeOracle(*d, oracle, w, nullptr, u"");
      trietest::ExpectLikeOracle(*d, oracle, w + u"\u0436z", nullptr, u"");
    }
    // Four bytes without a terminator, so the string below is built with an explicit length.
    char type[4];
    d->GetType(type);
    EXPECT_EQ(std::string(type, 4), "SIMP");
  }
}

TEST(SimpleDictionary, PartsOfSpeech) {
  qdtest::TempDir dir;
  const std::string lexicon =
      "1\tdog\tnoun\n"
      "2\tdog\tverb\n"
      "3\tRun\tNoun\n"
      "4\tcomma\tpunctuation\n"
      "5\tcomma\tpunctuation\n"
      "6\ttwo\n"
      "7\tnouns\tnoun \n"
      "8\n"
      "9\t\\u00e9t\\u00e9\tnoun\n";
  const std::string out = dir.file("s.dic");
  ASSERT_TRUE(QD_SimpleDictionary::Build(dir.write("lex.txt", lexicon).c_str(), out.c_str(), false,
                                         nullptr));
  auto d = Open(out);
  ASSERT_TRUE(d);
  struct Case {
    std::u16string word;
    unsigned bits;
  } cases[] = {{u"dog", 3},   {u"Run", 8}, {u"comma", 4},        {u"two", 8},
               {u"nouns", 8}, {u"do", 0},  {u"\u00e9t\u00e9", 1}};
  for (const Case& c : cases) EXPECT_EQ(Lookup(*d, c.word), c.bits) << Utf8(c.word);
}

TEST(SimpleDictionary, FailuresAreReported) {
  qdtest::TempDir dir;
  const std::string good = dir.write("good.txt", "1\tword\tnoun\n");
  // 0xC3 needs a continuation byte, and a space is not one. The first line is valid, so this shows
  // that one bad line fails the whole build.
  const std::string bad_utf8 = dir.write("bad.txt", "1\tword\tnoun\n2\t\xC3 x\tverb\n");
  const std::string bad_escape = dir.write("esc.txt", "1\t\\u00g1\tnoun\n");
  const std::string out = dir.file("o.dic");
  struct Case {
    const char* name;
    std::string lexicon, output;
  } cases[] = {
      {"missing lexicon", dir.file("missing.txt"), out},
      {"invalid UTF-8", bad_utf8, out},
      {"bad escape", bad_escape, out},
      {"output directory missing", good, dir.file("none/o.dic")},
      {"output is a directory", good, dir.path()},
      {"output device full", good, "/dev/full"},
  };
  for (const Case& c : cases) {
    // Writes to /dev/full fail for lack of space; the case is skipped where the device is missing
    // or not writable.
    if (c.output == "/dev/full" && access("/dev/full", W_OK) != 0) continue;
    EXPECT_FALSE(QD_SimpleDictionary::Build(c.lexicon.c_str(), c.output.c_str(), false, nullptr))
        << c.name;
  }
  EXPECT_TRUE(QD_SimpleDictionary::Build(good.c_str(), out.c_str(), false, nullptr));
  EXPECT_TRUE(Open(out));
  EXPECT_FALSE(Open(dir.file("missing.dic")));
  EXPECT_FALSE(Open(good)); // not a dictionary
}

TEST(SimpleDictionary, LexicalDataSourceReadsLines) {
  qdtest::TempDir dir;
  EXPECT_THROW(GetLexicalDataSource(dir.file("missing").c_str()), QD_FileSystemException);
  std::unique_ptr<QD_LexicalDataSource> source(
      GetLexicalDataSource(dir.write("l.txt", "# c\nx\tab\tverb\n\n").c_str()));
  // The caller owns each entry that Next returns. The comment line is passed over, so the first
  // entry is "ab".
  std::unique_ptr<QD_LexicalDataEntry> entry(source->Next());
  ASSERT_TRUE(entry);
  unsigned short units[8];
  QD_Char16Buf lemma(units, 8);
  entry->GetLemma(lemma);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(units), lemma.length), u"ab");
  // The cast relies on this source producing QD_DictionaryTestLDE entries; "verb" encodes as 2.
  EXPECT_EQ(static_cast<QD_DictionaryTestLDE*>(entry.get())->EncodePOS(), 2u);
  EXPECT_EQ(source->Next(), nullptr);
}

} // namespace
