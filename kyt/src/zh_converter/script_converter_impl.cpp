#include "zh_converter/script_converter_impl.h"

#include "qd_xcharprops.h"
#include "zh_converter/code_point_conversion.h"

#include <cstdint>

namespace qd::kyt::internal {

bool x_KeepsItsPlace(unsigned short unit) {
  return qd_xCtype_cntrl(unit) || qd_xAnySeparator(unit);
}

namespace {

// Points a view at a buffer. (Assigning a QD_Char16Buf copies units into the
// buffer it already views instead.)
void View(QD_Char16Buf& view, unsigned short* buffer, unsigned length) {
  view.buffer = buffer;
  view.length = length;
}

// The units of a source word that keep their place in an aligned copy.
// The character properties behind it are looked up once per unit value,
// into a bit table: the copy asks for every unit of every word.
class PlaceKeepers {
 public:
  PlaceKeepers() {
    for (uint32_t u = 0; u < 0x10000; ++u)
      if (x_KeepsItsPlace(static_cast<unsigned short>(u))) bits_[u >> 6] |= uint64_t{1} << (u & 63);
  }
  bool Has(unsigned short unit) const { return (bits_[unit >> 6] >> (unit & 63)) & 1; }

 private:
  uint64_t bits_[0x10000 / 64] = {};
};

bool KeepsItsPlace(unsigned short unit) {
  static const PlaceKeepers keepers;
  return keepers.Has(unit);
}

// Whether two unit ranges share memory (compared as addresses, which is
// well defined for unrelated arrays).
bool Overlap(const unsigned short* a, size_t na, const unsigned short* b, size_t nb) {
  const auto a0 = reinterpret_cast<uintptr_t>(a), b0 = reinterpret_cast<uintptr_t>(b);
  const uintptr_t a1 = a0 + na * 2, b1 = b0 + nb * 2;
  if (a0 == b0) return true;
  return a0 < b1 && b0 < a1;
}

} // namespace

x_ChineseScriptConverter::x_ChineseScriptConverter(QD_Q7Q_Coordinator& coordinator)
    : coordinatorValid_(coordinator.IsValid()),
      simplified_(coordinator.GetSimplifiedDictionary()),
      traditional_(coordinator.GetTraditionalDictionary()),
      options_(coordinator.GetInstanceOptions()) {
  if (QD_WUX_Coordinator* analyzerCoordinator = coordinator.GetAnalyzerCoordinator())
    analyzer_ = std::make_unique<QD_ChineseMorphologicalAnalyzer>(*analyzerCoordinator);
  table_ = QD_Q7Q_DetermineCodePointMap(options_.sourceScript, options_.destinationScript);
  View(token_.token, tokenArea_, kTokenCapacity);
}

const QD_MappingDictionary* x_ChineseScriptConverter::SourceDictionary() const {
  // Scripts 2 and 4 have no option text but are traditional scripts too.
  const uint32_t script = options_.sourceScript;
  if (script == 1) return simplified_;
  if (script >= 2 && script <= 4) return traditional_;
  return nullptr;
}

bool x_ChineseScriptConverter::IsValid() const {
  if (!table_) return false;
  if (options_.conversionLevel < 2) return true;
  return SourceDictionary() && analyzer_ && analyzer_->IsValid();
}

int x_ChineseScriptConverter::Readiness(bool needsAnalyzer) const {
  if (!coordinatorValid_) return -1;
  const uint32_t level = options_.conversionLevel;
  if (level < 1 || level > 3) return -3;
  if (level >= 2 && needsAnalyzer && !(analyzer_ && analyzer_->IsValid())) return -1;
  if (ScriptsEqual()) return 1;
  if (!table_) return -1;
  if (level >= 2 && !SourceDictionary()) return -1;
  return 1;
}

void x_ChineseScriptConverter::SetOptions(const QD_Q7Q_InstanceOptions& options) {
  options_ = options;
  table_ = QD_Q7Q_DetermineCodePointMap(options_.sourceScript, options_.destinationScript);
}

// Whole buffer.

int x_ChineseScriptConverter::ConvertBuffer(const QD_Char16Buf& input, QD_Char16Buf& output) {
  if (!coordinatorValid_) return -1;
  if (!input.buffer || !output.buffer || output.length < input.length ||
      Overlap(input.buffer, input.length, output.buffer, output.length))
    return -51;
  if (ScriptsEqual()) {
    for (unsigned i = 0; i < input.length; ++i) output.buffer[i] = input.buffer[i];
    output.length = input.length;
    return 1;
  }
  const int ready = Readiness(options_.conversionLevel != QD_Q7Q_LEVEL_CODEPOINT);
  if (ready != 1) return ready;
  if (options_.conversionLevel == QD_Q7Q_LEVEL_CODEPOINT) {
    const bool cut =
        QD_Q7Q_CodePointConversion(output, input.buffer, input.buffer + input.length, table_);
    return cut ? -2 : 1;
  }
  return TokenLoop(input, output);
}

int x_ChineseScriptConverter::TokenLoop(const QD_Char16Buf& input, QD_Char16Buf& output) {
  const unsigned capacity = output.length;
  unsigned written = 0;
  output.length = 0;
  unsigned short area[kTokenCapacity];
  QD_Q7Q_Result working;
  SetBuffer(input);
  for (;;) {
    View(working.token, area, kTokenCapacity);
    View(working.dictionaryForm, nullptr, 0);
    // ConvertBuffer found the converter ready, and nothing here changes it.
    const int result = NextReadyToken(working);
    if (result == 3) {
      NoMoreData();
      continue;
    }
    if (result == 2) break;
    if (result != 1) {
      output.length = written;
      return result;
    }
    for (unsigned i = 0; i < working.token.length; ++i) {
      output.buffer[written++] = working.token.buffer[i];
      if (written == capacity) {
        output.length = capacity - 1;
        return -2;
      }
    }
  }
  output.length = written;
  return 1;
}

// Token stream.

void x_ChineseScriptConverter::SetBuffer(const QD_Char16Buf& input) {
  const bool empty = !input.buffer;
  start_ = cursor_ = empty ? nullptr : input.buffer;
  end_ = empty ? nullptr : input.buffer + input.length;
  // Each buffer is a document of its own, also after a conversion that
  // stopped early (a full output, a cut token).
  if (analyzer_ && documentOpen_) FinishDocument();
  if (options_.conversionLevel != QD_Q7Q_LEVEL_CODEPOINT && analyzer_) {
    analyzer_->SetBuffer(empty ? QD_Char16Buf() : input);
    documentOpen_ = true;
  }
}

void x_ChineseScriptConverter::FinishDocument() {
  analyzer_->NoMoreData();
  for (;;) {
    View(token_.token, tokenArea_, kTokenCapacity);
    View(token_.dictionaryForm, nullptr, 0);
    token_.compoundPattern = patternArea_;
    token_.compoundPatternCount = sizeof patternArea_;
    const int rc = analyzer_->NextToken(token_);
    if (rc != 1 && rc != -2) break;
  }
  documentOpen_ = false;
}

void x_ChineseScriptConverter::NoMoreData() {
  if (analyzer_) analyzer_->NoMoreData();
}

int x_ChineseScriptConverter::NextToken(QD_Q7Q_Result& result) {
  const int ready = Readiness(options_.conversionLevel != QD_Q7Q_LEVEL_CODEPOINT);
  if (ready != 1) return ready;
  return NextReadyToken(result);
}

int x_ChineseScriptConverter::NextReadyToken(QD_Q7Q_Result& result) {
  truncated_ = false;
  result.hasDictionaryForm = false;
  if (options_.conversionLevel == QD_Q7Q_LEVEL_CODEPOINT) return NextCodePointToken(result);
  return NextAnalyzedToken(result);
}

int x_ChineseScriptConverter::NextCodePointToken(QD_Q7Q_Result& result) {
  if (cursor_ >= end_) return 2;
  unsigned n = 1;
  if (*cursor_ >= 0xD800 && *cursor_ <= 0xDBFF && cursor_ + 1 < end_) n = 2;
  // The length stays what the conversion wrote: a cut token claims no
  // units that were not written.
  truncated_ = QD_Q7Q_CodePointConversion(result.token, cursor_, cursor_ + n, table_);
  if (result.dictionaryForm.buffer && result.dictionaryForm.length >= n) {
    for (unsigned i = 0; i < n; ++i) result.dictionaryForm.buffer[i] = cursor_[i];
    result.dictionaryForm.length = n;
    result.hasDictionaryForm = true;
  }
  result.start = static_cast<uint32_t>(cursor_ - start_);
  result.end = result.start + n;
  cursor_ += n;
  result.conversionLevel = QD_Q7Q_USED_CODEPOINT;
  return truncated_ ? -2 : 1;
}

int x_ChineseScriptConverter::NextAnalyzedToken(QD_Q7Q_Result& result) {
  View(token_.token, tokenArea_, kTokenCapacity);
  View(token_.dictionaryForm, nullptr, 0);
  token_.compoundPattern = patternArea_;
  token_.compoundPatternCount = sizeof patternArea_;
  const int found = analyzer_->NextToken(token_);
  if (found == 2) documentOpen_ = false;
  if (found != 1) return found;
  key_ = tokenArea_;
  keyLength_ = token_.token.length;
  // The analyzer's text leaves out separators inside a token (a line feed
  // inside a number, say); converting its span of the input loses none.
  if (start_ && token_.start <= token_.end && token_.end <= static_cast<size_t>(end_ - start_))
    View(token_.token, const_cast<unsigned short*>(start_) + token_.start,
         token_.end - token_.start);
  const unsigned short* source = token_.token.buffer;
  const unsigned length = token_.token.length;
  if (result.dictionaryForm.buffer && length <= result.dictionaryForm.length) {
    for (unsigned i = 0; i < length; ++i) result.dictionaryForm.buffer[i] = source[i];
    result.dictionaryForm.length = length;
    result.hasDictionaryForm = true;
  }
  result.conversionLevel =
      ScriptsEqual() ? CopyUnchanged(result.token) : ConvertByType(result.token);
  result.start = token_.start;
  result.end = token_.end;
  result.type = token_.type;
  return truncated_ ? -2 : 1;
}

// One token of the caller's.

int x_ChineseScriptConverter::ConvertToken(const QD_XMA_Result& token, QD_Q7Q_Result& result) {
  const int ready = Readiness(false);
  if (ready != 1) return ready;
  // The token stream's input and cursor stay as they are: a caller may
  // convert tokens of its own between two NextToken calls.
  const unsigned short* text = token.token.buffer;
  const unsigned length = text ? token.token.length : 0;
  const unsigned short* end = text ? text + length : nullptr;
  truncated_ = false;
  if (options_.conversionLevel == QD_Q7Q_LEVEL_CODEPOINT) {
    truncated_ = QD_Q7Q_CodePointConversion(result.token, text, end, table_);
    result.conversionLevel = QD_Q7Q_USED_CODEPOINT;
  } else {
    View(token_.token, const_cast<unsigned short*>(text), length);
    key_ = text;
    keyLength_ = length;
    token_.type = token.type;
    token_.start = 0;
    token_.end = length;
    result.conversionLevel =
        ScriptsEqual() ? CopyUnchanged(result.token) : ConvertByType(result.token);
  }
  return truncated_ ? -2 : 1;
}

// The steps on the current token.

uint32_t x_ChineseScriptConverter::ConvertByType(QD_Char16Buf& out) {
  switch (token_.type) {
  case QD_XMA_RESULT_KNOWN_WORD: return ConvertWord(out);
  case QD_XMA_RESULT_UNKNOWN_WORD:
  case QD_XMA_RESULT_NUMERIC_WORD: return TableConversion(out);
  default:
    // Foreign words and everything between words; also a type of no bit or
    // of several bits, which no analyzer gives: copying loses no text.
    return CopyUnchanged(out);
  }
}

uint32_t x_ChineseScriptConverter::TableConversion(QD_Char16Buf& out) {
  const unsigned short* text = token_.token.buffer;
  if (QD_Q7Q_CodePointConversion(out, text, text ? text + token_.token.length : nullptr, table_))
    truncated_ = true;
  return QD_Q7Q_USED_CODEPOINT;
}

uint32_t x_ChineseScriptConverter::CopyUnchanged(QD_Char16Buf& out) {
  const unsigned capacity = out.buffer ? out.length : 0;
  const unsigned length = token_.token.buffer ? token_.token.length : 0;
  out.length = 0;
  if (capacity == 0) {
    truncated_ = true;
    return QD_Q7Q_USED_COPY;
  }
  const unsigned n = length < capacity - 1 ? length : capacity - 1;
  for (unsigned i = 0; i < n; ++i) out.buffer[i] = token_.token.buffer[i];
  out.buffer[n] = 0;
  out.length = n;
  if (length > capacity - 1) truncated_ = true;
  return QD_Q7Q_USED_COPY;
}

uint32_t x_ChineseScriptConverter::ConvertWord(QD_Char16Buf& out) {
  const QD_MappingDictionary* dictionary = SourceDictionary();
  QD_Dictionary::WordInfo info{};
  if (!dictionary || !key_ || !wordCache_.FindExact(*dictionary, key_, keyLength_, info))
    return TableConversion(out);
  // The variants do not depend on a locale, and are read where they lie.
  QD_MappingDictionary::VariantView orthographic;
  // A value that does not hold its counts counts as not found.
  if (!QD_MappingDictionary::GetVariant(info, 0, orthographic)) return TableConversion(out);
  if (options_.conversionLevel == QD_Q7Q_LEVEL_LEXEMIC) {
    QD_MappingDictionary::VariantView lexemic;
    if (QD_MappingDictionary::GetVariant(info, 1, lexemic) && lexemic.count != 0) {
      AlignedCopy(out, lexemic);
      return QD_Q7Q_USED_LEXEMIC;
    }
  }
  // Both levels: an entry without the variant asked for (and, at level 3,
  // without either) goes through the table, so no word is ever dropped.
  if (orthographic.count == 0) return TableConversion(out);
  AlignedCopy(out, orthographic);
  return QD_Q7Q_USED_ORTHOGRAPHIC;
}

void x_ChineseScriptConverter::AlignedCopy(QD_Char16Buf& out,
                                           const QD_MappingDictionary::VariantView& variant) {
  const unsigned count = variant.count;
  const unsigned capacity = out.buffer ? out.length : 0;
  out.length = 0;
  if (capacity == 0) {
    truncated_ = true;
    return;
  }
  const unsigned short* source = token_.token.buffer;
  const unsigned length = source ? token_.token.length : 0;
  unsigned written = 0, s = 0, v = 0;
  // The last slot is the terminating zero's.
  auto put = [&](unsigned short unit) {
    if (written + 1 >= capacity) {
      truncated_ = true;
      return false;
    }
    out.buffer[written++] = unit;
    return true;
  };
  bool room = true;
  for (; room && s < length && v < count; ++s) {
    if (KeepsItsPlace(source[s]))
      room = put(source[s]);
    else
      room = put(variant.At(v++));
  }
  while (room && v < count) room = put(variant.At(v++));
  // Source units left over stand for characters that a shorter variant
  // replaced; separators and controls among them stand for themselves, so
  // a word running over a line break keeps the break.
  for (; room && s < length; ++s)
    if (KeepsItsPlace(source[s])) room = put(source[s]);
  out.buffer[written] = 0;
  out.length = written;
}

bool x_KeepsItsPlaceFast(unsigned short unit) { return KeepsItsPlace(unit); }

} // namespace qd::kyt::internal
