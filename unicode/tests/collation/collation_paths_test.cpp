// The quick paths of collation against the general ones they shortcut,
// call by call: the elements of a text prepared in place or decomposed by
// the pool against the normalizer's decomposition, the comparison that
// stops at the first primary difference against both lists compared whole,
// and the key written from a prepared text against the key of the general
// elements (same bytes, so the same order on every pair). Random texts mix
// characters that stay as they are with precomposed letters, marks in and
// out of canonical order, Hangul, contractions and characters beyond the
// data, in the data built from DUCET and in small files with contractions,
// a rearrangement list and backwards levels.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "collation.h"
#include "collation/collation_data.h"
#include "collation/collation_fixtures.h"
#include "collation/collation_paths.h"
#include "normalization/normalization_data.h"
#include "temp_dir.h"

namespace cd = qd::unicode::internal::collation_data;

namespace {

using collation_fixtures::CollationFile;

struct Data {
  const char* what;
  std::vector<unsigned int> words;
};

std::vector<unsigned int> file_words(const std::string& path, int alternate = -1) {
  std::string bytes = qdtest::read_file(path);
  std::vector<unsigned int> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  if (alternate >= 0) words[cd::kAlternate] = static_cast<unsigned int>(alternate);
  return words;
}

CollationFile small_file() {
  CollationFile f;
  f.top = 0x0210;
  f.alternate = CollationAlgorithm::Shifted;
  f.singles[' '] = {0x02052002};
  f.singles['a'] = {0x03022002};
  f.singles['c'] = {0x03042002};
  f.singles['h'] = {0x03072002};
  f.singles['l'] = {0x03092002};
  f.singles['r'] = {0x030B2002};
  f.singles[0x0301] = {0x00002402};
  f.singles[0x0323] = {0x00002602};
  f.singles['e'] = {0x030D2002};
  f.singles[0x0308] = {0x03102402}; // a mark that weighs on the first level
  f.singles[0x00E6] = {0x03022002, 0x00002702, 0x03062002};
  f.pairs[{'c', 'h'}] = {0x03052002};
  f.pairs[{'l', 'l'}] = {0x030A2002, 0x00002802};
  f.pairs[{'a', 0x0301}] = {0x03032002}; // a contraction with a mark
  return f;
}

std::vector<Data> all_data() {
  std::vector<Data> out;
  out.push_back({"DUCET", file_words(QD_COLLATION_DIR "/ducet_le.vmt")});
  out.push_back(
      {"DUCET shifted", file_words(QD_COLLATION_DIR "/ducet_le.vmt", CollationAlgorithm::Shifted)});
  out.push_back({"DUCET shift-trimmed",
                 file_words(QD_COLLATION_DIR "/ducet_le.vmt", CollationAlgorithm::ShiftTrimmed)});
  out.push_back(
      {"DUCET blanked", file_words(QD_COLLATION_DIR "/ducet_le.vmt", CollationAlgorithm::Blanked)});
  out.push_back({"DUCET backwards secondary", file_words(QD_COLLATION_DIR "/ducet_french.vmt")});
  CollationFile f = small_file();
  out.push_back({"contractions", f.Words()});
  f.rearrangement = {'r'};
  out.push_back({"rearrangement", f.Words()});
  f.rearrangement.clear();
  // A secondary compared backwards, and a letter whose secondary weighs
  // more than a mark's: a shared beginning then still counts there.
  f.backwards = {3, 0, 1};
  f.singles['h'] = {0x03073002};
  out.push_back({"backwards secondary", f.Words()});
  f.singles['h'] = {0x03072002};
  f.backwards = {4, 1, 1, 0};
  out.push_back({"backwards primary and secondary", f.Words()});
  return out;
}

// Characters that stay, precomposed ones (some in two levels), marks of
// several classes, Hangul syllables and jamo, kana with its voicing mark,
// compatibility characters, ones the data maps to nothing, noncharacters,
// surrogate code points and a value beyond Unicode.
const std::u32string& alphabet() {
  static const std::u32string a =
      U"aachhllr ecoz-'.AZ\u00E6\u00E9\u00C5\u00F1\u01D6\u1E9B\u1E69\u0344\u0F73\u0F75"
      U"\u0301\u0300\u0323\u0327\u0334\u05B0\u0308\u0345\u3099"
      U"\uAC00\uAC01\uD7A3\u1100\u1161\u11A8\u304B\u30AB\uFB01\uFB2C\u2460"
      U"\u0430\u0451\u03AC\u03B1\u4E00\uF900\u0E40\u0E01\uFFFE\U00020000\U0001D15E";
  return a;
}

std::u32string random_text(std::mt19937& random) {
  std::u32string t;
  const unsigned int kind = random() % 16;
  std::size_t length = kind == 0 ? 990 + random() % 40 : random() % 12;
  for (std::size_t i = 0; i < length; ++i) {
    unsigned int r = random() % 64;
    if (r == 0)
      t += static_cast<char32_t>(0xD800 + random() % 0x800); // a surrogate code point
    else if (r == 1)
      t += static_cast<char32_t>(0x110000 + random() % 16);
    else
      t += alphabet()[random() % alphabet().size()];
  }
  return t;
}

std::u16string utf16(const std::u32string& t) {
  std::u16string out;
  for (char32_t c : t) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::vector<unsigned int> code_points(const std::u16string& t) {
  std::vector<unsigned int> out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    unsigned int u = t[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
        t[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (t[++i] - 0xDC00u));
    } else {
      out.push_back(u);
    }
  }
  return out;
}

bool broken(const std::u16string& t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] < 0xD800 || t[i] > 0xDBFF) continue;
    if (i + 1 == t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF) return true;
    ++i;
  }
  return false;
}

