// The converting stages that keep the unit width: 16-bit units to 16-bit
// units and code points to code points, as the byte-order-mark forms use to
// add or drop a leading mark. Their converters never meet a problem worth
// reporting, so nothing is raised: whatever a converter steps over is
// dropped and conversion goes on.
#include "converting_stage.h"
#include "text_encoding.h"

CharSource_16_to_16::CharSource_16_to_16(Char16Source& source, const Char16Encoding& inputEncoding,
                                         BlockConverter_16_to_16* converter,
                                         const Char16Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

bool CharSource_16_to_16::RaiseProblem(int, const unsigned short*, const unsigned short*,
                                       const unsigned short*, const unsigned short*,
                                       const unsigned short*) {
  return false;
}

CharSource_32_to_32::CharSource_32_to_32(Char32Source& source, const Char32Encoding& inputEncoding,
                                         BlockConverter_32_to_32* converter,
                                         const Char32Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

const TextEncoding* CharSource_32_to_32::ActualInputEncoding() const { return &InputEncoding(); }

bool CharSource_32_to_32::RaiseProblem(int, const unsigned int*, const unsigned int*,
                                       const unsigned int*, const unsigned int*,
                                       const unsigned int*) {
  return false;
}

// ---------------------------------------------------------------------------

CharSink_16_to_16::CharSink_16_to_16(const Char16Encoding& inputEncoding,
                                     BlockConverter_16_to_16* converter,
                                     const Char16Encoding& outputEncoding, Char16Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

CharSink_16_to_16::~CharSink_16_to_16() { Close(); }

bool CharSink_16_to_16::RaiseProblem(int, const unsigned short*, const unsigned short*,
                                     const unsigned short*, const unsigned short*,
                                     const unsigned short*) {
  return false;
}

CharSink_32_to_32::CharSink_32_to_32(const Char32Encoding& inputEncoding,
                                     BlockConverter_32_to_32* converter,
                                     const Char32Encoding& outputEncoding, Char32Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

CharSink_32_to_32::~CharSink_32_to_32() { Close(); }

bool CharSink_32_to_32::RaiseProblem(int, const unsigned int*, const unsigned int*,
                                     const unsigned int*, const unsigned int*,
                                     const unsigned int*) {
  return false;
}
