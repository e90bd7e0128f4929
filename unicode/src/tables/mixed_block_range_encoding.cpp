// The mixed block-range encoding: a multi-byte table part, and a range part
// for the codes the table leaves undefined. GB18030 is one: its one- and
// two-byte codes come from the table, its four-byte codes from the ranges,
// which cover all of Unicode.
//
// Most of its text is plain characters of the table and runs of range
// codes, so each direction has a way of its own for them beside the general
// loop (table part first, then the ranges), which answers alike:
//  - Every decoder reads one index of the ranges, built once at the first
//    decoder (RangeIndex): the characters of one and two bytes in one table,
//    the blocks of range codes the table leaves whole, and the stripes of
//    consecutive code points within the others, so that most characters are
//    read without a branch on their length (mixed_block_fast_decoding.h).
//    The UTF-16 decoder writes its units straight into an output with room
//    enough, and with the 512-bit instructions 32 bytes at a time, four-byte
//    codes of free blocks and stripes included
//    (mixed_block_wide_decoding.h).
//  - The encoders write each code point's ready code from one table of the
//    BMP built once per encoding (mixed_block_fast_encoding.h); the UTF-16
//    encoder codes units straight from its input when the output has room
//    for a buffer's worth.
//  - The detector passes over the table's plain characters without the
//    decoder, and makes the parts of its tie-break only when one is asked
//    for.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "composite_transcoder.h"
#include "detection/falling_scores.h"
#include "language_detector.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "tables/ascii_runs.h"
#include "tables/mbcs_converters.h"
#include "tables/mixed_block_fast_decoding.h"
#include "tables/mixed_block_fast_encoding.h"
#include "tables/mixed_block_range_index.h"
#include "tables/mixed_block_wide_decoding.h"
#include "tables/range_converters.h"
#include "tables/range_lookup.h"
#include "utf/utf16_units.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;
namespace range_lookup = qd::unicode::internal::range_lookup;

namespace {

std::atomic<bool> fastDecoding{true};

} // namespace

namespace qd::unicode::internal {

void SetMixedBlockFastDecoding(bool allowed) { fastDecoding = allowed; }
bool MixedBlockFastDecoding() { return fastDecoding; }

} // namespace qd::unicode::internal

// The ranges' index, and the characters of one and two bytes of the table
// in force when it was built, as the decoders' loop guesses them: a byte
// below 0x80 alone, a byte from 0x80 with the next.
struct MixedBlockRangeEncoding::RangeIndex {
  RangeIndex(const RangeSpec& spec, const MBCStoUnicodeTable<unsigned short>* table)
      : lookup(spec) {
    if (table == nullptr || table->rowWidth != 256) return;
    const MBCSStateEntry<unsigned short>* entries = table->entries;
    // One value more than the 64K, never a character, so that the wide
    // blocks' four-byte reads of the last one stay within.
    twoBytes.assign((1u << 16) + 1, 0xFFFF);
    for (unsigned int b0 = 0; b0 < 256; ++b0) {
      const MBCSStateEntry<unsigned short>& e0 = entries[b0];
      for (unsigned int b1 = 0; b1 < 256; ++b1) {
        if (b0 < 0x80) {
          if (e0.next == 0 && (e0.value | 2u) != 0xFFFF) twoBytes[b0 << 8 | b1] = e0.value;
        } else if (e0.value == 0xFFFF && e0.next != 0) {
          const MBCSStateEntry<unsigned short>& e1 =
              entries[(static_cast<std::size_t>(e0.next) << 8) | b1];
          if (e1.next == 0 && (e1.value | 2u) != 0xFFFF) twoBytes[b0 << 8 | b1] = e1.value;
        }
      }
    }
    twoBytesOf = entries;
    // The blocks of range codes of which the table has no code at all: its
    // sequence of their first two bytes is undefined.
    const range_lookup::View ranges = lookup.Get();
    if (ranges.blocks == nullptr) return;
    freeBlocks.assign(ranges.blocks, ranges.blocks + ranges.width[0] * ranges.width[1]);
    for (unsigned int i0 = 0; i0 < ranges.width[0]; ++i0)
      for (unsigned int i1 = 0; i1 < ranges.width[1]; ++i1) {
        const MBCSStateEntry<unsigned short>& e0 = entries[(ranges.low[0] + i0) & 0xFF];
        const bool undefined =
            e0.value == 0xFFFF && e0.next != 0 &&
            entries[(static_cast<std::size_t>(e0.next) << 8) | ((ranges.low[1] + i1) & 0xFF)]
                    .value == 0xFFFD;
        if (!undefined) freeBlocks[i0 * ranges.width[1] + i1].whole = 0;
      }
    // In the other blocks, each stripe of codes that differ in their last
    // byte alone: its first code point when every one of them is a range
    // code of consecutive code points that the table leaves undefined.
    stripeOf.assign(freeBlocks.size(), -1);
    for (std::size_t b = 0; b < freeBlocks.size(); ++b) {
      if (freeBlocks[b].whole != 0) continue;
      const unsigned int i0 = static_cast<unsigned int>(b / ranges.width[1]);
      const unsigned int i1 = static_cast<unsigned int>(b % ranges.width[1]);
      const std::size_t first = stripes.size();
      bool any = false;
      for (unsigned int i2 = 0; i2 < ranges.width[2]; ++i2) {
        unsigned int start = kNoStripe;
        for (unsigned int i3 = 0; i3 < ranges.width[3]; ++i3) {
          const unsigned char code[4] = {static_cast<unsigned char>(ranges.low[0] + i0),
                                         static_cast<unsigned char>(ranges.low[1] + i1),
                                         static_cast<unsigned char>(ranges.low[2] + i2),
                                         static_cast<unsigned char>(ranges.low[3] + i3)};
          unsigned int c;
          if (!UndefinedInTable(entries, code) || !ranges.Find<4>(code, c) ||
              (i3 != 0 && c != start + i3)) {
            start = kNoStripe;
            break;
          }
          if (i3 == 0) start = c;
        }
        stripes.push_back(start);
        any |= start != kNoStripe;
      }
      if (any)
        stripeOf[b] = static_cast<int>(first);
      else
        stripes.resize(first);
    }
  }

