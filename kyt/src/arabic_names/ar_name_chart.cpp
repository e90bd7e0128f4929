// The dictionary road of the Arabic name translator: the name's tokens with
// their dictionary readings become weighted terminals of a chart, walked in
// text order; the chart's rules make the candidates.
//
// Terminal weights fall from 1 by a tenth over a token's readings (the
// k-th of n weighs 1 - 0.1 k / n, skipped readings counted), so the chart
// prefers the analyzer's order without dropping the others. A token
// without a reading that is kept gets one made for it: native tokens are
// vocalised by the n-gram model or rewritten by the name cleaner, foreign
// ones decoded into Latin by the HMM.
//
// A cleaner rewrite replaces the token by the tokens of its cleaned text,
// laid out over the token's span (each inserted token one position, the
// first the rest) so that chart offsets stay offsets into the name's text.
// A rewrite with more tokens than the span has positions cannot be laid out
// and is not taken. The inserted tokens are walked again and may be cleaned
// again, but a stretch is cleaned at most kMaxCleanings times: rules that
// undo each other would otherwise never end.
#include <iterator>
#include <list>
#include <string>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/ar_terminal.h"
#include "arabic_names/ar_translator.h"
#include "arabic_names/ara_to_eng.h"
#include "arabic_names/arab_voc.h"
#include "arabic_names/chart/chart.h"
#include "arabic_names/dict_result.h"
#include "arabic_names/full_edges.h"
#include "arabic_names/voc_hmm.h"
#include "framework/string_helpers.h"
#include "qd_language_names.h"
#include "translit/latin_capitalization.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr unsigned kArabic = QD_LANGUAGE_ARABIC;
constexpr unsigned kEnglish = QD_LANGUAGE_ENGLISH;
// Above this many tokens each token gets one dictionary terminal, which
// bounds the full-name paths.
constexpr size_t kAllReadingsUpTo = 20;

size_t SpanOf(const TokenAndDictResult& token) {
  return token.span != 0 ? static_cast<size_t>(token.span) : token.token.size();
}

std::unique_ptr<TokenInfo> Info(const qd_ustring& pos, unsigned flags, const qd_ustring& gloss) {
  auto info = std::make_unique<TokenInfo>();
  info->pos = pos;
  info->opaqueFlags = flags;
  info->gloss = gloss;
  return info;
}

std::unique_ptr<TokenInfo> Info(const char16_t* pos, const qd_ustring& gloss = qd_ustring()) {
  return Info(ReadingText(pos), 0, gloss);
}

std::unique_ptr<AR_Terminal> Terminal(const qd_ustring& text, double weight, AR_SymbolType type,
                                      bool known, std::unique_ptr<TokenInfo> info) {
  auto terminal = std::make_unique<AR_Terminal>(text, weight, type, known);
  terminal->tokenInfo = std::move(info);
  return terminal;
}

void Translate(AR_Terminal& terminal, const qd_ustring& translation, double score) {
  terminal.hasTranslation = true;
  terminal.translation = translation;
  terminal.translationScore = score;
}

// The title in a gloss of fields between solidi: the field marked '^',
// each field cut before its first parenthesis and trimmed.
qd_ustring TitleOf(const qd_ustring& gloss) {
  std::vector<qd_ustring> fields = split(gloss, '/');
  for (qd_ustring& field : fields) {
    const size_t paren = field.find(u'(');
    if (paren != qd_ustring::npos) field.erase(paren);
    field = trimSpace(field);
  }
  return getTitle(fields);
}

const char16_t kUnknownPos[] = u"Unknown";

} // namespace

struct ARTranslator::Walk {
  struct Token {
    std::unique_ptr<TokenAndDictResult> token;
    // How many cleaner replacements made this stretch.
    unsigned cleanings = 0;
  };
  std::list<Token> tokens;
  std::list<Token>::iterator at;
  size_t tokenCount = 0;
  unsigned entityType = 0;
  unsigned languageOfOrigin = 0;
  unsigned options = 0;
  bool classify = false;
  double unknownWeight = 1.0;
  // The terminals of the token being walked.
  std::vector<std::unique_ptr<AR_Terminal>> made;
};

