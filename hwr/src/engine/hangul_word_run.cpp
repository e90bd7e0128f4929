// The splits and the candidate verification are not in the engine yet:
// until they are, no Hangul word earns a reading here, and callers take
// their fallback paths.
#include "engine/hangul_word_run.h"

namespace qd::hwr::engine {

int AnalyseHangulWordRun(const char* /*text*/, WordRecord* /*word*/, EngineOptions* /*options*/) {
  return 0;
}

} // namespace qd::hwr::engine
