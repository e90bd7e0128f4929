// The converters of the multi-byte table encodings. Decoders keep the
// state of a sequence begun between calls; encoders write whole characters.
#ifndef QD_UNICODE_TABLES_MBCS_CONVERTERS_H
#define QD_UNICODE_TABLES_MBCS_CONVERTERS_H

#include <algorithm>
#include <cstddef>

#include "mbcs_encoding.h"
#include "tables/mbcs_compact_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qd::unicode::internal::mbcs {

// One decoding step over a table with values V; the state is shared by the
// 16-bit and 32-bit forms of the decoders.
struct DecodeState {
  unsigned short state = 0;
  unsigned int lastValue = 0;
  // The general loop only: the bytes of this call that began the sequence
  // left unfinished at the end of the input.
  unsigned int held = 0;
};

// Decodes [in, inEnd). `lookAhead` applies the rule of next state 0xFFFF:
// the byte that ended the character starts the next one. `rewind` (the
// look-ahead form used by the mixed decoders) leaves the cursor where an
// undefined sequence began rather than behind it.
// Plain decoding in blocks no longer than the room left, so that the loop
// needs no check of the output: each byte writes its value unconditionally
// and the output advances only past characters. With `compact` (a copy of
// the same 16-bit table), runs of plain characters from state 0 go through
// the copy, and the state machine takes each character the copy leaves.
template <class V, class Out>
int DecodeFast(const MBCStoUnicodeTable<V>& table, DecodeState& s, const char*& in,
               const char* inEnd, Out*& out, const Out* outEnd,
               const CompactRows* compact = nullptr) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
  const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
  const MBCSStateEntry<V>* __restrict entries = table.entries;
  const std::size_t width = table.rowWidth;
  std::size_t state = s.state;
  unsigned int value = s.lastValue;
  Out* o = out;
  while (p < end) {
    if (o >= outEnd) {
      s.state = static_cast<unsigned short>(state);
      s.lastValue = value;
      in = reinterpret_cast<const char*>(p);
      out = o;
      return 2;
    }
    std::size_t n = static_cast<std::size_t>(end - p);
    std::size_t room = static_cast<std::size_t>(outEnd - o);
    if (n > room) n = room;
    const unsigned char* blockEnd = p + n;
    bool undefined = false;
    if (compact != nullptr && width == 256) {
      while (p < blockEnd) {
        if (state == 0) {
          Out* before = o;
          p = CompactRun(*compact, p, blockEnd, o);
          if (o != before) value = static_cast<unsigned int>(o[-1]);
          if (p >= blockEnd) break;
        }
        // One step of the state machine, as below.
        const MBCSStateEntry<V>* e = state == 0 ? &entries[*p++] : &entries[(state << 8) | *p++];
        if (e->value == 0xFFFF && state == 0 && p < blockEnd)
          e = &entries[(static_cast<std::size_t>(e->next) << 8) | *p++];
        state = e->next;
        value = e->value;
        *o = static_cast<Out>(value);
        o += ((value ^ 0xFFFDu) & ~2u) != 0; // neither 0xFFFD nor 0xFFFF
        if (value == 0xFFFD) {
          undefined = true;
          break;
        }
      }
    } else if (width == 256) {
      // Rows of 256 entries, as every table library here delivers them, are
      // indexed with a shift rather than a multiplication: the state is the
      // loop's critical path.
      while (p < blockEnd) {
        // Between characters the row is known before the last entry is
        // read, which lets the processor run ahead.
        const MBCSStateEntry<V>* e = state == 0 ? &entries[*p++] : &entries[(state << 8) | *p++];
        // A lead byte between characters: its trail, if in the block, at once.
        if (e->value == 0xFFFF && state == 0 && p < blockEnd)
          e = &entries[(static_cast<std::size_t>(e->next) << 8) | *p++];
        state = e->next;
        value = e->value;
        *o = static_cast<Out>(value);
        o += ((value ^ 0xFFFDu) & ~2u) != 0; // neither 0xFFFD nor 0xFFFF
        if (__builtin_expect(value == 0xFFFD, 0)) {
          undefined = true;
          break;
        }
      }
    } else {
      while (p < blockEnd) {
        const MBCSStateEntry<V>& e = entries[state * width + *p++];
        state = e.next;
        value = e.value;
        *o = static_cast<Out>(value);
        o += ((value ^ 0xFFFDu) & ~2u) != 0; // neither 0xFFFD nor 0xFFFF
        if (value == 0xFFFD) {
          undefined = true;
          break;
        }
      }
    }
    if (undefined) {
      s.state = static_cast<unsigned short>(state);
      s.lastValue = value;
      in = reinterpret_cast<const char*>(p); // behind the byte that ended it
      out = o;
      return 4;
    }
  }
  s.state = static_cast<unsigned short>(state);
  s.lastValue = value;
  in = reinterpret_cast<const char*>(p);
  out = o;
  return 1;
}

