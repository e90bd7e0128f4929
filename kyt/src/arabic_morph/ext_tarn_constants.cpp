/*
 * Checks at compile time that both endings match their stated lengths, the terminating 0 aside,
 * and builds the pronoun-suffix flags once, on the first call.
 */
#include "arabic_morph/ext_tarn_constants.h"

#include "arabic_morph/arab_pos.h"

namespace ext_tarn {

static_assert(sizeof(Ayo) / sizeof(Ayo[0]) == lenAyo + 1, "Ayo is three units");
static_assert(sizeof(Atayo) / sizeof(Atayo[0]) == lenAtayo + 1, "Atayo is five units");

const PosFlags& PPNV() {
  static const PosFlags flags = [] {
    PosFlags f{};
    for (uint16_t code : ar_pos::PersonalPronounSuffixes) f[code - ar_pos::kFirstCode] = 1;
    return f;
  }();
  return flags;
}

} // namespace ext_tarn
