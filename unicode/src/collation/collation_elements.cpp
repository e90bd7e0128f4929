// The collation elements of a text: canonical decomposition, the
// rearrangement of listed characters before the one in front of them, and
// the mapping of each character (or contraction) through the trie, with
// implicit weights for what the data does not map.
//
// The general path decomposes every text through the normalizer. A name is
// mostly left as it is by decomposition, or has a few precomposed letters:
// the quick path walks such a text in place or writes the decompositions
// from the pool itself, and leaves the rest (marks out of order, long texts,
// data with a rearrangement list) to the general path.
#include <algorithm>

#include "collation/collation_data.h"
#include "normalization/normalization_data.h"
#include "normalization/normalize.h"
#include "unicode_character.h"

namespace nd = qd::unicode::internal::normalization_data;

namespace qd::unicode::internal::collation_data {

static_assert(kStays == (nd::kClassMask | nd::kHangulSyllable | nd::kCanonicalDecomposition),
              "the bits that decomposition does not leave as they are");

namespace {

constexpr unsigned int kChunk = 1000;

template <class List>
void decompose(const unsigned int* text, std::size_t length, List& out) {
  out.clear();
  if (length == 0) return;
  normalize nfd(normalize::canonical_decomposition);
  unsigned int buffer[kChunk];
  unsigned int offsets[kChunk];
  std::size_t done = 0;
  while (done < length) {
    transform::args a;
    a.input = text + done;
    std::size_t rest = length - done;
    a.input_count = rest > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<unsigned int>(rest);
    a.output = buffer;
    a.output_capacity = kChunk;
    a.offsets = offsets;
    a.input_base = static_cast<unsigned int>(done);
    nfd.do_function(a);
    for (unsigned int k = 0; k < a.produced; ++k) out.push_back(buffer[k]);
    if (a.consumed == 0 && a.produced == 0) break; // no progress: keep the rest as it is
    done += a.consumed;
  }
  for (; done < length; ++done) out.push_back(text[done]);
}

template <class List>
void rearrange(const unsigned int* data, List& text) {
  const unsigned int* list = data + data[kRearrangement];
  const unsigned int n = list[0];
  if (n == 0 || text.empty()) return;
  const unsigned int* first = list + 1;
  const unsigned int* last = list + 1 + n;
  for (std::size_t i = 1; i < text.size(); ++i) {
    unsigned int c = text[i];
    if (c < first[0] || c > last[-1] || !std::binary_search(first, last, c)) continue;
    text[i] = text[i - 1];
    text[i - 1] = c & 0xFFFF;
    ++i;
  }
}

unsigned int mapping_of(const unsigned int* data, unsigned int c) { return MappingOf(data, c); }

// A value of 0 to 16,383 as two bytes of 0x02 to 0xFF, in order.
unsigned int low_weight(unsigned int c) {
  unsigned int v = c & 0x3FFF;
  return ((v / 254 + 2) << 8) | (v % 254 + 2);
}

// Two elements for a character the data does not map: a lead primary by
// the character's group and its code point's high bits, then the low bits.
// No weight byte is 0x00 or 0x01, and code-point order holds in a group.
template <class List>
void implicit_elements(unsigned int c, List& out) {
  ScriptSystem script = UnicodeCharacter::GetScriptSystem(c);
  unsigned int lead;
  if (script == kScriptHan || script == kScriptHangul)
    lead = 0xFB02 + (c >> 14);
  else if (c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF))
    lead = 0xFF80 + ((c >> 14) & 0x7F);
  else {
    out.push_back(0);
    return;
  }
  out.push_back((lead << 16) | 0x2002);
  out.push_back(low_weight(c) << 16);
}

// A text that is all there.
struct ArrayText {
  const unsigned int* text;
  std::size_t length;
  bool Has(std::size_t i) const { return i < length; }
  unsigned int At(std::size_t i) const { return text[i]; }
};

template <class Text, class List>
void resolve(const unsigned int* data, unsigned int value, Text& text, std::size_t& i, List& out) {
  // Contractions that lead to one another without taking a character
  // would never end: such data weighs nothing after a few steps.
  int idle = 0;
  for (;;) {
    if (value < kFirstExpansion) {
      out.push_back(value);
      return;
    }
    if (value == kNoMapping) {
      implicit_elements(text.At(i), out);
      return;
    }
    unsigned int k = value & kIndexMask;
    if (value < kFirstContraction) {
      for (const unsigned int* e = data + data[kExpansions] + k; *e != kNoMapping; ++e)
        out.push_back(*e);
      return;
    }
    const unsigned int* followers = data + data[kContractions] + k;
    const unsigned int* values = data + data[kContractionValues] + k;
    unsigned int next;
    bool took = false;
    if (text.Has(i + 1)) {
      unsigned int c = text.At(i + 1);
      unsigned int j = followers[0];
      unsigned int f = 1;
      while (f <= j && followers[f] < c) ++f;
      if (f <= j && followers[f] == c) {
        ++i;
        took = true;
        next = values[f];
      } else {
        next = values[0];
      }
    } else {
      next = values[0];
    }
    if (!took && ++idle > 32) {
      out.push_back(0);
      return;
    }
    value = next;
  }
}

// The elements at position i, appended; returns the position after them.
template <class Text, class List>
std::size_t elements_at(const unsigned int* data, Text& text, std::size_t i, List& out) {
  const unsigned int c = text.At(i);
  const unsigned int value = mapping_of(data, c);
  if (value == kNoMapping) {
    implicit_elements(c, out);
    return i + 1;
  }
  resolve(data, value, text, i, out);
  return i + 1;
}

// Appends the canonical decomposition of a character that does not stay as
// it is (w its property word), as the normalizer writes it; false when its
// marks come after one of a higher class, which the normalizer reorders.
bool decompose_one(unsigned int c, unsigned int w, unsigned int& last_class, ElementList& out) {
  const unsigned int limit = nd::kNormalizationCounts.first_compatibility;
  const unsigned int index = w & nd::kDecompositionMask;
  if (index != nd::kNoDecomposition && index + 1 < limit) {
    // As the normalizer: each part of a canonical entry decomposes once more.
    const unsigned int* d = nd::decomposition_table_strings + index;
    const unsigned int count = d[0] & 0xFFFFu;
    for (unsigned int k = 1; k <= count; ++k) {
      const unsigned int we = nd::Properties(d[k]);
      const unsigned int ie = we & nd::kDecompositionMask;
      const unsigned int* part = &d[k];
      unsigned int part_length = 1;
      if (ie != nd::kNoDecomposition && ie + 1 < limit) {
        part = nd::decomposition_table_strings + ie + 1;
        part_length = part[-1] & 0xFFFFu;
      }
      for (unsigned int j = 0; j < part_length; ++j) {
        const unsigned int cls =
            part_length == 1 ? nd::CombiningClassOf(we) : nd::CombiningClass(part[j]);
        if (cls != 0 && cls < last_class) return false;
        last_class = cls;
        out.push_back(part[j]);
      }
    }
  } else if ((w & nd::kHangulSyllable) != 0) {
    const unsigned int s = c - nd::kHangulFirst;
    out.push_back(nd::kLeadingFirst + s / (nd::kVowelCount * nd::kTrailingCount));
    out.push_back(nd::kVowelFirst +
                  (s % (nd::kVowelCount * nd::kTrailingCount)) / nd::kTrailingCount);
    if (s % nd::kTrailingCount != 0) out.push_back(nd::kTrailingBase + s % nd::kTrailingCount);
    last_class = 0;
  } else {
    const unsigned int cls = nd::CombiningClassOf(w);
    if (cls != 0 && cls < last_class) return false;
    last_class = cls;
    out.push_back(c);
  }
  return true;
}

// The canonical decomposition of one chunk as the normalizer makes it, for
// a text whose output fits one of its chunks (kChunk - 1 code points) and
// whose marks come out in canonical order; false for any other text.
bool decompose_quickly(const unsigned int* text, std::size_t length, std::size_t start,
                       ElementList& out) {
  for (std::size_t i = 0; i < start; ++i) out.push_back(text[i]);
  unsigned int last_class = 0;
  for (std::size_t i = start; i < length; ++i) {
    const unsigned int c = text[i];
    const unsigned int w = nd::Properties(c);
    if ((w & kStays) == 0) {
      out.push_back(c);
      last_class = 0;
    } else if (!decompose_one(c, w, last_class, out)) {
      return false;
    }
    if (out.size() >= kChunk - 1) return false;
  }
  return true;
}

} // namespace

