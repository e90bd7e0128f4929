// The text toolkit of the base translator: normalization through the
// Unicode library's pipeline (16-bit source, normalization transform,
// UTF-32 to UTF-16 converter, 16-bit string sink), the logical order of
// Arabic marks, pre- and post-processing, and white-space tokenisation.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "framework/base_translator.h"
#include "normalization_transform.h"
#include "qd_arabic_letters.h"
#include "text_encoding.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Units that every normalization form leaves alone wherever they stand:
// starters without a decomposition that nothing composes with (ASCII and
// the basic Russian letters А to я but Й and й). Latin-1's letters have
// canonical decompositions that recompose to themselves, so they are stable
// under NFC too.
bool StableUnit(unsigned short unit, NormalizationTransform::Form form) {
  if (unit >= 0x0001 && unit <= 0x007F) return true;
  if (unit >= 0x0410 && unit <= 0x044F) {
    return form == NormalizationTransform::NFC ? true : unit != 0x0419 && unit != 0x0439;
  }
  return form == NormalizationTransform::NFC && unit >= 0x00A0 && unit <= 0x00FF;
}

// The Russian letters with a canonical decomposition into a basic letter
// and one mark: й Й ё Ё.
unsigned short RussianBase(unsigned short unit, unsigned short& mark) {
  switch (unit) {
  case 0x0439: mark = 0x0306; return 0x0438;
  case 0x0419: mark = 0x0306; return 0x0418;
  case 0x0451: mark = 0x0308; return 0x0435;
  case 0x0401: mark = 0x0308; return 0x0415;
  default: return 0;
  }
}

// The Latin-1 letter that a vowel and a diaeresis compose to, or 0.
unsigned short WithDiaeresis(unsigned short unit) {
  switch (unit) {
  case 'a': return 0x00E4;
  case 'e': return 0x00EB;
  case 'i': return 0x00EF;
  case 'o': return 0x00F6;
  case 'u': return 0x00FC;
  case 'y': return 0x00FF;
  case 'A': return 0x00C4;
  case 'E': return 0x00CB;
  case 'I': return 0x00CF;
  case 'O': return 0x00D6;
  case 'U': return 0x00DC;
  default: return 0;
  }
}

// The normalization of the first length units when it needs no tables:
// stable units, and besides them й Й ё Ё (decomposed) or a vowel and a
// diaeresis (composed). False when the text needs the full pipeline.
bool NormalizeQuickly(const qd_ustring& text, size_t length, NormalizationTransform::Form form,
                      qd_ustring& out) {
  const bool composing =
      form == NormalizationTransform::NFC || form == NormalizationTransform::NFKC;
  out.clear();
  out.reserve(length + 4);
  for (size_t i = 0; i < length; ++i) {
    const unsigned short unit = text[i];
    if (StableUnit(unit, form)) {
      if (composing && i + 1 < length && text[i + 1] == 0x0308) {
        const unsigned short composed = WithDiaeresis(unit);
        if (composed == 0 || form != NormalizationTransform::NFC) return false;
        out += composed;
        ++i;
        continue;
      }
      out += unit;
      continue;
    }
    unsigned short mark = 0;
    const unsigned short base = composing ? 0 : RussianBase(unit, mark);
    if (base == 0) return false;
    out += base;
    out += mark;
  }
  return true;
}

qd_ustring Normalize(qd_ustring text, NormalizationTransform::Form form) {
  if (text.empty()) return text;
  // The text ends at its first NUL unit, as a NUL-terminated source would.
  size_t length = 0;
  while (length < text.size() && text[length] != 0) ++length;
  // A text of stable units (so without a mark to compose) is in the form
  // already: it is kept as it is, without a copy.
  bool stable = true;
  for (size_t i = 0; stable && i < length; ++i) stable = StableUnit(text[i], form);
  if (stable) {
    text.resize(length);
    return text;
  }
  // Most names need no tables: no pipeline for them.
  qd_ustring quick;
  if (NormalizeQuickly(text, length, form, quick)) return quick;
  StringChar16Source source(text.data(), text.data() + length);
  NormalizationTransform transform(source, form, nullptr);
  Char16EncodingConverter converter(transform, Char32Encoding::UTF32(), Char16Encoding::UTF16());
  StringChar16Sink sink;
  sink.Put(converter);
  sink.Flush();
  return qd_ustring(sink.data(), sink.data() + sink.size());
}

