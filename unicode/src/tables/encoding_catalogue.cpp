// The accessors of the catalogue's table encodings and their install hooks.
//
// Each accessor builds its encoding on first use (a function-local static,
// so a construction that throws is tried again by the next call); the
// encoding registers itself while it is built and starts not loaded.
#include "encoding_catalogue.h"

#include <array>

#include "encoding/static_init_manager.h"

#include "sbcs_encoding.h"
#include "tables/gb18030_ranges.h"
#include "table_encodings.h"
#include "utf_encodings.h"

namespace {

const unsigned char* bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

constexpr int kMostModes = 6;

// The transitions of a modal entry: entering a mode takes the same bytes
// whichever mode is left. Modes from 4 up are entered as mode 0.
std::array<const char*, kMostModes * kMostModes> transitions(
    int modes, const std::array<const char*, 4>& enter) {
  std::array<const char*, kMostModes * kMostModes> matrix{};
  for (int from = 0; from < modes; ++from)
    for (int to = 0; to < modes; ++to)
      matrix[static_cast<std::size_t>(from * modes + to)] =
          from == to ? nullptr : enter[static_cast<std::size_t>(to < 4 ? to : 0)];
  return matrix;
}

} // namespace

// The one mixed entry, GB18030, takes its range specification last; the
// ranges are filled in before the entry is built.
#define QD_CATALOGUE_EXTRA_SBCSEncoding
#define QD_CATALOGUE_EXTRA_MBCSEncoding
#define QD_CATALOGUE_EXTRA_MBCSLookAheadEncoding
#define QD_CATALOGUE_EXTRA_MixedBlockRangeEncoding \
  , qd::unicode::internal::InitializeGB18030Ranges()
#define QD_TABLE_ENCODING(cls, name, number, library, codePage, mime, substitute, ascii, ...)    \
  void Install##name##Tables() {}                                                                \
  CharEncoding& CharEncoding::name() {                                                           \
    static const char* names[] = {__VA_ARGS__, nullptr};                                         \
    static cls encoding(TextEncodingID(number), bytes(substitute), names, mime, codePage, ascii, \
                        &Install##name##Tables, library QD_CATALOGUE_EXTRA_##cls);               \
    return encoding;                                                                             \
  }
#define QD_MODAL_ENCODING(name, number, library, mime, modes, e0, e1, e2, e3, s0, s1, s2, s3,   \
                          ascii, ...)                                                           \
  void Install##name##Tables() {}                                                               \
  CharEncoding& CharEncoding::name() {                                                          \
    static const char* names[] = {__VA_ARGS__, nullptr};                                        \
    static_assert(modes <= kMostModes, "too many modes");                                       \
    static const char* const substitutes[kMostModes] = {s0, s1, s2, s3, s0, s0};                \
    static const auto matrix = transitions(modes, {{e0, e1, e2, e3}});                          \
    static ModalEncoding encoding(TextEncodingID(number), substitutes, names, mime, 0, ascii,   \
                                  modes, matrix.data(), true, &Install##name##Tables, library); \
    return encoding;                                                                            \
  }
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING

// Every accessor by base number, then the Unicode encodings with their byte
// forms and variations, the auto-detecting and HZ encodings. (Creating them
// all at start-up, in the order that decides lookups, is the start-up
// object's work.)
void CharEncoding::IncludeAllEncodings() {
  CharEncoding& (*byNumber[191])() = {};
#define QD_TABLE_ENCODING(cls, name, number, ...) byNumber[number] = &CharEncoding::name;
#define QD_MODAL_ENCODING(name, number, ...) byNumber[number] = &CharEncoding::name;
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
  for (int number = 3; number <= 190; ++number) {
    if (byNumber[number] != nullptr) byNumber[number]();
    if (number == 156) CCSID1047();
  }
  StaticInitManager::IncludeUnicodeEncodings();
  ShiftJIS2004();
}
