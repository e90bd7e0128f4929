// The Chinese, Japanese and Korean auto-detecting encodings over the
// generated table libraries: their names and candidates, plain ASCII and
// the ties their pattern tables break, the ISO-2022-KR escape deciding on
// its window, the weights of the Japanese patterns on real EUC-JP
// decodings, and the admitted prefixes at a lower tie-break level.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "char_source.h"
#include "cjk_auto_detect_encodings.h"
#include "detection/detection_fixtures.h"
#include "encoding_chooser.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_behavior.h"
#include "unicode_lib_loader.h"

#include "detection/cjk_detection_support.h"

using F = pipeline::EncodingFactories;
using cjk_test::Detect;
using cjk_test::Detection;
using cjk_test::LibraryAllocator;
using cjk_test::LoadDirectory;

namespace {

std::string score_line(const CharEncoding& e, int score, int tieBreak) {
  char line[96];
  std::snprintf(line, sizeof line, "%15s: %11d, %11d tie-breaker\n", e.Name(), score, tieBreak);
  return line;
}

} // namespace

TEST(CJKAutoDetect, NamesAndCandidates) {
  struct Row {
    CharEncoding& (*get)();
    unsigned long id;
    const char* name;
    const char* other;
    std::vector<const CharEncoding*> candidates;
  } rows[] = {
      {&CharEncoding::ChineseAutoDetect,
       5,
       "ChineseAutoDetect",
       "csChineseAutoDetect",
       {&CharEncoding::HZGB2312(), &CharEncoding::GB2312(), &CharEncoding::Big5(),
        &CharEncoding::GB18030(), &CharEncoding::Unicode20UTF8(),
        &CharEncoding::Unicode20ByteStream(), &CharEncoding::UTF32ByteStream()}},
      {&CharEncoding::JapaneseAutoDetect,
       28,
       "JapaneseAutoDetect",
       "csJapaneseAutoDetect",
       {&CharEncoding::ShiftJISMS(), &CharEncoding::EUCPkdFmtJapanese(),
        &CharEncoding::EUCJPJISRoman(), &CharEncoding::ISO2022JP(), &CharEncoding::Unicode20UTF8(),
        &CharEncoding::Unicode20ByteStream()}},
      {&CharEncoding::KoreanAutoDetect,
       29,
       "KoreanAutoDetect",
       "csKoreanAutoDetect",
       {&CharEncoding::ISO2022KR(), &CharEncoding::EUCKR(), &CharEncoding::CP949(),
        &CharEncoding::Unicode20UTF8(), &CharEncoding::Unicode20ByteStream()}},
  };
  for (const Row& row : rows) {
    const CharEncoding& e = row.get();
    SCOPED_TRACE(row.name);
    EXPECT_EQ(&e, &row.get()); // one object
    EXPECT_EQ(CharEncoding::Lookup(TextEncodingID(row.id)), &e);
    EXPECT_EQ(CharEncoding::Lookup(row.other), &e);
    EXPECT_STREQ(e.Name(), row.name);
    EXPECT_EQ(e.MimeName(), nullptr);
    EXPECT_EQ(e.CodePage(), 0u);
    EXPECT_FALSE(e.IsValidForOutput());
    ASSERT_EQ(e.CountCandidateEncodings(), row.candidates.size());
    for (unsigned long i = 0; i < row.candidates.size(); ++i)
      EXPECT_EQ(e.GetCandidateEncoding(i), row.candidates[i]) << i;
    EXPECT_EQ(e.GetCandidateEncoding(row.candidates.size()), nullptr);
    LibraryAllocator allocator;
    EXPECT_EQ(F::ToUTF32(e, allocator), nullptr);
    EXPECT_EQ(F::Detector(e, allocator), nullptr); // never a candidate itself
  }
}

