// Collation: keys and comparisons on small data files of the tests' own for
// the algorithm's cases, the reader's checks on corrupted files, and the
// data built from DUCET against ICU's root collator.
#include "collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "collation/collation_fixtures.h"
#include "temp_dir.h"
#include "unicode_lib_loader.h"

namespace {

using collation_fixtures::BytesOf;
using collation_fixtures::CollationFile;

std::vector<unsigned char> key_of(const CollationSequence& s, const std::u32string& text) {
  CollationKey key;
  CollationAlgorithm::MakeKey(key, s, reinterpret_cast<const unsigned int*>(text.c_str()), -1);
  EXPECT_EQ(CollationAlgorithm::LengthOf(key.Data()), key.Length());
  return std::vector<unsigned char>(key.Data(), key.Data() + key.Length());
}

int compare(const CollationSequence& s, const std::u32string& a, const std::u32string& b) {
  return CollationAlgorithm::Compare(s, reinterpret_cast<const unsigned int*>(a.c_str()),
                                     reinterpret_cast<const unsigned int*>(b.c_str()));
}

int sign(int v) { return (v > 0) - (v < 0); }

// Compares the texts directly and by their keys (both as key bytes and as
// a plain byte order); every way must agree.
int compare_all_ways(const CollationSequence& s, const std::u32string& a, const std::u32string& b) {
  int direct = compare(s, a, b);
  std::vector<unsigned char> ka = key_of(s, a), kb = key_of(s, b);
  EXPECT_EQ(sign(CollationAlgorithm::Compare(ka.data(), kb.data())), direct);
  int bytes = ka < kb ? -1 : (kb < ka ? 1 : 0);
  EXPECT_EQ(bytes, direct);
  return direct;
}

// Letters with primaries, an accent with a secondary, case as tertiary.
CollationFile letters() {
  CollationFile f;
  f.top = 0x0210;
  f.singles[' '] = {0x02052002}; // variable
  f.singles['-'] = {0x02062002}; // variable
  f.singles['a'] = {0x03022002};
  f.singles['A'] = {0x03022008};
  f.singles['c'] = {0x03042002};
  f.singles['e'] = {0x03062002};
  f.singles['o'] = {0x03082002};
  f.singles['t'] = {0x030A2002};
  f.singles[0x0301] = {0x00002402};                         // acute: secondary only
  f.singles[0x0302] = {0x00002502};                         // circumflex
  f.singles[0x00E6] = {0x03022002, 0x00002702, 0x03062002}; // æ: an expansion
  f.pairs[{'c', 'h'}] = {0x03052002};                       // "ch" sorts after c
  return f;
}

TEST(Collation, EmptyTextKeysAndBuffers) {
  CollationFile f = letters();
  std::vector<unsigned int> words = f.Words();
  CollationSequence s(words.data());
  std::vector<unsigned char> empty = key_of(s, U"");
  EXPECT_EQ(empty, (std::vector<unsigned char>{0x51, 0x44, 0x43, 0x01, 1, 1, 1, 1, 1, 1}));
  unsigned char buffer[10];
  CollationKey small(buffer, 9, nullptr, 0);
  EXPECT_THROW(small.copy_key(empty.data(), 0), qd_collation_key_overflow);
  EXPECT_EQ(small.Length(), 0);
  CollationKey fits(buffer, 10, empty.data(), 0);
  EXPECT_EQ(fits.Length(), 10);
  EXPECT_EQ(fits.Data(), buffer);
  CollationKey copy(fits);
  EXPECT_NE(copy.Data(), buffer);
  EXPECT_TRUE(copy == fits);
  copy = copy;
  EXPECT_EQ(copy.Length(), 10);

  // Length 0 of UTF-16 text is the empty text, not a zero-terminated one.
  const unsigned short abc[] = {'a', 'b', 'c', 0};
  CollationKey k16;
  CollationAlgorithm::MakeKey(k16, s, abc, 0);
  EXPECT_EQ(std::vector<unsigned char>(k16.Data(), k16.Data() + k16.Length()), empty);
  // A broken pair counts as empty; a count counts code points.
  const unsigned short broken[] = {'a', 0xD800, 'b', 0};
  CollationAlgorithm::MakeKey(k16, s, broken, -1);
  EXPECT_EQ(k16.Length(), 10);
  const unsigned short pair[] = {0xD83D, 0xDE00, 'a', 0};
  CollationKey two, one;
  CollationAlgorithm::MakeKey(two, s, pair, 2);
  CollationAlgorithm::MakeKey(one, s, pair, -1);
  EXPECT_TRUE(two == one);
  EXPECT_EQ(CollationAlgorithm::Compare(s, broken, abc), -1);

  // Keys of sequences with other signatures do not compare.
  f.signature = 0x22222222;
  std::vector<unsigned int> other = f.Words();
  CollationSequence t(other.data());
  std::vector<unsigned char> kt = key_of(t, U"a");
  EXPECT_THROW(CollationAlgorithm::Compare(kt.data(), empty.data()), qd_logic_error);
  EXPECT_EQ(CollationAlgorithm::LengthOf(nullptr), 0);
  EXPECT_EQ(CollationAlgorithm::SignatureOf(kt.data()), 0x22222222u);
}

TEST(Collation, LevelsContractionsExpansionsAndVariables) {
  CollationFile f = letters();
  struct Row {
    unsigned int alternate;
    std::u32string a, b;
    int order;
  } rows[] = {
      {1, U"a", U"c", -1},           {1, U"a", U"A", -1},      // tertiary
      {1, U"A", U"c", -1},                                     // primary before tertiary
      {1, U"a\u0301", U"A", 1},                                // secondary before tertiary
      {1, U"\u00E1", U"a\u0301", 0},                           // decomposed first
      {1, U"cz", U"ch", -1},                                   // "ch" is one element after c
      {1, U"ch", U"e", -1},          {1, U"\u00E6", U"ae", 1}, // expansion: secondary 0x27 after
      {1, U"a-c", U"ac", -1}, // non-ignorable: '-' weighs on level 1
      {0, U"a-c", U"ac", 0},  // blanked
      {2, U"a-c", U"ac", -1}, // shifted: level 4 decides
      {2, U"a c", U"a-c", -1},       {3, U"ac-", U"ac", 1},
      {2, U"\uFFFE", U"", 0}, // weighs nothing
  };
  for (const Row& row : rows) {
    f.alternate = row.alternate;
    std::vector<unsigned int> words = f.Words();
    CollationSequence s(words.data());
    SCOPED_TRACE(std::to_string(row.alternate) + " " + std::to_string(row.a.size()));
    EXPECT_EQ(compare_all_ways(s, row.a, row.b), row.order);
    EXPECT_EQ(compare_all_ways(s, row.b, row.a), -row.order);
  }
  // A listed character changes places with the one before it, and the
  // visit goes on behind the pair.
  {
    CollationFile g = letters();
    std::vector<unsigned int> plainWords = g.Words();
    g.rearrangement = {'c', 't'};
    std::vector<unsigned int> words = g.Words();
    CollationSequence s(words.data()), plain(plainWords.data());
    EXPECT_EQ(key_of(s, U"ac"), key_of(plain, U"ca"));
    EXPECT_EQ(key_of(s, U"ca"), key_of(plain, U"ca"));
    EXPECT_EQ(key_of(s, U"actc"), key_of(plain, U"cact"));
    EXPECT_EQ(compare_all_ways(s, U"ac", U"ca"), 0);
  }
  // Texts longer than the normalizer's chunks decompose whole.
  {
    f.alternate = 1;
    std::vector<unsigned int> words = f.Words();
    CollationSequence s(words.data());
    std::u32string composed, decomposed;
    for (int i = 0; i < 1500; ++i) {
      composed += U"\u00E1c";
      decomposed += U"a\u0301c";
    }
    EXPECT_EQ(key_of(s, composed), key_of(s, decomposed));
    EXPECT_EQ(compare_all_ways(s, composed, decomposed + U"a"), -1);
  }
  // Trimmed: no key ends its fourth level with 0xFFFF.
  f.alternate = 3;
  std::vector<unsigned int> words = f.Words();
  CollationSequence s(words.data());
  for (const char32_t* t : {U"a", U"a c", U"ac ", U"  ", U"ca-e"}) {
    std::vector<unsigned char> k = key_of(s, t);
    ASSERT_GE(k.size(), 4u);
    EXPECT_FALSE(k[k.size() - 4] == 0xFF && k[k.size() - 3] == 0xFF);
  }
}

TEST(Collation, ImplicitWeightsStayOutOfTheTerminators) {
  CollationFile f; // maps nothing
  std::vector<unsigned int> words = f.Words();
  CollationSequence s(words.data());
  // Code-point order within Han, Han before other unmapped characters,
  // distinct code points distinct, and keys agree with direct comparison.
  const std::u32string order[] = {U"\u3400", U"\u4E00",     U"\u4E01",     U"\u4E02",     U"\u4EFF",
                                  U"\u9FFF", U"\U00020000", U"\U00024E00", U"\U00024E01", U"\u0250",
                                  U"\u0251", U"\U0001F600", U"\U000E0100"};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    std::vector<unsigned char> k = key_of(s, order[i]);
    // The key's weights hold no 0x00 or 0x01: the terminators are the only
    // 0x01 bytes, and the key measures as long as it was written.
    std::size_t ones = std::count(k.begin() + 4, k.end(), 0x01);
    EXPECT_EQ(ones, 6u) << i;
    EXPECT_EQ(std::count(k.begin() + 4, k.end(), 0x00), 0) << i;
    for (std::size_t j = i + 1; j < std::size(order); ++j)
      EXPECT_EQ(compare_all_ways(s, order[i], order[j]), -1) << i << " " << j;
  }
  EXPECT_EQ(compare_all_ways(s, std::u32string{0xFFFF, 0xD800, 0xDFFF}, U""), 0);
  EXPECT_EQ(compare_all_ways(s, U"\u4E01x", U"\u4E01"), 1);
}

