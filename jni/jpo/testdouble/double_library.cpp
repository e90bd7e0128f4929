// TEST DOUBLE of libpostal's public C API: every call is recorded with its
// arguments, answers come from what the tests scripted, and every response
// or expansion array handed out is counted until it is destroyed.
#include "double_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>

namespace qd::jpo::test_double {

// The one State is built on the first call and lives until the process ends. The API functions and
// the probe both reach it through here, which is how a scripted answer gets to the call that uses
// it.
State& state() {
  static State s;
  return s;
}

// The position in this table is the index used in State::default_flags, in
// RecordedExpandOptions::flags and in the probe's boolean arrays. Reordering the rows would
// silently move every scripted and recorded flag to another member. For example, index 4 is
// lowercase in all of them.
bool libpostal_normalize_options_t::*const kFlags[18] = {
    &libpostal_normalize_options_t::latin_ascii,
    &libpostal_normalize_options_t::transliterate,
    &libpostal_normalize_options_t::strip_accents,
    &libpostal_normalize_options_t::decompose,
    &libpostal_normalize_options_t::lowercase,
    &libpostal_normalize_options_t::trim_string,
    &libpostal_normalize_options_t::drop_parentheticals,
    &libpostal_normalize_options_t::replace_numeric_hyphens,
    &libpostal_normalize_options_t::delete_numeric_hyphens,
    &libpostal_normalize_options_t::split_alpha_from_numeric,
    &libpostal_normalize_options_t::replace_word_hyphens,
    &libpostal_normalize_options_t::delete_word_hyphens,
    &libpostal_normalize_options_t::delete_final_periods,
    &libpostal_normalize_options_t::delete_acronym_periods,
    &libpostal_normalize_options_t::drop_english_possessives,
    &libpostal_normalize_options_t::delete_apostrophes,
    &libpostal_normalize_options_t::expand_numex,
    &libpostal_normalize_options_t::roman_numerals,
};

namespace {

// libpostal hands out malloc'ed texts and arrays, freed by its destroy
// functions; the double does the same so that the binding is exercised
// against the real ownership rules.
char* duplicate(const std::string& text) {
  // The extra byte holds the terminator that c_str() supplies, so "road" takes five bytes.
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Keeps a null pointer apart from an empty text: the first gives no value, the second an empty
// string.
OptionalText optional_text(const char* text) { return text ? OptionalText(text) : std::nullopt; }

// Shared body of the three set-up functions. The call is recorded before the outcome is decided,
// so a scripted failure shows up in the list as well: the parser function with "/data" adds
// "libpostal_setup_parser_datadir(/data)", and a null directory is written as <null>.
bool setup(const char* name, const char* datadir) {
  State& s = state();
  s.calls.push_back(std::string(name) + "(" + (datadir ? datadir : "<null>") + ")");
  // Compares the bare function name, without the argument. A name stays in the list after a match,
  // so that function keeps failing until the state is reset.
  return std::find(s.failing_setup.begin(), s.failing_setup.end(), name) == s.failing_setup.end();
}

// The default records own nothing the caller frees: their texts are copies
// kept for the life of the process (a deque, so that adding one moves none).
const char* kept(const OptionalText& text) {
  // Each call with a text adds another entry, so records handed out earlier keep valid pointers
  // even after the tests script a new default.
  static std::deque<std::string> keep;
  if (!text) return nullptr;
  keep.push_back(*text);
  return keep.back().c_str();
}

} // namespace
} // namespace qd::jpo::test_double

using namespace qd::jpo::test_double;

extern "C" {

libpostal_normalize_options_t libpostal_get_default_options(void) {
  State& s = state();
  s.calls.push_back("libpostal_get_default_options");
  libpostal_normalize_options_t options{};
  // The returned record holds raw pointers into these two vectors, so they must outlive the call.
  // They are refilled by the next call that has scripted languages, which ends the use of pointers
  // from an earlier record.
  static std::vector<std::string> languages;
  static std::vector<char*> pointers;
  // Without scripted languages the record keeps the null pointer and zero count from its
  // initialisation.
  if (s.default_languages) {
    languages = *s.default_languages;
    pointers.clear();
    // Pointers are taken only once the whole list is in place, because assigning to the vector can
    // move or rewrite its strings.
    for (std::string& l : languages) pointers.push_back(l.data());
    options.languages = pointers.data();
    options.num_languages = pointers.size();
  }
  options.address_components = s.default_components;
  for (size_t i = 0; i < 18; ++i) options.*kFlags[i] = s.default_flags[i];
  return options;
}

// Records the input and a deep copy of the options, then answers with a new array that the caller
// must give back to libpostal_expansion_array_destroy together with the count stored in n.
char** libpostal_expand_address(char* input, libpostal_normalize_options_t options, size_t* n) {
  State& s = state();
  s.calls.push_back("libpostal_expand_address");
  s.last_address = input;
  RecordedExpandOptions& r = s.last_expand;
  // Starting from a fresh record keeps languages and flags of an earlier call from mixing with
  // this one, since both lists are filled by appending.
  r = RecordedExpandOptions{};
  // A null pointer leaves the list without a value, while a non-null pointer with a count of 0
  // gives an empty list. The count is stored separately below, so a count passed with a null
  // pointer can still be seen.
  if (options.languages) {
    r.languages.emplace();
    for (size_t i = 0; i < options.num_languages; ++i) r.languages->push_back(options.languages[i]);
  }
  r.num_languages = options.num_languages;
  r.address_components = options.address_components;
  for (size_t i = 0; i < 18; ++i) r.flags.push_back(options.*kFlags[i]);
  *n = 0;
  if (!s.expand_answer) return nullptr;
  // One slot more than needed keeps the size above zero: malloc(0) may return null, which would
  // make an empty answer look like no answer.
  char** texts = static_cast<char**>(std::malloc(sizeof(char*) * (s.expand_answer->size() + 1)));
  for (size_t i = 0; i < s.expand_answer->size(); ++i) texts[i] = duplicate((*s.expand_answer)[i]);
  *n = s.expand_answer->size();
  // Counted even when the answer is empty, because that array also has to be destroyed.
  ++s.live_expansion_arrays;
  return texts;
}

// Frees the texts first and then the array that points to them. n must be the count that
// libpostal_expand_address gave: a smaller one leaks texts, a larger one frees slots that were not
// filled.
void libpostal_expansion_array_destroy(char** expansions, size_t n) {
  State& s = state();
  s.calls.push_back("libpostal_expansion_array_destroy(" + std::to_string(n) + ")");
  // A null array is recorded as a call but leaves the live count alone, matching the null answer
  // that was not counted either.
  if (expansions == nullptr) return;
  for (size_t i = 0; i < n; ++i) std::free(expansions[i]);
  std::free(expansions);
  --s.live_expansion_arrays;
}

libpostal_address_parser_options_t libpostal_get_address_parser_default_options(void) {
  State& s = state();
  s.calls.push_back("libpostal_get_address_parser_default_options");
  libpostal_address_parser_options_t options{};
  // The record's members are plain char pointers, hence the cast; the text itself stays owned by
  // the double and must not be freed.
  options.language = const_cast<char*>(kept(s.default_language));
  options.country = const_cast<char*>(kept(s.default_country));
  return options;
}

libpostal_address_parser_response_t* libpostal_parse_address(
    char* address, libpostal_address_parser_options_t options) {
  State& s = state();
  s.calls.push_back("libpostal_parse_address");
  // The address, language and country are copied, so the tests can read them after the caller has
  // freed its own buffers.
  s.last_address = address;
  s.last_language = optional_text(options.language);
  s.last_country = optional_text(options.country);
  if (!s.parse_answer) return nullptr;
  auto* response = static_cast<libpostal_address_parser_response_t*>(
      std::malloc(sizeof(libpostal_address_parser_response_t)));
  size_t count = s.parse_answer->size();
  response->num_components = count;
  response->components = static_cast<char**>(std::malloc(sizeof(char*) * (count + 1)));
  response->labels = static_cast<char**>(std::malloc(sizeof(char*) * (count + 1)));
  // Component i and label i come from the same scripted pair: the pair "12", "house_number" at
  // index 0 fills components[0] with "12" and labels[0] with "house_number".
  for (size_t i = 0; i < count; ++i) {
    response->components[i] = duplicate((*s.parse_answer)[i].first);
    response->labels[i] = duplicate((*s.parse_answer)[i].second);
  }
  ++s.live_responses;
  return response;
}

void libpostal_address_parser_response_destroy(libpostal_address_parser_response_t* self) {
  State& s = state();
  s.calls.push_back("libpostal_address_parser_response_destroy");
  if (self == nullptr) return;
  // The count and both arrays are read from the response, so the response itself has to be freed
  // last.
  for (size_t i = 0; i < self->num_components; ++i) {
    std::free(self->components[i]);
    std::free(self->labels[i]);
  }
  std::free(self->components);
  std::free(self->labels);
  std::free(self);
  --s.live_responses;
}

bool libpostal_setup_datadir(char* datadir) { return setup("libpostal_setup_datadir", datadir); }

bool libpostal_setup_parser_datadir(char* datadir) {
  return setup("libpostal_setup_parser_datadir", datadir);
}

bool libpostal_setup_language_classifier_datadir(char* datadir) {
  return setup("libpostal_setup_language_classifier_datadir", datadir);
}

// The teardown functions only record their call; scripted answers and live counts stay as they
// were.
void libpostal_teardown(void) { state().calls.push_back("libpostal_teardown"); }

void libpostal_teardown_parser(void) { state().calls.push_back("libpostal_teardown_parser"); }

void libpostal_teardown_language_classifier(void) {
  state().calls.push_back("libpostal_teardown_language_classifier");
}

} // extern "C"
