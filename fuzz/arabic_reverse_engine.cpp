// The Latin-to-Arabic engine and the BGN normaliser on arbitrary text.
//
// Input: a byte selecting the scheme (low two bits), the hook's behaviour
// and the target (0x80: the BGN normaliser), a 32-bit option word, a byte of
// capacity, then the text as 16-bit units (cut at the first 0). Every call
// writes into a buffer of the given capacity (plus the terminator) followed
// by guard units: no guard may change and the output must be terminated.
#include <vector>

#include "arabic/reverse_transliteration.h"
#include "fuzz_input.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace {

using qd::kyt::internal::ReverseArabicTransliteration;

constexpr uint16_t kGuard = 0xFEED;

struct HookPlay {
  int answer, replaced, produced;
};

int FuzzHook(const uint16_t* word, int length, uint16_t* output, int capacity, int* replaced,
             int* produced, void* user_data) {
  const auto* play = static_cast<const HookPlay*>(user_data);
  QD_FUZZ_CHECK(length == -1 && capacity == 50);
  // Read the whole word and fill the whole buffer: the sanitizer catches a
  // word that is not terminated or a buffer shorter than reported.
  unsigned sum = 0;
  for (const uint16_t* p = word; *p != 0; ++p) sum += *p;
  for (int i = 0; i < capacity; ++i) output[i] = static_cast<uint16_t>(0x0645 + (sum & 1));
  *replaced = play->replaced;
  *produced = play->produced;
  return play->answer;
}

void CheckGuarded(const std::vector<uint16_t>& out, int capacity, bool may_stay_untouched) {
  const size_t cap = static_cast<size_t>(capacity);
  for (size_t i = cap + 1; i < out.size(); ++i) QD_FUZZ_CHECK(out[i] == kGuard);
  bool terminated = false;
  for (size_t i = 0; i <= cap && !terminated; ++i) terminated = out[i] == 0;
  QD_FUZZ_CHECK(terminated || (may_stay_untouched && out[0] == kGuard));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const int flags = static_cast<int>(in.Word());
  const int capacity = static_cast<int>(in.Byte()) - 8;
  std::vector<uint16_t> text = in.RestUnits();
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == 0) text.resize(i);
  text.push_back(0);

  if ((mode & 0x80) != 0) {
    bool english = false;
    std::vector<uint16_t> out(capacity > 0 ? static_cast<size_t>(capacity) + 8 : 8, kGuard);
    const int n = BGNToMSA(text.data(), out.data(), capacity, &english);
    if (capacity <= 0) {
      QD_FUZZ_CHECK(n == 0);
      for (uint16_t u : out) QD_FUZZ_CHECK(u == kGuard);
    } else {
      QD_FUZZ_CHECK(n >= 0 && n < capacity && out[static_cast<size_t>(n)] == 0);
      for (size_t i = static_cast<size_t>(capacity); i < out.size(); ++i)
        QD_FUZZ_CHECK(out[i] == kGuard);
    }
    return 0;
  }

  ReverseArabicTransliteration engine;
  const int scheme = mode & 3;
  // The hook answers with numbers from -10 to 53 replaced and -5 to 70
  // produced.
  const HookPlay play{1, ((mode >> 3) & 7) * 9 - 10, ((mode >> 5) & 3) * 25 - 5};
  if ((mode & 0x4) != 0) engine.SetWordHook(FuzzHook);
  if (capacity < 0) {
    QD_FUZZ_CHECK(engine.Transliterate(text.data(), -1, nullptr, capacity, scheme,
                                       const_cast<HookPlay*>(&play), flags) == 1);
    return 0;
  }
  std::vector<uint16_t> out(static_cast<size_t>(capacity) + 9, kGuard);
  QD_FUZZ_CHECK(engine.Transliterate(text.data(), -1, out.data(), capacity, scheme,
                                     const_cast<HookPlay*>(&play), flags) == 1);
  CheckGuarded(out, capacity, scheme == 2 && text.size() == 1);
  return 0;
}
