// The Japanese user dictionary: the loading and lookup rules case by case,
// then a differential test of the three lookups against a plain scan of the
// word list over IPADIC's surfaces.
#include "guarded_text.h"
#include "ipadic_csv.h"
#include "qd_japanese_word_info.h"
#include "qd_jp_auxiliary_dictionary.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace wi = QD_JapaneseWordInfo;
using WordInfo = QD_Dictionary::WordInfo;

// What one hit says: its length and the word's pattern, "-" for not given,
// "none", or the part lengths as digits after their count ("2:22").
struct Hit {
  // Counted in units of the looked-up text, not of the word: separators passed over on the way
  // count too, so abc found in "ab c" has length 4.
  unsigned length;
  std::string pattern;
  bool operator==(const Hit& o) const { return length == o.length && pattern == o.pattern; }
};

std::ostream& operator<<(std::ostream& os, const Hit& h) {
  return os << "{" << h.length << " " << h.pattern << "}";
}

// Both special values of userWord must be ruled out before DecompositionPattern is read. After
// that, byte 0 is the number of parts and the bytes behind it are their lengths: 2, 1, 3 becomes
// "2:13", and a count of zero becomes "0:".
std::string PatternText(const WordInfo& info) {
  if (info.userWord == wi::kPatternNotGiven) return "-";
  if (info.userWord == 0) return "none";
  const unsigned char* bytes = wi::DecompositionPattern(info);
  std::string out = std::to_string(bytes[0]) + ":";
  for (unsigned i = 0; i < bytes[0]; ++i) out += std::to_string(bytes[1 + i]);
  return out;
}

enum class Kind { kExact, kLongest, kAll };

// The hits of one lookup, with every hit's fixed fields checked.
std::vector<Hit> Lookup(const QD_JP_AuxiliaryDictionary& d, const std::u16string& text, Kind kind,
                        unsigned capacity = 14) {
  const qdtest::GuardedText guarded(text);
  std::vector<WordInfo> info(capacity);
  // count goes in as the capacity of info and comes back as the number of hits. A miss must leave
  // it untouched, which is checked below.
  unsigned count = capacity;
  bool found = false;
  switch (kind) {
  case Kind::kExact:
    found = d.FindExact(guarded.data(), guarded.size(), nullptr, info.data(), count, nullptr);
    break;
  case Kind::kLongest:
    found = d.FindLongest(guarded.data(), guarded.size(), nullptr, info.data(), count, nullptr);
    break;
  case Kind::kAll:
    found = d.FindAllMatches(guarded.data(), guarded.size(), nullptr, info.data(), count, nullptr);
    break;
  }
  std::vector<Hit> hits;
  if (!found) {
    EXPECT_EQ(count, capacity);
    return hits;
  }
  EXPECT_GE(count, 1u);
  EXPECT_LE(count, capacity);
  for (unsigned i = 0; i < count; ++i) {
    const WordInfo& h = info[i];
    EXPECT_EQ(wi::EngineWord(h), 1);
    EXPECT_EQ(h.flag1, 0);
    EXPECT_EQ(h.flag2, 1);
    EXPECT_EQ(wi::DictionaryIndex(h), -1);
    // The choice depends on the length in the text, so a one-unit word reached across a separator
    // already counts as two units and takes the second value.
    EXPECT_EQ(h.value, h.length < 2 ? wi::g_UnknownWordInfo : wi::g_UnknownWordInfoCmpd);
    hits.push_back({h.length, PatternText(h)});
  }
  return hits;
}

struct UserCase {
  const char* what;
  std::string file;                         // the lexicon's text
  std::vector<std::u16string> addedLexemes; // AddLexeme after loading
  std::u16string text;
  Kind kind;
  // An empty list means that the lookup has to return false, since Lookup gives back no hits only
  // after a miss or a failed count check.
  std::vector<Hit> want;
  unsigned capacity = 14;
};

