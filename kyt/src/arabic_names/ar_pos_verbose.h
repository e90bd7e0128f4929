// English labels of the Arabic part-of-speech codes, as the dictionary
// readings of Arabic names show them (a reading's `pos` when its stem is not
// a proper noun).
#ifndef KYT_ARABIC_NAMES_AR_POS_VERBOSE_H
#define KYT_ARABIC_NAMES_AR_POS_VERBOSE_H

#include <cstddef>

namespace ar_pos_verbose {

struct PosLabel {
  int code;
  const char* label;
};

// In increasing code order; the codes without a label (0x0639 to 0x0650,
// 0x0660 to 0x066B, 0x066D, 0x066E, 0x06AB, 0x06AD to 0x06AF) have no entry.
extern const PosLabel ar_pos_map[];
extern const size_t ar_pos_map_size;

// The label of the code, or "Unknown" when the map has none.
const char* GetVerbosePOS(int code);

} // namespace ar_pos_verbose

#endif