template <class V, class Out>
int Decode(const MBCStoUnicodeTable<V>& table, DecodeState& s, bool lookAhead, bool rewind,
           const char*& in, const char* inEnd, Out*& out, const Out* outEnd,
           const CompactRows* compact = nullptr) {
  if (!lookAhead && !rewind) return DecodeFast(table, s, in, inEnd, out, outEnd, compact);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
  const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
  const unsigned char* sequence = p; // where the sequence in progress began, as far as seen
  while (p < end) {
    if (out >= outEnd) {
      in = reinterpret_cast<const char*>(p);
      return 2;
    }
    const MBCSStateEntry<V>& e = table.At(s.state, *p++);
    s.state = e.next;
    s.lastValue = e.value;
    bool again = false;
    if (lookAhead && e.next == 0xFFFF) {
      // Complete without this byte: it is read again from state 0, which
      // never answers 0xFFFF, so every byte is read at most twice.
      s.state = 0;
      --p;
      again = true;
    }
    if (e.value == 0xFFFF) {
      if (!again) continue;
      s.lastValue = 0xFFFD; // a pending sequence that no byte may end
    }
    if (s.lastValue == 0xFFFD) {
      in = reinterpret_cast<const char*>(rewind ? sequence : p);
      if (rewind) s.state = 0;
      return 4;
    }
    *out++ = static_cast<Out>(e.value);
    sequence = p;
  }
  s.held = s.state != 0 ? static_cast<unsigned int>(p - sequence) : 0u;
  in = reinterpret_cast<const char*>(p);
  return 1;
}

// The end of the stream: a look-ahead decoder writes its pending character
// as if a byte 0x00 followed; any other sequence begun answers 3.
template <class V, class Out>
int FinishDecode(const MBCStoUnicodeTable<V>& table, DecodeState& s, bool lookAhead, Out*& out,
                 const Out* outEnd) {
  if (lookAhead && s.state != 0) {
    const MBCSStateEntry<V>& e = table.At(s.state, 0);
    if (e.value != 0xFFFF && e.value != 0xFFFD) {
      if (out >= outEnd) return 2; // the next call completes it
      *out++ = static_cast<Out>(e.value);
      s = DecodeState();
      return 0;
    }
    s = DecodeState();
    return 3;
  }
  int result = s.lastValue == 0xFFFF ? 3 : 0;
  s = DecodeState();
  return result;
}

// Decoders over one of the two table forms (the other is null).
template <class Base, class Out>
class Decoder : public Base {
 public:
  // `compact`, a copy of `table16` that outlives the decoder, serves the
  // plain form.
  Decoder(const MBCStoUnicodeTable<unsigned short>* table16,
          const MBCStoUnicodeTable<unsigned int>* table32, bool lookAhead,
          const CompactRows* compact = nullptr)
      : table16_(table16),
        table32_(table32),
        compact_(table16 != nullptr && !lookAhead ? compact : nullptr),
        lookAhead_(lookAhead) {}

  int Convert(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, long) override {
    return Run(in, inEnd, out, outEnd, false);
  }
  int ConvertNew(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, long) override {
    return Run(in, inEnd, out, outEnd, true);
  }
  int Finish(Out*& out, const Out* outEnd, long) override {
    return table16_ != nullptr ? FinishDecode(*table16_, s_, lookAhead_, out, outEnd)
                               : FinishDecode(*table32_, s_, lookAhead_, out, outEnd);
  }
  void Reset() override { s_ = DecodeState(); }

  unsigned short State() const { return s_.state; }
  // After ConvertNew answered 1 inside a sequence: the bytes of that call
  // the sequence holds.
  unsigned int Held() const { return s_.held; }

 private:
  int Run(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, bool rewind) {
    return table16_ != nullptr
               ? Decode(*table16_, s_, lookAhead_, rewind, in, inEnd, out, outEnd, compact_)
               : Decode(*table32_, s_, lookAhead_, rewind, in, inEnd, out, outEnd);
  }

  const MBCStoUnicodeTable<unsigned short>* table16_;
  const MBCStoUnicodeTable<unsigned int>* table32_;
  const CompactRows* compact_;
  DecodeState s_;
  bool lookAhead_;
};

