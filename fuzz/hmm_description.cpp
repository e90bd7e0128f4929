// The transliteration model loader on arbitrary description text, over a
// fixed set of small table and name-tree files: loading, the name lists,
// the queries and the observation classes on a few texts.
//
// Inputs of many lines are skipped: table sizes grow with the cube of the
// line count, and a model that large only measures the table lookups.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz_input.h"
#include "hmm/hmm_model.h"
#include "hmm_model_tables.h"
#include "qd_kyt_exceptions.h"

namespace {

constexpr size_t kMaxLines = 80;

// The data directory, written once.
const std::string& DataDirectory() {
  static const std::string directory = [] {
    char pattern[] = "/tmp/qdfuzz-hmm-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const std::string dir = std::string(pattern) + "/";
    for (const qdfuzz::HmmTableFile& f : qdfuzz::kHmmTables) {
      std::FILE* out = std::fopen((dir + f.name).c_str(), "wb");
      if (!out || std::fwrite(f.bytes, 1, f.size, out) != f.size) std::abort();
      std::fclose(out);
    }
    return dir;
  }();
  return directory;
}

void Query(const qd::kyt::hmm::HMM& m) {
  const auto& a = m.getAlphabet();
  for (size_t g = 0; g < m.numModelClouds() + 2; ++g) {
    const qd::kyt::hmm::HMMCloud c = m.getCloudByIndex(g);
    QD_FUZZ_CHECK(c.numStates >= 2 && c.numStates <= m.getMaxStates() + 2);
    QD_FUZZ_CHECK(c.lastState->number == c.numStates - 1);
    for (size_t s = 0; s < c.numStates; ++s) {
      for (size_t t : (*c.topology)[s].successors) QD_FUZZ_CHECK(t < c.numStates);
      m.getTransProb(c, s, c.numStates - 1);
      for (size_t o = 0; o < a.numObsSymbols(); ++o) m.getObsProb(c, s, o);
    }
    m.getPath(c, m.getCloudByIndex(1));
    if (g >= 2) QD_FUZZ_CHECK(m.getCloud(a.getCloudSymbol(g - 2)).globalIndex <= g);
  }
  for (size_t o = 0; o < a.numObsSymbols(); ++o) {
    QD_FUZZ_CHECK(a.getObservationIndex(a.getObservationSymbol(o)) < a.numObsSymbols());
  }
  const qd_ustring prefix(1, '0');
  for (size_t o = 0; o < a.numObsSymbols(); ++o) m.getForwardEstimate(prefix, o);
  const char16_t* texts[] = {u"kasha", u"shshsh", u"", u"zz\u00e9a"};
  for (const char16_t* t : texts) {
    qd_ustring text;
    for (; *t; ++t) text.push_back(static_cast<unsigned short>(*t));
    try {
      const qd_ustring out = m.transformObsStr(text);
      // Each class puts at most one symbol before each unit it scans.
      size_t bound = text.size();
      for (size_t k = 0; k < m.numObservationClasses() && bound < out.size(); ++k) bound *= 2;
      QD_FUZZ_CHECK(out.size() <= bound);
    } catch (const qd::kyt::HMMException&) {}
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t lines = 0;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  if (lines > kMaxLines) return 0;
  static qdfuzz::MemFile file;
  file.Write(data, size);
  try {
    qd::kyt::hmm::HMM m(file.Path(), DataDirectory().c_str());
    try {
      m.loadNamelists();
    } catch (const qd::kyt::HMMException&) {}
    Query(m);
  } catch (const qd::kyt::HMMException&) {}
  return 0;
}
