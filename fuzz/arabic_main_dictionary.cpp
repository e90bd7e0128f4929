// The Arabic analyzer's main dictionaries on arbitrary images: opening for
// data version 1 or 2, exact and all-matches lookups of arbitrary keys,
// and the split search of an analyzer whose three dictionaries are the one
// image, over a fixed compatibility table. Parsed readings must stay within
// the entry's 50 records and four segments.
//
// Input: one byte of settings (bit 0: expected version 2, bit 1: keep
// repeated stems), one byte n, n keys (a length byte, then that many
// 16-bit units), then the image.
#include <cstdint>
#include <string>
#include <vector>

#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dict_bundle.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_morph_analyzer.h"
#include "fuzz_input.h"

namespace {

class Analyzer : public arab::MorphAnalyzer {
 public:
  using arab::MorphAnalyzer::MorphAnalyzer;
  void GenerateTokenVariants(const uint16_t*, unsigned, unsigned, std::vector<qd_ustring>&,
                             bool) const override {}
  void handle_arab_token(const uint16_t*, std::vector<arab::analysis_result>&,
                         std::vector<qd_ustring>&, unsigned, bool) const override {}
  uint16_t GetSpecificPOS(ARAB_GenericID) const override { return 0x0619; }
  uint16_t GetSpecificCAT(ARAB_GenericID) const override { return 0; }
  unsigned GetSpecificLangChar(ARAB_GenericID) const override { return 0; }
};

// A 100 x 100 table in which every pair of small categories combines.
const arab_dictionary::CompatTable& Table() {
  static arab_dictionary::CompatTable* table = [] {
    std::string cells(100 * 100, '\0');
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = "\1\2\4"[i % 3];
    static qdfuzz::MemFile file;
    file.Write(cells.data(), cells.size());
    auto* t = new arab_dictionary::CompatTable;
    if (t->SetTableFromFile(file.Path()) != 1) std::abort();
    return t;
  }();
  return *table;
}

void CheckEntry(const arab_dictionary::DictionaryEntry& e) {
  QD_FUZZ_CHECK(e.count <= arab_dictionary::DictionaryEntry::kMaxReadings);
  for (int i = 0; i < e.count; ++i) QD_FUZZ_CHECK(e.categories[i].segment_count <= 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  std::vector<qd_ustring> keys(in.Byte());
  for (qd_ustring& k : keys) {
    k.resize(in.Byte());
    for (auto& u : k) u = in.Unit();
  }
  const std::vector<uint8_t> image = in.RestBytes();
  static qdfuzz::MemFile file;
  file.Write(image.data(), image.size());

  arab_dictionary::Dictionary dict;
  if (dict.Initialize(file.Path(), settings & 1 ? 2 : 1) != 1) {
    QD_FUZZ_CHECK(dict.context() == nullptr);
    return 0;
  }
  const arab_dictionary::DictBundle bundle(&dict, &dict, &dict);
  const Analyzer analyzer(&bundle, &Table(), settings & 2 ? 0x2 : 0);
  keys.push_back(qd_ustring(1, 0x200B));
  for (const qd_ustring& k : keys) {
    arab_dictionary::DictionaryEntry e;
    if (dict.Lookup(k.data(), static_cast<unsigned>(k.size()), e)) CheckEntry(e);
    QD_AR_WordInfo records[32];
    const int n =
        dict.GetAllMatchesWordInfos(k.data(), static_cast<unsigned>(k.size()), records, 32);
    QD_FUZZ_CHECK(n >= 0 && n <= 32);
    for (int i = 0; i < n; ++i) {
      QD_FUZZ_CHECK(records[i].length >= 0 && static_cast<size_t>(records[i].length) <= k.size());
      dict.Parse(records[i].value, records[i].value_key, e);
      CheckEntry(e);
    }
    std::vector<arab::analysis_result> results;
    analyzer.AnalyzeToken(k, results);
    for (const auto& r : results) {
      QD_FUZZ_CHECK(r.stem.segment_count <= 4);
      uint16_t vocalized[64];
      analyzer.ReturnTotalVocalization(r, vocalized, 64);
    }
  }
  return 0;
}