  // Whether the table's sequence of the four bytes meets 0xFFFD after a
  // lead byte, before any character.
  static bool UndefinedInTable(const MBCSStateEntry<unsigned short>* entries,
                               const unsigned char* code) {
    MBCSStateEntry<unsigned short> e = entries[code[0]];
    unsigned int k = 0;
    while (e.value == 0xFFFF && e.next != 0 && k < 3) {
      ++k;
      e = entries[(static_cast<std::size_t>(e.next) << 8) | code[k]];
    }
    return k != 0 && e.value == 0xFFFD;
  }

  static const unsigned int kNoStripe = 0xFFFFFFFF;
  const range_lookup::RangeLookup lookup;
  // At b0 << 8 | b1: the character of b0 alone (below 0x80) or of b0 and
  // b1 (from 0x80), 0xFFFF where there is none; for the entries
  // `twoBytesOf`.
  std::vector<unsigned short> twoBytes;
  // The ranges' blocks, whole only where the table has no code beginning
  // with their first two bytes: there the table's answer and the ranges'
  // are the same, whether a run of range codes goes on or not.
  std::vector<range_lookup::Block> freeBlocks;
  // For each block that is not free, where its stripes begin in `stripes`
  // (one for each third byte), or -1 when it has none.
  std::vector<int> stripeOf;
  std::vector<unsigned int> stripes;
  const MBCSStateEntry<unsigned short>* twoBytesOf = nullptr;
};

namespace {

const char* kPartNames[] = {"", nullptr};

// Where a decoder's values go: as they are into UTF-32, or as UTF-16 units
// straight away (the UTF-16 decoder would otherwise pass them through the
// buffer of a chain). Room is counted in values in both.
struct Utf32Sink {
  unsigned int* o;
  const unsigned int* end;
  std::size_t Room() const { return static_cast<std::size_t>(end - o); }
  void Put(unsigned int v) { *o++ = v; }
  // Runs `decode` over UTF-32 output.
  template <class F>
  int General(F&& decode) {
    return decode(o, end);
  }
};

// Every value is at most U+10FFFF; `scratch` holds as many values as the
// room.
struct Utf16Sink {
  unsigned short* o;
  std::size_t room;
  unsigned int* scratch;
  std::size_t Room() const { return room; }
  void Put(unsigned int v) {
    o = qd::unicode::internal::WriteUnits(v, o);
    --room;
  }
  // Runs `decode` over the scratch values, then writes what it gave.
  template <class F>
  int General(F&& decode) {
    unsigned int* w = scratch;
    int r = decode(w, scratch + room);
    for (const unsigned int* v = scratch; v < w; ++v) o = qd::unicode::internal::WriteUnits(*v, o);
    room -= static_cast<std::size_t>(w - scratch);
    return r;
  }
};

// Decodes with the table part first and the ranges for what it rejects.
// Every sequence left unfinished at the end of a call waits in `pending_`
// (never in the table decoder's state), so that a cut anywhere decodes like
// the uncut text.
class MixedBlockRangeToUnicode : public BlockConverter_8_to_32 {
 public:
  MixedBlockRangeToUnicode(const MixedBlockRangeEncoding& encoding, UnicodeLibAllocator& allocator)
      : spec_(encoding.getRanges().GetRangeSpec()),
        table_(new (allocator) MBCStoUTF32(encoding.getTable().StateTable16(), nullptr)),
        range_(new (allocator) RangeToUnicode(spec_)),
        lookup_(encoding.GetRangeIndex().lookup) {
    const MixedBlockRangeEncoding::RangeIndex& index = encoding.GetRangeIndex();
    const MBCStoUnicodeTable<unsigned short>* t = encoding.getTable().StateTable16();
    if (t != nullptr && t->rowWidth == 256 && lookup_.Usable() &&
        qd::unicode::internal::MixedBlockFastDecoding())
      entries_ = t->entries;
    if (entries_ != nullptr && lookup_.Get().blocks != nullptr && lookup_.Get().low[0] >= 0x80) {
      bulk_ = true;
      for (unsigned int b = 0; b < 0x80; ++b)
        bulk_ &= entries_[b].next == 0 && (entries_[b].value | 2u) != 0xFFFF;
      if (index.twoBytesOf == entries_ && !index.freeBlocks.empty()) {
        twoBytes_ = index.twoBytes.data();
        freeBlocks_ = index.freeBlocks.data();
        stripeOf_ = index.stripeOf.data();
        stripes_ = index.stripes.data();
      }
      bulk_ &= twoBytes_ != nullptr;
    }
    if (bulk_ && qd::unicode::internal::MixedBlockWideDecoding()) {
      const range_lookup::View ranges = lookup_.Get();
      wide_ = ranges.count == 4 && ranges.low[2] >= 0x80;
      for (unsigned int k = 0; k < 4; ++k) {
        wide_ &= ranges.width[k] != 0 && ranges.low[k] + ranges.width[k] <= 0x100;
        wideTables_.low[k] = ranges.low[k];
        wideTables_.width[k] = ranges.width[k];
      }
      for (unsigned int b = 0; b < 0x80; ++b) wide_ &= entries_[b].value == b;
      wideTables_.twoBytes = twoBytes_;
      wideTables_.blocks = freeBlocks_;
      wideTables_.stripeOf = stripeOf_;
      wideTables_.stripes = stripes_;
      static_assert(MixedBlockRangeEncoding::RangeIndex::kNoStripe == 0xFFFFFFFF,
                    "the wide blocks know no stripe by all bits set");
    }
  }

