// The main word dictionary: hangul.dic, read whole into process-wide
// storage, with the bucket index and the one-syllable table built into the
// library. Lookups take engine text and answer a CategoryTable index, 0
// when the word is absent: nouns 1-12, predicate stems 13-93 (the stored
// information plus 12), uninflected words 94-99 (plus 93).
//
// The file is read at its own size. At load every section offset and every
// bucket of the index is checked against the bytes read: a file that does
// not hold its tables fails the load, so lookups never read outside it.
// Buckets are searched in place, whatever their size.
#ifndef QD_HWR_ENGINE_MAIN_DICTIONARY_H
#define QD_HWR_ENGINE_MAIN_DICTIONARY_H

#include <cstddef>

#include "engine/engine_options.h"

namespace qd::hwr::engine {

// Loads DicDirPath + "hangul.dic". Returns 0, or 1 with statusCode 11 when
// the file cannot be read or does not fit its tables (nothing is loaded
// then).
int LoadMainDictionary(EngineOptions* options);

// Frees the dictionary; lookups of more than one syllable answer 0 after.
void ReleaseMainDictionary();

// The category of a noun; the text must be `length` bytes of 2-byte codes.
// The user dictionary answers first, then the one-syllable table or the
// section of the word's length.
int MainDictionaryLookupNoun(const char* text, std::size_t length);

// The noun lookup of an EUC-KR text of at most 53 bytes.
int LookupNounEucKr(const char* text);

// The category of a predicate stem of `length` bytes, the user
// dictionary's first.
int MainDictionaryLookupPredicate(const char* text, std::size_t length);

// The category of an uninflected word (NUL-terminated engine text).
int MainDictionaryLookupUninflected(const char* text);

} // namespace qd::hwr::engine

#endif