// The number of bytes of a plane value: its significant bytes, at least one.
template <class V>
inline int ValueBytes(V v) {
  return v > 0xFFFFFF ? 4 : v > 0xFFFF ? 3 : v > 0xFF ? 2 : 1;
}

inline unsigned int Lookup(const PlaneTable<unsigned short, unsigned short>& t, unsigned int c,
                           bool& found) {
  found = c <= 0xFFFF && t.Lookup(c) != t.none;
  return found ? t.Lookup(c) : 0;
}
inline unsigned int Lookup(const PlaneTable<unsigned short, unsigned int>& t, unsigned int c,
                           bool& found) {
  found = c <= 0xFFFF && t.Lookup(c) != t.none;
  return found ? t.Lookup(c) : 0;
}
// A 32-bit index reaches every code point; beyond U+10FFFF nothing maps.
inline unsigned int Lookup(const PlaneTable<unsigned int, unsigned short>& t, unsigned int c,
                           bool& found) {
  found = c <= 0x10FFFF && t.Lookup(c) != t.none;
  return found ? t.Lookup(c) : 0;
}
inline unsigned int Lookup(const PlaneTable<unsigned int, unsigned int>& t, unsigned int c,
                           bool& found) {
  found = c <= 0x10FFFF && t.Lookup(c) != t.none;
  return found ? t.Lookup(c) : 0;
}

// Encodes [in, inEnd) through a plane table, one unit at a time; UTF-16
// units are looked up one by one. `rewind` leaves an unmapped character
// under the cursor. The general form of Encode, which runs it after the
// fast prefix below.
template <class Table, class In>
int EncodeEach(const Table& table, bool rewind, const In*& in, const In* inEnd, char*& out,
               const char* outEnd, long limit) {
  while (in < inEnd) {
    if (out >= outEnd) return 2;
    bool found;
    unsigned int value = Lookup(table, *in, found);
    if (!found) {
      if (!rewind) ++in;
      return 5;
    }
    int n = ValueBytes(value);
    if (outEnd - out < n) return 2; // whole characters only
    ++in;
    if (limit >= 0) { // a negative limit means none
      if (limit < n) return 7;
      limit -= n;
    }
    for (int shift = 8 * (n - 1); shift >= 0; shift -= 8)
      *out++ = static_cast<char>((value >> shift) & 0xFF);
  }
  return 1;
}

// The values of U+0000..U+00FF.
template <class U>
const U* FirstRow(const PlaneTable<unsigned short, U>& t) {
  return t.rows[0];
}
template <class U>
const U* FirstRow(const PlaneTable<unsigned int, U>& t) {
  return t.planes[0][0][0];
}

// Whether the table writes each of U+0000..U+007F as that one byte.
template <class Table>
bool MapsASCIIToItself(const Table& t) {
  const auto* row = FirstRow(t);
  for (unsigned int c = 0; c < 0x80; ++c)
    if (row[c] != c || row[c] == t.none) return false;
  return true;
}

