// Phonic signatures: a word reduced to the consonant classes of its letters
// (runs of one class collapsed, vowels kept only at the end), and the
// matching of signed pattern words against the words of an Arabic text. The
// Arabic matcher's phonic strategy and the exported fuzzy search stand on
// them.
#ifndef QD_WSM_NAMES_VARIANTS_PHONICS_PHONIC_SIGNATURE_H
#define QD_WSM_NAMES_VARIANTS_PHONICS_PHONIC_SIGNATURE_H

#include <memory>

struct fuzzy_search_result;

namespace QDNM {

// Class numbers of the letters.
enum EnglishLetterClass : int {
  kVowel = 0,
  kLabial = 1,
  kVelar = 2,
  kDental = 3,
  kNasal = 4,
  kLateral = 5,
  kRhotic = 6,
  kSibilant = 7,
  kAspirate = 8, // h or w: a final vowel after a vowel
  kLiquid = 9,   // r and l together (katakana)
  kHLike = 10,
  kIgnored = 11,
};

// The letter classes of one code-unit range.
struct PhonicTable {
  const int* classes;
  unsigned short low;
  unsigned short high;
  bool Contains(unsigned short unit) const { return unit >= low && unit <= high; }
  int ClassOf(unsigned short unit) const { return classes[unit - low]; }
};

extern const PhonicTable EnglishTable;  // a to z
extern const PhonicTable EArabicTable;  // U+0621..U+067B against Latin patterns
extern const PhonicTable JArabicTable;  // U+0621..U+067B against katakana patterns
extern const PhonicTable KatakanaTable; // U+30A1..U+30FA

constexpr int kMaxPhonicClasses = 58;

bool EngRealVowelP(unsigned short unit);
unsigned short EigoMoji(unsigned short unit);
bool IsKatakanaUnit(unsigned short unit); // U+30A1..U+30FA
bool IsPatternSeparator(unsigned short unit);
// Length of a leading article (alef, optional fatha, lam) within length units.
int FindAl(const unsigned short* word, int length);
// 2 for the katakana article (a-ru or e-ru before a non-katakana unit), else 0.
int looking_at_aru(const unsigned short* word, int length);
int CountPatternWords(const unsigned short* pattern, int length);

struct PhonicSignature {
  int classes[60] = {};
  int count = 0;
  unsigned short first = 0;
  int startsWithAl = 0;
  int isKana = 0;
  int endOffset = 0;

  void Phonalize(const unsigned short* word, int length, const PhonicTable& table);
  void PhonalizeKana(const unsigned short* word, int length);
  // This signature as the query against other: 0 no match; 2 + same first
  // letter for equal signatures; 1 + same when other has one class more
  // and allowExtra is set.
  int Compare(const PhonicSignature& other, int allowExtra) const;
  // 1 at the first of n positions where the classes differ (9 agrees with 5
  // and 6), 0 when all agree.
  int XCmp(const int* a, const int* b, int n) const;

 private:
  void Append(int cls, int& last);
};

// The Arabic side of a search.
struct FzmMatchEnv {
  const unsigned short* text;
  int length;
  const PhonicTable* table;

  // Score (0 for none) of the query against the Arabic word text[from, to).
  int Match(const PhonicSignature& query, int from, int to, int retry) const;
  int SearchForwards(const unsigned short* pattern, int n, fuzzy_search_result* result,
                     int start) const;
  int SearchBackwards(const unsigned short* pattern, int n, fuzzy_search_result* result,
                      int start) const;
};

// A patronymic prefix at the start of one word.
struct NymicTester {
  int prefix = 0; // length of the recognised prefix, 0 for none
  int rest = 0;   // units of the word left after the recognised part
  int length;
  const unsigned short* text;

  NymicTester(const unsigned short* word, int n) : length(n), text(word) {}
  bool Test();

 private:
  unsigned short At(int i) const { return i < length ? text[i] : 0; }
  bool KataAbTester();
  bool KataBaniTester();
};

// A multi-word pattern: one signature per word.
struct FuzzySearchKey {
  std::unique_ptr<PhonicSignature[]> signatures;
  int words = 0;
  int patternLength = 0;

  // Signs the pattern's words; words below 0 counts them first.
  void Phonalize(const unsigned short* pattern, int length, int words);
  int MultiSearchForward(const unsigned short* text, int textLength, int start,
                         fuzzy_search_result* result, int flags) const;
  int MultiSearchBackward(const unsigned short* text, int textLength, int start,
                          fuzzy_search_result* result, int flags) const;
};

} // namespace QDNM

#endif
