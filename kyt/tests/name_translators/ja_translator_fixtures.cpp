/*
 * Writes a data root to disk, opens an environment on it and turns translation results into plain
 * values a test can compare. SetUp writes the files before Open makes the environment and then the
 * factory; Close drops the two in reverse. Create goes through the factory handle, so it needs an
 * open fixture.
 */
#include "ja_translator_fixtures.h"

#include "korean_data_writer.h"
#include "qd_kyt_translator_result.h"
#include "zh_translator_fixtures.h"

namespace jatest {

void WriteJaRoot(const std::string& root, bool withChineseAndKorean) {
  if (withChineseAndKorean) {
    zhtest::WriteZhRoot(root);
    qdtest::WriteKoreanData(root);
  }
  qdtest::WriteJaNameTranslatorRoot(root);
}

void JaRoot::SetUp() {
  WriteJaRoot(root_.path());
  Open();
}

void JaRoot::TearDown() { Close(); }

void JaRoot::Open() {
  env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
  factory_.reset(qd::kyt::TranslatorFactory::Create());
}

void JaRoot::Close() {
  factory_.reset();
  env_.reset();
}

std::unique_ptr<qd::kyt::Translator> JaRoot::Create(const QD_Text_Domain& source,
                                                    const QD_Text_Domain& target) {
  return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
}

std::vector<Translated> TranslateAll(const qd::kyt::Translator& translator, const qd_ustring& name,
                                     unsigned entityType, unsigned language, unsigned capacity) {
  std::vector<qd::kyt::TranslatorResult*> results(capacity, nullptr);
  const unsigned n =
      translator.TranslateName(name.c_str(), entityType, language, capacity, results.data());
  std::vector<Translated> out;
  for (unsigned i = 0; i < n; ++i) {
    const qd::kyt::TranslatorResult* r = results[i];
    Translated t;
    t.name = zhtest::Utf8(qd_ustring(r->GetTranslatedName()));
    t.improved = zhtest::Utf8(qd_ustring(r->GetImprovedName()));
    t.confidence = r->GetOverallConfidence();
    // Two offsets belong to each language: 4 offsets give 2 languages and 4 entries in spans. With
    // none, the pointers are not read.
    const size_t offsets = r->GetNumLangOfOriginIndices();
    if (offsets > 0) {
      t.languages.assign(r->GetLanguageOfOrigin(), r->GetLanguageOfOrigin() + offsets / 2);
      t.spans.assign(r->GetLanguageOfOriginIndices(), r->GetLanguageOfOriginIndices() + offsets);
    }
    out.push_back(std::move(t));
    // The strings and arrays have been copied into t, so nothing in out points into the deleted
    // result.
    delete r;
  }
  return out;
}

} // namespace jatest
