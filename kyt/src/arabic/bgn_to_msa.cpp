/*
 * Converts romanised names in stages: the whole text is normalised, cut at whitespace, converted
 * word by word, and the joined result gets a last pass over its lams. The normaliser edits one
 * working string in place, so positions shift as units are inserted or removed. Hyphens must run
 * before Letters: it tests for long vowels that Letters spells out as pairs, and it would turn the
 * article hyphens that Letters writes back into blanks. Capitals such as H, S, T or G in the
 * normalised text are markers for single letters, not capitals of the source.
 */
#include "arabic/bgn_to_msa.h"

#include <vector>

#include "arabic/arabic_letters.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

constexpr uint16_t kCedilla = 0x0327, kMacron = 0x0304, kGrave = 0x0060;
constexpr uint16_t kABar = 0x0101, kOBar = 0x014D, kEBar = 0x0113;
// Options of the reverse engine for BGN text: doubled letters with shadda,
// vocalised, no wasla, plain alef in the article, no final sukun.
constexpr int kBGNReverseFlags = 0xAA9;
// Longer words are left as they are (the engine's buffer is counted in int).
constexpr size_t kLongestWord = 1u << 20;

// The working copy with reads past its end giving 0.
class Work {
 public:
  explicit Work(qd_ustring text) : t_(std::move(text)) {}
  uint16_t At(size_t i) const { return i < t_.size() ? t_[i] : 0; }
  size_t Size() const { return t_.size(); }
  // Unlike At, this does no range check, so i must be below Size().
  uint16_t& operator[](size_t i) { return t_[i]; }
  void OpenUp(size_t i, uint16_t u) { t_.insert(t_.begin() + static_cast<long>(i), u); }
  void CloseUp(size_t i) {
    if (i < t_.size()) t_.erase(t_.begin() + static_cast<long>(i));
  }
  // True when the units from i spell `s`.
  bool Spells(size_t i, std::u16string_view s) const {
    for (size_t k = 0; k < s.size(); ++k)
      if (At(i + k) != s[k]) return false;
    return true;
  }
  bool WordEndsAt(size_t i) const { return i >= t_.size() || t_[i] == ' '; }
  qd_ustring Take() { return std::move(t_); }

 private:
  qd_ustring t_;
};

bool IsLowerVowelOrLong(uint16_t u) { return u == 'a' || u == kABar || u == kOBar; }

// A hyphen inside a word becomes a blank, so "al-Kut" turns into "al Kut" and JoinArticle has one
// form to match. The ezafe cases need one letter and then a blank after the hyphen: "kuh-e "
// becomes "kuhi ", "abu-e " becomes "abuy ".
void Hyphens(Work& w) {
  for (size_t k = 0; k < w.Size(); ++k) {
    if (w[k] != '-') continue;
    const uint16_t x = w.At(k + 1);
    // "-i- " is first cut to "-i ", so that the tests below find the blank right after the letter.
    if (x != 0 && w.At(k + 2) == '-' && w.At(k + 3) == ' ') w.CloseUp(k + 2);
    if (x == 0 || w.At(k + 2) != ' ') {
      w[k] = ' ';
    } else if (x == 'i') { // the ezafe: -i after a vowel takes a hamza
      w[k] = 'i';
      if (k > 0 && IsLowerVowelOrLong(w[k - 1])) w.OpenUp(k, '\'');
    } else if ((x == 'e' || x == kEBar) && k > 0) {
      const uint16_t before = w[k - 1];
      w.CloseUp(k);
      w[k] = (IsLowerVowelOrLong(before) || before == 'u') ? 'y' : 'i';
    }
  }
}

// Replaces the unit at i by `a` and `b`; returns the units it now spans.
size_t Two(Work& w, size_t i, uint16_t a, uint16_t b) {
  w[i] = a;
  w.OpenUp(i + 1, b);
  return 2;
}