  const range_lookup::RangeLookup* Lookup() const { return &lookup_; }

  // For the detector: from p, passes over what this decoder would write as
  // plain characters of the table part and charge nothing for, writing
  // nothing: a byte that decodes alone in state 0 (runs below 0x80 at once
  // where `asciiStays`), and a lead whose next byte ends the character. It
  // stops at the first byte of any other code, and at once unless the
  // decoder holds nothing and its single loop may run; decoding on from
  // there answers as decoding the whole.
  const char* PassPlainCharacters(const char* in, const char* inEnd, bool asciiStays) const {
    if (entries_ == nullptr || !pending_.empty() || table_->State() != 0) return in;
    const MBCSStateEntry<unsigned short>* entries = entries_;
    const char* p = in;
    while (p < inEnd) {
      const auto b = static_cast<unsigned char>(*p);
      if (b < 0x80 && asciiStays) {
        p = qd::unicode::internal::SkipASCII(p, inEnd);
        continue;
      }
      const MBCSStateEntry<unsigned short>& e = entries[b];
      if (e.next == 0) {
        if ((e.value | 2u) == 0xFFFF) break; // undefined, or a sequence that writes nothing
        ++p;
        continue;
      }
      if (e.value != 0xFFFF || inEnd - p < 2) break;
      const MBCSStateEntry<unsigned short>& t =
          entries[(static_cast<std::size_t>(e.next) << 8) | static_cast<unsigned char>(p[1])];
      if (t.next != 0 || (t.value | 2u) == 0xFFFF) break;
      p += 2;
    }
    return p;
  }

  // Whether every value it can give is a code point of UTF-16: the table's
  // are 16-bit, and no range reaches past U+10FFFF.
  bool GivesOnlyCodePoints() const {
    for (unsigned int i = 0; i < spec_.MapCount(); ++i) {
      const RangeMap& m = spec_.Map(i);
      if (m.firstLinear > m.lastLinear) continue; // holds no code
      if (static_cast<unsigned long long>(m.firstCodePoint) + (m.lastLinear - m.firstLinear) >
          0x10FFFF)
        return false;
    }
    return true;
  }

  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long) override {
    Utf32Sink sink{out, outEnd};
    int r = Run(in, inEnd, sink);
    out = sink.o;
    return r;
  }

  // Convert with UTF-16 output and room for `values` values; the output
  // holds two units for each, `scratch` one value.
  int ConvertToUnits(const char*& in, const char* inEnd, unsigned short*& out, std::size_t values,
                     unsigned int* scratch) {
    Utf16Sink sink{out, values, scratch};
    int r = Run(in, inEnd, sink);
    out = sink.o;
    return r;
  }

  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override {
    int t = table_->Finish(out, outEnd, limit);
    int r = range_->Finish(out, outEnd, limit);
    bool had = !pending_.empty();
    Reset();
    if (had) return 3;
    return r != 0 ? r : t;
  }

  void Reset() override {
    table_->Reset();
    range_->Reset();
    pending_.clear();
  }

  // One pass over [p, end) without `pending_`; `tail` is set to where an
  // unfinished code begins when the input ends inside one.
  int Decode(const char*& p, const char* end, unsigned int*& out, const unsigned int* outEnd,
             const char*& tail) {
    Utf32Sink sink{out, outEnd};
    int r = Decode(p, end, sink, tail);
    out = sink.o;
    return r;
  }

 private:
  template <class Sink>
  int Run(const char*& in, const char* inEnd, Sink& sink) {
    const std::size_t held = pending_.size();
    std::string work;
    const char* begin = in;
    const char* end = inEnd;
    if (held != 0) { // the copy is made only when bytes wait
      work = pending_;
      work.append(in, static_cast<std::size_t>(inEnd - in));
      begin = work.data();
      end = begin + work.size();
    }
    const char* p = begin;
    const char* tail = nullptr; // the start of an unfinished code at the end
    int result = Decode(p, end, sink, tail);
    if (tail != nullptr) {
      pending_.assign(tail, static_cast<std::size_t>(end - tail));
      in = inEnd;
      return result;
    }
    std::size_t used = static_cast<std::size_t>(p - begin);
    if (used < held) { // stopped inside the bytes kept from before
      pending_.erase(0, used);
      return result; // the call's input is untouched
    }
    pending_.clear();
    in += used - held;
    return result;
  }

