// One candidate reading of a Korean word and the codes its fields refer to.
//
// Word analysis turns one word into at most MaxWordCandidates candidates;
// each says how the word splits into a stem and the particles and endings
// behind it. Text fields hold engine text (see combination_code.h) and are
// always NUL-terminated inside their capacity. Numeric fields index the
// code tables below; 0 means "none" in each.
#ifndef QD_HWR_ENGINE_WORD_CANDIDATE_H
#define QD_HWR_ENGINE_WORD_CANDIDATE_H

#include <cstdint>

namespace qd::hwr::engine {

constexpr int MaxWordCandidates = 10;

// Capacities of the text fields, the terminating NUL included.
constexpr int kStemCapacity = 40;
constexpr int kJosaCapacity = 29;
constexpr int kEomiCapacity = 16;
constexpr int kAuxiliaryCapacity = 5;

struct WordCandidate {
  std::int32_t cost;    // written by candidate selection; lower is better
  std::uint8_t pattern; // CandidatePattern
  char stem[kStemCapacity];
  char tag;                // CandidateTag
  char subtag;             // CandidateSubtag
  std::uint8_t category;   // CategoryTable index; 10 = presumed
  std::uint8_t suffixCode; // NounSuffixTable row
  std::uint8_t copulaCode; // CopulaTable row
  char josa[kJosaCapacity];
  const char* josaDecomposition;
  char eomi[kEomiCapacity];
  const char* eomiDecomposition;
  std::uint8_t prefinal; // bits 1 겠, 2 a second 었, 4 past, 8 honorific 시
  char auxiliary[kAuxiliaryCapacity];
  std::uint8_t irregular;
  std::uint8_t eomiForm;
  std::uint8_t restoreType;
  std::uint8_t connective; // ConnectiveTable row
  std::uint8_t contraction;
  std::uint8_t josaVariant;
  std::uint8_t josaNormal;
  std::uint8_t selectHint;
  std::int32_t userDictionaryMark;
};

// CandidatePattern: which morphemes a candidate stands for.
enum CandidatePattern : std::uint8_t {
  kPatternNoun = 1,              // stem, [suffix]
  kPatternNounJosa = 2,          // noun, [suffix], josa
  kPatternNounCopula = 3,        // noun, [suffix], copula, [pre-final], eomi
  kPatternNounCopulaJosa = 4,    // ... eomi, josa
  kPatternNounJosaCopula = 6,    // noun, [suffix], josa, copula, [pre-final], eomi
  kPatternPredicate = 11,        // stem, [pre-final], eomi
  kPatternPredicateJosa = 12,    // stem, [pre-final], eomi, josa
  kPatternAuxiliary = 14,        // stem, connective, auxiliary, [pre-final], eomi
  kPatternAuxiliaryJosa = 15,    // ... eomi, josa
  kPatternUninflected = 21,      // one morpheme per class letter, [suffix]
  kPatternDerivedPredicate = 31, // noun, derivational predicate, [pre-final], eomi, [josa]
  kPatternWholeWord = 35,        // the whole word, tagged by `tag`
};

// The category of a stem that no dictionary confirmed.
constexpr std::uint8_t kPresumedCategory = 10;
constexpr int kCategoryCount = 101;

// CategoryTable: the class letters of each category, "" for 0, 10, 22, 25
// and 38.
extern const char* const CategoryTable[kCategoryCount];
// The entry of an index, "" outside 0..100.
const char* CategoryString(int index);
// True when the index is not 0 and its entry holds the letter.
bool CategoryHasLetter(int index, char letter);

// The code tables, each in engine text and in EUC-KR, row 0 empty (for
// ConnectiveTable row 0 is 어). The output picks the copy by
// HangulCodeOutput.
constexpr int kNounSuffixRows = 41; // 1..40, at most 6 bytes
constexpr int kCopulaRows = 15;     // 1..13, 14 the placeholder "null"; at most 4 bytes
constexpr int kConnectiveRows = 12; // 0..11, 10 the placeholder "nu"; at most 2 bytes
constexpr int kPrefinalRows = 68;   // 0..67, at most 10 bytes
extern const char* const NounSuffixTable[kNounSuffixRows];
extern const char* const NounSuffixTableEucKr[kNounSuffixRows];
extern const char* const CopulaTable[kCopulaRows];
extern const char* const CopulaTableEucKr[kCopulaRows];
extern const char* const ConnectiveTable[kConnectiveRows];
extern const char* const ConnectiveTableEucKr[kConnectiveRows];
extern const char* const PrefinalTable[kPrefinalRows];
extern const char* const PrefinalTableEucKr[kPrefinalRows];

} // namespace qd::hwr::engine

#endif
