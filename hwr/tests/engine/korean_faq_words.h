// The Korean Debian FAQ (debian-faq-ko) as test text: its pages without
// markup, and the runs of Hangul syllables in them with how often each
// occurs.
#ifndef QD_HWR_TESTS_ENGINE_KOREAN_FAQ_WORDS_H
#define QD_HWR_TESTS_ENGINE_KOREAN_FAQ_WORDS_H

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/sentence_record.h"

namespace qd::hwr::engine::faqtext {

constexpr const char* kFaqDir = "/usr/share/doc/debian/FAQ/ko";

inline std::string PageText(const std::filesystem::path& page) {
  std::ifstream in(page, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  std::string text;
  bool inTag = false;
  for (char c : html.str()) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

// The runs of Hangul syllables (U+AC00..U+D7A3) of a UTF-8 text with how
// often each occurs; runs longer than a word record holds are left out.
inline std::map<std::string, int> HangulWords(const std::string& utf8) {
  std::map<std::string, int> words;
  std::string run;
  int syllables = 0;
  auto flush = [&] {
    if (syllables > 0 && 2 * syllables <= kWordTextBytes) {
      ++words[run];
    }
    run.clear();
    syllables = 0;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xE0 && lead < 0xF0 && i + 2 < utf8.size()) {
      const unsigned point = (lead & 0x0Fu) << 12 |
                             (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                             (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      if (point >= 0xAC00 && point <= 0xD7A3) {
        run += utf8.substr(i, 3);
        ++syllables;
        i += 3;
        continue;
      }
    }
    flush();
    ++i;
  }
  flush();
  return words;
}

} // namespace qd::hwr::engine::faqtext

#endif
