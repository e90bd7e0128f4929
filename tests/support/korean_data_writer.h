// Writes the Korean translators' data under a root directory, at the paths
// they read: the surname dictionary (the 48 popular surname syllables and
// the two-syllable surnames 남궁, 선우, 제갈, 황보), the origin dictionary
// (서울 and 부산, decomposed into conjoining jamo as the translators look
// tokens up) and a small Korean-to-English model that reads 존 as John or,
// less likely, Jon, and 메리 as Mary.
#ifndef QD_TEST_SUPPORT_KOREAN_DATA_WRITER_H
#define QD_TEST_SUPPORT_KOREAN_DATA_WRITER_H

#include <string>
#include <vector>

#include "hmm_model_writer.h"

namespace qdtest {

extern const char* const kKoreanSurnameFile; // relative to the root
extern const char* const kKoreanOriginFile;
extern const char* const kKoreanModelDirectory;
extern const char* const kKoreanModelFile;

// Precomposed Hangul syllables into conjoining jamo (other units kept).
std::u16string DecomposeHangul(const std::u16string& text);

std::vector<std::u16string> KoreanSurnames();
// A compact dictionary of the keys with 2-byte values, as the Korean
// dictionaries are opened.
std::string KoreanDictionaryImage(const std::vector<std::u16string>& keys);
HmmModelDef KoreanEnglishModel();

// Writes bytes at root + relative, making the directories.
void WriteFileUnder(const std::string& root, const std::string& relative, const std::string& bytes);
void WriteKoreanSurnames(const std::string& root);
void WriteKoreanOrigins(const std::string& root);
void WriteKoreanModel(const std::string& root);
void WriteKoreanData(const std::string& root);

} // namespace qdtest

#endif
