// Picks the kind of a Japanese segmentation dictionary from its path.
#include "qd_error_string.h"
#include "qd_japanese_dictionary.h"
#include "qd_jp_auxiliary_dictionary.h"

#include <cstring>
#include <memory>

const char* const QD_JapaneseDictionary::kAlgorithmicPath = "-::ALGORITHMIC::-";

QD_Dictionary* QD_JapaneseDictionary::Create(const char* path, bool lock, int& result) {
  result = -1;
  if (!path) {
    result = QD_RESULT_INVALID_ARGUMENT;
    return nullptr;
  }
  try {
    if (std::strcmp(path, kAlgorithmicPath) == 0) {
      result = 1;
      return new QD_JapaneseAlgorithmicDictionary();
    }
    auto binary = std::make_unique<QD_JapaneseRook7Dictionary>(path, lock);
    result = binary->GetCurErrorState();
    if (result == 1) {
      if (!binary->CheckQuendalCopyright()) binary->SetUserDictionary(true);
      return binary.release();
    }
    binary.reset();
    // Not a compact binary file: a text user dictionary (whose result names
    // the failure when it is not one either).
    auto text = std::make_unique<QD_JP_AuxiliaryDictionary>();
    result = text->InitializeFromLDF(path);
    if (result == 1) return text.release();
    return nullptr;
  } catch (...) {
    result = -1;
    return nullptr;
  }
}
