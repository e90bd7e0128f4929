// TEST DOUBLE of libpostal: the state it records and the answers that the
// tests script through its probe (double_probe.cpp).
#ifndef QD_JPO_DOUBLE_STATE_H
#define QD_JPO_DOUBLE_STATE_H

#include <libpostal/libpostal.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qd::jpo::test_double {

using OptionalText = std::optional<std::string>;

// A copy of an expansion options record as the binding passed it.
struct RecordedExpandOptions {
  std::optional<std::vector<std::string>> languages; // none: the pointer was null
  size_t num_languages = 0;
  uint16_t address_components = 0;
  std::vector<bool> flags; // the eighteen flags in record order
};

struct State {
  std::vector<std::string> calls;         // "function" or "function(argument)", in order
  std::vector<std::string> failing_setup; // set-up functions that return false

  OptionalText default_language, default_country;
  std::optional<std::vector<std::string>> default_languages;
  uint16_t default_components = 0;
  std::vector<bool> default_flags = std::vector<bool>(18, false);

  // Parse answer: none gives a null response.
  std::optional<std::vector<std::pair<std::string, std::string>>> parse_answer; // value, label
  // Expansion answer: none gives a null array and a count of 0.
  std::optional<std::vector<std::string>> expand_answer;

  std::string last_address;
  OptionalText last_language, last_country;
  RecordedExpandOptions last_expand;

  int live_responses = 0; // handed out, not yet destroyed
  int live_expansion_arrays = 0;
};

State& state();

// The eighteen flags of the record, in order.
extern bool libpostal_normalize_options_t::*const kFlags[18];

} // namespace qd::jpo::test_double

#endif
