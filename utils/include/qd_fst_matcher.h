// Applying a cascade of networks upward: the input is matched against the
// lower side of the first network, the upper side of each network's path is
// the input of the next, and the upper side of the last one's path is the
// result. Composition happens on the fly, level by level, by a depth-first
// search with one stack per network; a stack also carries the flag-diacritic
// registers of the path it holds and restores them as it backtracks.
//
// Input values: a positive value is a symbol id of the network it is fed to;
// a negative value is the negated UTF-16 unit of a character that is not a
// symbol there. Output values: a positive value is a UTF-16 unit; a
// negative value the negated id of a multi-character symbol of the network
// that produced it.
#ifndef QD_FST_MATCHER_H
#define QD_FST_MATCHER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qd_fst_network.h"
#include "qd_ustring.h"
#include "qd_utils_export.h"

namespace qd::fst {

class QD_UTILS_EXPORT MatcherException {
 public:
  explicit MatcherException(std::string text) : text_(std::move(text)) {}
  const char* what() const { return text_.c_str(); }

 private:
  std::string text_;
};

struct StackElement {
  std::int32_t state;
  std::int32_t arc;            // the last arc tried from here, -1 before the first
  std::uint32_t inputPosition; // the next input value to consume
  std::uint16_t flagFeature;   // the register the arc taken from here changed, 0 for none
  std::uint16_t savedFlagValue;
};

class QD_UTILS_EXPORT Stack {
 public:
  Stack();
  void push(std::int32_t state, std::int32_t arc, std::uint32_t position, std::uint16_t feature,
            std::uint16_t value);
  void pop();
  // Empties the stack and clears every register.
  void clear();

  std::vector<StackElement> elements;
  std::uint16_t flagRegisters[256];
};

class QD_UTILS_EXPORT Matcher {
 public:
  typedef qd_ustring (*InputCallback)(void* data);

  // The cascade, input side first (at least one network; not owned).
  explicit Matcher(const std::vector<SplitBufferNetwork*>& networks);

  // Starts a new search over text, over input values, or over what a
  // callback hands out piece by piece (an empty piece ends it).
  void reset(const qd_ustring& text);
  void reset(const std::vector<std::int32_t>& input);
  void reset(InputCallback callback, void* data);
  void applyUp(const qd_ustring& text) { reset(text); }
  void applyUp(const std::vector<std::int32_t>& input) { reset(input); }
  void applyUp(InputCallback callback, void* data) { reset(callback, data); }

  // Searches on to the next path through the whole cascade; false when the
  // search space is exhausted or a search limit was reached.
  bool next();
  // Streaming transduction over one network: true with the output of the
  // path once the input has ended; false with a block of output when the
  // path grew long (call again for the rest).
  bool transduce(std::vector<std::int32_t>& output);

  // The output values of the first `count` elements of the current level's
  // stack (all but the top by default).
  void getUpperSymbols(std::vector<std::int32_t>& output);
  void getUpperSymbols(std::vector<std::int32_t>& output, std::size_t count);
  const std::vector<qd_ustring>& getUpSymbols();
  const std::vector<qd_ustring>& getDownSymbols();
  void reifyStackUpSymbols();

  int getUpperSymbolId(const qd_ustring& text) const { return networks.back()->idForSymbol(text); }
  // Empty for an id outside the last network's table.
  qd_ustring getUpperSymbolString(int id) const { return networks.back()->symbolForId(id); }
  const std::vector<qd_ustring>& getUpperSigma() const { return networks.back()->symbols; }
  const std::vector<qd_ustring>& getLowerSigma() const { return networks.front()->symbols; }

  void translateToSymbolIds(const qd_ustring& text, const SplitBufferNetwork& network);
  void translateToSymbolIds(const std::vector<qd_ustring>& texts,
                            const SplitBufferNetwork& network);

  std::vector<SplitBufferNetwork*> networks;
  std::vector<Stack> stacks;
  std::vector<std::map<std::int32_t, std::int32_t>> composeMaps;
  std::uint32_t level = 0;
  std::vector<std::vector<std::int32_t>> inputs;
  InputCallback inputCallback = nullptr;
  void* callbackData = nullptr;
  bool pathValid = false;
  std::vector<qd_ustring> upStrings;
  std::vector<qd_ustring> downStrings;
  std::vector<qd_ustring> reifiedUpStrings;
  std::vector<std::int32_t> scratchIds;
  qd_ustring unitString;

 private:
  void buildComposeApplyMaps();
  void composeApplyMapSymbolIdsUp();
  void resetNetState(std::uint32_t netLevel, const std::vector<std::int32_t>& input);
  bool atMatch(const Stack& stack) const;
  // Pushes the target when the flag arc's test passes; false when it fails.
  bool checkAndFollowFlagArc(const SplitBufferNetwork& network, Stack& stack, int symbol,
                             const StackElement& element, std::int32_t target);
  qd_ustring symbolIdToString(int id, std::uint32_t position) const;
  void memoizeSymbols();
  void startLevel0();
  int inputAt(std::uint32_t netLevel, std::uint32_t position) const;
  std::int32_t outputOf(const StackElement& element) const;
};

} // namespace qd::fst

#endif
