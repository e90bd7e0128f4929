// The engine's option record: every behaviour of the analysis is steered by
// one EngineOptions, which the coordinator creates zero-filled, gives its
// defaults, completes from the configuration file and the option letters,
// and hands to the engine's initialisation. The engine keeps a process-wide
// pointer to it (set by EngineOptionsDefaults), which every analysis reads;
// the engine takes no locks, so set-up must not overlap any analysis.
//
// Status codes left in statusCode: 11 hangul.dic could not be read, 21 the
// user dictionary could not be opened, 31-41 jov-rma.dic, 51 the stop-word
// list could not be opened, 53 stop-word list full, 54 stop-word pool full;
// the sentence level adds 77, 101 and 150-162.
#ifndef QD_HWR_ENGINE_ENGINE_OPTIONS_H
#define QD_HWR_ENGINE_ENGINE_OPTIONS_H

#include <cstdint>

namespace qd::hwr::engine {

struct EngineOptions {
  std::uint8_t HangulCodeInput;
  std::uint8_t HangulCodeOutput;
  std::uint8_t InputMode;
  std::uint8_t analysisMode;
  std::uint8_t MorphAmbigResolution;
  std::uint8_t OutputMode;
  std::uint8_t OutputLevel;
  std::uint8_t MorphOutputStyleForm;
  std::uint8_t MorphOutputStylePlus;
  std::uint8_t MorphOutputStyleInfo;
  char MorphOutputStyleZZZ;
  std::uint8_t JosaEomiVariant;
  std::uint8_t ExpandNPXMandVJX;
  std::uint8_t DivideHangulAscii;
  std::uint8_t SuffixAnalysisLevel;
  std::uint8_t EchoInputString;
  std::uint8_t EchoWord;
  std::int32_t statusCode;
  char statusText[55];
  std::uint8_t NumeralConversion;
  std::uint8_t AutoSpacing;
  char Delimiters[31];
  char* DicDirPath;
  char* UserDicName;
  char* CnnDicName;
  char* StopDicName;
  std::uint8_t ApplyHighFreqDic;
  const char* versionText;
  std::uint8_t AddAlphanumsWithHangul;
  std::uint8_t ExtractOneSylNouns;
  std::uint8_t ExtractAllStems;
  std::uint8_t ExtractLongNouns;
  std::uint8_t ExpandNounGuessing;
  std::uint8_t ExpandNounGuessingMore;
  std::uint8_t RemoveCnounItself;
  std::uint8_t AddCnounComponents;
  std::uint8_t AddCnounComponentsMore;
  char CnounDelimiter;
  std::uint8_t UseStopwordDic;
  std::uint8_t ExcludeSomeNouns;
  std::uint8_t ExcludeMostNouns;
  std::uint8_t RemoveDupStems;
  std::uint8_t RemoveDupStemsForDiffPOS;
  std::uint8_t AddWordItself;
  std::uint8_t RemoveKSC5601Symbols;
  char VerbEnding[5];
  char AIDending[5];
  std::uint8_t Query;
};

// Records the process-wide pointer to `record` and sets its defaults (heap
// copies of the four names).
void EngineOptionsDefaults(EngineOptions* record);

// The record EngineOptionsDefaults last recorded, or null.
EngineOptions* ActiveEngineOptions();

// Forgets the process-wide pointer when it is `record`, which its owner is
// about to free.
void ForgetEngineOptions(const EngineOptions* record);

// Frees the field's old string and stores a heap copy of `text`; a null text
// leaves the field unchanged. When the copy cannot be made the field is left
// empty (null).
void SetEngineString(char** field, const char* text);

// Frees the record's four heap strings (the engine's release does so).
void FreeEngineStrings(EngineOptions* record);

// Reads a configuration file of key=value lines into the record; with no
// path, "./jdic/jov2000.ini". Returns 0, or 1 when the file cannot be opened.
int ReadEngineConfiguration(const char* path, EngineOptions* record);

// Stores one configuration value; returns 0, or 1 for an unknown key.
int ApplyEngineConfigurationKey(const char* key, const char* value, EngineOptions* record);

// Applies the option letters of the engine's initialisation; a null string
// changes nothing.
void ApplyOptionLetters(const char* letters, EngineOptions* record);

} // namespace qd::hwr::engine

#endif
