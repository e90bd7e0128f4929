// Decomposition, canonical ordering and composition of one chunk.
//
// Decomposition replaces each code point by its full decomposition from the
// pool (canonical entries only below the first compatibility index) or, for
// a Hangul syllable, by its jamo, then puts every run of nonzero classes in
// canonical order by stable exchanges. When the output fills up in the
// middle of a combining sequence, the call ends before the last code point
// where the text may be cut, so that a sequence is always ordered whole.
//
// Composition walks decomposed text with the standard blocking rule: a code
// point combines with the last starter when nothing stayed between them, or
// when the last code point that stayed has a nonzero class lower than its
// own; a class-0 code point that stays becomes the starter. Leading
// consonant, vowel and optional trailing consonant are then joined into
// Hangul syllables.
//
// After each call the offset points are extended: a point starts a run of
// output positions whose source positions go up one by one, so a stream
// with few decompositions has few points.
#include "normalization/normalize.h"

#include <algorithm>

#include "character_test.h"
#include "normalization/normalization_data.h"

using namespace normalization_data;

namespace {

bool is_vowel(unsigned int c) { return c - kVowelFirst < kVowelCount; }
bool is_leading(unsigned int c) { return c - kLeadingFirst < kLeadingCount; }
// U+11A7 itself is no trailing consonant: it is not taken into a syllable.
bool is_trailing(unsigned int c) { return c - (kTrailingBase + 1) < kTrailingCount - 1; }

bool selected(const CharacterTest* test, unsigned int c) {
  return test == nullptr || test->Test(c);
}

// Stable exchanges of adjacent code points whose classes are out of order,
// from the end towards the start; class 0 never moves. The offsets stay.
void put_in_canonical_order(unsigned int* text, unsigned int count) {
  for (unsigned int i = count - 1; i-- > 0;) {
    for (unsigned int j = i; j + 1 < count; ++j) {
      const unsigned int next = CombiningClass(text[j + 1]);
      if (next == 0 || CombiningClass(text[j]) <= next) break;
      std::swap(text[j], text[j + 1]);
    }
  }
}

} // namespace

normalize::normalize(normalization_form form) : form_(form) {}

bool normalize::safe_to_break_before(unsigned int c) const {
  const unsigned int w = Properties(c);
  if (CombiningClassOf(w) != 0) return false;
  // The Hangul vowels and trailing consonants, U+11A7 included.
  if (is_vowel(c) || c - kTrailingBase < kTrailingCount) return false;
  return (w & (kSecondOfComposite | kStartsWithMark)) == 0;
}

void normalize::do_function(args& a) {
  switch (form_) {
  case canonical_decomposition: decompose(a, kNormalizationCounts.first_compatibility); break;
  case compatibility_decomposition: decompose(a, kNoDecomposition); break;
  case composition: compose(a); break;
  default: a.consumed = a.produced = 0; return;
  }
  add_offset_points(a);
}

void normalize::decompose(args& a, unsigned int compatibility_limit) const {
  const unsigned int limit = a.output_capacity > 0 ? a.output_capacity - 1 : 0;
  const unsigned int* const in = a.input;
  unsigned int* const out = a.output;
  unsigned int* const offsets = a.offsets;
  unsigned int i = 0;
  unsigned int n = 0;
  unsigned int last_class = 0;
  bool unordered = false;
  while (i < a.input_count && n < limit) {
    const unsigned int c = in[i];
    const unsigned int w = Properties(c);
    const unsigned int position = a.input_base + i;
    const unsigned int index = w & kDecompositionMask;
    if (index != kNoDecomposition && index + 1 < compatibility_limit && selected(a.test, c)) {
      // A canonical entry is decomposed canonically only: under the
      // compatibility limit its elements may decompose further (U+1E9B,
      // U+017F U+0307: U+017F is a compatibility s). Their own entries are
      // full, so one more level ends it.
      const unsigned int start = n;
      const unsigned int* d = decomposition_table_strings + index;
      const unsigned int length = d[0] & 0xFFFFu;
      bool fits = length < limit - n;
      for (unsigned int k = 1; fits && k <= length; ++k) {
        const unsigned int we = Properties(d[k]);
        const unsigned int ie = we & kDecompositionMask;
        const unsigned int* part = &d[k];
        unsigned int part_length = 1;
        if (ie != kNoDecomposition && ie + 1 < compatibility_limit) {
          part = decomposition_table_strings + ie + 1;
          part_length = part[-1] & 0xFFFFu;
        }
        if (part_length >= limit - n) {
          fits = false;
          break;
        }
        for (unsigned int j = 0; j < part_length; ++j) {
          const unsigned int cls = part_length == 1 ? CombiningClassOf(we) : CombiningClass(part[j]);
          if (cls != 0 && cls < last_class) unordered = true;
          last_class = cls;
          out[n] = part[j];
          offsets[n++] = position;
        }
      }
      if (!fits) {
        n = start;
        break;
      }
    } else if ((w & kHangulSyllable) != 0 && selected(a.test, c)) {
      if (limit - n < 3) break;
      const unsigned int s = c - kHangulFirst;
      out[n] = kLeadingFirst + s / (kVowelCount * kTrailingCount);
      offsets[n++] = position;
      out[n] = kVowelFirst + (s % (kVowelCount * kTrailingCount)) / kTrailingCount;
      offsets[n++] = position;
      if (s % kTrailingCount != 0) {
        out[n] = kTrailingBase + s % kTrailingCount;
        offsets[n++] = position;
      }
      last_class = 0;
    } else {
      const unsigned int cls = CombiningClassOf(w);
      if (cls != 0 && cls < last_class) unordered = true;
      last_class = cls;
      out[n] = c;
      offsets[n++] = position;
    }
    ++i;
  }
  // Stopped for room inside a combining sequence: end before its start, if
  // this chunk holds one, so that the next call orders the sequence whole.
  if (i < a.input_count && i > 0 && !safe_to_break_before(in[i])) {
    unsigned int cut = i - 1;
    while (cut > 0 && !safe_to_break_before(in[cut])) --cut;
    if (cut > 0) {
      while (n > 0 && offsets[n - 1] >= a.input_base + cut) --n;
      i = cut;
    }
  }
  if (unordered && n > 1) put_in_canonical_order(out, n);
  a.consumed = i;
  a.produced = n;
}

