// The name cleaner's rules reader with arbitrary rules text; any mechanism
// it builds is applied, group by group, to a fixed name. Malformed rules and
// rules that fail while applied must end in the cleaner's exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "arabic_names/cleaner/regexp_mechanism.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qd_ustring kName = {0x0639, 0x0628, 0x062F, 0x0627, 0x0644, 0x0644,
                                   0x0647, ' ',    0x0640, 0x0645, 0x062D, 0x0645};
  const std::string rules(reinterpret_cast<const char*>(data), size);
  try {
    std::unique_ptr<QD_VORLIX::Regexp_Mechanism> mechanism =
        QD_VORLIX::Regexp_Mechanism::Create(rules);
    std::unique_ptr<QD_VORLIX::Queue> queue = mechanism->CreateQueue();
    qd_ustring text = kName;
    while (!queue->Empty()) {
      bool changed = false;
      text = queue->Apply(text, changed);
      // Keep runs short: a rule may grow the text on every group.
      if (text.size() > 4096) text.resize(4096);
      queue->Pop();
    }
  } catch (const QD_VORLIX::Exception&) {}
  return 0;
}