// The detection cases: which candidate a text gets, whether the choice was
// sure, and the rating. Texts valid in several candidates are decided by
// the tie-break of the decodings.
TEST(CJKAutoDetect, ChoicesAndTieBreaks) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  struct Row {
    const char* what;
    CharEncoding& (*language)();
    std::string bytes;
    std::vector<std::size_t> cuts;
    CharEncoding& (*chosen)();
    bool sure;
    int rating;
    std::u32string text;
  } rows[] = {
      {"ASCII: the earliest candidate at 0 (HZ holds -1)",
       &CharEncoding::ChineseAutoDetect,
       "plain text",
       {},
       &CharEncoding::GB2312,
       false,
       0,
       U"plain text"},
      {"ASCII: Shift_JIS comes first",
       &CharEncoding::JapaneseAutoDetect,
       "plain text",
       {},
       &CharEncoding::ShiftJISMS,
       false,
       0,
       U"plain text"},
      {"ASCII: ISO-2022-KR comes first",
       &CharEncoding::KoreanAutoDetect,
       "plain text",
       {},
       &CharEncoding::ISO2022KR,
       false,
       0,
       U"plain text"},
      {"GB2312 text whose Big5 reading is ideographs as well: a tie to the end, the earlier",
       &CharEncoding::ChineseAutoDetect,
       "\xD6\xD0\xCE\xC4",
       {},
       &CharEncoding::GB2312,
       false,
       0,
       U"\u4E2D\u6587"},
      {"Big5 text read as GB2312 puts kana next to an ideograph, which loses 1",
       &CharEncoding::ChineseAutoDetect,
       "\xA4\xA4\xA4\xE5\xBB\xA1",
       {},
       &CharEncoding::Big5,
       true,
       0,
       U"\u4E2D\u6587\u8AAA"},
      {"GB2312's ideograph and kana lose to Big5's two ideographs",
       &CharEncoding::ChineseAutoDetect,
       "\xD6\xD0\xA4\xA2",
       {},
       &CharEncoding::Big5,
       true,
       0,
       U"\u7B22\u4E10"},
      {"HZ escapes raise HZ above the others",
       &CharEncoding::ChineseAutoDetect,
       "~{VPND~}",
       {},
       &CharEncoding::HZGB2312,
       true,
       1,
       U"\u4E2D\u6587"},
      {"a UTF-16 mark decides",
       &CharEncoding::ChineseAutoDetect,
       std::string("\xFF\xFE\x2D\x4E", 4),
       {},
       &CharEncoding::Unicode20ByteStream,
       true,
       1,
       U"\u4E2D"},
      {"EUC-JP read as Shift_JIS ends in a lead byte",
       &CharEncoding::JapaneseAutoDetect,
       "\xB4\xC1\xBB\xFA",
       {},
       &CharEncoding::EUCPkdFmtJapanese,
       false,
       0,
       U"\u6F22\u5B57"},
      {"ISO-2022-JP escapes decide",
       &CharEncoding::JapaneseAutoDetect,
       "\x1B$B4A;z\x1B(B",
       {},
       &CharEncoding::ISO2022JP,
       true,
       2,
       U"\u6F22\u5B57"},
      {"ISO-2022-KR: chosen on the window that completes its designation",
       &CharEncoding::KoreanAutoDetect,
       "Hello, \x1B$)C\x0E\x30\x21\x0F",
       {7, 11, 13},
       &CharEncoding::ISO2022KR,
       true,
       1,
       U"Hello, \uAC00"},
      {"EUC-KR Hangul",
       &CharEncoding::KoreanAutoDetect,
       "\xC7\xD1\xB1\xDB",
       {},
       &CharEncoding::EUCKR,
       false,
       0,
       U"\uD55C\uAE00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Detection d = Detect(row.language(), row.bytes, row.cuts, true);
    ASSERT_NE(d.chosen, nullptr);
    EXPECT_EQ(d.chosen, &row.chosen()) << d.chosen->Name();
    EXPECT_EQ(d.rating, row.rating);
    EXPECT_EQ(d.decoded, std::vector<unsigned int>(row.text.begin(), row.text.end()));
    const char* head = row.sure ? "Chose encoding " : "Assuming encoding ";
    EXPECT_EQ(d.messages.rfind(head + std::string(row.chosen().Name()) + "\n", 0), 0u)
        << d.messages;
  }
  // The ISO-2022-KR choice came with the second window: 11 bytes examined.
  Detection kr =
      Detect(CharEncoding::KoreanAutoDetect(), "Hello, \x1B$)C\x0E\x30\x21\x0F", {7, 11, 13}, true);
  EXPECT_NE(kr.messages.find("  11 bytes examined\n"), std::string::npos) << kr.messages;
}

