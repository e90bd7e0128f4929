/*
 * Arabic-script text to Latin by one of six numbered schemes (ARTRANS_SCHEME
 * of qd_kyt_arabic_transliterate.h): 0 FBIS, 1 BGN, 2 the MTS-based Quendal
 * scheme, 3 IC, 4 SATTS, 5 Buckwalter.
 *
 * Lengths and capacities count UTF-16 units; the source need not be
 * terminated. A null output selects counting. The caller's protocol:
 *
 *   long L = ARTRANS_PrecomputeLength(scheme, text, n);       // -1: error
 *   std::vector<uint16_t> out(L + 2);
 *   long w = ARTRANS_Transliterate(scheme, text, n, out.data(), L + 1);
 *
 * writes at most L units, terminated, and returns the number written. With a
 * smaller capacity nothing is written at or past the capacity and the output
 * stays terminated. Counting includes one unit for the terminator in
 * schemes 3 to 5 (and in scheme 2 with option 0x8 or 0x10), none in 0 to 2.
 *
 * Options, per scheme (ARTRANS_SetSchemeOptions):
 *   0, 1: 0x04000000 name style (capitals, particles joined: Abu-Bakr,
 *         Abd-al-Rahman; the deity name joined to the word before it);
 *         0x01000000 keep a final short vowel of a word longer than four
 *         units; 0x400, 0x800, 0x2000, 0x4000 letter-engine variants.
 *   2:    0x1 ain as "c", 0x2 khah as "x", 0x4 ghain as "g" (these persist in
 *         the engine's letter table once set); 0x8 a-umlaut as "a+"; 0x10 as
 *         0x8 with "A+" and the letter case inverted, a capital marked by a
 *         backslash.
 *
 * The options live in one process-wide object: set them before
 * transliterating, not while other threads transliterate. Calls with
 * unchanged options may run on any number of threads at once.
 */
#ifndef QD_KYT_ARABIC_SCHEMES_H
#define QD_KYT_ARABIC_SCHEMES_H

#include <cstdint>
#include <memory>

#include "qd_kyt_arabic_transliterate.h"
#include "qd_kyt_export.h"

namespace qd {
namespace kyt {
namespace internal {
class ForwardArabicTransliteration;
} // namespace internal
} // namespace kyt
} // namespace qd

/* Sets the option word of a scheme 0..5; other numbers are ignored. */
QD_KYT_EXPORT void ARTRANS_SetSchemeOptions(ARTRANS_SCHEME scheme, int flags);

/* The length the output of `length` units of `source` needs; -1 for a
 * scheme outside 0..5, a null source, a negative length or one too large
 * (2^25 units or more). */
QD_KYT_EXPORT long ARTRANS_PrecomputeLength(ARTRANS_SCHEME scheme, const uint16_t* source,
                                            long length);

/* Transliterates into `output` (`capacity` units, terminator included);
 * returns the units written (schemes 0 to 2: the full length, which is at
 * or above the capacity when the output was cut) or -1 as above. */
QD_KYT_EXPORT long ARTRANS_Transliterate(ARTRANS_SCHEME scheme, const uint16_t* source, long length,
                                         uint16_t* output, long capacity);

/* The object behind the plain functions: the option words and the forward
 * engine of scheme 2, and the table of scheme names. */
class QD_KYT_EXPORT QD_ArabicTransliterate {
 public:
  QD_ArabicTransliterate();
  ~QD_ArabicTransliterate();
  QD_ArabicTransliterate(const QD_ArabicTransliterate&) = delete;
  QD_ArabicTransliterate& operator=(const QD_ArabicTransliterate&) = delete;

  void SetOptions(ARTRANS_SCHEME scheme, int flags);
  int Options(ARTRANS_SCHEME scheme) const;

  /* As the plain functions, with 32-bit lengths: 0 for a scheme outside
   * 0..5, 4294967295 for a null source or a length of 4294967295 or one too
   * large. */
  unsigned Transliterate(ARTRANS_SCHEME scheme, const uint16_t* source, unsigned length,
                         uint16_t* output, unsigned capacity);
  unsigned PrecomputeLength(ARTRANS_SCHEME scheme, const uint16_t* source, unsigned length);

  /* Lengths of any size; -1 for every error. */
  long TransliterateUnits(ARTRANS_SCHEME scheme, const uint16_t* source, long length,
                          uint16_t* output, long capacity) const;

  /* The scheme table: keys "fbis", "bgn", "quendal", "ic", "satts",
   * "buckwalter" (compared exactly; -1 when none matches). The names are
   * null outside 0..5. EnumSchemes returns the cursor and advances it,
   * stopping at ARTRANS_SCHEME_END. */
  static int LookupSchemeName(const char* key);
  static const char* GetSchemeName(ARTRANS_SCHEME scheme);
  static const char* GetSchemePresentationName(ARTRANS_SCHEME scheme);
  static const char* GetSchemeDescription(ARTRANS_SCHEME scheme);
  static ARTRANS_SCHEME EnumSchemes(ARTRANS_SCHEME& cursor);

 private:
  std::unique_ptr<qd::kyt::internal::ForwardArabicTransliteration> engine_;
  int32_t options_[10] = {};
  // Unique to this object and its current options (a new value on every
  // SetOptions): the key under which a count is kept for the write after it.
  uint64_t stamp_;
};

#endif
