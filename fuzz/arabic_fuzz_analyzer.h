// The extended Arabic analyzer that the Arabic fuzz targets share: the
// target's lexicon written into a scratch directory, opened, and the
// directory removed again (the dictionaries are mapped, so the analyzer
// keeps working). Made once per process; any failure aborts, since a
// target without its analyzer would test nothing.
#ifndef QD_FUZZ_ARABIC_FUZZ_ANALYZER_H
#define QD_FUZZ_ARABIC_FUZZ_ANALYZER_H

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "arabic_dictionary_writer.h"
#include "arabic_morph/ext_morph_analyzer.h"

namespace qdfuzz {

inline ext_tarn::ExtMorphAnalyzer* OpenArabicAnalyzer(const qdtest::ArabicLexicon& lexicon) {
  char directory[] = "/tmp/qd_fuzz_arabic_XXXXXX";
  if (!mkdtemp(directory)) std::abort();
  qdtest::ArabicDictionaryWriter(lexicon).WriteDirectory(directory);
  auto* analyzer = new ext_tarn::ExtMorphAnalyzer;
  analyzer->SetDictionaryPathname(directory);
  try {
    analyzer->OpenDictionaries();
  } catch (const ext_tarn::ExtMorphAnalyzerOpenError&) {
    std::abort();
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  return analyzer;
}

} // namespace qdfuzz

#endif