// Plain ASCII into the Chinese detector, in full: every candidate that
// starts at 0 ties, HZ holds -1, the byte-order-mark forms the lowest
// value, and nobody's tie-break score moves.
TEST(CJKAutoDetect, AsciiIntoTheChineseDetectorInFull) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  Detection d = Detect(CharEncoding::ChineseAutoDetect(), "plain text", {}, true);
  std::string expected = "Assuming encoding GB2312\n  10 bytes examined\n";
  expected += score_line(CharEncoding::HZGB2312(), -1, 0);
  expected += score_line(CharEncoding::GB2312(), 0, 0);
  expected += score_line(CharEncoding::Big5(), 0, 0);
  expected += score_line(CharEncoding::GB18030(), 0, 0);
  expected += score_line(CharEncoding::Unicode20UTF8(), 0, 0);
  expected += score_line(CharEncoding::Unicode20ByteStream(), INT_MIN, 0);
  expected += score_line(CharEncoding::UTF32ByteStream(), INT_MIN, 0);
  EXPECT_EQ(d.messages, expected);
}

// The tie-break weights of decoded text: EUC-JP's detector decodes the
// bytes and hands them to the Japanese patterns; the Chinese and Korean
// detectors weigh code points directly.
TEST(CJKAutoDetect, PatternWeights) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  struct Row {
    const char* what;
    std::string eucjp;
    unsigned char level;
    int tieBreak;
  } rows[] = {
      {"an ideograph and a small ya lose 2", "\xB4\xC1\xA4\xE3", 100, -2},
      {"twice: 4", "\xB4\xC1\xA4\xE3\xB4\xC1\xA4\xE5", 100, -4},
      {"the small kana patterns lie beyond level 50", "\xB4\xC1\xA4\xE3", 50, 0},
      {"level 0 weighs nothing", "\xB4\xC1\xA4\xE3", 0, 0},
      {"an ideograph and an operator at the very end lose 1", "\xB0\xA1\xA2\xCF", 100, -1},
      {"an operator between ideographs loses 1", "\xB0\xA1\xA2\xCF\xB0\xA1", 100, -1},
      {"both", "\xB0\xA1\xA2\xCF\xB0\xA1\xA2\xCF", 100, -2},
      {"ordinary text loses nothing", "\xB4\xC1\xBB\xFA\xA4\xAB\xA4\xCA", 100, 0},
      {"one character is never weighed", "\xA4\xE3", 100, 0},
  };
  JapaneseDetector japanese;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LibraryAllocator allocator;
    std::unique_ptr<CharEncodingDetector> detector(
        F::Detector(CharEncoding::EUCPkdFmtJapanese(), allocator));
    const char* b = row.eucjp.data();
    const char* e = b + row.eucjp.size();
    detector->Scan(b, b, e);
    detector->Finish(b, e);
    EXPECT_EQ(detector->GetScore(), 0);
    detector->TieBreak(b, b, e, row.level, &japanese);
    EXPECT_EQ(detector->GetTieBreakScore(), row.tieBreak);
  }

  struct Weighing {
    LanguageDetector* detector;
    std::u32string text;
    unsigned char level;
    int weight;
  };
  ChineseDetector chinese;
  KoreanDetector korean;
  const Weighing weighings[] = {
      {&chinese, U"\u4E2D\u3042", 100, -1},       // ideograph, kana
      {&chinese, U"\u3042\u4E2D\u3042", 100, -2}, // both orders
      {&chinese, U"\u4E2D\u2500\u4E2D", 100, -1}, // box drawing between ideographs
      {&chinese, U"\u4E2D\u2500\u4E2D", 50, 0},   // the tenth pattern lies beyond 5
      {&chinese, U"\u4E2D\u0416", 50, 0},         // the sixth too
      {&chinese, U"\u4E2D\u2200", 50, -1},        // the fifth is admitted
      {&chinese, U"\u0085\u0041", 100, -1},       // a C1 control
      {&korean, U"\uD55C\u0416", 100, -1},        // Hangul, Cyrillic
      {&korean, U"\uD55C\u0416", 50, 0},          // the twelfth lies beyond 9
      {&korean, U"\u0416\u4E2D", 50, -1},         // the eighth is admitted
      {&korean, U"\uF900\u2460\uD55C", 100, -1},  // the eighteenth
      {&korean, U"\uD55C\uAE00", 100, 0},
      {&japanese, U"\uFF71\uFF72", 100, -2}, // half-width katakana
      {&japanese, U"\u221A\u4E2D", 50, -2},  // the twelfth is admitted
      {&japanese, U"\u4E2D\u3041", 50, 0},   // the twentieth is not
  };
  for (const Weighing& w : weighings) {
    std::vector<unsigned int> chars(w.text.begin(), w.text.end());
    int score = 0;
    EXPECT_EQ(w.detector->TieBreak(score, chars.data(), chars.size(), w.level), w.weight);
    EXPECT_EQ(score, w.weight);
  }
  EXPECT_EQ(DetectChineseNGramCollection::Get().NumberOfGrams(50), 5u);
  EXPECT_EQ(DetectJapaneseNGramCollection::Get().NumberOfGrams(50), 12u);
  EXPECT_EQ(DetectKoreanNGramCollection::Get().NumberOfGrams(50), 9u);
  EXPECT_EQ(DetectChineseNGramCollection::Get().NumberOfGrams(100), 10u);
  EXPECT_EQ(DetectJapaneseNGramCollection::Get().NumberOfGrams(100), 24u);
  EXPECT_EQ(DetectKoreanNGramCollection::Get().NumberOfGrams(100), 18u);
  EXPECT_EQ(DetectJapaneseNGramCollection::Get().ShortestGram(), 1u);
}