TEST(JpAuxiliaryDictionary, Cases) {
  const std::string fullwidthAbc = "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\n"; // ＡＢＣ
  // A pattern holds when its digits add up to the word's length or to zero: for abcd, 22 and 13
  // fit, 23 adds up to 5 and gives none, and 00 is kept. A lone 4 names a single part, which is no
  // split, so it also gives none.
  const UserCase cases[] = {
      {"fullwidth line, ASCII capitals", fullwidthAbc, {}, u"ABC", Kind::kExact, {{3, "-"}}},
      {"fullwidth line, small letters", fullwidthAbc, {}, u"abc", Kind::kExact, {{3, "-"}}},
      {"fullwidth line, fullwidth text", fullwidthAbc, {}, u"ＡＢＣ", Kind::kExact, {{3, "-"}}},
      {"fullwidth line, fullwidth small", fullwidthAbc, {}, u"ａｂｃ", Kind::kExact, {{3, "-"}}},
      {"AddLexeme keeps capitals", "", {u"ABC"}, u"ABC", Kind::kExact, {{3, "-"}}},
      {"AddLexeme is not folded", "", {u"ABC"}, u"abc", Kind::kExact, {}},
      {"a word with a space is never found", "a b\n", {}, u"a b", Kind::kExact, {}},
      {"nor without the space", "a b\n", {}, u"ab", Kind::kAll, {}},
      {"spaces in the text are skipped", "abc\n", {}, u"ab c", Kind::kLongest, {{4, "-"}}},
      {"and every other separator", "abc\n", {}, u"a\u3000b\tc\u2028", Kind::kExact, {{6, "-"}}},
      {"pattern 22", "abcd\t22\n", {}, u"abcd", Kind::kExact, {{4, "2:22"}}},
      {"pattern 13", "abcd\t13\n", {}, u"abcd", Kind::kExact, {{4, "2:13"}}},
      {"fullwidth pattern",
       "abcd\t\xEF\xBC\x91\xEF\xBC\x93\n",
       {},
       u"abcd",
       Kind::kExact,
       {{4, "2:13"}}},
      {"pattern 4", "abcd\t4\n", {}, u"abcd", Kind::kExact, {{4, "none"}}},
      {"pattern 23", "abcd\t23\n", {}, u"abcd", Kind::kExact, {{4, "none"}}},
      {"pattern 00", "abcd\t00\n", {}, u"abcd", Kind::kExact, {{4, "2:00"}}},
      {"empty pattern", "abcd\t\n", {}, u"abcd", Kind::kExact, {{4, "0:"}}},
      {"pattern with a letter", "abcd\t2x\n", {}, u"abcd", Kind::kExact, {{4, "none"}}},
      {"third field ignored", "abcd\t31\tnoun\n", {}, u"abcd", Kind::kExact, {{4, "2:31"}}},
      {"later line with a pattern wins",
       "abcd\t22\nABCD\t13\n",
       {},
       u"abcd",
       Kind::kExact,
       {{4, "2:13"}}},
      {"later line without one keeps it",
       "abcd\t22\nabcd\n",
       {},
       u"abcd",
       Kind::kExact,
       {{4, "2:22"}}},
      {"one unit without pattern", "a\nab\n", {}, u"a", Kind::kExact, {{1, "-"}}},
      {"two units without pattern", "a\nab\n", {}, u"ab", Kind::kExact, {{2, "-"}}},
      {"all matches, shortest first",
       "a\nabc\nab\nabcde\n",
       {},
       u"abcdx",
       Kind::kAll,
       {{1, "-"}, {2, "-"}, {3, "-"}}},
      {"all matches, count 1 gives the shortest",
       "abc\nab\n",
       {},
       u"abcd",
       Kind::kAll,
       {{2, "-"}},
       1},
      {"longest goes past a gap", "ab\nabcd\n", {}, u"abcx", Kind::kLongest, {{2, "-"}}},
      {"exact needs the whole text", "ab\n", {}, u"abc", Kind::kExact, {}},
      {"exact takes trailing separators", "ab\n", {}, u"ab ", Kind::kExact, {{3, "-"}}},
      {"a directive adds nothing", "%abc\n", {}, u"%abc", Kind::kAll, {}},
      {"a comment adds nothing", "#abc\n", {}, u"#abc", Kind::kAll, {}},
      {"quotation marks fold",
       "\xE2\x80\x98"
       "a\xE2\x80\x99\n",
       {},
       u"`a'",
       Kind::kExact,
       {{3, "-"}}},
      {"and are found by themselves",
       "\xE2\x80\x98"
       "a\xE2\x80\x99\n",
       {},
       u"\u2018a\u2019",
       Kind::kExact,
       {{3, "-"}}},
      {"left bracket folds to brace", "[x]\n", {}, u"{x]", Kind::kExact, {{3, "-"}}},
      {"Japanese word", "東京都\t21\n", {}, u"東京都庁", Kind::kLongest, {{3, "2:21"}}},
      {"escapes are decoded", "\\u6771x\n", {}, u"東X", Kind::kExact, {{2, "-"}}},
  };
  for (const UserCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Directory and dictionary are new for each case, so a word loaded by one case cannot produce
    // a hit in another.
    qdtest::TempDir dir;
    QD_JP_AuxiliaryDictionary d;
    EXPECT_EQ(d.InitializeFromLDF(dir.write("user.txt", c.file).c_str()), 1);
    for (const std::u16string& w : c.addedLexemes) {
      // The buffer takes a pointer to non-const units, so the word is copied first. The copy has
      // to outlive the AddLexeme call that reads through it.
      std::u16string copy = w;
      QD_Char16Buf buf;
      buf.buffer = reinterpret_cast<unsigned short*>(copy.data());
      buf.length = static_cast<unsigned>(copy.size());
      EXPECT_EQ(d.AddLexeme(buf), 1);
    }
    EXPECT_EQ(Lookup(d, c.text, c.kind, c.capacity), c.want);
  }
}

