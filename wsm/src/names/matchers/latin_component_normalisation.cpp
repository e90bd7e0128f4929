// The Latin query's components cut the way Arabic names are built, before
// they are sought by sound: an article joins the next word with a hyphen,
// abdullah becomes "`abd" and "allah", and a leading modifier (bin, abu,
// umm, abd- and their katakana spellings) becomes a component of its own.
#include "names/matchers/arabic_name_matcher.h"

#include "names/model/name_component.h"
#include "names/parsers/japanese_name_parser.h"
#include "qd_nm_util.h"

namespace QDNM {
namespace {

const unsigned kTypeArabicModifier = 5;
const unsigned kAttrArabicAllah = 2;
const unsigned kAttrArabicServant = 6;
const unsigned kAttrHyphenAfter = 11;

unsigned short Lower(unsigned short u) {
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned short>(u + 32) : u;
}

// The letter at i equals c (lower case) in either case.
bool Is(const unsigned short* t, unsigned length, unsigned i, char c) {
  return i < length && Lower(t[i]) == static_cast<unsigned short>(c);
}

bool Exactly(const unsigned short* t, unsigned length, unsigned i, char c) {
  return i < length && t[i] == static_cast<unsigned short>(c);
}

qd_ustring Ascii(const char* s) {
  qd_ustring out;
  for (; *s != 0; ++s) out += static_cast<unsigned short>(*s);
  return out;
}

// What follows abdul- in abdullah and its shorter spellings.
bool AllahTail(const unsigned short* t, unsigned length) {
  static const char* const kTails[] = {"l", "a", "h", "la", "lh", "aa", "ah", "laa", "lah", "aah"};
  for (const char* tail : kTails) {
    unsigned i = 0;
    while (tail[i] != 0 && i < length && Lower(t[i]) == static_cast<unsigned short>(tail[i])) ++i;
    if (tail[i] == 0 && i == length) return true;
  }
  return false;
}

bool IsArticle(const qd_ustring& text, const NameComponent& original) {
  const unsigned n = static_cast<unsigned>(text.size());
  const unsigned short* t = text.c_str();
  if (n == 2 && (Is(t, n, 0, 'a') || Is(t, n, 0, 'e')) && Is(t, n, 1, 'l')) return true;
  if (n > 2 && (t[0] == 0x30A2 || t[0] == 0x30A8) && t[1] == 0x30EB) return true;
  return original.HasAttribute(kAttrHyphenAfter) && n > 0 && (Is(t, n, 0, 'a') || Is(t, n, 0, 'e'));
}

} // namespace

bool vowelp(unsigned short unit) {
  switch (Lower(unit)) {
  case 'a':
  case 'e':
  case 'i':
  case 'o':
  case 'u': return true;
  default: return false;
  }
}

bool abdulp(const unsigned short* t, unsigned length) {
  if (t == nullptr || (length != 5 && length != 6)) return false;
  if (!Is(t, length, 0, 'a') || !Is(t, length, 1, 'b') || !Is(t, length, 2, 'd')) return false;
  if (!vowelp(t[3])) return false;
  const unsigned short fifth = Lower(t[4]);
  if (fifth != 'l' && fifth != 'r' && fifth != 's' && fifth != 'z') return false;
  return length == 5 || t[5] == t[4];
}

unsigned ArabicNameMatcher::lookingAtAgglomeration(const unsigned short* t, unsigned n,
                                                   unsigned& m) const {
  m = 0;
  if (t == nullptr || n < 2) return 0;
  // Rules 4 and 5: abu (abuu before a longer word) and abd- before the
  // name that follows its vowel and l.
  auto abuOrAbd = [&](unsigned& result) {
    if (n > 3 && Is(t, n, 0, 'a') && Is(t, n, 1, 'b') && Is(t, n, 2, 'u')) {
      if (Is(t, n, 3, 'u')) {
        if (n == 4) return true; // abuu alone is a name, not a prefix
        m = result = 4;
      } else {
        m = result = 3;
      }
      return true;
    }
    if (n > 5 && Is(t, n, 0, 'a') && Is(t, n, 1, 'b') && Is(t, n, 2, 'd') && Is(t, n, 4, 'l')) {
      m = 3;
      result = 5;
      return true;
    }
    return false;
  };
  unsigned result = 0;
  if (language_ == QD_LANGUAGE_ARABIC) {
    if (Is(t, n, 0, 'b')) {
      if (Is(t, n, 1, 'i') && Is(t, n, 2, 'n')) {
        m = 3;
        return 3;
      }
      const bool a = n > 4 ? Is(t, n, 1, 'a') : Exactly(t, n, 1, 'A');
      if (a && n > 2 &&
          (Exactly(t, n, 2, 'n') || (Exactly(t, n, 2, 'N') && Exactly(t, n, 3, 'i')) ||
           Exactly(t, n, 2, 'I'))) {
        m = 3;
        return 3;
      }
    } else if (n >= 3 && Is(t, n, 0, 'u') && Is(t, n, 1, 'm')) {
      m = n > 3 && Is(t, n, 2, 'm') ? 3 : 2;
      return m;
    }
    if (n > 3 && abuOrAbd(result)) return result;
  } else if (n > 3 && abuOrAbd(result)) {
    return result;
  }
  m = 0;
  return KatakanaPrefix(t, n, m);
}

std::vector<std::unique_ptr<NameComponent>> ArabicNameMatcher::NormalizeLatinComponents(
    const NameComponent* const* components, unsigned count) const {
  std::vector<std::unique_ptr<NameComponent>> out;
  qd_ustring prefix;
  for (unsigned i = 0; i < count; ++i) {
    const NameComponent& original = *components[i];
    std::unique_ptr<NameComponent> copy(original.Copy());
    unsigned length = 0;
    const unsigned short* s = copy->String(length);
    const bool joined = !prefix.empty();
    const qd_ustring text = StripAnyDiacritics(prefix + qd_ustring(s, length));
    prefix.clear();
    copy->SetString(text.c_str());
    const unsigned n = static_cast<unsigned>(text.size());
    const unsigned short* t = text.c_str();
    if (abdulp(t, n)) {
      copy->SetString(Ascii("`abd").c_str());
      out.push_back(std::move(copy));
      continue;
    }
    if (n >= 6 && n <= 8 && abdulp(t, 5) && AllahTail(t + 5, n - 5)) {
      auto servant = std::make_unique<NameComponentImpl>();
      servant->SetString(Ascii("`abd"));
      servant->AddAttribute(kAttrArabicServant);
      out.push_back(std::move(servant));
      copy->SetString(Ascii("allah").c_str());
      copy->AddAttribute(kAttrArabicAllah);
      out.push_back(std::move(copy));
      continue;
    }
    unsigned m = 0;
    const unsigned r = lookingAtAgglomeration(t, n, m);
    if (r == 0) {
      // A word that an article was joined to is no article itself (the
      // katakana test, アル followed by anything, would otherwise hold for
      // アル・-ラシード and drop the whole name).
      if (!joined && IsArticle(text, original)) {
        prefix = text;
        prefix += static_cast<unsigned short>('-');
      } else {
        out.push_back(std::move(copy));
      }
      continue;
    }
    if (m >= n) {
      copy->SetType(kTypeArabicModifier);
      out.push_back(std::move(copy));
      continue;
    }
    auto modifier = std::make_unique<NameComponentImpl>();
    modifier->SetString(text.substr(0, m));
    modifier->SetType(kTypeArabicModifier);
    out.push_back(std::move(modifier));
    // A prefix read to the end of the word with a dropped tail (katakana
    // アブドル: the whole word, modifier アブド) leaves no rest to append.
    if (r >= n) continue;
    copy->SetString(text.substr(r).c_str());
    out.push_back(std::move(copy));
  }
  return out;
}

} // namespace QDNM