// The behaviour's level reaches the tie-break: the bytes are valid as
// EUC-JP (an ideograph, a small yu, a space) and as Shift_JIS (kanji and
// half-width katakana by turns), and not as UTF-8, whose detector would
// keep a tie-break score of 0 and win every such tie. At level 100 both readings lose 2 and
// Shift_JIS, the earlier, is assumed; at level 50 the small-kana patterns
// are not admitted and EUC-JP wins.
TEST(CJKAutoDetect, TheBehavioursLevelReachesTheTieBreak) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  const std::string bytes = "\xE0\xC0\xA4\xE5\xA1\xA1";
  Detection full = Detect(CharEncoding::JapaneseAutoDetect(), bytes, {}, true, 100);
  Detection half = Detect(CharEncoding::JapaneseAutoDetect(), bytes, {}, true, 50);
  ASSERT_NE(full.chosen, nullptr);
  ASSERT_NE(half.chosen, nullptr);
  EXPECT_EQ(full.chosen, &CharEncoding::ShiftJISMS()) << full.messages;
  EXPECT_EQ(half.chosen, &CharEncoding::EUCPkdFmtJapanese()) << half.messages;
  struct Line {
    const Detection& d;
    const CharEncoding& e;
    int tieBreak;
  } lines[] = {{full, CharEncoding::ShiftJISMS(), -2},
               {full, CharEncoding::EUCPkdFmtJapanese(), -2},
               {half, CharEncoding::ShiftJISMS(), -2},
               {half, CharEncoding::EUCPkdFmtJapanese(), 0}};
  for (const Line& l : lines)
    EXPECT_NE(l.d.messages.find(score_line(l.e, 0, l.tieBreak)), std::string::npos) << l.d.messages;
  EXPECT_EQ(half.decoded, (std::vector<unsigned int>{0x72CE, 0x3085, 0x3000}));
}

