/*
 * Turns AT&T transducer text into an in-memory network, and serialises such a network to
 * little-endian bytes. SbnFromAtt numbers the symbols and grows the state list as state numbers
 * turn up. SbnBytes ties a state to its arcs only through a running arc index, so the states and
 * the arcs must be written in the same state order.
 */
#include "sbn_writer.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace qdtest {

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

} // namespace

// Utf16Of is defined once for the whole support library, in zh_manpage_text.cpp.

std::string SbnBytes(const SbnNetworkSpec& network) {
  std::string out;
  put32(out, 0xFEF1F0FBu);
  put32(out, static_cast<std::uint32_t>(network.states.size()));
  std::uint32_t first = 0;
  for (const SbnState& s : network.states) {
    // The top bit marks a final state, and the bits below it hold the index of its first arc.
    // States with 2, 0 and 3 arcs get the indices 0, 2 and 2.
    put32(out, (s.final ? 1u << 31 : 0u) | first);
    first += static_cast<std::uint32_t>(s.arcs.size());
  }
  // The total closes the state table, so the last state's arcs have an end as well.
  put32(out, first);
  for (const SbnState& s : network.states) {
    for (const SbnArc& a : s.arcs) {
      put32(out, a.target);
      put16(out, a.lower);
      put16(out, a.upper);
    }
  }
  put32(out, static_cast<std::uint32_t>(network.symbols.size()));
  for (const SbnSymbol& sym : network.symbols) {
    put16(out, sym.id);
    put16(out, static_cast<std::uint16_t>(sym.text.size()));
    for (char16_t u : sym.text) put16(out, static_cast<std::uint16_t>(u));
  }
  return out;
}

SbnNetworkSpec SbnFromAtt(const std::string& att, const std::vector<std::string>& sigma) {
  SbnNetworkSpec network;
  std::map<std::string, std::uint16_t> ids = {
      {"@0@", 0}, {"@_EPSILON_SYMBOL_@", 0}, {"@_IDENTITY_SYMBOL_@", 1}};
  auto id_of = [&](const std::string& symbol) -> std::uint16_t {
    if (symbol == "@_UNKNOWN_SYMBOL_@")
      throw std::runtime_error("the unknown symbol paired with another cannot be written");
    auto it = ids.find(symbol);
    if (it != ids.end()) return it->second;
    // Ids follow the position in network.symbols after the two reserved ones: the first symbol
    // stored gets 2, the next 3.
    auto id = static_cast<std::uint16_t>(network.symbols.size() + 2);
    ids[symbol] = id;
    network.symbols.push_back({id, Utf16Of(symbol)});
    return id;
  };
  for (const std::string& symbol : sigma)
    if (symbol != "@" && symbol != "?") id_of(symbol);
  auto state = [&](const std::string& field) {
    std::size_t s = std::stoul(field);
    // States may be named in any order; numbers skipped so far become non-final states without
    // arcs.
    if (network.states.size() <= s) network.states.resize(s + 1);
    return s;
  };
  std::istringstream lines(att);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    std::vector<std::string> f = split_tabs(line);
    // One or two fields mark a final state, and a second field is ignored.
    if (f.size() <= 2) {
      network.states[state(f[0])].final = true;
      continue;
    }
    if (f.size() < 4) throw std::runtime_error("unexpected AT&T line: " + line);
    // Both ends are kept as indices because state() may resize the vector, which would invalidate
    // a reference.
    std::size_t from = state(f[0]);
    auto to = static_cast<std::uint32_t>(state(f[1]));
    // Identity on one side only is an unknown symbol mapped to another.
    bool identity = f[2] == "@_IDENTITY_SYMBOL_@" || f[3] == "@_IDENTITY_SYMBOL_@";
    if (identity && f[2] != f[3]) throw std::runtime_error("identity paired with another symbol");
    std::uint16_t upper = id_of(f[2]);
    std::uint16_t lower = id_of(f[3]);
    network.states[from].arcs.push_back({to, lower, upper});
  }
  // Empty input still yields the start state.
  if (network.states.empty()) network.states.resize(1);
  return network;
}

} // namespace qdtest
