/*
 * Converts between Unicode and fixed-length codes whose mappings are plain runs, by arithmetic
 * instead of tables. Each code gets a linear number, a mixed-radix value of its bytes, and each
 * map pairs a run of these numbers with a run of code points. The RangeSpec constructor must
 * therefore fill in the linear bounds of the maps before any lookup. The converters and the
 * detector are loops over RangeSpec::ToUnicode and FromUnicode that hold a reference to the
 * specification.
 */
#include "range_encoding.h"

#include <vector>

#include "tables/range_converters.h"

// --- the specification -------------------------------------------------------

RangeMap::RangeMap(unsigned int firstCodePoint_, unsigned int lastCodePoint_,
                   unsigned int firstCode_, unsigned int lastCode_)
    : firstCodePoint(firstCodePoint_),
      lastCodePoint(lastCodePoint_),
      firstCode(firstCode_),
      lastCode(lastCode_) {}

// The byte specifications include one closing entry, so 5 of them describe a four-byte code. Its
// width multiplies the last byte in Linear, but LegacyFromLinear never divides by it, so turning a
// number back into bytes relies on that width being 1. The caller's map array is written to and
// kept, not copied.
RangeSpec::RangeSpec(unsigned char byteSpecCount, const ByteSpec* byteSpecs, unsigned char mapCount,
                     RangeMap* maps)
    : byteCount_(static_cast<unsigned char>(byteSpecCount - 1)),
      byteSpecs_(byteSpecs),
      mapCount_(mapCount),
      maps_(maps) {
  for (unsigned int i = 0; i < mapCount; ++i) {
    maps[i].firstLinear = Linear(*this, maps[i].firstCode);
    maps[i].lastLinear = Linear(*this, maps[i].lastCode);
  }
}

// r = (r + b(k)) * w(k+1): the raw byte values, so that differences of
// linear numbers count the codes between.
unsigned int RangeSpec::Linear(const RangeSpec& spec, const unsigned char* bytes) {
  // Take a two-byte code whose second byte runs from 0x30 to 0x39, width 10, with closing width 1.
  // The bytes 81 30 give (0 + 129) * 10 = 1290, then (1290 + 48) * 1 = 1338. The bytes 82 30 give
  // 1348, ten codes further on.
  unsigned int r = 0;
  for (unsigned int k = 0; k < spec.byteCount_; ++k)
    r = (r + bytes[k]) * spec.byteSpecs_[k + 1].Width();
  return r;
}

unsigned int RangeSpec::Linear(const RangeSpec& spec, unsigned int packedCode) {
  // The first byte of a code is the most significant: with two bytes per code, 0x8130 is read as
  // 81 30. A code can have four bytes at most.
  unsigned char bytes[4] = {
      static_cast<unsigned char>(packedCode >> 24), static_cast<unsigned char>(packedCode >> 16),
      static_cast<unsigned char>(packedCode >> 8), static_cast<unsigned char>(packedCode)};
  // Fewer than four bytes per code: the low ones are the code.
  return Linear(spec, bytes + (4 - spec.byteCount_));
}

// The number of the lowest code. It is not 0, because Linear adds raw byte values without
// subtracting their low bounds.
unsigned int RangeSpec::LinearBase() const {
  unsigned char lows[4] = {};
  for (unsigned int k = 0; k < byteCount_; ++k) lows[k] = byteSpecs_[k].low;
  return Linear(*this, lows);
}

bool RangeSpec::CouldBegin(const unsigned char* bytes, unsigned long count) const {
  // Also accepts a prefix: with fewer bytes than a full code only those present are tested, and
  // with none the answer is true.
  for (unsigned long k = 0; k < count && k < byteCount_; ++k)
    if (!byteSpecs_[k].Allows(bytes[k])) return false;
  return true;
}

bool RangeSpec::ToUnicode(const unsigned char* bytes, unsigned int& codePoint) const {
  // A byte outside its bounds would take the number of another code.
  if (!CouldBegin(bytes, byteCount_)) return false;
  // In the example at Linear, 81 3A would come to 1290 + 58 = 1348, which is the number of 82 30;
  // the bounds test above rules that out.
  unsigned int linear = Linear(*this, bytes);
  // When maps overlap, the first one that holds the number wins. On failure codePoint is left
  // unwritten.
  for (unsigned int i = 0; i < mapCount_; ++i) {
    const RangeMap& m = maps_[i];
    if (m.firstLinear <= linear && linear <= m.lastLinear) {
      codePoint = linear - m.firstLinear + m.firstCodePoint;
      return true;
    }
  }
  return false;
}

void RangeSpec::LegacyFromLinear(unsigned int linear, unsigned char* bytes) const {
  // Peels off the digits from the last byte to the first. With lowest code 81 30, number 1348
  // gives offset 10; 10 % 10 = 0 makes the second byte 0x30, and the quotient 1 makes the first
  // 0x82.
  unsigned int offset = linear - LinearBase();
  for (unsigned int k = byteCount_ - 1u; k >= 1; --k) {
    unsigned int w = byteSpecs_[k].Width();
    bytes[k] = static_cast<unsigned char>(byteSpecs_[k].low + offset % w);
    offset /= w;
  }
  // The first byte takes the whole remaining quotient without a modulo, so the number must belong
  // to a code within bounds.
  bytes[0] = static_cast<unsigned char>(byteSpecs_[0].low + offset);
}