TEST(JpAuxiliaryDictionary, BadInput) {
  qdtest::TempDir dir;
  QD_JP_AuxiliaryDictionary d;
  // The two kinds of failure have their own codes: a null or empty path gives -51, a file that
  // cannot be read through gives -100.
  EXPECT_EQ(d.InitializeFromLDF(nullptr), -51);
  EXPECT_EQ(d.InitializeFromLDF(""), -51);
  EXPECT_EQ(d.InitializeFromLDF(dir.file("missing.txt").c_str()), -100);
  // Loading stops at a line that is not UTF-8; the words before it stay.
  EXPECT_EQ(d.InitializeFromLDF(dir.write("bad.txt", "before\n\xC3\x28\nafter\n").c_str()), -100);
  EXPECT_EQ(Lookup(d, u"before", Kind::kExact), (std::vector<Hit>{{6, "-"}}));
  EXPECT_TRUE(Lookup(d, u"after", Kind::kExact).empty());
  QD_Char16Buf empty;
  EXPECT_EQ(d.AddLexeme(empty), -51);
  unsigned short unit = 'x';
  // Now the pointer is set while the length stays as constructed, so the refusal no longer hangs
  // on the missing buffer.
  empty.buffer = &unit;
  EXPECT_EQ(d.AddLexeme(empty), -51);
  // Lookups refuse what they cannot use.
  const unsigned short zero[] = {0, 'b'};
  // This word was loaded above and is known to be found, so the misses below that use it come from
  // the one bad argument in each call and not from an unknown word.
  const unsigned short before[] = {'b', 'e', 'f', 'o', 'r', 'e'};
  WordInfo info{};
  unsigned count = 1;
  EXPECT_FALSE(d.FindExact(zero, 2, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d.FindExact(nullptr, 6, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d.FindExact(before, 0, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d.FindExact(before, 6, nullptr, nullptr, count, nullptr));
  // Done last, because the calls before it need room for one hit to show that their other argument
  // is what fails.
  count = 0;
  EXPECT_FALSE(d.FindExact(before, 6, nullptr, &info, count, nullptr));
}

// ---- The differential test ----

unsigned short Fold(unsigned short u) {
  // Fullwidth units are brought to ASCII first and then still pass the case step: 0xFF21 becomes
  // 0x41 and then 0x61. In the other order fullwidth capitals would stay capitals.
  if (u >= 0xFF01 && u <= 0xFF5E)
    u = static_cast<unsigned short>(u - 0xFEE0);
  else if (u == 0x2018)
    return 0x60;
  else if (u == 0x2019)
    u = 0x27;
  // The range runs one past Z, to 0x5B, so a left bracket becomes 0x7B, the left brace. The right
  // bracket, 0x5D, lies outside it and stays, as the case with {x] expects.
  if (u >= 0x41 && u <= 0x5B) u = static_cast<unsigned short>(u + 0x20);
  return u;
}

// These units are passed over in the text only. A word keeps its own spaces, which is why a word
// containing one can never match.
bool Skipped(char16_t u) {
  return u == 0x09 || u == 0x0A || u == 0x0D || u == 0x20 || u == 0x85 || u == 0xA0 ||
         u == 0x2028 || u == 0x3000;
}

// The units RandomText puts in. Each of them must satisfy Skipped, or the inserted unit would
// break a match instead of being passed over.
const char16_t kSeparators[] = {0x09, 0x20, 0x85, 0xA0, 0x2028, 0x3000};

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // A surrogate pair becomes one code point, and ++i consumes its second half: 0xD842 0xDFB7
    // gives 0x10000 + 0x10800 + 0x3B7 = 0x20BB7, written as four bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // For example 月, 0x6708, gives 0xE6 0x9C 0x88.
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// ASCII letters written fullwidth or in the other case, at random.
std::u16string Variant(const std::u16string& word, std::mt19937& rng) {
  std::u16string out = word;
  for (char16_t& u : out) {
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    if (!letter) continue;
    // Flipping bit 0x20 changes the case, and adding 0xFEE0 gives the fullwidth form, so 'a'
    // becomes 'A' or 0xFF41. Fold undoes both, so every variant of a word folds to the same key.
    switch (rng() % 3) {
    case 0: u = static_cast<char16_t>(u ^ 0x20); break;
    case 1: u = static_cast<char16_t>(u + 0xFEE0); break;
    default: break;
    }
  }
  return out;
}

// The word list as the loading rules leave it: folded word -> pattern text.
struct Reference {
  std::map<std::u16string, std::string> words;
  // The same list, for the scan.
  std::vector<std::pair<std::u16string, std::string>> list;

  // Must run after the last Line call: All reads only list, so words entered later would be
  // missing from the expected hits.
  void Freeze() { list.assign(words.begin(), words.end()); }

  // Applies one lexicon line. Words that fold alike share one entry, so the order of calls must be
  // the order of lines in the file.
  void Line(const std::u16string& word, const std::optional<std::string>& pattern) {
    std::u16string folded;
    for (char16_t u : word) folded.push_back(static_cast<char16_t>(Fold(u)));
    auto [it, added] = words.try_emplace(folded, "-");
    // A line without a pattern leaves the entry as it is: "-" if the word is new, otherwise
    // whatever an earlier line gave it.
    if (!pattern) return;
    unsigned sum = 0;
    bool digits = true;
    for (char c : *pattern) {
      if (c < '0' || c > '9')
        digits = false;
      else
        sum += static_cast<unsigned>(c - '0');
    }
    // The sum is compared with the word's length in units. An empty pattern has sum zero and
    // passes, ending up as "0:".
    const bool valid = digits && (sum == 0 || sum == folded.size());
    // A single digit names one part and so no split; it gives "none" even when it equals the
    // word's length.
    if (!valid || pattern->size() == 1)
      it->second = "none";
    else
      it->second = std::to_string(pattern->size()) + ":" + *pattern;
  }

  // Where the word ends when it starts the text, by the lookup's skip and
  // fold rules; 0 when it does not.
  static unsigned End(const std::u16string& word, const std::u16string& text) {
    // j counts matched units of the word and i walks the text, so the result includes separators
    // in between: abc against "ab c" matches its last unit at i = 3 and returns 4. Only the text
    // is folded here, as the word was folded by Line.
    size_t j = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (Skipped(text[i])) continue;
      if (Fold(text[i]) != word[j]) return 0;
      if (++j == word.size()) return static_cast<unsigned>(i + 1);
    }
    return 0;
  }

  // Every hit, shortest first.
  std::vector<Hit> All(const std::u16string& text) const {
    std::vector<Hit> hits;
    for (const auto& [word, pattern] : list) {
      if (unsigned end = End(word, text)) hits.push_back({end, pattern});
    }
    // No two hits share a length, since each is a prefix of the same folded text with a different
    // number of units. The order is therefore fully determined although std::sort is not stable.
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.length < b.length; });
    return hits;
  }
  static std::vector<Hit> First(const std::vector<Hit>& all, unsigned capacity) {
    // Keeps the shortest hits when the capacity is too small, so this relies on the sorting done
    // in All.
    return {all.begin(), all.begin() + std::min<size_t>(all.size(), capacity)};
  }
  static std::vector<Hit> Longest(const std::vector<Hit>& all) {
    if (all.empty()) return {};
    return {all.back()};
  }
  static std::vector<Hit> Exact(const std::vector<Hit>& all, const std::u16string& text) {
    // Trying the longest hit is enough: behind any shorter one comes at least one unit that a
    // longer word matched, which is not a separator.
    for (const Hit& h : Longest(all)) {
      bool rest = true;
      for (size_t i = h.length; i < text.size(); ++i) rest = rest && Skipped(text[i]);
      // The reported length is that of the whole text, trailing separators included: ab against
      // "ab " gives 3, not 2.
      if (rest) return {{static_cast<unsigned>(text.size()), h.pattern}};
    }
    return {};
  }
};

