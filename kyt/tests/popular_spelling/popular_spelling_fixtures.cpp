/*
 * Opens an environment and a factory on a temporary root, runs names through the public translator
 * and copies the results into plain values that tests can compare. Translate passes its result
 * pointers on to TakeResults, which deletes them, so callers have nothing to free. A dictionary
 * opened in memory keeps its bytes in a member beside it.
 */
#include "popular_spelling_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unicode/unistr.h>

namespace pstest {

MemoryDictionary::MemoryDictionary(const std::vector<std::pair<std::string, std::string>>& entries)
    : image_(qdtest::TextDictionaryImage(entries)) {
  EXPECT_EQ(QD_Rook7Dictionary::Create(image_.data(), image_.size(), 40, 2, dictionary_, "main"),
            1);
}

MemoryDictionary::~MemoryDictionary() {
  if (dictionary_ != nullptr) QD_Rook7Dictionary::Destroy(dictionary_);
}

std::vector<Result> TakeResults(qd::kyt::TranslatorResult** results, unsigned count) {
  std::vector<Result> out;
  for (unsigned i = 0; i < count; ++i) {
    const qd::kyt::TranslatorResult* r = results[i];
    Result x;
    x.name = Utf8(qd_ustring(r->GetTranslatedName()));
    x.improved = r->GetImprovedName() ? Utf8(qd_ustring(r->GetImprovedName())) : "";
    x.confidence = r->GetOverallConfidence();
    // Counts offsets, two for each language: 4 offsets mean 2 languages.
    const size_t spans = r->GetNumLangOfOriginIndices();
    if (r->GetLanguageOfOrigin() != nullptr) {
      x.languages.assign(r->GetLanguageOfOrigin(), r->GetLanguageOfOrigin() + spans / 2);
      x.languageSpans.assign(r->GetLanguageOfOriginIndices(),
                             r->GetLanguageOfOriginIndices() + spans);
    }
    if (r->GetNumIndices() > 0) {
      x.unknownSpans.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    }
    out.push_back(std::move(x));
    // Comes last, as everything above copies out of the result.
    delete r;
  }
  return out;
}

std::vector<Result> Translate(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned capacity) {
  // A capacity of 0 still gets one slot, so that data() points to real storage.
  std::vector<qd::kyt::TranslatorResult*> results(capacity == 0 ? 1 : capacity);
  const qd_ustring text = U16(name);
  const unsigned n = translator.TranslateName(text.c_str(), 0x10000, 0, capacity, results.data());
  return TakeResults(results.data(), n);
}

void WithRoot::SetUp() {
  env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  factory_.reset(qd::kyt::TranslatorFactory::Create());
}

void WithRoot::TearDown() {
  // The reverse order of SetUp: the factory goes while its environment is still open.
  factory_.reset();
  env_.reset();
}

std::unique_ptr<qd::kyt::Translator> WithRoot::Create(const QD_Text_Domain& source,
                                                      const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
}

} // namespace pstest
