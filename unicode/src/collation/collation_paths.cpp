// The two ways of comparing texts and writing keys. The quick comparison
// walks both texts position by position on the primary level, where names
// nearly always differ, and completes the element lists only when all
// primary weights are equal; a primary level compared backwards takes the
// lists whole.
#include "collation/collation_paths.h"

#include <optional>

#include "collation.h"
#include "collation/collation_data.h"
#include "normalization/normalization_data.h"

namespace nd = qd::unicode::internal::normalization_data;

namespace qd::unicode::internal::collation_data {

namespace {

// Compares the two lists on one level, walking them in the level's
// direction and passing over weights of 0.
template <class List>
int compare_level(const unsigned int* data, const List& a, const List& b, int level) {
  const unsigned int alternate = data[kAlternate];
  const unsigned int top = data[kVariableTop];
  const bool backwards = IsBackwards(data, level);
  std::size_t i = 0, j = 0;
  auto next = [&](const List& list, std::size_t& k) -> unsigned int {
    while (k < list.size()) {
      unsigned int e = backwards ? list[list.size() - 1 - k] : list[k];
      ++k;
      unsigned int w = WeightOf(e, level, alternate, top);
      if (w != 0) return w;
    }
    return 0;
  };
  for (;;) {
    unsigned int x = next(a, i);
    unsigned int y = next(b, j);
    if (x == 0) return y != 0 ? -1 : 0;
    if (y == 0) return 1;
    if (x != y) return x < y ? -1 : 1;
  }
}

template <class List>
int compare_levels(const unsigned int* data, const List& a, const List& b, int first_level) {
  for (int level = first_level; level <= 4; ++level) {
    int r = compare_level(data, a, b, level);
    if (r != 0) return r;
  }
  return 0;
}

template <class List, class Bytes>
void write_key(const unsigned int* data, const List& elements, Bytes& bytes) {
  const unsigned int alternate = data[kAlternate];
  const unsigned int top = data[kVariableTop];
  const unsigned int signature = data[kSignature];
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<unsigned char>(signature >> shift));
  for (int level = 1; level <= 4; ++level) {
    const bool wide = level == 1 || level == 4;
    const std::size_t start = bytes.size();
    if (level < 4 || alternate == CollationAlgorithm::Shifted ||
        alternate == CollationAlgorithm::ShiftTrimmed) {
      const bool backwards = IsBackwards(data, level);
      for (std::size_t k = 0; k < elements.size(); ++k) {
        unsigned int e = backwards ? elements[elements.size() - 1 - k] : elements[k];
        unsigned int w = WeightOf(e, level, alternate, top);
        if (w == 0) continue;
        if (wide) bytes.push_back(static_cast<unsigned char>(w >> 8));
        bytes.push_back(static_cast<unsigned char>(w));
      }
      if (level == 4 && alternate == CollationAlgorithm::ShiftTrimmed) {
        std::size_t end = bytes.size();
        while (end >= start + 2 && bytes[end - 1] == 0xFF && bytes[end - 2] == 0xFF) end -= 2;
        bytes.resize(end);
      }
    }
    bytes.push_back(0x01);
    if (wide) bytes.push_back(0x01);
  }
}

// The elements of a text, taken position by position as the comparison
// asks for primary weights. Characters that decomposition leaves as they
// are and that map to one element are weighed straight from the text; from
// the first other character on, the rest of the text (which begins there,
// after a character that ends every run of marks and starts no
// contraction) goes through a lazy text.
template <class Unit>
class ElementWalk {
 public:
  ElementWalk(const unsigned int* data, const Unit* text, std::size_t length)
      : data_(data), text_(text), length_(length) {}

  // The next non-zero primary weight; 0 when the text has no more, or when
  // the text has Failed.
  unsigned int NextPrimary(unsigned int alternate, unsigned int top) {
    for (;;) {
      while (read_ < elements_.size()) {
        const unsigned int w = WeightOf(elements_[read_++], 1, alternate, top);
        if (w != 0) return w;
      }
      if (!Step()) return 0;
    }
  }

  const ElementList& AllElements() {
    while (Step()) {}
    return elements_;
  }

  bool Failed() const { return rest_ && rest_->Failed(); }

