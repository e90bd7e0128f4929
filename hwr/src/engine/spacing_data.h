// Loading of the two data files of automatic spacing at engine start-up:
// the correction list jov-asp.dic and the pair statistics.
#ifndef QD_HWR_ENGINE_SPACING_DATA_H
#define QD_HWR_ENGINE_SPACING_DATA_H

namespace qd::hwr::engine {

// Loads directory + "jov-asp.dic" (marking the list loaded when it could
// be read) and directory + `bigramFile` (once per process). The directory
// ends with a separator. Missing or faulty files leave the step without
// that data; nothing fails.
void LoadSpacingData(const char* directory, const char* bigramFile);

} // namespace qd::hwr::engine

#endif
