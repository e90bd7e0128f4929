// The table of ready codes of the mixed block-range encoders, built from
// the encoders' own parts: each code point of the BMP is put to the table
// part alone, and to the ranges where the table part has no code, just as
// the general loop puts it.
#include "tables/mixed_block_fast_encoding.h"

#include <atomic>
#include <memory>

#include "block_converter.h"
#include "tables/range_converters.h"

namespace {

std::atomic<bool> fastEncoding{true};

using EncodeIndex = MixedBlockRangeEncoding::EncodeIndex;

// Whether one converter alone writes a code for c; the code in `v`, or
// kNone when the loop could not write it as it stands.
bool CodeOf(Transcoder<unsigned int, char>& part, unsigned int c, bool rangePart,
            std::uint32_t& v) {
  const unsigned int* in = &c;
  char bytes[8];
  char* out = bytes;
  int r = rangePart
              ? static_cast<RangeFromUnicode&>(part).ConvertNew(in, in + 1, out, bytes + 8, -1)
              : part.ConvertNew(in, in + 1, out, bytes + 8, -1);
  v = EncodeIndex::kNone;
  if (r != 1) return false;
  const long n = out - bytes;
  if (in != &c + 1 || n < 1 || n > 4) return true;
  std::uint32_t value = 0;
  for (long k = 0; k < n; ++k) value = value << 8 | static_cast<unsigned char>(bytes[k]);
  // The loop writes as many bytes as the value has: a code with a leading
  // zero byte (or kNone itself) is left to the general loop.
  const long bytesOfValue = value > 0xFFFFFF ? 4 : value > 0xFFFF ? 3 : value > 0xFF ? 2 : 1;
  if (bytesOfValue == n) v = value;
  return true;
}

// Beyond the BMP the table part maps nothing (its plane table has a 16-bit
// index); the ranges' first map there must take the whole of it.
void AddSupplementary(EncodeIndex& index, const RangeSpec& spec) {
  if (spec.ByteCount() != 4) return;
  const RangeMap* first = nullptr;
  for (unsigned int i = 0; i < spec.MapCount(); ++i) {
    const RangeMap& m = spec.Map(i);
    if (m.lastCodePoint >= 0x10000 && m.firstCodePoint <= 0x10FFFF) {
      first = &m;
      break;
    }
  }
  if (first == nullptr || first->firstCodePoint > 0x10000 || first->lastCodePoint < 0x10FFFF)
    return;
  std::uint32_t w[4];
  for (unsigned int k = 0; k < 4; ++k) w[k] = spec.Bounds(k).Width();
  if (w[1] == 0 || w[2] == 0 || w[3] == 0) return;
  const std::uint32_t tailSize = w[2] * w[3];
  const std::uint32_t delta = first->firstLinear - first->firstCodePoint - spec.LinearBase();
  const std::uint32_t lastOffset = 0x10FFFF + delta;
  index.tailSize = tailSize;
  index.delta = delta;
  index.tail.resize(tailSize);
  for (std::uint32_t t = 0; t < tailSize; ++t)
    index.tail[t] = static_cast<std::uint16_t>((spec.Bounds(2).low + t / w[3]) << 8 |
                                               (spec.Bounds(3).low + t % w[3]));
  index.head.resize(lastOffset / tailSize + 1);
  for (std::uint32_t h = 0; h < index.head.size(); ++h)
    index.head[h] = static_cast<std::uint16_t>((spec.Bounds(0).low + h / w[1]) << 8 |
                                               (spec.Bounds(1).low + h % w[1]));
  // Kept only when it gives the ranges' own codes at both ends and between.
  for (std::uint32_t c : {0x10000u, 0x10FFFFu, 0x10000u + 0x12345u, 0x20000u}) {
    unsigned char b[4];
    if (!spec.FromUnicode(c, b)) return;
    const std::uint32_t v =
        std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    if (index.Supplementary(c) != v || b[0] == 0) return;
  }
  index.supplementary = true;
}

} // namespace

namespace qd::unicode::internal {

void SetMixedBlockFastEncoding(bool allowed) { fastEncoding = allowed; }
bool MixedBlockFastEncoding() { return fastEncoding; }

} // namespace qd::unicode::internal

// Building costs a BMP of single-character calls: once for all encoders.
const MixedBlockRangeEncoding::EncodeIndex& MixedBlockRangeEncoding::GetEncodeIndex(
    UnicodeLibAllocator& allocator) const {
  std::call_once(encodeIndexOnce_, [this, &allocator] {
    auto index = std::make_unique<EncodeIndex>();
    std::unique_ptr<Transcoder<unsigned int, char>> table(
        BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(tablePart_, allocator));
    std::unique_ptr<RangeFromUnicode> range(new (allocator)
                                                RangeFromUnicode(rangePart_.GetRangeSpec()));
    const RangeSpec& spec = rangePart_.GetRangeSpec();
    index->bmp.assign(0x10000, EncodeIndex::kNone);
    index->kind.assign(0x10000, EncodeIndex::kGeneral);
    for (unsigned int c = 0; c < 0x10000; ++c) {
      std::uint32_t t, r;
      const bool inTable = CodeOf(*table, c, false, t);
      const bool inRanges = CodeOf(*range, c, true, r);
      std::uint8_t kind = EncodeIndex::kGeneral;
      if (inTable) {
        if (t != EncodeIndex::kNone && (!inRanges || r != EncodeIndex::kNone))
          kind = !inRanges ? EncodeIndex::kTable
                 : r == t  ? EncodeIndex::kSame
                           : EncodeIndex::kTableFirst;
        index->bmp[c] = t;
      } else if (inRanges && r != EncodeIndex::kNone && c != 0x1A) {
        // (the substitute is never looked for in the ranges after the table)
        kind = EncodeIndex::kRange;
        index->bmp[c] = r;
      }
      index->kind[c] = kind;
    }
    AddSupplementary(*index, spec);
    encodeIndex_ = std::move(index);
  });
  return *encodeIndex_;
}
