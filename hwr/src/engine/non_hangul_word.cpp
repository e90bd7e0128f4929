// A mixed word is split after its last one-byte character: the prefix
// (Latin letters, digits, symbols) is read as a noun, and the Hangul tail
// behind it as what follows a noun. Short tails are tried against the
// bound-noun suffixes and the particle and ending tables directly; any
// other tail is analysed as a Hangul word of its own, whose readings are
// then rewritten to begin with the prefix.
#include "engine/non_hangul_word.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/candidate_codes.h"
#include "engine/hangul_word_run.h"
#include "engine/morpheme_lookup.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

namespace {

constexpr std::size_t kLongText = 40;
// 22 bytes are at most 11 double-byte syllables, so even a tail that normalisation lengthens by
// one stays within the 12 that LookupParticle accepts.
constexpr std::size_t kLongestParticleTail = 22;
// Value of eomiForm for an ending that follows the noun directly, with no copula written between
// them.
constexpr std::uint8_t kCopulaOmitted = 15;
constexpr std::uint8_t kSuffixJjeum = 18;

// Makes the word hold one candidate: the text's start as a noun, with
// status 152.
void OnlyTruncatedCandidate(const char* text, WordRecord* word, EngineOptions* options) {
  // Clearing the whole array drops any readings collected so far, so the truncated noun is left as
  // the only one.
  std::memset(word->candidates, 0, sizeof word->candidates);
  WordCandidate& candidate = word->candidates[0];
  TruncateLongText(text, candidate.stem);
  candidate.pattern = kPatternNoun;
  candidate.tag = 'N';
  candidate.subtag = '$';
  candidate.category = 0;
  word->candidateCount = 1;
  ReportWordStatus(options, kStatusTruncated, *word);
}

// stem = prefix + stem, truncated when it has 40 bytes or more.
void JoinPrefix(WordCandidate* candidate, const char* prefix, std::size_t prefixLength) {
  // The stem is both a source and the destination, so the text is put together in a separate
  // buffer first.
  char joined[kStemCapacity + kWordTextBytes + 1];
  const std::size_t stemLength = std::strlen(candidate->stem);
  std::memcpy(joined, prefix, prefixLength);
  std::memcpy(joined + prefixLength, candidate->stem, stemLength + 1);
  if (prefixLength + stemLength >= kLongText) {
    TruncateLongText(joined, candidate->stem);
  } else {
    std::memcpy(candidate->stem, joined, prefixLength + stemLength + 1);
  }
}

void SetStem(WordCandidate* candidate, const char* text, std::size_t length) {
  CopyField(candidate->stem, kStemCapacity, text, length);
}

// The code of a one-syllable stem, else 0.
CombinationCode SingleSyllable(const char* stem) {
  // Two bytes alone are not enough, since a stem such as "ab" has that length too; the high bit of
  // the first byte tells a syllable from two one-byte characters.
  return std::strlen(stem) == 2 && (static_cast<unsigned char>(stem[0]) & 0x80) != 0 ? At(stem) : 0;
}

// Closes the gap and clears the slot that falls free. The next candidate moves to `index`, so a
// loop that removes must look at the same index again.
void RemoveCandidate(WordRecord* word, int index) {
  std::memmove(&word->candidates[index], &word->candidates[index + 1],
               sizeof(WordCandidate) * static_cast<std::size_t>(word->candidateCount - index - 1));
  --word->candidateCount;
  word->candidates[word->candidateCount] = WordCandidate{};
}

} // namespace

// Steps over whole characters, so the second or third byte of a longer code is never taken for a
// one-byte character. For "MP3" followed by Hangul the result is 2.
int LastSingleBytePosition(const char* text, std::size_t length) {
  int last = -1;
  std::size_t i = 0;
  while (i < length && text[i] != 0) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == kEscapeByte) {
      i += 3;
    } else if (byte >= 0x80) {
      i += 2;
    } else {
      last = static_cast<int>(i);
      ++i;
    }
  }
  return last;
}