// Surfaces that a lexicon line can hold as they are: no comment or
// directive start, no escapes, no leading white space.
std::vector<std::u16string> UsableSurfaces() {
  std::vector<std::u16string> out;
  for (const std::u16string& s : qdtest::IpadicSurfaces(qdtest::ReadIpadic())) {
    // The comparison with 0x20 covers control characters and the plain space; Skipped adds the
    // separators above it, such as 0x3000.
    if (s.empty() || s[0] == '#' || s[0] == '%' || s[0] <= 0x20 || Skipped(s[0])) continue;
    // A backslash could be read as the start of an escape, and a tab would end the word and begin
    // the pattern field.
    if (s.find(u'\\') != std::u16string::npos || s.find(u'\t') != std::u16string::npos) continue;
    out.push_back(s);
  }
  return out;
}

std::optional<std::string> RandomPattern(const std::u16string& word, std::mt19937& rng) {
  switch (rng() % 6) {
  case 0: {
    // A valid split into parts of 1 to 9 units.
    std::string digits;
    size_t left = word.size();
    while (left > 0) {
      // The minimum keeps the digits adding up to the word's length: four units with draws of 3
      // and 5 give "31". Parts stay at 9 or less so that each fits one digit. A single part is
      // possible too and then reads as "none".
      const size_t part = std::min<size_t>(left, 1 + rng() % 9);
      digits += static_cast<char>('0' + part);
      left -= part;
    }
    return digits;
  }
  case 1: return std::string("00");
  // Never a valid pattern: up to eight units it is a single digit, and beyond that its digits add
  // up to less than the length, as 9 units give "10" with sum 1.
  case 2: return std::to_string(word.size() + 1); // a sum that does not fit
  case 3: return std::string("1");
  // Two of the six draws end here and write a line without a pattern.
  default: return std::nullopt;
  }
}

