// The walk of SplitByCharacterClass goes character by character and cuts
// where the class changes, except where the two sides belong together: a
// number with its unit (3일, 2010년대), a code of letters and one digit
// (MP3), a number with its separators (1,000, 3.14), a final symbol (C++).
// A decomposition pattern in the user dictionary for the rest of the word
// overrides the walk from where it matches.
//
// Patterns come from the user's file: a pattern is used only when its
// pieces add up to the text it matched and every cut falls between two
// characters, so no piece ever reaches outside the word or halves a
// double-byte character.
#include "engine/mixed_word_split.h"

#include <cstring>

#include "engine/code_conversion.h"
#include "engine/compound_noun.h"
#include "engine/decomposition_pattern.h"
#include "engine/main_dictionary.h"
#include "engine/segment_profile.h"

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kLongestPatternKey = 55;

bool IsDoubleByte(unsigned char byte) { return byte >= 0x80; }

bool IsMark(char c) { return c == ',' || c == '.' || c == '_'; }

bool IsLetterOrDigit(int characterClass) { return characterClass >= 1 && characterClass <= 3; }

// Character starts of a text: true at every offset where one begins, and
// at the end.
std::vector<bool> CharacterStarts(const char* text, std::size_t length) {
  std::vector<bool> starts(length + 1, false);
  for (std::size_t i = 0; i < length;) {
    starts[i] = true;
    i += IsDoubleByte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
  }
  starts[length] = true;
  return starts;
}

// The pattern of a text. User-dictionary keys are engine text, so the text
// is converted whatever its first character: a word that begins with a
// Latin letter and goes on in Hangul is found under its engine text too
// (ASCII converts to itself).
std::string PatternOf(const char* text, std::size_t length) {
  if (length > kLongestPatternKey) {
    return {};
  }
  const std::string source(text, length);
  char engine[kLongestPatternKey + 2];
  EucKrToCombination(source.c_str(), engine);
  return LookupDecompositionPattern(engine);
}

// Cuts a text by piece lengths in bytes; false when a cut would fall
// inside a character or past the end.
bool CutAt(const char* text, std::size_t length, const std::vector<std::size_t>& bytes,
           std::vector<std::string>& pieces) {
  const std::vector<bool> starts = CharacterStarts(text, length);
  std::size_t at = 0;
  for (std::size_t piece : bytes) {
    if (piece == 0 || at + piece > length || !starts[at + piece]) {
      return false;
    }
    at += piece;
  }
  at = 0;
  for (std::size_t piece : bytes) {
    pieces.emplace_back(text + at, piece);
    at += piece;
  }
  return true;
}

// The rest of the word cut by its own pattern, in SplitByCharacterClass:
// the digits are bytes when they add up to the rest, else syllables.
bool CutRestByPattern(const char* rest, std::size_t length, std::vector<std::string>& pieces) {
  const std::string digits = PatternOf(rest, length);
  if (digits.empty()) {
    return false;
  }
  std::size_t unit = 0;
  if (PatternPiecesFit(digits, length, 1)) {
    unit = 1;
  } else if (PatternPiecesFit(digits, length, 2)) {
    unit = 2;
  } else {
    return false;
  }
  std::vector<std::size_t> bytes;
  for (char digit : digits) {
    bytes.push_back(digit == '0' ? length : static_cast<std::size_t>(digit - '0') * unit);
  }
  return CutAt(rest, length, bytes, pieces);
}

struct Unit {
  unsigned short first;
  int length;               // when no rule for the second syllable applies
  unsigned short second[3]; // second syllables that make the unit 4 bytes
  unsigned short none[2];   // second syllables that make it no unit
};

// EUC-KR codes of the unit words.
constexpr Unit kUnits[] = {
    {0xBFF9, 2, {}, {}},                             // 월
    {0xC0CF, 2, {}, {}},                             // 일
    {0xBDC3, 2, {0xB0A3}, {}},                       // 시: 시간
    {0xBAD0, 2, {0xB1E2, 0xB0A3, 0xB9FD}, {0xB0FA}}, // 분: 분기 분간 분법, not 분과
    {0xC3CA, 2, {}, {}},                             // 초
    {0xB4EB, 2, {}, {0xBCD5}},                       // 대, not 대손
    {0xC8B8, 2, {}, {}},                             // 회
    {0xC2F7, 2, {0xBFF8}, {}},                       // 차: 차원
    {0xB1DE, 2, {}, {}},                             // 급
    {0xB9F8, 2, {0xC2B0}, {}},                       // 번: 번째
    {0xB9DD, 2, {}, {}},                             // 반
    {0xBFF8, 2, {0xC4A2, 0xC8AD}, {}},               // 원: 원칙 원화
    {0xC3FE, 2, {}, {}},                             // 층
    {0xBCBC, 2, {0xB1E2, 0xB4EB}, {0xB0E8, 0xB7C2}}, // 세: 세기 세대, not 세계 세력
    {0xBBEC, 2, {}, {}},                             // 살
    {0xB1E2, 2, {}, {0xB3E4}},                       // 기, not 기념
    {0xBDCA, 2, {0xB8B8, 0xBEEF, 0xB3E2}, {}},       // 십: 십만 십억 십년
    {0xB9E9, 2, {0xB8B8, 0xBEEF, 0xB3E2}, {}},       // 백
    {0xC3B5, 2, {0xB8B8, 0xBEEF, 0xB3E2}, {}},       // 천
    {0xB8B8, 2, {0xB3E2}, {}},                       // 만: 만년
};

