// The numbered schemes over many words: Buckwalter against Debian's
// Encode::Arabic::Buckwalter (libencode-arabic-perl), the caller's buffer
// protocol as a property over the word lists and random text, and threads.
#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_schemes_util.h"
#include "hunspell_words.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_schemes.h"

namespace {

using arabic_test::SchemeOptions;
using arabic_test::Units;
using arabic_test::Utf16;
using arabic_test::Utf8;

std::vector<std::u16string> AllHunspellWords() {
  std::vector<std::u16string> words;
  for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    if (!w.empty() && static_cast<unsigned char>(w[0]) >= 0x80) words.push_back(Utf16(w));
  }
  return words;
}

std::string Buckwalter(const std::u16string& word) {
  std::vector<uint16_t> out(word.size() + 1);
  const long n =
      ARTRANS_Transliterate(ARTRANS_SCHEME_BUCKWALTER, Units(word), static_cast<long>(word.size()),
                            out.data(), static_cast<long>(out.size()));
  EXPECT_EQ(n, static_cast<long>(word.size()));
  return Utf8(std::u16string(out.begin(), out.begin() + static_cast<long>(word.size())));
}

TEST(ArabicSchemesReference, BuckwalterEqualsEncodeArabic) {
  std::vector<std::u16string> words;
  ASSERT_NO_THROW(words = AllHunspellWords());
  ASSERT_GT(words.size(), 100000u);
  const std::vector<std::u16string> patterns = arabic_test::PatternWords(39, 3000);
  words.insert(words.end(), patterns.begin(), patterns.end());
  std::vector<std::string> lines;
  ASSERT_TRUE(arabic_test::ReferenceBuckwalter(words, &lines));
  size_t differences = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string ours = Buckwalter(words[i]);
    if (ours != lines[i] && ++differences <= 10) {
      ADD_FAILURE() << Utf8(words[i]) << ": " << ours << " vs " << lines[i];
    }
  }
  EXPECT_EQ(differences, 0u);
}

TEST(ArabicSchemesReference, BuckwalterListedDeviations) {
  // U+063B..U+063F stay unchanged (the module agrees); Arabic-Indic digits
  // become ASCII in both. Jeh (U+0698) and the extended Arabic-Indic digits
  // are where the scheme departs from the module: jeh is not in the
  // scheme's table and stays unchanged (the module writes "R"), and the
  // extended digits are folded to ASCII like the Arabic-Indic ones (the
  // module leaves them).
  const std::u16string units = u"\u063B\u063F\u0660\u0669\u0698\u06F0\u06F9";
  EXPECT_EQ(Buckwalter(units), Utf8(u"\u063B\u063F09\u069809"));
  std::vector<std::string> forms;
  ASSERT_TRUE(arabic_test::ReferenceBuckwalter({units}, &forms));
  EXPECT_EQ(forms[0], Utf8(u"\u063B\u063F09R\u06F0\u06F9"));
}

struct SchemeWord {
  ARTRANS_SCHEME scheme;
  int flags;
};

// The option words the system uses: the name translator's 0x04000000, and
// every bit of scheme 2 but the persistent letter choices.
const SchemeWord kUsed[] = {
    {ARTRANS_SCHEME_FBIS, 0},          {ARTRANS_SCHEME_FBIS, 0x04000000},
    {ARTRANS_SCHEME_FBIS, 0x05000400}, {ARTRANS_SCHEME_BGN, 0},
    {ARTRANS_SCHEME_BGN, 0x04000000},  {ARTRANS_SCHEME_BGN, 0x05002000},
    {ARTRANS_SCHEME_QUENDAL, 0},       {ARTRANS_SCHEME_QUENDAL, 0x8},
    {ARTRANS_SCHEME_QUENDAL, 0x10},    {ARTRANS_SCHEME_IC, 0x04000000},
    {ARTRANS_SCHEME_SATTS, 0},         {ARTRANS_SCHEME_BUCKWALTER, 0},
};

