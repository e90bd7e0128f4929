// The self-contained opening of a dictionary directory: the three main
// dictionaries, the compatibility table and the vocalisations.
#include <memory>

#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"
#include "arabic_morph/arab_morph_analyzer.h"
#include "qd_log.h"

namespace arab {

// Returns 1 when everything opened, otherwise the code of the first step that failed, which is
// also logged. The two output pointers are assigned only after the last step, so on failure they
// keep the values the caller passed in.
int MorphAnalyzer::GetDictionaries(const std::string& directory,
                                   arab_dictionary::DictBundle*& bundle,
                                   arab_dictionary::CompatTable*& table) {
  using arab_dictionary::CompatTable;
  using arab_dictionary::Dictionary;
  using arab_dictionary::ExtinfoDict;

  struct Step {
    const char* name;
    const char* message;
  };
  // The order matters: main[0], main[1] and main[2] go to the DictBundle constructor in this
  // order. Each message must take a string and then an int, the path and the code.
  static const Step kMain[3] = {
      {"dictPrefixes", "ARAB: Prefix Dictionary '%s' unloadable (%d)."},
      {"dictStems", "ARAB: Stem Dictionary '%s' unloadable. (%d)"},
      {"dictSuffixes", "ARAB: Suffix Dictionary '%s' unloadable. (%d)\n"},
  };
  std::unique_ptr<Dictionary> main[3];
  for (int i = 0; i < 3; ++i) {
    const std::string path = build_dict_path(directory, kMain[i].name);
    main[i] = std::make_unique<Dictionary>();
    const int code = main[i]->Initialize(path.c_str(), arab_dictionary::kDataVersion);
    // Only 1 counts as success. If the stems fail (i = 1), the suffixes are never tried and the
    // unique_ptrs delete the two dictionaries made so far.
    if (code != 1) {
      QD_Log::LogMsg(QD_Log::kErrorChannel, kMain[i].message, path.c_str(), code);
      return code;
    }
  }

  const std::string table_path = build_dict_path(directory, "compat_table");
  auto compat = std::make_unique<CompatTable>();
  int code = compat->SetTableFromFile(table_path.c_str());
  if (code != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "ARAB: Compatibility Table '%s' unloadable. (%d)\n",
                   table_path.c_str(), code);
    return code;
  }

  // The bundle is given raw pointers while the unique_ptrs still hold the dictionaries, so the
  // early returns below need no cleanup of their own.
  auto made =
      std::make_unique<arab_dictionary::DictBundle>(main[0].get(), main[1].get(), main[2].get());
  const std::string voc_path = build_dict_path(directory, "dictVocalizations");
  auto vocalizations = std::make_unique<ExtinfoDict>();
  code = vocalizations->Initialize(voc_path.c_str(), "Vocalizations");
  if (code != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "ARAB: Vocalizations Table '%s' unloadable. (%d)\n",
                   voc_path.c_str(), code);
    return code;
  }
  code = made->SetExtDict(vocalizations.get(), arab_dictionary::DictBundle::VOCALIZATIONS);
  if (code != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "ARAB: Vocalizations Table '%s' can't be added to dict bundle. (%d)\n",
                   voc_path.c_str(), code);
    return code;
  }

  // Everything opened: the caller owns it from here.
  for (auto& dictionary : main) dictionary.release();
  // Like the loop above, this gives up ownership without deleting. Otherwise the return would
  // destroy dictionaries whose pointers the bundle was given.
  vocalizations.release();
  bundle = made.release();
  table = compat.release();
  return 1;
}

} // namespace arab
