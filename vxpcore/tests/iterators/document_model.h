// A model of a processed document: every token-level and entity notice a
// processor may post, as plain containers. PostDocument posts a model
// through the result builders; the Expected* functions compute, from the
// model alone, the records the token iterator, the named-entity iterator
// and the entity copy must give. Random documents may break the notices'
// invariants on purpose (spans past the tokens or the raw text, chain
// identifiers past the entities, shorter source or normalised-text notices).
#ifndef QD_VXPCORE_TESTS_ITERATORS_DOCUMENT_MODEL_H
#define QD_VXPCORE_TESTS_ITERATORS_DOCUMENT_MODEL_H

#include "qd_ustring.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class QD_Blackboard;

namespace itertest {

using Text = std::optional<qd_ustring>;

qd_ustring U(const char16_t* text);
// Printable ASCII as it is, every other unit as \uXXXX, null as <null>.
std::string Show(const unsigned short* text);
std::string Show(const Text& text);

template <typename String>
struct SparseEntry {
  uint32_t token;
  std::vector<String> strings;
};

struct Document {
  qd_ustring raw; // the text the context posts as the raw text
  // UTF-16 vectors by notice type: 0 tokens, 9, 38, 32, 20, 8 the forms,
  // 31 source names, 44 type names, 45 normalised entities, 46 source names.
  std::map<unsigned, std::vector<qd_ustring>> texts;
  std::map<unsigned, std::vector<std::string>> texts8; // 1 parts of speech
  std::map<unsigned, std::vector<uint32_t>> uints;     // 30, 16, 39, 43
  std::vector<std::pair<uint32_t, uint32_t>> offsets;  // 7
  bool has_offsets = false;
  std::vector<std::array<uint32_t, 3>> entities; // 6
  bool has_entities = false;
  // Sparse UTF-16 notices 33, 34, 35, 36, 10, 47, 11 and the 8-bit 37.
  std::map<unsigned, std::vector<SparseEntry<qd_ustring>>> sparse;
  std::map<unsigned, std::vector<SparseEntry<std::string>>> sparse8;
  // The value of the alternative-delimiter property, when set.
  std::optional<std::string> delimiter_property;
};

// Posts every notice of the model except the raw text (which the context
// posts itself); with `raw_text` the raw text too.
void PostDocument(QD_Blackboard& blackboard, const Document& document, bool raw_text);

// Options of a walk and the text of what it gives, one line per token or
// entity, in the form both the model and the walks write.
struct TokenWalk {
  bool compounds = false;
  bool readings = false;
};
std::string ExpectedTokens(const Document& document, TokenWalk walk);

struct EntityExpectation {
  std::string records;
  // Lines of channel 1 for the iterator's creation and walk, in order.
  std::vector<std::string> errors;
};
EntityExpectation ExpectedEntities(const Document& document, bool consistent_type);

// What x_get_nebs gives and fills for a capacity (the array is sized to it).
struct NebsExpectation {
  unsigned result = 0;
  std::vector<std::array<uint32_t, 5>> filled; // empty when nothing is filled
  bool warns = false;                          // the missing-source warning
};
NebsExpectation ExpectedNebs(const Document& document, unsigned capacity, bool with_array);

// A random document; `damaged` lets it break the invariants.
Document RandomDocument(std::mt19937& random, bool damaged);

// The components an alternative compound splits into at `delimiter`.
std::vector<qd_ustring> SplitAlternative(const qd_ustring& text, unsigned short delimiter);

} // namespace itertest

#endif