// The romanisation letters of one unit; returns how many units from i are
// done with (the letter-level checks still look at the unit at i).
size_t Letter(Work& w, size_t i) {
  const uint16_t u = w[i];
  // Lowering comes first and returns; the marker capitals written below stay, because the loop in
  // Letters moves past them.
  if (u >= 'A' && u <= 'Z') {
    w[i] = static_cast<uint16_t>(u + 32);
    return 1;
  }
  switch (u) {
  case 0x0100:
  case kABar: Two(w, i, 'a', 'a'); return 1;
  case 0x016A:
  case 0x016B:
  case 0x00D6:
  case 0x00F6:
  case 0x014C:
  case kOBar: Two(w, i, 'u', 'u'); return 1;
  case 0x012A:
  case 0x012B:
    // The y that follows supplies the doubling: "īy" gives "iyy", while ī elsewhere gives "ii".
    if (w.At(i + 1) == 'y')
      Two(w, i, 'i', 'y'); // iy + y
    else
      Two(w, i, 'i', 'i');
    return 1;
  case 0x0112:
  case kEBar: Two(w, i, 'i', 'y'); return 1;
  case 0x02BC:
  case 0x2019: w[i] = '\''; return 1;
  case 0x2018: w[i] = kGrave; return 1;
  case 0x1E24:
  case 0x1E25:
  case 0x1E28:
  case 0x1E29:
  case 0x1E96: w[i] = 'H'; return 1;
  case 0x015E:
  case 0x015F:
  case 0x1E62:
  case 0x1E63: w[i] = 'S'; return 1;
  case 0x0162:
  case 0x0163:
  case 0x1E6C:
  case 0x1E6D: w[i] = 'T'; return 1;
  case 0x1E0C:
  case 0x1E0D:
  case 0x1E10:
  case 0x1E11: w[i] = 'D'; return 1;
  case 0x1E5E:
  case 0x1E5F:
  case 0x1E0E:
  case 0x1E0F: {
    const bool reh = u == 0x1E5E || u == 0x1E5F;
    w[i] = reh ? 0x0693 : 0x0689;
    // Both units must be the same code point; the second becomes the shadda, and returning 2 keeps
    // the loop from visiting it.
    if (w.At(i + 1) == u) {
      w[i + 1] = kShadda;
      return 2;
    }
    return 1;
  }
  case 0x00E1: Two(w, i, 'a', 'e'); return 2;
  case 0x0160:
  case 0x0161: Two(w, i, 's', 'h'); return 2;
  case 0x010C:
  case 0x010D: w[i] = 'C'; return 1;
  case kMacron: w[i] = 'h'; return 1;
  default: return 1;
  }
}

// The article of a word at i, joined to its noun by a hyphen.
bool JoinArticle(Work& w, size_t i) {
  // The unit at i has already been through Letter, but those after it have not, so they are
  // compared in lower case without being changed.
  auto lower = [](uint16_t u) { return u >= 'A' && u <= 'Z' ? static_cast<uint16_t>(u + 32) : u; };
  const uint16_t c0 = w.At(i), x = lower(w.At(i + 1));
  if ((c0 != 'a' && c0 != 'e') || x == 0) return false;
  // Takes al, el and the assimilated two-letter forms: "el Obeid" becomes "al-Obeid" and "ar
  // Ramadi" becomes "ar-Ramadi". With b excluded, "ab" stays a separate word.
  if (x != 'b' && w.At(i + 2) == ' ') {
    w[i] = 'a';
    w[i + 2] = '-';
    return true;
  }
  // The next word must begin with the article's own consonant, as in "ash Sharqiyah", which
  // becomes "ash-Sharqiyah".
  if ((x == 's' || x == 't' || x == 'd') && w.At(i + 2) == 'h' && w.At(i + 3) == ' ' &&
      lower(w.At(i + 4)) == x) {
    w[i + 3] = '-';
    return true;
  }
  if (x == 'z' && w.At(i + 2) == kCedilla && w.At(i + 3) == ' ' && lower(w.At(i + 4)) == 'z' &&
      w.At(i + 5) == kCedilla) {
    w[i + 3] = '-';
    return true;
  }
  return false;
}

