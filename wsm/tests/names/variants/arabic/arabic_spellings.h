// Every spelling an Arabic variant generator gives for a text under a flag
// word, in the order it reports them: shared by the tests of the engine and
// of the facade over it.
#ifndef QD_WSM_TESTS_ARABIC_SPELLINGS_H
#define QD_WSM_TESTS_ARABIC_SPELLINGS_H

#include "names/variants/arabic/arabic_variant_generator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qdtest {

inline std::vector<std::string> AllSpellings(QDNM::ArabicVariantGeneratorBase& generator,
                                             const std::u16string& text, unsigned flags) {
  struct Collect : QDNM::ArabicVariantProducer {
    std::vector<std::string> all;
    std::string current;
    void Produce(const char* t, int n) override { current.append(t, static_cast<std::size_t>(n)); }
    void Output() override {
      all.push_back(current);
      current.clear();
    }
  } collect;
  generator.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), flags);
  do {
    generator.Report(collect);
    collect.Output();
  } while (generator.Next());
  return collect.all;
}

} // namespace qdtest

#endif
