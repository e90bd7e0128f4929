// The Chinese, Japanese and Korean auto-detecting encodings, their pattern
// tables and language detectors.
//
// Each table, collection and encoding is a function-local static, built on
// first use; the start-up list (static_init_manager.cpp) makes the first
// call of each accessor while the library loads, so the three encodings
// and the candidates they create stand in the registry in a fixed order.
// The collections hold no matching state (MatchGrams keeps its cursor in
// the call), so any number of threads may weigh text at once.
#include "cjk_auto_detect_encodings.h"

#include "text_encoding.h"

namespace {

using Range = DetectNGramCharRange;

// Both ends of a range belong to it. C1 control characters hardly occur in real text, so finding
// them speaks against a candidate in all three tables.
constexpr Range kC1 = {0x0080, 0x009F};
constexpr Range kIdeographs = {0x4E00, 0x9FFF};
constexpr Range kKana = {0x3040, 0x30FF};
constexpr Range kMathOperators = {0x2200, 0x22FF};
constexpr Range kCyrillic = {0x0400, 0x04FF};
constexpr Range kGreek = {0x0370, 0x03FF};
constexpr Range kBoxDrawing = {0x2500, 0x257F};
constexpr Range kHalfwidthKatakana = {0xFF61, 0xFF9F};
constexpr Range kFullwidthSmallLatin = {0xFF41, 0xFF5A};
constexpr Range kStars = {0x2605, 0x2606};
constexpr Range kGeometricShapes = {0x25A0, 0x25FF};
// Lies inside kMathOperators as well: a U+221A between two ideographs fits both the -1 operator
// pattern and the -2 square root pattern of the Japanese table.
constexpr Range kSquareRoot = {0x221A, 0x221A};
constexpr Range kHangul = {0xAC00, 0xD7AF};
constexpr Range kCompatibilityIdeographs = {0xF900, 0xFAFF};
constexpr Range kSquaredUnits = {0x3380, 0x33DD};
constexpr Range kEnclosedAlphanumerics = {0x2460, 0x24FF};

// A range of one character: single(0x3087) is {0x3087, 0x3087}.
constexpr Range single(unsigned int c) { return {c, c}; }

constexpr DetectNGram::DetectMatchQualifier kAnywhere = DetectNGram::MatchAnywhere;
// Used only for an ideograph followed by an operator, the pair whose anywhere pattern needs a
// further ideograph after it.
constexpr DetectNGram::DetectMatchQualifier kAtEnd = DetectNGram::MatchAtEnd;

// Each entry is a run of one to three ranges, then a weight, then where it may match. The weights
// are all negative: the table lists sequences that are rare in real Chinese, so a candidate that
// decodes the bytes wrongly loses points. U+4E2D followed by U+3042, an ideograph next to kana,
// fits the second pattern and weighs -1.
const DetectNGram* chinese_grams() {
  static const DetectNGram grams[] = {
      {kC1, -1, kAnywhere},
      {kIdeographs, kKana, -1, kAnywhere},
      {kKana, kIdeographs, -1, kAnywhere},
      {kIdeographs, kMathOperators, kIdeographs, -1, kAnywhere},
      {kIdeographs, kMathOperators, -1, kAtEnd},
      {kIdeographs, kCyrillic, -1, kAnywhere},
      {kIdeographs, kGreek, -1, kAnywhere},
      {kCyrillic, kIdeographs, -1, kAnywhere},
      {kGreek, kIdeographs, -1, kAnywhere},
      {kIdeographs, kBoxDrawing, kIdeographs, -1, kAnywhere},
  };
  // The collection's constructor repeats this count as a literal, since the returned pointer
  // carries no size. Adding or removing a pattern means changing both numbers; the Japanese and
  // Korean tables work the same way.
  static_assert(sizeof grams / sizeof grams[0] == 10, "the Chinese table has 10 patterns");
  return grams;
}

// Kana beside an ideograph is normal in Japanese, so the general kana patterns of the other two
// tables are absent and only certain small kana count, at -2. Small tsu, U+3063, is not among
// them; it often follows an ideograph, as in U+884C U+3063 U+305F. Halfwidth katakana are single
// bytes in Shift-JIS, so bytes of another encoding read as Shift-JIS easily produce them.
const DetectNGram* japanese_grams() {
  static const DetectNGram grams[] = {
      {kHalfwidthKatakana, -1, kAnywhere},
      {kC1, -1, kAnywhere},
      {kIdeographs, kMathOperators, kIdeographs, -1, kAnywhere},
      {kIdeographs, kFullwidthSmallLatin, kIdeographs, -1, kAnywhere},
      {kIdeographs, kMathOperators, -1, kAtEnd},
      {kIdeographs, kCyrillic, -1, kAnywhere},
      {kIdeographs, kGreek, -1, kAnywhere},
      {kCyrillic, kIdeographs, -1, kAnywhere},
      {kGreek, kIdeographs, -1, kAnywhere},
      {kIdeographs, kStars, -1, kAnywhere},
      {kIdeographs, kGeometricShapes, -1, kAnywhere},
      {kSquareRoot, kIdeographs, -2, kAnywhere},
      {kSquareRoot, kKana, -2, kAnywhere},
      // An ideograph followed by a small kana: a wrong reading of the bytes
      // far more often than real text.
      {kIdeographs, single(0x3087), -2, kAnywhere}, // hiragana small yo
      {kIdeographs, single(0x3085), -2, kAnywhere}, // small yu
      {kIdeographs, single(0x3083), -2, kAnywhere}, // small ya
      {kIdeographs, single(0x30E7), -2, kAnywhere}, // katakana small yo
      {kIdeographs, single(0x30E5), -2, kAnywhere}, // small yu
      {kIdeographs, single(0x30E3), -2, kAnywhere}, // small ya
      {kIdeographs, single(0x3041), -2, kAnywhere}, // hiragana small a
      {kIdeographs, single(0x3043), -2, kAnywhere}, // small i
      {kIdeographs, single(0x3045), -2, kAnywhere}, // small u
      {kIdeographs, single(0x3047), -2, kAnywhere}, // small e
      {kIdeographs, single(0x3049), -2, kAnywhere}, // small o
  };
  static_assert(sizeof grams / sizeof grams[0] == 24, "the Japanese table has 24 patterns");
  return grams;
}

// Hangul directly beside an ideograph is not penalised, as Korean text may mix them, but kana
// beside either is: U+AC00 followed by U+3042 fits the Hangul and kana pattern and weighs -1. The
// three-range patterns here need Hangul as their last character, so the same opening pair followed
// by something else does not match them.
const DetectNGram* korean_grams() {
  static const DetectNGram grams[] = {
      {kC1, -1, kAnywhere},
      {kIdeographs, kKana, -1, kAnywhere},
      {kKana, kIdeographs, -1, kAnywhere},
      {kHangul, kKana, -1, kAnywhere},
      {kKana, kHangul, -1, kAnywhere},
      {kIdeographs, kCyrillic, -1, kAnywhere},
      {kIdeographs, kGreek, -1, kAnywhere},
      {kCyrillic, kIdeographs, -1, kAnywhere},
      {kGreek, kIdeographs, -1, kAnywhere},
      {kCyrillic, kHangul, -1, kAnywhere},
      {kGreek, kHangul, -1, kAnywhere},
      {kHangul, kCyrillic, -1, kAnywhere},
      {kHangul, kGreek, -1, kAnywhere},
      {kIdeographs, kGeometricShapes, -1, kAnywhere},
      {kCompatibilityIdeographs, kCyrillic, kHangul, -1, kAnywhere},
      {kIdeographs, kSquaredUnits, kHangul, -1, kAnywhere},
      {kIdeographs, kEnclosedAlphanumerics, kHangul, -1, kAnywhere},
      {kCompatibilityIdeographs, kEnclosedAlphanumerics, kHangul, -1, kAnywhere},
  };
  static_assert(sizeof grams / sizeof grams[0] == 18, "the Korean table has 18 patterns");
  return grams;
}

// A language's tie-break: its collection's weights added to the score.
int weigh(const DetectNGramCollection& grams, int& score, const unsigned int* chars,
          unsigned long count, unsigned char level) {
  // MatchGrams changes score through the reference, so the value returned is the one the caller's
  // variable now holds.
  grams.MatchGrams(score, chars, count, level);
  return score;
}

// The identifier of an encoding whose language's table and collection
// are built first, so that they outlive the encoding.
TextEncodingID built_after(const DetectNGramCollection&, unsigned long number) {
  // The parameter is unused; what matters is that evaluating the argument completes the collection
  // while the encoding is still under construction. Local statics are destroyed in the reverse
  // order of their completion, so the encoding goes first.
  return TextEncodingID(number);
}

// The null entry ends each list, since the base constructor is given no count.
const char* gChineseNames[] = {"ChineseAutoDetect", "csChineseAutoDetect", nullptr};
const char* gJapaneseNames[] = {"JapaneseAutoDetect", "csJapaneseAutoDetect", nullptr};
const char* gKoreanNames[] = {"KoreanAutoDetect", "csKoreanAutoDetect", nullptr};

} // namespace

