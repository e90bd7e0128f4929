/*
 * Tests a keyword dictionary that is filled one word at a time through AddLexeme or from a text
 * lexicon through InitializeFromLDF, then queried for the longest, all or exact matches at the
 * start of an input. Most lookups pass through Lengths, which turns a call of Find into a list of
 * match lengths, so a miss compares as an empty list. Fixed cases pin down filtered units,
 * malformed requests, the per-hit hook and load errors. A random run then compares the answers
 * with a brute-force search over the same words, and a last test bounds the heap bytes per word.
 */
#include "qd_keyword_dictionary.h"
#include "qd_error_string.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using U16 = std::u16string;
using WordInfo = QD_Dictionary::WordInfo;

// The result points into s and carries no length, so s must stay alive and its size be passed
// separately.
const unsigned short* Units(const U16& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

// The word is taken by value because the buffer needs a pointer to writable units. That copy is
// gone when Add returns, so later lookups also show that the dictionary does not depend on the
// caller's memory.
int Add(QD_KeywordDictionary& d, U16 word) {
  QD_Char16Buf buf(reinterpret_cast<unsigned short*>(word.data()),
                   static_cast<unsigned>(word.size()));
  return d.AddLexeme(buf);
}

// Lengths reported by a lookup, or none when it answers false.
std::vector<unsigned> Lengths(const QD_Dictionary& d, QD_Dictionary::FindType type, const U16& text,
                              unsigned capacity = 8, const QD_LookupOptions* options = nullptr) {
  std::vector<WordInfo> info(capacity);
  // count goes in as the capacity of info and comes back as the number of records filled.
  unsigned count = capacity;
  std::vector<unsigned> out;
  // On false the empty list is returned without reading count, which a refused lookup leaves at
  // its old value.
  if (!d.Find(type, Units(text), static_cast<unsigned>(text.size()), nullptr, info.data(), count,
              options))
    return out;
  for (unsigned i = 0; i < count; ++i) out.push_back(info[i].length);
  return out;
}

using L = std::vector<unsigned>;

TEST(KeywordDictionary, FindsWordsThatStartTheInput) {
  QD_KeywordDictionary d;
  EXPECT_EQ(Add(d, u"a"), 1);
  EXPECT_EQ(Add(d, u"abc"), 1);
  EXPECT_EQ(Add(d, u"abc"), 1); // a second time changes nothing
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_LONGEST, u"abcd"), L{3});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_ALL_MATCHES, u"abcd", 5), (L{1, 3}));
  // With room for one hit the shorter word is kept: matches are reported in order of increasing
  // length.
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_ALL_MATCHES, u"abcd", 1), L{1});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"abc"), L{3});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"ab"), L{});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"abcd"), L{});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_LONGEST, u"ba"), L{});
  // 7 is none of the three lookup kinds used above; "abc" is a word, yet the answer is a miss.
  EXPECT_EQ(Lengths(d, 7, u"abc"), L{});
}

TEST(KeywordDictionary, SkipsFilteredUnits) {
  QD_KeywordDictionary d;
  Add(d, u"ab");
  QD_LookupOptions options;
  const unsigned short dash = '-';
  options.AddFilterChars(&dash, 1);
  // The reported length counts input units, skipped ones included: 3 here, although the word has
  // 2.
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"a-b", 8, &options), L{3});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"-ab-", 8, &options), L{4});
  // A longest match ends at the last unit of the word, so the trailing dash is left out, whereas
  // the exact match above covers the whole input and counts it.
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_LONGEST, u"ab-", 8, &options), L{2});
  // Dash, a, dash, b make 4 units; the second b-side dash and the c add no further word.
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_LONGEST, u"-a-b-c", 8, &options), L{4});
  EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, u"a-b", 8, nullptr), L{});
}

