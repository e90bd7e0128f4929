// First-order Viterbi over the analyses of a sentence between two null
// tokens: row t of the tables holds, for each analysis of token t, the best
// total score of a chain ending in it and the analysis of token t - 1 that
// chain comes through (the first maximum, in analysis order, wins ties).
// The final null token has one analysis, so its score is the best total
// and the chain is read back from it.
#include <limits>

#include "qd_perceptron.h"

namespace {

const unsigned short kNullText[] = {0xE000, '-', '-', 'n', 'u', 'l', 'l', 0};

} // namespace

void QD_DisambiguationDecoderState::Initialize(const QD_PerceptronSentence& sentence,
                                               QD_PerceptronAnalysis* nullAnalysis) {
  nullText = QD_PerceptronDecoder::getNullTokenString();
  nullAnalyses.assign(1, nullAnalysis);
  bestScore = 0;
  QD_PerceptronToken boundary;
  boundary.text = nullText;
  boundary.analyses = nullAnalyses;
  tokens.clear();
  tokens.reserve(sentence.tokens.size() + 2);
  tokens.push_back(boundary);
  tokens.insert(tokens.end(), sentence.tokens.begin(), sentence.tokens.end());
  tokens.push_back(boundary);
  maxAnalyses = 1;
  for (const QD_PerceptronToken& token : sentence.tokens)
    if (static_cast<std::int32_t>(token.analyses.size()) > maxAnalyses)
      maxAnalyses = static_cast<std::int32_t>(token.analyses.size());
  scoreWidth = backPointerWidth = maxAnalyses;
  scoreRows = backPointerRows = static_cast<std::int32_t>(tokens.size());
  scores.assign(static_cast<std::size_t>(scoreRows) * scoreWidth, 0.0);
  backPointers.assign(static_cast<std::size_t>(backPointerRows) * backPointerWidth, -1);
}

QD_PerceptronDecoder::QD_PerceptronDecoder(QD_DisambiguationFeatureSet* set) : featureSet(set) {}

qd_ustring QD_PerceptronDecoder::getNullTokenString() { return qd_ustring(kNullText, 7); }

double QD_PerceptronDecoder::forwardViterbi(QD_DisambiguationDecoderState& state) {
  const std::size_t width = static_cast<std::size_t>(state.scoreWidth);
  const std::size_t count = state.tokens.size();
  for (std::size_t t = 1; t < count; ++t) {
    const QD_PerceptronToken& before = state.tokens[t - 1];
    const QD_PerceptronToken& token = state.tokens[t];
    for (std::size_t i = 0; i < token.analyses.size(); ++i) {
      const QD_PerceptronHypothesis::Pair current = {&token, token.analyses[i]};
      double best = -std::numeric_limits<double>::infinity();
      std::int32_t back = -1;
      for (std::size_t p = 0; p < before.analyses.size(); ++p) {
        const QD_PerceptronHypothesis::Pair previous = {&before, before.analyses[p]};
        const QD_PerceptronHypothesis pair = {&previous, &current};
        double s = featureSet->scoreHypothesis(pair) + state.scores[(t - 1) * width + p];
        if (s > best) {
          best = s;
          back = static_cast<std::int32_t>(p);
        }
      }
      state.scores[t * width + i] = best;
      state.backPointers[t * width + i] = back;
    }
  }
  state.bestScore = count > 0 ? state.scores[(count - 1) * width] : 0.0;
  return state.bestScore;
}

std::vector<QD_PerceptronAnalysis*> QD_PerceptronDecoder::Decode(
    const QD_PerceptronSentence& sentence) {
  // A token without analyses leaves no chain to read back.
  for (const QD_PerceptronToken& token : sentence.tokens)
    if (token.analyses.empty()) return {};
  QD_DisambiguationDecoderState state;
  state.Initialize(sentence, nullAnalysis);
  forwardViterbi(state);
  const std::size_t width = static_cast<std::size_t>(state.backPointerWidth);
  std::vector<QD_PerceptronAnalysis*> chosen(sentence.tokens.size());
  std::int32_t index = 0;
  for (std::size_t t = state.tokens.size() - 1; t >= 2; --t) {
    index = state.backPointers[t * width + static_cast<std::size_t>(index)];
    if (index < 0) return {}; // no chain (scores that are not numbers)
    chosen[t - 2] = state.tokens[t - 1].analyses[static_cast<std::size_t>(index)];
  }
  return chosen;
}
