// A dictionary directory for the linking programs, written without the test
// libraries: the generated hangul.dic, a user dictionary of one noun, a
// pre-analysed word, and the stop word 그리고 in both stop-word lists.
#ifndef QD_HWR_TESTS_LINKING_LINKING_DICTIONARIES_H
#define QD_HWR_TESTS_LINKING_LINKING_DICTIONARIES_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korean_user_dictionary_writer.h"

namespace linking {

inline void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the directory; returns its path with the final "/".
inline std::string MakeKoreanDictionaries() {
  char name[] = "/tmp/qd_hwr_linking_XXXXXX";
  const char* made = mkdtemp(name);
  if (made == nullptr) return "";
  const std::string dir = std::string(made) + "/";
  std::filesystem::copy_file(QD_HWR_TEST_DIC_DIR "/hangul.dic", dir + "hangul.dic");
  qdtest::KoreanUserDictionaryWriter writer;
  writer.Add("\x88\x61\x90\x61\x94\x61\x9c\x61", 1); // 가나다라 in engine text
  Write(dir + "hwr-usr-LE.bin", writer.Build());
  Write(dir + "jov-rma.dic",
        "; pre-analysed words\n\xC7\xD0\xB1\xB3\xBF\xA1\xBC\xAD "
        "\xC7\xD0\xB1\xB3 N \xBF\xA1\xBC\xAD j\n");           // 학교에서 학교 N 에서 j
  Write(dir + "stopword.dic", "*\xB1\xD7\xB8\xAE\xB0\xED\n"); // 그리고
  Write(dir + "kr_stop.utf8", "그리고\n");
  return dir;
}

inline void Remove(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// UTF-16 of a UTF-8 text of the Basic Multilingual Plane.
inline std::vector<unsigned short> Utf16(const std::string& utf8) {
  std::vector<unsigned short> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned cp = b;
    int n = 1;
    if (b >= 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      n = 2;
    }
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(n);
    out.push_back(static_cast<unsigned short>(cp));
  }
  return out;
}

} // namespace linking

#endif
