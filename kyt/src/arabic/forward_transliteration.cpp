/*
 * Keeps the settings of the forward engine and the plain functions that reach it. Those functions
 * share one process-wide object, so an option or hook set through them shapes later
 * ArabicTransliterate calls too. Transliterate hands the source to one of two loops: the MTS loop
 * receives the object with its settings, the Persian loop does not.
 */
#include "arabic/forward_transliteration.h"

#include <cstring>

#include "arabic/letter_output.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Longer sources are refused: the count is a 32-bit int and a unit may take
// three.
constexpr size_t kMaxSourceUnits = size_t{1} << 28;

// Clearing the whole row first matters when the new text is shorter: "gh" changed to "g" must
// leave g, 0, 0 and not g, h, 0.
void SetRow(ArabicLetterRow& row, std::u16string_view text) {
  std::memset(row, 0, sizeof row);
  text.copy(row, 3);
}

} // namespace

ForwardArabicTransliteration::ForwardArabicTransliteration() {
  std::memcpy(table_, FRArabicMTSVocalized, sizeof table_);
}

bool ForwardArabicTransliteration::SetOptions(int count,
                                              const ArabicTransliterateOptions* options) {
  // An empty request succeeds before the pointer is looked at, so a null `options` fails only with
  // a positive count.
  if (count <= 0) return true;
  if (options == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    switch (options[i].code) {
    // Rows count from U+0621, so U+0639 is row 24. Codes 0 and 1 write the same row, and the later
    // one in the list wins.
    case 0: SetRow(table_[0x0639 - 0x0621], u"c"); break;
    case 1: SetRow(table_[0x0639 - 0x0621], u"`"); break;
    case 2: vocalised_ = 1; break;
    case 3: vocalised_ = 0; break;
    case 4: SetRow(table_[0x062E - 0x0621], u"kh"); break;
    case 5: SetRow(table_[0x062E - 0x0621], u"x"); break;
    case 6: SetRow(table_[0x063A - 0x0621], u"gh"); break;
    case 7: SetRow(table_[0x063A - 0x0621], u"g"); break;
    default: return false;
    }
  }
  return true;
}

unsigned ForwardArabicTransliteration::Transliterate(const uint16_t* source, size_t length,
                                                     uint16_t* output, int capacity, int scheme,
                                                     void* userData, int options) const {
  if (source == nullptr || length >= kMaxSourceUnits) length = 0;
  if (scheme == kForwardPersian) return PersianTranslate(source, length, output, capacity);
  // USG1 (3) writes what the MTS loop writes.
  return static_cast<unsigned>(
      MTSTranslate(*this, source, length, output, capacity, userData, options));
}

ArabicTransliterateWordHook ForwardArabicTransliteration::SetWordHook(
    ArabicTransliterateWordHook hook) {
  ArabicTransliterateWordHook previous = hook_;
  hook_ = hook;
  return previous;
}

ForwardArabicTransliteration& TheOldTransliterator() {
  static ForwardArabicTransliteration engine;
  return engine;
}

} // namespace internal
} // namespace kyt
} // namespace qd

unsigned ArabicTransliterate(const uint16_t* source, uint16_t* output, int capacity, int scheme,
                             void* userData, int options) {
  size_t length = 0;
  // The scan gives up at 2^28 units, the length that Transliterate turns into 0, so an overlong
  // source yields the empty output.
  if (source != nullptr) {
    while (source[length] != 0 && length < (size_t{1} << 28)) ++length;
  }
  return qd::kyt::internal::TheOldTransliterator().Transliterate(source, length, output, capacity,
                                                                 scheme, userData, options);
}

ArabicTransliterateWordHook SetArabicTransliterateWordHook(ArabicTransliterateWordHook hook) {
  return qd::kyt::internal::TheOldTransliterator().SetWordHook(hook);
}

bool ArabicReverseTransliterateSetOptions(int count, const ArabicTransliterateOptions* options) {
  return qd::kyt::internal::TheOldTransliterator().SetOptions(count, options);
}