void AnalyseNonHangulWord(const char* text, std::size_t length, WordRecord* word,
                          EngineOptions* options) {
  if (length < kLongText) {
    WordCandidate* candidate = nullptr;
    if (word->candidateCount >= 0 && word->candidateCount < MaxWordCandidates) {
      candidate = &word->candidates[word->candidateCount++];
      *candidate = WordCandidate{};
    }
    if (candidate == nullptr) {
      // With no free slot the existing candidates stay as they are and only the status is
      // reported; the word still ends up as a fallback word.
      ReportWordStatus(options, kStatusCandidatesFull, *word);
    } else {
      SetStem(candidate, text, length);
      candidate->pattern = kPatternNoun;
      candidate->tag = 'N';
      candidate->subtag = '$';
      candidate->category = kPresumedCategory;
    }
  } else {
    OnlyTruncatedCandidate(text, word, options);
  }
  word->WordStatus = kWordFallback;
}

void AnalyseMixedWord(const char* text, std::size_t length, WordRecord* word,
                      EngineOptions* options) {
  word->WordStatus = kWordFallback;
  if (length >= kLongText) {
    OnlyTruncatedCandidate(text, word, options);
    return;
  }
  // A position of -1 becomes a prefix length of 0; otherwise the prefix includes the last one-byte
  // character. "MP3" plus one double-byte syllable gives a prefix of 3 bytes and a tail of 2.
  const std::size_t prefixLength =
      static_cast<std::size_t>(LastSingleBytePosition(text, length) + 1);
  const char* tail = text + prefixLength;
  const std::size_t tailLength = length - prefixLength;
  if (tailLength >= kLongestMixedTail) {
    return;
  }

  CombinationCode codes[kLongestMixedTail / 2 + 1];
  const int count = TextToSyllableCodes(tail, tailLength, codes, kLongestMixedTail / 2 + 1);
  if (count == 1 && BoundNounSuffixCode(codes[0]) != 0) {
    AddNounWithSuffixCandidate(word, text, prefixLength, codes[0]);
    return;
  }

  int normalisation = 0;
  // The search starts at syllable 0 of the tail, so the rule for 게 after 내, 네 or 제, which needs
  // start 1, cannot apply here. The normalisation code is not used further.
  if (count > 0 && tailLength <= kLongestParticleTail &&
      LookupParticle(codes, count, 0, &normalisation) >= 0) {
    // Here kI is read as the copula: the noun ends at prefixLength and the ending starts two bytes
    // later. The particle reading of the same tail is still added below.
    if (count > 1 && codes[0] == kI && LookupEnding(codes, count, 1) >= 0 &&
        EndingAfterCopulaAllowed(tail + 2)) {
      // The tail is an ending as well as a particle, so it is also read as a noun whose copula is
      // not written: noun and ending meet at the same offset. Topic and object particles are kept
      // out of this reading.
      AddNounCopulaEomiCandidate(word, text, prefixLength, prefixLength + 2);
    } else if (!IsTopicOrObjectParticle(codes[0]) && LookupEnding(codes, count, 0) >= 0) {
      if (WordCandidate* copula =
              AddNounCopulaEomiCandidate(word, text, prefixLength, prefixLength)) {
        copula->eomiForm = kCopulaOmitted;
      }
    }
    AddNounJosaCandidate(word, text, prefixLength, JosaVariantClass(codes[0]));
    // These two syllables may also belong to the noun, so the whole text becomes a second reading.
    // It is written straight into slot 1 and the count set to 2, whatever that slot held before.
    if (count == 1 && (codes[0] == kMan || codes[0] == kDo)) {
      WordCandidate& whole = word->candidates[1];
      whole = WordCandidate{};
      SetStem(&whole, text, length);
      whole.pattern = kPatternNoun;
      whole.tag = 'N';
      whole.subtag = '*';
      whole.category = kPresumedCategory;
      word->candidateCount = 2;
    } else if (count > 1 && codes[0] == kMan && codes[1] != kKeum) {
      AddNounJosaCandidate(word, text, prefixLength + 2, JosaVariantClass(codes[1]));
    }
    return;
  }

  // The Hangul route takes no length, so it needs the tail as a terminated string of its own. The
  // tail is at most 23 bytes here and fits with its terminator.
  char tailText[kLongestMixedTail + 1];
  std::memcpy(tailText, tail, tailLength);
  tailText[tailLength] = 0;
  const int tailStatus = AnalyzeHangulRoute(tailText, word, options);
  AdoptHangulTailCandidates(word, text, prefixLength, tailStatus);
  // The status the tail earned only steers the rewriting above; the word as a whole remains a
  // fallback word, whatever the Hangul route left in the record.
  word->WordStatus = kWordFallback;
}

