// A byte source that reads one source to its end and then another: the
// replay of automatic detection reads the bytes already examined, then the
// rest of the caller's input.
#ifndef QD_UNICODE_DUAL_CHAR_SOURCE_H
#define QD_UNICODE_DUAL_CHAR_SOURCE_H

#include "char_source.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT DualCharSource : public CharSource {
 public:
  // Neither source is owned. Built with the default behaviour.
  DualCharSource(CharSource& first, CharSource& second);
  DualCharSource(const DualCharSource&) = delete;
  DualCharSource& operator=(const DualCharSource&) = delete;

  // Hands each window back to the source it came from before taking the
  // next one; once both are used up it stays ended.
  bool FillBuffer() override;

 private:
  CharSource* first_;
  CharSource* second_;
  int stage_; // 0 reading the first, 1 the second, 2 ended
};

#endif