// Arbitrary bytes in arbitrary windows: every detection ends with a choice,
// and what comes out is exactly what the chosen encoding's own decoder
// makes of the whole input (every byte replayed once, in order).
TEST(CJKAutoDetect, ArbitraryBytesDecodeAsTheChosenEncodingDoes) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  std::mt19937 rng(33);
  const char alphabet[] = "\x1B\x0E\x0F~{}$()BCJ@A\x81\x8E\x8F\xA1\xA4\xB0\xC7\xE0\xFE\xFF\x00\n";
  CharEncoding* languages[] = {&CharEncoding::ChineseAutoDetect(),
                               &CharEncoding::JapaneseAutoDetect(),
                               &CharEncoding::KoreanAutoDetect()};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::size_t length = rng() % 64;
    for (std::size_t i = 0; i < length; ++i)
      bytes += rng() % 2 ? alphabet[rng() % (sizeof alphabet - 1)] : static_cast<char>(rng());
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < length; ++i)
      if (rng() % 4 == 0) cuts.push_back(i);
    const CharEncoding& language = *languages[round % 3];
    Detection d = Detect(language, bytes, cuts, false);
    ASSERT_NE(d.chosen, nullptr);
    SCOPED_TRACE(d.chosen->Name());
    detection_test::WindowedSource whole(bytes, {});
    LibraryAllocator allocator;
    std::unique_ptr<ToUnicodeSource> direct(F::SourceToUnicode(*d.chosen, whole, allocator));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(d.decoded, detection_test::drain(*direct)) << round;
  }
}

namespace {

struct Choice {
  const CharEncoding* chosen = nullptr;
  int rating = INT_MIN;
};

// The choice as the chooser's rules give it when every candidate's detector
// reads every window: a unique best after a window of at least 4 bytes in
// all decides; else, at the end, every detector is finished and the
// holders of the best break the tie, the earliest winning equal scores.
// `scores` receives each detector's score and tie-break score.
Choice EveryDetectorReadsEverything(const CharEncoding& language, LanguageDetector& words,
                                    const std::string& bytes, const std::vector<std::size_t>& cuts,
                                    std::vector<std::pair<int, int>>& scores) {
  LibraryAllocator allocator;
  std::vector<std::unique_ptr<CharEncodingDetector>> detectors;
  for (unsigned long i = 0; i < language.CountCandidateEncodings(); ++i)
    detectors.emplace_back(F::Detector(*language.GetCandidateEncoding(i), allocator));
  auto best_of = [&](auto score, Choice& c) {
    int count = 0;
    c.rating = INT_MIN;
    for (const auto& d : detectors) {
      if (score(*d) == c.rating) {
        ++count;
      } else if (score(*d) > c.rating) {
        c.rating = score(*d);
        c.chosen = &d->GetEncoding();
        count = 1;
      }
    }
    return count;
  };
  auto primary = [](const CharEncodingDetector& d) { return d.GetScore(); };
  const char* all = bytes.data();
  std::vector<std::size_t> ends = cuts;
  ends.push_back(bytes.size());
  std::size_t done = 0;
  Choice c;
  bool decided = false;
  for (std::size_t end : ends) {
    if (end <= done) continue;
    for (const auto& d : detectors) d->Scan(all, all + done, all + end);
    done = end;
    decided = best_of(primary, c) == 1 && done >= 4;
    if (decided) break;
  }
  if (!decided) {
    for (const auto& d : detectors) d->Finish(all, all + bytes.size());
    if (best_of(primary, c) > 1) {
      const int best = c.rating;
      for (const auto& d : detectors)
        if (d->GetScore() == best) d->TieBreak(all, all, all + bytes.size(), 100, &words);
      Choice tie;
      best_of(
          [&](const CharEncodingDetector& d) {
            return d.GetScore() == best ? d.GetTieBreakScore() : INT_MIN;
          },
          tie);
      c.chosen = tie.chosen;
    }
  }
  scores.clear();
  for (const auto& d : detectors) scores.emplace_back(d->GetScore(), d->GetTieBreakScore());
  return c;
}

} // namespace

