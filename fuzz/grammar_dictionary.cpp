// The grammar dictionary with arbitrary values: every value of a small
// dictionary (the grammar's text included) is overwritten with input units,
// then keys are looked up and entries read by arbitrary numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "arabic_model_tables.h"
#include "arabic_names/fsa_look.h"
#include "fuzz_input.h"

namespace {

constexpr uint16_t kPlaceholder = 0xABCD;
constexpr size_t kRun = 48;

qd_ustring Key(const char* ascii) {
  qd_ustring key;
  for (; *ascii; ++ascii) key.push_back(static_cast<unsigned char>(*ascii));
  return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  qdfuzz::FuzzInput in(data, size);
  std::vector<uint8_t> image(qdfuzz::kGrammarDictionary,
                             qdfuzz::kGrammarDictionary + sizeof qdfuzz::kGrammarDictionary);
  // Each run of placeholders is one value.
  for (size_t at = 0; at + 2 * kRun <= image.size(); at += 2) {
    uint16_t unit;
    std::memcpy(&unit, &image[at], 2);
    // Only the first unit is compared; the next kRun units are then overwritten unread, so each
    // run in the image has to be kRun units long.
    if (unit != kPlaceholder) continue;
    for (size_t u = 0; u < kRun; ++u, at += 2) {
      const uint16_t value = in.Unit();
      std::memcpy(&image[at], &value, 2);
    }
    // The inner loop stops just past the run and the outer loop adds 2 again; without this step
    // the unit after the run would go untested. A run at byte 100 leaves at as 196, then 194, and
    // the scan resumes at 196.
    at -= 2;
  }
  std::vector<int> entries;
  for (int i = 0; i < 4; ++i) entries.push_back(static_cast<int>(in.Word()));
  // The key takes whatever input the values and the entry numbers have left, so it has to be read
  // last.
  std::vector<uint16_t> keyUnits = in.RestUnits();
  if (keyUnits.size() > 16) keyUnits.resize(16);
  file.Write(image.data(), image.size());

  char error[64];
  std::unique_ptr<Q3_FSALook> lookup(Q3_FSALook::Create(file.Path(), error, sizeof error, ""));
  if (!lookup) {
    QD_FUZZ_CHECK(std::strlen(error) < sizeof error);
    return 0;
  }
  std::vector<FSALook_Result> hits;
  for (const qd_ustring& key :
       {Key("a"), Key("b"), Key("ab"), Key("abab"), qd_ustring(keyUnits.begin(), keyUnits.end())}) {
    // Lookup's return value is compared with the size of the whole vector, so the hits of the
    // previous key must go first.
    hits.clear();
    QD_FUZZ_CHECK(lookup->Lookup(key, hits) == static_cast<int>(hits.size()));
    lookup->ExtDumpDigVariants(key, hits);
    QD_FUZZ_CHECK(hits.size() <= static_cast<size_t>(R7LImp::kMaxParses));
  }
  for (int entry : entries) {
    qd_ustring value;
    lookup->R7GetWholeRHSN(entry, value);
    std::vector<qd_ustring> texts;
    lookup->R7GetRHSCompN(entry, texts);
  }
  return 0;
}