std::string shown(const std::u32string& t) {
  std::string s;
  for (char32_t c : t.substr(0, 40)) s += " " + std::to_string(static_cast<unsigned>(c));
  return s + (t.size() > 40 ? " ... (" + std::to_string(t.size()) + ")" : "");
}

const unsigned int* u32(const std::u32string& t) {
  return reinterpret_cast<const unsigned int*>(t.data());
}

// The elements of a text read position by position from the prepared text
// and from the lazy text; both must be the general path's, unless the lazy
// text gave up.
void expect_same_elements(const unsigned int* data, const std::u32string& t) {
  std::vector<unsigned int> general;
  cd::ElementsOf(data, u32(t), t.size(), general);
  cd::ElementList work, prepared_elements;
  std::size_t length = t.size();
  const unsigned int* prepared = cd::PreparedText(data, u32(t), length, work);
  for (std::size_t i = 0; i < length;)
    i = cd::AppendElementsAt(data, prepared, length, i, prepared_elements);
  ASSERT_EQ(std::vector<unsigned int>(prepared_elements.data(),
                                      prepared_elements.data() + prepared_elements.size()),
            general);
  cd::LazyText lazy(data, u32(t), t.size());
  cd::ElementList lazy_elements;
  for (std::size_t i = 0; lazy.Has(i);) i = cd::AppendElementsAt(data, lazy, i, lazy_elements);
  if (!lazy.Failed()) {
    ASSERT_EQ(std::vector<unsigned int>(lazy_elements.data(),
                                        lazy_elements.data() + lazy_elements.size()),
              general);
  }
}

// The quick paths take these as what decomposition leaves alone without
// looking them up.
TEST(CollationPaths, StayingBitsAndTheCharactersBelowLatin1Letters) {
  namespace nd = qd::unicode::internal::normalization_data;
  EXPECT_EQ(cd::kStays, nd::kClassMask | nd::kHangulSyllable | nd::kCanonicalDecomposition);
  for (unsigned int c = 0; c < 0xC0; ++c) EXPECT_EQ(nd::Properties(c) & cd::kStays, 0u) << c;
}

