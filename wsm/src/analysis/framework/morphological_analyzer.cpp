/*
 * Holds the base analyzer's position in the input text and its default answers about compounds and
 * keywords. SetBuffer points begin, end and cursor into the given buffer without copying units, so
 * the buffer must outlive their use. Both component queries share one helper that reports zero
 * entries.
 */
#include "qd_morphological_analyzer.h"

#include "qd_error_string.h"

QD_MA_Coordinator::~QD_MA_Coordinator() = default;

QD_MorphologicalAnalyzer::QD_MorphologicalAnalyzer()
    : bufferBegin_(nullptr), bufferEnd_(nullptr), cursor_(nullptr) {}

QD_MorphologicalAnalyzer::~QD_MorphologicalAnalyzer() = default;

void QD_MorphologicalAnalyzer::SetBuffer(const QD_Char16Buf& buffer) {
  bufferBegin_ = buffer.buffer;
  // A null buffer gets a null end whatever its length says, so begin and end are equal and the
  // text is empty.
  bufferEnd_ = buffer.buffer != nullptr ? buffer.buffer + buffer.length : nullptr;
  cursor_ = bufferBegin_;
}

void QD_MorphologicalAnalyzer::NoMoreData() {}

namespace {

// The base finds nothing to split and no keyword.
template <class Component>
int NoComponents(const Component* components, unsigned& count) {
  // count must be nonzero on entry and is set to 0 on the error path too, so a caller that loops
  // over it reads no entries.
  if (components == nullptr || count == 0) {
    count = 0;
    return QD_RESULT_INVALID_ARGUMENT;
  }
  count = 0;
  return QD_RESULT_OK;
}

} // namespace

int QD_MorphologicalAnalyzer::DecomposeCompound(const QD_XMA_Result&,
                                                QD_CompoundComponent* components,
                                                unsigned& count) const {
  return NoComponents(components, count);
}

int QD_MorphologicalAnalyzer::GetKeywords(const QD_XMA_Result&, QD_KeywordComponent* keywords,
                                          unsigned& count) const {
  return NoComponents(keywords, count);
}
