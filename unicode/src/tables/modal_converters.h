// The converters of the shift encodings. Decoders carry the state of the
// machine between calls; encoders carry the mode and write each character
// with its escape whole, keeping room for the way back to mode 0.
#ifndef QD_UNICODE_TABLES_MODAL_CONVERTERS_H
#define QD_UNICODE_TABLES_MODAL_CONVERTERS_H

#include <cstring>

#include "block_converter.h"
#include "modal_encoding.h"

namespace qd::unicode::internal::modal {

// Over one of the two table forms (the other is null).
template <class Base, class Out>
class Decoder : public Base {
 public:
  Decoder(const MBCStoUnicodeTable<unsigned short>* table16,
          const MBCStoUnicodeTable<unsigned int>* table32, int modes)
      : table16_(table16), table32_(table32), modes_(modes) {}

  int Convert(const char*& in, const char* inEnd, Out*& out, const Out* outEnd, long) override {
    return table16_ != nullptr ? Run(*table16_, in, inEnd, out, outEnd)
                               : Run(*table32_, in, inEnd, out, outEnd);
  }
  // A text that ends inside an escape, a shift or a character has lost its
  // tail: that is reported, as by the other table decoders.
  int Finish(Out*&, const Out*, long) override {
    int result = state_ >= modes_ ? 3 : 0;
    state_ = 0;
    return result;
  }
  void Reset() override { state_ = 0; }

 private:
  template <class V>
  int Run(const MBCStoUnicodeTable<V>& table, const char*& in, const char* inEnd, Out*& out,
          const Out* outEnd) {
    // Rows of 256 entries, as the table libraries deliver them, are indexed
    // with a shift: the state is the loop's critical path.
    return table.rowWidth == 256 ? Steps<V, true>(table, in, inEnd, out, outEnd)
                                 : Steps<V, false>(table, in, inEnd, out, outEnd);
  }

  // In blocks no longer than the room left: a character takes a byte at
  // least, so inside a block the output needs no check, and the room runs
  // out only where a block ends, before the next byte is read.
  template <class V, bool Rows256>
  int Steps(const MBCStoUnicodeTable<V>& table, const char*& in, const char* inEnd, Out*& out,
            const Out* outEnd) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(inEnd);
    const MBCSStateEntry<V>* __restrict entries = table.entries;
    const std::size_t width = table.rowWidth;
    std::size_t state = state_;
    Out* o = out;
    int result = 1;
    while (p < end) {
      if (o >= outEnd) {
        result = 2;
        break;
      }
      std::size_t n = static_cast<std::size_t>(end - p);
      std::size_t room = static_cast<std::size_t>(outEnd - o);
      const unsigned char* blockEnd = p + (n < room ? n : room);
      while (p < blockEnd) {
        // A character mostly leaves the machine in the state it began in
        // (its mode): with that state held fixed in the inner loop, the
        // next character's row is known before this entry is read, which
        // lets the processor run ahead.
        const std::size_t mode = state;
        while (p < blockEnd) {
          const MBCSStateEntry<V>* e =
              Rows256 ? &entries[(mode << 8) | *p++] : &entries[mode * width + *p++];
          // The first byte of a double-byte character: its second at once.
          if (e->value == 0xFFFF && p < blockEnd)
            e = Rows256 ? &entries[(static_cast<std::size_t>(e->next) << 8) | *p++]
                        : &entries[static_cast<std::size_t>(e->next) * width + *p++];
          const unsigned int value = e->value;
          state = e->next;
          if (value != 0xFFFF) {
            // Values beyond the Basic Multilingual Plane are no part of
            // these sets: a table that holds one is treated as not
            // defining it.
            if (value == 0xFFFD || value > 0xFFFF) {
              result = 4;
              goto done;
            }
            *o++ = static_cast<Out>(value);
          }
          if (state != mode) break;
        }
      }
    }
  done:
    state_ = static_cast<unsigned short>(state);
    in = reinterpret_cast<const char*>(p);
    out = o;
    return result;
  }

  const MBCStoUnicodeTable<unsigned short>* table16_;
  const MBCStoUnicodeTable<unsigned int>* table32_;
  int modes_;
  unsigned short state_ = 0;
};

// What the encoders share: the matrix of escapes and the current mode.
struct ModeSwitches {
  int modes;
  const char* const* transitions;
  bool returnToInitialMode;
  bool header; // ISO-2022-KR announces its set once, before any text

  const char* Transition(int from, int to) const { return transitions[from * modes + to]; }
  long Length(int from, int to) const {
    const char* t = Transition(from, to);
    return t == nullptr ? 0 : static_cast<long>(std::strlen(t));
  }
  // The bytes that end the output in mode 0 from the given mode.
  long ReturnLength(int mode) const {
    return returnToInitialMode && mode != 0 ? Length(mode, 0) : 0;
  }
};