TEST(Collation, BackwardsSecondaryLikeIcusFrench) {
  CollationFile f = letters();
  f.singles[0x00F4] = {0x03082002, 0x00002502}; // ô
  f.singles[0x00E9] = {0x03062002, 0x00002402}; // é
  std::vector<unsigned int> forward = f.Words();
  f.backwards = {3, 0, 1};
  std::vector<unsigned int> backward = f.Words();
  CollationSequence fs(forward.data()), bs(backward.data());
  const std::u32string cote1 = U"c\u00F4te", cote2 = U"cot\u00E9";
  EXPECT_EQ(compare_all_ways(fs, cote1, cote2), 1);
  EXPECT_EQ(compare_all_ways(bs, cote1, cote2), -1);
  // Running out first sorts first backwards too.
  EXPECT_EQ(compare_all_ways(bs, U"cot", U"cot\u00E9"), -1);

  UErrorCode status = U_ZERO_ERROR;
  UCollator* icu = ucol_open("", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  ucol_setAttribute(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  auto icu_order = [&](const std::u16string& a, const std::u16string& b) {
    return static_cast<int>(ucol_strcoll(icu, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                         static_cast<int32_t>(b.size())));
  };
  EXPECT_EQ(icu_order(u"c\u00F4te", u"cot\u00E9"), 1);
  ucol_setAttribute(icu, UCOL_FRENCH_COLLATION, UCOL_ON, &status);
  EXPECT_EQ(icu_order(u"c\u00F4te", u"cot\u00E9"), -1);
  ucol_close(icu);
}

// The reader: byte orders, sizes, paths, and files whose offsets or
// indices point outside them.
TEST(Collation, FilesAndCorruption) {
  qdtest::TempDir dir;
  std::vector<unsigned int> words = letters().Words();
  dir.write("le.vmt", BytesOf(words));
  dir.write("be.vmt", BytesOf(words, true));
  CollationSequence le((dir.path() + "/le.vmt").c_str());
  CollationSequence be((dir.path() + "/be.vmt").c_str());
  EXPECT_EQ(le.Signature(), be.Signature());
  EXPECT_EQ(key_of(le, U"cha\u00E6"), key_of(be, U"cha\u00E6"));

  UnicodeLibLoader::SetLoadDirectory(dir.path().c_str());
  EXPECT_NO_THROW(CollationSequence("le.vmt"));
  EXPECT_THROW(CollationSequence("absent.vmt"), qd_collation_file_error);
  UnicodeLibLoader::SetLoadDirectory(nullptr);

  struct Bad {
    const char* what;
    std::string bytes;
  };
  std::vector<Bad> bad = {{"empty", ""},
                          {"six bytes", std::string(6, '\0')},
                          {"header cut", BytesOf(words).substr(0, 40)}};
  auto patched = [&](std::size_t index, unsigned int value) {
    std::vector<unsigned int> w = words;
    w[index] = value;
    return BytesOf(w);
  };
  const unsigned int T = words[7];
  bad.push_back({"no byte-order word", patched(0, 0x12345678)});
  for (unsigned int h = 5; h <= 10; ++h)
    bad.push_back({"header offset beyond the file", patched(h, 0x7FFFFFF0)});
  bad.push_back({"rearrangement count beyond", patched(words[5], 0x10000)});
  {
    // The backwards table at the last word, with a count that reads on.
    std::vector<unsigned int> w = words;
    w[6] = static_cast<unsigned int>(w.size() - 1);
    w.back() = 5;
    bad.push_back({"backwards levels beyond", BytesOf(w)});
  }
  bad.push_back({"trie middle beyond", patched(T + 0, 0x00FFFFFF)});
  bad.push_back({"trie leaf beyond", patched(T + 256, 0x00FFFFFF)});
  {
    // The trie's leaf for 'a': an expansion or contraction index beyond.
    std::vector<unsigned int> w = words;
    unsigned int leaf = T + w[T + w[T] + 0];
    std::vector<unsigned int> e = w, c = w, j = w;
    e[leaf + 'a'] = 0xFFE00000 | 0xFFFFF;
    c[leaf + 'a'] = 0xFFF00000 | 0xFFFFE;
    bad.push_back({"expansion index beyond", BytesOf(e)});
    bad.push_back({"contraction index beyond", BytesOf(c)});
    // The contraction of 'c' with a follower count beyond the file.
    unsigned int k = w[leaf + 'c'] & 0xFFFFF;
    j[w[9] + k] = 0x00FFFFFF;
    bad.push_back({"contraction count beyond", BytesOf(j)});
    // An expansion with no end marker before the end of the file.
    std::vector<unsigned int> x = w;
    x.resize(w[8] + 2);
    x[leaf + 'a'] = 0xFFE00000;
    for (std::size_t i = w[8]; i < x.size(); ++i) x[i] = 0x03022002;
    x[9] = x[10] = w[8];
    bad.push_back({"expansion without end", BytesOf(x)});
  }
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    dir.write("bad.vmt", b.bytes);
    EXPECT_THROW(CollationSequence((dir.path() + "/bad.vmt").c_str()),
                 qd_collation_file_corruption_error);
  }
  EXPECT_STREQ(qd_collation_file_corruption_error().what(),
               "Collation sequence data file is corrupted");
  EXPECT_STREQ(qd_collation_file_error().what(), "Collation sequence data file read failed");
}

// Random names over Latin with diacritics, Cyrillic, Greek and kana, sorted
// by the data built from DUCET and by ICU's root collator at the same
// settings.
TEST(Collation, DucetAgreesWithIcuRoot) {
  CollationSequence le(QD_COLLATION_DIR "/ducet_le.vmt");
  CollationSequence be(QD_COLLATION_DIR "/ducet_be.vmt");
  const std::u32string alphabet =
      U"aAbBcCeEgGnNoOsSzZ\u00E9\u00C9\u00E8\u00F4\u00F6\u00FC\u00F1\u00E7\u00DF\u0142\u0107"
      U"\u0301\u0308\u0302\u0327\u030C"
      U"\u0430\u0410\u0431\u0436\u0451\u0439\u0438\u044F\u042F\u0456"
      U"\u03B1\u0391\u03AC\u03B2\u03C3\u03C2\u03C9\u03CE\u0390"
      U"\u3042\u304B\u304C\u30A2\u30AB\u30AC\u30FC\u3063\u30C3\uFF71"
      U" -'.";
  std::mt19937 random(20261227);
  std::vector<std::u32string> names(3000);
  for (auto& n : names) {
    int length = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) n += alphabet[random() % alphabet.size()];
  }
  // The same data shifted: the words copied with another variable weighting.
  const unsigned int* data = static_cast<const unsigned int*>(le.Data());
  std::vector<unsigned int> shiftedWords(data, data + 11);
  {
    std::string bytes = qdtest::read_file(QD_COLLATION_DIR "/ducet_le.vmt");
    shiftedWords.resize(bytes.size() / 4);
    std::memcpy(shiftedWords.data(), bytes.data(), bytes.size());
    shiftedWords[3] = CollationAlgorithm::Shifted;
  }
  CollationSequence shifted(shiftedWords.data());
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "shifted, four levels" : "non-ignorable, three levels");
    const CollationSequence& ours_ = shift ? shifted : le;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setAttribute(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(icu, UCOL_STRENGTH, shift ? UCOL_QUATERNARY : UCOL_TERTIARY, &status);
    ucol_setAttribute(icu, UCOL_ALTERNATE_HANDLING, shift ? UCOL_SHIFTED : UCOL_NON_IGNORABLE,
                      &status);
    int decided[3] = {0, 0, 0};
    auto utf16 = [](const std::u32string& s) {
      std::u16string out;
      for (char32_t c : s) out += static_cast<char16_t>(c); // all in the BMP
      return out;
    };
    int disagreements = 0, explained = 0;
    // Shifted, the UCA ignores a mark that follows a variable character; the
    // algorithm here keeps its secondary and tertiary weights, as it keeps
    // those of every element that is not variable.
    auto mark_after_variable = [](const std::u32string& t) {
      const std::u32string marks = U"\u0301\u0308\u0302\u0327\u030C", variables = U" -'.";
      for (std::size_t k = 1; k < t.size(); ++k)
        if (marks.find(t[k]) != std::u32string::npos) {
          std::size_t v = k;
          while (v > 0 && marks.find(t[v - 1]) != std::u32string::npos) --v;
          if (v > 0 && variables.find(t[v - 1]) != std::u32string::npos) return true;
        }
      return false;
    };
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      const std::u32string& a = names[i];
      const std::u32string& b = names[i + 1];
      std::u16string a16 = utf16(a), b16 = utf16(b);
      int theirs = ucol_strcoll(icu, a16.data(), static_cast<int32_t>(a16.size()), b16.data(),
                                static_cast<int32_t>(b16.size()));
      int ours = compare(ours_, a, b);
      ++decided[ours + 1];
      if (ours != theirs && shift && (mark_after_variable(a) || mark_after_variable(b))) {
        ++explained;
      } else if (ours != theirs) {
        ++disagreements;
        std::string shown;
        for (char32_t c : a + U"|" + b) shown += " " + std::to_string(static_cast<unsigned>(c));
        ADD_FAILURE() << "order differs:" << shown << ": ours " << ours << ", ICU " << theirs;
      }
      if (!shift) {
        ASSERT_EQ(key_of(le, a), key_of(be, a));
      }
      EXPECT_EQ(compare_all_ways(ours_, a, b), ours);
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_LT(explained, 30);
    // Both orders occur about equally; equal names are rare.
    EXPECT_GT(decided[0], 1000);
    EXPECT_GT(decided[2], 1000);
    ucol_close(icu);
  }
}

} // namespace