void Letters(Work& w) {
  for (size_t i = 0; i < w.Size();) {
    const size_t done = Letter(w, i);
    const bool word_start = i == 0 || w[i - 1] == ' ';
    if (w.At(i) == 'c' && w.At(i + 1) == 'h') {
      w[i] = 'C';
      w.CloseUp(i + 1);
    }
    if (!word_start) {
      const uint16_t u = w.At(i);
      if (u == 'g' && w.At(i + 1) != 'h') {
        w[i] = 'G';
      } else if (u == 'z' && w.At(i + 1) == 'h' && w.WordEndsAt(i + 2)) {
        // Inside a word zh is folded only at the end; at a word start, further down, it is folded
        // without that test.
        w[i] = 'J';
        w.CloseUp(i + 1);
      } else if (u == 'z' && w.At(i + 1) == kCedilla) {
        w[i] = 'Z';
        w.CloseUp(i + 1);
      }
      i += done;
      continue;
    }
    if (JoinArticle(w, i) && i > 3) {
      // A teh marbuta before the article: "Madinat al-..."
      size_t j = i - 1;
      while (j > 3 && w[j] == ' ') --j;
      // "madinat al kut" becomes "madina+ al-kut"; the test i > 3 keeps j - 1 inside the text.
      if (w[j] == 't' && w[j - 1] == 'a') w[j] = '+';
    }
    if (w.At(i) == 'g' && w.At(i + 1) != 'h') {
      w[i] = 'G';
      i += done;
      continue;
    }
    // Only the unit at i has been lowered so far, so "Abdulla" matches and becomes "`abdullah",
    // but "ABDULLA" does not match.
    if (w.Spells(i, u"abdu")) {
      if (w.Spells(i + 4, u"lla") && w.WordEndsAt(i + 7)) w.OpenUp(i + 7, 'h');
      w.OpenUp(i, kGrave);
    }
    // Step by step: "allāh", "al-lāh", "al-laāh", "al-la^h".
    if (w.Spells(i, u"all\u0101h")) {
      w.OpenUp(i + 2, '-'); // al-l..
      w.OpenUp(i + 4, 'a'); // al-la..
      w[i + 5] = '^';
    }
    // The A is still a capital because Letter has only handled the sign before it. "`Abdulla"
    // becomes "`Abd allāh", whose second word meets the rule above when the loop reaches it;
    // "`Abdul Rahman" becomes "`Abd al Rahman", where JoinArticle then adds the hyphen.
    if (w.At(i) == kGrave && w.Spells(i + 1, u"Abdu")) {
      if (w.Spells(i + 5, u"lla") && w.WordEndsAt(i + 8)) w.OpenUp(i + 8, 'h');
      w.OpenUp(i + 4, ' '); // `Abd u..
      w[i + 5] = 'a';
      if (w.Spells(i + 5, u"alla")) w[i + 8] = kABar;
      i += done;
      continue;
    }
    if (w.At(i) == 'z' && w.At(i + 1) == 'h') {
      w[i] = 'J';
      w.CloseUp(i + 1);
    } else if (w.At(i) == 'z' && w.At(i + 1) == kCedilla) {
      w[i] = 'Z';
      w.CloseUp(i + 1);
    }
    i += done;
  }
}

bool IsWhite(uint16_t u) { return u == ' ' || (u >= '\t' && u <= '\r'); }

