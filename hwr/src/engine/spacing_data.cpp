/*
 * Builds both paths by plain concatenation and hands them to the two loaders.
 */
#include "engine/spacing_data.h"

#include <string>

#include "engine/spacing_bigram_table.h"
#include "engine/spacing_correction_list.h"

namespace qd::hwr::engine {

void LoadSpacingData(const char* directory, const char* bigramFile) {
  const std::string base = directory != nullptr ? directory : "";
  // The loader leaves the flag false even on success, and FindSpacingCorrection finds nothing
  // until it is set.
  if (LoadSpacingCorrectionList((base + "jov-asp.dic").c_str()) == 0) {
    SetSpacingCorrectionListLoaded(true);
  }
  LoadSpacingBigramTable((base + (bigramFile != nullptr ? bigramFile : "")).c_str());
}

} // namespace qd::hwr::engine
