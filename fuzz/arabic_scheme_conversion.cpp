// The conversions between Arabic script and the Latin schemes on arbitrary
// text, for every direction and scheme, over a small Arabic models root
// (the SATTS repair reads its dictionaries, the popular spellings its
// variant generator). Each conversion adds at most one string, or replaces
// the list by the popular spellings; only an unknown Latin target scheme
// may throw, with its one message.
//
// Input: one byte that picks the pair and scheme, one byte of entity type,
// then the text's units (cut at the first zero unit).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "arabic_models_root.h"
#include "arabic_names/ar_singleton.h"
#include "fuzz_input.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"

namespace {

struct Conversion {
  int sourceScript, sourceScheme, targetScript, targetScheme;
};

const Conversion kConversions[] = {
    {215, 0, 160, 1999},    {215, 1, 160, 1999},   {215, 2, 160, 1999},    {215, 3, 160, 1999},
    {215, 4, 160, 1999},    {215, 5, 160, 1999},   {160, 1999, 215, 0},    {160, 1999, 215, 1},
    {160, 1999, 215, 2},    {160, 1999, 215, 3},   {160, 1999, 215, 4},    {160, 1999, 215, 5},
    {160, 1999, 215, 101},  {160, 1999, 215, 102}, {160, 1999, 215, 1997}, {160, 1999, 215, 6},
    {160, 1999, 160, 1999}, {215, 5, 215, 5},
};
constexpr size_t kCount = sizeof(kConversions) / sizeof(kConversions[0]);

QD_Text_Domain Domain(int script, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script), QD_LANGUAGE_ARABIC,
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

// The root is written once per process and the environment kept open.
qd::kyt::internal::ARSingleton* Models() {
  static qd::kyt::internal::ARSingleton* const models = [] {
    char pattern[] = "/tmp/qd_fuzz_arabic_rootXXXXXX";
    const char* root = mkdtemp(pattern);
    if (root == nullptr) std::abort();
    qdtest::WriteArabicModelsRoot(qdtest::ArabicModelsContent(), root);
    static std::unique_ptr<qd::kyt::Environment> environment(
        qd::kyt::Environment::Get(false, root));
    qd::kyt::internal::ARSingleton* m = qd::kyt::internal::ARSingleton::GetTheSingleton();
    m->FullyInitialize();
    return m;
  }();
  return models;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const Conversion& c = kConversions[in.Byte() % kCount];
  const unsigned entityType = (in.Byte() & 1) != 0 ? 0x10000u : 0u;
  std::vector<uint16_t> units = in.RestUnits();
  units.push_back(0);
  std::vector<qd_ustring> results = {qd_ustring(1, 'x')};
  try {
    Models()->Transliterate(Domain(c.sourceScript, c.sourceScheme),
                            Domain(c.targetScript, c.targetScheme), units.data(), entityType,
                            results);
  } catch (const qd::kyt::TranslatorComputationException& e) {
    QD_FUZZ_CHECK(c.targetScheme == 6);
    QD_FUZZ_CHECK(std::strcmp(e.message, "QD_ArabicTransliterate::ValidateScheme failed") == 0);
    QD_FUZZ_CHECK(results.size() == 1);
    return 0;
  }
  QD_FUZZ_CHECK(c.targetScheme != 6);
  if (c.targetScheme == 1997) return 0;
  QD_FUZZ_CHECK(results.size() == 1 || results.size() == 2);
  QD_FUZZ_CHECK(results[0] == qd_ustring(1, 'x'));
  if (c.targetScheme == 101 && results.size() == 2) {
    for (unsigned short u : results[1]) QD_FUZZ_CHECK(u < 0x0300 || u > 0x036F);
  }
  return 0;
}
