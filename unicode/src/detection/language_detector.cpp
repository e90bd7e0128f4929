// N-gram weighing of decoded text. Every start position is tried against
// every admitted pattern. Short texts are matched so directly; longer ones
// through the patterns compiled into intervals (detection/ngram_matcher.h),
// which each thread keeps for the last few pattern sets it met.
#include "language_detector.h"

#include <memory>
#include <vector>

#include "detection/ngram_matcher.h"

LanguageDetector::~LanguageDetector() = default;

namespace {

// Fills the range slots past a pattern's length. Matching and comparing stop at length, so the
// code point 0 it would accept is not looked at.
const DetectNGramCharRange kUnused = {0, 0};

} // namespace

DetectNGram::DetectNGram(DetectNGramCharRange r0, short w, DetectMatchQualifier q)
    : length(1), weight(w), ranges{r0, kUnused, kUnused}, qualifier(q) {}

DetectNGram::DetectNGram(DetectNGramCharRange r0, DetectNGramCharRange r1, short w,
                         DetectMatchQualifier q)
    : length(2), weight(w), ranges{r0, r1, kUnused}, qualifier(q) {}

DetectNGram::DetectNGram(DetectNGramCharRange r0, DetectNGramCharRange r1, DetectNGramCharRange r2,
                         short w, DetectMatchQualifier q)
    : length(3), weight(w), ranges{r0, r1, r2}, qualifier(q) {}

// Both ends of a range are inclusive. There is no bound check here: the caller must make sure that
// length characters can be read from chars.
bool DetectNGram::Matches(const unsigned int* chars) const {
  for (unsigned short j = 0; j < length; ++j)
    if (chars[j] < ranges[j].first || chars[j] > ranges[j].last) return false;
  return true;
}

DetectNGramCollection::DetectNGramCollection() = default;
DetectNGramCollection::~DetectNGramCollection() = default;

// Levels above 100 are stored as 100, so setting 150 and then 40 returns 100 from the second call.
// The position of the cursor stays where it was.
unsigned char DetectNGramCollection::SetTieBreakLevel(unsigned char level) {
  unsigned char previous = cursor_.level;
  cursor_.level = level > 100 ? 100 : level;
  return previous;
}

unsigned long long DetectNGramCollection::ResetGramIterator() {
  cursor_.position = 0;
  return 0;
}

namespace {

// Compares only the ranges in use, field by field.
bool SameGram(const DetectNGram& a, const DetectNGram& b) {
  if (a.length != b.length || a.weight != b.weight || a.qualifier != b.qualifier) return false;
  for (unsigned short j = 0; j < a.length; ++j)
    if (a.ranges[j].first != b.ranges[j].first || a.ranges[j].last != b.ranges[j].last)
      return false;
  return true;
}

// The compiled patterns a thread used last, found again by their content
// (never by the collection's address, which a later collection may reuse).
struct CompiledGrams {
  // Copies, not pointers, so a later lookup can compare them even when the collection they came
  // from is gone.
  std::vector<DetectNGram> grams;
  // Stays false when Build refuses the set. The entry is kept all the same, so the refusal is
  // found again without another attempt.
  bool usable = false;
  qd::unicode::internal::NGramMatcher matcher;
};

// Finds or builds the compiled form of these patterns, which must agree in number, order and
// content. The reference points into this thread's store and holds until a later call on the same
// thread replaces that entry, so use it at once and don't keep it.
const CompiledGrams& Compiled(const std::vector<const DetectNGram*>& grams) {
  constexpr std::size_t kKept = 4;
  thread_local std::vector<std::unique_ptr<CompiledGrams>> kept;
  thread_local std::size_t replace = 0;
  for (const auto& c : kept) {
    if (c->grams.size() != grams.size()) continue;
    bool same = true;
    for (std::size_t g = 0; g < grams.size() && same; ++g) same = SameGram(c->grams[g], *grams[g]);
    if (same) return *c;
  }
  auto made = std::make_unique<CompiledGrams>();
  for (const DetectNGram* g : grams) made->grams.push_back(*g);
  made->usable = made->matcher.Build(grams.data(), grams.size());
  if (kept.size() < kKept) {
    kept.push_back(std::move(made));
    return *kept.back();
  }
  // With four sets kept, slots are replaced in turn, 0, 1, 2, 3 and 0 again, regardless of which
  // was used last.
  std::unique_ptr<CompiledGrams>& slot = kept[replace];
  replace = (replace + 1) % kKept;
  slot = std::move(made);
  return *slot;
}

// Below this many characters compiling the patterns costs more than it saves.
const unsigned long kCompiledFrom = 64;

} // namespace