constexpr unsigned short kYear = 0xB3E2;   // 년
constexpr unsigned short kBefore = 0xC0FC; // 전

unsigned short CodeAt(const char* text) {
  return static_cast<unsigned short>(static_cast<unsigned char>(text[0]) << 8 |
                                     static_cast<unsigned char>(text[1]));
}

} // namespace

int CharacterClassOf(unsigned char byte) {
  if (byte >= 0x80) {
    return 1;
  }
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
    return 2;
  }
  if (byte >= '0' && byte <= '9') {
    return 3;
  }
  return 4;
}

int UnitLength(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length < 6) {
    return 0;
  }
  const unsigned short first = CodeAt(text);
  const unsigned short second = CodeAt(text + 2);
  if (first == kYear) {
    const bool longer = second == 0xB4EB || second == 0xC1A6 || second == 0xBBFD || // 대 제 생
                        (second == kBefore && length > 6);
    return longer ? 4 : 2;
  }
  for (const Unit& unit : kUnits) {
    if (unit.first != first) {
      continue;
    }
    for (unsigned short code : unit.none) {
      if (code != 0 && code == second) {
        return 0;
      }
    }
    for (unsigned short code : unit.second) {
      if (code != 0 && code == second) {
        return 4;
      }
    }
    return unit.length;
  }
  return 0;
}

std::vector<std::string> SplitByCharacterClass(const char* word, int* separatorFlag) {
  const std::size_t n = std::strlen(word);
  const auto classAt = [word, n](std::size_t p) {
    return p < n ? CharacterClassOf(static_cast<unsigned char>(word[p])) : 0;
  };
  const auto widthAt = [word, n](std::size_t p) -> std::size_t {
    return IsDoubleByte(static_cast<unsigned char>(word[p])) && p + 1 < n ? 2 : 1;
  };
  std::vector<std::string> pieces;
  std::string current;
  const auto endPiece = [&pieces, &current] {
    if (!current.empty()) {
      pieces.push_back(current);
      current.clear();
    }
  };
  std::size_t i = 0;
  while (i < n) {
    const int b = classAt(i);
    const bool continuesLatin = b == 2 && !current.empty() && classAt(i - 1) == 2;
    if (!continuesLatin) {
      std::vector<std::string> cut;
      if (CutRestByPattern(word + i, n - i, cut)) {
        endPiece();
        pieces.insert(pieces.end(), cut.begin(), cut.end());
        return pieces;
      }
    }
    const std::size_t width = widthAt(i);
    current.append(word + i, width);
    const std::size_t next = i + width;
    if (next >= n) {
      break;
    }
    const int a = classAt(next);
    if (a == b) {
      i = next;
      continue;
    }
    const std::size_t after = next + widthAt(next);
    const int c = classAt(after); // 0 at the end of the word
    const bool together =
        (b == 3 && a == 2) || (b == 3 && a == 1 && c != 1) || (b == 2 && a == 3 && c != 3) ||
        (after >= n && (b == 2 || b == 3) && std::strchr("!#$%&*+-~", word[next]) != nullptr) ||
        (b == 4 && IsMark(word[i]) && IsLetterOrDigit(a));
    if (together) {
      i = next;
      continue;
    }
    if (IsMark(word[next]) && after < n && c != 1) {
      if (b == 3 && c == 3) {
        i = next;
        continue;
      }
      endPiece();
      pieces.emplace_back(1, word[next]);
      i = after;
      continue;
    }
    if (b == 3 && a == 1) {
      const int unit = UnitLength(word + next);
      if (unit != 0 && next + static_cast<std::size_t>(unit) <= n &&
          LookupNounEucKr(word + next) == 0) {
        current.append(word + next, static_cast<std::size_t>(unit));
        endPiece();
        i = next + static_cast<std::size_t>(unit);
        continue;
      }
    }
    if (b == 2 && word[next] == '\'' && after + 1 == n &&
        (word[after] == 's' || word[after] == 'S')) {
      endPiece();
      return pieces;
    }
    if (b == 4 && !(i > 0 && classAt(i - 1) == 2 && a != 1) && separatorFlag != nullptr) {
      *separatorFlag = 1;
    }
    endPiece();
    if (b == 1 && word[next] == '.' && c == 1) {
      i = after;
      continue;
    }
    i = next;
  }
  endPiece();
  return pieces;
}

