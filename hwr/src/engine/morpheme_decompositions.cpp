#include "engine/morpheme_decompositions.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_options.h"
#include "engine/morpheme_decomposition_tables.h"

namespace qd::hwr::engine {
namespace {

// Binary search over [0, count): the first probe is the middle entry.
const char* Search(const DecompositionEntry* table, int count, const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    // strcmp compares the bytes as unsigned char, the tables' order.
    const int order = std::strcmp(text, table[middle].key);
    if (order == 0) {
      return table[middle].decomposition;
    }
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return nullptr;
}

// The field's text when it is terminated inside its capacity; a field that
// is not is no key, and is looked up as nothing.
const char* Terminated(const char* field, std::size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr ? field : nullptr;
}

} // namespace

const char* LookupEomiDecomposition(const char* text) {
  return Search(EomiDecompositionTable, kEomiDecompositionCount, text);
}

const char* LookupJosaDecomposition(const char* text) {
  return Search(JosaDecompositionTable, kJosaDecompositionCount, text);
}

void AttachDecompositions(WordRecord* word) {
  // Engine text is no EUC-KR, yet its bytes can spell an EUC-KR key (the
  // engine's 이 is the bytes of the ending 래): with engine-text output
  // nothing is looked up.
  const EngineOptions* options = ActiveEngineOptions();
  if (options != nullptr && options->HangulCodeOutput != 1) {
    return;
  }
  const int count = std::max(0, std::min(word->candidateCount, MaxWordCandidates));
  const int selected = std::min<int>(word->selectedCount, MaxWordCandidates);
  for (int i = 0; i < selected; ++i) {
    const int index = word->order[i];
    if (index >= count) {
      continue;
    }
    WordCandidate& candidate = word->candidates[index];
    if (candidate.josa[0] != 0) {
      candidate.josaDecomposition =
          LookupJosaDecomposition(Terminated(candidate.josa, sizeof candidate.josa));
    }
    if (candidate.eomi[0] != 0) {
      candidate.eomiDecomposition =
          LookupEomiDecomposition(Terminated(candidate.eomi, sizeof candidate.eomi));
    }
  }
}

} // namespace qd::hwr::engine
