// Restoring the vowels of English words under an order-3 character model
// trained on Debian's American English word list.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "lm/ngram_lm.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::NgramLM;

const char kWordList[] = "/usr/share/dict/american-english";

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// At most one vowel before the first consonant, between two and after the last.
bool OneVowelPerGap(const std::string& word) {
  for (size_t i = 1; i < word.size(); ++i) {
    if (IsVowel(word[i]) && IsVowel(word[i - 1])) return false;
  }
  return true;
}

qd_ustring U16(const std::string& s) { return qd_ustring(s.begin(), s.end()); }

// P(z | x, y) over the words padded with two start and one end symbol, as
// "x,y,z<TAB>p" lines.
std::string TrainTrigrams(const std::vector<std::string>& words) {
  std::map<std::vector<int>, double> trigrams;
  std::map<std::vector<int>, double> contexts;
  for (const std::string& w : words) {
    std::vector<int> s = {1, 1};
    for (char c : w) s.push_back(static_cast<unsigned char>(c));
    s.push_back(2);
    for (size_t i = 2; i < s.size(); ++i) {
      trigrams[{s[i - 2], s[i - 1], s[i]}] += 1;
      contexts[{s[i - 2], s[i - 1]}] += 1;
    }
  }
  std::string text;
  for (const auto& t : trigrams) {
    const double p = t.second / contexts[{t.first[0], t.first[1]}];
    text += std::to_string(t.first[0]) + "," + std::to_string(t.first[1]) + "," +
            std::to_string(t.first[2]) + "\t" + std::to_string(p) + "\n";
  }
  return text;
}

TEST(NgramWamerican, RestoresVowelsAtLeastAsWellAsTheOriginal) {
  std::ifstream in(kWordList);
  ASSERT_TRUE(in) << kWordList << " is missing: install the Debian package wamerican";
  std::vector<std::string> words;
  for (std::string w; std::getline(in, w);) {
    bool plain = !w.empty();
    for (char c : w) plain = plain && c >= 'a' && c <= 'z';
    if (plain) words.push_back(w);
  }
  ASSERT_GT(words.size(), 10000u);

  qdtest::TempDir dir;
  const NgramLM model(dir.write("english.lm", TrainTrigrams(words)).c_str(), 3);
  const std::vector<unsigned short> vowels = {'a', 'e', 'i', 'o', 'u'};
  size_t tried = 0, exact = 0;
  // Every 17th word that has at most one vowel in each gap.
  for (size_t i = 0; i < words.size(); i += 17) {
    const std::string& word = words[i];
    if (!OneVowelPerGap(word)) continue;
    std::string skeleton;
    for (char c : word) {
      if (!IsVowel(c)) skeleton.push_back(c);
    }
    const qd_ustring out = model.constrainedGenerate(U16(skeleton), vowels);
    const double original = model.evaluate(U16(word));
    ASSERT_GT(original, 0.0) << word;
    EXPECT_GE(model.evaluate(out), original) << word;
    ++tried;
    if (out == U16(word)) ++exact;
  }
  ASSERT_GT(tried, 500u);
  RecordProperty("words", static_cast<int>(tried));
  RecordProperty("restored_exactly", static_cast<int>(exact));
  std::printf("vowels restored exactly in %zu of %zu words (%.1f%%)\n", exact, tried,
              100.0 * static_cast<double>(exact) / static_cast<double>(tried));
}

} // namespace
