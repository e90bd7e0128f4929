// Compiled finite-state transducers ("networks") read from ".sbn" files,
// and the flag diacritics that test and set feature registers along a
// path.
//
// A network file is little-endian: the magic 0xFEF1F0FB; S and S state
// words (bit 31 final, bits 0-27 the state's first arc); A and A arcs of 8
// bytes (target state, lower symbol, upper symbol); Y and Y symbol records
// (16-bit id, 16-bit length L, L UTF-16 units), a later record of an id
// replacing an earlier one. A state's arcs run up to the next state's first
// arc. Symbol 0 is epsilon, 1 the identity symbol, which matches any unit
// outside the network's alphabet and gives it back unchanged; a symbol
// whose text starts with '@' and is longer than one unit is a flag
// diacritic.
#ifndef QD_FST_NETWORK_H
#define QD_FST_NETWORK_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qd_ustring.h"
#include "qd_utils_export.h"

namespace qd::fst {

struct ArcStructure {
  std::uint32_t target;
  std::uint16_t lower; // the input side
  std::uint16_t upper; // the output side
};
static_assert(sizeof(ArcStructure) == 8, "arcs are 8 bytes, in memory as in the files");

// Orders arcs by lower symbol (a stable sort keeps equal ones in order).
struct ArcDownComparator {
  bool operator()(const ArcStructure& a, const ArcStructure& b) const { return a.lower < b.lower; }
};

struct FlagDiacritic {
  enum Action : std::uint32_t {
    kClear = 0,
    kPositiveSet = 1,
    kUnify = 2,
    kDisallow = 3,
    kRequire = 4
  };
  std::uint32_t action = kClear;
  qd_ustring feature;
  qd_ustring value;           // may be empty
  std::uint8_t featureId = 0; // 0 until interned
  std::uint16_t valueId = 0;  // 0 for an empty value
};

// Numbers flag-diacritic features (1 to 255) and values (from 1) for all
// the networks of one lookup set, so that a feature means the same in every
// network of a cascade.
class QD_UTILS_EXPORT FlagDiacriticIntern {
 public:
  // Sets the diacritic's featureId and valueId; false when a 256th feature
  // would be numbered (the diacritic keeps feature 0) or values run out.
  bool intern(FlagDiacritic& diacritic);

  std::uint16_t featureCounter = 0;
  std::uint16_t valueCounter = 0;
  std::map<qd_ustring, std::uint8_t> featureNumbers;
  std::map<qd_ustring, std::uint16_t> valueNumbers;
};

class QD_UTILS_EXPORT InvalidFileFormat {};

class QD_UTILS_EXPORT SplitBufferNetwork {
 public:
  // The state word bits after loading, besides the first-arc index.
  enum : std::uint32_t {
    kFinal = 1u << 31,
    kSingleArc = 1u << 30,
    kSorted = 1u << 29,
    kDeterministic = 1u << 28,
    kFirstArcMask = (1u << 28) - 1
  };

  SplitBufferNetwork();

  // 1; -102 when the file cannot be opened; -100 on a short read; -52 when
  // the magic differs or the file is damaged (a count, record, first-arc
  // index or arc target that does not fit the file or the tables). Throws
  // InvalidFileFormat, after logging it, for a flag diacritic with an action
  // letter other than C, P, U, D, R.
  int read(const std::string& path);
  // The same over bytes in memory.
  int readBuffer(const unsigned char* bytes, std::size_t size);

  bool isFinalState(std::uint32_t state) const { return (states[state] & kFinal) != 0; }
  bool isDeterministicState(std::uint32_t state) const {
    return (states[state] & kDeterministic) != 0;
  }
  // The next arc of the state after `after` (-1: from the first) whose
  // lower side accepts the symbol (an input id, 0 at the end of the input,
  // -1 for a unit outside the alphabet); -1 when there is none.
  int nextUp(std::uint32_t state, int after, int symbol) const;
  int idForSymbol(const qd_ustring& text) const;
  // Empty for 0, 1 and ids outside the table.
  qd_ustring symbolForId(int id) const;
  // Numbers every flag diacritic, in ascending id order; false when the
  // intern table runs out of numbers.
  bool internFlagDiacritics(FlagDiacriticIntern& intern);

  // First and one-past-last arc of a state.
  std::uint32_t FirstArc(std::uint32_t state) const { return states[state] & kFirstArcMask; }
  std::uint32_t EndArc(std::uint32_t state) const { return states[state + 1] & kFirstArcMask; }
  bool IsFlag(int id) const {
    return id >= 0 && id < symbolCount && isFlagSymbol[static_cast<std::size_t>(id)] != 0;
  }

  std::string name;
  std::map<qd_ustring, std::int32_t> symbolIds;
  std::vector<qd_ustring> symbols;
  std::int32_t symbolCount = 0;
  std::uint32_t stateCount = 0;
  std::uint32_t arcCount = 0;
  std::map<std::int32_t, FlagDiacritic> flagDiacritics;
  std::vector<std::uint32_t> states;
  std::vector<ArcStructure> arcs;
  std::vector<std::uint8_t> isFlagSymbol;
};

} // namespace qd::fst

#endif
