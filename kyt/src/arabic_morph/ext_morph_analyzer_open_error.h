// What setting up an extended Arabic analyzer throws: the result code of
// the step that failed and a message a caller can show as it stands.
#ifndef KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_OPEN_ERROR_H
#define KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_OPEN_ERROR_H

namespace ext_tarn {

// Thrown by value, caught by reference; every copy owns its message.
class ExtMorphAnalyzerOpenError {
 public:
  // Keeps a copy of `text` (null is taken as empty).
  ExtMorphAnalyzerOpenError(int code, const char* text);
  ExtMorphAnalyzerOpenError(const ExtMorphAnalyzerOpenError& other);
  ExtMorphAnalyzerOpenError& operator=(const ExtMorphAnalyzerOpenError& other);
  ~ExtMorphAnalyzerOpenError();

  int code;
  char* message; // zero-terminated, owned
};

} // namespace ext_tarn

#endif
