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
// own; a class-0 code point that stays becomes the starter. A leading
// consonant directly followed by a vowel, and optionally a trailing
// consonant, becomes a Hangul syllable; a leading consonant that ends a
// chunk is left for the next one, where its vowel may be.
//
// Each call extends the offset points: a point starts a run of output
// positions whose source positions go up one by one, so a stream with few
// decompositions has few points. The loops add them as they write (every
// code point of a decomposition after its first starts a point, and so does
// the first code point written after a composition); where a call rewrites
// its output afterwards (a cut for room) its points are found again from
// the offsets.
#include "normalization/normalize.h"

#include <algorithm>
#include <vector>

#include "character_test.h"
#include "normalization/normalization_data.h"

using namespace qd::unicode::internal::normalization_data;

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

// Code points up to here can have a canonical decomposition.
constexpr unsigned int kComposedLimit = 0x30000;

// The precomposed code points that composition rebuilds from their full
// decomposition, under either decomposition: class 0 and no second of a
// composite themselves, a canonical entry that begins with a starter that
// is no second of a composite and whose parts have no decomposition of
// any kind, each mark of which composes with what the ones before it
// made, ending at the code point itself.
const std::vector<bool>& composes_back_table() {
  static const std::vector<bool> table = [] {
    std::vector<bool> t(kComposedLimit, false);
    const unsigned int limit = kNormalizationCounts.first_compatibility;
    for (unsigned int c = 0; c < kComposedLimit; ++c) {
      const unsigned int w = Properties(c);
      const unsigned int index = w & kDecompositionMask;
      if (index == kNoDecomposition || index + 1 >= limit) continue;
      if ((w & (kClassMask | kSecondOfComposite)) != 0) continue;
      const unsigned int* d = decomposition_table_strings + index;
      const unsigned int length = d[0] & 0xFFFFu;
      bool plain = true;
      for (unsigned int k = 1; k <= length && plain; ++k) {
        const unsigned int wk = Properties(d[k]);
        plain = (wk & kDecompositionMask) == kNoDecomposition &&
                (wk & (kHangulSyllable | kJoinsJamo)) == 0;
      }
      const unsigned int first = Properties(d[1]);
      if (!plain || (first & (kClassMask | kSecondOfComposite)) != 0) continue;
      unsigned int s = d[1];
      for (unsigned int k = 2; k <= length && s != 0; ++k) {
        const unsigned int wk = Properties(d[k]);
        if (CombiningClassOf(wk) == 0 || (wk & kSecondOfComposite) == 0 ||
            (Properties(s) & kFirstOfComposite) == 0)
          s = 0;
        else
          s = Compose(s, d[k]);
      }
      t[c] = s == c;
    }
    return t;
  }();
  return table;
}

bool composes_back(unsigned int c, unsigned int w) {
  if ((w & kHangulSyllable) != 0) return true;
  return c < kComposedLimit && composes_back_table()[c];
}

// A code point whose decomposition (under the limit) begins with a starter
// that composes with nothing before it: nothing reaches back past it.
bool begins_plainly(unsigned int c, unsigned int compatibility_limit) {
  const unsigned int w = Properties(c);
  const unsigned int stops = kClassMask | kSecondOfComposite | kJoinsJamo | kStartsWithMark;
  if ((w & stops) != 0) return false;
  const unsigned int index = w & kDecompositionMask;
  if (index == kNoDecomposition || index + 1 >= compatibility_limit) return true;
  return (Properties(decomposition_table_strings[index + 1]) & stops) == 0;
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
  if (form_ != canonical_decomposition && form_ != compatibility_decomposition &&
      form_ != composition) {
    a.consumed = a.produced = 0;
    return;
  }
  if (a.input_base == 0) points_.push_back(OffsetMap{0, 0});
  const std::size_t first_point = points_.size();
  bool rewritten = false;
  switch (form_) {
  case canonical_decomposition:
    rewritten = decompose(a, kNormalizationCounts.first_compatibility);
    break;
  case compatibility_decomposition: rewritten = decompose(a, kNoDecomposition); break;
  default: rewritten = compose(a); break;
  }
  if (rewritten) find_offset_points(a, first_point);
  points_.push_back(OffsetMap{a.input_base + a.consumed, a.output_base + a.produced});
}

