// The converters of the range encodings: one fixed-length code at a time.
#ifndef QD_UNICODE_TABLES_RANGE_CONVERTERS_H
#define QD_UNICODE_TABLES_RANGE_CONVERTERS_H

#include "block_converter.h"
#include "range_encoding.h"

// Keeps nothing between calls: an incomplete code stays in the caller's input, so Finish has
// nothing to write and Reset nothing to clear.
class RangeToUnicode : public BlockConverter_8_to_32 {
 public:
  explicit RangeToUnicode(const RangeSpec& spec) : spec_(spec) {}
  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long limit) override;
  int Finish(unsigned int*&, const unsigned int*, long) override { return 0; }
  void Reset() override {}

 private:
  // Held by reference, so the specification must outlive the converter.
  const RangeSpec& spec_;
};

class RangeFromUnicode : public BlockConverter_32_to_8 {
 public:
  explicit RangeFromUnicode(const RangeSpec& spec) : spec_(spec) {}
  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override {
    // Here the cursor moves past an unmapped code point, so a caller that goes on resumes with the
    // next one.
    return Run(in, inEnd, out, outEnd, limit, false);
  }
  // Leaves the cursor on a code point of no range.
  int ConvertNew(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
                 long limit) override {
    return Run(in, inEnd, out, outEnd, limit, true);
  }
  int Finish(char*&, const char*, long) override { return 0; }

 private:
  // The two public forms differ only in `rewind`, which matters solely when a code point has no
  // mapping.
  int Run(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
          long limit, bool rewind);

  const RangeSpec& spec_;
};

#endif