void ElementsOf(const unsigned int* data, const unsigned int* text, std::size_t length,
                std::vector<unsigned int>& elements) {
  elements.clear();
  std::vector<unsigned int> work;
  decompose(text, length, work);
  rearrange(data, work);
  ArrayText prepared{work.data(), work.size()};
  for (std::size_t i = 0; i < work.size();) i = elements_at(data, prepared, i, elements);
}

const unsigned int* PreparedText(const unsigned int* data, const unsigned int* text,
                                 std::size_t& length, ElementList& work) {
  work.clear();
  const unsigned int* list = data + data[kRearrangement];
  if (list[0] == 0 && length < kChunk) {
    std::size_t first = 0;
    while (first < length && (nd::Properties(text[first]) & kStays) == 0) ++first;
    if (first == length) return text;
    if (decompose_quickly(text, length, first, work)) {
      length = work.size();
      return work.data();
    }
    work.clear();
  }
  decompose(text, length, work);
  rearrange(data, work);
  length = work.size();
  return work.data();
}

std::size_t AppendElementsAt(const unsigned int* data, const unsigned int* text, std::size_t length,
                             std::size_t i, ElementList& out) {
  ArrayText prepared{text, length};
  return elements_at(data, prepared, i, out);
}

LazyText::LazyText(const unsigned int* data, const unsigned int* text, std::size_t length)
    : text_(text), length_(length) {
  failed_ = data[data[kRearrangement]] != 0;
}

LazyText::LazyText(const unsigned int* data, const unsigned short* text, std::size_t length)
    : text16_(text), length_(length) {
  failed_ = data[data[kRearrangement]] != 0;
}

// A character that stays as it is ends every run of marks that the
// normalizer could reorder: the text is decomposed up to the next such
// character at least, so that nothing is read from a run before the whole
// run is known to be in order.
bool LazyText::Extend(std::size_t i) {
  while (!failed_ && next_ < length_ && work_.size() <= i) {
    const unsigned int c = Read();
    const unsigned int w = nd::Properties(c);
    if ((w & kStays) == 0) {
      work_.push_back(c);
      last_class_ = 0;
      continue;
    }
    failed_ = !decompose_one(c, w, last_class_, work_);
    while (!failed_ && next_ < length_) {
      const std::size_t at = next_;
      const unsigned int cn = Read();
      const unsigned int wn = nd::Properties(cn);
      if ((wn & kStays) == 0) {
        next_ = at;
        break;
      }
      failed_ = !decompose_one(cn, wn, last_class_, work_);
    }
    if (work_.size() >= kChunk - 1) failed_ = true;
  }
  return !failed_ && i < work_.size();
}

std::size_t AppendElementsAt(const unsigned int* data, LazyText& text, std::size_t i,
                             ElementList& out) {
  return elements_at(data, text, i, out);
}

} // namespace qd::unicode::internal::collation_data
