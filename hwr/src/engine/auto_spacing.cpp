// Each boundary between two characters x and y of a chunk, with w before x
// and z after y, is scored from the pair statistics: S for the pair (x, y)
// is how often it was seen with a space between its syllables, L for (w,
// x) how often a space followed it, R for (y, z) how often one preceded
// it, each as a share of the pair's between + joined total. Single-byte
// characters bring fixed rules instead (a space after , . ! ?, none before
// closing marks, none inside quotation marks). A space goes before y when
// (2S + L + R) / 4 reaches 0.375. Then two neighbouring proposed words
// that analyse as one word are joined again, and the correction list
// overrides the result wherever one of its entries is a prefix of the
// text.
#include "engine/auto_spacing.h"

#include <cstring>

#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/segment_profile.h"
#include "engine/sentence_analysis.h"
#include "engine/sentence_record.h"
#include "engine/spacing_bigram_table.h"
#include "engine/spacing_correction_list.h"
#include "engine/word_analysis.h"

namespace qd::hwr::engine {

namespace {

constexpr double kSpaceThreshold = 0.375;
constexpr int kCorrectionApplied = -100;
constexpr std::size_t kShortChunk = 24; // bytes: re-spaced from the list alone

bool IsChunkEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the character at `at`: two bytes from 0x80 on, unless the
// text ends after its first byte.
std::size_t CharLength(const std::string& text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

std::vector<std::size_t> CharStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    starts.push_back(i);
  }
  return starts;
}

// A character of the chunk: its first byte, and the 16-bit code of a
// double-byte one.
struct Char {
  bool single;
  unsigned char byte;
  std::uint16_t code;
};

Char CharAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (CharLength(text, at) == 1) {
    return {true, lead, 0};
  }
  return {false, lead,
          static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(text[at + 1]))};
}

enum class PairOutcome { kRecord, kEnd, kLeftSingle, kRightSingle, kNotFound };

struct Pair {
  PairOutcome outcome;
  const BigramRecord* record;
};

Pair LookUpPair(const std::vector<Char>& chars, std::size_t left) {
  if (left + 1 >= chars.size()) {
    return {PairOutcome::kEnd, nullptr};
  }
  const Char& u = chars[left];
  const Char& v = chars[left + 1];
  if (u.single) {
    return {PairOutcome::kLeftSingle, nullptr};
  }
  if (v.single) {
    return {PairOutcome::kRightSingle, nullptr};
  }
  const BigramRecord* record = FindBigram(SpacingBigrams(), u.code, v.code);
  return {record != nullptr ? PairOutcome::kRecord : PairOutcome::kNotFound, record};
}

// A count as a share of the pair's between + joined total; a record
// without either scores as a pair not found.
double Share(const BigramRecord& r, std::uint8_t count) {
  const int total = r.between + r.joined;
  return total == 0 ? 0.0 : static_cast<double>(count) / total;
}

bool IsQuote(unsigned char c) { return c == '\'' || c == '"'; }

bool IsSpacedAfter(unsigned char c) { return c == '!' || c == ',' || c == '.' || c == '?'; }

bool IsJoinedBefore(unsigned char c) { return std::strchr("!$%(),.:;>?]}", c) != nullptr; }

// The two quote kinds' open/closed state within one chunk.
struct QuoteState {
  bool apostropheOpen = false;
  bool quotationOpen = false;
  bool& Of(unsigned char c) { return c == '\'' ? apostropheOpen : quotationOpen; }
};

double ScoreS(const std::vector<Char>& chars, std::size_t left, QuoteState& quotes) {
  const Pair pair = LookUpPair(chars, left);
  switch (pair.outcome) {
  case PairOutcome::kRecord: return Share(*pair.record, pair.record->between);
  case PairOutcome::kLeftSingle: {
    const unsigned char x = chars[left].byte;
    if (IsQuote(x)) {
      bool& open = quotes.Of(x);
      // After a closing mark a space; after an opening one none.
      const double s = open ? 1.0 : -1.0;
      open = !open;
      return s;
    }
    return IsSpacedAfter(x) ? 1.0 : 0.0;
  }
  case PairOutcome::kRightSingle: {
    const unsigned char y = chars[left + 1].byte;
    if (IsQuote(y)) {
      return quotes.Of(y) ? -1.0 : 1.0;
    }
    return IsJoinedBefore(y) ? -1.0 : 1.0;
  }
  case PairOutcome::kEnd:
  case PairOutcome::kNotFound: break;
  }
  return 0.0;
}

double ScoreAfter(const std::vector<Char>& chars, std::size_t left) {
  const Pair pair = LookUpPair(chars, left);
  return pair.outcome == PairOutcome::kRecord ? Share(*pair.record, pair.record->after) : 0.0;
}

