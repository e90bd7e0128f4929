/*
 * Turns a toned pinyin reading into a 16-bit syllable code. PinyinCode has Analyse separate the
 * tone from the letters, passes the letters to Parse and packs the results. Parse splits off an
 * initial and looks up the rest among the finals; ZeroInitial handles syllables spelled without
 * one. Table positions are the numbers in the code, so reordering a table changes the codes.
 */
#include "pinyin_parse.h"

#include <unicode/normalizer2.h>

#include <iterator>
#include <map>
#include <stdexcept>

namespace qdtest {
namespace {

// The initials and finals as pinyin writes them, by their index in a code.
const char16_t* const kInitials[] = {u"b",  u"p",  u"m",  u"f", u"d", u"t", u"n",
                                     u"l",  u"g",  u"k",  u"h", u"z", u"c", u"s",
                                     u"zh", u"ch", u"sh", u"r", u"j", u"q", u"x"};
const char16_t* const kFinals[] = {
    u"a",   u"o",    u"e", u"ai", u"ei",  u"ao",  u"ou",  u"an",  u"ang",  u"en",
    u"eng", u"ong",  u"u", u"ua", u"ue",  u"uo",  u"uai", u"ui",  u"uan",  u"uang",
    u"un",  u"ueng", u"i", u"ia", u"ie",  u"iao", u"iu",  u"ian", u"iang", u"in",
    u"ing", u"iong", u"ü", u"üe", u"üan", u"ün",  u"er",  u"yo",  u"zi",   u"r"};
// One past the last index of kInitials, marking a syllable without an initial.
constexpr unsigned kZero = 21;

std::optional<unsigned> FinalIndex(const std::u16string& text) {
  for (unsigned i = 0; i < std::size(kFinals); ++i) {
    if (text == kFinals[i]) return i;
  }
  return std::nullopt;
}

// A syllable without an initial as pinyin spells it: y- and w- forms, or a
// final that begins with a, o or e.
std::optional<Syllable> ZeroInitial(const std::u16string& s) {
  // Spellings that swapping w for u or y for i would not resolve: wei is the final ui, you is iu
  // and yu is ü. The numbers are positions in kFinals.
  static const std::map<std::u16string, unsigned> kWhole = {
      {u"wu", 12},  {u"wei", 17},  {u"wen", 20}, {u"yi", 22},  {u"you", 26},  {u"yu", 32},
      {u"yue", 33}, {u"yuan", 34}, {u"yun", 35}, {u"yin", 29}, {u"ying", 30}, {u"yo", 37}};
  if (const auto it = kWhole.find(s); it != kWhole.end()) return Syllable{kZero, it->second};
  if (s.size() > 1 && (s[0] == u'w' || s[0] == u'y')) {
    // wa = ua, ya = ia ...
    const auto final = FinalIndex((s[0] == u'w' ? u"u" : u"i") + s.substr(1));
    if (final) return Syllable{kZero, *final};
    return std::nullopt;
  }
  // The first-letter test keeps bare finals such as ua or ing from passing as whole syllables.
  if (!s.empty() && (s[0] == u'a' || s[0] == u'o' || s[0] == u'e')) {
    if (const auto final = FinalIndex(s)) return Syllable{kZero, *final};
  }
  return std::nullopt;
}

} // namespace

std::optional<Syllable> Parse(const std::u16string& s) {
  // The longest initial first: zh before z.
  std::optional<unsigned> initial;
  std::size_t length = 0;
  for (unsigned i = 0; i < std::size(kInitials); ++i) {
    const std::u16string text = kInitials[i];
    // For zhuang, z matches first and the longer zh then replaces it, leaving uang, final 19.
    if (s.compare(0, text.size(), text) == 0 && text.size() > length) {
      initial = i;
      length = text.size();
    }
  }
  if (initial) {
    if (const auto final = FinalIndex(s.substr(length))) return Syllable{*initial, *final};
  }
  return ZeroInitial(s);
}

Reading Analyse(const icu::UnicodeString& reading) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // Decomposition turns ǘ into u, U+0308 and U+0301, so the tone mark can be dropped by itself.
  const icu::UnicodeString decomposed = nfd->normalize(reading, status);
  icu::UnicodeString letters;
  Reading r;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    const char16_t c = decomposed[i];
    switch (c) {
    case 0x0304: r.tone = 1; break;
    case 0x0301: r.tone = 2; break;
    case 0x030C: r.tone = 3; break;
    case 0x0300: r.tone = 4; break;
    default:
      // The diaeresis is kept without being flagged, so that composing the letters again yields ü.
      if (c >= 0x0300 && c <= 0x036F && c != 0x0308) r.otherMarks = true;
      letters.append(c);
    }
  }
  const icu::UnicodeString composed = nfc->normalize(letters, status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  r.toneless.assign(composed.getBuffer(), composed.getBuffer() + composed.length());
  return r;
}

std::optional<unsigned short> PinyinCode(const std::u16string& toned) {
  const Reading r = Analyse(icu::UnicodeString(toned.data(), static_cast<int32_t>(toned.size())));
  if (r.otherMarks) return std::nullopt;
  const auto s = Parse(r.toneless);
  if (!s) return std::nullopt;
  // The final takes the low 8 bits, the tone the next 3 and the initial the rest: háng is 10 << 11
  // | 2 << 8 | 8 = 21000. A reading without a tone mark has tone 0.
  return static_cast<unsigned short>(s->initial << 11 | r.tone << 8 | s->final);
}

} // namespace qdtest
