// The language-model classifier on arbitrary configuration text, over two
// small model files beside it: loading and classifying.
//
// Inputs that hold a '/' are skipped: they could name any file of the
// machine (a device that never ends, for one) as a model.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "lm/lm_classifier.h"
#include "qd_kyt_exceptions.h"

namespace {

// The configuration's path in a directory that also holds the models a
// and b.
const std::string& ConfigurationPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qdfuzz-lm-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const std::string dir = std::string(pattern) + "/";
    const char* models[][2] = {{"a", "1,1,97\t0.5\n1,97,2\t0.5\n0,0,0\t0.01\n"},
                               {"b", "1,98\t0.25\n98,98\t0.5\n"}};
    for (const auto& model : models) {
      std::FILE* out = std::fopen((dir + model[0]).c_str(), "wb");
      if (!out) std::abort();
      std::fputs(model[1], out);
      std::fclose(out);
    }
    return dir + "conf";
  }();
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::memchr(data, '/', size)) return 0;
  const std::string& path = ConfigurationPath();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::abort();
  if (size) std::fwrite(data, 1, size, out);
  std::fclose(out);
  qd::kyt::internal::LM_Classifier c;
  try {
    c.initialize(path.c_str());
  } catch (const qd::kyt::TranslatorException&) {}
  const char16_t* texts[] = {u"", u"a", u"bb", u"ab"};
  for (const char16_t* t : texts) {
    qd_ustring s;
    for (; *t; ++t) s.push_back(static_cast<unsigned short>(*t));
    QD_FUZZ_CHECK(c.size() == 0 || c.classify(s) < c.size());
  }
  return 0;
}
