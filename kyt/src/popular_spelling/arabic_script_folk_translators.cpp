/*
 * Turns a Latin spelling into Arabic script with a hidden Markov model decoder, for two target
 * languages that differ here only in the model singleton they hand to the shared base class. The
 * factories build a translator from a domain pair, and its constructor loads the models and makes
 * the decoder. TranslateName then splits the name into words and sends each through
 * TranslateNameToken, which decodes it or falls back to the Latin spelling. A one-word name keeps
 * its alternative readings, while a longer one is reduced to a single joined result.
 */
#include "popular_spelling/arabic_script_folk_translators.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/prepare_words.h"
#include "popular_spelling/popular_spelling_factories.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_capitalization.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

ArabicScriptFolkTranslator::ArabicScriptFolkTranslator(const QD_Text_Domain& source,
                                                       const QD_Text_Domain& target,
                                                       PopularSpellingSingleton& models)
    : BaseTranslator(source, target) {
  // Must come before the decoder is made, since the decoder is built on models.model().
  models.FullyInitialize();
  // Bit 0 of the options decides whether the garbage model takes part.
  decoder_ = std::make_unique<hmm::HMMTreeDecoder>(models.model(), (GetOptions() & 1u) != 0, false);
}

ArabicScriptFolkTranslator::~ArabicScriptFolkTranslator() = default;

// Appends between one and max(maximum, 1) results, so a caller can count on a reading even when
// the decoder finds nothing. Entries already in results are left alone.
void ArabicScriptFolkTranslator::TranslateNameToken(
    const qd_ustring& token, unsigned, unsigned maximum,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  qd_ustring copy = token;
  Transliterator::lowercase(copy);
  std::vector<HMMDecodeResult> decoded;
  try {
    decoded = decoder_->decodeN(copy, maximum, GetGmThreshold());
  } catch (const qd::kyt::HMMException& e) {
    // Callers see the translator's own exception type; nothing has been appended at this point.
    throw qd::kyt::TranslatorComputationException(e.message);
  }
  const size_t before = results.size();
  const size_t count = std::min<size_t>(maximum, decoded.size());
  for (size_t i = 0; i < count; ++i) {
    const HMMDecodeResult& d = decoded[i];
    double score = d.score;
    auto result = std::make_unique<TranslatorResult>(d.text.c_str(), score, nullptr, 0.0);
    if (d.garbage) {
      // The garbage model's output is marked unknown as a whole, from 0 to its length.
      const size_t span[2] = {0, d.text.size()};
      result->setUnknownIndices(span, 2);
      if (score < GetMinimumConfidence()) result->SetOverallConfidence(GetGmThreshold());
    }
    results.push_back(std::move(result));
  }
  capitalizeFirstLatinLetter(copy);
  // Compared with the size on entry, not with zero, because results may already hold entries. The
  // fallback is the lower-cased input with its first letter capitalized, at confidence 0.
  if (results.size() == before) {
    results.push_back(std::make_unique<TranslatorResult>(copy.c_str(), 0.0, nullptr, 0.0));
  }
}

void ArabicScriptFolkTranslator::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring text = preTranslateProcess(name);
  std::vector<qd_ustring> words;
  PrepareWords(text, words, nullptr, nullptr, true);
  if (words.size() < 2) {
    // Passes the whole preprocessed text, so a name that yields no words still gets a result.
    TranslateNameToken(text, entityType, capacity, results);
  } else {
    qd_ustring joined;
    for (size_t i = 0; i < words.size(); ++i) {
      std::vector<std::unique_ptr<TranslatorResult>> readings;
      TranslateNameToken(words[i], entityType, capacity, readings);
      if (!readings.empty()) {
        // Only the first reading of each word survives, and its score is dropped: three words give
        // one result with two spaces and confidence 1.0, whatever the capacity.
        joined += readings.front()->TranslatedName();
        if (i + 1 < words.size()) joined.push_back(SPACE);
      }
    }
    results.push_back(std::make_unique<TranslatorResult>(joined.c_str(), 1.0, nullptr, 0.0));
  }
  postTranslateProcess(results);
}

TranslatorLatnFolkToArabPsNative::TranslatorLatnFolkToArabPsNative(const QD_Text_Domain& source,
                                                                   const QD_Text_Domain& target)
    : ArabicScriptFolkTranslator(source, target, *LatnPusSingleton::GetTheSingleton()) {}

TranslatorLatnFolkToArabPrsNative::TranslatorLatnFolkToArabPrsNative(const QD_Text_Domain& source,
                                                                     const QD_Text_Domain& target)
    : ArabicScriptFolkTranslator(source, target, *LatnPrsSingleton::GetTheSingleton()) {}

LatnToArabPsFolkTranslatorFactory::~LatnToArabPsFolkTranslatorFactory() = default;

qd::kyt::Translator* LatnToArabPsFolkTranslatorFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  return new TranslatorLatnFolkToArabPsNative(pair.GetSourceDomain(), pair.GetTargetDomain());
}

LatnToArabPrsFolkTranslatorFactory::~LatnToArabPrsFolkTranslatorFactory() = default;

qd::kyt::Translator* LatnToArabPrsFolkTranslatorFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  return new TranslatorLatnFolkToArabPrsNative(pair.GetSourceDomain(), pair.GetTargetDomain());
}

} // namespace internal
} // namespace kyt
} // namespace qd
