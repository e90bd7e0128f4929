/*
 * Gives every error object its own heap copy of the message, so a thrown error outlives the string
 * it was built from.
 */
#include "arabic_morph/ext_morph_analyzer_open_error.h"

#include <cstring>

namespace ext_tarn {

namespace {

// Never returns null, and the n + 1 bytes include the final zero.
char* CopyOf(const char* text) {
  const char* from = text ? text : "";
  const size_t n = std::strlen(from);
  char* copy = new char[n + 1];
  std::memcpy(copy, from, n + 1);
  return copy;
}

} // namespace

ExtMorphAnalyzerOpenError::ExtMorphAnalyzerOpenError(int code_, const char* text)
    : code(code_), message(CopyOf(text)) {}

ExtMorphAnalyzerOpenError::ExtMorphAnalyzerOpenError(const ExtMorphAnalyzerOpenError& other)
    : code(other.code), message(CopyOf(other.message)) {}

ExtMorphAnalyzerOpenError& ExtMorphAnalyzerOpenError::operator=(
    const ExtMorphAnalyzerOpenError& other) {
  if (this != &other) {
    // Copied before the old text is freed: if new throws, this object is unchanged.
    char* copy = CopyOf(other.message);
    delete[] message;
    message = copy;
    code = other.code;
  }
  return *this;
}

ExtMorphAnalyzerOpenError::~ExtMorphAnalyzerOpenError() { delete[] message; }

} // namespace ext_tarn
