// The Arabic letter engines on arbitrary units: the FBIS and BGN engine, the
// MTS and Persian loops of the forward engine (with a word hook that
// answers with arbitrary numbers), and the hamza seat rules at every place.
//
// Input: a byte selecting the engine and the hook's behaviour, a 32-bit
// option word, a byte of capacity, then the text as 16-bit units. Every call
// runs in counting mode, into a large buffer and into a buffer of the given
// capacity followed by guard units; the count must not depend on the
// buffer, the output must be a terminated prefix of the full output, and no
// unit past the capacity may change.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "arabic/forward_transliteration.h"
#include "arabic/hamza_chair.h"
#include "fuzz_input.h"
#include "qd_kyt_arabic_transliterate.h"

namespace {

using qd::kyt::internal::ForwardArabicTransliteration;

struct HookPlay {
  int answer;   // 0: decline
  int consumed; // reported
  int written;  // reported
  uint16_t fill;
};

int FuzzHook(const uint16_t* word, int length, uint16_t* output, int capacity, int* consumed,
             int* written, void* user_data) {
  const auto* play = static_cast<const HookPlay*>(user_data);
  QD_FUZZ_CHECK(length >= 1 && length <= 63 && capacity == 64);
  // Read the whole word and fill the whole output the engine gave: the
  // sanitizer catches a word or an output shorter than reported.
  unsigned sum = 0;
  for (int i = 0; i < length; ++i) sum += word[i];
  for (int i = 0; i < capacity; ++i)
    output[i] = static_cast<uint16_t>(play->fill + (i % 3) + (sum & 1));
  *consumed = play->consumed;
  *written = play->written;
  return play->answer;
}

void CheckCall(const std::function<long(uint16_t*, int)>& call, int capacity, long extra) {
  const long counted = call(nullptr, 0);
  QD_FUZZ_CHECK(counted >= extra);
  std::vector<uint16_t> full(static_cast<size_t>(counted) + 4, 0xFFFF);
  QD_FUZZ_CHECK(call(full.data(), static_cast<int>(full.size())) == counted);
  const size_t length = static_cast<size_t>(counted - extra);
  QD_FUZZ_CHECK(full[length] == 0);
  constexpr size_t kGuard = 16;
  std::vector<uint16_t> small(static_cast<size_t>(std::max(capacity, 0)) + kGuard, 0xFEFE);
  QD_FUZZ_CHECK(call(small.data(), capacity) == counted);
  for (size_t i = static_cast<size_t>(std::max(capacity, 0)); i < small.size(); ++i)
    QD_FUZZ_CHECK(small[i] == 0xFEFE);
  if (capacity <= 0) return;
  size_t n = 0;
  while (n < static_cast<size_t>(capacity) && small[n] != 0) ++n;
  QD_FUZZ_CHECK(n < static_cast<size_t>(capacity));
  QD_FUZZ_CHECK(n <= length &&
                std::equal(small.begin(), small.begin() + static_cast<long>(n), full.begin()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t select = in.Byte();
  const int options = static_cast<int>(in.Word());
  const int capacity = static_cast<int>(in.Byte()) - 8; // a few negative ones too
  std::vector<uint16_t> text = in.RestUnits();
  if (text.size() > 2048) text.resize(2048);

  switch (select % 4) {
  case 0: {
    // The generic engine reads to a terminator: give it one.
    std::vector<uint16_t> word(text);
    word.push_back(0);
    const auto scheme = static_cast<ARTRANS_SCHEME>((select >> 2) % 3);
    if (scheme > ARTRANS_SCHEME_BGN) {
      uint16_t out[4] = {1, 1, 1, 1};
      QD_FUZZ_CHECK(ARTRANSGenericTransliterate(word.data(), out, 4, scheme, options) == -1);
      QD_FUZZ_CHECK(out[0] == 1);
      break;
    }
    CheckCall(
        [&](uint16_t* out, int cap) -> long {
          const int r = ARTRANSGenericTransliterate(word.data(), out, cap, scheme, options);
          QD_FUZZ_CHECK(r >= 0);
          return r;
        },
        capacity, 0);
    break;
  }
  case 1:
  case 2: {
    static ForwardArabicTransliteration engine;
    const bool persian = (select % 4) == 2;
    HookPlay play{(select >> 2) & 1, static_cast<int8_t>(select >> 3) * 3,
                  static_cast<int8_t>(select ^ 0x5A) * 2,
                  static_cast<uint16_t>(0x0621 + (select & 0x1F))};
    engine.SetWordHook((select & 0x40) ? FuzzHook : nullptr);
    CheckCall(
        [&](uint16_t* out, int cap) -> long {
          return engine.Transliterate(text.data(), text.size(), out, cap, persian ? 4 : 2, &play,
                                      options);
        },
        capacity, persian ? 1 : 0);
    break;
  }
  default: {
    // Every place of the text as a hamza, the word being the whole text;
    // a copy of exactly the text's size lets the sanitizer see a read past it.
    if (text.empty()) break;
    std::vector<uint16_t> word(text);
    for (size_t i = 0; i < word.size(); ++i) {
      bool fused = false;
      const uint16_t seat = qd::kyt::internal::HamzaChair(word.data(), word.data() + i,
                                                          word.data() + word.size(), &fused);
      QD_FUZZ_CHECK(!fused || seat == 0x0622);
    }
  }
  }
  return 0;
}
