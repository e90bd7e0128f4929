/*
 * Loads one installed word list in a single pass, dropping the first line and cutting each later
 * one at its first slash.
 */
#include "hunspell_words.h"

#include <fstream>
#include <stdexcept>

namespace qdtest {

std::vector<std::string> ReadHunspellWords(std::string_view language, std::string_view package) {
  const std::string path = "/usr/share/hunspell/" + std::string(language) + ".dic";
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot read " + path + " (install the Debian package " +
                             std::string(package) + ")");
  }
  std::vector<std::string> words;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) { // the word count
      first = false;
      continue;
    }
    // Without a slash, find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('/'));
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

} // namespace qdtest
