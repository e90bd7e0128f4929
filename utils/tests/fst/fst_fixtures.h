// Small networks built by hand for the transducer tests: symbols by text,
// states and arcs by number, written through the test writer and read back.
#ifndef UTILS_TESTS_FST_FIXTURES_H
#define UTILS_TESTS_FST_FIXTURES_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "qd_fst_network.h"
#include "sbn_writer.h"

namespace fst_fixtures {

class NetBuilder {
 public:
  // The id of a symbol, added on first use (ids from 2, in order).
  std::uint16_t sym(const std::string& text) {
    if (text == "0") return 0;
    if (text == "?") return 1;
    auto it = ids_.find(text);
    if (it != ids_.end()) return it->second;
    auto id = static_cast<std::uint16_t>(spec.symbols.size() + 2);
    spec.symbols.push_back({id, qdtest::Utf16Of(text)});
    return ids_[text] = id;
  }
  std::uint32_t state(bool final = false) {
    spec.states.push_back({final, {}});
    return static_cast<std::uint32_t>(spec.states.size() - 1);
  }
  void arc(std::uint32_t from, std::uint32_t to, const std::string& lower,
           const std::string& upper) {
    spec.states[from].arcs.push_back({to, sym(lower), sym(upper)});
  }
  void arc(std::uint32_t from, std::uint32_t to, const std::string& both) {
    arc(from, to, both, both);
  }
  // A path of single-unit arcs spelling word (input and output alike).
  std::uint32_t word(std::uint32_t from, const std::string& text, bool finalAtEnd) {
    std::uint32_t at = from;
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::uint32_t next = state(finalAtEnd && i + 1 == text.size());
      arc(at, next, std::string(1, text[i]));
      at = next;
    }
    return at;
  }
  std::string bytes() const { return qdtest::SbnBytes(spec); }
  std::unique_ptr<qd::fst::SplitBufferNetwork> load() const {
    auto network = std::make_unique<qd::fst::SplitBufferNetwork>();
    std::string b = bytes();
    EXPECT_EQ(network->readBuffer(reinterpret_cast<const unsigned char*>(b.data()), b.size()), 1);
    return network;
  }

  qdtest::SbnNetworkSpec spec;

 private:
  std::map<std::string, std::uint16_t> ids_;
};

inline qd_ustring U(const std::string& ascii) { return qd_ustring(ascii.begin(), ascii.end()); }

} // namespace fst_fixtures

#endif
