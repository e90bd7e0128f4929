/*
 * Turns a 16-bit syllable code into UTF-16 text. The pinyin forms share one path: Spell checks the
 * code and builds the toneless letters in a local buffer, the form may alter them there, and Put
 * copies them out if they fit with a unit to spare. Tone marks are set in the buffer before Put,
 * whereas the tone digit and the TeX backslash go straight to the output around it.
 * CreateSyllableConverter picks the form from a type number and hands ownership to the caller.
 */
#include "analysis/pinyin/syllable_converters.h"

#include "analysis/pinyin/pinyin_tables.h"
#include "qd_error_string.h"

#include <cstddef>

namespace qd::wsm::internal {

namespace {

constexpr char16_t kUmlautU = 0x00FC;

// For example, 0x0A05 splits into initial 1, tone 2 and final 5.
unsigned InitialOf(unsigned short code) { return code >> 11; }
unsigned ToneOf(unsigned short code) { return (code >> 8) & 0x7; }
unsigned FinalOf(unsigned short code) { return code & 0xFF; }

// The bit fields can hold values up to 31, 7 and 255, so each one is checked before it is used as
// an index.
bool ValidCode(unsigned short code) {
  return InitialOf(code) < kPinyinInitials && ToneOf(code) <= kHighestTone &&
         FinalOf(code) < kPinyinFinals;
}

// Finals without an initial whose first letter is written w (wa, wo, wai,
// wan, wang, weng) or y (ya, ye, yao, yan, yang, yong), and those written
// after a y (yin, ying).
constexpr unsigned kFinalsSpelledW[] = {13, 15, 16, 18, 19, 21};
constexpr unsigned kFinalsSpelledY[] = {23, 24, 25, 27, 28, 31};
constexpr unsigned kFinalsPrefixedY[] = {29, 30};

template <std::size_t N>
bool Contains(const unsigned (&finals)[N], unsigned final) {
  for (unsigned f : finals) {
    if (f == final) return true;
  }
  return false;
}

// The final spelled with its first letter replaced by `letter`.
template <class Append>
void ReplaceFirst(const char16_t* final, char16_t letter, Append append) {
  append(letter);
  // Starting at final + 1 requires a final of at least one letter.
  for (const char16_t* p = final + 1; *p != 0; ++p) append(*p);
}

// The vowel that carries the tone mark, as pinyin writes it: the first a, e
// or o; otherwise the last of i, u and ü (guì, liú); -1 when there is none.
int MarkedVowel(const char16_t* units, unsigned length) {
  // These vowels win wherever they stand: in iao the a at index 1 is taken, not the i before it or
  // the o after it.
  for (unsigned i = 0; i < length; ++i) {
    if (units[i] == u'a' || units[i] == u'e' || units[i] == u'o') return static_cast<int>(i);
  }
  // The decrement sits in the test, so index 0 is still visited. In liu the u at index 2 is met
  // before the i, in gui the i before the u.
  for (unsigned i = length; i-- > 0;) {
    if (units[i] == u'i' || units[i] == u'u' || units[i] == kUmlautU) return static_cast<int>(i);
  }
  return -1;
}

const char16_t* ZeroInitialSpecial(unsigned final) {
  for (const ZeroInitialSpelling& s : g_pinyin_0_init_specials) {
    if (s.final == final) return s.text;
  }
  return nullptr;
}

// The tone must be at least 1, since tone - 1 is the index and 0 would wrap around. A vowel that
// has no table entry comes back unchanged.
char16_t Toned(char16_t vowel, unsigned tone) {
  for (const TonedVowel& v : g_PinyinTonedVowels) {
    if (v.vowel == vowel) return v.toned[tone - 1];
  }
  return vowel;
}

} // namespace

x_WUR_ConversionBase::~x_WUR_ConversionBase() = default;

x_PinyinNoTones::x_PinyinNoTones(bool uAsV, unsigned short neutralTone)
    : uAsV_(uAsV), neutralTone_(neutralTone) {}

// Checks just the field it reads, so a code with a bad tone or final still yields its initial.
const char16_t* x_PinyinNoTones::GetRawInitial(unsigned short code) const {
  return InitialOf(code) < kPinyinInitials ? g_py_initials[InitialOf(code)] : nullptr;
}

const char16_t* x_PinyinNoTones::GetRawFinal(unsigned short code) const {
  return FinalOf(code) < kPinyinFinals ? g_py_finals[FinalOf(code)] : nullptr;
}

bool x_PinyinNoTones::Spell(unsigned short code, Letters& letters) const {
  if (!ValidCode(code)) return false;
  letters.length = 0;
  // The buffer has eight units, so an initial and final together may take seven at most, with one
  // left for the closing zero.
  auto append = [&letters](char16_t c) { letters.units[letters.length++] = c; };
  auto appendText = [&append](const char16_t* text) {
    for (; *text != 0; ++text) append(*text);
  };
  const unsigned final = FinalOf(code);
  const char16_t* finalText = GetRawFinal(code);
  if (InitialOf(code) != kZeroInitial) {
    appendText(GetRawInitial(code));
    // Looked up before the letter rules, because a listed final has a whole spelling of its own
    // that overrides them.
    appendText(finalText);
  } else if (const char16_t* special = ZeroInitialSpecial(final)) {
    appendText(special);
  } else {
    if (Contains(kFinalsSpelledW, final)) {
      ReplaceFirst(finalText, u'w', append);
    } else if (Contains(kFinalsPrefixedY, final)) {
      // The final is kept whole here: in becomes yin, where replacing its first letter would give
      // yn.
      append(u'y');
      appendText(finalText);
    } else if (Contains(kFinalsSpelledY, final)) {
      ReplaceFirst(finalText, u'y', append);
    } else {
      appendText(finalText); // a, o, e, ai, ei, ao, ou, an, ang, en, eng, er ...
    }
  }
  letters.units[letters.length] = 0;
  return true;
}

int x_PinyinNoTones::Put(const Letters& letters, unsigned short*& out, const unsigned short* end) {
  // The test is <= because one unit must stay free: three letters need four units, and with three
  // left nothing is copied and out does not move.
  if (out == nullptr || end - out <= static_cast<std::ptrdiff_t>(letters.length))
    return QD_RESULT_BUFFER_TRUNCATED;
  for (unsigned i = 0; i < letters.length; ++i)
    out[i] = static_cast<unsigned short>(letters.units[i]);
  out += letters.length;
  return QD_RESULT_OK;
}

int x_PinyinNoTones::GenerateSyllable(unsigned short code, unsigned short*& out,
                                      const unsigned short* end) {
  Letters letters;
  if (!Spell(code, letters)) return QD_RESULT_INVALID_FILE_FORMAT;
  return Put(letters, out, end);
}

int x_PinyinToneMarks::GenerateSyllable(unsigned short code, unsigned short*& out,
                                        const unsigned short* end) {
  Letters letters;
  if (!Spell(code, letters)) return QD_RESULT_INVALID_FILE_FORMAT;
  const unsigned tone = ToneOf(code);
  // A toned syllable without a vowel (the final r alone) is written as it is.
  const int vowel = MarkedVowel(letters.units, letters.length);
  // The marked vowel takes the place of the plain one, so the length that Put tests is the same
  // with or without a tone. Tone 0 must not reach Toned.
  if (tone != 0 && vowel >= 0) letters.units[vowel] = Toned(letters.units[vowel], tone);
  return Put(letters, out, end);
}

int x_PinyinToneNumbers::GenerateSyllable(unsigned short code, unsigned short*& out,
                                          const unsigned short* end) {
  Letters letters;
  if (!Spell(code, letters)) return QD_RESULT_INVALID_FILE_FORMAT;
  if (uAsV_) {
    for (unsigned i = 0; i < letters.length; ++i) {
      if (letters.units[i] == kUmlautU) letters.units[i] = u'v';
    }
  }
  const int put = Put(letters, out, end);
  if (put != QD_RESULT_OK) return put;
  const unsigned tone = ToneOf(code);
  const unsigned short mark = tone != 0 ? static_cast<unsigned short>(u'0' + tone) : neutralTone_;
  // The marker value means that tone 0 adds nothing, so the syllable ends with its letters.
  if (mark == kNoNeutralTone) return QD_RESULT_OK;
  // A successful Put leaves at least one unit before end, and the tone unit takes it: three
  // letters and a digit fill exactly four.
  if (out == end) return QD_RESULT_BUFFER_TRUNCATED;
  *out++ = mark;
  return QD_RESULT_OK;
}

x_PinyinCJKTeX::x_PinyinCJKTeX() : x_PinyinToneNumbers(true, u'5') {}

int x_PinyinCJKTeX::GenerateSyllable(unsigned short code, unsigned short*& out,
                                     const unsigned short* end) {
  // Checked ahead of the same test in Spell, so that a bad code fails before the backslash is
  // written.
  if (!ValidCode(code)) return QD_RESULT_INVALID_FILE_FORMAT;
  if (out == nullptr || out == end) return QD_RESULT_BUFFER_TRUNCATED;
  *out++ = u'\\';
  // Sees the range after the backslash, so a syllable of three letters needs five units in all.
  return x_PinyinToneNumbers::GenerateSyllable(code, out, end);
}

const char16_t* x_ZhuyinFuhao::GetRawInitial(unsigned short) const { return nullptr; }

const char16_t* x_ZhuyinFuhao::GetRawFinal(unsigned short) const { return nullptr; }

int x_ZhuyinFuhao::GenerateSyllable(unsigned short, unsigned short*&, const unsigned short*) {
  return QD_RESULT_UNIMPLEMENTED;
}

// The flags matter to type 2 alone. The caller must test for null, which an unknown type gives.
std::unique_ptr<x_WUR_ConversionBase> CreateSyllableConverter(unsigned type, unsigned flags) {
  switch (type) {
  case 1: return std::make_unique<x_PinyinToneMarks>();
  case 2: return std::make_unique<x_PinyinToneNumbers>((flags & 0x4) != 0, kNoNeutralTone);
  case 3: return std::make_unique<x_PinyinNoTones>();
  case 4: return std::make_unique<x_PinyinCJKTeX>();
  case 5: return std::make_unique<x_ZhuyinFuhao>();
  default: return nullptr;
  }
}

} // namespace qd::wsm::internal