// The chooser leaves behind the candidates whose score only falls once
// they are below the best, and reads on with them only when they could
// matter again. Long texts of one kind of bytes with a little of others
// sprinkled in, so that candidates fall early, late, or overtake one that
// fell first, in random windows: the choice and the rating are those of
// every detector reading every byte, with messages (which read everything)
// and without; and each detector, asked for, holds the scores reading every
// byte gives it.
TEST(CJKAutoDetect, CandidatesLeftBehindChooseAsIfTheyReadEverything) {
  LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  std::mt19937 rng(20261227);
  ChineseDetector chinese;
  JapaneseDetector japanese;
  KoreanDetector korean;
  struct Language {
    const CharEncoding& encoding;
    LanguageDetector& words;
  } languages[] = {{CharEncoding::ChineseAutoDetect(), chinese},
                   {CharEncoding::JapaneseAutoDetect(), japanese},
                   {CharEncoding::KoreanAutoDetect(), korean}};
  // Kinds of bytes: ASCII, GB2312 and EUC pairs, Big5 pairs, Shift_JIS
  // pairs, UTF-8 ideographs, escapes and shifts, anything.
  auto piece = [&](int kind) -> std::string {
    auto in = [&](int lo, int hi) {
      return static_cast<char>(lo + static_cast<int>(rng() % (hi - lo + 1)));
    };
    switch (kind) {
    case 0: return std::string(1, in(0x20, 0x7D)) + in(0x20, 0x7D) + '\n';
    case 1: return {in(0xB0, 0xD7), in(0xA1, 0xFE)};
    case 2: return {in(0xA4, 0xC6), rng() % 2 ? in(0x40, 0x7E) : in(0xA1, 0xFE)};
    case 3: return {in(0x88, 0x9F), in(0x40, 0xFC)};
    case 4: return {in(0xE4, 0xE9), in(0x80, 0xBF), in(0x80, 0xBF)};
    case 5: {
      const char* escapes[] = {"\x1B$)C", "\x0E", "\x0F", "~{", "~}", "\x1B$B", "\x1B(B"};
      return escapes[rng() % 7];
    }
    default: return std::string(1, static_cast<char>(rng()));
    }
  };
  for (int round = 0; round < 120; ++round) {
    const Language& language = languages[round % 3];
    const int main = static_cast<int>(rng() % 5);
    std::string bytes;
    const std::size_t length = 1 + rng() % 6000;
    while (bytes.size() < length)
      bytes += piece(rng() % 50 == 0 ? static_cast<int>(rng() % 7) : main);
    std::vector<std::size_t> cuts;
    for (std::size_t at = rng() % 3000; at > 0 && at < bytes.size(); at += 1 + rng() % 3000)
      cuts.push_back(at);
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << bytes.size() << " bytes");
    std::vector<std::pair<int, int>> scores;
    Choice expected =
        EveryDetectorReadsEverything(language.encoding, language.words, bytes, cuts, scores);
    for (bool messages : {false, true}) {
      Detection d = Detect(language.encoding, bytes, cuts, messages);
      ASSERT_NE(d.chosen, nullptr);
      EXPECT_EQ(d.chosen, expected.chosen)
          << d.chosen->Name() << " for " << expected.chosen->Name();
      EXPECT_EQ(d.rating, expected.rating);
    }
    // Asked for, every detector stands where reading everything leaves it,
    // tie-breaks passed over included.
    UnicodeLibBehavior behavior(false);
    detection_test::WindowedSource actor("", {});
    actor.SetBehavior(&behavior);
    std::vector<const CharEncoding*> candidates;
    for (unsigned long i = 0; i < language.encoding.CountCandidateEncodings(); ++i)
      candidates.push_back(language.encoding.GetCandidateEncoding(i));
    LibraryAllocator allocator;
    EncodingChooser chooser(actor, candidates.data(), static_cast<int>(candidates.size()),
                            allocator, &language.words);
    std::vector<std::size_t> ends = cuts;
    ends.push_back(bytes.size());
    std::size_t done = 0;
    const CharEncoding* chosen = nullptr;
    int rating = 0;
    for (std::size_t end : ends) {
      if (end <= done) continue;
      chosen = chooser.Scan(bytes.data() + done, bytes.data() + end, rating);
      done = end;
      if (chosen != nullptr) break;
    }
    if (chosen == nullptr) chosen = chooser.Guess(rating);
    EXPECT_EQ(chosen, expected.chosen);
    EXPECT_EQ(rating, expected.rating);
    ASSERT_EQ(static_cast<std::size_t>(chooser.CountCandidates()), scores.size());
    for (int i = 0; i < chooser.CountCandidates(); ++i) {
      EXPECT_EQ(chooser.GetDetector(i)->GetScore(), scores[i].first) << i;
      EXPECT_EQ(chooser.GetDetector(i)->GetTieBreakScore(), scores[i].second) << i;
    }
  }
}
