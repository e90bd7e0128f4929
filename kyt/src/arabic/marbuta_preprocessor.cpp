// The construct state: a teh marbuta that is pronounced. It reads as t
// before a case vowel, and at the end of a word that stands before
// al-islam or al-din (Nimat al-Din), unless its own word is one of those.
#include "arabic/arabic_letters.h"
#include "arabic/source_rewrites.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

struct Cursor {
  const uint16_t* text;
  size_t length;
  size_t k;
  bool Take(uint16_t u) {
    if (k < length && text[k] == u) {
      ++k;
      return true;
    }
    return false;
  }
  void Optional(uint16_t u) { Take(u); }
};

bool Article(Cursor& c) {
  if (!c.Take(kAlef) && !c.Take(kAlefHamzaAbove) && !c.Take(kWasla)) return false;
  c.Optional(kFatha);
  if (!c.Take(kLam)) return false;
  c.Optional(kSukun);
  return true;
}

bool AlIslamAt(const uint16_t* text, size_t length, size_t at) {
  Cursor c{text, length, at};
  if (!Article(c)) return false;
  if (!c.Take(kAlef)) c.Optional(kAlefHamzaBelow);
  c.Optional(kKasra);
  if (!c.Take(kSeen)) return false;
  c.Optional(kSukun);
  if (!c.Take(kLam)) return false;
  c.Optional(kFatha);
  if (!c.Take(kAlef)) return false;
  c.Optional(kFatha);
  return c.Take(kMeem);
}

bool AlDinAt(const uint16_t* text, size_t length, size_t at) {
  Cursor c{text, length, at};
  if (!Article(c) || !c.Take(kDal)) return false;
  c.Optional(kShadda);
  c.Optional(kKasra);
  if (!c.Take(kYeh)) return false;
  c.Optional(kSukun);
  return c.Take(kNoon);
}

bool IsWhitespace(uint16_t u) { return u == ' ' || u == '\t' || u == '\n' || u == '\r'; }

// The teh marbuta at k, inside the word [begin, end) of Arabic units.
bool Convertible(const uint16_t* text, size_t length, size_t k, size_t begin, size_t end) {
  const uint16_t next = k + 1 < length ? text[k + 1] : 0;
  if (IsShortVowel(next)) return true;
  if (AlIslamAt(text, length, begin) || AlDinAt(text, length, begin)) return false;
  while (end < length && IsWhitespace(text[end])) ++end;
  return AlIslamAt(text, length, end) || AlDinAt(text, length, end);
}

} // namespace

namespace {

// Calls `found(k)` for each convertible teh marbuta at or after `from`
// until it returns true. The bounds of the word around the cursor are kept
// as the cursor moves, so a long word is scanned once, not once per teh
// marbuta.
template <class Found>
bool Scan(const uint16_t* text, size_t length, size_t from, Found found) {
  size_t begin = from, end = from;
  while (begin > 0 && begin <= length && IsArabicUnit(text[begin - 1])) --begin;
  for (size_t k = from; k < length; ++k) {
    if (!IsArabicUnit(text[k])) {
      begin = k + 1;
      continue;
    }
    if (end <= k) {
      end = k;
      while (end < length && IsArabicUnit(text[end])) ++end;
    }
    if (text[k] == kTehMarbuta && Convertible(text, length, k, begin, end) && found(k)) {
      return true;
    }
  }
  return false;
}

} // namespace

bool MarbutaConstructPreprocessor::FindConvertibleMarbuta(const uint16_t* text, size_t length,
                                                          size_t from, size_t* position) {
  if (text == nullptr) return false;
  return Scan(text, length, from, [position](size_t k) {
    *position = k;
    return true;
  });
}

void MarbutaConstructPreprocessor::ConvertAll(QD_UTIL::GenCStringU16& text) {
  // Positions are found in the text as it is and replaced in a copy, so one
  // conversion never changes the reading of the next.
  QD_UTIL::GenCStringU16 copy(text);
  Scan(text.data(), text.size(), 0, [&copy](size_t k) {
    copy[k] = kTeh;
    return false;
  });
  text = std::move(copy);
}

} // namespace internal
} // namespace kyt
} // namespace qd
