// Opening writer-made images in tests: a 4-aligned copy for the memory
// form, a temporary file for the file form.
#ifndef QD_TESTS_DICTIONARY_ROOK7_FIXTURE_H
#define QD_TESTS_DICTIONARY_ROOK7_FIXTURE_H

#include "qd_rook7_dictionary.h"
#include "rook7.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dicttest {

// An image copy whose start is 8-aligned (std::string data need not be).
class AlignedImage {
 public:
  explicit AlignedImage(const std::string& bytes)
      : words_((bytes.size() + 7) / 8 + 1), size_(bytes.size()) {
    if (!bytes.empty()) std::memcpy(words_.data(), bytes.data(), bytes.size());
  }
  const void* data() const { return words_.data(); }
  const unsigned char* bytes() const {
    return reinterpret_cast<const unsigned char*>(words_.data());
  }
  size_t size() const { return size_; }

 private:
  std::vector<uint64_t> words_;
  size_t size_;
};

// Owns a dictionary made by Create.
struct DictionaryHolder {
  QD_Rook7Dictionary* dict = nullptr;
  ~DictionaryHolder() {
    if (dict) QD_Rook7Dictionary::Destroy(dict);
  }
  const rook7_context* context() const {
    return static_cast<const rook7_context*>(dict->GetInternalContext());
  }
};

// The engine code rook7_initialize gives an image (pointer values of
// value_size bytes, the wrapper's request).
inline uint32_t OpenCode(const std::string& bytes, uint32_t value_size,
                         const char* entry = "main") {
  AlignedImage image(bytes);
  rook7_context c;
  return rook7_initialize(&c, image.data(), image.size(), entry, ROOK7_POINTERS_EXACT_SIZE,
                          value_size);
}

} // namespace dicttest

#endif