 private:
  // Appends the elements of the next position; false at the end.
  bool Step() {
    if (!rest_) {
      if (next_ >= length_) return false;
      const std::size_t at = next_;
      const unsigned int c = Read();
      // Below U+00C0 every character stays as it is.
      if (c < 0xC0 || (nd::Properties(c) & kStays) == 0) {
        const unsigned int value = MappingOf(data_, c);
        if (value < kFirstExpansion) {
          elements_.push_back(value);
          return true;
        }
      }
      next_ = at;
      rest_.emplace(data_, text_ + at, length_ - at);
    }
    if (!rest_->Has(position_)) return false;
    position_ = AppendElementsAt(data_, *rest_, position_, elements_);
    return true;
  }

  unsigned int Read() {
    const unsigned int u = text_[next_++];
    if (sizeof(Unit) != 2 || u - 0xD800 >= 0x400) return u;
    return 0x10000 + ((u - 0xD800) << 10) + (text_[next_++] - 0xDC00u);
  }

  const unsigned int* data_;
  const Unit* text_;
  std::size_t length_;
  std::size_t next_ = 0; // of text_, before the lazy text
  std::optional<LazyText> rest_;
  std::size_t position_ = 0; // of the lazy text
  ElementList elements_;
  std::size_t read_ = 0;
};

// Both texts prepared whole, then their elements compared level by level.
int compare_prepared(const unsigned int* data, const unsigned int* a, std::size_t a_length,
                     const unsigned int* b, std::size_t b_length) {
  ElementList work_a, work_b, ea, eb;
  const unsigned int* pa = PreparedText(data, a, a_length, work_a);
  const unsigned int* pb = PreparedText(data, b, b_length, work_b);
  for (std::size_t i = 0; i < a_length;) i = AppendElementsAt(data, pa, a_length, i, ea);
  for (std::size_t i = 0; i < b_length;) i = AppendElementsAt(data, pb, b_length, i, eb);
  return compare_levels(data, ea, eb, 1);
}

} // namespace

int CompareInFull(const unsigned int* data, const unsigned int* a, std::size_t a_length,
                  const unsigned int* b, std::size_t b_length) {
  std::vector<unsigned int> ea, eb;
  ElementsOf(data, a, a_length, ea);
  ElementsOf(data, b, b_length, eb);
  return compare_levels(data, ea, eb, 1);
}

namespace {

using CodePoints = StackList<unsigned int, 1000>;

void to_code_points(const unsigned int* text, std::size_t length, CodePoints& out) {
  for (std::size_t i = 0; i < length; ++i) out.push_back(text[i]);
}

void to_code_points(const unsigned short* text, std::size_t length, CodePoints& out) {
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned int u = text[i];
    if (u - 0xD800 < 0x400 && i + 1 < length) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (text[++i] - 0xDC00u));
    } else {
      out.push_back(u);
    }
  }
}

// The code point at unit i, and the units it takes.
template <class Unit>
unsigned int code_point_at(const Unit* text, std::size_t i, std::size_t& units) {
  const unsigned int u = text[i];
  units = 1;
  if (sizeof(Unit) != 2 || u - 0xD800 >= 0x400) return u;
  units = 2;
  return 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
}

// The element of a character that decomposition leaves as it is and that
// maps to one element (which is not 0); 0 for any other. Such a character
// ends every run of marks and starts no contraction, so what comes after it
// is weighed as if the text began there.
inline unsigned int single_element(const unsigned int* data, unsigned int c) {
  if (c >= 0xC0 && (nd::Properties(c) & kStays) != 0) return 0;
  const unsigned int value = MappingOf(data, c);
  return value < kFirstExpansion ? value : 0;
}

// For a character without a single element: the element its canonical
// decomposition begins with, when that begins with a character of a single
// element (a precomposed letter's base), else 0. The base is a starter that
// nothing is reordered before and that starts no contraction, so its
// element comes first among the text's from there on.
inline unsigned int base_element(const unsigned int* data, unsigned int c) {
  const unsigned int limit = nd::kNormalizationCounts.first_compatibility;
  const unsigned int index = nd::Properties(c) & nd::kDecompositionMask;
  if (index == nd::kNoDecomposition || index + 1 >= limit) return 0;
  // As the normalizer: the first part decomposes once more.
  unsigned int first = nd::decomposition_table_strings[index + 1];
  const unsigned int inner = nd::Properties(first) & nd::kDecompositionMask;
  if (inner != nd::kNoDecomposition && inner + 1 < limit)
    first = nd::decomposition_table_strings[inner + 1];
  return single_element(data, first);
}