TEST(CollationPaths, QuickPathsAgreeWithTheGeneralOnesCallByCall) {
  std::mt19937 random(72);
  for (const Data& d : all_data()) {
    SCOPED_TRACE(d.what);
    const unsigned int* data = d.words.data();
    CollationSequence sequence(data);
    int lazy_gave_up = 0, quick_decided_early = 0;
    for (int round = 0; round < 3000; ++round) {
      std::u32string a = random_text(random), b = random_text(random);
      // Pairs that share a beginning, so that comparisons go past it.
      if (round % 3 == 0) b = a.substr(0, random() % (a.size() + 1)) + b;
      if (round % 7 == 0) b = a;
      SCOPED_TRACE("a:" + shown(a) + " b:" + shown(b));
      expect_same_elements(data, a);
      if (HasFatalFailure()) return;
      cd::LazyText probe(data, u32(a), a.size());
      for (std::size_t i = 0; probe.Has(i); ++i) {}
      lazy_gave_up += probe.Failed();

      const int general = cd::CompareInFull(data, u32(a), a.size(), u32(b), b.size());
      ASSERT_EQ(cd::CompareQuickly(data, u32(a), a.size(), u32(b), b.size()), general);
      ASSERT_EQ(CollationAlgorithm::Compare(sequence, u32(a), u32(b)), general);

      // UTF-16: the same texts, and cut surrogate pairs that make a text
      // count as empty.
      std::u16string a16 = utf16(a), b16 = utf16(b);
      if (round % 11 == 0 && !a16.empty()) a16.back() = 0xD801;
      const std::vector<unsigned int> pa = code_points(a16), pb = code_points(b16);
      const std::size_t na = broken(a16) ? 0 : pa.size(), nb = broken(b16) ? 0 : pb.size();
      const int general16 = cd::CompareInFull(data, pa.data(), na, pb.data(), nb);
      ASSERT_EQ(CollationAlgorithm::Compare(sequence,
                                            reinterpret_cast<const unsigned short*>(a16.c_str()),
                                            reinterpret_cast<const unsigned short*>(b16.c_str())),
                general16);
      quick_decided_early += general16 != 0;

      std::vector<unsigned char> full;
      cd::KeyInFull(data, u32(a), a.size(), full);
      cd::KeyBytes quick;
      cd::KeyQuickly(data, u32(a), a.size(), quick);
      ASSERT_EQ(std::vector<unsigned char>(quick.data(), quick.data() + quick.size()), full);
      CollationKey key;
      CollationAlgorithm::MakeKey(key, sequence,
                                  reinterpret_cast<const unsigned short*>(a16.c_str()), -1);
      std::vector<unsigned char> full16;
      cd::KeyInFull(data, pa.data(), na, full16);
      ASSERT_EQ(std::vector<unsigned char>(key.Data(), key.Data() + key.Length()), full16);
    }
    // Both ways of the lazy text are taken, and comparisons mostly decide.
    if (std::string(d.what) != "rearrangement") {
      EXPECT_LT(lazy_gave_up, 1500);
    }
    EXPECT_GT(lazy_gave_up, 100);
    EXPECT_GT(quick_decided_early, 1500);
  }
}

// Pairs of characters of equal primary weights.
const std::vector<std::pair<char32_t, char32_t>>& twins() {
  static const std::vector<std::pair<char32_t, char32_t>> t = {
      {U'a', U'A'},           {U'e', U'E'},           {U'c', U'C'},
      {U'h', U'H'},           {U'l', U'L'},           {U'r', U'R'},
      {U'\u00E9', U'e'},      {U'\u00C5', U'\u212B'}, {U'\u0435', U'\u0415'},
      {U'\u0451', U'\u0401'}, {U'\u03B1', U'\u03AC'}, {U'\u304B', U'\u30AB'}};
  return t;
}

