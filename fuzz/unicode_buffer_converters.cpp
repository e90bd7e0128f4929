// The buffer converters between byte forms of Unicode, on arbitrary bytes:
// the input given in pieces into small output buffers, each full output
// retried with fresh room, must give what the whole input gives in one
// call, with the same result and count of substitutes; positions stay in
// bounds and a full output is reported only without room for the next
// output.
//
// Input: one byte choosing the pair of forms, one of sizes (piece step,
// output room), then the bytes.
#include <algorithm>
#include <vector>

#include "buffer_converters.h"
#include "fuzz_input.h"
#include "text_encoding.h"

namespace {

const CharEncoding& Form(int index) {
  static const CharEncoding* forms[] = {
      &CharEncoding::UTF8(),
      &CharEncoding::Unicode20UTF7(),
      &CharEncoding::Unicode11UTF7(),
      &CharEncoding::Unicode20UTF8EBCDIC(),
      &CharEncoding::Unicode11UTF8EBCDIC(),
      &CharEncoding::Unicode20Java(),
      &CharEncoding::Unicode11Java(),
      &CharEncoding::Unicode11UTF8(),
      &CharEncoding::Unicode20ByteStream(),
      &CharEncoding::UTF32BigEndian(),
      &CharEncoding::Unicode11BigEndian(),
      &CharEncoding::Unicode20BigEndian(),
  };
  return *forms[index % (sizeof forms / sizeof forms[0])];
}

struct Run {
  std::vector<char> out;
  BufferConverterResult result;
  unsigned int substitutions;
};

Run Convert(const CharEncoding& from, const CharEncoding& to, const std::vector<char>& in,
            size_t step, size_t room) {
  CharToCharBufferConverter c;
  Run run{{}, ConverterNotInitialized, 0};
  if (!c.Initialize(from, to)) return run;
  std::vector<char> buffer(room);
  const char* p = in.data();
  const char* const end = in.data() + in.size();
  for (int calls = 0;; ++calls) {
    QD_FUZZ_CHECK(calls < 1000000);
    const char* pieceEnd = p + std::min(step, static_cast<size_t>(end - p));
    char* o = buffer.data();
    const char* before = p;
    BufferConverterResult r = c.Convert(p, pieceEnd, o, buffer.data() + room, pieceEnd == end);
    QD_FUZZ_CHECK(p >= before && p <= pieceEnd);
    QD_FUZZ_CHECK(o >= buffer.data() && o <= buffer.data() + room);
    run.out.insert(run.out.end(), buffer.data(), o);
    run.result = r;
    if (r == OutputBufferFull) {
      // No form writes more than 8 bytes for one step.
      QD_FUZZ_CHECK(room < 8 || p != before || o != buffer.data());
      continue;
    }
    if (r == NeedMoreInput) {
      QD_FUZZ_CHECK(p == pieceEnd);
      continue;
    }
    break;
  }
  QD_FUZZ_CHECK(run.result == ConversionDone || run.result == ConversionDoneWithSubstitutions);
  run.substitutions = c.Substitutions();
  QD_FUZZ_CHECK((run.result == ConversionDone) == (run.substitutions == 0));
  return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t pair = in.Byte();
  const uint8_t sizes = in.Byte();
  const size_t step = 1 + (sizes & 15);
  const size_t room = 8 + (sizes >> 4);
  std::vector<uint8_t> bytes = in.RestBytes();
  std::vector<char> chars(bytes.begin(), bytes.end());
  const CharEncoding& from = Form(pair & 15);
  const CharEncoding& to = Form(pair >> 4);
  Run whole = Convert(from, to, chars, chars.size() + 1, chars.size() * 16 + 16);
  Run pieces = Convert(from, to, chars, step, room);
  QD_FUZZ_CHECK(whole.out == pieces.out);
  QD_FUZZ_CHECK(whole.result == pieces.result);
  QD_FUZZ_CHECK(whole.substitutions == pieces.substitutions);
  return 0;
}
