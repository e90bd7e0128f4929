// Streaming transduction over one network: the input arrives from a
// callback piece by piece, the path is searched depth first as in next(),
// and a long path is handed out in blocks so that memory stays bounded.
// Consuming arcs without output from deterministic states advance the top
// element in place rather than growing the stack.
#include "qd_fst_matcher.h"

namespace qd::fst {

namespace {

constexpr std::size_t kCeiling = 5500; // elements before a block is handed out
constexpr std::size_t kBlock = 5000;   // elements in a block

} // namespace

bool Matcher::transduce(std::vector<std::int32_t>& output) {
  pathValid = false;
  if (networks.size() != 1 || level != 0)
    throw MatcherException("Matcher::transduce() only works with an uncomposed net.");
  Stack& stack = stacks[0];
  if (stack.elements.empty())
    throw MatcherException("Matcher::transduce() called with empty stack.");
  const SplitBufferNetwork& network = *networks[0];
  std::vector<std::int32_t>& input = inputs[0];
  for (;;) {
    StackElement& top = stack.elements.back();
    int symbol = 0;
    for (;;) {
      if (top.inputPosition < input.size()) {
        symbol = input[top.inputPosition] >= 0 ? input[top.inputPosition] : -1;
        break;
      }
      if (inputCallback == nullptr) break;
      qd_ustring piece = inputCallback(callbackData);
      if (piece.empty()) {
        inputCallback = nullptr;
        break;
      }
      translateToSymbolIds(piece, network);
      input.insert(input.end(), scratchIds.begin(), scratchIds.end());
    }
    if (symbol == 0 && network.isFinalState(static_cast<std::uint32_t>(top.state))) {
      getUpperSymbols(output);
      return true;
    }
    const int a = network.nextUp(static_cast<std::uint32_t>(top.state), top.arc, symbol);
    if (a == -1) {
      stack.pop();
      if (stack.elements.empty())
        throw MatcherException(
            "Matcher::transduce() was given an overly non-deterministic tranducer.");
      continue;
    }
    top.arc = a;
    const ArcStructure& arc = network.arcs[static_cast<std::size_t>(a)];
    const StackElement from = top;
    const auto target = static_cast<std::int32_t>(arc.target);
    if (arc.lower == 0) {
      stack.push(target, -1, from.inputPosition, 0, 0);
    } else if (network.IsFlag(arc.lower)) {
      checkAndFollowFlagArc(network, stack, arc.lower, from, target);
    } else if (arc.lower != 1 && arc.upper == 0 &&
               network.isDeterministicState(static_cast<std::uint32_t>(from.state))) {
      top.inputPosition += 1;
      top.state = target;
      top.arc = -1;
    } else {
      stack.push(target, -1, from.inputPosition + 1, 0, 0);
    }
    if (stack.elements.size() >= kCeiling) {
      getUpperSymbols(output, kBlock);
      stack.elements.erase(stack.elements.begin(), stack.elements.begin() + kBlock);
      const std::uint32_t consumed = stack.elements.front().inputPosition;
      input.erase(input.begin(), input.begin() + consumed);
      for (StackElement& e : stack.elements) e.inputPosition -= consumed;
      return false;
    }
  }
}

} // namespace qd::fst