// The word must not be empty, as its first unit is read; the caller passes only runs of at least
// one unit.
void AppendWord(const qd_ustring& word, qd_ustring& result, bool* english) {
  static const uint16_t kTaha[] = {kTah, kFatha, kHeh, kFatha};
  // This is what ţāha looks like after normalising. Its fixed spelling ends in a fatha and skips
  // the ending repair below, which would add a teh marbuta.
  if (word == qd_ustring{'T', 'a', 'a', 'h', 'a'}) {
    result.append(kTaha, 4);
    return;
  }
  // C and G start words too: the normaliser writes them for ch and g.
  const uint16_t first = word[0];
  if (((first >= 'a' && first <= 'z') || first == 'C' || first == 'G') &&
      IsEnglishGeographicWord(word)) {
    result += word;
    if (english != nullptr) *english = true;
    return;
  }
  qd_ustring latin = word;
  // This and the next line match whole words only, so "abu" within a longer word is left alone.
  if (latin == qd_ustring{'a', 'b', 'u'}) latin += 'u';
  if (latin == qd_ustring{'a', 'l', 'i'}) latin.insert(latin.begin(), kGrave);
  if (latin.size() > kLongestWord) {
    result += word;
    return;
  }
  // Three letters give a capacity of 13 in a buffer of 16 zeroed units, so a zero still follows
  // output that fills the capacity. The length test above keeps this product within int.
  const int capacity = static_cast<int>(5 * latin.size()) - 2;
  std::vector<uint16_t> out(5 * latin.size() + 1, 0);
  ArabicRevTransliterate(latin.c_str(), out.data(), capacity, 2, nullptr, kBGNReverseFlags);
  size_t n = 0;
  while (n < out.size() && out[n] != 0) ++n;
  qd_ustring arabic(out.data(), n);
  // A final fatha gains a teh marbuta; after a fatha, a final heh or teh is replaced by one.
  if (n >= 1 && arabic[n - 1] == kFatha) {
    arabic += kTehMarbuta;
  } else if (n >= 2 && arabic[n - 2] == kFatha &&
             (arabic[n - 1] == kHeh || arabic[n - 1] == kTeh)) {
    arabic[n - 1] = kTehMarbuta;
  }
  result += arabic;
}

bool IsAlefSeat(uint16_t u) { return u == kAlef || u == kAlefHamzaAbove || u == kAlefHamzaBelow; }

// Brings an alef directly behind its lam: lam, fatha, alef becomes lam, alef, fatha. A sukun
// between the two is dropped instead of moved, which shortens the text by one unit.
void LamAlef(qd_ustring& r) {
  for (size_t i = 0; i + 2 < r.size(); ++i) {
    if (r[i] != kLam) continue;
    if (r[i + 1] == kSukun && IsAlefSeat(r[i + 2])) {
      r.erase(i + 1, 1);
      continue;
    }
    size_t j = i + 1;
    while (j < r.size() && r[j] >= kFatha && r[j] <= kSukun) ++j;
    if (j > i + 1 && j < r.size() && IsAlefSeat(r[j])) {
      const uint16_t alef = r[j];
      r.erase(j, 1);
      r.insert(r.begin() + static_cast<long>(i + 1), alef);
    }
  }
}

} // namespace

// A null source gives an empty text. Runs of blanks shrink to one because the passes look for the
// next word at a fixed distance after a single blank.
qd_ustring BGNNormalise(const uint16_t* source) {
  qd_ustring copy;
  if (source != nullptr)
    for (const uint16_t* p = source; *p != 0; ++p)
      if (!(*p == ' ' && !copy.empty() && copy.back() == ' ')) copy += *p;
  Work w(std::move(copy));
  Hyphens(w);
  Letters(w);
  return w.Take();
}

// The result is cleared before the source is read, so source must not point into it. Whitespace is
// copied as it stands, and one English word is enough to set the flag.
int BGNToMSAUnicode(const uint16_t* source, qd_ustring& result, bool* english) {
  result.clear();
  if (english != nullptr) *english = false;
  const qd_ustring text = BGNNormalise(source);
  for (size_t i = 0; i < text.size();) {
    if (IsWhite(text[i])) {
      result += text[i++];
      continue;
    }
    size_t j = i;
    while (j < text.size() && !IsWhite(text[j])) ++j;
    AppendWord(text.substr(i, j - i), result, english);
    i = j;
  }
  LamAlef(result);
  return static_cast<int>(result.size());
}

} // namespace internal
} // namespace kyt
} // namespace qd