void ARTranslator::TranslateByChart(const unsigned short* name, const qd_ustring& text,
                                    unsigned entityType, unsigned languageOfOrigin,
                                    unsigned maxResults, bool classify,
                                    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  ARSingleton* models = ARSingleton::GetTheSingleton();
  const unsigned options = GetOptions();
  std::vector<std::unique_ptr<TokenAndDictResult>> found;
  models->ComputeDictResultsForName(text, found, entityType);

  Walk walk;
  for (auto& token : found) walk.tokens.push_back({std::move(token), 0});
  walk.tokenCount = walk.tokens.size();
  walk.entityType = entityType;
  walk.languageOfOrigin = languageOfOrigin;
  walk.options = options;
  walk.classify = classify;
  walk.unknownWeight = (options & 0x1) != 0 ? 0.0 : 1.0;

  if (!walk.tokens.empty()) {
    qd_ustring chartText;
    for (const auto& token : walk.tokens) chartText += token.token->token;
    QD_Chart chart(chartText);
    QD_ChartPosition* current = chart.createPos(0);
    size_t offset = 0;
    walk.at = walk.tokens.begin();
    while (walk.at != walk.tokens.end()) {
      const size_t span = SpanOf(*walk.at->token);
      if (!AddTerminals(walk)) continue; // replaced: walk the inserted tokens
      offset += span;
      QD_ChartPosition* next = chart.createPos(offset);
      for (auto& terminal : walk.made) chart.addTerminal(current, next, std::move(terminal));
      walk.made.clear();
      current = next;
      ++walk.at;
    }

    const QD_Text_Domain source = GetSourceDomain();
    const QD_Text_Domain target = GetTargetDomain();
    if (source.getScript() != target.getScript() || target.getLanguage() == kEnglish) {
      chart.rules.push_back(
          std::make_unique<AraToEng>(source, target, entityType, target.getLanguage() == kEnglish));
      chart.rules.push_back(std::make_unique<MakeFullEdges>(source, target, entityType));
    } else {
      chart.rules.push_back(std::make_unique<ArabVoc>());
    }
    chart.applyRules();
    // Appended only now, so that an exception above appends nothing.
    addChartResults(chart.getResults(maxResults), true, (options & 0x1) != 0, results);
    return;
  }

  // No token: the name itself, all of it unknown.
  const qd_ustring echoed(name);
  auto result = std::make_unique<TranslatorResult>(echoed, 0.0, echoed, 0.0);
  const size_t unknown[] = {0, echoed.size()};
  result->setUnknownIndices(unknown, 2);
  results.push_back(std::move(result));
}

bool ARTranslator::AddTerminals(Walk& walk) const {
  ARSingleton* models = ARSingleton::GetTheSingleton();
  TokenAndDictResult& token = *walk.at->token;
  const bool vocalise = (walk.options & 0x1) != 0;
  qd_ustring text = token.token;

  if (!token.isArabic) {
    walk.made.push_back(Terminal(text, 1.0, Garbage, true, Info(kUnknownPos)));
    return true;
  }

  // Dictionary readings.
  const size_t n = token.results.size();
  double weight = 1.0;
  for (size_t k = 1; k <= n; ++k) {
    const DictResult& r = token.results[k - 1];
    weight = 1.0 - 0.1 * static_cast<double>(k) / static_cast<double>(n);
    if (vocalise) text = r.vocalized;
    AR_SymbolType type;
    bool translated = false;
    qd_ustring translation;
    if (SameText(r.pos, FOREIGN_NAME_POS)) {
      if (walk.languageOfOrigin == kArabic) continue;
      type = ForeignName;
      translated = true;
      translation = r.gloss;
    } else if (SameText(r.pos, TITLE_POS)) {
      type = PersonTitle;
      if (walk.languageOfOrigin != kArabic) {
        translation = TitleOf(r.gloss);
        // A gloss without a marked title leaves the title to be
        // transliterated rather than rendered as nothing.
        translated = !translation.empty();
      }
    } else if (SameText(r.pos, INITIAL_POS)) {
      type = Initial;
      const std::vector<qd_ustring> fields = split(r.gloss, '/');
      translated = true;
      translation = fields.empty() ? qd_ustring() : trimSpace(fields.front());
    } else {
      if (walk.languageOfOrigin != 0 && walk.languageOfOrigin != kArabic) continue;
      type = NativeDictionaryName;
    }
    auto terminal = Terminal(text, weight, type, true, Info(r.pos, r.article ? 1u : 0u, r.gloss));
    if (translated) Translate(*terminal, translation, weight);
    walk.made.push_back(std::move(terminal));
    if (walk.tokenCount > kAllReadingsUpTo) break;
  }
  if (!walk.made.empty()) return true;

  // No reading kept.
  double score = weight;
  if (!walk.classify) {
    walk.made.push_back(Terminal(text, walk.unknownWeight, NativeName, false, Info(PN_POS)));
    return true;
  }
  bool native;
  if (walk.languageOfOrigin == 0) {
    native = models->originClassifier->classify(text) == 1;
  } else {
    native = walk.languageOfOrigin == kArabic;
  }

  if (native) {
    if ((walk.options & 0x4) != 0 && SpanOf(token) >= 2 && walk.at->cleanings < kMaxCleanings) {
      bool changed = false;
      QD_VORLIX::OperationConfidence confidence = QD_VORLIX::kCertainty;
      const qd_ustring cleaned =
          models->cleanerCoordinator->Process(text, QD_VORLIX::kOrdinary, changed, confidence);
      if (changed && cleaned != text && ReplaceByCleanedTokens(walk, cleaned)) return false;
    }
    if (vocalise) {
      text = VocalizeByNgrams(text);
      score = 0.1;
    }
    walk.made.push_back(Terminal(text, score, NativeName, false, Info(PN_POS)));
    return true;
  }

  std::vector<std::pair<qd_ustring, double>> decoded;
  if (!vocalise) {
    auto terminal = Terminal(text, score, ForeignName, false, Info(FOREIGN_NAME_POS));
    if (GetTargetDomain().getLanguage() == kEnglish &&
        getForeignTranslation(text, decoded, walk.entityType)) {
      // The decoder gives one decoding; were there more, the last would stay.
      for (auto& pair : decoded) {
        capitalizeFirstLatinLetter(pair.first);
        Translate(*terminal, pair.first, pair.second);
      }
    }
    walk.made.push_back(std::move(terminal));
    return true;
  }
  if (getForeignTranslation(text, decoded, walk.entityType)) {
    for (auto& pair : decoded) {
      VocHmm model(models->vocalizationHmmData.get(), latinLetters);
      double probability = 0.0;
      const qd_ustring vocalised = model.vocalize(text, pair.first, probability);
      capitalizeFirstLatinLetter(pair.first);
      auto terminal = Terminal(vocalised, 0.5, ForeignName, false,
                               Info(ReadingText(FOREIGN_NAME_POS), 0, pair.first));
      Translate(*terminal, pair.first, pair.second);
      walk.made.push_back(std::move(terminal));
    }
    return true;
  }
  walk.made.push_back(
      Terminal(VocalizeByNgrams(text), 0.1, ForeignName, false, Info(FOREIGN_NAME_POS)));
  return true;
}

