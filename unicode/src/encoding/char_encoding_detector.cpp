// The defaults of the detectors' optional operations.
#include "char_encoding_detector.h"

#include "language_detector.h"

CharEncodingDetector::CharEncodingDetector(const CharEncoding& encoding, int score,
                                           int tieBreakScore)
    : encoding_(encoding), score_(score), tieBreakScore_(tieBreakScore) {}

CharEncodingDetector::~CharEncodingDetector() = default;

// The default examines no byte and hands back the start of the new data as it came.
const char* CharEncodingDetector::ScanNew(const char*, const char* newData, const char*) {
  return newData;
}

void CharEncodingDetector::TieBreak(const char*, const char*, const char*, unsigned char,
                                    LanguageDetector*) {}

const char* CharEncodingDetector::TieBreakNew(const char*, const char*, const char*, unsigned char,
                                              LanguageDetector*, bool& success) {
  // The flag is cleared on each call, so the null result carries no position.
  success = false;
  return nullptr;
}

void CharEncodingDetector::Finish(const char*, const char*) {}

void CharEncodingDetector::WeighDecodedText(const unsigned int* chars, unsigned long count,
                                            unsigned char level,
                                            LanguageDetector* languageDetector) {
  // Each character from U+E000 to U+F8FF, the Private Use Area of the Basic Multilingual Plane,
  // costs one point: three of them turn a score of 5 into 2. This happens even at level 0.
  for (unsigned long i = 0; i < count; ++i)
    if (chars[i] >= 0xE000 && chars[i] <= 0xF8FF) --tieBreakScore_;
  // The language detector has to see the score with the penalty already taken off, so the loop
  // comes first.
  if (languageDetector != nullptr && level != 0)
    languageDetector->TieBreak(tieBreakScore_, chars, count, level);
}
