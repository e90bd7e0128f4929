// The pattern-set reader on arbitrary documents: every load ends in one of
// its result codes, and whatever it added can be compiled and dumped.
//
// Input: the document. Documents that include other files are skipped, so
// that the target never reads outside its input.
#include <cstdio>
#include <string>

#include "fuzz_input.h"
#include "qd_log.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = [] {
    QD_Log::MuteAll();
    QD_CNET::GetInstance()->initBuiltIn();
    return true;
  }();
  (void)muted;
  const std::string document(reinterpret_cast<const char*>(data), size);
  if (document.find("regexppath") != std::string::npos) return 0;

  QD_Regexps set;
  x_REGEXP_OptionsParser reader(&set);
  const int rc = reader.InitializeFromBuffer(document.data(), document.size());
  QD_FUZZ_CHECK(rc == 1 || rc == -51 || rc == -52);
  static const QD_LanguageID_enum languages[] = {static_cast<QD_LanguageID_enum>(0),
                                                 static_cast<QD_LanguageID_enum>(11),
                                                 static_cast<QD_LanguageID_enum>(14)};
  for (const QD_LanguageID_enum language : languages) {
    const bool compiled = set.Compile(language);
    QD_FUZZ_CHECK(set.Compile(language) == compiled); // decided once
  }
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (sink != nullptr) {
    set.Dump(sink);
    std::fclose(sink);
  }
  return 0;
}