TEST(KeywordDictionary, RefusesMalformedRequestsWithoutWriting) {
  QD_KeywordDictionary d;
  Add(d, u"ab");
  const U16 ab = u"ab";
  // The explicit length keeps the leading zero unit; without it the string would end there and be
  // empty.
  const U16 zero_first(u"\0ab", 3);
  // In order: null text, text that begins with a zero unit, zero length, no result array, and a
  // capacity of zero.
  const struct {
    const unsigned short* text;
    unsigned length;
    bool with_info;
    unsigned count;
  } cases[] = {
      {nullptr, 2, true, 1},    {Units(zero_first), 3, true, 1}, {Units(ab), 0, true, 1},
      {Units(ab), 2, false, 1}, {Units(ab), 2, true, 0},
  };
  for (const auto& c : cases) {
    for (int type = 0; type < 3; ++type) {
      WordInfo info;
      // The fill pattern makes a write to the record show up in the memcmp below.
      std::memset(&info, 0x5A, sizeof info);
      WordInfo before = info;
      unsigned count = c.count;
      EXPECT_FALSE(
          d.Find(type, c.text, c.length, nullptr, c.with_info ? &info : nullptr, count, nullptr));
      EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
      EXPECT_EQ(count, c.count);
    }
  }
  // A null pointer with length 3 and a valid pointer with length 0 are each refused, so either
  // condition is enough.
  QD_Char16Buf empty(nullptr, 3);
  EXPECT_EQ(d.AddLexeme(empty), -51);
  unsigned short unit = 'x';
  QD_Char16Buf zero_length(&unit, 0);
  EXPECT_EQ(d.AddLexeme(zero_length), -51);
}

// A subclass attaches its own data to every hit.
class TaggingDictionary : public QD_KeywordDictionary {
 protected:
  // These values differ from the null and zeros that the plain dictionary reports, and value names
  // the object whose hook ran.
  void SetLocalData(WordInfo& info) const override {
    info.format = 2;
    info.flag1 = 1;
    info.value = this;
  }
};

TEST(KeywordDictionary, FillsHitRecordsAndCallsTheHook) {
  QD_KeywordDictionary plain;
  TaggingDictionary tagging;
  Add(plain, u"ab");
  Add(tagging, u"ab");
  const U16 text = u"ab";
  // Both objects are called through the base type, so the tags appear only if the lookup calls the
  // hook virtually.
  const QD_KeywordDictionary* both[] = {&plain, &tagging};
  for (const QD_KeywordDictionary* d : both) {
    WordInfo info;
    std::memset(&info, 0x5A, sizeof info);
    unsigned count = 1;
    ASSERT_TRUE(d->FindExact(Units(text), 2, nullptr, &info, count, nullptr));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(info.length, 2u);
    EXPECT_EQ(info.entryIndex, 0x5A5A5A5Au); // not the keyword dictionary's business
    // All ones here, 0 in flag2 and 0xFFFF in setIndex differ from the 0x5A fill, so the lookup
    // itself must have written them.
    EXPECT_EQ(info.userWord, ~uint64_t(0));
    EXPECT_EQ(info.flag2, 0);
    EXPECT_EQ(info.setIndex, 0xFFFF);
    if (d == &plain) {
      EXPECT_EQ(info.value, nullptr);
      EXPECT_EQ(info.format, 0u);
      EXPECT_EQ(info.flag1, 0);
    } else {
      EXPECT_EQ(info.value, d);
      EXPECT_EQ(info.format, 2u);
      EXPECT_EQ(info.flag1, 1);
    }
  }
}

TEST(KeywordDictionary, DefaultSeparators) {
  unsigned count = 0;
  const unsigned short* s = QD_KeywordDictionary::GetDefaultSeparators(&count);
  ASSERT_EQ(count, 8u);
  // The vectors are compared element by element, so the order of the separators is fixed as well
  // as their values.
  EXPECT_EQ(std::vector<unsigned short>(s, s + count),
            (std::vector<unsigned short>{0x9, 0xA, 0xD, 0x20, 0x85, 0xA0, 0x2028, 0x3000}));
}

