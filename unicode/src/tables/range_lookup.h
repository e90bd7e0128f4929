// The ranges of a range specification as a decoder reads them many times:
// each position's bounds copied, the weight of each byte in the linear
// number, and the maps sorted by their first linear number with an index of
// the span in force at the start of each stretch of 2^shift numbers, so
// that a code finds its map in a step or two. It answers exactly as
// RangeSpec::ToUnicode, which takes the first map holding the number: when
// two maps overlap it goes through them in their order too.
#ifndef QD_UNICODE_TABLES_RANGE_LOOKUP_H
#define QD_UNICODE_TABLES_RANGE_LOOKUP_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "range_encoding.h"

namespace qd::unicode::internal::range_lookup {

struct Span {
  unsigned int first;
  unsigned int last;
  unsigned int firstCodePoint;
};

// The four-byte codes that share their first two bytes, when every one of
// them lies in one map: the code point of the lowest (third and fourth
// bytes at their low bounds); `whole` is 0 otherwise.
struct Block {
  unsigned int firstCodePoint;
  unsigned int whole;
};

// What a lookup reads, as plain values: a decoder copies it into a local so
// that the compiler need not read it again after every character written.
struct View {
  unsigned int count;   // bytes per code
  unsigned char low[4]; // the bounds of each position
  unsigned char high[4];
  unsigned int weight[4]; // linear = sum of byte * weight (modulo 2^32)
  const Span* spans;      // sorted by `first` when `sorted`
  std::size_t spanCount;
  bool sorted;
  unsigned int base;  // the first span's first number
  unsigned int shift; // log2 of the numbers a stretch of the index covers
  const unsigned short* index;
  std::size_t indexSize;
  // Four-byte codes of disjoint maps only, else null: one Block for each
  // pair of first two bytes within bounds, at (b0 - low[0]) * width[1] +
  // (b1 - low[1]).
  const Block* blocks;
  unsigned int width[4];

  // True and the code point when the `count` bytes form a code of a range.
  bool ToUnicode(const unsigned char* bytes, unsigned int& codePoint) const {
    return count == 4 ? Find<4>(bytes, codePoint) : Find<0>(bytes, codePoint);
  }

  // N is the count when known at compile time, else 0.
  template <unsigned int N>
  bool Find(const unsigned char* bytes, unsigned int& codePoint) const {
    const unsigned int n = N != 0 ? N : count;
    // The second byte first: it tells a code from most text at once.
    if (n > 1 && (bytes[1] < low[1] || bytes[1] > high[1])) return false;
    unsigned int r = 0;
    bool within = true;
    for (unsigned int k = 0; k < n; ++k) {
      within &= bytes[k] >= low[k] && bytes[k] <= high[k];
      r += bytes[k] * weight[k];
    }
    if (!within) return false;
    if (sorted) {
      if (r < base) return false;
      const unsigned int at = (r - base) >> shift;
      if (at >= indexSize) return false;
      std::size_t i = index[at];
      while (i + 1 < spanCount && spans[i + 1].first <= r) ++i;
      if (r < spans[i].first || r > spans[i].last) return false;
      codePoint = r - spans[i].first + spans[i].firstCodePoint;
      return true;
    }
    for (std::size_t i = 0; i < spanCount; ++i)
      if (spans[i].first <= r && r <= spans[i].last) {
        codePoint = r - spans[i].first + spans[i].firstCodePoint;
        return true;
      }
    return false;
  }
};

class RangeLookup {
 public:
  explicit RangeLookup(const RangeSpec& spec) : count_(spec.ByteCount()) {
    if (!Usable()) return;
    // r = (r + b(k)) * w(k+1) over the bytes is the sum of each byte times
    // the product of the widths after it.
    unsigned int weight = 1;
    for (unsigned int k = count_; k-- > 0;) {
      weight *= spec.Bounds(k + 1).Width();
      weight_[k] = weight;
      low_[k] = spec.Bounds(k).low;
      high_[k] = spec.Bounds(k).high;
    }
    for (unsigned int i = 0; i < spec.MapCount(); ++i) {
      const RangeMap& m = spec.Map(i);
      spans_.push_back({m.firstLinear, m.lastLinear, m.firstCodePoint});
    }
    std::vector<Span> sorted;
    for (const Span& s : spans_)
      if (s.first <= s.last) sorted.push_back(s); // an empty map holds no number
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    bool apart = true;
    for (std::size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i].first <= sorted[i - 1].last) apart = false;
    if (!apart || sorted.empty()) return;
    spans_ = sorted;
    sorted_ = true;
    base_ = spans_.front().first;
    const unsigned int top = spans_.back().last - base_;
    while ((top >> shift_) >= 4096) ++shift_;
    index_.assign((top >> shift_) + 1, 0);
    std::size_t i = 0;
    for (std::size_t b = 0; b < index_.size(); ++b) {
      // The last span that begins at or before the stretch's first number.
      const unsigned int first = base_ + (static_cast<unsigned int>(b) << shift_);
      while (i + 1 < spans_.size() && spans_[i + 1].first <= first) ++i;
      index_[b] = static_cast<unsigned short>(i);
    }
    if (count_ == 4) FillBlocks(spec);
  }

