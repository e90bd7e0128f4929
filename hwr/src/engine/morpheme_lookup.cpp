/*
 * Decides whether the end of a word, given as syllable codes, is a particle or an ending.
 * LookupEnding and LookupParticle share one path: a single remaining syllable is answered by its
 * class bit, a longer run must pass the class bits of its first two syllables, and SearchTable
 * then looks for the whole run. LookupParticle first rewrites some spellings in a local copy, so
 * class bits and search see the normalised form while the caller's codes stay untouched.
 */
#include "engine/morpheme_lookup.h"

#include <algorithm>
#include <cstdint>

#include "engine/morpheme_tables.h"

namespace qd::hwr::engine {

namespace {

// Syllables of the particle normalisation.
constexpr CombinationCode kRo = 0x9DA1;   // 로
constexpr CombinationCode kEu = 0xB761;   // 으
constexpr CombinationCode kNae = 0x9081;  // 내
constexpr CombinationCode kNe = 0x9141;   // 네
constexpr CombinationCode kJe = 0xB941;   // 제
constexpr CombinationCode kGe = 0x8941;   // 게
constexpr CombinationCode kE = 0xB541;    // 에
constexpr CombinationCode kHan = 0xD065;  // 한
constexpr CombinationCode kTe = 0xC941;   // 테
constexpr CombinationCode kKkye = 0x8D41; // 께

constexpr int kMaxParticle = 12;
constexpr int kMaxEnding = 7;

// Binary search of a 0-terminated run of `length` codes over a table of
// `size` entries of `Width` int32, comparing low 15 bits.
template <int Width>
int SearchTable(const std::int32_t (*table)[Width], int size, const CombinationCode* key,
                int length) {
  // Negative when the entry sorts before the key. Past its length the key counts as 0, so a key
  // that is a prefix of a longer entry sorts before it, as the tables require.
  auto compare = [&](const std::int32_t* entry) {
    for (int i = 0; i < Width; ++i) {
      const unsigned a = static_cast<unsigned>(entry[i]) & 0x7FFF;
      const unsigned b = i < length ? key[i] & 0x7FFFu : 0u;
      if (a != b) {
        return a < b ? -1 : 1;
      }
      if (a == 0) {
        return 0;
      }
    }
    return 0;
  };
  int low = 0;
  int high = size - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const int order = compare(table[mid]);
    if (order == 0) {
      return mid;
    }
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -1;
}

bool Has(CombinationCode code, std::uint8_t bit) { return (SyllableClass(code) & bit) != 0; }

} // namespace

std::uint8_t SyllableClass(CombinationCode code) {
  const std::uint16_t ks = CombinationToKsSyllable(code);
  if (ks == 0) {
    return 0;
  }
  // A KS row holds 94 syllables and starts at 0xA1: 0xB0A1 gives index 0, 0xB1A1 gives 94, and
  // 0xC8FE gives 24 * 94 + 93 = 2349, the last entry.
  return SyllableClassTable[((ks >> 8) - 0xB0) * 94 + ((ks & 0xFF) - 0xA1)];
}

int LookupEnding(const CombinationCode* codes, int count, int start) {
  const int rest = count - start;
  if (start < 0 || rest < 1) {
    return -1;
  }
  const CombinationCode* run = codes + start;
  if (rest == 1) {
    return Has(run[0], kEndingAlone) ? 1 : -1;
  }
  // Both bits must be set before the search; run[1] exists because rest is at least 2 here.
  if (rest > kMaxEnding || !Has(run[0], kEndingFirst) || !Has(run[1], kEndingSecond)) {
    return -1;
  }
  return SearchTable(EndingTable, kEndingTableSize, run, rest);
}

int LookupParticle(const CombinationCode* codes, int count, int start, int* normalisation) {
  *normalisation = 0;
  const int rest = count - start;
  if (start < 0 || rest < 1) {
    return -1;
  }
  const CombinationCode* run = codes + start;
  if (rest == 1) {
    return Has(run[0], kParticleAlone) ? 1 : -1;
  }
  if (rest > kMaxParticle) {
    return -1;
  }
  // The working copy may grow by one syllable.
  CombinationCode copy[kMaxParticle + 1];
  int length = 0;
  auto append = [&](const CombinationCode* from, int n) {
    std::copy(from, from + n, copy + length);
    length += n;
  };
  const CombinationCode eGe[] = {kE, kGe};
  const CombinationCode first = codes[0];
  if (run[0] == kRo) {
    // This adds one syllable, so a rest of 12 becomes 13: it still fits the copy, but the length
    // check below rejects it.
    copy[length++] = kEu;
    append(run, rest);
  } else if (start == 1 && (first == kNae || first == kNe || first == kJe) && run[0] == kGe) {
    append(eGe, 2);
    append(run + 1, rest - 1);
    *normalisation = 1;
  } else if (run[0] == kHan && run[1] == kTe) {
    append(eGe, 2);
    append(run + 2, rest - 2);
    *normalisation = 3;
  } else if (run[0] == kKkye) {
    append(eGe, 2);
    append(run + 1, rest - 1);
    *normalisation = 2;
  } else {
    append(run, rest);
  }
  // Each branch leaves at least two syllables in the copy, so copy[1] is set. A failed lookup
  // still leaves the normalisation code in place, so callers must test the result first.
  if (length > kMaxParticle || !Has(copy[0], kParticleFirst) || !Has(copy[1], kParticleSecond)) {
    return -1;
  }
  return SearchTable(ParticleTable, kParticleTableSize, copy, length);
}

} // namespace qd::hwr::engine
