// The user dictionary, consulted before the main dictionary: a compact
// binary dictionary (QD_Rook7Dictionary) whose keys are engine text, each
// byte widened to one 16-bit unit, and whose value begins with the word's
// category byte (100, 'd', for a compound noun, followed by the pattern of
// its components). One process-wide dictionary.
#ifndef QD_HWR_ENGINE_USER_DICTIONARY_H
#define QD_HWR_ENGINE_USER_DICTIONARY_H

#include <cstddef>
#include <cstdint>

#include "engine/engine_options.h"

namespace qd::hwr::engine {

// Every value of the user dictionary has this many bytes.
constexpr std::size_t kUserDictionaryValueSize = 4;

// Opens UserDicName (a path of its own when it begins with "/" or "\\" or
// has ":" as its second character, else inside DicDirPath), closing the
// one open before. Returns 0, or 1 with statusCode 21.
int OpenUserDictionary(EngineOptions* options);

// Closes the user dictionary; lookups answer 0 after.
void CloseUserDictionary();

// The first value byte of a key, 0 when the text has fewer than 2 or more
// than 55 bytes or is no key.
int UserDictionaryLookup(const char* text);

// The value of a whole entry (the category and its pattern bytes), or null.
const std::uint8_t* UserDictionaryValue(const char* text);

// The value when it is a noun category below 12 or the compound noun 100.
int LookupUserNoun(const char* text);

// The value when it is a predicate category, 13 to 93.
int LookupUserPredicate(const char* text);

// The lookup of an EUC-KR text of at most 53 bytes, after conversion.
int LookupUserWordEucKr(const char* text);

} // namespace qd::hwr::engine

#endif
