/*
 * Builds the stage that turns UTF-16 units into code points, either in front of a source or in
 * front of a sink. When the caller asks for lone low surrogates to pass and the encoding is UTF-16
 * itself, the stage gets a converter made for that, and otherwise the encoding's own factory
 * decides. The CarriesEveryUnit overloads look behind an encoding at its implementation and ask a
 * transcoded variant for its answer.
 */
#include "pipeline/units_to_code_points.h"

#include <memory>

#include "converting_stage.h"
#include "pipeline/encoding_factories.h"
#include "transcoded_variant.h"
#include "utf_encodings.h"

namespace pipeline {

namespace {

// Identifiers are compared, as for the pivots elsewhere: the variants of
// UTF-16 build their own stages.
bool is_utf16(const Char16Encoding& e) { return e.GetTextEncodingID() == TextEncodingID::UTF16(); }

} // namespace

bool CarriesEveryUnit(const CharEncoding& out) {
  const CharEncodingImpl* impl = out.GetImplementation();
  // Byte encodings can stand on 16-bit or 32-bit units, so both variant types are tried. A null or
  // different implementation fails both casts and answers false.
  if (const auto* of16 = dynamic_cast<const TranscodedVariant<char, unsigned short>*>(impl))
    return of16->CarriesEveryUnit();
  if (const auto* of32 = dynamic_cast<const TranscodedVariant<char, unsigned int>*>(impl))
    return of32->CarriesEveryUnit();
  return false;
}

bool CarriesEveryUnit(const Char16Encoding& out) {
  const auto* variant = dynamic_cast<const TranscodedVariant<unsigned short, unsigned short>*>(
      out.GetImplementation());
  return variant != nullptr && variant->CarriesEveryUnit();
}

bool CarriesEveryUnit(const Char32Encoding& out) {
  const auto* variant =
      dynamic_cast<const TranscodedVariant<unsigned int, unsigned int>*>(out.GetImplementation());
  return variant != nullptr && variant->CarriesEveryUnit();
}

UTF16ToUTF32Converter* UnitPassingConverter(UnicodeLibAllocator& allocator) {
  return new (allocator) UTF16ToUTF32Converter(true);
}

ToUnicodeSource* UnitsToCodePoints(const Char16Encoding& in, Char16Source& source,
                                   UnicodeLibAllocator& allocator, bool passLoneLow) {
  if (!passLoneLow || !is_utf16(in))
    return EncodingFactories::SourceToUnicode(in, source, allocator);
  // The unique_ptr holds the converter while the stage is allocated and built, so an exception
  // there does not leak it. Releasing it earlier would lose that cover, and not releasing it would
  // delete a converter the stage still uses.
  std::unique_ptr<UTF16ToUTF32Converter> converter(UnitPassingConverter(allocator));
  auto* stage =
      new (allocator) CharSource_16_to_32(source, in, converter.get(), Char32Encoding::UTF32());
  converter.release(); // the stage owns it
  return stage;
}

Char16Sink* UnitsToCodePoints(const Char16Encoding& in, Char32Sink& sink,
                              UnicodeLibAllocator& allocator, bool passLoneLow) {
  if (!passLoneLow || !is_utf16(in)) return EncodingFactories::SinkToUnicode(in, sink, allocator);
  std::unique_ptr<UTF16ToUTF32Converter> converter(UnitPassingConverter(allocator));
  auto* stage =
      new (allocator) CharSink_16_to_32(in, converter.get(), Char32Encoding::UTF32(), sink);
  converter.release(); // the stage owns it
  return stage;
}

} // namespace pipeline
