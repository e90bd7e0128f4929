// The interpretation grammar on arbitrary grammar texts and spellings:
// reading the grammar, parsing the spelling and listing its readings under
// the lookup's cap of 100,000.
//
// Input: grammar units up to the first zero unit, then the spelling. Both
// are cut to 64 units: rewrite rules may lengthen the spelling many times
// over, and a stored grammar is short.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "arabic_names/vole_parser.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxUnits = 64;
  constexpr int kCap = 100000;
  qdfuzz::FuzzInput in(data, size);
  const std::vector<uint16_t> units = in.RestUnits();
  qd_ustring grammarText, spelling;
  size_t i = 0;
  for (; i < units.size() && units[i] != 0; ++i) {
    if (grammarText.size() < kMaxUnits) grammarText.push_back(units[i]);
  }
  for (++i; i < units.size() && spelling.size() < kMaxUnits; ++i) spelling.push_back(units[i]);

  QD_VY_Vole_Grammar* grammar = nullptr;
  QD_FUZZ_CHECK(QD_VY_Vole_Grammar::Create(grammarText.c_str(), grammar) == 1);
  QD_FUZZ_CHECK(grammar != nullptr);
  QD_FUZZ_CHECK(grammar->findUnitProductions(spelling) == nullptr ||
                spelling.size() <= grammar->getMaxLengthUnitProductions());
  QD_VY_Vole_Parser parser;
  parser.Parse(spelling, *grammar);
  std::vector<QD_VY_Volege> readings;
  parser.dumpNParsesAsStrings(readings, kCap);
  QD_FUZZ_CHECK(!readings.empty());
  QD_FUZZ_CHECK(readings.size() <= static_cast<size_t>(kCap));
  // A second parse replaces the chart of the first.
  parser.Parse(grammarText, *grammar);
  readings.clear();
  parser.dumpNParsesAsStrings(readings, 3);
  QD_FUZZ_CHECK(!readings.empty() && readings.size() <= 3);
  delete grammar;
  return 0;
}
