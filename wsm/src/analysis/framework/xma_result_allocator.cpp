#include "qd_xma_result_allocator.h"

template class QD_Reusable_Pool<QD_XMA_Result>;

namespace {

// Every field as a new record has it, except the dictionary id. The views
// are cleared field by field: assigning a QD_Char16Buf copies units.
void ResetRecord(QD_XMA_Result& r) {
  r.ReleaseCompoundPattern();
  r.token.buffer = nullptr;
  r.token.length = 0;
  r.type = QD_XMA_RESULT_INTERSTUFF_UNDEFINED;
  r.start = 0;
  r.end = 0;
  r.stopword = false;
  r.maybeCompound = false;
  r.hasDictionaryForm = false;
  r.dictionaryForm.buffer = nullptr;
  r.dictionaryForm.length = 0;
  r.primaryPOS = 0;
  r.secondaryPOS = 0;
  r.attributes = 0;
  r.undefined = 0;
  r.scratch = nullptr;
}

} // namespace

QD_XMA_Result_Allocator::QD_XMA_Result_Allocator(unsigned n) : pool_(n, n) {}

QD_XMA_Result_Allocator::~QD_XMA_Result_Allocator() = default;

QD_XMA_Result* QD_XMA_Result_Allocator::Alloc() {
  QD_XMA_Result* result = pool_._Alloc();
  ResetRecord(*result);
  return result;
}

void QD_XMA_Result_Allocator::Recycle(const QD_XMA_Result* result) { pool_._Recycle(result); }
