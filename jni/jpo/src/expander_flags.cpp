/*
 * Ties the Java name of each switch to its member in libpostal's options record, so that a single
 * loop can look up the field by name and read the value through the member pointer.
 */
#include "expander_flags.h"

namespace qd::jpo::internal {

using Options = libpostal_normalize_options_t;

// The bound is repeated in the header's declaration, so a new row needs both changed. Dropping a
// row without lowering it still compiles and leaves a last entry with a null name, which the loop
// would hand to the field look-up.
const ExpanderFlag kExpanderFlags[18] = {
    {"latinAscii", &Options::latin_ascii},
    {"transliterate", &Options::transliterate},
    {"stripAccents", &Options::strip_accents},
    {"decompose", &Options::decompose},
    {"lowercase", &Options::lowercase},
    {"trimString", &Options::trim_string},
    {"dropParentheticals", &Options::drop_parentheticals},
    {"replaceNumericHyphens", &Options::replace_numeric_hyphens},
    {"deleteNumericHyphens", &Options::delete_numeric_hyphens},
    {"splitAlphaFromNumeric", &Options::split_alpha_from_numeric},
    {"replaceWordHyphens", &Options::replace_word_hyphens},
    {"deleteWordHyphens", &Options::delete_word_hyphens},
    {"deleteFinalPeriods", &Options::delete_final_periods},
    {"deleteAcronymPeriods", &Options::delete_acronym_periods},
    {"dropEnglishPossessives", &Options::drop_english_possessives},
    {"deleteApostrophes", &Options::delete_apostrophes},
    {"expandNumex", &Options::expand_numex},
    {"romanNumerals", &Options::roman_numerals},
};

} // namespace qd::jpo::internal
