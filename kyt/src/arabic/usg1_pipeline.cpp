#include "arabic/usg1_pipeline.h"

#include <string_view>

#include "arabic/arabic_letters.h"
#include "arabic/forward_transliteration.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr ARTranslateTble E(std::u16string_view pattern, std::u16string_view replacement) {
  ARTranslateTble t{};
  for (size_t i = 0; i < pattern.size() && i < 9; ++i) t.units[i] = pattern[i];
  for (size_t i = 0; i < replacement.size() && i < 9; ++i) t.units[10 + i] = replacement[i];
  return t;
}

} // namespace

// Arabic side. Teh marbuta, wasla and superscript alef are spelled as the
// MTS engine reads them; a final case vowel becomes a sukun.
const ARTranslateTble ICArabicTbl[18] = {
    E(u"\u0629", u"\u0647\u0652"),
    E(u"\u0671\u0644", u"\u0623\u064E\u0644"),
    E(u"\u0671\u0650", u"\u0625\u0650"),
    E(u"\u0671", u"\u0625\u0650"),
    E(u"\u0628\u0650\u0646 ", u"\u0628\u0650\u0646\u0652 "),
    E(u" \u0637\u064E\u0647\u064E ", u" \u0637\u064E\u0647\u064E\u064E "),
    E(u" \u0637\u0670\u0647\u064E ", u" \u0637\u064E\u0647\u064E\u064E "),
    E(u"\u064E\u0670", u"\u064E\u0627"),
    E(u"\u0670", u"\u064E\u0627"),
    E(u"\u064E ", u"\u0652 "),
    E(u"\u0650 ", u"\u0652 "),
    E(u"\u064F ", u"\u0652 "),
    E(u"\u064A\u0651 ", u"\u064A "),
    E(u" \u0627\u0650", u" \u0625\u0650"),
    E(u" \u0627\u064F", u" \u0623\u064F"),
    E(u" \u0627\u064E", u" \u0623\u064E"),
    E(u" \u0627\u0644", u" \u0627\u064E\u0644"),
    E(u"\u0649", u"\u0627"),
};

// Latin side: the MTS letters folded to plain ones.
const ARTranslateTble ICRomanTbl[17] = {
    E(u"_", u""),  E(u"aa", u"a"), E(u"uu", u"u"), E(u"ii", u"i"),    E(u"S", u"s"),  E(u"Z", u"z"),
    E(u"D", u"d"), E(u"T", u"t"),  E(u"H", u"h"),  E(u"iyy ", u"i "), E(u"`", u"'"),  E(u"*", u"'"),
    E(u"Y", u"'"), E(u"W", u"'"),  E(u"J", u"zh"), E(u"G", u"g"),     E(u"C", u"ch"),
};

// The name particles joined to the next name, and Amr's silent waw.
const ARTranslateTble ICRomanTbl2[9] = {
    E(u"Bin ", u"Bin-"), E(u"Bint ", u"Bint-"), E(u"Ibn ", u"Ibn-"),
    E(u"Abd ", u"Abd-"), E(u"Bani ", u"Bani-"), E(u"Abu ", u"Abu-"),
    E(u"Abi ", u"Abi-"), E(u"Umm ", u"Umm-"),   E(u"Amrw ", u"Amr "),
};

namespace {

using QD_UTIL::GenCStringU16;

// Whitespace among the units up to 255, as the C library classifies it.
bool IsSpace255(uint16_t u) { return u == ' ' || (u >= '\t' && u <= '\r'); }
bool IsBreak(uint16_t u) { return u == 0xFEFF || (u < 128 && IsSpace255(u)); }

void TrimBoth(GenCStringU16& s) {
  size_t end = s.size();
  while (end > 0 && IsSpace255(s[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsSpace255(s[begin])) ++begin;
  s.erase(end);
  s.erase(0, begin);
}

bool Holds(const GenCStringU16& s, size_t at, std::u16string_view word) {
  if (at + word.size() > s.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (s[at + i] != word[i]) return false;
  }
  return true;
}

} // namespace

void ICCapitalise(GenCStringU16& t) {
  const size_t n = t.size();
  size_t p = 0;
  bool start = true;
  while (p < n) {
    const uint16_t ch = t[p];
    if (!start) {
      start = IsBreak(ch);
      ++p;
      continue;
    }
    if (ch == '\'') { // skipped; the next unit starts the word
      ++p;
      continue;
    }
    if (ch == 'a' && p + 3 < n && t[p + 1] == 'l') {
      if (t[p + 2] == '-') {
        // al-din and al-islam are joined to the name before them.
        const bool din = p + 6 < n && Holds(t, p + 3, u"din") && IsSpace255(t[p + 6]);
        const bool islam = p + 8 < n && Holds(t, p + 3, u"islam") && IsSpace255(t[p + 8]);
        if (p > 1 && (din || islam)) t[p - 1] = '-';
        p += 3; // "al-" stays; the unit after the hyphen starts a word
        continue;
      }
      t[p] = 'A';
      start = false;
      ++p;
      continue;
    }
    if (ch == 'a' && p + 5 < n && t[p + 1] == 'b' && t[p + 2] == 'u' && t[p + 3] == ' ') {
      t[p] = 'A';
      t[p + 3] = '-';
      p += 4;
      continue;
    }
    if (ch >= 'a' && ch <= 'z') t[p] = static_cast<uint16_t>(ch - ('a' - 'A'));
    start = IsBreak(ch);
    ++p;
  }
}

GenCStringU16 USG1(const uint16_t* run, size_t length) {
  GenCStringU16 s(run, run + length);
  TrimBoth(s);
  s.insert(0, 1, ' ');
  s.push_back(' ');
  MultiReplace(s, ICArabicTbl, 18);
  TrimBoth(s);

  // The MTS romanisation of the regularised text.
  const ForwardArabicTransliteration& engine = TheOldTransliterator();
  const unsigned counted =
      engine.Transliterate(s.data(), s.size(), nullptr, 0, kForwardMTS, nullptr, 0x2400);
  qd_ustring buffer(static_cast<size_t>(counted) + 2, 0);
  engine.Transliterate(s.data(), s.size(), &buffer[0], static_cast<int>(counted) + 1, kForwardMTS,
                       nullptr, 0x2400);
  GenCStringU16 latin(buffer.c_str());

  latin.push_back(' ');
  MultiReplace(latin, ICRomanTbl, 17);
  ICCapitalise(latin);
  MultiReplace(latin, ICRomanTbl2, 9);
  while (!latin.empty() && IsSpace255(latin[latin.size() - 1])) latin.pop_back();
  if (!latin.empty() && latin[latin.size() - 1] == '-') latin.pop_back();
  return latin;
}

} // namespace internal
} // namespace kyt
} // namespace qd