  template <class Sink>
  int Decode(const char*& p, const char* end, Sink& sink, const char*& tail) {
    int result;
    if (entries_ != nullptr && table_->State() == 0 && DecodeFast(p, end, sink, tail, result))
      return result;
    return sink.General([&](unsigned int*& out, const unsigned int* outEnd) {
      return DecodeGeneral(p, end, out, outEnd, tail);
    });
  }

  // The table part, then the ranges where it has no character.
  int DecodeGeneral(const char*& p, const char* end, unsigned int*& out, const unsigned int* outEnd,
                    const char*& tail) {
    const unsigned long n = spec_.ByteCount();
    for (;;) {
      if (p >= end) return 1;
      if (out >= outEnd) return 2;
      int r = table_->ConvertNew(p, end, out, outEnd, -1);
      if (r == 1) {
        if (table_->State() != 0) {
          tail = end - table_->Held();
          table_->Reset();
        }
        return 1;
      }
      if (r != 4) continue;
      // The table part has no character at p; the cursor stands on it.
      unsigned long left = static_cast<unsigned long>(end - p);
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(p);
      if (left < n && spec_.CouldBegin(bytes, left)) {
        tail = p;
        return 1;
      }
      const char* q = p;
      if (left >= n) range_->Convert(p, end, out, outEnd, -1);
      if (p != q) continue;
      // Neither part. A code of the ranges' shape is one undefined code;
      // anything else is the table decoder's undefined sequence.
      if (left >= n && spec_.CouldBegin(bytes, n)) {
        p += n;
        return 4;
      }
      r = table_->Convert(p, end, out, outEnd, -1);
      table_->Reset();
      return r;
    }
  }