void normalize::compose(args& a) const {
  const unsigned int* const in = a.input;
  unsigned int* const out = a.output;
  unsigned int* const offsets = a.offsets;
  unsigned int i = 0;
  unsigned int n = 0;
  bool have_starter = false;
  unsigned int starter = 0;          // output index of the starter
  unsigned int starter_input = 0;    // its input index
  unsigned int starter_props = 0;    // its property word
  int last_class = -1;               // class of the last code point that stayed; -1: none
  bool leading_seen = false;
  while (i < a.input_count) {
    const unsigned int c = in[i];
    const unsigned int w = Properties(c);
    const int cls = static_cast<int>(CombiningClassOf(w));
    if (have_starter && (w & kSecondOfComposite) != 0 &&
        (starter_props & kFirstOfComposite) != 0 && last_class < cls) {
      const unsigned int composite = Compose(out[starter], c);
      if (composite != 0) {
        out[starter] = composite;
        starter_props = Properties(composite);
        ++i;
        continue;
      }
    }
    if (n == a.output_capacity) {
      // No room: a mark must not be cut from its starter.
      if (cls != 0 && have_starter && starter > 0) {
        n = starter;
        i = starter_input;
      }
      break;
    }
    out[n] = c;
    offsets[n] = a.input_base + i;
    if (cls == 0) {
      have_starter = true;
      starter = n;
      starter_input = i;
      starter_props = w;
      last_class = -1;
      leading_seen = leading_seen || is_leading(c);
    } else {
      // A class-0 code point never gets here, so -1 never follows a mark.
      last_class = cls;
    }
    ++n;
    ++i;
  }

  if (leading_seen) {
    unsigned int r = 0;
    unsigned int kept = 0;
    while (r < n) {
      const unsigned int c = out[r];
      if (is_leading(c) && r + 1 == n && a.more_follows) {
        // It may meet its vowel in the next chunk.
        i = offsets[r] - a.input_base;
        break;
      }
      offsets[kept] = offsets[r];
      if (is_leading(c) && r + 1 < n && is_vowel(out[r + 1])) {
        unsigned int syllable =
            kHangulFirst +
            ((c - kLeadingFirst) * kVowelCount + (out[r + 1] - kVowelFirst)) * kTrailingCount;
        r += 2;
        if (r < n && is_trailing(out[r])) syllable += out[r++] - kTrailingBase;
        out[kept++] = syllable;
      } else {
        out[kept++] = c;
        ++r;
      }
    }
    n = kept;
  }
  a.consumed = i;
  a.produced = n;
}

void normalize::add_offset_points(const args& a) {
  if (a.input_base == 0) points_.push_back(OffsetMap{0, 0});
  if (a.produced > 0) {
    unsigned int c = a.offsets[0];
    unsigned int d = 0;
    for (unsigned int i = 1; i < a.produced; ++i) {
      if (i - d != a.offsets[i] - c) {
        points_.push_back(OffsetMap{a.offsets[i], a.output_base + i});
        c = a.offsets[i];
        d = i;
      }
    }
  }
  points_.push_back(OffsetMap{a.input_base + a.consumed, a.output_base + a.produced});
}

// The points go up in output position, so the run holding a position is
// found by bisection: it starts at the point before the first one that lies
// beyond the position.
unsigned int normalize::getSrcPosAt(unsigned int position) const {
  const OffsetMap* first = points_.begin();
  const OffsetMap* last = points_.end();
  const OffsetMap* beyond = std::upper_bound(
      first, last, position, [](unsigned int p, const OffsetMap& m) { return p < m.output; });
  if (beyond == last) {
    if (first == last) return 0;
    return position == last[-1].output ? last[-1].source : 0;
  }
  if (beyond == first) return position; // from (0, 0)
  return beyond[-1].source + (position - beyond[-1].output);
}
