// Kana into romaji: the transform read directly, or through the converter
// pipeline for text with U+0000 or surrogates.
#include "name_translators/ja_romaji.h"

#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "kana_to_romaji_transform.h"
#include "text_encoding.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

template <class Transform>
qd_ustring ThroughPipeline(const qd_ustring& kana) {
  StringChar16Source source(kana.data(), kana.data() + kana.size());
  Transform romaji(source, nullptr);
  CharEncodingConverter bytes(romaji, Char32Encoding::UTF32(), CharEncoding::UTF16());
  StringChar16Sink collected;
  CharEncodingConverterSink decoder(CharEncoding::UTF16(), Char16Encoding::UTF16(), collected);
  decoder.Put(bytes);
  decoder.Flush();
  return qd_ustring(collected.c_str());
}

template <class Transform>
qd_ustring Direct(const qd_ustring& kana) {
  // Names are short: their code points fit on the stack.
  unsigned int local[64];
  std::vector<unsigned int> heap;
  unsigned int* points = local;
  if (kana.size() > sizeof local / sizeof local[0]) {
    heap.resize(kana.size());
    points = heap.data();
  }
  for (size_t i = 0; i < kana.size(); ++i) points[i] = kana[i];
  BufferChar32Source source(points, points + kana.size());
  Transform romaji(source, nullptr);
  qd_ustring out;
  out.reserve(kana.size() * 3);
  const unsigned int* begin = nullptr;
  const unsigned int* end = nullptr;
  while (romaji.GetBuffer(begin, end)) {
    for (const unsigned int* p = begin; p < end; ++p)
      out.push_back(static_cast<unsigned short>(*p));
    romaji.DoneWith(end);
  }
  return out;
}

// Whether the direct road applies: no U+0000 (where the pipeline's text
// ends), no surrogate (which the converters may rewrite), and no U+FFFE or
// U+FEFF (which the pipeline's byte decoder takes for a byte-order mark).
bool DirectFits(const qd_ustring& kana) {
  for (unsigned short unit : kana)
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF) || unit == 0xFFFE || unit == 0xFEFF)
      return false;
  return true;
}

} // namespace

qd_ustring jaRomajiThroughPipeline(const qd_ustring& kana, bool hepburn) {
  return hepburn ? ThroughPipeline<KanaToHebonRomajiTransform>(kana)
                 : ThroughPipeline<KanaToKunreiRomajiTransform>(kana);
}

qd_ustring jaRomaji(const qd_ustring& kana, bool hepburn) {
  if (!DirectFits(kana)) return jaRomajiThroughPipeline(kana, hepburn);
  return hepburn ? Direct<KanaToHebonRomajiTransform>(kana)
                 : Direct<KanaToKunreiRomajiTransform>(kana);
}

} // namespace internal
} // namespace kyt
} // namespace qd
