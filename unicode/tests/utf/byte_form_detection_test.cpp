// Detection between the byte forms of Unicode (UTF-8, UTF-16 and UTF-32
// with a byte-order mark) through an auto-detecting encoding over their
// real detectors, the decoded text checked against ICU; and many threads
// detecting at once through one auto-detecting encoding with a language
// detector.
#include <gtest/gtest.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <atomic>
#include <climits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "detection/detection_fixtures.h"

using namespace detection_test;

namespace {

std::vector<unsigned int> icu_decode(const std::string& bytes, const char* charset) {
  icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), charset);
  std::vector<unsigned int> cps;
  for (int32_t i = 0; i < text.length();) {
    UChar32 c = text.char32At(i);
    cps.push_back(static_cast<unsigned int>(c));
    i += U16_LENGTH(c);
  }
  return cps;
}

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

} // namespace

TEST(ByteFormDetection, TellsTheUnicodeByteFormsApart) {
  const CharEncoding* utf8 = &CharEncoding::Unicode20UTF8();
  const CharEncoding* utf16 = &CharEncoding::Unicode20ByteStream();
  const CharEncoding* utf32 = &CharEncoding::UTF32ByteStream();
  TestAutoDetect detecting({utf8, utf16, utf32});
  struct Row {
    const char* what;
    std::string input;
    std::vector<std::size_t> cuts;
    const CharEncoding* chosen;
    int rating;
    const char* reference; // ICU's name for the form, null: no comparison
  } rows[] = {
      {"ASCII is UTF-8", "hello", {}, utf8, 0, "UTF-8"},
      {"UTF-8 text", bytes({0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80}), {3}, utf8, 0, "UTF-8"},
      {"a big-endian UTF-16 mark",
       bytes({0xFE, 0xFF, 0x00, 0x41, 0x4E, 0x2D}),
       {},
       utf16,
       1,
       "UTF-16"},
      {"a little-endian UTF-16 mark",
       bytes({0xFF, 0xFE, 0x41, 0x00, 0x2D, 0x4E}),
       {},
       utf16,
       1,
       "UTF-16"},
      {"a big-endian UTF-32 mark",
       bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}),
       {},
       utf32,
       1,
       "UTF-32"},
      {"a mark read one byte at a time",
       bytes({0xFE, 0xFF, 0x00, 0x41}),
       {1, 2, 3},
       utf16,
       1,
       "UTF-16"},
      {"a UTF-32 mark read one byte at a time",
       bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}),
       {1, 2, 3, 4, 5},
       utf32,
       1,
       "UTF-32"},
      {"empty input assumes UTF-8", "", {}, utf8, 0, nullptr},
      {"broken UTF-8 without a mark is still the best guess",
       bytes({0xC3, 0x41}),
       {},
       utf8,
       -1,
       nullptr},
      // FF FE 00 00 is a mark of both forms: the earlier candidate is assumed.
      {"a little-endian UTF-32 mark fits UTF-16 too",
       bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}),
       {},
       utf16,
       1,
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WindowedSource input(row.input, row.cuts);
    CountingAllocator allocator;
    std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
    EXPECT_EQ(source->ActualInputEncoding(), row.chosen);
    EXPECT_EQ(source->ActualRating(), row.rating);
    std::vector<unsigned int> decoded = drain(*source);
    if (row.reference != nullptr) {
      EXPECT_EQ(decoded, icu_decode(row.input, row.reference));
    }
    source.reset();
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
}

// Sixteen threads share one auto-detecting encoding, its candidates and
// its language's patterns, and must reach the serial results.
TEST(ByteFormDetection, ThreadsDetectingAtOnceGetTheSerialResults) {
  std::vector<DetectNGram> grams = {
      DetectNGram({0x4E00, 0x9FFF}, 3, DetectNGram::MatchAnywhere),
      DetectNGram({0x0400, 0x047F}, {0x0400, 0x047F}, 4, DetectNGram::MatchAnywhere),
      DetectNGram({'a', 'z'}, -1, DetectNGram::MatchAtStart),
      DetectNGram({0x0400, 0x9FFF}, {'.', '.'}, -4, DetectNGram::MatchAtEnd),
  };
  DetectNGramTable table(grams.data(), grams.size());
  NGramLanguageDetector language(table);
  Script pua, cjk, cyrillic;
  pua.decodes = cjk.decodes = cyrillic.decodes = true;
  pua.highBase = 0xE000;
  cjk.highBase = 0x4E00;
  cyrillic.highBase = 0x0400;
  ScriptedEncoding alpha("alpha", pua), beta("beta", cjk), gamma("gamma", cyrillic);
  for (ScriptedEncoding* e : {&alpha, &beta, &gamma}) e->shared = true;
  TestAutoDetect detecting({&alpha, &beta, &gamma}, &language);

  std::mt19937 rng(16);
  // Plain text ties (alpha, the first); a few high bytes read best as
  // ideographs (beta); long runs of them as Cyrillic (gamma).
  std::vector<std::string> inputs = {"abc", "a\x81.", "\x81\x82\x83\x84\x85\x86"};
  for (int i = 0; i < 40; ++i) {
    std::string text;
    for (int n = 1 + static_cast<int>(rng() % 40); n > 0; --n) {
      unsigned r = rng() % 4;
      text.push_back(static_cast<char>(r < 2    ? 0x80 + rng() % 0x80
                                       : r == 2 ? '.'
                                                : 'a' + rng() % 26));
    }
    inputs.push_back(text);
  }
  struct Result {
    const TextEncoding* encoding;
    int rating;
    std::vector<unsigned int> text;
    bool operator==(const Result& o) const {
      return encoding == o.encoding && rating == o.rating && text == o.text;
    }
  };
  auto detect = [&](const std::string& text) {
    WindowedSource input(text, every(7, text.size()));
    CountingAllocator allocator;
    std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
    Result r{source->ActualInputEncoding(), source->ActualRating(), drain(*source)};
    return r;
  };
  std::vector<Result> serial;
  for (const std::string& text : inputs) serial.push_back(detect(text));
  // The inputs are not all alike: every candidate is chosen for some.
  for (const CharEncoding* e : {&alpha, &beta, &gamma}) {
    bool seen = false;
    for (const Result& r : serial) seen = seen || r.encoding == e;
    EXPECT_TRUE(seen) << e->Name();
  }

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round)
        for (std::size_t i = 0; i < inputs.size(); ++i) {
          std::size_t k = (i + static_cast<std::size_t>(t) * 3) % inputs.size();
          if (!(detect(inputs[k]) == serial[k])) ++mismatches;
        }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}
