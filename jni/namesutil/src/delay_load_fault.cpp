/*
 * Turns a failed import's code and names into one line of text. The code picks the wording, and
 * RepackagedDelayLoadException calls this while it is constructed.
 */
#include "delay_load_fault.h"

#include <cstdio>
#include <vector>

namespace qd::namesutil::internal {

namespace {

const char* name_or_unknown(const char* name) { return name ? name : "(unknown)"; }

} // namespace

std::string describeDelayLoadFault(const DelayLoadFailure& failure) {
  // The extra byte holds the terminating zero; snprintf cuts longer text to fit.
  std::vector<char> text(kDelayLoadDescriptionMax + 1);
  const char* library = name_or_unknown(failure.library_name);
  if (failure.code == kDelayLoadModuleNotFound) {
    std::snprintf(text.data(), text.size(), "Dll %s was not found.", library);
  } else if (failure.code == kDelayLoadProcedureNotFound && failure.import_by_name) {
    std::snprintf(text.data(), text.size(), "Function %s was not found in %s.",
                  name_or_unknown(failure.procedure_name), library);
  } else if (failure.code == kDelayLoadProcedureNotFound) {
    std::snprintf(text.data(), text.size(), "Function ordinal %d was not found in %s.",
                  static_cast<int>(failure.ordinal), library);
  } else {
    // The width of 8 includes the "0x", so code 5 reads 0x000005.
    std::snprintf(text.data(), text.size(), "Error code %#08x for Dll %s.",
                  static_cast<unsigned>(failure.code), library);
  }
  return std::string(text.data());
}

} // namespace qd::namesutil::internal
