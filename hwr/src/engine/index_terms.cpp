// The rules that turn an analysed word's candidates into index terms, and
// the word-form tests the stop-word and noun exclusion options ask.
#include "engine/index_terms.h"

#include <algorithm>
#include <cstring>

#include "engine/auto_spacing.h"
#include "engine/hanja_reading.h"
#include "engine/sentence_analysis.h"

namespace qd::hwr::engine {
namespace {

// EUC-KR syllables and endings the rules name.
constexpr char kGo[] = "\xB0\xED";                        // 고
constexpr char kSu[] = "\xBC\xF6";                        // 수
constexpr char kJung[] = "\xC1\xDF";                      // 중
constexpr char kE[] = "\xBF\xA1";                         // 에
constexpr char kKka[] = "\xB1\xEE";                       // 까
constexpr char kDeut[] = "\xB5\xED";                      // 듯
constexpr char kTtae[] = "\xB6\xA7";                      // 때
constexpr char kPpeon[] = "\xBB\xB7";                     // 뻔
constexpr char kRi[] = "\xB8\xAE";                        // 리
constexpr char kEop[] = "\xBE\xF8";                       // 없
constexpr char kIt[] = "\xC0\xD6";                        // 있
constexpr char kDeon[] = "\xB4\xF8";                      // 던
constexpr char kGe[] = "\xB0\xD4";                        // 게
constexpr char kYa[] = "\xBE\xDF";                        // 야
constexpr char kMan[] = "\xB8\xB8";                       // 만
constexpr char kJi[] = "\xC1\xF6";                        // 지
constexpr char kEum[] = "\xC0\xBD";                       // 음
constexpr char kJik[] = "\xC1\xF7";                       // 직
constexpr char kEo[] = "\xBE\xEE";                        // 어
constexpr char kSeo[] = "\xBC\xAD";                       // 서
constexpr char kGi[] = "\xB1\xE2";                        // 기
constexpr char kGyeong[] = "\xB0\xE6";                    // 경
constexpr char kU[] = "\xBF\xEC";                         // 우
constexpr char kUn[] = "\xBF\xEE";                        // 운
constexpr char kDe[] = "\xB5\xA5";                        // 데
constexpr char kGa[] = "\xB0\xA1";                        // 가
constexpr char kGeot[] = "\xB0\xCD";                      // 것
constexpr char kNeun[] = "\xB4\xC2";                      // 는
constexpr char kReul[] = "\xB8\xA6";                      // 를
constexpr char kGat[] = "\xB0\xB0";                       // 같
constexpr char kKkeut[] = "\xB3\xA1";                     // 끝
constexpr char kMit[] = "\xB9\xD7";                       // 및
constexpr char kAn[] = "\xBE\xCA";                        // 않
constexpr char kSip[] = "\xBD\xCD";                       // 싶
constexpr char kNot[] = "\xB3\xF5";                       // 놓
constexpr char kSil[] = "\xBD\xC8";                       // 싫
constexpr char kMyeot[] = "\xB8\xEE";                     // 몇
constexpr char kWi[] = "\xC0\xA7";                        // 위
constexpr char kGwan[] = "\xB0\xFC";                      // 관
constexpr char kDae[] = "\xB4\xEB";                       // 대
constexpr char kUi[] = "\xC0\xC7";                        // 의
constexpr char kBi[] = "\xBA\xF1";                        // 비
constexpr char kBan[] = "\xB9\xDD";                       // 반
constexpr char kJa[] = "\xC0\xDA";                        // 자
constexpr char kDa[] = "\xB4\xD9";                        // 다
constexpr char kRa[] = "\xB6\xF3";                        // 라
constexpr char kRyeo[] = "\xB7\xC1";                      // 려
constexpr char kDo[] = "\xB5\xB5";                        // 도
constexpr char kRok[] = "\xB7\xCF";                       // 록
constexpr char kIl[] = "\xC0\xCF";                        // 일
constexpr char kJeok[] = "\xC0\xFB";                      // 적
constexpr char kGun[] = "\xB1\xBA";                       // 군
constexpr char kGeon[] = "\xB0\xC7";                      // 건
constexpr char kGon[] = "\xB0\xEF";                       // 곤
constexpr char kRae[] = "\xB7\xA1";                       // 래
constexpr char kA[] = "\xBE\xC6";                         // 아
constexpr char kDalla[] = "\xB4\xDE\xB6\xF3";             // 달라
constexpr char kHageHa[] = "\xC7\xCF\xB0\xD4\xC7\xCF";    // 하게하
constexpr char kHaryeoHa[] = "\xC7\xCF\xB7\xC1\xC7\xCF";  // 하려하
constexpr char kEoyaHa[] = "\xBE\xEE\xBE\xDF\xC7\xCF";    // 어야하
constexpr char kJyeoyaHa[] = "\xC1\xAE\xBE\xDF\xC7\xCF";  // 져야하
constexpr char kDoejiMot[] = "\xB5\xC7\xC1\xF6\xB8\xF8";  // 되지못
constexpr char kRahalJi[] = "\xB6\xF3\xC7\xD2\xC1\xF6";   // 라할지
constexpr char kDasipi[] = "\xB4\xD9\xBD\xC3\xC7\xC7";    // 다시피
constexpr char kHaebomJik[] = "\xC7\xD8\xBA\xBD\xC1\xF7"; // 해봄직
constexpr char kSeumnida[] = "\xBD\xC0\xB4\xCF\xB4\xD9";  // 습니다
constexpr char kGidoHa[] = "\xB1\xE2\xB5\xB5\xC7\xCF";    // 기도하
constexpr char kJieoJyeo[] = "\xC1\xF6\xBE\xEE\xC1\xAE";  // 지어져
constexpr char kEuro[] = "\xC0\xB8\xB7\xCE";              // 으로
constexpr char kSeureop[] = "\xBD\xBA\xB7\xB4";           // 스럽
constexpr char kSiki[] = "\xBD\xC3\xC5\xB0";              // 시키
constexpr char kSikyeo[] = "\xBD\xC3\xC4\xD1";            // 시켜
constexpr char kKkaji[] = "\xB1\xEE\xC1\xF6";             // 까지
constexpr char kMyeonDoen[] = "\xB8\xE9\xB5\xC8";         // 면된
constexpr char kYeoseo[] = "\xBF\xA9\xBC\xAD";            // 여서
constexpr char kIral[] = "\xC0\xCC\xB6\xF6";              // 이랄
constexpr char kRoseo[] = "\xB7\xCE\xBC\xAD";             // 로서
constexpr char kWoseo[] = "\xBF\xF6\xBC\xAD";             // 워서
constexpr char kEoseo[] = "\xBE\xEE\xBC\xAD";             // 어서
constexpr char kAseo[] = "\xBE\xC6\xBC\xAD";              // 아서
constexpr char kHaegaJi[] = "\xC7\xD8\xB0\xA1\xC1\xF6";   // 해가지
constexpr char kHagi[] = "\xC7\xCF\xB1\xE2";              // 하기

// Values of the final-consonant field of a combination code, as FinalField returns it. kFinalFill
// marks a syllable without a final, so the field is 1 and not 0 there.
constexpr unsigned kFinalRieul = 9;  // ㄹ
constexpr unsigned kFinalNieun = 5;  // ㄴ
constexpr unsigned kFinalSsang = 22; // ㅆ
constexpr unsigned kFinalFill = 1;

// Stem kind of terms that hold the whole word text; StemKindOf returns the same number for copula
// codes other than 0 to 3.
constexpr std::uint8_t kWholeWordStemKind = 23;
// The limit given to AutoSpaceText stays three bytes below the buffer size, so the two constants
// must be changed together.
constexpr int kSpacedTextCapacity = 112;
constexpr int kSpacedTextLimit = 109;

// Plain char may be signed; without the cast a lead byte such as 0xB0 would be negative and fail
// the comparisons with 0x80.
unsigned char Byte(const char* p) { return static_cast<unsigned char>(*p); }

// True when the two bytes at p are the syllable s.
bool Is(const char* p, const char* s) { return p != nullptr && p[0] == s[0] && p[1] == s[1]; }

// The combination code of the EUC-KR syllable at p, 0 when there is none.
CombinationCode CodeAt(const char* p) {
  // Null counts as no syllable, so IsStopWordForm can pass its pointer to the third-last syllable
  // even when the stem is too short to have one.
  if (p == nullptr) return 0;
  return KsSyllableToCombination(Byte(p), Byte(p + 1));
}
CombinationCode Code(const char* s) { return KsSyllableToCombination(Byte(s), Byte(s + 1)); }

bool HasFinal(CombinationCode code, unsigned final) {
  return code != 0 && FinalField(code) == final;
}

// strncmp stops at the end of text, so a text shorter than the prefix is simply no match.
bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool EndsWith(const char* text, int length, const char* suffix) {
  // The length test comes first because a suffix longer than the text would put the compare
  // address before its start.
  const int n = static_cast<int>(std::strlen(suffix));
  return length >= n && std::memcmp(text + length - n, suffix, n) == 0;
}

// Bytes of the character at p: 1 for ASCII, 3 for an escaped unit, else 2.
int UnitAt(const char* p) {
  // The size comes from the lead byte alone. A character cut off at the end of a text still counts
  // in full, so callers that add up sizes must check against the length themselves.
  const unsigned char b = Byte(p);
  if (b < 0x80) return 1;
  return b == kEscapeByte ? 3 : 2;
}

// Byte offset of the character `index` of a text of `length` bytes
// (`length` when the text is shorter).
int OffsetOfCharacter(const char* text, int length, int index) {
  // The sum can pass the end when the last character is cut off; the return clamps it to length.
  int at = 0;
  for (int i = 0; i < index && at < length; ++i) at += UnitAt(text + at);
  return at < length ? at : length;
}

// True when `needle` starts at some character boundary at or after
// character `from`.
bool ContainsFrom(const char* text, int length, int from, const char* needle) {
  // Stepping by characters keeps the needle from matching the second byte of one syllable plus the
  // first of the next. With from = 2 on a stem of four syllables the search begins at byte 4, so a
  // four-byte needle is compared there once.
  const int n = static_cast<int>(std::strlen(needle));
  for (int at = OffsetOfCharacter(text, length, from); at + n <= length; at += UnitAt(text + at)) {
    if (std::memcmp(text + at, needle, n) == 0) return true;
  }
  return false;
}

bool IsAsciiPunctuation(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// A rank is a position in word.order, which in turn holds an index into candidates. Both are
// range-checked, and null means there is no candidate of that rank.
const WordCandidate* Selected(const WordRecord& word, int rank) {
  if (rank < 0 || rank >= word.selectedCount || rank >= MaxWordCandidates) return nullptr;
  const int index = word.order[rank];
  if (index < 0 || index >= MaxWordCandidates) return nullptr;
  return &word.candidates[index];
}

// The ExcludeSomeNouns rule over a term of class 'N' or '1'.
bool RejectedNoun(const WordCandidate& c, int length, const SentenceRecord& sentence, int wordIndex,
                  int rule) {
  // Lengths are in bytes, so 4 stands for two Hangul syllables and 6 for three. Rules 5 and 6 are
  // rules 3 and 4 softened: a short noun survives when its form and its neighbours let
  // IsAcceptedShortNoun accept it. Rule 0 and unknown values reject nothing.
  switch (rule) {
  case 1: return IsExcludedNounForm(c, length);
  case 2: return !IsAcceptedShortNoun(c, length, sentence, wordIndex);
  case 3: return length <= 4;
  case 4: return length <= 6;
  case 5: return length <= 4 && !IsAcceptedShortNoun(c, length, sentence, wordIndex);
  case 6: return length <= 6 && !IsAcceptedShortNoun(c, length, sentence, wordIndex);
  case 7: return true;
  default: return false;
  }
}

bool BeginsBadDoubleByte(const char* text) {
  const unsigned char lead = Byte(text);
  return lead >= 0x80 && !IsCp949HangulCode(lead, Byte(text + 1));
}

} // namespace

// The first byte picks the branch and the rest refines it: "3kg" gives '#', a digit followed by a
// syllable '%', "AB" 'A', "A4" '@', and punctuation alone '`'. Text that starts with a double-byte
// character gives '*' or '@' depending on its length and second character.
IndexTermClass MixedTermClass(const char* stem, int length) {
  if (length <= 0) return '@';
  const unsigned char first = Byte(stem);
  if (IsDigit(first)) {
    for (int i = 0; i < length; ++i) {
      if (Byte(stem + i) >= 0x80) return '%';
    }
    return '#';
  }
  if (IsLatin(first)) {
    int i = 1;
    while (i < length && IsLatin(Byte(stem + i))) ++i;
    if (i == length) return 'A';
    const unsigned char b = Byte(stem + i);
    // At least two letters must stand before the escaped unit for '*'; a single letter before it
    // gives '@'.
    return i >= 2 && b == kEscapeByte ? '*' : '@';
  }
  if (first >= 0x80) {
    // A length above 4 also guarantees that the byte after the first character, at offset 2 or 3,
    // lies inside the stem.
    return length > 4 && Byte(stem + UnitAt(stem)) >= 0x80 ? '*' : '@';
  }
  for (int i = 0; i < length; ++i) {
    if (!IsAsciiPunctuation(Byte(stem + i))) return '@';
  }
  return '`';
}

// The order of the tests decides the class. Nouns and verbs return from the switch, so their
// category never reaches the tests below it; for other tags either the tag or the category is
// enough, and the first match wins.
IndexTermClass IndexTermClassOf(const WordCandidate& c, const WordRecord& word) {
  const char* s = c.stem;
  const int length = Length(s);
  switch (c.tag) {
  case 'N':
    // One-character stems are settled before anything else, so "A" becomes '1' here while "AB"
    // goes on to MixedTermClass and becomes 'A'.
    if (length == 1 || (length == 2 && Byte(s) >= 0x80)) return '1';
    if (c.subtag == 'C') return 'C';
    if (Byte(s) < 0x80 || c.subtag == '$' || c.subtag == '*' || c.subtag == '@') {
      return MixedTermClass(s, length);
    }
    // The higher bound must be tested first: a cost of 200 gives '3', 100 gives '2', and 80 falls
    // through to the tests below.
    if (c.cost >= 180) return '3';
    if (c.cost >= 90) return '2';
    // For class 'L' CollectWordIndexTerms takes the word's whole text as the term instead of this
    // stem.
    if (length > 20 && s[20] == '.') return 'L';
    // 'N' needs a category that is neither zero nor presumed, in a word not analysed by fallback.
    // The difference matters later, since the ExcludeSomeNouns rules are applied to 'N' and '1'
    // but not to 'K'.
    if (c.category != 0 && c.category != kPresumedCategory && word.WordStatus != kWordFallback) {
      return 'N';
    }
    return 'K';
  case 'V': return 'V';
  default: break;
  }
  if (c.tag == 'B' || c.category == 94 || c.category == 97 || c.category == 98) return 'a';
  if (c.tag == 'D' || c.category == 95 || c.category == 99) return 'd';
  if (c.tag == 'L' || c.category == 96) return 'i';
  if (c.tag == 'Z') return 'W';
  if (c.tag == 'q') return '.';
  if (c.tag == 'Q') return '`';
  return 'X';
}

// The pattern is asked first, then the copula code, and the particle only when the copula code is
// 0. Copula codes 1, 2 and 3 give 20, 21 and 22.
std::uint8_t StemKindOf(const WordCandidate& c) {
  if (c.pattern == kPatternNoun) return 0;
  switch (c.copulaCode) {
  case 0: break;
  case 1: return 20;
  case 2: return 21;
  case 3: return 22;
  default: return 23;
  }
  if (c.josa[0] == 0) return 0;
  const unsigned char a = Byte(c.josa);
  const unsigned char b = Byte(c.josa + 1);
  // Of these second bytes only 0xA1 can occur in an EUC-KR syllable; 0x65, 0x69 and 0x81 lie below
  // that range, so the EUC-KR constants above cannot replace these tests.
  if (a == 0xB7 && (b == 0x65 || b == 0xA1)) return 1;
  if (a == 0xB7 && b == 0x69) return 2;
  if (a == 0xB7 && b == 0x81) return 3;
  return 4;
}

// One hit anywhere in the stem is enough: a syllable with final ㅆ, a listed syllable, or one of
// the pairs beginning with 기 or 에.
bool HasStopSyllable(const char* stem, int length) {
  static const char* const kStops[] = {kGeot, kNeun, kReul, kGat, kKkeut, kMit,
                                       kAn,   kSip,  kNot,  kSil, kMyeot};
  const char* previous = nullptr;
  for (int at = 0; at < length; at += UnitAt(stem + at)) {
    const char* p = stem + at;
    // A character that is not two bytes long, or is cut off by the end, breaks the pair, so
    // syllables on either side of it are not taken as neighbours.
    if (UnitAt(p) != 2 || at + 2 > length) {
      previous = nullptr;
      continue;
    }
    if (HasFinal(CodeAt(p), kFinalSsang)) return true;
    for (const char* stop : kStops) {
      if (Is(p, stop)) return true;
    }
    // At offset 2 the previous syllable is the first of the stem, so a pair that opens the stem
    // does not count: 기위 at the start passes, while in 가기위 it is found at offset 4.
    if (previous != nullptr && at > 2) {
      if (Is(previous, kGi) && Is(p, kWi)) return true;
      if (Is(previous, kE) &&
          (Is(p, kGwan) || Is(p, kDae) || Is(p, kUi) || Is(p, kBi) || Is(p, kBan))) {
        return true;
      }
    }
    previous = p;
  }
  return false;
}

// d is the second-last and e the last syllable of a stem, as combination codes so that the final
// consonant can be tested apart from the rest; 0 stands for no syllable.
bool IsConnectivePair(CombinationCode d, CombinationCode e) {
  if (d == Code(kGo) && e == Code(kJa)) return true;
  if ((d == Code(kJa) || d == Code(kDa) || d == Code(kRa) || d == Code(kRyeo)) && e == Code(kGo)) {
    return true;
  }
  if (d == Code(kGi) && (e == Code(kNeun) || e == Code(kDo) || e == Code(kMan))) return true;
  // Here the last syllable decides alone, whatever d is, even 0.
  if (e == Code(kDa) || e == Code(kPpeon)) return true;
  // d must have no final consonant here, so 가라 matches and 간라 does not.
  if (HasFinal(d, kFinalFill) && (e == Code(kRa) || e == Code(kRyeo))) return true;
  if (HasFinal(d, kFinalRieul) && e == Code(kKka)) return true;
  return d == Code(kDo) && e == Code(kRok);
}

// Looks at the end of one candidate's stem, together with its codes and the start of the next
// word's text. An index out of range, no candidate or a stem under 4 bytes gives false.
bool IsStopWordForm(const SentenceRecord& sentence, int wordIndex) {
  if (wordIndex < 0 || wordIndex >= sentence.wordCount || wordIndex >= MaxSentenceWords) {
    return false;
  }
  const WordRecord& word = sentence.words[wordIndex];
  const WordCandidate* c = Selected(word, 0);
  // When the best candidate is not a noun the second is judged instead, whatever its tag; without
  // a second one the word is no stop word.
  if (c != nullptr && c->tag != 'N') c = Selected(word, 1);
  if (c == nullptr) return false;
  const char* s = c->stem;
  const int length = Length(s);
  if (length < 4) return false;
  if (HasStopSyllable(s, length)) return true;
  // e, d and t are the last, second-last and third-last syllables, counted back in two-byte steps.
  // The minimum of 4 bytes above makes e and d valid; t is null below 6, which Is and CodeAt
  // accept.
  const char* e = s + length - 2;
  const char* d = s + length - 4;
  const char* t = length >= 6 ? s + length - 6 : nullptr;
  const bool dRieul = HasFinal(CodeAt(d), kFinalRieul);
  if (length >= 6 && (c->copulaCode == 6 || c->copulaCode == 7)) {
    if (Is(e, kGo) || (dRieul && Is(e, kSu)) || (Is(d, kJung) && Is(e, kE)) ||
        (Is(d, kSu) && HasFinal(CodeAt(t), kFinalRieul))) {
      return true;
    }
  }
  const bool hasNext = wordIndex + 1 < sentence.wordCount && wordIndex + 1 < MaxSentenceWords;
  // The first branch needs both a final ㄹ in the second-last syllable and a following word. 할까
  // before any word is a hit, 할수 only before a word starting with 있 or 없. The last word of a
  // sentence takes the other branch even with the ㄹ.
  if (dRieul && hasNext) {
    const char* f = sentence.words[wordIndex + 1].text;
    const bool fIsSyllable = std::strlen(f) >= 2;
    if (Is(e, kKka) || Is(e, kDeut) || Is(e, kTtae) || Is(e, kPpeon)) return true;
    // This form is not tested in the first word of a sentence.
    if (Is(e, kRi) && wordIndex > 0 && fIsSyllable && Is(f, kEop)) return true;
    if (Is(e, kSu) && fIsSyllable && (Is(f, kIt) || Is(f, kEop))) return true;
  } else {
    if (c->suffixCode == 6 && HasFinal(CodeAt(e), kFinalRieul)) return true;
    if (c->suffixCode == 3 && Is(e, kDeon)) return true;
  }
  const int k = c->copulaCode;
  if (k == 2 && IsConnectivePair(CodeAt(d), CodeAt(e))) return true;
  if ((k == 2 || k == 3) &&
      (Is(e, kGe) || Is(e, kYa) || (Is(d, kYa) && Is(e, kMan)) || (Is(d, kKka) && Is(e, kJi)))) {
    return true;
  }
  if ((k == 2 || k == 4) && Is(d, kEum) && Is(e, kJik)) return true;
  if (k == 11 && (Is(e, kYa) || (Is(d, kKka) && Is(e, kJi)))) return true;
  if (k == 1 && Is(d, kEo) && Is(e, kSeo)) return true;
  if (Is(e, kGi) && StartsWith(c->auxiliary, kSil)) return true;
  if (length >= 6) {
    const CombinationCode tc = CodeAt(t);
    // 경우 counts after a syllable ending in ㄴ or ㄹ, so 할경우 is a hit and a bare 경우 of 4 bytes never
    // gets here.
    if (tc != 0 && Is(d, kGyeong) && Is(e, kU) &&
        (HasFinal(tc, kFinalNieun) || HasFinal(tc, kFinalRieul))) {
      return true;
    }
    if (Is(d, kUn) && Is(e, kDe) && Is(t, kGa)) return true;
  }
  return false;
}

// True tells the caller to drop the term. False may still come with a shortened stem: the cut is
// made in the candidate itself, and a term whose text points to that stem becomes shorter with it.
bool IsStopLongStem(WordCandidate* c, int length) {
  char* s = c->stem;
  // The caller's length may exceed the stem as it now stands; the smaller value keeps the suffix
  // tests inside it.
  length = std::min(length, Length(s));
  static const char* const kLastThree[] = {kHageHa,   kHaryeoHa, kEoyaHa,  kJyeoyaHa,
                                           kDoejiMot, kRahalJi,  kDasipi,  kHaebomJik,
                                           kSeumnida, kGidoHa,   kJieoJyeo};
  if (EndsWith(s, length, kDalla)) return true;
  for (const char* three : kLastThree) {
    if (EndsWith(s, length, three)) return true;
  }
  // These are searched from the third character to the end, so a stem that merely starts with 시키
  // is not rejected by them.
  static const char* const kFromThird[] = {kEuro, kSeureop, kSiki, kSikyeo, kKkaji, kEop};
  for (const char* needle : kFromThird) {
    if (ContainsFrom(s, length, 2, needle)) return true;
  }
  if (ContainsFrom(s, length, 1, kMyeonDoen)) return true;
  if (EndsWith(s, length, kYeoseo) || EndsWith(s, length, kIral)) {
    // Drops the two syllables just matched and keeps the term: a 10-byte stem ending in 여서 is left
    // with 6 bytes. The return skips the copula tests below.
    s[length - 4] = 0;
    return false;
  }
  if (c->copulaCode == 1) {
    return EndsWith(s, length, kRoseo) || EndsWith(s, length, kWoseo) ||
           EndsWith(s, length, kEoseo) || EndsWith(s, length, kAseo) ||
           (EndsWith(s, length, kHaegaJi) && StartsWith(c->eomi, kGo)) ||
           (EndsWith(s, length, kA) && StartsWith(c->eomi, kRae));
  }
  if (c->copulaCode == 11 && EndsWith(s, length, kHagi)) {
    s[length - 4] = 0;
  }
  return false;
}

// Any pattern other than the four noun patterns counts as excluded, so callers can use this as a
// test for a noun as well. Suffix codes 0, 1, 4, 27 and those above 37 are let through, and 적
// excludes a stem only when it is the third of exactly three syllables.
bool IsExcludedNounForm(const WordCandidate& c, int length) {
  switch (c.pattern) {
  case kPatternNoun:
  case kPatternNounJosa:
    return (c.suffixCode >= 2 && c.suffixCode <= 37 && c.suffixCode != 4 && c.suffixCode != 27) ||
           (length == 6 && Is(c.stem + 4, kJeok));
  case kPatternNounCopula:
  case kPatternNounCopulaJosa: return c.copulaCode != 1;
  default: return true;
  }
}

// A noun of acceptable form also needs a suitable neighbour. Either the previous word's best
// candidate is a bare noun of 4 to 8 bytes, or this noun is itself bare and the next word's best
// is a noun of at least 4 bytes. Neighbours starting with a digit do not count, and a word
// standing alone is not accepted.
bool IsAcceptedShortNoun(const WordCandidate& c, int length, const SentenceRecord& sentence,
                         int wordIndex) {
  if (IsExcludedNounForm(c, length)) return false;
  const int words = std::min(sentence.wordCount, MaxSentenceWords);
  const WordCandidate* next =
      wordIndex + 1 < words ? Selected(sentence.words[wordIndex + 1], 0) : nullptr;
  const auto nextAccepts = [&] {
    if (next == nullptr) return false;
    const int n = Length(next->stem);
    return !IsExcludedNounForm(*next, n) && n >= 4 && next->tag == 'N' &&
           !IsDigit(Byte(next->stem));
  };
  if (wordIndex > 0 && wordIndex - 1 < words) {
    const WordCandidate* previous = Selected(sentence.words[wordIndex - 1], 0);
    if (previous != nullptr) {
      const int p = Length(previous->stem);
      if (!IsExcludedNounForm(*previous, p) && p >= 4 && p <= 8 &&
          previous->pattern == kPatternNoun && !IsDigit(Byte(previous->stem))) {
        return true;
      }
    }
  }
  return c.pattern == kPatternNoun && nextAccepts();
}

namespace {

// A term in the array; false when the array is full.
bool AddTerm(IndexTerm* terms, int* count, int wordIndex, IndexTermClass termClass, char* text,
             std::uint8_t stemKind) {
  // The term keeps the pointer and not a copy, so the sentence record must outlive the terms, and
  // later cuts in a stem show through in terms already added.
  if (*count >= MaxIndexTerms) return false;
  IndexTerm& term = terms[(*count)++];
  // The stored index wraps at 256: word 300 would be recorded as 44.
  term.wordIndex = wordIndex % 256;
  term.termClass = termClass;
  term.text = text;
  // The slot may carry the end mark set after an earlier word, so it must be cleared when a term
  // takes it.
  term.endMark = 0;
  term.stemKind = stemKind;
  return true;
}

// Setting 1 wants the word in any case, setting 2 only when the analysis does not already yield
// it: the best candidate is not a bare noun and neither of the two best stems is as long as the
// word. A first stored candidate tagged 'q' rules it out under both.
bool WordItselfWanted(const WordRecord& word, int addWordItself) {
  if (word.candidateCount > 0 && word.candidates[0].tag == 'q') return false;
  if (addWordItself == 1) return true;
  if (addWordItself != 2) return false;
  const int length = Length(word.text);
  const WordCandidate* best = Selected(word, 0);
  const WordCandidate* second = Selected(word, 1);
  if (best == nullptr) return true;
  if (best->pattern == kPatternNoun) return false;
  return Length(best->stem) != length && (second == nullptr || Length(second->stem) != length);
}

} // namespace

// Appends the terms of one word at count and returns the new count. Candidates are taken in rank
// order, and the steps of the loop depend on their sequence: class, skips, duplicate and noun
// tests, then adding, and last the long-stem tests, which may take the added term back.
int CollectWordIndexTerms(SentenceRecord* sentence, int wordIndex, IndexTerm* terms, int count,
                          int duplicateRule, const EngineOptions& options) {
  if (count >= MaxIndexTerms) return MaxIndexTerms;
  if (wordIndex < 0 || wordIndex >= MaxSentenceWords) return count;
  WordRecord& word = sentence->words[wordIndex];
  char* const text = word.text;
  // Duplicates are looked for from here on, so the same text in two words of a sentence yields two
  // terms.
  const int wordStart = count;
  const int s = std::min<int>(word.selectedCount, MaxWordCandidates);
  // With either noun exclusion option set, only the best candidate is considered.
  const int n = options.ExcludeSomeNouns != 0 || options.ExcludeMostNouns != 0 ? std::min(1, s) : s;
  // The mark goes into the slot after the last term and is not counted; the next word's first term
  // overwrites it.
  const auto finish = [&] {
    if (count < MaxIndexTerms) terms[count].endMark = kIndexTermEndMark;
    return count;
  };

  int symbolTerm = -1;
  if (options.RemoveKSC5601Symbols != 0 && Byte(text) >= 0x80 && text[1] != 0 &&
      !IsKsHangulLead(Byte(text))) {
    symbolTerm = count;
    AddTerm(terms, &count, wordIndex, '`', text, kWholeWordStemKind);
    if (count >= MaxIndexTerms) return count;
  }

  if (WordItselfWanted(word, options.AddWordItself)) {
    // The conversion changes the word's own text, so it has to run before the term is added and
    // affects later uses of the text below. It never touches a symbol term, which exists only when
    // RemoveKSC5601Symbols is set.
    if (options.RemoveKSC5601Symbols == 0) HanjaToReadingInPlace(text);
    if (symbolTerm >= 0 && std::strcmp(terms[symbolTerm].text, text) == 0) {
      // The symbol term already holds the whole word, so its class is changed instead of adding
      // the same text twice.
      terms[symbolTerm].termClass = 'I';
    } else {
      AddTerm(terms, &count, wordIndex, 'I', text, kWholeWordStemKind);
      if (count >= MaxIndexTerms) return count;
    }
  }

  const bool query = options.Query == 1;
  // Stopping one short of the array's size leaves a slot for the end mark.
  for (int j = 0; j < n && count < MaxIndexTerms - 1; ++j) {
    // Words with status kWordAnalysed are exempt from the stop form test. For others a hit ends
    // the loop, leaving the terms added so far, such as the word itself.
    if (options.UseStopwordDic != 0 && word.WordStatus != kWordAnalysed &&
        IsStopWordForm(*sentence, wordIndex)) {
      break;
    }
    WordCandidate* c = const_cast<WordCandidate*>(Selected(word, j));
    if (c == nullptr) break;
    char* stem = c->stem;
    const int length = Length(stem);
    IndexTermClass k = IndexTermClassOf(*c, word);

    // Skips a digit-led stem that ends in 까, or one that ends in an ASCII byte where the word goes
    // on with 일. The check of the text length keeps the two-byte compare inside the word.
    if (k == '%' && length > 2 &&
        ((Byte(stem + length - 1) < 0x80 && Length(text) >= length + 2 && Is(text + length, kIl)) ||
         EndsWith(stem, length, kKka))) {
      continue;
    }
    // A query prefers the longer stem: with stems of 4 and 6 bytes in rank order the first is
    // skipped and the second taken. A leading candidate tagged 'Z' or 'L' also gives way when
    // there are others.
    if (query) {
      const WordCandidate* next = j + 1 < n ? Selected(word, j + 1) : nullptr;
      if ((next != nullptr && Length(next->stem) > length) ||
          (j == 0 && n > 1 && (c->tag == 'Z' || c->tag == 'L'))) {
        continue;
      }
    }
    char* termText = stem;
    if (k == 'L') {
      termText = text;
    } else if (k == '@' && IsAsciiPunctuation(Byte(stem)) && Byte(stem + 1) >= 0x80) {
      // One leading punctuation character is dropped from the term. If only two-byte characters
      // remain the class becomes 'K', as for "(" before 가나; otherwise it stays '@'.
      termText = stem + 1;
      bool doubleOnly = true;
      for (const char* p = termText; *p != 0; p += UnitAt(p)) {
        if (UnitAt(p) != 2 || p[1] == 0) {
          doubleOnly = false;
          break;
        }
      }
      if (doubleOnly) k = 'K';
    }
    bool duplicate = false;
    for (int t = wordStart; t < count && !duplicate; ++t) {
      // Under rule 1 the same text may appear again with another class; under other rules the text
      // alone makes a duplicate.
      duplicate = std::strcmp(terms[t].text, termText) == 0 &&
                  (duplicateRule != 1 || terms[t].termClass == k);
    }
    if (duplicate) continue;
    if ((k == 'N' || k == '1') &&
        RejectedNoun(*c, length, *sentence, wordIndex, options.ExcludeSomeNouns)) {
      continue;
    }

    // Placed after the noun rule, so a noun rejected there does not come back as a symbol term.
    if (BeginsBadDoubleByte(termText)) k = '`';
    AddTerm(terms, &count, wordIndex, k, termText, StemKindOf(*c));
    if (count >= MaxIndexTerms) return count;

    // Stems under 7 bytes, at most three Hangul syllables, skip the long-stem and copula tests
    // below.
    if (length < 7) {
      if (length >= 3 && k == '*' && IsAsciiPunctuation(Byte(stem + length - 1)) &&
          Byte(stem + length - 3) >= 0x80) {
        // Cuts the trailing punctuation after the term was added; the term points to this stem and
        // loses it too. Two syllables and ")" make 5 bytes and end up as 4.
        stem[length - 1] = 0;
      }
      if (query) break;
      continue;
    }
    if (options.UseStopwordDic != 0 && IsStopLongStem(c, length)) {
      // Takes back the term just added and gives up the lower-ranked candidates as well.
      --count;
      break;
    }
    if (j == 0) {
      // After the best candidate the others are tried only when it has no copula code or its
      // ending is exactly 지; a query stops here in either case.
      if (c->copulaCode == 0 || std::strcmp(c->eomi, kJi) == 0) {
        if (query) break;
        continue;
      }
      break;
    }
    // For candidates below the best, a noun with copula whose ending starts with one of these
    // syllables is taken back, and the loop ends.
    if (c->pattern == kPatternNounCopula &&
        (StartsWith(c->eomi, kJi) || StartsWith(c->eomi, kGe) || StartsWith(c->eomi, kGi) ||
         StartsWith(c->eomi, kGun) || StartsWith(c->eomi, kGeon) || StartsWith(c->eomi, kGon))) {
      --count;
      break;
    }
    if (query) break;
  }
  return finish();
}

// Runs the whole path for one text: optional spacing, sentence analysis, then the terms of each
// word. The terms point into *sentence, which is reset on each call, so they must be used up or
// copied before the same record is passed again. A null argument returns count unchanged.
int AnalyseForIndexTerms(char* text, IndexTerm* terms, int count, int duplicateRule,
                         SentenceRecord* sentence, EngineOptions* options) {
  if (text == nullptr || terms == nullptr || sentence == nullptr || options == nullptr) {
    return count;
  }
  char spaced[kSpacedTextCapacity] = {};
  char* input = text;
  if (options->AutoSpacing != 0) {
    AutoSpaceText(text, spaced, kSpacedTextLimit, options->AutoSpacing);
    input = spaced;
  }
  *sentence = SentenceRecord{};
  AnalyzeSentence(input, sentence, nullptr, options);
  const int words = std::min(sentence->wordCount, MaxSentenceWords);
  for (int w = 0; w < words; ++w) {
    // The count runs on from word to word, so terms of several calls can share one array. Once it
    // is full the remaining words return MaxIndexTerms and add nothing.
    count = CollectWordIndexTerms(sentence, w, terms, count, duplicateRule, *options);
  }
  return count;
}

} // namespace qd::hwr::engine
