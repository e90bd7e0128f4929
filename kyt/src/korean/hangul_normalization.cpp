#include "korean/hangul_normalization.h"

#include "framework/base_translator.h"
#include "qd_hangul.h"

#include <algorithm>
#include <vector>

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kBreve = 0x0306;

// The whole Hangul Jamo block, old letters and fillers too.
bool isJamo(unsigned short u) { return u >= 0x1100 && u <= 0x11FF; }

// o, u, O, U with a breve, composed; 0 for any other base.
unsigned short withBreve(unsigned short base) {
  switch (base) {
  case 'o': return 0x014F;
  case 'u': return 0x016D;
  case 'O': return 0x014E;
  case 'U': return 0x016C;
  default: return 0;
  }
}

// The base letter of a composed o or u with a breve; 0 for others.
unsigned short baseOfBreve(unsigned short unit) {
  switch (unit) {
  case 0x014F: return 'o';
  case 0x016D: return 'u';
  case 0x014E: return 'O';
  case 0x016C: return 'U';
  default: return 0;
  }
}

// offsets (ascending, into text) are moved to the output when not null; an
// offset inside a composed group goes to the group's end.
bool quickCompose(const qd_ustring& text, qd_ustring& out, std::vector<size_t>* offsets) {
  out.clear();
  out.reserve(text.size());
  // The moved offsets, kept apart until the text is known to be quick (a
  // name's few on the stack).
  const size_t count = offsets != nullptr ? offsets->size() : 0;
  size_t few[16];
  std::vector<size_t> many(count > 16 ? count : 0);
  size_t* moved = count > 16 ? many.data() : few;
  size_t next = 0; // the first offset not yet moved
  for (size_t i = 0; i < text.size(); ++i) {
    while (next < count && (*offsets)[next] <= i) moved[next++] = out.size();
    const unsigned short u = text[i];
    if (u == 0) return false;
    if (u < 0x80) {
      if (i + 1 < text.size() && text[i + 1] == kBreve) {
        const unsigned short composed = withBreve(u);
        if (composed == 0) return false;
        out += composed;
        ++i;
      } else {
        out += u;
      }
    } else if (hangul::IsLeading(u) && i + 1 < text.size() && hangul::IsVowel(text[i + 1])) {
      const unsigned short vowel = text[i + 1];
      i += 1;
      unsigned short trailing = 0;
      if (i + 1 < text.size() && hangul::IsTrailing(text[i + 1])) {
        trailing = text[i + 1];
        i += 1;
      }
      out += hangul::Compose(u, vowel, trailing);
    } else if (hangul::IsSyllable(u)) {
      // A syllable without a trailing consonant takes a following one.
      const hangul::Jamo jamo = hangul::Decompose(u);
      if (jamo.trailing == 0 && i + 1 < text.size() && hangul::IsTrailing(text[i + 1])) {
        out += hangul::Compose(jamo.leading, jamo.vowel, text[i + 1]);
        ++i;
      } else {
        out += u;
      }
    } else if (isJamo(u) || baseOfBreve(u) != 0) {
      out += u;
    } else {
      return false;
    }
    // A breve left after anything but o or u needs the full normalizer.
    if (i + 1 < text.size() && text[i + 1] == kBreve && !(text[i] < 0x80)) return false;
  }
  for (; next < count; ++next) moved[next] = out.size();
  if (count > 0) std::copy(moved, moved + count, offsets->begin());
  return true;
}

bool quickDecompose(const qd_ustring& text, qd_ustring& out) {
  out.clear();
  out.reserve(text.size() * 3);
  for (unsigned short u : text) {
    if (u < 0x80 || isJamo(u)) {
      if (u == 0) return false;
      out += u;
    } else if (hangul::IsSyllable(u)) {
      const hangul::Jamo jamo = hangul::Decompose(u);
      out += jamo.leading;
      out += jamo.vowel;
      if (jamo.trailing != 0) out += jamo.trailing;
    } else if (const unsigned short base = baseOfBreve(u)) {
      out += base;
      out += kBreve;
    } else {
      return false;
    }
  }
  return true;
}

} // namespace

qd_ustring composeKorean(const qd_ustring& text) {
  qd_ustring out;
  if (quickCompose(text, out, nullptr)) return out;
  return BaseTranslator::compose(text);
}

bool composeKoreanQuickly(const qd_ustring& text, qd_ustring& out, std::vector<size_t>& offsets) {
  return quickCompose(text, out, &offsets);
}

bool isDecomposedKorean(const qd_ustring& text) {
  for (unsigned short u : text) {
    if (!((u < 0x80 && u != 0) || isJamo(u))) return false;
  }
  return true;
}

qd_ustring decomposeKorean(const qd_ustring& text) {
  qd_ustring out;
  if (quickDecompose(text, out)) return out;
  return BaseTranslator::decomposeKD(text);
}

} // namespace internal
} // namespace kyt
} // namespace qd
