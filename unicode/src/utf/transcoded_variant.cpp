// The sources, sinks and converters of the variants built on a parent and a
// pair of transcoders. Each factory builds its chain a step at a time and
// holds every object made so far until the next step has succeeded, so a
// step that throws leaves nothing behind; a null answer from the parent
// (an encoding that cannot build that object) gives a null answer here.
#include "transcoded_variant.h"

#include <memory>
#include <type_traits>

#include "composite_transcoder.h"
#include "converting_stage.h"
#include "directed_proxy.h"
#include "pipeline/encoding_factories.h"
#include "pipeline/units_to_code_points.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;

namespace {

// The converting stages between a variant's units and its parent's.
template <class Unit, class ParentUnit>
struct Stages;
// The decoding stages go from the variant's units to the parent's, here 8 to 16 bits, and the
// encoding stages go back.
template <>
struct Stages<char, unsigned short> {
  using DecodingSource = CharSource_8_to_16;
  using EncodingSource = CharSource_16_to_8;
  using DecodingSink = CharSink_8_to_16;
  using EncodingSink = CharSink_16_to_8;
};
template <>
struct Stages<char, unsigned int> {
  using DecodingSource = CharSource_8_to_32;
  using EncodingSource = CharSource_32_to_8;
  using DecodingSink = CharSink_8_to_32;
  using EncodingSink = CharSink_32_to_8;
};
// With equal widths both directions use the same class; only the encodings and the transcoder
// passed to it tell decoding from encoding.
template <>
struct Stages<unsigned short, unsigned short> {
  using DecodingSource = CharSource_16_to_16;
  using EncodingSource = CharSource_16_to_16;
  using DecodingSink = CharSink_16_to_16;
  using EncodingSink = CharSink_16_to_16;
};
template <>
struct Stages<unsigned int, unsigned int> {
  using DecodingSource = CharSource_32_to_32;
  using EncodingSource = CharSource_32_to_32;
  using DecodingSink = CharSink_32_to_32;
  using EncodingSink = CharSink_32_to_32;
};

// The proxies that own a chain of the variant's units.
template <class Unit>
struct Proxies;
// Chosen by the variant's unit, since the caller reads or writes that end of the chain. The ends
// that carry code points have a fixed type and need no entry here.
template <>
struct Proxies<char> {
  using Source = DirectedCharProxySource;
  using Sink = DirectedCharProxySink;
};
template <>
struct Proxies<unsigned short> {
  using Source = DirectedChar16ProxySource;
  using Sink = DirectedChar16ProxySink;
};
template <>
struct Proxies<unsigned int> {
  using Source = DirectedChar32ProxySource;
  using Sink = DirectedChar32ProxySink;
};

// The pivots convert nothing to their own form (their converters to it are
// null): identifiers are compared, as the pivots' accessors must not be
// called while encodings are being built.
bool is_utf16(const TextEncoding& e) { return e.GetTextEncodingID() == TextEncodingID::UTF16(); }
// Asked only where the parent's units are 32 bits wide.
bool is_utf32(const TextEncoding& e) { return e.GetTextEncodingID() == TextEncodingID::UTF32(); }

template <class In, class Mid, class Out>
Transcoder<In, Out>* chain(std::unique_ptr<Transcoder<In, Mid>> first,
                           std::unique_ptr<Transcoder<Mid, Out>> second,
                           UnicodeLibAllocator& allocator) {
  if (first == nullptr || second == nullptr) return nullptr;
  // The composite is built from borrowed pointers, so if the allocation throws, both halves are
  // still freed by their unique_ptrs.
  auto* both = new (allocator) CompositeOf<In, Mid, Out>(first.get(), second.get());
  first.release(); // the chain owns both now
  second.release();
  return both;
}

} // namespace

// The parent is kept by address and not owned, so it must outlive the variant. carriesEveryUnit
// only matters where the parent's units meet code points or UTF-16; the factories below pass it on
// or use it to pick a converter.
template <class Unit, class ParentUnit>
TranscodedVariant<Unit, ParentUnit>::TranscodedVariant(const ParentEncoding& parent,
                                                       const EncodingVariation& variation,
                                                       const char** names, const char* mimeName,
                                                       bool carriesEveryUnit)
    : transcoded_variant::Kind<Unit>::Impl(parent, variation, names, mimeName, 0),
      base_(&parent),
      carriesEveryUnit_(carriesEveryUnit) {}

template <class Unit, class ParentUnit>
TranscodedVariant<Unit, ParentUnit>::~TranscodedVariant() = default;

