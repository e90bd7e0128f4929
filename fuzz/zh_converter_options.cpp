// The Chinese script converter's options-file reader on arbitrary files:
// the result is 1, or -1 with one of the three value messages, and the
// options always name values a level-1 coordinator accepts without loading
// anything.
#include <cstring>

#include "fuzz_input.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  QD_Q7Q_OptionSet set;
  const int rc = set.ReadAndSetOptions(file.Path());
  const char* error = reinterpret_cast<const char*>(set.GetLastErrorString());
  if (rc == 1) {
    QD_FUZZ_CHECK(!error || !*error);
  } else {
    QD_FUZZ_CHECK(rc == -1 && error);
    QD_FUZZ_CHECK(
        std::strcmp(error,
                    "Conversion level must be one of 'codepoint', 'orthographic', or 'lexemic'") ==
            0 ||
        std::strcmp(error, "Locale must be one of 'cn', 'tw', 'hk', 'sg', or 'mo'") == 0 ||
        std::strcmp(error, "Script must be one of 'sc' or 'tc-tw'") == 0);
  }
  const QD_Q7Q_InstanceOptions& o = set.GetInstanceOptions();
  QD_FUZZ_CHECK(o.conversionLevel >= 1 && o.conversionLevel <= 3);
  QD_FUZZ_CHECK(o.sourceScript == 1 || o.sourceScript == 3);
  QD_FUZZ_CHECK(o.destinationScript == 1 || o.destinationScript == 3);
  QD_FUZZ_CHECK(o.sourceLocale >= 2 && o.sourceLocale <= 6);
  QD_FUZZ_CHECK(o.destinationLocale >= 2 && o.destinationLocale <= 6);
  // The paths read stay unopened at level 1.
  set.SetConversionLevel(QD_Q7Q_LEVEL_CODEPOINT);
  QD_Q7Q_Coordinator coordinator(set);
  QD_FUZZ_CHECK(coordinator.IsValid());
  return 0;
}