inline const char kKoreanHeader[] = "\x1B\x24\x29\x43";

template <class Base, class In, class Table>
class Encoder : public Base {
 public:
  Encoder(const Table* const* tables, const ModeSwitches& switches)
      : tables_(tables), switches_(switches) {}

  int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd, long limit) override {
    if (headerPending_ && switches_.header) {
      long n = static_cast<long>(sizeof kKoreanHeader - 1);
      if (limit >= 0 && limit < n + switches_.ReturnLength(mode_)) return 7;
      if (outEnd - out < n + switches_.ReturnLength(mode_)) return 2;
      std::memcpy(out, kKoreanHeader, static_cast<std::size_t>(n));
      out += n;
      if (limit >= 0) limit -= n;
      headerPending_ = false;
    }
    int result = 1;
    while (in < inEnd) {
      unsigned int c = *in;
      if (c > 0xFFFF) { // these sets lie in the Basic Multilingual Plane
        ++in;
        result = 5;
        break;
      }
      int to = mode_;
      unsigned int value = 0;
      if (!Find(mode_, c, value)) {
        to = -1;
        for (int m = 0; m < switches_.modes && to < 0; ++m)
          if (m != mode_ && switches_.Transition(mode_, m) != nullptr && Find(m, c, value)) to = m;
        if (to < 0) {
          ++in;
          result = 5;
          break;
        }
      }
      long escape = to == mode_ ? 0 : switches_.Length(mode_, to);
      long bytes = value > 0xFFFFFF ? 4 : value > 0xFFFF ? 3 : value > 0xFF ? 2 : 1;
      long need = escape + bytes + switches_.ReturnLength(to);
      if (limit >= 0 && limit < need) {
        result = 7;
        break;
      }
      if (outEnd - out < need) {
        result = 2;
        break;
      }
      if (escape != 0) {
        std::memcpy(out, switches_.Transition(mode_, to), static_cast<std::size_t>(escape));
        out += escape;
        mode_ = to;
      }
      for (long shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        *out++ = static_cast<char>((value >> shift) & 0xFF);
      if (limit >= 0) limit -= escape + bytes;
      ++in;
    }
    // Output cut short by its buffer or by a limit ends in mode 0, so
    // that what was written stands on its own; the room was kept for it.
    long back = switches_.ReturnLength(mode_);
    if ((result == 2 || limit >= 0) && back <= outEnd - out && (limit < 0 || back <= limit))
      ReturnToInitialMode(out);
    return result;
  }

  int Finish(char*& out, const char* outEnd, long limit) override {
    long n = switches_.ReturnLength(mode_);
    if (n == 0) return 0;
    if (limit >= 0 && limit < n) return 7;
    if (outEnd - out < n) return 2; // written by the next Finish
    ReturnToInitialMode(out);
    return 0;
  }

  void Reset() override {
    Base::Reset();
    mode_ = 0;
    headerPending_ = true;
  }

  long CurrentMode() const override { return mode_; }

 private:
  bool Find(int mode, unsigned int c, unsigned int& value) const {
    const Table& t = *tables_[mode];
    if (c > 0xFFFF) return false;
    value = t.Lookup(c);
    return value != t.none;
  }

  void ReturnToInitialMode(char*& out) {
    long n = switches_.ReturnLength(mode_);
    if (n == 0) return;
    std::memcpy(out, switches_.Transition(mode_, 0), static_cast<std::size_t>(n));
    out += n;
    mode_ = 0;
  }

  const Table* const* tables_;
  ModeSwitches switches_;
  int mode_ = 0;
  bool headerPending_ = true;
};

} // namespace qd::unicode::internal::modal

class ModalToUTF16
    : public qd::unicode::internal::modal::Decoder<BlockConverter_8_to_16, unsigned short> {
 public:
  ModalToUTF16(const MBCStoUnicodeTable<unsigned short>* table, int modes)
      : Decoder(table, nullptr, modes) {}
};
class ModalToUTF32
    : public qd::unicode::internal::modal::Decoder<BlockConverter_8_to_32, unsigned int> {
 public:
  using Decoder::Decoder;
};
class ModalFromUTF16
    : public qd::unicode::internal::modal::Encoder<BlockConverter_16_to_8, unsigned short,
                                                   PlaneTable<unsigned short, unsigned int>> {
 public:
  using Encoder::Encoder;
};
template <class Index>
class ModalFromUTF32
    : public qd::unicode::internal::modal::Encoder<BlockConverter_32_to_8, unsigned int,
                                                   PlaneTable<Index, unsigned int>> {
 public:
  using qd::unicode::internal::modal::Encoder<BlockConverter_32_to_8, unsigned int,
                                              PlaneTable<Index, unsigned int>>::Encoder;
};

#endif