TEST(KeywordDictionary, LoadsLexiconFiles) {
  qdtest::TempDir dir;
  QD_KeywordDictionary d;
  // A null or empty path is a bad argument (-51); a path that is given but cannot be read is a
  // read error (-100).
  EXPECT_EQ(d.InitializeFromLDF(""), -51);
  EXPECT_EQ(d.InitializeFromLDF(nullptr), -51);
  EXPECT_EQ(d.InitializeFromLDF(dir.file("absent.txt").c_str()), -100);
  EXPECT_EQ(d.InitializeFromLDF(dir.path().c_str()), -100); // a directory cannot be read

  // One line for each rule: two kinds of skipped line, fields after a tab, leading blanks, an
  // escape spelled out as six characters, CR LF, and a four-byte UTF-8 character that becomes two
  // units.
  std::string path = dir.write("stop.txt",
                               "# stop words\n"
                               "%skipped\n"
                               "the\tdeterminer\tmore\n"
                               "  caf\\u00e9\n"
                               "of\r\n"
                               "\xf0\x9f\x98\x80\n");
  EXPECT_EQ(d.InitializeFromLDF(path.c_str()), 1);
  for (const U16& word : {U16(u"the"), U16(u"caf\u00e9"), U16(u"of"), U16{0xD83D, 0xDE00}})
    EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, word), L{static_cast<unsigned>(word.size())})
        << testing::PrintToString(word);
  // Each string is what would be stored if one of those rules failed, such as a kept carriage
  // return or a second field taken for a word.
  for (const U16& not_word : {U16(u"%skipped"), U16(u"skipped"), U16(u"determiner"),
                              U16(u"the\tdeterminer"), U16(u"of\r"), U16(u"# stop words")})
    EXPECT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, not_word), L{})
        << testing::PrintToString(not_word);

  // A read error stops loading; the words before it stay.
  QD_KeywordDictionary partial;
  // The byte C3 opens a two-byte UTF-8 sequence that a line feed cannot complete, so reading fails
  // on the third line.
  std::string broken = dir.write("broken.txt", "one\ntwo\n\xc3\nthree\n");
  EXPECT_EQ(partial.InitializeFromLDF(broken.c_str()), -100);
  EXPECT_EQ(Lengths(partial, QD_Dictionary::FIND_EXACT, u"two"), L{3});
  EXPECT_EQ(Lengths(partial, QD_Dictionary::FIND_EXACT, u"three"), L{});
  std::string bad_escape = dir.write("escape.txt", "four\n\\uzzzz\n");
  EXPECT_EQ(partial.InitializeFromLDF(bad_escape.c_str()), -100);
  EXPECT_EQ(Lengths(partial, QD_Dictionary::FIND_EXACT, u"four"), L{4});
}

// Brute force: every prefix of the input whose unfiltered units form a word.
std::vector<unsigned> OracleMatches(const std::set<U16>& words, const U16& text,
                                    const std::set<char16_t>& filter) {
  std::vector<unsigned> out;
  U16 kept;
  for (size_t k = 0; k < text.size(); ++k) {
    // With the word "ab" and '-' filtered, "a-b-" gives 3 at the b. The last dash must be skipped
    // before the word test, or kept would still be "ab" and 4 would be reported too.
    if (filter.count(text[k])) continue;
    kept += text[k];
    if (words.count(kept)) out.push_back(static_cast<unsigned>(k + 1));
  }
  return out;
}

std::string Utf8(const U16& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // A surrogate pair becomes one code point and uses up both units: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. The tests build their text from whole pairs.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Shifts bind tighter than the bitwise or, so U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9
      // (hexadecimal).
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 63));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 63));
      out += static_cast<char>(0x80 | (c & 63));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 63));
      out += static_cast<char>(0x80 | (c >> 6 & 63));
      out += static_cast<char>(0x80 | (c & 63));
    }
  }
  return out;
}