  // The general loop in one pass for the common case: the table's rows of
  // 256, and a character of the table or a run of range codes wherever the
  // table has none. It stops, answering false, where the general loop must go
  // on: p on the first byte of a character of which nothing is written, the
  // table decoder in state 0 (an undefined code, a code the ranges lack, a
  // table whose characters leave a state). Otherwise it answers true with
  // the loop's result, cursors and tail.
  template <class Sink>
  bool DecodeFast(const char*& in, const char* inEnd, Sink& sink, const char*& tail, int& result) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
    const MBCSStateEntry<unsigned short>* __restrict entries = entries_;
    const range_lookup::View ranges = lookup_.Get();
    const std::size_t n = ranges.count;
    Sink o = sink;                  // a local copy the compiler keeps in registers
    const unsigned char* start = p; // the first byte of the character in progress
    std::size_t state = 0;
    for (;;) {
      if (bulk_ && state == 0 && end - p >= 4) {
        Bulk(p, end, o, ranges);
        start = p;
      }
      if (p >= end) {
        if (state != 0) tail = reinterpret_cast<const char*>(start);
        result = 1;
        break;
      }
      if (o.Room() == 0) {
        if (state != 0) goto stop;
        result = 2;
        break;
      }
      // No more bytes than the room left: a character takes a byte at least,
      // so the output cannot overflow inside the block.
      std::size_t block = static_cast<std::size_t>(end - p);
      std::size_t room = o.Room();
      const unsigned char* blockEnd = p + (block < room ? block : room);
      const unsigned char* const blockStart = p;
      while (p < blockEnd) {
        const MBCSStateEntry<unsigned short>* e =
            state == 0 ? &entries[*p++] : &entries[(state << 8) | *p++];
        // A lead byte between characters: its trail, if in the block, at once.
        if (e->value == 0xFFFF && state == 0 && p < blockEnd)
          e = &entries[(static_cast<std::size_t>(e->next) << 8) | *p++];
        state = e->next;
        const unsigned int value = e->value;
        if (__builtin_expect(state == 0 && (value | 2u) != 0xFFFF, 1)) {
          o.Put(value);
          start = p;
          if (bulk_ && end - p >= 4) break; // back to the whole characters
          continue;
        }
        if (value != 0xFFFF && value != 0xFFFD) goto stop; // a character that leaves a state
        if (value == 0xFFFF) {
          if (state == 0) goto stop; // a sequence of state 0 that writes nothing
          continue;
        }
        // The table has no character at `start`: the ranges' codes from there.
        state = 0;
        unsigned int c;
        if (static_cast<std::size_t>(end - start) < n || !ranges.ToUnicode(start, c)) goto stop;
        p = start;
        do {
          o.Put(c);
          p += n;
        } while (o.Room() != 0 && static_cast<std::size_t>(end - p) >= n && ranges.ToUnicode(p, c));
        start = p;
        if (bulk_ && end - p >= 4) break; // back to the whole characters
        // The room has changed: a code of n bytes gave one value.
        std::size_t used = static_cast<std::size_t>(p - blockStart);
        std::size_t written = room - o.Room();
        std::size_t limit = block < used - written + room ? block : used - written + room;
        blockEnd = blockStart + limit;
      }
    }
    table_->Reset(); // as the loop leaves it: state 0, no sequence pending
    in = reinterpret_cast<const char*>(p);
    sink = o;
    return true;
  stop:
    in = reinterpret_cast<const char*>(start);
    sink = o;
    return false;
  }

  // Whole characters from p, while four bytes are left and room for as
  // many values as bytes. One- and two-byte characters take no branch on
  // their length, which is guessed from the first byte (below 0x80 one,
  // else two) and confirmed by the table; a second byte within the
  // ranges' bounds takes the branch of the four-byte codes. The first
  // character it does not take stops it, p on its first byte. A run of
  // range codes goes on as the loop above takes it: from the ranges before
  // the table.
  template <class Sink>
  void Bulk(const unsigned char*& in, const unsigned char* end, Sink& sink,
            const range_lookup::View& ranges) {
    const MBCSStateEntry<unsigned short>* __restrict entries = entries_;
    const unsigned short* __restrict twoBytes = twoBytes_;
    const unsigned char* p = in;
    Sink o = sink;
    const std::size_t bytes = static_cast<std::size_t>(end - p);
    const std::size_t room = o.Room();
    const unsigned char* const bulkEnd = p + (bytes - 3 < room ? bytes - 3 : room);
    const unsigned int low1 = ranges.low[1], w1 = ranges.width[1];
    auto final = [](const MBCSStateEntry<unsigned short>& e) {
      return e.next == 0 && (e.value | 2u) != 0xFFFF;
    };
    auto goesOn = [](const MBCSStateEntry<unsigned short>& e) {
      return e.value == 0xFFFF && e.next != 0;
    };
    bool inRun = false;
    while (p < bulkEnd) {
      if constexpr (std::is_same_v<Sink, Utf16Sink>) {
        // Whole blocks of 32 bytes first; each gives a value for each
        // character, a unit or two for each.
        if (wide_ && bulkEnd - p >= 33) {
          std::size_t values = 0;
          p = qd::unicode::internal::WideBlocks(p, bulkEnd, wideTables_, o.o, values, inRun);
          o.room -= values;
          if (p >= bulkEnd) break;
        }
      }
      const unsigned int b0 = p[0], b1 = p[1];
      unsigned int multi = b0 >> 7;
      // Hidden from the optimiser, which would otherwise branch on it.
      __asm__("" : "+r"(multi));
      if (__builtin_expect((multi & static_cast<unsigned int>(b1 - low1 < w1)) != 0, 0)) {
        unsigned int c;
        // Most four-byte codes: a block of which the table has no code.
        const unsigned int i0 = b0 - ranges.low[0], i1 = b1 - low1;
        const unsigned int i2 = p[2] - ranges.low[2], i3 = p[3] - ranges.low[3];
        if (i0 < ranges.width[0] && i2 < ranges.width[2] && i3 < ranges.width[3]) {
          const range_lookup::Block& block = freeBlocks_[i0 * w1 + i1];
          if (block.whole != 0) {
            o.Put(block.firstCodePoint + i2 * ranges.width[3] + i3);
            p += 4;
            inRun = true;
            continue;
          }
          // Else its stripe, where the table leaves the codes to the ranges.
          const int stripe = stripeOf_[i0 * w1 + i1];
          if (stripe >= 0) {
            const unsigned int first = stripes_[static_cast<std::size_t>(stripe) + i2];
            if (first != MixedBlockRangeEncoding::RangeIndex::kNoStripe) {
              o.Put(first + i3);
              p += 4;
              inRun = true;
              continue;
            }
          }
        }
        if (inRun && Range(p, ranges, c)) {
          o.Put(c);
          p += 4;
          continue;
        }
        inRun = false;
        // The table first, byte by byte, as the loop above reads it.
        MBCSStateEntry<unsigned short> e = entries[b0];
        std::size_t k = 0;
        while (goesOn(e) && k < 3) {
          ++k;
          e = entries[(static_cast<std::size_t>(e.next) << 8) | p[k]];
        }
        if (k != 0 && final(e)) {
          o.Put(e.value);
          p += k + 1;
          continue;
        }
        if (k == 0 || e.value != 0xFFFD || !Range(p, ranges, c)) break;
        o.Put(c);
        p += 4;
        inRun = true;
        continue;
      }
      inRun = false;
      // Single bytes below 0x80 are characters of the table (as Bulk's
      // condition), so the guess is right wherever the table has one.
      const unsigned int v = twoBytes[b0 << 8 | b1];
      if (__builtin_expect(v == 0xFFFF, 0)) break;
      o.Put(v);
      p += 1 + multi;
    }
    if (inRun) { // the run goes on as far as the ranges take it
      const std::size_t n = ranges.count;
      unsigned int c;
      while (o.Room() != 0 && static_cast<std::size_t>(end - p) >= n && ranges.ToUnicode(p, c)) {
        o.Put(c);
        p += n;
      }
    }
    in = p;
    sink = o;
  }

  // The code point of the four bytes at p when they are a range code: from
  // their block when it lies in one map, else from the ranges' index.
  static bool Range(const unsigned char* p, const range_lookup::View& ranges, unsigned int& c) {
    const unsigned int i0 = p[0] - ranges.low[0], i1 = p[1] - ranges.low[1];
    const unsigned int i2 = p[2] - ranges.low[2], i3 = p[3] - ranges.low[3];
    if (i0 < ranges.width[0] && i1 < ranges.width[1] && i2 < ranges.width[2] &&
        i3 < ranges.width[3]) {
      const range_lookup::Block& block = ranges.blocks[i0 * ranges.width[1] + i1];
      if (block.whole != 0) {
        c = block.firstCodePoint + i2 * ranges.width[3] + i3;
        return true;
      }
    }
    return ranges.Find<4>(p, c);
  }

  const RangeSpec& spec_;
  std::unique_ptr<MBCStoUTF32> table_;
  std::unique_ptr<RangeToUnicode> range_;
  const range_lookup::RangeLookup& lookup_; // the encoding's, shared
  // The table part's entries when the loop above can take them, else null.
  const MBCSStateEntry<unsigned short>* entries_ = nullptr;
  // The characters of one and two bytes of these entries (the encoding's).
  const unsigned short* twoBytes_ = nullptr;
  const range_lookup::Block* freeBlocks_ = nullptr; // the encoding's
  const int* stripeOf_ = nullptr;
  const unsigned int* stripes_ = nullptr;
  // Whether Bulk may run: the loop above, single bytes below 0x80 that no
  // range code begins with, blocks, the characters of one and two bytes and
  // the blocks free of the table's codes.
  bool bulk_ = false;
  // Whether Bulk takes blocks of 32 bytes at once into UTF-16, and what
  // they read.
  bool wide_ = false;
  qd::unicode::internal::WideTables wideTables_{};
  std::string pending_;
};

