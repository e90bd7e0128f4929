#include "arabic/capitalisation_passes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qd {
namespace kyt {
namespace internal {

namespace {

bool IsWhite(uint16_t u) { return u == '\t' || u == '\n' || u == '\r' || u == ' '; }
// A blank that is not a line break.
bool IsGap(uint16_t u) { return u == ' ' || u == '\t'; }
bool IsLowerAscii(uint16_t u) { return u >= 'a' && u <= 'z'; }
uint16_t UpperAscii(uint16_t u) { return IsLowerAscii(u) ? static_cast<uint16_t>(u - 32) : u; }
bool IsA(uint16_t u) { return u == 'a' || u == 'A'; }

// The consonants that the BGN engine writes doubled after an assimilated
// article: s, z, t, d, r, n, l, ş, ḑ, ţ.
bool IsSunTransp(uint16_t u) {
  return u == 's' || u == 'z' || u == 't' || u == 'd' || u == 'r' || u == 'n' || u == 'l' ||
         u == 0x015F || u == 0x1E11 || u == 0x0163;
}

// The BGN letters with a dot or a bar whose capital is one code point lower.
bool HasCapitalBelow(uint16_t u) {
  return u == 0x1E11 || u == 0x1E29 || u == 0x0101 || u == 0x012B || u == 0x016B || u == 0x015F ||
         u == 0x0163;
}

bool Holds(const qd_ustring& s, size_t at, std::u16string_view word) {
  if (at + word.size() > s.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (s[at + i] != word[i]) return false;
  }
  return true;
}

// "din" (or "dīn") at `at`, ending the text or followed by whitespace.
bool DinAt(const qd_ustring& s, size_t at, uint16_t i_letter) {
  const char16_t din[3] = {u'd', static_cast<char16_t>(i_letter), u'n'};
  return Holds(s, at, std::u16string_view(din, 3)) && (at + 3 == s.size() || IsWhite(s[at + 3]));
}

} // namespace

void BGNCapitalise(qd_ustring& t) {
  const size_t n = t.size();
  size_t j = 0;
  bool start = true;
  while (j < n) {
    const uint16_t c = t[j];
    if (!start) {
      start = IsWhite(c) || c == 0xFEFF;
      ++j;
      continue;
    }
    if (c == '\'' || c == '`') { // kept; the next unit starts the word
      ++j;
      continue;
    }
    if (IsA(c)) {
      if (j + 3 < n && t[j + 1] == 'd' && (t[j + 2] == '-' || IsGap(t[j + 2])) && j > 1 &&
          j + 6 <= n && DinAt(t, j + 3, 0x012B)) {
        t[j] = 'a'; // Salah ad din -> Salah-ad-Din
        t[j - 1] = '-';
        t[j + 2] = '-';
        j += 3;
        continue;
      }
      if (j + 4 < n && (t[j + 2] == '-' || IsGap(t[j + 2])) && t[j + 3] == t[j + 1] &&
          IsSunTransp(t[j + 1])) {
        j += 3; // the assimilated article as written
        continue;
      }
      if (j + 3 < n && t[j + 1] == 'l' && (t[j + 2] == '-' || IsGap(t[j + 2]))) {
        j += 3;
        continue;
      }
      if (j + 6 < n && t[j + 1] == 'z' && t[j + 2] == 0x0327 &&
          (t[j + 3] == '-' || IsGap(t[j + 3])) && t[j + 4] == 'z' && t[j + 5] == 0x0327) {
        j += 4;
        continue;
      }
      if (j + 5 < n && t[j + 1] == 'b' && t[j + 2] == 'u' && IsGap(t[j + 3])) {
        t[j] = 'A'; // abu bakr -> Abu-Bakr
        t[j + 3] = '-';
        j += 4;
        continue;
      }
    }
    if (IsLowerAscii(c)) {
      t[j] = UpperAscii(c);
    } else if (HasCapitalBelow(c)) {
      t[j] = static_cast<uint16_t>(c - 1);
    }
    start = IsWhite(c) || c == 0xFEFF;
    ++j;
  }
}

namespace {

void FBISStage1(qd_ustring& t) {
  const size_t n = t.size();
  size_t j = 0;
  bool start = true;
  while (j < n) {
    const uint16_t c = t[j];
    if (!start) {
      start = IsWhite(c) || c == 0xFEFF;
      ++j;
      continue;
    }
    if (c == '\'' || c == '`') {
      ++j;
      continue;
    }
    if (IsA(c) && j + 3 < n && t[j + 1] == 'l') {
      if ((t[j + 2] == '-' || IsGap(t[j + 2])) && j > 1 && j + 6 <= n && DinAt(t, j + 3, 'i')) {
        t[j] = 'a'; // nur al din -> Nur-al-Din
        t[j - 1] = '-';
        t[j + 2] = '-';
        j += 3;
        continue;
      }
      if (t[j + 2] == '-') {
        t[j] = 'a';
        j += 3; // "al-" in lower case; the rules apply to the next unit at once
        continue;
      }
    }
    if (IsA(c) && j + 5 < n && t[j + 1] == 'b' && t[j + 2] == 'u' && IsGap(t[j + 3])) {
      t[j] = 'A';
      t[j + 3] = '-';
      j += 4;
      continue;
    }
    t[j] = UpperAscii(c);
    start = IsWhite(c) || c == 0xFEFF;
    ++j;
  }
}

bool IsFBISLetter(uint16_t u) {
  return (u >= 'A' && u <= 'Z') || IsLowerAscii(u) || u == '`' || u == '\'';
}

// The particle `p` (lower case) at `at`, with more text after it and
// whitespace directly after it; izz only before the article.
bool ParticleAt(const qd_ustring& t, size_t at, std::u16string_view p) {
  if (at + p.size() >= t.size()) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    const uint16_t u = t[at + i];
    const uint16_t lower = u >= 'A' && u <= 'Z' ? static_cast<uint16_t>(u + 32) : u;
    if (lower != p[i]) return false;
  }
  const size_t after = at + p.size();
  if (!IsWhite(t[after])) return false;
  if (p == u"izz" && t.size() - after > 1) {
    size_t k = after;
    while (k < t.size() && IsWhite(t[k])) ++k;
    if (!Holds(t, k, u"al-")) return false;
  }
  return true;
}

constexpr std::u16string_view FBIS_Hyphs[9] = {u"izz", u"bin",  u"ibn",  u"abd", u"abu",
                                               u"bu",  u"bani", u"banu", u"bint"};

void FBISStage2(qd_ustring& t) {
  qd_ustring out;
  out.reserve(t.size());
  const size_t n = t.size();
  bool letter_seen = false; // since the start or the last breaking non-letter
  bool start = true;
  size_t j = 0;
  while (j < n) {
    const uint16_t c = t[j];
    if (start) {
      if (!letter_seen && IsA(c) && n - j >= 4 && t[j + 1] == 'l' && t[j + 2] == '-') {
        out.push_back('A');
        letter_seen = true;
        start = false;
        ++j;
        continue;
      }
      bool joined = false;
      for (std::u16string_view p : FBIS_Hyphs) {
        if (!ParticleAt(t, j, p)) continue;
        out.append(t, j, p.size());
        out.push_back('-');
        j += p.size();
        while (j < n && IsWhite(t[j])) ++j;
        letter_seen = true;
        joined = true;
        break;
      }
      if (joined) continue; // start stays set: the next unit starts a word
    }
    out.push_back(c);
    if (IsFBISLetter(c)) {
      letter_seen = true;
      start = false;
    } else if (IsWhite(c)) {
      start = true;
    } else if (c == '-' && j > 0 && IsFBISLetter(t[j - 1])) {
      start = false;
    } else {
      letter_seen = false;
      start = true;
    }
    ++j;
  }
  t.swap(out);
}

} // namespace

void FBISCapitalise(qd_ustring& text) {
  FBISStage1(text);
  FBISStage2(text);
}

} // namespace internal
} // namespace kyt
} // namespace qd