// The leading characters of both texts, while each side has one of a
// single element. Equal elements at the start are passed over (when every
// level after the first is compared forwards, an equal beginning weighs
// alike on every level and the rest decides); after that, pairs of equal
// primary weights are read on, and the first pair whose primary weights
// differ decides, a precomposed letter weighing there by its base.
// Returns that decision, or 0 with the units of the equal beginning on each
// side (where the element walks begin).
template <class Unit>
int compare_leading(const unsigned int* data, const Unit* a, std::size_t a_length, const Unit* b,
                    std::size_t b_length, std::size_t& skip_a, std::size_t& skip_b) {
  const unsigned int alternate = data[kAlternate];
  const unsigned int top = data[kVariableTop];
  bool equal = !IsBackwards(data, 2) && !IsBackwards(data, 3) && !IsBackwards(data, 4);
  skip_a = skip_b = 0;
  std::size_t i = 0, j = 0;
  while (i < a_length && j < b_length) {
    std::size_t ua, ub;
    const unsigned int ca = code_point_at(a, i, ua), cb = code_point_at(b, j, ub);
    unsigned int x = single_element(data, ca), y = single_element(data, cb);
    if (x != 0 && x == y) {
      i += ua;
      j += ub;
      if (equal) {
        skip_a = i;
        skip_b = j;
      }
      continue;
    }
    const bool singles = x != 0 && y != 0;
    if (x == 0) x = base_element(data, ca);
    if (y == 0) y = base_element(data, cb);
    if (x == 0 || y == 0) break;
    const unsigned int px = WeightOf(x, 1, alternate, top);
    const unsigned int py = WeightOf(y, 1, alternate, top);
    if (px != py) {
      if (px != 0 && py != 0) return px < py ? -1 : 1;
      break;
    }
    // A base's marks may weigh on the first level: only single elements
    // are read past.
    if (!singles) break;
    equal = false;
    i += ua;
    j += ub;
  }
  return 0;
}

template <class Unit>
int compare_quickly(const unsigned int* data, const Unit* a, std::size_t a_length, const Unit* b,
                    std::size_t b_length) {
  auto in_full = [&] {
    CodePoints ta, tb;
    to_code_points(a, a_length, ta);
    to_code_points(b, b_length, tb);
    return compare_prepared(data, ta.data(), ta.size(), tb.data(), tb.size());
  };
  if (IsBackwards(data, 1) || data[data[kRearrangement]] != 0) return in_full();
  std::size_t skip_a = 0, skip_b = 0;
  const int leading = compare_leading(data, a, a_length, b, b_length, skip_a, skip_b);
  if (leading != 0) return leading;
  ElementWalk<Unit> wa(data, a + skip_a, a_length - skip_a),
      wb(data, b + skip_b, b_length - skip_b);
  const unsigned int alternate = data[kAlternate];
  const unsigned int top = data[kVariableTop];
  for (;;) {
    const unsigned int x = wa.NextPrimary(alternate, top);
    const unsigned int y = wb.NextPrimary(alternate, top);
    if (wa.Failed() || wb.Failed()) return in_full();
    if (x == 0) {
      if (y != 0) return -1;
      break;
    }
    if (y == 0) return 1;
    if (x != y) return x < y ? -1 : 1;
  }
  // Both texts are walked to their ends: their lists are whole.
  const ElementList& ea = wa.AllElements();
  const ElementList& eb = wb.AllElements();
  if (wa.Failed() || wb.Failed()) return in_full();
  return compare_levels(data, ea, eb, 2);
}

} // namespace

int CompareQuickly(const unsigned int* data, const unsigned int* a, std::size_t a_length,
                   const unsigned int* b, std::size_t b_length) {
  return compare_quickly(data, a, a_length, b, b_length);
}

int CompareQuickly(const unsigned int* data, const unsigned short* a, std::size_t a_length,
                   const unsigned short* b, std::size_t b_length) {
  return compare_quickly(data, a, a_length, b, b_length);
}

void KeyInFull(const unsigned int* data, const unsigned int* text, std::size_t length,
               std::vector<unsigned char>& bytes) {
  std::vector<unsigned int> elements;
  ElementsOf(data, text, length, elements);
  bytes.clear();
  bytes.reserve(4 + elements.size() * 6 + 6);
  write_key(data, elements, bytes);
}

void KeyQuickly(const unsigned int* data, const unsigned int* text, std::size_t length,
                KeyBytes& bytes) {
  ElementList work, elements;
  const unsigned int* prepared = PreparedText(data, text, length, work);
  for (std::size_t i = 0; i < length;) i = AppendElementsAt(data, prepared, length, i, elements);
  bytes.clear();
  write_key(data, elements, bytes);
}

} // namespace qd::unicode::internal::collation_data
