// The Arabic analyzer's extra-information dictionaries on arbitrary files:
// opening under each of the four names, then redeeming arbitrary cookies
// into buffers of arbitrary capacity. A redeemed string must fit its
// buffer with its terminator.
//
// Input: one byte that picks the name, one byte n, n cookies of four bytes
// each with one capacity byte after each, then the file.
#include <cstdint>
#include <vector>

#include "arabic_morph/arab_extinfo_dict.h"
#include "fuzz_input.h"

namespace {

const char* const kNames[] = {"Vocalizations", "Glosses", "Lemmas", "Roots"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const char* name = kNames[in.Byte() % 4];
  struct Probe {
    uint32_t cookie;
    int capacity;
  };
  std::vector<Probe> probes(in.Byte());
  for (Probe& p : probes) {
    p.cookie = in.Word();
    p.capacity = in.Byte();
  }
  const std::vector<uint8_t> file = in.RestBytes();
  static qdfuzz::MemFile memfile;
  memfile.Write(file.data(), file.size());

  arab_dictionary::ExtinfoDict dict;
  const int code = dict.Initialize(memfile.Path(), name);
  QD_FUZZ_CHECK(code == 1 || code == -1 || code == -52);
  QD_FUZZ_CHECK(dict.GetTableCount() >= 0 && dict.GetTableCount() <= 10);
  // The table headers' cookies, then the input's.
  for (uint32_t t = 0; t < 4; ++t) probes.push_back({(t << 30) | 2, 256});
  std::vector<uint16_t> buffer(257, 0xFFFF);
  for (const Probe& p : probes) {
    const int r = dict.CookieRedeemer(p.cookie, buffer.data(), p.capacity);
    QD_FUZZ_CHECK(r == 1 || r == -2 || r == -52 || r == -156);
    if (r != 1) continue;
    int length = 0;
    while (length < p.capacity && buffer[length] != 0) ++length;
    QD_FUZZ_CHECK(length < p.capacity - 1);
  }
  return 0;
}
