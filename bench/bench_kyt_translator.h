// Pieces the benchmarks of the public name translators share: one
// translator over an environment rooted in a temporary directory, and the
// run of TranslateName over generated names.
#ifndef QD_BENCH_KYT_TRANSLATOR_H
#define QD_BENCH_KYT_TRANSLATOR_H

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_transliterator_names.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "temp_dir.h"

namespace bench_names {

// The translator between two domains. `prepare`, where given, first writes
// the data the translator reads under the root; an exception of the library
// ends the benchmark with its message.
class TranslatorRig {
 public:
  TranslatorRig(const QD_Text_Domain& source, const QD_Text_Domain& target,
                void (*prepare)(const std::string& root) = nullptr) {
    try {
      if (prepare != nullptr) prepare(root_.path());
      env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
      factory_.reset(qd::kyt::TranslatorFactory::Create());
      translator_.reset(factory_->CreateTranslator(source, target));
    } catch (const qd::kyt::TranslatorException& e) {
      std::fprintf(stderr, "translator: %s\n", e.message);
      std::exit(1);
    }
  }

  const qd::kyt::Translator& translator() const { return *translator_; }

 private:
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
  std::unique_ptr<qd::kyt::Translator> translator_;
};

// The translator's output for every name (empty where it gives none).
inline std::vector<std::u16string> TranslatedNames(const qd::kyt::Translator& translator,
                                                   const std::vector<icu::UnicodeString>& names) {
  std::vector<std::u16string> out;
  for (const auto& text : NulTerminated(names)) {
    qd::kyt::TranslatorResult* result = nullptr;
    std::u16string translated;
    if (translator.TranslateName(text.data(), 0, 0, 1, &result) == 1) {
      for (const unsigned short* p = result->GetTranslatedName(); *p != 0; ++p)
        translated += static_cast<char16_t>(*p);
      delete result;
    }
    out.push_back(translated);
  }
  return out;
}

// Names per second through the translator's TranslateName, counting the
// UTF-16 units of the translations.
inline void RunTranslateName(benchmark::State& state, const qd::kyt::Translator& translator,
                             const std::vector<icu::UnicodeString>& names) {
  const std::vector<std::vector<unsigned short>> texts = NulTerminated(names);
  for (auto _ : state) {
    std::size_t units = 0;
    for (const auto& text : texts) {
      qd::kyt::TranslatorResult* result = nullptr;
      if (translator.TranslateName(text.data(), 0, 0, 1, &result) == 1) {
        for (const unsigned short* out = result->GetTranslatedName(); *out != 0; ++out) ++units;
        delete result;
      }
    }
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(names.size()));
}

} // namespace bench_names

#endif
