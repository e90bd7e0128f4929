// Renders each terminal once, walking the positions depth first from the
// first one in the order the terminals were added.
#include "arabic_names/ara_to_eng.h"

#include <memory>
#include <utility>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/ar_token_edges.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr unsigned kArabic = 2;
constexpr unsigned kEnglish = 11;

std::unique_ptr<QD_ChartResult> Rendering(const qd_ustring& translation, double confidence,
                                          const AR_Terminal& terminal, bool markUnknown,
                                          unsigned language) {
  auto result = std::make_unique<QD_ChartResult>();
  result->translation = translation;
  result->confidence = confidence;
  result->improved = terminal.text;
  result->improvementConfidence = terminal.weight;
  if (markUnknown) result->unknownIndices = {0, translation.size()};
  result->languagesOfOrigin = {language};
  result->originSpans = {0, translation.size()};
  result->originSpanCount = 2;
  return result;
}

} // namespace

void AraToEng::run(QD_Chart* target) {
  chart = target;
  visited.assign(chart->positionCount, false);
  if (QD_ChartPosition* first = chart->position(0)) recrun(first);
  visited.clear();
}

void AraToEng::recrun(QD_ChartPosition* start) {
  // The depth-first walk with a stack of its own, so a name of many tokens
  // cannot run out of call stack; edges come in the order of the recursive
  // walk. Indices, not iterators: the positions' lists grow meanwhile.
  struct Frame {
    QD_ChartPosition* position;
    size_t next;
  };
  std::vector<Frame> stack{{start, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= frame.position->outTerminals.size()) {
      stack.pop_back();
      continue;
    }
    auto* terminal = static_cast<AR_Terminal*>(frame.position->outTerminals[frame.next++]);
    switch (terminal->type) {
    case NativeDictionaryName: addXlit(terminal, true, terminal->weight); break;
    case NativeName: addXlit(terminal, false, terminal->weight); break;
    case Garbage: addGarbage(terminal); break;
    case ForeignName:
    case PersonTitle:
    case Initial: addXlat(terminal); break;
    default: break;
    }
    QD_ChartPosition* end = terminal->to;
    if (!visited[end->index]) {
      visited[end->index] = true;
      stack.push_back({end, 0}); // invalidates `frame`
    }
  }
}

void AraToEng::addXlat(AR_Terminal* terminal) {
  std::vector<const TokenInfo*> tokens;
  if (terminal->tokenInfo) tokens.push_back(terminal->tokenInfo.get());
  const bool unknown = !terminal->known;
  if (terminal->hasTranslation && targetIsEnglish) {
    auto result =
        Rendering(terminal->translation, terminal->translationScore, *terminal, unknown, kEnglish);
    result->tokenInfo = tokens;
    chart->addEdge(terminal->from, terminal->to,
                   std::make_unique<AR_XlatEdge>(terminal, terminal->type, std::move(result)));
    return;
  }
  std::vector<qd_ustring> transliterations;
  ARSingleton::GetTheSingleton()->Transliterate(sourceDomain, targetDomain, terminal->text.c_str(),
                                                entityType, transliterations);
  for (const qd_ustring& x : transliterations) {
    auto result = Rendering(x, terminal->weight, *terminal, unknown, kEnglish);
    result->tokenInfo = tokens;
    chart->addEdge(terminal->from, terminal->to,
                   std::make_unique<AR_XlatEdge>(terminal, terminal->type, std::move(result)));
  }
}

void AraToEng::addXlit(AR_Terminal* terminal, bool native, double score) {
  // A placeholder: the span always covers the (usually empty) translation.
  auto result = Rendering(terminal->translation, score, *terminal, true, kArabic);
  chart->addEdge(terminal->from, terminal->to,
                 std::make_unique<AR_XlitEdge>(terminal, native ? NativeDictionaryName : NativeName,
                                               std::move(result), score));
}

void AraToEng::addGarbage(AR_Terminal* terminal) {
  chart->addEdge(terminal->from, terminal->to, std::make_unique<AR_GarbageEdge>(terminal));
}

} // namespace internal
} // namespace kyt
} // namespace qd
