// The last preference of the sentence level: among a word's selected noun
// readings, a long noun whose compound parts are all known is preferred to
// one with an unknown part. Runs on EUC-KR candidate texts.
#ifndef QD_HWR_ENGINE_KNOWN_COMPOUNDS_H
#define QD_HWR_ENGINE_KNOWN_COMPOUNDS_H

#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Whether the Hangul of an EUC-KR stem (from its first byte of 0x80 or
// more) has a piece the compound-noun profile marks unknown.
bool HasUnknownPiece(const char* stem);

// Reorders and trims the selection of every word whose status is not 'S'
// by the known and unknown pieces of its noun readings.
void PreferKnownCompounds(SentenceRecord* sentence);

} // namespace qd::hwr::engine

#endif
