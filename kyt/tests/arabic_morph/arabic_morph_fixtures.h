// Helpers of the Arabic analyzer's tests: string conversions, a dictionary
// directory written from a lexicon and opened, and a concrete analyzer
// whose own operations are trivial, so that the base's search is what runs.
#ifndef KYT_TESTS_ARABIC_MORPH_FIXTURES_H
#define KYT_TESTS_ARABIC_MORPH_FIXTURES_H

#include <memory>
#include <string>
#include <vector>

#include "arabic_dictionary_writer.h"
#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dict_bundle.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"
#include "arabic_morph/arab_morph_analyzer.h"
#include "temp_dir.h"

namespace arabic_morph_test {

inline qd_ustring Q(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }
inline std::u16string U(const qd_ustring& s) { return std::u16string(s.begin(), s.end()); }
inline const uint16_t* P(const std::u16string& s) {
  return reinterpret_cast<const uint16_t*>(s.data());
}
// Well-formed UTF-8 (of the Basic Multilingual Plane) to UTF-16.
inline std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xE0 ? 2 : 1;
    uint32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : b & 0x0F;
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<char16_t>(c);
    i += extra + 1;
  }
  return out;
}

// The base with the concrete analyzer's operations left empty.
class TestAnalyzer : public arab::MorphAnalyzer {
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

// A directory written from a lexicon, with all seven dictionaries and the
// table opened (each step's code kept) and an analyzer over them.
struct OpenedDirectory {
  explicit OpenedDirectory(const qdtest::ArabicLexicon& lexicon,
                           qdtest::ArabicWriterOptions options = {}, unsigned char flags = 0)
      : writer(lexicon, options) {
    writer.WriteDirectory(dir.path());
    const char* main_names[3] = {"dictPrefixes", "dictStems", "dictSuffixes"};
    for (int i = 0; i < 3; ++i)
      main_codes[i] = main[i].Initialize(build_dict_path(dir.path(), main_names[i]).c_str(), 2);
    table_code = table.SetTableFromFile(build_dict_path(dir.path(), "compat_table").c_str());
    bundle = arab_dictionary::DictBundle(&main[0], &main[1], &main[2]);
    const char* extra_names[4][2] = {{"dictVocalizations", "Vocalizations"},
                                     {"dictGlosses", "Glosses"},
                                     {"dictLemmas", "Lemmas"},
                                     {"dictRoots", "Roots"}};
    for (int e = 0; e < 4; ++e) {
      extra_codes[e] = extra[e].Initialize(build_dict_path(dir.path(), extra_names[e][0]).c_str(),
                                           extra_names[e][1]);
      attach_codes[e] =
          bundle.SetExtDict(&extra[e], static_cast<arab_dictionary::DictBundle::ExtDictType>(e));
    }
    analyzer = std::make_unique<TestAnalyzer>(&bundle, &table, flags);
  }
  bool AllOpen() const {
    for (int i = 0; i < 3; ++i)
      if (main_codes[i] != 1) return false;
    for (int e = 0; e < 4; ++e)
      if (extra_codes[e] != 1 || attach_codes[e] != 1) return false;
    return table_code == 1;
  }

  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer;
  arab_dictionary::Dictionary main[3];
  arab_dictionary::CompatTable table;
  arab_dictionary::ExtinfoDict extra[4];
  arab_dictionary::DictBundle bundle;
  int main_codes[3] = {};
  int table_code = 0;
  int extra_codes[4] = {};
  int attach_codes[4] = {};
  std::unique_ptr<TestAnalyzer> analyzer;
};

} // namespace arabic_morph_test

#endif