// The UTF-16 decoder: the chain of the decoder and UTF-32 -> UTF-16, except
// that while the chain's buffer is empty and the output has room for all
// that a buffer's worth of values can give, the decoder writes units
// straight into the output, a buffer's worth of values a call, as the chain
// would through its buffer. The cursors and answers are the chain's.
class MixedBlockRangeToUTF16 : public BlockConverter_8_to_16 {
 public:
  using Chain = CompositeOf<char, unsigned int, unsigned short>;

  // Owns the chain, whose first stage is `decoder`.
  MixedBlockRangeToUTF16(Chain* chain, MixedBlockRangeToUnicode* decoder)
      : chain_(chain), decoder_(decoder) {}

  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override {
    for (;;) {
      if (!chain_->Idle() || outEnd - out < 2 * Chain::kBufferUnits)
        return chain_->Convert(in, inEnd, out, outEnd, limit);
      unsigned short* before = out;
      int a = decoder_->ConvertToUnits(in, inEnd, out, Chain::kBufferUnits, scratch_);
      if (a >= 3 && a <= 7) return 3; // the chain reports a problem of its first stage so
      if (a <= 1) return 1;
      if (a == 2 && out == before) return 2;
      // The buffer's worth was full: the next one.
    }
  }

  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override {
    return chain_->Finish(out, outEnd, limit);
  }

  void Reset() override { chain_->Reset(); }

 private:
  std::unique_ptr<Chain> chain_;
  MixedBlockRangeToUnicode* decoder_;         // the chain's
  unsigned int scratch_[Chain::kBufferUnits]; // for the values of the decoder's general loop
};

class MixedBlockRangeFromUnicode : public BlockConverter_32_to_8 {
 public:
  MixedBlockRangeFromUnicode(const MixedBlockRangeEncoding& encoding,
                             UnicodeLibAllocator& allocator)
      : table_(CreateRelatedConverterFromUnicode(encoding.getTable(), allocator)),
        range_(new (allocator) RangeFromUnicode(encoding.getRanges().GetRangeSpec())) {
    if (qd::unicode::internal::MixedBlockFastEncoding()) {
      ready_ = &encoding.GetEncodeIndex(allocator);
    }
  }

  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override {
    // The ready codes first; the loop below goes on from where they stop.
    // Every code point is offered to the table part before the ranges, also
    // inside a run of range codes: a character with a table code (U+9FB4,
    // U+FE10, ...) gets that code whatever comes before it and wherever a
    // call starts, so one text always gives the same bytes.
    if (ready_ != nullptr) {
      bool inRanges = false;
      ready_->Encode(in, inEnd, out, outEnd, limit, inRanges);
    }
    for (;;) {
      if (in >= inEnd) return 1;
      if (out >= outEnd) return 2;
      char* before = out;
      int r = table_->ConvertNew(in, inEnd, out, outEnd, limit);
      if (limit >= 0) limit -= out - before;
      if (r != 5) {
        if (r == 1) continue;
        return r;
      }
      // A code point the table part does not map. The substitute character
      // itself is never looked for in the ranges.
      if (*in == 0x1A) {
        ++in;
        return 5;
      }
      const unsigned int* p = in;
      before = out;
      r = range_->ConvertNew(in, in + 1, out, outEnd, limit);
      if (limit >= 0) limit -= out - before;
      if (in != p) continue;
      if (r == 5) ++in;
      return r;
    }
  }

  int Finish(char*&, const char*, long) override { return 0; }

 private:
  std::unique_ptr<Transcoder<unsigned int, char>> table_;
  std::unique_ptr<RangeFromUnicode> range_;
  const MixedBlockRangeEncoding::EncodeIndex* ready_ = nullptr; // the encoding's, shared
};

