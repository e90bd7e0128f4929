#include "dual_char_source.h"

DualCharSource::DualCharSource(CharSource& first, CharSource& second)
    : first_(&first), second_(&second), stage_(0) {}

bool DualCharSource::FillBuffer() {
  while (stage_ < 2) {
    CharSource* current = stage_ == 0 ? first_ : second_;
    // The window handed out came from current: what was read of it is
    // consumed there.
    current->DoneWith(WindowBegin());
    const char* begin;
    const char* end;
    if (current->GetBuffer(begin, end)) {
      SetWindow(begin, end);
      return true;
    }
    SetWindow(nullptr, nullptr);
    ++stage_;
  }
  return false;
}
