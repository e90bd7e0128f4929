/*
 * Brings the engine up from one option record and takes it down again. Each step works on the
 * record as the earlier ones left it: option letters are applied over the configuration, the names
 * passed in replace those in the record, and the loaders then take their paths and switches from
 * the result.
 */
#include "engine/engine_lifecycle.h"

#include "engine/high_freq_words.h"
#include "engine/main_dictionary.h"
#include "engine/pre_analysed_words.h"
#include "engine/spacing_correction_list.h"
#include "engine/spacing_data.h"
#include "engine/stopword_list.h"
#include "engine/user_dictionary.h"

namespace qd::hwr::engine {

int EngineInitialize(EngineOptions* record, const char* letters, const char* configuration,
                     const char* directory, const char* userDictionary,
                     const char* compoundDictionary, const char* stopwords) {
  record->versionText = kEngineVersionText;
  // An unreadable configuration is a failure of its own, told apart from a
  // dictionary's: statusCode names no dictionary then.
  if (configuration != nullptr && ReadEngineConfiguration(configuration, record) != 0) {
    return -1;
  }
  ApplyOptionLetters(letters, record);
  // A null name keeps the one already in the record.
  SetEngineString(&record->DicDirPath, directory);
  SetEngineString(&record->UserDicName, userDictionary);
  SetEngineString(&record->CnnDicName, compoundDictionary);
  SetEngineString(&record->StopDicName, stopwords);

  if (LoadMainDictionary(record) != 0 || OpenUserDictionary(record) != 0 ||
      LoadPreAnalysedWords(record) != 0) {
    return 1;
  }
  // LoadHighFreqDic returns 1 when its file cannot be opened; the result is dropped, so start-up
  // goes on without these words.
  if (record->ApplyHighFreqDic != 0) {
    LoadHighFreqDic(record);
  }
  if (record->AutoSpacing != 0) {
    LoadSpacingData(record->DicDirPath, "bigram.dic");
  }
  return LoadStopwords(record);
}

void EngineRelease(EngineOptions* record) {
  FreeSpacingCorrectionList();
  CloseUserDictionary();
  ReleasePreAnalysedWords();
  ReleaseMainDictionary();
  FreeEngineStrings(record);
}

} // namespace qd::hwr::engine
