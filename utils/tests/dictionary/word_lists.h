// Random word lists for dictionary tests: mixed scripts (Latin, Cyrillic,
// Arabic, kana, Hangul, CJK, supplementary characters as surrogate pairs),
// many shared prefixes, never U+FFFF and never '-' (tests use it as a
// filtered separator).
#ifndef QD_TESTS_DICTIONARY_WORD_LISTS_H
#define QD_TESTS_DICTIONARY_WORD_LISTS_H

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace dicttest {

inline void AppendRandomUnit(std::mt19937& rng, std::u16string& s) {
  switch (rng() % 8) {
  case 0:
  case 1:
  case 2: s += static_cast<char16_t>(u'a' + rng() % 26); break;
  case 3: s += static_cast<char16_t>(0x0430 + rng() % 32); break; // Cyrillic
  case 4: s += static_cast<char16_t>(0x0627 + rng() % 20); break; // Arabic
  case 5: s += static_cast<char16_t>(0x3041 + rng() % 80); break; // hiragana
  case 6: s += static_cast<char16_t>((rng() % 2 ? 0xAC00 : 0x4E00) + rng() % 400); break;
  default: // a supplementary ideograph
    s += static_cast<char16_t>(0xD840 + rng() % 4);
    s += static_cast<char16_t>(0xDC00 + rng() % 1024);
  }
}

inline std::u16string RandomText(std::mt19937& rng, size_t max_units) {
  std::u16string s;
  const size_t n = rng() % (max_units + 1);
  while (s.size() < n) AppendRandomUnit(rng, s);
  return s;
}

// n distinct words, about half of them extending an earlier word.
inline std::vector<std::u16string> RandomWords(uint32_t seed, size_t n, size_t max_units = 10) {
  std::mt19937 rng(seed);
  std::set<std::u16string> seen;
  std::vector<std::u16string> words;
  while (words.size() < n) {
    std::u16string w;
    if (!words.empty() && rng() % 2) {
      w = words[rng() % words.size()];
      w.resize(rng() % (w.size() + 1));
      const size_t extra = 1 + rng() % 4;
      for (size_t i = 0; i < extra; ++i) AppendRandomUnit(rng, w);
    } else {
      w = RandomText(rng, max_units);
      if (w.empty()) AppendRandomUnit(rng, w);
    }
    if (seen.insert(w).second) words.push_back(w);
  }
  return words;
}

// Brute-force answers over a plain sorted word list.
class Oracle {
 public:
  explicit Oracle(std::vector<std::u16string> words) : words_(std::move(words)) {
    std::sort(words_.begin(), words_.end());
  }
  bool Contains(const std::u16string& w) const {
    return std::binary_search(words_.begin(), words_.end(), w);
  }
  // Lengths of all words that start text, shortest first.
  std::vector<size_t> PrefixLengths(const std::u16string& text) const {
    std::vector<size_t> out;
    for (size_t n = 0; n <= text.size(); ++n) {
      if (Contains(text.substr(0, n))) out.push_back(n);
    }
    return out;
  }
  // Distinct units that follow prefix in some word, ascending.
  std::vector<uint16_t> NextUnits(const std::u16string& prefix) const {
    std::set<uint16_t> units;
    for (auto it = std::lower_bound(words_.begin(), words_.end(), prefix);
         it != words_.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
      if (it->size() > prefix.size()) units.insert(static_cast<uint16_t>((*it)[prefix.size()]));
    }
    return {units.begin(), units.end()};
  }
  const std::vector<std::u16string>& words() const { return words_; }

 private:
  std::vector<std::u16string> words_;
};

} // namespace dicttest

#endif