// Texts that start with words of the list (or other surfaces), written with
// fullwidth letters, changed case and separators put in.
std::u16string RandomText(const std::vector<std::u16string>& members,
                          const std::vector<std::u16string>& all, std::mt19937& rng) {
  std::u16string text;
  const unsigned words = 1 + rng() % 3;
  for (unsigned w = 0; w < words; ++w) {
    // A quarter of the draws come from all surfaces, so texts also start with words that the
    // dictionary may not hold.
    const auto& pool = rng() % 4 == 0 ? all : members;
    text += Variant(pool[rng() % pool.size()], rng);
  }
  // Cuts a third of the texts at a random place, often inside a word, but keeps at least one unit
  // so that text[0] below exists.
  if (rng() % 3 == 0) text.resize(1 + rng() % text.size());
  const unsigned separators = rng() % 3;
  for (unsigned s = 0; s < separators; ++s)
    text.insert(text.begin() + static_cast<long>(rng() % (text.size() + 1)),
                kSeparators[rng() % (sizeof(kSeparators) / sizeof(kSeparators[0]))]);
  // A text starting with a zero unit is expected to be refused in BadInput, while the scan has no
  // such rule, so the two could disagree.
  if (text[0] == 0) text[0] = 'x';
  return text;
}

TEST(JpAuxiliaryDictionary, AgreesWithAScanOfTheWordListOverIpadic) {
  const std::vector<std::u16string> surfaces = UsableSurfaces();
  // Also makes sure that the largest round can draw its full 200,000 words, as std::sample returns
  // fewer without complaint when the source is short.
  ASSERT_GT(surfaces.size(), 200000u);
  // The fixed seed makes a failing run repeatable with the same library.
  std::mt19937 rng(84);
  struct Round {
    size_t words;
    unsigned texts;
  };
  // Small lists with many texts, then about 200,000 surfaces at once.
  const Round rounds[] = {{300, 3000}, {5000, 1000}, {200000, 100}};
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.words);
    std::vector<std::u16string> members;
    std::sample(surfaces.begin(), surfaces.end(), std::back_inserter(members), round.words, rng);
    // std::sample keeps the surfaces in their original order. Shuffling mixes the lines, which
    // matters because a later line can replace the pattern of an earlier one that folds alike.
    std::shuffle(members.begin(), members.end(), rng);
    Reference reference;
    std::string file;
    for (const std::u16string& word : members) {
      const std::u16string written = Variant(word, rng);
      const std::optional<std::string> pattern = RandomPattern(word, rng);
      // Reference and file get the same spelling and pattern in the same order, so both sides have
      // to resolve duplicates alike.
      reference.Line(written, pattern);
      file += Utf8(written);
      if (pattern) file += "\t" + *pattern;
      file += "\n";
    }
    reference.Freeze();
    qdtest::TempDir dir;
    QD_JP_AuxiliaryDictionary d;
    ASSERT_EQ(d.InitializeFromLDF(dir.write("user.txt", file).c_str()), 1);
    for (unsigned t = 0; t < round.texts; ++t) {
      const std::u16string text = RandomText(members, surfaces, rng);
      SCOPED_TRACE(Utf8(text));
      // A quarter of the texts leave room for only one to three hits, which exercises the cut-off
      // of the all-matches lookup.
      const unsigned capacity = rng() % 4 == 0 ? 1 + rng() % 3 : 14;
      // One scan serves all three comparisons: the longest and exact answers are derived from the
      // full hit list, not from the shortened one.
      const std::vector<Hit> all = reference.All(text);
      ASSERT_EQ(Lookup(d, text, Kind::kAll, capacity), Reference::First(all, capacity));
      ASSERT_EQ(Lookup(d, text, Kind::kLongest), Reference::Longest(all));
      ASSERT_EQ(Lookup(d, text, Kind::kExact), Reference::Exact(all, text));
    }
  }
}

} // namespace
