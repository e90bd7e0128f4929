// Opening an extended analyzer's dictionary directory. Each file is first
// opened for reading on its own, so that a missing file is reported as
// missing, with its path, rather than by the code of whichever reader met
// it; each reader's failure is then reported with the step it belongs to.
#include "arabic_morph/ext_morph_analyzer.h"

#include <cstdio>

namespace ext_tarn {

namespace {

// CheckFile throws the first code itself; the other three are results of the readers that
// CheckResult puts into words.
constexpr int kFileNotFound = -102;
constexpr int kVersionMismatch = -157;
constexpr int kBadFormat = -52;
constexpr int kBadDataVersion = -160;

} // namespace

ExtMorphAnalyzer::ExtMorphAnalyzer() : ExtMorphAnalyzer(true, true, true, true) {}

// Only records the wishes; nothing is opened before OpenDictionaries, so until then the bundle and
// the base analyzer are null.
ExtMorphAnalyzer::ExtMorphAnalyzer(bool glosses, bool vocalizations, bool lemmas, bool roots)
    : m_WantGlosses(glosses),
      m_WantVocalizations(vocalizations),
      m_WantLemmas(lemmas),
      m_WantRoots(roots) {}

ExtMorphAnalyzer::ExtMorphAnalyzer(bool glosses, bool vocalizations)
    : ExtMorphAnalyzer(glosses, vocalizations, true, true) {}

// The base analyzer holds plain pointers to the bundle and the table, so it goes first. The main
// dictionaries are closed here only if a bundle exists; after a failed opening they are left to
// their own destructors.
ExtMorphAnalyzer::~ExtMorphAnalyzer() {
  m_BaseAnalyzer.reset();
  if (m_Bundle) {
    m_PrefixDict.Close();
    m_StemDict.Close();
    m_SuffixDict.Close();
    m_Bundle.reset();
  }
}

void ExtMorphAnalyzer::SetWants(bool glosses, bool vocalizations) {
  m_WantGlosses = glosses;
  m_WantVocalizations = vocalizations;
}

// "data" becomes "data/", while "data/" stays as it is. An empty path gets no slash, since "/"
// would turn the bare file names into names in the root directory.
void ExtMorphAnalyzer::SetDictionaryPathname(const char* directory) {
  m_DictionaryPath = directory ? directory : "";
  if (!m_DictionaryPath.empty() && m_DictionaryPath.back() != '/' &&
      m_DictionaryPath.back() != '\\')
    m_DictionaryPath += '/';
}

void ExtMorphAnalyzer::CheckFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    const std::string message = "A required file could not be found or opened: " + path;
    throw ExtMorphAnalyzerOpenError(kFileNotFound, message.c_str());
  }
  std::fclose(file);
}

// Any code but 1 throws, 0 and other positive values included. Step "Load Stems" with code -52
// gives "Extended TARN: unable to Load Stems with file", the path, and the format sentence; a code
// without a case, such as -7, ends in ": code -7."
void ExtMorphAnalyzer::CheckResult(const char* step, const std::string& path, int code) {
  if (code == 1) return;
  std::string message = "Extended TARN: unable to ";
  message += step ? step : "";
  message += " with file ";
  message += path;
  switch (code) {
  case kVersionMismatch:
    message +=
        ": This new database is not operable (incorrect release or version) with the "
        "ones already in use.";
    break;
  case kBadFormat: message += ": This file is not in the correct and expected format."; break;
  case kBadDataVersion:
    message +=
        ": The dictionary data in this file is not in the version required by this "
        "version of the Arabic analyzer.";
    break;
  default: {
    // The longest text for a 32-bit int, ": code -2147483648.", takes 19 characters and the final
    // zero, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof text, ": code %d.", code);
    message += text;
  }
  }
  throw ExtMorphAnalyzerOpenError(code, message.c_str());
}

