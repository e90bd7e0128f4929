// The Levenshtein mechanism's word-list reader with an arbitrary file; any
// mechanism it builds replaces a fixed word. A malformed list must end in
// the cleaner's exception.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "arabic_names/cleaner/levenshtein_mechanism.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  static const qd_ustring kWord = {0x0645, 0x062D, 0x0645, 0x062F};
  file.Write(data, size);
  try {
    std::unique_ptr<QD_VORLIX::Levenshtein_Distance_Search_Mechanism> mechanism =
        QD_VORLIX::Levenshtein_Distance_Search_Mechanism::Create(file.Path(), 1, 2);
    bool changed = false;
    mechanism->CreateQueue()->Apply(kWord, changed);
  } catch (const QD_VORLIX::Exception&) {}
  return 0;
}