// Adds the weight of each match to score, which is not reset first, and returns the number of
// matches. The compiled and the direct way must give the same result, since the text length and
// the outcome of Build alone decide which one runs.
unsigned long DetectNGramCollection::MatchGrams(int& score, const unsigned int* chars,
                                                unsigned long count, unsigned char level) const {
  if (level > 100) level = 100;
  if (chars == nullptr || NumberOfGrams(level) == 0 || ShortestGram() >= count) return 0;
  // The admitted patterns, walked once: they are the same at every position.
  GramCursor cursor;
  // A cursor of its own leaves the collection's shared cursor_ untouched by matching.
  cursor.level = level;
  std::vector<const DetectNGram*> grams;
  while (const DetectNGram* gram = NextGram(cursor))
    if (gram->length >= 1 && gram->length <= 3) grams.push_back(gram);
  if (count >= kCompiledFrom) {
    const CompiledGrams& compiled = Compiled(grams);
    if (compiled.usable) return compiled.matcher.Match(score, chars, count);
  }
  unsigned long matches = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const unsigned int first = chars[i];
    for (const DetectNGram* gram : grams) {
      if (first < gram->ranges[0].first || first > gram->ranges[0].last) continue;
      // The length test must come first: it keeps Matches from reading past the end of the text.
      if (gram->length > count - i || !gram->Matches(chars + i)) continue;
      // With 10 characters, a pattern of length 2 bound to the end counts only at i = 8.
      bool counts = gram->qualifier == DetectNGram::MatchAnywhere ||
                    (gram->qualifier == DetectNGram::MatchAtStart && i == 0) ||
                    (gram->qualifier == DetectNGram::MatchAtEnd && i + gram->length == count);
      if (!counts) continue;
      score += gram->weight; // a short: sign-extended
      ++matches;
    }
  }
  return matches;
}

// A null table counts as empty whatever count says. The shortest length starts at 3, the longest a
// constructor makes, so an empty table reports 3.
DetectNGramTable::DetectNGramTable(const DetectNGram* grams, unsigned long count)
    : grams_(grams), count_(grams != nullptr ? count : 0), shortest_(3) {
  for (unsigned long i = 0; i < count_; ++i)
    if (grams_[i].length < shortest_) shortest_ = grams_[i].length;
}

const DetectNGram* DetectNGramTable::NextGram(GramCursor& cursor) const {
  if (cursor.position >= NumberOfGrams(cursor.level)) return nullptr;
  return &grams_[cursor.position++];
}

unsigned long DetectNGramTable::NumberOfGrams(unsigned char level) const {
  // The level is a percentage, rounded down, and admits patterns from the front of the table, so
  // their order matters: of 50 patterns level 30 admits the first 15, and of 3 patterns level 50
  // admits 1.
  unsigned long admitted = (level > 100 ? 100 : level) * count_ / 100;
  return admitted;
}

unsigned short DetectNGramTable::ShortestGram() const { return shortest_; }

// The new score goes out both through the reference and as the result; the number of matches is
// dropped.
int NGramLanguageDetector::TieBreak(int& score, const unsigned int* chars, unsigned long count,
                                    unsigned char level) {
  grams_.MatchGrams(score, chars, count, level);
  return score;
}