// A generated stop-word lexicon (comments, '%' lines, extra fields, escapes,
// CR LF) loads into the dictionary, which then answers every lookup as a
// brute-force search over the word list does.
TEST(KeywordDictionary, AnswersLikeABruteForceOracle) {
  // Entries are strings so that a surrogate pair is added whole. The dash can be part of a word
  // and is also the filtered unit, so words with a dash cannot match while the filter is on.
  const std::vector<U16> alphabet = {u"a", u"b", u"c", u"\u00e9", U16{0xD83D, 0xDE00}, u"-"};
  std::mt19937 rng(42);
  auto random_text = [&](size_t max) {
    U16 s;
    size_t n = rng() % (max + 1);
    for (size_t i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
    return s;
  };

  std::set<U16> words;
  // The file opens with a UTF-8 byte order mark, directly before the '#' of its first line.
  std::string lexicon = "\xef\xbb\xbf# generated stop words\n";
  for (int i = 0; i < 300; ++i) {
    U16 word = random_text(6);
    // A word that begins with '#' or '%' would be skipped by the loader but counted by the oracle,
    // so it must not enter either.
    if (word.empty() || word[0] == u'#' || word[0] == u'%') continue;
    // The set absorbs a repeated word, while the lexicon still receives its line again.
    words.insert(word);
    std::string line = Utf8(word);
    if (rng() % 4 == 0 && line[0] == 'a') line = "\\u0061" + line.substr(1); // escaped 'a'
    if (rng() % 3 == 0) line += "\tnoun\t" + std::to_string(i);
    lexicon += (rng() % 5 == 0 ? " " : "") + line + (rng() % 2 ? "\r\n" : "\n");
    if (rng() % 10 == 0) lexicon += "%" + Utf8(random_text(4)) + "\n";
  }
  qdtest::TempDir dir;
  QD_KeywordDictionary d;
  ASSERT_EQ(d.InitializeFromLDF(dir.write("stop.txt", lexicon).c_str()), 1);

  QD_LookupOptions dash_filter;
  const unsigned short dash = '-';
  dash_filter.AddFilterChars(&dash, 1);
  for (int q = 0; q < 3000; ++q) {
    U16 text = random_text(10);
    if (text.empty()) continue;
    bool filtered = q % 2;
    std::set<char16_t> filter;
    if (filtered) filter.insert(u'-');
    const QD_LookupOptions* options = filtered ? &dash_filter : nullptr;

    std::vector<unsigned> all = OracleMatches(words, text, filter);
    L longest;
    // The oracle lists lengths in increasing order, so the last is the longest.
    if (!all.empty()) longest.push_back(all.back());
    L exact;
    U16 kept;
    for (char16_t u : text)
      if (!filter.count(u)) kept += u;
    // The word is compared without filtered units, but the expected length is that of the whole
    // text.
    if (words.count(kept)) exact.push_back(static_cast<unsigned>(text.size()));
    // The limit keeps the end iterator inside the list when there are fewer than two matches.
    std::vector<unsigned> first_two(all.begin(), all.begin() + std::min<size_t>(2, all.size()));

    ASSERT_EQ(Lengths(d, QD_Dictionary::FIND_LONGEST, text, 1, options), longest)
        << testing::PrintToString(text);
    // Words have at most six alphabet entries, so an input has at most six matches and 16 slots
    // cannot cut the list short.
    ASSERT_EQ(Lengths(d, QD_Dictionary::FIND_ALL_MATCHES, text, 16, options), all);
    ASSERT_EQ(Lengths(d, QD_Dictionary::FIND_ALL_MATCHES, text, 2, options), first_two);
    ASSERT_EQ(Lengths(d, QD_Dictionary::FIND_EXACT, text, 1, options), exact);
  }
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

// Memory proportional to the list: 200,000 random short words (the shape of
// a large stop-word or keyword list) take under 100 heap bytes per word, as
// the allocator counts them; every word is found afterwards. (The
// sanitizers' allocators count otherwise: AddressSanitizer's build leaves
// the case out, ThreadSanitizer's skips it.)
TEST(KeywordDictionary, MemoryStaysProportionalToTheList) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer's allocator does not count bytes for mallinfo2";
#endif
  std::mt19937 rng(5);
  std::vector<U16> words;
  for (int i = 0; i < 200000; ++i) {
    U16 w;
    // Lengths run from 3 to 8.
    const int n = 3 + static_cast<int>(rng() % 6);
    for (int k = 0; k < n; ++k) w += static_cast<char16_t>(u'a' + rng() % 26);
    words.push_back(w);
  }
  // Measured after the word list is built, so the list itself is not counted.
  const size_t before = mallinfo2().uordblks;
  // Allocated on the heap so that the object's own size is part of the measurement.
  auto* d = new QD_KeywordDictionary();
  for (const U16& w : words) ASSERT_EQ(Add(*d, w), QD_RESULT_OK);
  const size_t used = mallinfo2().uordblks - before;
  EXPECT_LT(used / words.size(), 100u) << used << " bytes";
  RecordProperty("bytes_per_word", static_cast<int>(used / words.size()));
  // Looks up every 97th word, which makes 2,062 lookups.
  for (size_t i = 0; i < words.size(); i += 97)
    EXPECT_EQ(Lengths(*d, QD_Dictionary::FIND_EXACT, words[i]),
              std::vector<unsigned>{unsigned(words[i].size())});
  delete d;
}
#endif