// The count must equal the table's length, which the static_assert beside the table holds to the
// same number.
DetectChineseNGramCollection::DetectChineseNGramCollection()
    : DetectNGramTable(chinese_grams(), 10) {}
DetectJapaneseNGramCollection::DetectJapaneseNGramCollection()
    : DetectNGramTable(japanese_grams(), 24) {}
DetectKoreanNGramCollection::DetectKoreanNGramCollection() : DetectNGramTable(korean_grams(), 18) {}

// If several threads make the first call together, one builds the collection and the others wait
// for it.
const DetectChineseNGramCollection& DetectChineseNGramCollection::Get() {
  static const DetectChineseNGramCollection collection;
  return collection;
}

const DetectJapaneseNGramCollection& DetectJapaneseNGramCollection::Get() {
  static const DetectJapaneseNGramCollection collection;
  return collection;
}

const DetectKoreanNGramCollection& DetectKoreanNGramCollection::Get() {
  static const DetectKoreanNGramCollection collection;
  return collection;
}

// Only the collection differs between the three detectors. Get builds it on demand, so a detector
// can be asked before anything else has touched the table.
int ChineseDetector::TieBreak(int& score, const unsigned int* chars, unsigned long count,
                              unsigned char level) {
  return weigh(DetectChineseNGramCollection::Get(), score, chars, count, level);
}