bool normalize::decompose(args& a, unsigned int compatibility_limit) {
  const unsigned int limit = a.output_capacity > 0 ? a.output_capacity - 1 : 0;
  const unsigned int* const in = a.input;
  unsigned int* const out = a.output;
  unsigned int* const offsets = a.offsets;
  unsigned int i = 0;
  unsigned int n = 0;
  unsigned int last_class = 0;
  bool unordered = false;
  // What makes a code point more than a copy of itself.
  const unsigned int work =
      kClassMask | kHangulSyllable | kCanonicalDecomposition |
      (compatibility_limit > kNormalizationCounts.first_compatibility ? kCompatibilityDecomposition
                                                                      : 0);
  while (i < a.input_count && n < limit) {
    // A run of code points that stay as they are, in a loop of its own.
    const unsigned int run = n;
    unsigned int w = 0;
    while (i < a.input_count && n < limit && ((w = Properties(in[i])) & work) == 0) {
      out[n] = in[i];
      offsets[n++] = a.input_base + i++;
    }
    if (n != run) last_class = 0;
    if (i == a.input_count || n == limit) break;
    const unsigned int c = in[i];
    const unsigned int position = a.input_base + i;
    const unsigned int index = w & kDecompositionMask;
    // Marks, the most of what reaches here in decomposed text, fail the
    // first test.
    if (leave_composed_ && (w & (kClassMask | kSecondOfComposite)) == 0 && a.test == nullptr &&
        i + 1 < a.input_count && composes_back(c, w) &&
        begins_plainly(in[i + 1], compatibility_limit)) {
      out[n] = c;
      offsets[n++] = position;
      last_class = 0;
    } else if (index != kNoDecomposition && index + 1 < compatibility_limit &&
               selected(a.test, c)) {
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
          const unsigned int cls =
              part_length == 1 ? CombiningClassOf(we) : CombiningClass(part[j]);
          if (cls != 0 && cls < last_class) unordered = true;
          last_class = cls;
          if (n != start) points_.push_back(OffsetMap{position, a.output_base + n});
          out[n] = part[j];
          offsets[n++] = position;
        }
      }
      if (!fits) {
        while (!points_.empty() && points_.back().output > a.output_base + start)
          points_.pop_back();
        n = start;
        break;
      }
    } else if ((w & kHangulSyllable) != 0 && selected(a.test, c)) {
      if (limit - n < 3) break;
      const unsigned int s = c - kHangulFirst;
      out[n] = kLeadingFirst + s / (kVowelCount * kTrailingCount);
      offsets[n++] = position;
      points_.push_back(OffsetMap{position, a.output_base + n});
      out[n] = kVowelFirst + (s % (kVowelCount * kTrailingCount)) / kTrailingCount;
      offsets[n++] = position;
      if (s % kTrailingCount != 0) {
        points_.push_back(OffsetMap{position, a.output_base + n});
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
  bool cut_back = false;
  if (i < a.input_count && i > 0 && !safe_to_break_before(in[i])) {
    unsigned int cut = i - 1;
    while (cut > 0 && !safe_to_break_before(in[cut])) --cut;
    if (cut > 0) {
      while (n > 0 && offsets[n - 1] >= a.input_base + cut) --n;
      i = cut;
      cut_back = true;
    }
  }
  if (unordered && n > 1) put_in_canonical_order(out, n);
  a.consumed = i;
  a.produced = n;
  return cut_back;
}

bool normalize::compose(args& a) {
  const unsigned int* const in = a.input;
  unsigned int* const out = a.output;
  unsigned int* const offsets = a.offsets;
  unsigned int i = 0;
  unsigned int n = 0;
  bool have_starter = false;
  unsigned int starter = 0;       // output index of the starter
  unsigned int starter_input = 0; // its input index
  unsigned int starter_props = 0; // its property word
  int last_class = -1;            // class of the last code point that stayed; -1: none
  bool syllable = false;          // the starter is a syllable of L and V, open for a T
  bool composed = false;          // since the last code point written
  bool rewritten = false;
  while (i < a.input_count) {
    // A run of starters that combine with nothing before them, in a loop
    // of its own; the last of them is the starter.
    const unsigned int run = n;
    unsigned int w = 0;
    unsigned int run_props = 0;
    while (i < a.input_count && n < a.output_capacity &&
           ((w = Properties(in[i])) & (kClassMask | kSecondOfComposite | kJoinsJamo)) == 0) {
      run_props = w;
      out[n] = in[i];
      offsets[n++] = a.input_base + i++;
    }
    if (n != run) {
      if (composed) {
        points_.push_back(OffsetMap{offsets[run], a.output_base + run});
        composed = false;
      }
      have_starter = true;
      starter = n - 1;
      starter_input = i - 1;
      starter_props = run_props;
      last_class = -1;
      syllable = false;
    }
    if (i == a.input_count) break;
    const unsigned int c = in[i];
    // The run may have stopped for room before it looked at c.
    w = Properties(c);
    const int cls = static_cast<int>(CombiningClassOf(w));
    const bool adjacent = have_starter && last_class < 0;
    if ((w & kJoinsJamo) != 0 && adjacent) {
      // Only sequences that begin with a leading consonant are joined.
      const unsigned int s = out[starter];
      if (is_vowel(c) && is_leading(s)) {
        out[starter] =
            kHangulFirst + ((s - kLeadingFirst) * kVowelCount + (c - kVowelFirst)) * kTrailingCount;
        starter_props = Properties(out[starter]);
        syllable = composed = true;
        ++i;
        continue;
      }
      if (is_trailing(c) && syllable) {
        out[starter] += c - kTrailingBase;
        syllable = false;
        composed = true;
        ++i;
        continue;
      }
    }
    if (have_starter && (w & kSecondOfComposite) != 0 && (starter_props & kFirstOfComposite) != 0 &&
        last_class < cls) {
      const unsigned int composite = Compose(out[starter], c);
      if (composite != 0) {
        out[starter] = composite;
        starter_props = Properties(composite);
        syllable = false;
        composed = true;
        ++i;
        continue;
      }
    }
    if (n == a.output_capacity) {
      // No room: a mark must not be cut from its starter.
      if (cls != 0 && have_starter && starter > 0) {
        n = starter;
        i = starter_input;
        rewritten = true;
      }
      break;
    }
    if (composed) {
      points_.push_back(OffsetMap{a.input_base + i, a.output_base + n});
      composed = false;
    }
    out[n] = c;
    offsets[n] = a.input_base + i;
    if (cls != 0) {
      last_class = cls;
    } else {
      // A class-0 code point that did not combine is the starter.
      have_starter = true;
      starter = n;
      starter_input = i;
      starter_props = w;
      last_class = -1;
      syllable = false;
    }
    ++n;
    ++i;
  }
  // A leading consonant at the end may meet its vowel in the next chunk.
  if (a.more_follows && n > 0 && is_leading(out[n - 1])) {
    --n;
    i = offsets[n] - a.input_base;
    while (!points_.empty() && points_.back().output > a.output_base &&
           points_.back().output >= a.output_base + n)
      points_.pop_back();
  }
  a.consumed = i;
  a.produced = n;
  return rewritten;
}

// A point where offsets[i] - i changes (unsigned arithmetic wraps alike on
// both sides), after the points of earlier calls.
void normalize::find_offset_points(const args& a, std::size_t first_point) {
  points_.resize(first_point);
  if (a.produced == 0) return;
  unsigned int run = a.offsets[0];
  for (unsigned int i = 1; i < a.produced; ++i) {
    if (a.offsets[i] - i != run) {
      points_.push_back(OffsetMap{a.offsets[i], a.output_base + i});
      run = a.offsets[i] - i;
    }
  }
}

// The points go up in output position, so the run holding a position is
// found by bisection: it starts at the point before the first one that lies
// beyond the position.
unsigned int normalize::getSrcPosAt(unsigned int position) const {
  std::size_t lo = 0, hi = points_.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (position < points_[mid].output)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo == points_.size()) {
    if (points_.empty()) return 0;
    return position == points_.back().output ? points_.back().source : 0;
  }
  if (lo == 0) return position; // from (0, 0)
  const OffsetMap& start = points_[lo - 1];
  return start.source + (position - start.output);
}

