// The SATTS repair. Each lookup is a full dictionary reading of the word
// (ARSingleton::ComputeDictResultsForToken); a word with k alef-hamza pairs
// has 2^k spellings, so the search stops after kMaxLookups of them: the
// order of the search puts the spellings of up to six pairs within that
// bound, and a word with more pairs is rarely a name.
#include "arabic_names/kludge_satts.h"

#include "arabic_names/ar_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr unsigned short kHeh = 0x0647;
constexpr unsigned short kTehMarbuta = 0x0629;
constexpr unsigned short kYeh = 0x064A;
constexpr unsigned short kAlefMaksura = 0x0649;
constexpr unsigned short kAlefHamzaAbove = 0x0623;
const unsigned short SAAlefHamza[] = {0x0627, 0x0621, 0};
constexpr int kMaxDepth = 20;

bool IsVowelMark(unsigned short u) { return (u >= 0x064B && u <= 0x0652) || u == 0x0670; }

} // namespace

KludgeSATTS::Word KludgeSATTS::KludgeWord(const Word& word) {
  lookups_ = 0;
  Word w = word;
  if (w.empty()) return w;
  const size_t last = w.size() - 1;
  Word reading;
  if (w[last] == kHeh) {
    if (Lookup(w, reading) && reading[reading.size() - 1] == kTehMarbuta) w[last] = kTehMarbuta;
  } else if (w[last] == kYeh) {
    w[last] = kAlefMaksura;
    if (Lookup(w, reading)) w[last] = reading[reading.size() - 1];
  }
  size_t pairs = 0;
  for (size_t at = w.find(SAAlefHamza, 0, 2); at != Word::npos; at = w.find(SAAlefHamza, at + 2, 2))
    ++pairs;
  // A word of more pairs than the search goes deep has no candidate; no
  // need to walk its tree.
  if (pairs > 0 && pairs <= static_cast<size_t>(kMaxDepth)) {
    candidates.clear();
    recursionLookups_ = 0;
    Recurse(qd_ustring(), w, 0);
    if (!candidates.empty()) w = candidates.front();
  }
  return w;
}

bool KludgeSATTS::Lookup(const Word& word, Word& output) {
  ++lookups_;
  std::vector<DictResult> results;
  models->ComputeDictResultsForToken(word.str(), results, entityType);
  if (results.empty()) return false;
  const qd_ustring& text = results.front().vocalized;
  if (text.empty() || text == word.str()) return false;
  qd_ustring letters;
  for (unsigned short u : text) {
    if (!IsVowelMark(u)) letters.push_back(u);
  }
  if (letters.empty()) return false;
  output = Word(std::move(letters));
  return true;
}

void KludgeSATTS::Recurse(const qd_ustring& prefix, Word rest, int depth) {
  // Past the bound no branch can add a candidate: stop walking.
  if (depth > kMaxDepth || recursionLookups_ >= kMaxLookups) return;
  const size_t p = rest.find(SAAlefHamza, 0, 2);
  if (p != Word::npos) {
    const qd_ustring& units = rest.str();
    Word tail(units.substr(p + 2));
    qd_ustring seated = prefix + units.substr(0, p);
    seated.push_back(kAlefHamzaAbove);
    Recurse(seated, tail, depth + 1);
    Recurse(prefix + units.substr(0, p + 2), std::move(tail), depth + 1);
    return;
  }
  ++recursionLookups_;
  Word candidate(prefix + rest.str());
  Word reading;
  if (Lookup(candidate, reading)) candidates.push_back(std::move(candidate));
}

} // namespace internal
} // namespace kyt
} // namespace qd
