// Candidates made by hand for the choice, selection and output tests: a
// word record (text in EUC-KR, as the splitter leaves it) and a builder
// that sets the fields a test names, Korean text encoded by iconv.
#ifndef QD_HWR_TESTS_ENGINE_SELECTION_FIXTURE_H
#define QD_HWR_TESTS_ENGINE_SELECTION_FIXTURE_H

#include <cstring>
#include <string>
#include <vector>

#include "engine/sentence_record.h"
#include "engine/word_candidate.h"
#include "word_test_text.h"

namespace qd::hwr::engine::selectiontest {

using testtext::E;
using testtext::K;

// One candidate: stem, pattern and tag, then the fields a case sets.
struct Spec {
  WordCandidate c{};
  Spec(const std::string& stem, int pattern, char tag) {
    std::strncpy(c.stem, E(stem).c_str(), kStemCapacity - 1);
    c.pattern = static_cast<std::uint8_t>(pattern);
    c.tag = tag;
    c.subtag = '?';
  }
  Spec& josa(const std::string& t) {
    std::strncpy(c.josa, E(t).c_str(), kJosaCapacity - 1);
    return *this;
  }
  Spec& eomi(const std::string& t) {
    std::strncpy(c.eomi, E(t).c_str(), kEomiCapacity - 1);
    return *this;
  }
  Spec& aux(const std::string& t) {
    std::strncpy(c.auxiliary, E(t).c_str(), kAuxiliaryCapacity - 1);
    return *this;
  }
  // A stem given as bytes (Latin letters, or a cut made on purpose).
  Spec& rawStem(const std::string& bytes) {
    std::memset(c.stem, 0, sizeof c.stem);
    std::strncpy(c.stem, bytes.c_str(), kStemCapacity - 1);
    return *this;
  }
  Spec& cat(int v) { return c.category = static_cast<std::uint8_t>(v), *this; }
  Spec& suf(int v) { return c.suffixCode = static_cast<std::uint8_t>(v), *this; }
  Spec& cop(int v) { return c.copulaCode = static_cast<std::uint8_t>(v), *this; }
  Spec& pre(int v) { return c.prefinal = static_cast<std::uint8_t>(v), *this; }
  Spec& form(int v) { return c.eomiForm = static_cast<std::uint8_t>(v), *this; }
  Spec& jv(int v) { return c.josaVariant = static_cast<std::uint8_t>(v), *this; }
  Spec& hint(int v) { return c.selectHint = static_cast<std::uint8_t>(v), *this; }
  Spec& irr(int v) { return c.irregular = static_cast<std::uint8_t>(v), *this; }
  Spec& sub(char v) { return c.subtag = v, *this; }
  Spec& cnx(int v) { return c.connective = static_cast<std::uint8_t>(v), *this; }
  Spec& cost(int v) { return c.cost = v, *this; }
  Spec& user() { return c.userDictionaryMark = 1, *this; }
};

// A word record of the given status holding the candidates.
inline WordRecord MakeWord(const std::string& utf8, int status, const std::vector<Spec>& specs) {
  WordRecord word{};
  std::strncpy(word.text, K(utf8).c_str(), kWordTextBytes);
  word.WordStatus = status;
  for (const Spec& s : specs) {
    word.candidates[word.candidateCount++] = s.c;
  }
  return word;
}

// The selected entries, in order.
inline std::vector<int> Selected(const WordRecord& word) {
  std::vector<int> out;
  for (int k = 0; k < word.selectedCount; ++k) {
    out.push_back(word.order[k]);
  }
  return out;
}

// The costs of the selected entries, in order.
inline std::vector<int> SelectedCosts(const WordRecord& word) {
  std::vector<int> out;
  for (int k = 0; k < word.selectedCount; ++k) {
    out.push_back(word.candidates[word.order[k]].cost);
  }
  return out;
}

} // namespace qd::hwr::engine::selectiontest

#endif