namespace qd::unicode::internal {

const unsigned short* QuickCheckTable() {
  static const std::vector<unsigned short> table = [] {
    std::vector<unsigned short> t(0x10000, 0);
    const normalize probe(normalize::composition);
    // The first code point of the full decomposition under the limit (one
    // more level for the parts of a canonical entry), or c itself.
    auto first_of = [](unsigned int c, unsigned int limit) {
      const unsigned int w = Properties(c);
      if ((w & kHangulSyllable) != 0)
        return kLeadingFirst + (c - kHangulFirst) / (kVowelCount * kTrailingCount);
      const unsigned int index = w & kDecompositionMask;
      if (index == kNoDecomposition || index + 1 >= limit) return c;
      const unsigned int d = decomposition_table_strings[index + 1];
      const unsigned int inner = Properties(d) & kDecompositionMask;
      if (inner == kNoDecomposition || inner + 1 >= limit) return d;
      return decomposition_table_strings[inner + 1];
    };
    const unsigned int canonical_limit = kNormalizationCounts.first_compatibility;
    for (unsigned int c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) {
        t[c] = kSurrogate;
        continue;
      }
      const unsigned int w = Properties(c);
      const bool starter = CombiningClassOf(w) == 0;
      const bool canonical = (w & (kCanonicalDecomposition | kHangulSyllable)) != 0;
      const bool compatibility = (w & kCompatibilityDecomposition) != 0;
      unsigned short bits = 0;
      if (starter && (w & kStartsWithMark) == 0) bits |= kCutD;
      if (probe.safe_to_break_before(c) && probe.safe_to_break_before(first_of(c, canonical_limit)))
        bits |= kCutC;
      if (probe.safe_to_break_before(c) &&
          probe.safe_to_break_before(first_of(c, kNoDecomposition)))
        bits |= kCutKC;
      if (starter && !canonical && (bits & kCutD) != 0) bits |= kQuickD;
      if (starter && !canonical && !compatibility && (bits & kCutD) != 0) bits |= kQuickKD;
      if (!starter && !canonical) bits |= kQuickMarkD;
      if (!starter && !canonical && !compatibility) bits |= kQuickMarkKD;
      const bool back = canonical && composes_back(c, w);
      if ((bits & kCutC) != 0 && (!canonical || back)) bits |= kQuickC;
      if ((bits & kCutKC) != 0 && ((!canonical && !compatibility) || back)) bits |= kQuickKC;
      t[c] = bits;
    }
    return t;
  }();
  return table.data();
}

} // namespace qd::unicode::internal