  // Codes of one to four bytes; other specifications are left to RangeSpec.
  bool Usable() const { return count_ >= 1 && count_ <= 4; }

  View Get() const {
    View v{};
    v.count = count_;
    for (unsigned int k = 0; k < 4; ++k) {
      v.low[k] = low_[k];
      v.high[k] = high_[k];
      v.weight[k] = weight_[k];
    }
    v.spans = spans_.data();
    v.spanCount = spans_.size();
    v.sorted = sorted_;
    v.base = base_;
    v.shift = shift_;
    v.index = index_.data();
    v.indexSize = index_.size();
    v.blocks = blocks_.empty() ? nullptr : blocks_.data();
    for (unsigned int k = 0; k < 4; ++k) v.width[k] = width_[k];
    return v;
  }

 private:
  // The numbers of a block are consecutive: the last two weights are the
  // fourth position's width and 1.
  void FillBlocks(const RangeSpec& spec) {
    for (unsigned int k = 0; k < 4; ++k) {
      width_[k] = spec.Bounds(k).Width();
      if (width_[k] == 0) return; // 256 bytes wide: left to the index
    }
    if (weight_[3] != 1 || weight_[2] != width_[3]) return;
    const unsigned long long span = static_cast<unsigned long long>(width_[2]) * width_[3];
    blocks_.assign(static_cast<std::size_t>(width_[0]) * width_[1], Block{0, 0});
    for (unsigned int i0 = 0; i0 < width_[0]; ++i0)
      for (unsigned int i1 = 0; i1 < width_[1]; ++i1) {
        const unsigned int first = (low_[0] + i0) * weight_[0] + (low_[1] + i1) * weight_[1] +
                                   low_[2] * weight_[2] + low_[3] * weight_[3];
        if (first + (span - 1) > 0xFFFFFFFFull) continue; // the numbers wrap
        const unsigned int last = first + static_cast<unsigned int>(span - 1);
        for (const Span& s : spans_)
          if (s.first <= first && last <= s.last) {
            blocks_[i0 * width_[1] + i1] = Block{first - s.first + s.firstCodePoint, 1};
            break;
          }
      }
  }

  unsigned int count_;
  unsigned char low_[4] = {};
  unsigned char high_[4] = {};
  unsigned int weight_[4] = {};
  std::vector<Span> spans_;
  bool sorted_ = false;
  unsigned int base_ = 0;
  unsigned int shift_ = 0;
  std::vector<unsigned short> index_;
  unsigned int width_[4] = {};
  std::vector<Block> blocks_;
};

} // namespace qd::unicode::internal::range_lookup

#endif