using qd::arabic::kDamma;
using qd::arabic::kFatha;
using qd::arabic::kKasra;
using qd::arabic::kShadda;
using qd::arabic::kSukun;

bool IsVowelMark(unsigned short unit) {
  return unit == kFatha || unit == kDamma || unit == kKasra || unit == kSukun;
}

} // namespace

qd_ustring BaseTranslator::decomposeD(qd_ustring text) {
  return Normalize(std::move(text), NormalizationTransform::NFD);
}

qd_ustring BaseTranslator::decomposeKD(qd_ustring text) {
  return Normalize(std::move(text), NormalizationTransform::NFKD);
}

qd_ustring BaseTranslator::compose(qd_ustring text) {
  return Normalize(std::move(text), NormalizationTransform::NFC);
}

qd_ustring BaseTranslator::orderLogically(qd_ustring text, QD_ISO15924_Code_enum script) {
  if (script != QD_ISO15924_Arab || text.empty()) return text;
  // From the end: a shadda just after a vowel mark swaps with it and keeps
  // moving left over further marks.
  for (size_t i = text.size() - 1; i-- > 0;) {
    if (text[i + 1] == kShadda && IsVowelMark(text[i])) std::swap(text[i], text[i + 1]);
  }
  return text;
}

qd_ustring BaseTranslator::preTranslateProcess(const unsigned short* name) const {
  qd_ustring text = decomposeKD(name != nullptr ? qd_ustring(name) : qd_ustring());
  return orderLogically(std::move(text), source_.getScript());
}

namespace {

// NFC of every run between U+0000 units, the U+0000 units kept: a name read
// whole (framework/whole_name_work.h) may hold them, and normalization
// ends a text at its first.
qd_ustring composeRuns(const qd_ustring& text) {
  const unsigned short kNul = 0;
  if (text.find(kNul) == qd_ustring::npos) return BaseTranslator::compose(text);
  qd_ustring out;
  for (size_t start = 0;;) {
    size_t end = text.find(kNul, start);
    if (end == qd_ustring::npos) end = text.size();
    out += BaseTranslator::compose(text.substr(start, end - start));
    if (end == text.size()) return out;
    out += kNul;
    start = end + 1;
  }
}

} // namespace

void BaseTranslator::postTranslateProcess(
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  for (std::unique_ptr<TranslatorResult>& result : results) {
    const qd_ustring translated =
        orderLogically(composeRuns(result->TranslatedName()), target_.getScript());
    const qd_ustring improved =
        orderLogically(composeRuns(result->ImprovedName()), source_.getScript());
    auto rebuilt = std::make_unique<TranslatorResult>(translated, result->GetOverallConfidence(),
                                                      improved, result->GetImprovementConfidence());
    // The unknown spans were measured on the decomposed name: each offset
    // becomes the composed length of the text before it. Spans lie at
    // token boundaries, where composition does not reach across.
    const size_t* offsets = result->GetUnknownIndices();
    std::vector<size_t> spans;
    for (size_t i = 0; offsets != nullptr && i < result->GetNumIndices(); ++i) {
      const qd_ustring& before = result->TranslatedName();
      const size_t at = std::min(offsets[i], before.size());
      spans.push_back(std::min(composeRuns(before.substr(0, at)).size(), translated.size()));
    }
    rebuilt->setUnknownIndices(offsets != nullptr ? spans.data() : nullptr, spans.size());
    rebuilt->setTokInfo(result->GetTokInfo(), result->GetNumTokInfo());
    result = std::move(rebuilt);
  }
}

void BaseTranslator::WhitespaceTokenize(const qd_ustring& text, std::vector<qd_ustring>& tokens,
                                        std::vector<size_t>& offsets) {
  size_t i = 0;
  const size_t end = qd_us_char_traits::find(text.data(), text.size(), 0) != nullptr
                         ? qd_us_char_traits::length(text.c_str())
                         : text.size();
  while (i < end) {
    while (i < end && IsTokenSeparator(text[i])) ++i;
    if (i == end) break;
    const size_t start = i;
    while (i < end && !IsTokenSeparator(text[i])) ++i;
    tokens.push_back(text.substr(start, i - start));
    offsets.push_back(start);
    offsets.push_back(i);
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