double ScoreBefore(const std::vector<Char>& chars, std::size_t left) {
  const Pair pair = LookUpPair(chars, left);
  return pair.outcome == PairOutcome::kRecord ? Share(*pair.record, pair.record->before) : 0.0;
}

bool IsSpace(const SpacingScore& s) { return (2 * s.S + s.L + s.R) * 0.25 >= kSpaceThreshold; }

WordRecord& ScratchWord() {
  static WordRecord word;
  return word;
}

} // namespace

SpacingChecks EngineSpacingChecks() {
  SpacingChecks checks;
  checks.isOneWord = [](const std::string& text) {
    EngineOptions* options = ActiveEngineOptions();
    if (options == nullptr) {
      return false;
    }
    WordRecord& word = ScratchWord();
    word = WordRecord{};
    AnalyzeSingleWord(text.c_str(), &word, options);
    return word.WordStatus == 'S';
  };
  checks.acceptsRespacing = [](const std::string& text) {
    return HasLongAnalysedWord(text.c_str());
  };
  checks.splitsIntoKnownNouns = [](const std::string& text) {
    static SegmentProfile profiles[kMostSegmentProfiles];
    if (ProfileNounSegments(text.c_str(), profiles) == 0) {
      return false;
    }
    for (std::size_t i = 0; i < kProfilePieces && profiles[0].segmentClass[i] != 0; ++i) {
      if (profiles[0].segmentClass[i] == kUnknownSegment) {
        return false;
      }
    }
    return true;
  };
  checks.isKnownNoun = [](const std::string& text) {
    return text.size() <= 53 && LookupNounEucKr(text.c_str()) != 0;
  };
  return checks;
}

std::vector<SpacingScore> ScoreSpacingBoundaries(const std::string& chunk) {
  const std::vector<std::size_t> starts = CharStarts(chunk);
  std::vector<Char> chars;
  for (std::size_t at : starts) {
    chars.push_back(CharAt(chunk, at));
  }
  std::vector<SpacingScore> scores;
  QuoteState quotes; // both kinds closed at the start of every chunk
  for (std::size_t j = 0; j + 1 < chars.size(); ++j) {
    SpacingScore s{starts[j + 1], 0, 0, 0};
    s.S = ScoreS(chars, j, quotes);
    s.L = j == 0 ? 0.5 : ScoreAfter(chars, j - 1);
    s.R = ScoreBefore(chars, j + 1);
    scores.push_back(s);
  }
  // The end of the chunk, whose decision puts a space before it.
  SpacingScore end{0, 0, 0, 0};
  if (chars.size() >= 2) {
    end.L = ScoreAfter(chars, chars.size() - 2);
  }
  scores.push_back(end);
  return scores;
}

void TagSpacesByBigrams(const std::string& chunk, std::string& tags) {
  for (const SpacingScore& s : ScoreSpacingBoundaries(chunk)) {
    tags[s.offset] = IsSpace(s) ? 'A' : 'F';
  }
}

void JoinProposedWords(const std::string& chunk, std::string& tags, const SpacingChecks& checks) {
  std::size_t b1 = 2;
  while (b1 < chunk.size() && tags[b1] != 'A') {
    ++b1;
  }
  if (b1 >= chunk.size()) {
    return;
  }
  std::size_t b0 = 0;
  while (b1 < chunk.size()) {
    std::size_t b2 = b1 + 1;
    while (b2 < chunk.size() && tags[b2] != 'A') {
      ++b2;
    }
    if (checks.isOneWord(chunk.substr(b0, b2 - b0))) {
      tags[b1] = 'F';
    }
    b0 = b1;
    b1 = b2;
  }
}

bool ApplySpacingCorrections(const std::string& chunk, std::string& tags) {
  if (!SpacingCorrectionListLoaded()) {
    return false;
  }
  bool applied = false;
  for (std::size_t p = 0; p + 2 < chunk.size(); p += CharLength(chunk, p)) {
    const SpacingCorrection* entry = FindSpacingCorrection(std::string_view(chunk).substr(p));
    if (entry == nullptr) {
      continue;
    }
    const std::size_t m = entry->joined.size();
    std::string mask(m, 'F');
    for (char c : entry->positions) {
      // A position outside the entry would tag bytes outside the match.
      const int offset = c - '0';
      if (offset >= 0 && static_cast<std::size_t>(offset) < m) {
        mask[static_cast<std::size_t>(offset)] = 'A';
      }
    }
    if (tags[p] == 'A') {
      mask[0] = 'A';
    }
    tags.replace(p, m, mask);
    applied = true;
  }
  return applied;
}