std::vector<std::string> LatinHangulSplit(const char* word) {
  const std::size_t n = std::strlen(word);
  std::size_t h = 0;
  while (h < n && !IsDoubleByte(static_cast<unsigned char>(word[h]))) {
    ++h;
  }
  if (h == 0 || h + 2 > n) {
    return {};
  }
  const auto hasUnknown = [](const SegmentProfile& profile) {
    for (char c : profile.segmentClass) {
      if (c == kUnknownSegment) {
        return true;
      }
    }
    return false;
  };
  SegmentProfile profiles[kMostSegmentProfiles];
  if (ProfileNounSegments(word + h, profiles) == 0 || !hasUnknown(profiles[0])) {
    return {};
  }
  const char* rest = word + h + 2;
  const std::size_t restLength = n - h - 2;
  const int found = ProfileNounSegments(rest, profiles);
  if (found > 0 && hasUnknown(profiles[0])) {
    return {};
  }
  std::vector<std::string> pieces = {std::string(word, h + 2)};
  if (found > 0) {
    std::vector<std::size_t> bytes;
    std::size_t sum = 0;
    for (std::size_t i = 0; i < kProfilePieces && profiles[0].length[i] != 0; ++i) {
      bytes.push_back(profiles[0].length[i]);
      sum += profiles[0].length[i];
    }
    // A mixed rest may have lost characters to its own split (a final 's):
    // its lengths then no longer tell where to cut.
    if (sum != restLength || !CutAt(rest, restLength, bytes, pieces)) {
      return {};
    }
  }
  return pieces;
}

std::vector<std::string> SplitPiecesFurther(const std::vector<std::string>& pieces,
                                            char delimiter) {
  std::vector<std::string> out;
  for (const std::string& piece : pieces) {
    if (piece.size() > 7 && IsDoubleByte(static_cast<unsigned char>(piece[0]))) {
      char strings[kCompoundOutputSize];
      const int count = DecomposeCompoundNoun(piece.c_str(), strings, nullptr, delimiter, nullptr);
      if (count > 0) {
        const char* at = strings;
        for (int i = 0; i < count; ++i) {
          out.emplace_back(at);
          at += out.back().size() + 1;
        }
        continue;
      }
    }
    out.push_back(piece);
  }
  return out;
}

int SplitMixedWord(const char* word, char* output, char delimiter, int* patternFlag,
                   int* separatorFlag) {
  int ignoredPattern = 0;
  int ignoredSeparator = 0;
  patternFlag = patternFlag != nullptr ? patternFlag : &ignoredPattern;
  separatorFlag = separatorFlag != nullptr ? separatorFlag : &ignoredSeparator;
  *patternFlag = 0;
  *separatorFlag = 0;
  const std::size_t n = std::strlen(word);
  if (n == 0 || n > kLongestMixedWord || IsDoubleByte(static_cast<unsigned char>(delimiter))) {
    return 0;
  }
  std::vector<std::string> strings;
  const std::string digits = PatternOf(word, n);
  if (!digits.empty()) {
    std::vector<std::size_t> bytes;
    for (char digit : digits) {
      if (digit == '0') {
        break;
      }
      bytes.push_back(static_cast<std::size_t>(digit - '0'));
    }
    if (CutAt(word, n, bytes, strings)) {
      *patternFlag = 1;
      char* out = output;
      for (const std::string& piece : strings) {
        std::memcpy(out, piece.c_str(), piece.size() + 1);
        out += piece.size() + 1;
      }
      return static_cast<int>(strings.size());
    }
    strings.clear();
  }
  bool hasDoubleByte = false;
  for (std::size_t i = 0; i < n; ++i) {
    hasDoubleByte = hasDoubleByte || IsDoubleByte(static_cast<unsigned char>(word[i]));
  }
  std::vector<std::string> pieces;
  if (!IsDoubleByte(static_cast<unsigned char>(word[0])) && hasDoubleByte) {
    pieces = LatinHangulSplit(word);
  }
  if (pieces.empty()) {
    pieces = SplitByCharacterClass(word, separatorFlag);
  }
  if (pieces.empty()) {
    return 0;
  }
  strings = pieces.size() == 1 ? pieces : SplitPiecesFurther(pieces, delimiter);
  char* out = output;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    std::memcpy(out, strings[i].data(), strings[i].size());
    out += strings[i].size();
    *out++ = delimiter != 0 && i + 1 < strings.size() ? delimiter : '\0';
  }
  return delimiter != 0 ? 1 : static_cast<int>(strings.size());
}

} // namespace qd::hwr::engine
