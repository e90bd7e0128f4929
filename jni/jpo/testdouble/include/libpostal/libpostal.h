/* TEST DOUBLE of libpostal's public C API.
 *
 * libpostal is not packaged for this platform, so the address binding is
 * built and tested against this header and the stand-in library beside it
 * (target qd_libpostal_test_double). It declares only what the binding
 * calls, with the types, members and member order of libpostal's public
 * API. Building with -DQD_JPO_LIBPOSTAL=ON uses the real header and library
 * instead, found through pkg-config. */
#ifndef LIBPOSTAL_H
#define LIBPOSTAL_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LIBPOSTAL_EXPORT __attribute__((visibility("default")))

typedef struct libpostal_normalize_options {
  char** languages;
  size_t num_languages;
  uint16_t address_components;

  bool latin_ascii;
  bool transliterate;
  bool strip_accents;
  bool decompose;
  bool lowercase;
  bool trim_string;
  bool drop_parentheticals;
  bool replace_numeric_hyphens;
  bool delete_numeric_hyphens;
  bool split_alpha_from_numeric;
  bool replace_word_hyphens;
  bool delete_word_hyphens;
  bool delete_final_periods;
  bool delete_acronym_periods;
  bool drop_english_possessives;
  bool delete_apostrophes;
  bool expand_numex;
  bool roman_numerals;
} libpostal_normalize_options_t;

typedef struct libpostal_address_parser_response {
  size_t num_components;
  char** components;
  char** labels;
} libpostal_address_parser_response_t;

typedef struct libpostal_address_parser_options {
  char* language;
  char* country;
} libpostal_address_parser_options_t;

LIBPOSTAL_EXPORT libpostal_normalize_options_t libpostal_get_default_options(void);
LIBPOSTAL_EXPORT char** libpostal_expand_address(char* input, libpostal_normalize_options_t options,
                                                 size_t* n);
LIBPOSTAL_EXPORT void libpostal_expansion_array_destroy(char** expansions, size_t n);

LIBPOSTAL_EXPORT libpostal_address_parser_options_t
libpostal_get_address_parser_default_options(void);
LIBPOSTAL_EXPORT libpostal_address_parser_response_t* libpostal_parse_address(
    char* address, libpostal_address_parser_options_t options);
LIBPOSTAL_EXPORT void libpostal_address_parser_response_destroy(
    libpostal_address_parser_response_t* self);

LIBPOSTAL_EXPORT bool libpostal_setup_datadir(char* datadir);
LIBPOSTAL_EXPORT void libpostal_teardown(void);
LIBPOSTAL_EXPORT bool libpostal_setup_parser_datadir(char* datadir);
LIBPOSTAL_EXPORT void libpostal_teardown_parser(void);
LIBPOSTAL_EXPORT bool libpostal_setup_language_classifier_datadir(char* datadir);
LIBPOSTAL_EXPORT void libpostal_teardown_language_classifier(void);

#ifdef __cplusplus
}
#endif

#endif
