// Start-up and release of the Korean engine. EngineInitialize completes the
// option record from the configuration file, the option letters and the
// caller's names, and loads every dictionary analysis needs into
// process-wide storage, in this order:
//   hangul.dic (status 11 on failure), the user dictionary (21),
//   jov-rma.dic (31), hfwords.dic when ApplyHighFreqDic is set (never
//   fails), the spacing data when AutoSpacing is set (never fails), and
//   last the stop-word list (51).
// A failure ends the start-up at once; what was loaded before stays until
// EngineRelease. hangul.dic, jov-rma.dic, hfwords.dic and bigram.dic come
// from DicDirPath; the user dictionary and the stop-word list too, unless
// their name begins with "/" or "\\" or has ":" as its second character.
//
// Start-up and release write process-wide state: they must not overlap
// each other or any analysis.
#ifndef QD_HWR_ENGINE_ENGINE_LIFECYCLE_H
#define QD_HWR_ENGINE_ENGINE_LIFECYCLE_H

#include "engine/engine_options.h"

namespace qd::hwr::engine {

constexpr const char* kEngineVersionText = "2.1.0";

// Each of the strings may be null. `directory` must end with a path
// separator; it and the three names replace DicDirPath, UserDicName,
// CnnDicName and StopDicName. Returns 0 on success; 1 when a dictionary
// failed, with statusCode telling which; -1 when the configuration file
// cannot be opened (nothing is loaded then and statusCode is unchanged).
int EngineInitialize(EngineOptions* record, const char* letters, const char* configuration,
                     const char* directory, const char* userDictionary,
                     const char* compoundDictionary, const char* stopwords);

// Frees what EngineInitialize loaded (the spacing correction list, the user
// dictionary, hangul.dic and jov-rma.dic) and the record's heap strings.
// The high-frequency words and the pair statistics, read once per
// process, stay. The record itself belongs to the caller.
void EngineRelease(EngineOptions* record);

} // namespace qd::hwr::engine

#endif