bool ARTranslator::ReplaceByCleanedTokens(Walk& walk, const qd_ustring& cleaned) const {
  std::vector<std::unique_ptr<TokenAndDictResult>> replacement;
  ARSingleton::GetTheSingleton()->ComputeDictResultsForName(cleaned, replacement, walk.entityType);
  const size_t s = SpanOf(*walk.at->token);
  const size_t k = replacement.size();
  // Nothing to lay out leaves a stretch of the chart without terminals.
  if (k == 0) return false;

  // Backwards: when the span is shorter than the list, an Arabic token
  // takes in the one before it (the earlier text going in front of its
  // vocalised readings), so that fewer positions are needed.
  std::vector<std::unique_ptr<TokenAndDictResult>> laid; // last first
  std::vector<size_t> spans;
  size_t remaining = s;
  size_t i = k;
  while (i > 0) {
    --i;
    std::unique_ptr<TokenAndDictResult> c = std::move(replacement[i]);
    if (s < k && c->isArabic && i > 0) {
      const qd_ustring& before = replacement[i - 1]->token;
      for (DictResult& reading : c->results) reading.vocalized = before + reading.vocalized;
      replacement[i - 1].reset();
      --i; // c takes the place of the merged token
    }
    if (i == 0) {
      spans.push_back(remaining);
    } else {
      // Each inserted token but the first takes one position; the first
      // needs one of its own.
      if (remaining <= 1) return false;
      spans.push_back(1);
      --remaining;
    }
    laid.push_back(std::move(c));
  }
  if (spans.back() == 0) return false;

  const unsigned cleanings = walk.at->cleanings + 1;
  auto after = walk.tokens.erase(walk.at);
  for (size_t j = 0; j < laid.size(); ++j) {
    laid[j]->span = spans[j];
    after = walk.tokens.insert(after, {std::move(laid[j]), cleanings});
  }
  walk.at = after;
  return true;
}

qd_ustring ARTranslator::VocalizeByNgrams(const qd_ustring& text) const {
  const ARSingleton* models = ARSingleton::GetTheSingleton();
  return models->vocalizationLm->constrainedGenerate(text, models->vowelMarks);
}

} // namespace internal
} // namespace kyt
} // namespace qd
