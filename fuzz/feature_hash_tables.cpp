// Feature-weight and feature-tag files of arbitrary bytes: mapping them
// either succeeds or answers -52 (never reading past the file), and lookups
// of keys taken from the input end without crashing, looping or reading
// outside the table, whatever the chains say.
//
// Input: one byte of key count, then the file's bytes; the keys are slices
// of those bytes.
#include <algorithm>
#include <vector>

#include "fuzz_input.h"
#include "qd_feature_hash_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  qdfuzz::FuzzInput input(data, size);
  unsigned keys = input.Byte() % 16;
  std::vector<uint8_t> bytes = input.RestBytes();
  file.Write(bytes.data(), bytes.size());

  QD_FeatureHashTable weights;
  int w = weights.InitializeFromFile(file.Path());
  QD_FUZZ_CHECK(w == 1 || w == -52 || w == -100);
  QD_FeatureTagHashTable tags;
  int t = tags.InitializeFromFile(file.Path());
  QD_FUZZ_CHECK(t == 1 || t == -52 || t == -100);

  std::vector<const FeatureTagEntry*> found(tags.Size() + 1);
  for (unsigned k = 0; k < keys && !bytes.empty(); ++k) {
    size_t at = (k * 7919u) % bytes.size();
    unsigned length = static_cast<unsigned>(std::min<size_t>(1 + k, bytes.size() - at));
    double value = 0;
    if (w == 1) weights.find(bytes.data() + at, length, value);
    unsigned count = 0;
    if (t == 1) tags.find(bytes.data() + at, length, found.data(), tags.Size(), count);
  }
  return 0;
}
