// The factory of the Chinese analyzer's dictionaries.
#include "qd_chinese_dictionary.h"

#include "analysis/chinese/algorithmic_pdict.h"
#include "qd_utils_exception.h"

#include <cstring>
#include <new>

// Turns a path into one of three dictionaries: the reserved name gives the algorithmic one,
// otherwise the binary reader is tried first and the keyword reader second, on the same path.
const char* const QD_ChineseDictionary::kNumericPath = "-::NUMERIC::-";

QD_Dictionary* QD_ChineseDictionary::Create(const char* path, bool lock, int& rc) {
  rc = 1;
  if (!path) {
    rc = -1;
    return nullptr;
  }
  try {
    if (std::strcmp(path, kNumericPath) == 0) return new qd::wsm::internal::x_AlgorithmicPDict;
    auto binary = std::make_unique<QD_ZhR7Dictionary>(path, lock);
    if (binary->GetCurErrorState() == 1) return binary.release();
    binary.reset();
    return new QD_ZhKeywordDictionary(path);
  } catch (const QD_FileNotFoundException&) {
  } catch (const std::bad_alloc&) {}
  // Reached only through the two handlers above; other exceptions go on to the caller.
  rc = -1;
  return nullptr;
}