// The UTF-16 encoder: the chain of UTF-16 -> UTF-32 and the encoder, except
// that while the chain holds nothing (no values in its buffer, no problem
// held back, no high surrogate waiting for its pair), no limit is set and
// the output has room for four bytes for each value of a buffer, the units
// are coded straight from the input, a buffer's worth of code points a
// step, as the chain would through its buffer: with that room the encoder
// empties each buffer, so the cursors and answers are the chain's. A step
// with anything the ready codes do not cover is left whole to the chain,
// from its start; what was written of it the chain writes again alike.
class MixedBlockRangeFromUTF16 : public BlockConverter_16_to_8 {
 public:
  using Chain = CompositeOf<unsigned short, unsigned int, char>;

  // Owns the chain, whose first stage is `units`.
  MixedBlockRangeFromUTF16(Chain* chain, const UTF16ToUTF32Converter* units,
                           const MixedBlockRangeEncoding::EncodeIndex& ready)
      : chain_(chain), units_(units), ready_(ready) {}

  int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
              const char* outEnd, long limit) override {
    if (limit < 0) {
      while (in < inEnd && outEnd - out >= 4 * Chain::kBufferUnits && chain_->Idle() &&
             !units_->HoldsHighSurrogate()) {
        const unsigned short* p = in;
        char* o = out;
        if (!ready_.EncodeUnits(p, inEnd, o, Chain::kBufferUnits)) break;
        in = p;
        out = o;
      }
    }
    return chain_->Convert(in, inEnd, out, outEnd, limit);
  }

  int Finish(char*& out, const char* outEnd, long limit) override {
    return chain_->Finish(out, outEnd, limit);
  }

  void Reset() override { chain_->Reset(); }

 private:
  std::unique_ptr<Chain> chain_;
  const UTF16ToUTF32Converter* units_;                // the chain's first stage
  const MixedBlockRangeEncoding::EncodeIndex& ready_; // the encoding's, shared
};

// Scores with the table part's detector, and the range part's where the
// table part fails. Its score only falls.
class MixedBlockRangeDetector : public CharEncodingDetector,
                                public qd::unicode::internal::ScoreOnlyFalls {
 public:
  MixedBlockRangeDetector(const MixedBlockRangeEncoding& encoding, UnicodeLibAllocator& allocator)
      : CharEncodingDetector(encoding, 0, 0),
        encoding_(encoding),
        allocator_(allocator),
        scanner_(new (allocator) MixedBlockRangeToUnicode(encoding, allocator)) {
    // Whether every byte below 0x80 is a character alone in state 0 (the
    // whole row read, without an early exit; 0xFFFD | 2 is 0xFFFF).
    const MBCStoUnicodeTable<unsigned short>* t = encoding.getTable().StateTable16();
    if (t != nullptr) {
      const MBCSStateEntry<unsigned short>* row0 = &t->At(0, 0);
      unsigned stays = 1;
      for (unsigned b = 0; b < 0x80; ++b) {
        const std::uint32_t entry = row0[b].value | std::uint32_t{row0[b].next} << 16;
        stays &= (entry | 2u) < 0xFFFFu;
      }
      asciiStays_ = stays != 0;
    }
  }

  // Code by code, as the decoder reads them: the table part first, the
  // ranges where it fails; each code that neither part decodes costs 1, and
  // a code cut by the end of the bytes waits for the next call. (Handing
  // the whole of the new bytes to each part in turn would charge valid
  // four-byte codes, and GB18030 text would lose to GB2312.)
  // The plain characters of the table part are passed over without the
  // decoder, which takes each other code, and a few characters after it.
  void Scan(const char*, const char* current, const char* end) override {
    unsigned int scratch[16];
    while (current < end) {
      current = scanner_->PassPlainCharacters(current, end, asciiStays_);
      if (current == end) break;
      unsigned int* out = scratch;
      int code = scanner_->Convert(current, end, out, scratch + 16, -1);
      if (code == 4) {
        --score_;
      } else if (code != 2) {
        break;
      }
    }
  }

  // A code left unfinished at the end costs 1.
  void Finish(const char*, const char*) override {
    unsigned int scratch[4];
    unsigned int* out = scratch;
    if (scanner_->Finish(out, scratch + 4, -1) == 3) --score_;
  }

  void TieBreak(const char* begin, const char* current, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override {
    if (current == end) return;
    if (languageDetector == nullptr || level == 0) {
      if (!table_) {
        table_.reset(new (allocator_) MBCSDetector(encoding_.getTable(),
                                                   encoding_.getTable().StateTable16(), nullptr));
        range_.reset(new (allocator_)
                         RangeDetector(encoding_, encoding_.getRanges().GetRangeSpec()));
      }
      while (current < end) {
        bool success;
        const char* p = table_->TieBreakNew(begin, current, end, level, nullptr, success);
        if (success) {
          tieBreakScore_ += table_->GetTieBreakScore();
        } else {
          p = range_->TieBreakNew(begin, current, end, level, nullptr, success);
          if (success) tieBreakScore_ += range_->GetTieBreakScore();
        }
        current = p + 1;
      }
      return;
    }
    // Decode what both parts can, up to the first bytes neither decodes.
    std::vector<unsigned int> chars(static_cast<std::size_t>(end - current));
    unsigned int* out = chars.data();
    const char* tail = nullptr;
    if (!decoder_) decoder_.reset(new (allocator_) MixedBlockRangeToUnicode(encoding_, allocator_));
    decoder_->Decode(current, end, out, chars.data() + chars.size(), tail);
    decoder_->Reset();
    WeighDecodedText(chars.data(), static_cast<unsigned long>(out - chars.data()), level,
                     languageDetector);
  }

 private:
  const MixedBlockRangeEncoding& encoding_;
  UnicodeLibAllocator& allocator_; // outlives this detector, which it frees
  // The tie-break's parts, made at its first call: most detectors are never
  // asked for one.
  std::unique_ptr<MBCSDetector> table_;
  std::unique_ptr<RangeDetector> range_;
  std::unique_ptr<MixedBlockRangeToUnicode> decoder_;
  std::unique_ptr<MixedBlockRangeToUnicode> scanner_; // Scan's own, never reset
  bool asciiStays_ = false;
};

} // namespace

