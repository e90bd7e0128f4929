// The character n-gram model on arbitrary model text: loading with orders
// 0 to 4, evaluation, lookups and the restoring of omitted characters.
//
// Input: one byte that picks the order, then the model text.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "lm/ngram_lm.h"
#include "qd_kyt_exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const int order = in.Byte() % 5;
  const std::vector<uint8_t> text = in.RestBytes();
  static qdfuzz::MemFile file;
  file.Write(text.data(), text.size());
  try {
    const qd::kyt::internal::NgramLM m(file.Path(), order);
    QD_FUZZ_CHECK(order >= 1);
    const char16_t* texts[] = {u"", u"a", u"bcd", u"\xD83D", u"\xD83D\xDE00x"};
    for (const char16_t* t : texts) {
      qd_ustring s;
      for (; *t; ++t) s.push_back(static_cast<unsigned short>(*t));
      const double p = m.evaluate(s);
      (void)p;
      const qd_ustring out = m.constrainedGenerate(s, {'a', 'e', 0xD83D});
      QD_FUZZ_CHECK(out.size() >= s.size());
      m.lookup(std::vector<int>(static_cast<size_t>(order), 97));
    }
  } catch (const qd::kyt::TranslatorException&) {}
  return 0;
}
