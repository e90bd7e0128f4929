// What the Unicode library's benchmarks share: a heap allocator for its
// factories, and whole-text conversion through an encoding's UTF-16
// decoder and encoder (aborting on any error, so a broken table cannot
// pass for a fast one).
#ifndef QD_BENCH_UNICODE_H
#define QD_BENCH_UNICODE_H

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/encoding_factories.h"
#include "unicode_lib_loader.h"

namespace bench_unicode {

class Allocator : public UnicodeLibAllocator {
 public:
  void* Allocate(unsigned long size) override { return ::operator new(size); }
  void Free(void* block) override { ::operator delete(block); }
};

// Decodes all of `text` into `out` (room enough); returns the units written.
inline size_t DecodeAll(CharEncoding& encoding, const std::string& text,
                        std::vector<unsigned short>& out) {
  Allocator allocator;
  std::unique_ptr<Transcoder<char, unsigned short>> decoder(
      pipeline::EncodingFactories::ToUTF16(encoding, allocator));
  const char* in = text.data();
  unsigned short* o = out.data();
  if (decoder->Convert(in, text.data() + text.size(), o, out.data() + out.size(), -1) != 1 ||
      decoder->Finish(o, out.data() + out.size(), -1) != 0)
    std::abort();
  return static_cast<size_t>(o - out.data());
}

// Encodes units[0, count) into `out` (room enough); returns the bytes written.
inline size_t EncodeAll(CharEncoding& encoding, const std::vector<unsigned short>& units,
                        size_t count, std::string& out) {
  Allocator allocator;
  std::unique_ptr<Transcoder<unsigned short, char>> encoder(
      pipeline::EncodingFactories::FromUTF16(encoding, allocator));
  const unsigned short* in = units.data();
  char* o = &out[0];
  if (encoder->Convert(in, units.data() + count, o, &out[0] + out.size(), -1) != 1 ||
      encoder->Finish(o, &out[0] + out.size(), -1) != 0)
    std::abort();
  return static_cast<size_t>(o - out.data());
}

} // namespace bench_unicode

#endif
