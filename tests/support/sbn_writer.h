// Writer of the ".sbn" network files the utilities read: from a network
// described by hand, or from foma's AT&T text output and the symbols of its
// alphabet ("print sigma"). Foma writes an arc as "source target upper
// lower"; the files keep the lower (input) side first.
#ifndef QD_TEST_SUPPORT_SBN_WRITER_H
#define QD_TEST_SUPPORT_SBN_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

struct SbnArc {
  std::uint32_t target;
  std::uint16_t lower;
  std::uint16_t upper;
};

struct SbnState {
  bool final = false;
  std::vector<SbnArc> arcs;
};

struct SbnSymbol {
  std::uint16_t id;
  std::u16string text;
};

struct SbnNetworkSpec {
  std::vector<SbnState> states;   // state 0 is the start
  std::vector<SbnSymbol> symbols; // written in this order
};

// The file's bytes: magic, states (final bit, first arc), arcs, symbols.
std::string SbnBytes(const SbnNetworkSpec& network);

// Foma's epsilon "@0@" is id 0 and its identity symbol id 1; the other
// symbols of the alphabet (in the order given, then any others the arcs
// use) take ids from 2. Throws std::runtime_error for what the files
// cannot hold (the unknown symbol paired with another).
SbnNetworkSpec SbnFromAtt(const std::string& att, const std::vector<std::string>& sigma);

// UTF-8 text as UTF-16.
std::u16string Utf16Of(const std::string& utf8);

} // namespace qdtest

#endif
