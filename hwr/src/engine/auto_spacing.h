// Automatic word spacing: before keyword extraction analyses a text, every
// long space-free chunk of it is re-spaced. Syllable-pair statistics
// propose where spaces belong, neighbouring proposed words that the word
// analyzer accepts as one word are joined again, the correction list
// overrides both for the strings it knows, and a fallback splits a chunk
// after a few particles. The text is EUC-KR: a character is one byte below
// 0x80, two bytes (a KS X 1001 character) otherwise; positions are byte
// offsets.
//
// The step asks four questions of the rest of the engine, gathered in
// SpacingChecks so that they can be answered otherwise in tests; the
// engine's answers (EngineSpacingChecks) need its dictionaries loaded and
// its option record active.
#ifndef QD_HWR_ENGINE_AUTO_SPACING_H
#define QD_HWR_ENGINE_AUTO_SPACING_H

#include <functional>
#include <string>
#include <vector>

namespace qd::hwr::engine {

// The longest chunk that is re-spaced, in bytes.
constexpr std::size_t kMaxSpacingChunk = 2047;

struct SpacingChecks {
  // The chunk reads as one word found in the dictionaries (the single-word
  // analysis gives status 'S').
  std::function<bool(const std::string&)> isOneWord;
  // The re-spaced chunk holds a long analysed word: the re-spacing stands.
  std::function<bool(const std::string&)> acceptsRespacing;
  // The text splits into known nouns only (no unknown piece).
  std::function<bool(const std::string&)> splitsIntoKnownNouns;
  // The text is a noun of the dictionaries.
  std::function<bool(const std::string&)> isKnownNoun;
};

SpacingChecks EngineSpacingChecks();

// The scores of one boundary, before the byte at `offset`.
struct SpacingScore {
  std::size_t offset;
  double S; // the pair across the boundary
  double L; // the pair before it
  double R; // the pair after it
};

// Re-spaces the chunks of `input` of at least 2n bytes into `output`
// (`capacity` bytes, its NUL included), the chunks joined by single
// spaces. Stops at a chunk longer than kMaxSpacingChunk or one that no
// longer fits. Returns the output's length.
int AutoSpaceText(const char* input, char* output, int capacity, int n);
int AutoSpaceText(const char* input, char* output, int capacity, int n,
                  const SpacingChecks& checks);

// The steps, each on one chunk; tags hold 'A' (a space before this byte),
// 'F' (none) or 0 (not decided), one per byte.

// Full re-spacing: -100 when a correction applied, else the number of
// spaces inserted by the statistics.
int RespaceChunk(std::string& chunk, const SpacingChecks& checks);
// From the correction list alone: -100 when an entry applied, else 0 and
// the chunk unchanged.
int RespaceChunkFromList(std::string& chunk);
// The scores of every boundary in text order, then the end of the chunk
// (offset 0, S = R = 0, L from the last pair).
std::vector<SpacingScore> ScoreSpacingBoundaries(const std::string& chunk);
void TagSpacesByBigrams(const std::string& chunk, std::string& tags);
void JoinProposedWords(const std::string& chunk, std::string& tags, const SpacingChecks& checks);
bool ApplySpacingCorrections(const std::string& chunk, std::string& tags);
// The chunk with a space before every byte tagged 'A', at most
// kMaxSpacingChunk bytes (never cutting a character); the number of spaces.
int InsertTaggedSpaces(const std::string& chunk, const std::string& tags, std::string& output);
// One space after the first 의, 와, 과 or 한 that follows a known noun, or
// around the first 및; returns whether a space was put.
bool SplitAfterParticle(std::string& chunk, const SpacingChecks& checks);

} // namespace qd::hwr::engine

#endif
