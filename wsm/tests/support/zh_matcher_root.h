// A matcher root for the Chinese matcher in a scratch directory, with its
// four files: the hanzi similarity tables written here (the phonological
// features of pairs of readings from their shared initial, final and tone;
// a few made-up lexical similarities, none between a Simplified character
// and its Traditional form), jieba's lexicon and the Unihan reading
// dictionary (zh_fixtures.h, zh_reading_builder.h).
#ifndef QD_WSM_TEST_ZH_MATCHER_ROOT_H
#define QD_WSM_TEST_ZH_MATCHER_ROOT_H

#include "temp_dir.h"

#include <cstdint>
#include <set>
#include <string>

namespace qdwsmtest {

// Pinyin with tone numbers: 0xA00 for the same initial, 0xA0 for the same
// final, 0xA for the same tone; 0 when initial and final both differ.
uint16_t PinyinPairFeatures(const std::string& a, const std::string& b);
// The phonological table over every pair of the readings.
std::string HanziPhonologicalTable(const std::set<std::string>& readings);
std::string HanziLexicalTable();

class ZhMatcherRoot {
 public:
  // Without the lexicon the analyzer's coordinator cannot start.
  explicit ZhMatcherRoot(const std::set<std::string>& readings = {}, bool withLexicon = true);
  // Rewrites the phonological table (read at the next start-up).
  void WritePhonological(const std::set<std::string>& readings);
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  qdtest::TempDir dir_;
};

} // namespace qdwsmtest

#endif