int InsertTaggedSpaces(const std::string& chunk, const std::string& tags, std::string& output) {
  output.clear();
  int spaces = 0;
  for (std::size_t i = 0; i < chunk.size();) {
    const std::size_t length = CharLength(chunk, i);
    const std::size_t space = tags[i] == 'A' ? 1 : 0;
    if (output.size() + space + length > kMaxSpacingChunk) {
      break;
    }
    if (space != 0) {
      output += ' ';
      ++spaces;
    }
    output.append(chunk, i, length);
    i += length;
  }
  return spaces;
}

int RespaceChunk(std::string& chunk, const SpacingChecks& checks) {
  std::string tags(chunk.size(), 'F');
  TagSpacesByBigrams(chunk, tags);
  JoinProposedWords(chunk, tags, checks);
  const bool corrected = ApplySpacingCorrections(chunk, tags);
  std::string spaced;
  const int spaces = InsertTaggedSpaces(chunk, tags, spaced);
  chunk = spaced;
  return corrected ? kCorrectionApplied : spaces;
}

int RespaceChunkFromList(std::string& chunk) {
  std::string tags(chunk.size(), '\0');
  if (!ApplySpacingCorrections(chunk, tags)) {
    return 0;
  }
  std::string spaced;
  InsertTaggedSpaces(chunk, tags, spaced);
  chunk = spaced;
  return kCorrectionApplied;
}

bool SplitAfterParticle(std::string& chunk, const SpacingChecks& checks) {
  const std::size_t limit =
      chunk.size() >= 23 ? 22 : chunk.size() - std::min<std::size_t>(2, chunk.size());
  if (chunk.empty()) {
    return false;
  }
  for (std::size_t p = CharLength(chunk, 0); p < limit; p += CharLength(chunk, p)) {
    const std::string two = chunk.substr(p, 2);
    if (two == "\xC0\xC7" || two == "\xBF\xCD" || two == "\xB0\xFA" || two == "\xC7\xD1") {
      // 의, 와, 과, 한 after a known noun.
      const std::string before = chunk.substr(0, p);
      if (checks.isKnownNoun(before) || checks.splitsIntoKnownNouns(before)) {
        chunk.insert(p + 2, 1, ' ');
        return true;
      }
    } else if (two == "\xB9\xD7") { // 및
      chunk.insert(p + 2, 1, ' ');
      chunk.insert(p, 1, ' ');
      return true;
    }
  }
  return false;
}

int AutoSpaceText(const char* input, char* output, int capacity, int n) {
  return AutoSpaceText(input, output, capacity, n, EngineSpacingChecks());
}

int AutoSpaceText(const char* input, char* output, int capacity, int n,
                  const SpacingChecks& checks) {
  if (output == nullptr || capacity <= 0) {
    return 0;
  }
  output[0] = '\0';
  if (input == nullptr) {
    return 0;
  }
  const std::string text = input;
  const std::size_t room = static_cast<std::size_t>(capacity);
  const std::size_t least = 2 * static_cast<std::size_t>(n > 0 ? n : 0);
  std::string out;
  // Both carry over from chunk to chunk.
  int count = 1;
  bool shortAndKnown = true;
  std::size_t i = 0;
  while (i < text.size() && IsChunkEnd(text[i])) {
    ++i;
  }
  bool first = true;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !IsChunkEnd(text[end])) {
      ++end;
    }
    std::string chunk = text.substr(i, end - i);
    i = end;
    while (i < text.size() && IsChunkEnd(text[i])) {
      ++i;
    }
    if (chunk.size() > kMaxSpacingChunk || chunk.size() + out.size() + 10 > room) {
      break;
    }
    if (n > 0 && chunk.size() >= least) {
      if (!checks.isOneWord(chunk)) {
        if (chunk.size() <= kShortChunk && checks.splitsIntoKnownNouns(chunk)) {
          count = RespaceChunkFromList(chunk);
          shortAndKnown = true;
        } else {
          shortAndKnown = false;
          const std::string before = chunk;
          count = RespaceChunk(chunk, checks);
          if (count > 0 && !checks.acceptsRespacing(chunk)) {
            chunk = before;
            count = 0;
          }
        }
        if (out.size() + chunk.size() + 1 + 1 > room) {
          break;
        }
      }
      if (count == 0 && !shortAndKnown) {
        SplitAfterParticle(chunk, checks);
      }
    }
    // The chunk goes in whole or not at all, its NUL counted.
    if (out.size() + (first ? 0 : 1) + chunk.size() + 1 > room) {
      break;
    }
    if (!first) {
      out += ' ';
    }
    out += chunk;
    first = false;
  }
  std::memcpy(output, out.c_str(), out.size() + 1);
  return static_cast<int>(out.size());
}

} // namespace qd::hwr::engine
