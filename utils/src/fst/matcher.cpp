// The cascade search. Each level runs a depth-first search over its
// network with an explicit stack; when a level reaches a final state with
// all of its input consumed, the upper side of its path becomes the input of
// the next level (mapped through the compose map of the pair), and when a
// level runs out of paths the search returns to the level below, which
// tries its next arc. The last level's complete paths are the results.
#include <algorithm>

#include "qd_fst_matcher.h"

namespace qd::fst {

// A register value of 0 means that the feature is unset.
Stack::Stack() { std::fill(std::begin(flagRegisters), std::end(flagRegisters), 0); }

// The undo record goes on the element being left, not on the new one: if register 2 holds 3 and
// the arc sets it to 5, the old top keeps feature 2 and value 3. Feature 0 means that no register
// changes.
void Stack::push(std::int32_t state, std::int32_t arc, std::uint32_t position,
                 std::uint16_t feature, std::uint16_t value) {
  if (!elements.empty()) {
    StackElement& top = elements.back();
    top.flagFeature = feature;
    if (feature != 0) {
      top.savedFlagValue = flagRegisters[feature];
      flagRegisters[feature] = value;
    } else {
      top.savedFlagValue = 0;
    }
  }
  elements.push_back({state, arc, position, 0, 0});
}

// Once the top is gone, the new top is the element whose arc led there, so its record puts the
// register back as it was before that arc.
void Stack::pop() {
  elements.pop_back();
  if (!elements.empty() && elements.back().flagFeature != 0)
    flagRegisters[elements.back().flagFeature] = elements.back().savedFlagValue;
}

// Registers are zeroed by hand because dropping the elements at once skips the restoring done by
// pop.
void Stack::clear() {
  elements.clear();
  std::fill(std::begin(flagRegisters), std::end(flagRegisters), 0);
}

Matcher::Matcher(const std::vector<SplitBufferNetwork*>& cascade)
    : networks(cascade), stacks(cascade.size()), inputs(cascade.size()), unitString(1, 0) {
  // This must precede the map building, where size() - 1 would wrap around for an empty cascade.
  if (networks.empty()) throw MatcherException("Matcher needs at least one network.");
  buildComposeApplyMaps();
}

// Each map leads from values of one network to symbol ids of the next. Keys are ids for symbols
// the lower network knows and negated code units for those it does not: if 'x' (120) is unknown
// below and id 7 above, the map holds -120 -> 7.
void Matcher::buildComposeApplyMaps() {
  composeMaps.assign(networks.size() - 1, {});
  for (std::size_t k = 0; k + 1 < networks.size(); ++k) {
    const SplitBufferNetwork& lower = *networks[k];
    const SplitBufferNetwork& upper = *networks[k + 1];
    for (std::int32_t i = 2; i < lower.symbolCount; ++i) {
      int j = upper.idForSymbol(lower.symbols[static_cast<std::size_t>(i)]);
      if (j > 0) composeMaps[k][i] = j;
    }
    for (std::int32_t j = 2; j < upper.symbolCount; ++j) {
      const qd_ustring& text = upper.symbols[static_cast<std::size_t>(j)];
      if (text.size() == 1 && lower.idForSymbol(text) < 0)
        composeMaps[k][-std::int32_t(text[0])] = j;
    }
  }
}

// Arc -1 means that no arc of the state has been tried. Only the first stack needs clearing, since
// next() clears a higher one on entering its level.
void Matcher::startLevel0() {
  level = 0;
  stacks[0].clear();
  stacks[0].push(0, -1, 0, 0, 0);
  pathValid = false;
}

void Matcher::reset(const qd_ustring& text) {
  inputCallback = nullptr;
  callbackData = nullptr;
  translateToSymbolIds(text, *networks[0]);
  inputs[0] = scratchIds;
  startLevel0();
}

// The values are used as they come: symbol ids, or negated code units for characters the first
// network lacks.
void Matcher::reset(const std::vector<std::int32_t>& input) {
  inputCallback = nullptr;
  callbackData = nullptr;
  inputs[0] = input;
  startLevel0();
}

// The input starts empty, and transduce() fetches pieces as it needs them.
void Matcher::reset(InputCallback callback, void* data) {
  inputCallback = callback;
  callbackData = data;
  inputs[0].clear();
  startLevel0();
}

void Matcher::resetNetState(std::uint32_t netLevel, const std::vector<std::int32_t>& input) {
  stacks[netLevel].clear();
  inputs[netLevel] = input;
}

// Gives 0 past the end and -1 for any unknown character; the actual unit stays in inputs for
// identity arcs to copy.
int Matcher::inputAt(std::uint32_t netLevel, std::uint32_t position) const {
  const std::vector<std::int32_t>& input = inputs[netLevel];
  if (position >= input.size()) return 0;
  return input[position] >= 0 ? input[position] : -1;
}

// The stack passed in must be that of the current level, because the input and the network are
// taken from level.
bool Matcher::atMatch(const Stack& stack) const {
  const StackElement& top = stack.elements.back();
  return top.inputPosition == inputs[level].size() &&
         networks[level]->isFinalState(static_cast<std::uint32_t>(top.state));
}

// Flag arcs consume no input, so the position carries over. False means nothing was pushed; the
// caller has already recorded the arc in its top element, so the search moves on past it.
bool Matcher::checkAndFollowFlagArc(const SplitBufferNetwork& network, Stack& stack, int symbol,
                                    const StackElement& element, std::int32_t target) {
  auto it = network.flagDiacritics.find(symbol);
  if (it == network.flagDiacritics.end()) return false;
  const FlagDiacritic& flag = it->second;
  const std::uint16_t f = flag.featureId;
  const std::uint16_t v = flag.valueId;
  const std::uint16_t r = stack.flagRegisters[f];
  const std::uint32_t position = element.inputPosition;
  switch (flag.action) {
  case FlagDiacritic::kClear: stack.push(target, -1, position, f, 0); return true;
  case FlagDiacritic::kPositiveSet: stack.push(target, -1, position, f, v); return true;
  // Passes when the register is unset or already equal: with v = 3, a register of 0 becomes 3, 3
  // stays, and 2 blocks the arc.
  case FlagDiacritic::kUnify:
    if (r != 0 && r != v) return false;
    stack.push(target, -1, position, f, v);
    return true;
  // Without a value (v = 0) any set register blocks the arc; with one, only the same value does.
  // Feature 0 in the push leaves the registers untouched.
  case FlagDiacritic::kDisallow:
    if (v == 0 ? r != 0 : r == v) return false;
    stack.push(target, -1, position, 0, 0);
    return true;
  case FlagDiacritic::kRequire:
    if (v == 0 ? r == 0 : r != v) return false;
    stack.push(target, -1, position, 0, 0);
    return true;
  default: return false;
  }
}

// True leaves the path on the last level's stack, and the next call resumes from there for another
// result. After the paths run out the first stack is empty, so a further call throws until a
// reset.
bool Matcher::next() {
  pathValid = true;
  upStrings.clear();
  downStrings.clear();
  if (stacks[level].elements.empty())
    throw MatcherException("Matcher::next() called with empty stack.");
  int epsilons = 0; // epsilon and flag arcs followed since the last change of level
  int levelChanges = 0;
  for (;;) {
    Stack& stack = stacks[level];
    const SplitBufferNetwork& network = *networks[level];
    StackElement& top = stack.elements.back();
    const int symbol = inputAt(level, top.inputPosition);
    // Searching after top.arc makes a return to this element continue with its next arc instead of
    // repeating the last.
    const int a = network.nextUp(static_cast<std::uint32_t>(top.state), top.arc, symbol);
    if (a == -1) {
      stack.pop();
      if (stack.elements.empty()) {
        if (level == 0) return false;
        // The level below still has its matched path on the stack and goes on from that final
        // state.
        --level;
        ++levelChanges;
        epsilons = 0;
      }
    } else {
      top.arc = a;
      const ArcStructure& arc = network.arcs[static_cast<std::size_t>(a)];
      const StackElement from = top; // the push may move the elements
      const auto target = static_cast<std::int32_t>(arc.target);
      bool pushed = true;
      if (arc.lower == 0) {
        stack.push(target, -1, from.inputPosition, 0, 0);
        ++epsilons;
      } else if (network.IsFlag(arc.lower)) {
        pushed = checkAndFollowFlagArc(network, stack, arc.lower, from, target);
        ++epsilons;
      } else {
        stack.push(target, -1, from.inputPosition + 1, 0, 0);
      }
      // A refused flag arc leaves the old top in place; testing it again could report a path
      // already handed out.
      if (pushed && atMatch(stack)) {
        if (level + 1 == networks.size()) return true;
        // The path must be read before level changes, since the translation works on the current
        // level's stack, network and input.
        composeApplyMapSymbolIdsUp();
        resetNetState(level + 1, scratchIds);
        ++level;
        stacks[level].push(0, -1, 0, 0, 0);
        ++levelChanges;
        epsilons = 0;
      }
    }
    // Bounds searches that circle through epsilon or flag arcs or keep moving between levels.
    // Consuming arcs do not reset epsilons, so false can also mean that a limit was hit with paths
    // left.
    if (levelChanges >= 64 || epsilons > 65535) return false;
  }
}

// Writes the path's upper side to scratchIds in the next network's terms. The last element is left
// out because no arc has been followed from it.
void Matcher::composeApplyMapSymbolIdsUp() {
  scratchIds.clear();
  const Stack& stack = stacks[level];
  const SplitBufferNetwork& network = *networks[level];
  const std::map<std::int32_t, std::int32_t>& map = composeMaps[level];
  for (std::size_t i = 0; i + 1 < stack.elements.size(); ++i) {
    const StackElement& element = stack.elements[i];
    const ArcStructure& arc = network.arcs[static_cast<std::size_t>(element.arc)];
    if (arc.upper == 0 || network.IsFlag(arc.upper)) continue;
    // An identity arc passes on the input character itself, for instance -120, rather than the
    // symbol id 1.
    std::int32_t value =
        arc.lower == 1 ? inputs[level][element.inputPosition] : std::int32_t(arc.upper);
    auto mapped = map.find(value);
    if (mapped != map.end()) {
      scratchIds.push_back(mapped->second);
    } else if (value > 0) {
      const qd_ustring& text = network.symbols[static_cast<std::size_t>(value)];
      // A single character unknown to the next network can travel as a negated unit and meet an
      // identity arc there; a longer symbol has no such form.
      if (text.size() != 1) {
        std::string name;
        for (unsigned short u : text) name += u < 0x80 ? static_cast<char>(u) : '?';
        throw MatcherException("Matcher: the next network has no symbol \"" + name + "\"");
      }
      scratchIds.push_back(-std::int32_t(text[0]));
    } else {
      scratchIds.push_back(value);
    }
  }
}

void Matcher::getUpperSymbols(std::vector<std::int32_t>& output) {
  const std::size_t size = stacks[level].elements.size();
  getUpperSymbols(output, size == 0 ? 0 : size - 1);
}

// Signs run opposite to the input: characters come out as positive code units and multi-character
// symbols as negated ids. An identity arc over -120 thus yields 120, and a symbol "+Pl" with id 9
// yields -9.
void Matcher::getUpperSymbols(std::vector<std::int32_t>& output, std::size_t count) {
  output.clear();
  const Stack& stack = stacks[level];
  const SplitBufferNetwork& network = *networks[level];
  count = std::min(count, stack.elements.size());
  for (std::size_t i = 0; i < count; ++i) {
    const StackElement& element = stack.elements[i];
    if (element.arc < 0) continue;
    const ArcStructure& arc = network.arcs[static_cast<std::size_t>(element.arc)];
    if (arc.upper == 0 || network.IsFlag(arc.upper)) continue;
    if (arc.lower == 1) {
      output.push_back(-inputs[level][element.inputPosition]);
      continue;
    }
    const qd_ustring& text = network.symbols[arc.upper];
    if (text.size() < 2)
      output.push_back(text.empty() ? 0 : text[0]);
    else
      output.push_back(-std::int32_t(arc.upper));
  }
}

// Identity has no text of its own, so the character is taken from the input at position, where it
// must be a negated unit. Flags and epsilon give an empty string.
qd_ustring Matcher::symbolIdToString(int id, std::uint32_t position) const {
  if (id == 0) return qd_ustring();
  if (id == 1) {
    std::int32_t value = position < inputs[level].size() ? inputs[level][position] : 0;
    if (value >= 0) throw MatcherException("Unmapped symbol id");
    return qd_ustring(1, static_cast<unsigned short>(-value));
  }
  if (networks[level]->IsFlag(id)) return qd_ustring();
  return networks[level]->symbolForId(id);
}

// Both lists get one entry per arc, with empty strings for epsilon and flags, so equal indices
// belong to the same arc.
void Matcher::memoizeSymbols() {
  upStrings.clear();
  downStrings.clear();
  const Stack& stack = stacks[level];
  const SplitBufferNetwork& network = *networks[level];
  for (std::size_t i = 0; i + 1 < stack.elements.size(); ++i) {
    const StackElement& element = stack.elements[i];
    const ArcStructure& arc = network.arcs[static_cast<std::size_t>(element.arc)];
    upStrings.push_back(symbolIdToString(arc.upper, element.inputPosition));
    downStrings.push_back(symbolIdToString(arc.lower, element.inputPosition));
  }
}

const std::vector<qd_ustring>& Matcher::getUpSymbols() {
  if (!pathValid) throw MatcherException("Getter called before next().");
  // next() empties the lists, so an empty one means that the current path has not been spelled out
  // yet.
  if (upStrings.empty()) memoizeSymbols();
  return upStrings;
}

const std::vector<qd_ustring>& Matcher::getDownSymbols() {
  if (!pathValid) throw MatcherException("Getter called before next().");
  if (downStrings.empty()) memoizeSymbols();
  return downStrings;
}

// Unlike memoizeSymbols, this drops epsilon and flags, so its entries do not line up with the
// arcs.
void Matcher::reifyStackUpSymbols() {
  reifiedUpStrings.clear();
  const Stack& stack = stacks[level];
  const SplitBufferNetwork& network = *networks[level];
  for (std::size_t i = 0; i + 1 < stack.elements.size(); ++i) {
    const StackElement& element = stack.elements[i];
    const ArcStructure& arc = network.arcs[static_cast<std::size_t>(element.arc)];
    if (arc.upper == 0 || network.IsFlag(arc.upper)) continue;
    reifiedUpStrings.push_back(symbolIdToString(arc.upper, element.inputPosition));
  }
}

// Leaves the result in scratchIds, one value per code unit: the id if the network has the symbol,
// else the negated unit, such as -120 for an unknown 'x'.
void Matcher::translateToSymbolIds(const qd_ustring& text, const SplitBufferNetwork& network) {
  scratchIds.clear();
  for (unsigned short unit : text) {
    unitString[0] = unit;
    int id = network.idForSymbol(unitString);
    scratchIds.push_back(id >= 0 ? id : -std::int32_t(unit));
  }
}

void Matcher::translateToSymbolIds(const std::vector<qd_ustring>& texts,
                                   const SplitBufferNetwork& network) {
  scratchIds.clear();
  for (const qd_ustring& text : texts) {
    int id = network.idForSymbol(text);
    // An unknown text is stood for by its first unit; at() throws for an empty one.
    scratchIds.push_back(id >= 0 ? id : -std::int32_t(text.at(0)));
  }
}

} // namespace qd::fst