// Reading pulls units from source through the stage, which decodes them to the parent's units, and
// then through the parent's source, which gives code points.
template <class Unit, class ParentUnit>
ToUnicodeSource* TranscodedVariant<Unit, ParentUnit>::CreateCharSourceToUnicode(
    Source& source, UnicodeLibAllocator& allocator) const {
  using Stage = typename Stages<Unit, ParentUnit>::DecodingSource;
  std::unique_ptr<Decoder> decoder(CreateDecoder(allocator));
  // The stage gets a plain pointer, and the decoder is released only once the stage exists;
  // released earlier, it would leak if this allocation threw.
  std::unique_ptr<Stage> stage(new (allocator) Stage(source, *this, decoder.get(), *base_));
  decoder.release(); // the stage owns it
  // Declared after the stage it reads from, so on a throw it is destroyed first.
  std::unique_ptr<ToUnicodeSource> parent;
  if constexpr (std::is_same_v<ParentUnit, unsigned short>)
    parent.reset(pipeline::UnitsToCodePoints(*base_, *stage, allocator, carriesEveryUnit_));
  else
    parent.reset(EncodingFactories::SourceToUnicode(*base_, *stage, allocator));
  // The stage is still held here, so returning null deletes it together with its decoder.
  if (parent == nullptr) return nullptr;
  auto* proxy = new (allocator) ToUnicodeProxySource(*this, parent.get());
  proxy->DeleteFirst(parent.release());
  proxy->DeleteSecond(stage.release());
  return proxy;
}

// The reverse path: the parent's source turns code points into the parent's units, and the stage
// encodes those into the variant's.
template <class Unit, class ParentUnit>
typename TranscodedVariant<Unit, ParentUnit>::Source*
TranscodedVariant<Unit, ParentUnit>::CreateCharSourceFromUnicode(
    Char32Source& source, UnicodeLibAllocator& allocator) const {
  using Stage = typename Stages<Unit, ParentUnit>::EncodingSource;
  using ParentSource = typename transcoded_variant::Kind<ParentUnit>::Source;
  std::unique_ptr<ParentSource> parent(
      EncodingFactories::SourceFromUnicode(*base_, source, allocator));
  // Has to come before the stage is made, because the stage takes a reference to *parent.
  if (parent == nullptr) return nullptr;
  std::unique_ptr<Encoder> encoder(CreateEncoder(allocator));
  std::unique_ptr<Stage> stage(new (allocator) Stage(*parent, *base_, encoder.get(), *this));
  encoder.release();
  // The stage is the end that the caller reads, so it is passed first; then come the two objects
  // that the proxy owns from here on. They are released only after its construction has succeeded.
  auto* proxy =
      new (allocator) typename Proxies<Unit>::Source(stage.get(), stage.get(), parent.get());
  stage.release();
  parent.release();
  return proxy;
}

template <class Unit, class ParentUnit>
typename TranscodedVariant<Unit, ParentUnit>::Sink*
TranscodedVariant<Unit, ParentUnit>::CreateCharSinkToUnicode(Char32Sink& sink,
                                                             UnicodeLibAllocator& allocator) const {
  using Stage = typename Stages<Unit, ParentUnit>::DecodingSink;
  using ParentSink = typename transcoded_variant::Kind<ParentUnit>::Sink;
  // A sink chain is built from its far end: the stage writes into the parent's sink, so that sink
  // must exist first.
  std::unique_ptr<ParentSink> parent;
  if constexpr (std::is_same_v<ParentUnit, unsigned short>)
    parent.reset(pipeline::UnitsToCodePoints(*base_, sink, allocator, carriesEveryUnit_));
  else
    parent.reset(EncodingFactories::SinkToUnicode(*base_, sink, allocator));
  if (parent == nullptr) return nullptr;
  std::unique_ptr<Decoder> decoder(CreateDecoder(allocator));
  // Declared after the parent's sink, so on a throw it is flushed first.
  std::unique_ptr<Stage> stage(new (allocator) Stage(*this, decoder.get(), *base_, *parent));
  decoder.release();
  // The caller writes the variant's units to the stage, which passes the parent's units on to the
  // parent's sink.
  auto* proxy =
      new (allocator) typename Proxies<Unit>::Sink(stage.get(), stage.get(), parent.get());
  stage.release();
  parent.release();
  return proxy;
}