int JapaneseDetector::TieBreak(int& score, const unsigned int* chars, unsigned long count,
                               unsigned char level) {
  return weigh(DetectJapaneseNGramCollection::Get(), score, chars, count, level);
}

int KoreanDetector::TieBreak(int& score, const unsigned int* chars, unsigned long count,
                             unsigned char level) {
  return weigh(DetectKoreanNGramCollection::Get(), score, chars, count, level);
}

ChineseAutoDetectEncoding::ChineseAutoDetectEncoding()
    : AutoDetectEncoding(built_after(DetectChineseNGramCollection::Get(), 5), gChineseNames,
                         nullptr, 0) {
  // The detector is a member, constructed after the base class, so it is registered here in the
  // body instead of being passed to the base constructor.
  RegisterLanguageDetector(&detector_);
  // The base keeps only addresses, so the accessors called here must return objects that outlast
  // this encoding. The order fixes the indexes: HZGB2312 is candidate 0 and UTF32ByteStream is
  // candidate 6.
  RegisterSubEncoding(CharEncoding::HZGB2312());
  RegisterSubEncoding(CharEncoding::GB2312());
  RegisterSubEncoding(CharEncoding::Big5());
  // GB18030 extends GB2312, so ordinary GB2312 bytes can be read under both candidates.
  RegisterSubEncoding(CharEncoding::GB18030());
  RegisterSubEncoding(CharEncoding::Unicode20UTF8());
  RegisterSubEncoding(CharEncoding::Unicode20ByteStream());
  RegisterSubEncoding(CharEncoding::UTF32ByteStream());
}

// Follows the Chinese constructor's order of steps: collection first, then detector, then
// candidates. UTF-32 is not among the candidates here or in the Korean encoding.
JapaneseAutoDetectEncoding::JapaneseAutoDetectEncoding()
    : AutoDetectEncoding(built_after(DetectJapaneseNGramCollection::Get(), 28), gJapaneseNames,
                         nullptr, 0) {
  RegisterLanguageDetector(&detector_);
  RegisterSubEncoding(CharEncoding::ShiftJISMS());
  RegisterSubEncoding(CharEncoding::EUCPkdFmtJapanese());
  RegisterSubEncoding(CharEncoding::EUCJPJISRoman());
  // ISO-2022-JP uses only 7-bit bytes and switches character sets by escape sequences, unlike the
  // Shift-JIS and EUC candidates, which use bytes with the high bit set.
  RegisterSubEncoding(CharEncoding::ISO2022JP());
  RegisterSubEncoding(CharEncoding::Unicode20UTF8());
  RegisterSubEncoding(CharEncoding::Unicode20ByteStream());
}

KoreanAutoDetectEncoding::KoreanAutoDetectEncoding()
    : AutoDetectEncoding(built_after(DetectKoreanNGramCollection::Get(), 29), gKoreanNames, nullptr,
                         0) {
  RegisterLanguageDetector(&detector_);
  RegisterSubEncoding(CharEncoding::ISO2022KR());
  RegisterSubEncoding(CharEncoding::EUCKR());
  // CP949 extends EUC-KR, so ordinary EUC-KR bytes can be read under both candidates.
  RegisterSubEncoding(CharEncoding::CP949());
  RegisterSubEncoding(CharEncoding::Unicode20UTF8());
  RegisterSubEncoding(CharEncoding::Unicode20ByteStream());
}

// The first call runs the whole chain: pattern table, collection, candidates, then the encoding.
// No constructor in that chain may call this accessor again, because re-entering a local static
// while it is being initialised is undefined behaviour.
CharEncoding& CharEncoding::ChineseAutoDetect() {
  static ChineseAutoDetectEncoding encoding;
  return encoding;
}

CharEncoding& CharEncoding::JapaneseAutoDetect() {
  static JapaneseAutoDetectEncoding encoding;
  return encoding;
}

// As with the other two accessors, all callers share one object, so its address can serve as its
// identity.
CharEncoding& CharEncoding::KoreanAutoDetect() {
  static KoreanAutoDetectEncoding encoding;
  return encoding;
}