// Every capacity below L + 2: nothing at or past the capacity, and the
// output terminated inside it.
std::string CheckSmallCapacities(ARTRANS_SCHEME scheme, const std::u16string& text, long L) {
  constexpr uint16_t kGuard = 0xFDD1;
  const long n = static_cast<long>(text.size());
  for (long capacity = 0; capacity <= L + 1; ++capacity) {
    std::vector<uint16_t> buffer(static_cast<size_t>(capacity) + 4, kGuard);
    const long r = ARTRANS_Transliterate(scheme, Units(text), n, buffer.data(), capacity);
    if (r < 0) return "error at capacity " + std::to_string(capacity);
    for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i) {
      if (buffer[i] != kGuard) return "wrote past capacity " + std::to_string(capacity);
    }
    if (capacity > 0 &&
        std::find(buffer.begin(), buffer.begin() + capacity, 0) == buffer.begin() + capacity)
      return "unterminated at capacity " + std::to_string(capacity);
  }
  return "";
}

TEST(ArabicSchemesReference, CallerProtocolOverWordsAndRandomText) {
  std::vector<std::u16string> texts = arabic_test::HunspellWords(40);
  ASSERT_GT(texts.size(), 3000u);
  const std::vector<std::u16string> patterns = arabic_test::PatternWords(7, 1000);
  texts.insert(texts.end(), patterns.begin(), patterns.end());
  for (unsigned seed = 0; seed < 200; ++seed) {
    texts.push_back(arabic_test::RandomArabicText(seed, 1 + seed % 60));
  }
  // Names of several words, and one word far longer than any buffer the
  // engines ever used.
  for (size_t i = 0; i + 2 < patterns.size(); i += 50) {
    texts.push_back(patterns[i] + u" " + patterns[i + 1] + u"  " + patterns[i + 2]);
  }
  std::u16string long_word;
  while (long_word.size() < 400) long_word += patterns[long_word.size() % 97];
  texts.push_back(long_word);

  for (const SchemeWord& used : kUsed) {
    SchemeOptions options(used.scheme, used.flags);
    for (size_t t = 0; t < texts.size(); ++t) {
      const std::string out = arabic_test::Transliterated(used.scheme, texts[t]);
      if (HasFailure()) {
        FAIL() << "scheme " << used.scheme << " flags " << std::hex << used.flags << ": "
               << Utf8(texts[t]);
      }
      if (t % 97 == 0) {
        const long L = ARTRANS_PrecomputeLength(used.scheme, Units(texts[t]),
                                                static_cast<long>(texts[t].size()));
        const std::string fault = CheckSmallCapacities(used.scheme, texts[t], L);
        ASSERT_EQ(fault, "") << "scheme " << used.scheme << ": " << Utf8(texts[t]);
      }
    }
  }
}

TEST(ArabicSchemesReference, LongWordsAreTransliteratedWhole) {
  // A word of 300 units: the whole word is read, in counting and writing.
  std::u16string word;
  for (int i = 0; i < 100; ++i) word += u"\u0643\u064E\u062A";
  for (ARTRANS_SCHEME s : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN, ARTRANS_SCHEME_QUENDAL}) {
    const std::string out = arabic_test::Transliterated(s, word);
    size_t syllables = 0;
    for (size_t at = out.find("ka"); at != std::string::npos; at = out.find("ka", at + 2)) {
      ++syllables;
    }
    EXPECT_EQ(syllables, 100u) << s << ": " << out;
  }
}

TEST(ArabicSchemesReference, ThreadsGiveTheSameResults) {
  std::vector<std::u16string> texts = arabic_test::HunspellWords(400);
  const std::vector<std::u16string> patterns = arabic_test::PatternWords(11, 200);
  texts.insert(texts.end(), patterns.begin(), patterns.end());
  auto run_all = [&texts] {
    std::vector<std::string> out;
    for (int s = 0; s < 6; ++s) {
      for (const auto& t : texts) {
        const auto scheme = static_cast<ARTRANS_SCHEME>(s);
        const long L = ARTRANS_PrecomputeLength(scheme, Units(t), static_cast<long>(t.size()));
        std::vector<uint16_t> buffer(static_cast<size_t>(L) + 2);
        const long w = ARTRANS_Transliterate(scheme, Units(t), static_cast<long>(t.size()),
                                             buffer.data(), L + 1);
        out.push_back(Utf8(std::u16string(buffer.begin(), buffer.begin() + std::max(w, 0L))));
      }
    }
    return out;
  };
  SchemeOptions style(ARTRANS_SCHEME_FBIS, 0x04000000);
  const std::vector<std::string> single = run_all();
  std::vector<std::vector<std::string>> results(8);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&r, &run_all] { r = run_all(); });
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_TRUE(r == single);
}

} // namespace