// Works in place on the candidates. Each one is sorted by what its stem turned out to be: a
// particle or ending standing alone, a copula, a bound-noun suffix, or ordinary text that is
// joined to the prefix.
void AdoptHangulTailCandidates(WordRecord* word, const char* prefix, std::size_t prefixLength,
                               int tailStatus) {
  bool dictionaryHit = false;
  for (int i = 0; i < word->candidateCount; ++i) {
    dictionaryHit = dictionaryHit || word->candidates[i].category != 0;
  }
  if (tailStatus != kWordAnalysed || !dictionaryHit) {
    PrefixCandidateStems(word, prefix, prefixLength);
    return;
  }
  // The index advances only in the branches that keep a candidate, because a removal moves the
  // next one into the current slot.
  for (int i = 0; i < word->candidateCount;) {
    WordCandidate& candidate = word->candidates[i];
    if (candidate.category != 0) {
      // The category found applies to the tail's stem and not to the stem with the prefix, so a
      // hit is reduced to the presumed category, or to 0 for tag 'Z'.
      candidate.category = candidate.tag == 'Z' ? 0 : kPresumedCategory;
    }
    if (candidate.pattern == kPatternWholeWord) {
      if (candidate.tag == 'j') {
        // The stem holds the particle itself, so it must be copied out before SetStem below
        // overwrites it with the prefix. The same order holds for the ending.
        CopyField(candidate.josa, kJosaCapacity, candidate.stem, std::strlen(candidate.stem));
        candidate.pattern = kPatternNounJosa;
      } else if (candidate.tag == 'e') {
        CopyField(candidate.eomi, kEomiCapacity, candidate.stem, std::strlen(candidate.stem));
        candidate.pattern = kPatternNounCopula;
        candidate.copulaCode = 1;
        candidate.eomiForm = kCopulaOmitted;
      } else {
        // Other whole-word readings cannot follow a noun as a particle or ending and are dropped.
        RemoveCandidate(word, i);
        continue;
      }
      SetStem(&candidate, prefix, prefixLength);
      candidate.tag = 'N';
      candidate.subtag = '$';
      ++i;
      continue;
    }
    if (candidate.tag == 'V') {
      // Must be worked out while the stem is still the tail's own; a nonzero position then makes
      // the prefix the noun in front of the copula.
      candidate.copulaCode = static_cast<std::uint8_t>(CopulaPosition(candidate.stem));
    }
    const CombinationCode single = SingleSyllable(candidate.stem);
    if (candidate.tag == 'V' && candidate.copulaCode != 0) {
      SetStem(&candidate, prefix, prefixLength);
      candidate.tag = 'N';
      // The pattern keeps its particle if it had one: a predicate with a particle becomes noun,
      // copula and particle, anything else noun and copula.
      candidate.pattern =
          candidate.pattern == kPatternPredicateJosa ? kPatternNounCopulaJosa : kPatternNounCopula;
    } else if (candidate.tag == 'N' && single != 0 && BoundNounSuffixCode(single) != 0) {
      candidate.suffixCode = static_cast<std::uint8_t>(BoundNounSuffixCode(single));
      SetStem(&candidate, prefix, prefixLength);
    } else {
      JoinPrefix(&candidate, prefix, prefixLength);
    }
    candidate.subtag = '*';
    ++i;
  }
  const int count = word->candidateCount;
  // Two plain nouns at the end count as one reading too many and the last is dropped: three
  // candidates become two. Only the count changes; the slot is not cleared.
  if (count > 1 && word->candidates[count - 1].pattern == kPatternNoun &&
      word->candidates[count - 2].pattern == kPatternNoun) {
    --word->candidateCount;
  }
}

void PrefixCandidateStems(WordRecord* word, const char* prefix, std::size_t prefixLength) {
  for (int i = 0; i < word->candidateCount; ++i) {
    WordCandidate& candidate = word->candidates[i];
    // The syllable moves from the stem into suffixCode, so the stem is the prefix alone. Patterns
    // and categories stay as the Hangul analysis left them, unlike in AdoptHangulTailCandidates.
    if (candidate.tag == 'N' && SingleSyllable(candidate.stem) == kJjeum) {
      SetStem(&candidate, prefix, prefixLength);
      candidate.suffixCode = kSuffixJjeum;
    } else {
      JoinPrefix(&candidate, prefix, prefixLength);
    }
    candidate.subtag = '*';
  }
}

} // namespace qd::hwr::engine