void ExtMorphAnalyzer::CheckOpenQ3Dict(const char* step, const std::string& file_name,
                                       arab_dictionary::Dictionary& dictionary) {
  const std::string path = m_DictionaryPath + file_name;
  CheckFile(path);
  CheckResult(step, path, dictionary.Initialize(path.c_str(), arab_dictionary::kDataVersion));
}

// An unwanted dictionary returns before CheckFile, so its file may be absent. The bundle must
// already exist, as the loaded dictionary is registered in it by address.
void ExtMorphAnalyzer::OpenExtra(bool wanted, const char* file_name, const char* load_step,
                                 const char* set_step, const char* header_name,
                                 arab_dictionary::ExtinfoDict& dictionary,
                                 arab_dictionary::DictBundle::ExtDictType type) {
  if (!wanted) return;
  const std::string path = m_DictionaryPath + file_name;
  CheckFile(path);
  CheckResult(load_step, path, dictionary.Initialize(path.c_str(), header_name));
  CheckResult(set_step, path, m_Bundle->SetExtDict(&dictionary, type));
}

int ExtMorphAnalyzer::OpenDictionaries() {
  using arab_dictionary::DictBundle;
  // A second opening starts from nothing: a base analyzer must never be
  // left over a bundle that a failure below deletes.
  m_BaseAnalyzer.reset();
  m_Bundle.reset();
  try {
    CheckOpenQ3Dict("Load Prefixes", "dictPrefixes-LE.bin", m_PrefixDict);
    CheckOpenQ3Dict("Load Stems", "dictStems-LE.bin", m_StemDict);
    CheckOpenQ3Dict("Load Suffixes", "dictSuffixes-LE.bin", m_SuffixDict);
    // The bundle is given the addresses of member dictionaries, which ties it to this object; it
    // is made before the OpenExtra calls because they dereference it.
    m_Bundle = std::make_unique<DictBundle>(&m_PrefixDict, &m_StemDict, &m_SuffixDict);
    OpenExtra(m_WantGlosses, "dictGlosses-LE.bin", "Load Glosses", "Set Glosses", "Glosses",
              m_GlossDict, DictBundle::GLOSSES);
    OpenExtra(m_WantVocalizations, "dictVocalizations-LE.bin", "Load Vocalizations",
              "Set Vocalizations", "Vocalizations", m_VocalizationDict, DictBundle::VOCALIZATIONS);
    OpenExtra(m_WantLemmas, "dictLemmas-LE.bin", "Load Lemmas", "Set Lemmas", "Lemmas", m_LemmaDict,
              DictBundle::LEMMAS);
    OpenExtra(m_WantRoots, "dictRoots-LE.bin", "Load Roots", "Set Roots", "Roots", m_RootDict,
              DictBundle::ROOTS);
    const std::string table_path = m_DictionaryPath + "compat_table-LE.bin";
    CheckFile(table_path);
    CheckResult("SetCompatTable", table_path, m_CompatTable.SetTableFromFile(table_path.c_str()));
  } catch (const ExtMorphAnalyzerOpenError&) {
    // Without a bundle, GetLemma and GetRoot answer -102 instead of reading from a partly filled
    // set.
    m_Bundle.reset();
    throw;
  }
  // Built last, once every file has loaded, so a non-null base analyzer implies a complete bundle
  // and table. It receives raw pointers, and both must outlive it.
  m_BaseAnalyzer =
      std::make_unique<tarn::MorphAnalyzer>(m_Bundle.get(), &m_CompatTable, 0, m_WantGlosses,
                                            m_WantVocalizations, m_WantLemmas, m_WantRoots);
  tarn::MorphAnalyzer::DoOneTimeInitialization();
  // Added to whatever flags the constructor set. The base analyzer leaves its results unpruned,
  // and PruneResults and the filters thin them later.
  m_BaseAnalyzer->flags |=
      arab::MorphAnalyzer::kNoPruning | arab::MorphAnalyzer::kKeepRepeatedStems;
  return 1;
}

} // namespace ext_tarn