bool RangeSpec::FromUnicode(unsigned int codePoint, unsigned char* bytes) const {
  for (unsigned int i = 0; i < mapCount_; ++i) {
    const RangeMap& m = maps_[i];
    if (m.firstCodePoint <= codePoint && codePoint <= m.lastCodePoint) {
      // Only the code point bounds are tested; lastLinear is not consulted, so a map's two runs
      // must be equally long.
      LegacyFromLinear(codePoint - m.firstCodePoint + m.firstLinear, bytes);
      return true;
    }
  }
  return false;
}

// --- the converters ------------------------------------------------------------

int RangeToUnicode::Convert(const char*& in, const char* inEnd, unsigned int*& out,
                            const unsigned int* outEnd, long) {
  const unsigned long n = spec_.ByteCount();
  for (;;) {
    // The input is tested before the output, so a call that uses up both returns 1, not 2.
    if (in >= inEnd) return 1;
    if (out >= outEnd) return 2;
    // A partial code is left unread, and the caller must present it again together with its
    // remaining bytes.
    if (static_cast<unsigned long>(inEnd - in) < n) return 1;
    unsigned char code[4];
    for (unsigned long k = 0; k < n; ++k) code[k] = static_cast<unsigned char>(in[k]);
    unsigned int c;
    if (!spec_.ToUnicode(code, c)) return 4; // the cursor stays on the code
    in += n;
    *out++ = c;
  }
}

// A surrogate is in no range and so, like any unmapped code point, is
// reported rather than dropped.
int RangeFromUnicode::Run(const unsigned int*& in, const unsigned int* inEnd, char*& out,
                          const char* outEnd, long limit, bool rewind) {
  const long n = spec_.ByteCount();
  for (;;) {
    if (in >= inEnd) return 1;
    // Room for a whole code is required up front, so a code is never written in part.
    if (outEnd - out < n) return 2;
    // A negative limit means no limit. With limit 6 and four-byte codes, the first code leaves 2
    // and the second returns 7 with the cursor still on its code point.
    if (limit >= 0) {
      if (limit < n) return 7;
      limit -= n;
    }
    unsigned char code[4];
    if (!spec_.FromUnicode(*in, code)) {
      if (!rewind) ++in;
      return 5;
    }
    ++in;
    for (long k = 0; k < n; ++k) *out++ = static_cast<char>(code[k]);
  }
}

// --- the encoding ------------------------------------------------------------------

RangeEncoding::RangeEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                             const char* mimeName, unsigned int codePage, const RangeSpec& spec,
                             bool basedOnASCII, void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      basedOnASCII_(basedOnASCII),
      spec_(&spec) {
  // The mapping is computed from the specification, so there is no table to wait for.
  set_is_loaded(true);
}

CharEncodingDetector* RangeEncoding::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  return new (allocator) RangeDetector(*this, *spec_);
}
Transcoder<char, unsigned int>* RangeEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) RangeToUnicode(*spec_);
}
Transcoder<unsigned int, char>* RangeEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) RangeFromUnicode(*spec_);
}
Transcoder<char, unsigned short>* RangeEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator&) const {
  // This encoding converts through UTF-32 only, and callers must expect null here.
  return nullptr;
}
Transcoder<unsigned short, char>* RangeEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}

// --- the detector ------------------------------------------------------------------

RangeDetector::RangeDetector(const CharEncoding& encoding, const RangeSpec& spec)
    : CharEncodingDetector(encoding, 0, 0), spec_(spec) {}

void RangeDetector::Scan(const char* begin, const char* newData, const char* end) {
  ScanNew(begin, newData, end);
}

// Stops at the first failure, which costs one point however much text follows. The result points
// past an undecodable code but at the start of an incomplete one. Empty input costs a point too.
const char* RangeDetector::ScanNew(const char*, const char* current, const char* end) {
  if (current >= end) {
    --score_;
    return current;
  }
  const long n = spec_.ByteCount();
  while (current < end) {
    if (end - current < n) {
      --score_;
      return current;
    }
    unsigned int c;
    bool ok = spec_.ToUnicode(reinterpret_cast<const unsigned char*>(current), c);
    // Advanced before the test, so that the position returned for a bad code lies behind it.
    current += n;
    if (!ok) {
      --score_;
      return current;
    }
  }
  return end;
}

void RangeDetector::TieBreak(const char* begin, const char* from, const char* end,
                             unsigned char level, LanguageDetector* languageDetector) {
  bool success;
  TieBreakNew(begin, from, end, level, languageDetector, success);
}

const char* RangeDetector::TieBreakNew(const char*, const char* current, const char* end,
                                       unsigned char level, LanguageDetector* languageDetector,
                                       bool& success) {
  success = true;
  if (current == end) {
    success = false;
    return current;
  }
  const long n = spec_.ByteCount();
  std::vector<unsigned int> chars;
  // Trails the loop by one code: after three good four-byte codes it is current + 8, the start of
  // the third.
  const char* last = current;
  for (const char* p = current; p < end; p += n) {
    unsigned int c;
    if (end - p < n || !spec_.ToUnicode(reinterpret_cast<const unsigned char*>(p), c)) {
      success = false;
      break;
    }
    chars.push_back(c);
    last = p;
  }
  // Runs after a failure as well, with the characters decoded before it.
  WeighDecodedText(chars.data(), chars.size(), level, languageDetector);
  return last;
}