// The comparison passes over the leading characters both texts share and
// decides on the first primary weights that differ, a precomposed letter
// by its base, before any element list is made: every length of a shared
// beginning, followed by what may join with it (marks in and out of order,
// the second letter of a contraction, precomposed letters, a base's
// decomposition in two steps), in every data, in both orders and as UTF-16
// with a surrogate left unpaired after the shared part.
TEST(CollationPaths, SharedBeginningsAndFirstDifferencesAgreeWithTheWholeLists) {
  const std::vector<std::u32string> names = {U"Ch\u00E9rif Llorca",
                                             U"\u00C5ngstr\u00F6m",
                                             U"\u212Bngstr\u00F6m",
                                             U"A\u030Angstrom",
                                             U"\u1E9Ba\u0323\u0301",
                                             U"\u0401\u043B\u043A\u0438\u043D",
                                             U"\u0415\u0308\u043B\u043A\u0430",
                                             U"\u03AC\u03BB\u03C6\u03B1 \u0390",
                                             U"\u304C\u304B\u3099\u30AC\u30FC",
                                             U"\uAC00\uAC01\u1100\u1161",
                                             U"\u4E00\uF900 \U00020000",
                                             U"a\u0301\u0323ch'll-ra\u00E1",
                                             U"O'Brien-Smith",
                                             U"e\u0323\u0302\u1EC7\u00EA\u0323"};
  const std::u32string joiners =
      U"ahl\u0301\u0323\u0308\u0345\u00E1\u00E9\u00C5\u212B"
      U"\u0F73\u3099\uAC00\u11A8 -'eEcC\u0435\u0451";
  // Beginnings that weigh alike while the rest is a prefix of the other's
  // rest when read backwards, and a base whose mark weighs on the first
  // level.
  const std::vector<std::pair<std::u32string, std::u32string>> pairs = {{U"ha", U"h\u0301a"},
                                                                        {U"aha", U"ah\u0301a"},
                                                                        {U"chla", U"chl\u0323a"},
                                                                        {U"\u00EBh", U"er"},
                                                                        {U"h\u00EBh", U"her"}};
  std::mt19937 random(7272);
  for (const Data& d : all_data()) {
    SCOPED_TRACE(d.what);
    const unsigned int* data = d.words.data();
    CollationSequence sequence(data);
    for (const auto& [a, b] : pairs) {
      SCOPED_TRACE("a:" + shown(a) + " b:" + shown(b));
      const int general = cd::CompareInFull(data, u32(a), a.size(), u32(b), b.size());
      ASSERT_EQ(cd::CompareQuickly(data, u32(a), a.size(), u32(b), b.size()), general);
      ASSERT_EQ(cd::CompareQuickly(data, u32(b), b.size(), u32(a), a.size()), -general);
    }
    for (const std::u32string& name : names) {
      for (std::size_t k = 0; k <= name.size(); ++k) {
        for (int round = 0; round < 6; ++round) {
          std::u32string a = name.substr(0, k), b = a;
          for (int n = 0; n < 2; ++n) {
            a += joiners[random() % joiners.size()];
            b += joiners[random() % joiners.size()];
          }
          if (round == 0) a = name; // a text against its own beginning
          if (round == 1) b += name.substr(k);
          if (round == 2 || round == 3) {
            // Weighed alike on the first level, apart on later ones here
            // and there.
            b = a;
            for (char32_t& c : b) {
              if (random() % 2 != 0) continue;
              for (const auto& [x, y] : twins())
                if (c == x || c == y) {
                  c = c == x ? y : x;
                  break;
                }
            }
          }
          SCOPED_TRACE("a:" + shown(a) + " b:" + shown(b));
          const int general = cd::CompareInFull(data, u32(a), a.size(), u32(b), b.size());
          ASSERT_EQ(cd::CompareQuickly(data, u32(a), a.size(), u32(b), b.size()), general);
          ASSERT_EQ(cd::CompareQuickly(data, u32(b), b.size(), u32(a), a.size()), -general);

          std::u16string a16 = utf16(a), b16 = utf16(b);
          if (round == 5)
            a16.insert(a16.begin() + static_cast<long>(utf16(a.substr(0, k)).size()),
                       char16_t{0xD800});
          const std::vector<unsigned int> pa = code_points(a16), pb = code_points(b16);
          const std::size_t na = broken(a16) ? 0 : pa.size(), nb = broken(b16) ? 0 : pb.size();
          const int general16 = cd::CompareInFull(data, pa.data(), na, pb.data(), nb);
          const auto* ua = reinterpret_cast<const unsigned short*>(a16.c_str());
          const auto* ub = reinterpret_cast<const unsigned short*>(b16.c_str());
          ASSERT_EQ(CollationAlgorithm::Compare(sequence, ua, ub), general16);
          ASSERT_EQ(CollationAlgorithm::Compare(sequence, ub, ua), -general16);
        }
      }
    }
  }
}

} // namespace