// Whether the eight units at `in` are all below 0x80; if so, writes them as
// eight bytes at `out` (SSE2 only; elsewhere always false).
template <class In>
inline bool CopyASCIIBlock(const In* in, char* out) {
#if defined(__SSE2__)
  if constexpr (sizeof(In) == 2) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i low = _mm_cmpeq_epi16(
        _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
    if (_mm_movemask_epi8(low) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    return true;
  }
#endif
  (void)in, (void)out;
  return false;
}

// The fast prefix of an encoding without a limit: passes over the characters
// that the table maps, writing each exactly as EncodeEach would, and stops
// before the first other one, which EncodeEach then takes. It goes in
// stretches of as many units as the room holds at the longest value each,
// so that no unit needs a check of the room. Where the table maps ASCII to
// itself (checked only for inputs long enough to pay for it), units below
// 0x80 are copied without the table, eight at a time where they run on.
template <class Table, class In>
void EncodeMappedPrefix(const Table& table, const In*& inRef, const In* inEnd, char*& outRef,
                        const char* outEnd) {
  constexpr long kLongest = static_cast<long>(sizeof(table.none));
  // Local cursors: the bytes written through `out` could alias the callers'.
  const In* in = inRef;
  char* out = outRef;
  const bool ascii = inEnd - in >= 32 && MapsASCIIToItself(table);
  for (;;) {
    const std::ptrdiff_t units = std::min<std::ptrdiff_t>(inEnd - in, (outEnd - out) / kLongest);
    if (units <= 0) break;
    // From here to `stop`, the room holds kLongest bytes for every unit left.
    const In* const stop = in + units;
    while (in < stop) {
      const unsigned int c = *in;
      if (ascii && c < 0x80) {
        if (stop - in >= 8 && in[1] < 0x80 && CopyASCIIBlock(in, out)) {
          in += 8;
          out += 8;
        } else {
          *out++ = static_cast<char>(c);
          ++in;
        }
        continue;
      }
      bool found;
      const unsigned int value = Lookup(table, c, found);
      if (!found) {
        inRef = in;
        outRef = out;
        return;
      }
      if (kLongest == 2 || value <= 0xFFFF) {
        if (value > 0xFF) *out++ = static_cast<char>(value >> 8);
        *out++ = static_cast<char>(value & 0xFF);
      } else {
        for (int shift = 8 * (ValueBytes(value) - 1); shift >= 0; shift -= 8)
          *out++ = static_cast<char>((value >> shift) & 0xFF);
      }
      ++in;
    }
  }
  inRef = in;
  outRef = out;
}

// Encodes [in, inEnd) through a plane table: the fast prefix, then the
// general loop from where it stopped.
template <class Table, class In>
int Encode(const Table& table, bool rewind, const In*& in, const In* inEnd, char*& out,
           const char* outEnd, long limit) {
  if (limit < 0) EncodeMappedPrefix(table, in, inEnd, out, outEnd);
  return EncodeEach(table, rewind, in, inEnd, out, outEnd, limit);
}

template <class Base, class In, class Table>
class Encoder : public Base {
 public:
  explicit Encoder(const Table* table) : table_(table) {}
  int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd, long limit) override {
    return Encode(*table_, false, in, inEnd, out, outEnd, limit);
  }
  int ConvertNew(const In*& in, const In* inEnd, char*& out, const char* outEnd,
                 long limit) override {
    return Encode(*table_, true, in, inEnd, out, outEnd, limit);
  }
  int Finish(char*&, const char*, long) override { return 0; }

 private:
  const Table* table_;
};

} // namespace qd::unicode::internal::mbcs

class MBCStoUTF16
    : public qd::unicode::internal::mbcs::Decoder<BlockConverter_8_to_16, unsigned short> {
 public:
  MBCStoUTF16(const MBCStoUnicodeTable<unsigned short>* table, bool lookAhead = false,
              const mbcs::CompactRows* compact = nullptr)
      : Decoder(table, nullptr, lookAhead, compact) {}
};
class MBCStoUTF32
    : public qd::unicode::internal::mbcs::Decoder<BlockConverter_8_to_32, unsigned int> {
 public:
  MBCStoUTF32(const MBCStoUnicodeTable<unsigned short>* table16,
              const MBCStoUnicodeTable<unsigned int>* table32, bool lookAhead = false,
              const mbcs::CompactRows* compact = nullptr)
      : Decoder(table16, table32, lookAhead, compact) {}
};
class MBCSLookAheadtoUTF16 : public MBCStoUTF16 {
 public:
  explicit MBCSLookAheadtoUTF16(const MBCStoUnicodeTable<unsigned short>* table)
      : MBCStoUTF16(table, true) {}
};
class MBCSLookAheadtoUTF32 : public MBCStoUTF32 {
 public:
  MBCSLookAheadtoUTF32(const MBCStoUnicodeTable<unsigned short>* table16,
                       const MBCStoUnicodeTable<unsigned int>* table32)
      : MBCStoUTF32(table16, table32, true) {}
};

class MBCSFromUTF16_16
    : public qd::unicode::internal::mbcs::Encoder<BlockConverter_16_to_8, unsigned short,
                                                  PlaneTable<unsigned short, unsigned short>> {
  using Encoder::Encoder;
};
class MBCSFromUTF16_32
    : public qd::unicode::internal::mbcs::Encoder<BlockConverter_16_to_8, unsigned short,
                                                  PlaneTable<unsigned short, unsigned int>> {
  using Encoder::Encoder;
};
template <class Index>
class MBCSFromUTF32_16
    : public qd::unicode::internal::mbcs::Encoder<BlockConverter_32_to_8, unsigned int,
                                                  PlaneTable<Index, unsigned short>> {
  using qd::unicode::internal::mbcs::Encoder<BlockConverter_32_to_8, unsigned int,
                                             PlaneTable<Index, unsigned short>>::Encoder;
};
template <class Index>
class MBCSFromUTF32_32
    : public qd::unicode::internal::mbcs::Encoder<BlockConverter_32_to_8, unsigned int,
                                                  PlaneTable<Index, unsigned int>> {
  using qd::unicode::internal::mbcs::Encoder<BlockConverter_32_to_8, unsigned int,
                                             PlaneTable<Index, unsigned int>>::Encoder;
};

#endif