MixedBlockRangeEncoding::MixedBlockRangeEncoding(TextEncodingID id, const unsigned char* substitute,
                                                 const char** names, const char* mimeName,
                                                 unsigned int codePage, bool basedOnASCII,
                                                 void (*installHook)(), const char* tableLibrary,
                                                 const RangeSpec& spec)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      tablePart_(TextEncodingID(0), substitute, kPartNames, nullptr, 0, basedOnASCII, installHook,
                 tableLibrary),
      rangePart_(TextEncodingID(0), substitute, kPartNames, nullptr, 0, spec, basedOnASCII, nullptr,
                 nullptr),
      basedOnASCII_(basedOnASCII) {
  set_is_loaded(false);
}

MixedBlockRangeEncoding::~MixedBlockRangeEncoding() = default;

// Building the index costs more than the rest of a decoder: once for all.
const MixedBlockRangeEncoding::RangeIndex& MixedBlockRangeEncoding::GetRangeIndex() const {
  std::call_once(rangeIndexOnce_, [this] {
    rangeIndex_ =
        std::make_unique<const RangeIndex>(rangePart_.GetRangeSpec(), tablePart_.StateTable16());
  });
  return *rangeIndex_;
}

const void* qd::unicode::internal::MixedBlockRangeIndexOf(
    const Transcoder<char, unsigned int>& decoder) {
  const auto* d = dynamic_cast<const MixedBlockRangeToUnicode*>(&decoder);
  return d != nullptr ? d->Lookup() : nullptr;
}

void MixedBlockRangeEncoding::InstallTables(
    const MBCStoUnicodeTable<unsigned short>* toUnicode,
    const PlaneTable<unsigned short, unsigned int>* fromUnicode) {
  tablePart_.InstallTables(toUnicode, fromUnicode);
  set_is_loaded(tablePart_.IsLoaded() && rangePart_.IsLoaded());
}

// Loading goes through this encoding, so that a failure names it rather
// than the nameless table part.
CharEncodingDetector* MixedBlockRangeEncoding::CreateEncodingDetector(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeDetector(*this, allocator);
}

Transcoder<char, unsigned int>* MixedBlockRangeEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeToUnicode(*this, allocator);
}

Transcoder<unsigned int, char>* MixedBlockRangeEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  return new (allocator) MixedBlockRangeFromUnicode(*this, allocator);
}

Transcoder<char, unsigned short>* MixedBlockRangeEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  std::unique_ptr<MixedBlockRangeToUnicode> first(new (allocator)
                                                      MixedBlockRangeToUnicode(*this, allocator));
  std::unique_ptr<Transcoder<unsigned int, unsigned short>> second(
      EncodingFactories::FromUTF32(Char16Encoding::UTF16(), allocator));
  MixedBlockRangeToUnicode* decoder = first.get();
  const bool direct = qd::unicode::internal::MixedBlockFastDecoding() &&
                      decoder->GivesOnlyCodePoints() &&
                      dynamic_cast<UTF32ToUTF16Converter*>(second.get()) != nullptr;
  std::unique_ptr<MixedBlockRangeToUTF16::Chain> both(
      new (allocator) MixedBlockRangeToUTF16::Chain(first.get(), second.get()));
  first.release();
  second.release();
  if (!direct) return both.release();
  auto* units = new (allocator) MixedBlockRangeToUTF16(both.get(), decoder);
  both.release();
  return units;
}

Transcoder<unsigned short, char>* MixedBlockRangeEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<unsigned short, unsigned int>> first(
      EncodingFactories::ToUTF32(Char16Encoding::UTF16(), allocator));
  std::unique_ptr<Transcoder<unsigned int, char>> second(CreateConverterFromUTF32(allocator));
  const auto* units = dynamic_cast<UTF16ToUTF32Converter*>(first.get());
  std::unique_ptr<MixedBlockRangeFromUTF16::Chain> both(
      new (allocator) MixedBlockRangeFromUTF16::Chain(first.get(), second.get()));
  first.release();
  second.release();
  if (!qd::unicode::internal::MixedBlockFastEncoding() || units == nullptr) return both.release();
  auto* direct =
      new (allocator) MixedBlockRangeFromUTF16(both.get(), units, GetEncodeIndex(allocator));
  both.release();
  return direct;
}
