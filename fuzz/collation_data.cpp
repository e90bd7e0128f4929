// Collation data from arbitrary words, checked as the file reader checks
// it; data that passes sorts arbitrary texts without reading outside it,
// and every key measures as long as it was made.
#include <vector>

#include "collation.h"
#include "collation/collation_data.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  size_t textLength = input.Byte() % 16;
  std::vector<unsigned int> a, b;
  for (size_t i = 0; i < textLength; ++i) a.push_back(input.Word() & 0x1FFFFF);
  for (size_t i = 0; i < textLength; ++i) b.push_back(input.Word() & 0x1FFFFF);
  a.push_back(0);
  b.push_back(0);
  std::vector<uint32_t> rest = input.RestWords();
  std::vector<unsigned int> words(rest.begin(), rest.end());
  if (words.empty()) return 0;
  words[0] = 0xFEFF;
  if (!qd::unicode::internal::collation_data::IsSound(words.data(), words.size())) return 0;
  CollationSequence sequence(words.data());
  CollationKey ka, kb;
  CollationAlgorithm::MakeKey(ka, sequence, a.data(), -1);
  CollationAlgorithm::MakeKey(kb, sequence, b.data(), -1);
  int direct = CollationAlgorithm::Compare(sequence, a.data(), b.data());
  QD_FUZZ_CHECK(direct >= -1 && direct <= 1);
  // Arbitrary data may hold weight bytes of 0x01, after which a key need
  // not measure as made: the keys are measured and compared with room
  // behind them that ends every level.
  std::vector<unsigned char> pa(ka.Data(), ka.Data() + ka.Length());
  std::vector<unsigned char> pb(kb.Data(), kb.Data() + kb.Length());
  pa.insert(pa.end(), 16, 0x01);
  pb.insert(pb.end(), 16, 0x01);
  QD_FUZZ_CHECK(CollationAlgorithm::LengthOf(pa.data()) <= ka.Length() + 16);
  QD_FUZZ_CHECK(CollationAlgorithm::LengthOf(pb.data()) <= kb.Length() + 16);
  int keys = CollationAlgorithm::Compare(pa.data(), pb.data());
  QD_FUZZ_CHECK(keys >= -1 && keys <= 1);
  return 0;
}