// Code points enter the parent's sink, which writes its units to the stage, and the stage encodes
// them into sink. Here the stage is the far end, so it is made before the parent.
template <class Unit, class ParentUnit>
Char32Sink* TranscodedVariant<Unit, ParentUnit>::CreateCharSinkFromUnicode(
    Sink& sink, UnicodeLibAllocator& allocator) const {
  using Stage = typename Stages<Unit, ParentUnit>::EncodingSink;
  std::unique_ptr<Encoder> encoder(CreateEncoder(allocator));
  std::unique_ptr<Stage> stage(new (allocator) Stage(*base_, encoder.get(), *this, sink));
  encoder.release();
  // Declared last and so destroyed first, while the stage it writes to still exists.
  std::unique_ptr<Char32Sink> parent(EncodingFactories::SinkFromUnicode(*base_, *stage, allocator));
  if (parent == nullptr) return nullptr;
  // The roles are swapped against the sink above: the parent's sink is the end the caller writes
  // to, and the stage comes behind it.
  auto* proxy = new (allocator) DirectedChar32ProxySink(parent.get(), parent.get(), stage.get());
  parent.release();
  stage.release();
  return proxy;
}

template <class Unit, class ParentUnit>
Transcoder<Unit, unsigned int>* TranscodedVariant<Unit, ParentUnit>::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<Unit, ParentUnit>> decoder(CreateDecoder(allocator));
  // The decoder already gives UTF-32 here. The test must be made at compile time, because with a
  // 16-bit parent the decoder has another type and could not be returned.
  if constexpr (std::is_same_v<ParentUnit, unsigned int>)
    if (is_utf32(*base_)) return decoder.release();
  std::unique_ptr<Transcoder<ParentUnit, unsigned int>> parent;
  // A variant that carries every unit does not use the converter of UTF-16 itself but the
  // pipeline's; in all other cases parent stays null and the next step asks the parent.
  if constexpr (std::is_same_v<ParentUnit, unsigned short>)
    if (carriesEveryUnit_ && is_utf16(*base_))
      parent.reset(pipeline::UnitPassingConverter(allocator));
  if (parent == nullptr) parent.reset(EncodingFactories::ToUTF32(*base_, allocator));
  return chain(std::move(decoder), std::move(parent), allocator);
}

template <class Unit, class ParentUnit>
Transcoder<unsigned int, Unit>* TranscodedVariant<Unit, ParentUnit>::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<ParentUnit, Unit>> encoder(CreateEncoder(allocator));
  if constexpr (std::is_same_v<ParentUnit, unsigned int>)
    if (is_utf32(*base_)) return encoder.release();
  std::unique_ptr<Transcoder<unsigned int, ParentUnit>> parent(
      EncodingFactories::FromUTF32(*base_, allocator));
  // In this direction the parent's converter runs first and the flag plays no part.
  return chain(std::move(parent), std::move(encoder), allocator);
}

template <class Unit, class ParentUnit>
Transcoder<Unit, unsigned short>* TranscodedVariant<Unit, ParentUnit>::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<Unit, ParentUnit>> decoder(CreateDecoder(allocator));
  // Without this return a UTF-16 parent would answer null for its converter to itself, and the
  // chain would fail.
  if constexpr (std::is_same_v<ParentUnit, unsigned short>)
    if (is_utf16(*base_)) return decoder.release();
  std::unique_ptr<Transcoder<ParentUnit, unsigned short>> parent(
      EncodingFactories::ToUTF16(*base_, allocator));
  return chain(std::move(decoder), std::move(parent), allocator);
}

template <class Unit, class ParentUnit>
Transcoder<unsigned short, Unit>* TranscodedVariant<Unit, ParentUnit>::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  std::unique_ptr<Transcoder<ParentUnit, Unit>> encoder(CreateEncoder(allocator));
  if constexpr (std::is_same_v<ParentUnit, unsigned short>)
    if (is_utf16(*base_)) return encoder.release();
  std::unique_ptr<Transcoder<unsigned short, ParentUnit>> parent;
  // The counterpart of the choice in CreateConverterToUTF32: here the units meet UTF-16 on the
  // input side of a UTF-32 parent.
  if constexpr (std::is_same_v<ParentUnit, unsigned int>)
    if (carriesEveryUnit_ && is_utf32(*base_))
      parent.reset(pipeline::UnitPassingConverter(allocator));
  if (parent == nullptr) parent.reset(EncodingFactories::FromUTF16(*base_, allocator));
  return chain(std::move(parent), std::move(encoder), allocator);
}

// The member definitions are in this source file, so other files can link only against the pairs
// instantiated here. A new pair needs a line here and a specialization of Stages, and one of
// Proxies if its unit is new.
template class TranscodedVariant<char, unsigned short>;
template class TranscodedVariant<char, unsigned int>;
template class TranscodedVariant<unsigned short, unsigned short>;
template class TranscodedVariant<unsigned int, unsigned int>;
