// The option letters of the engine's initialisation: each letter sets a few
// fields, the last letter to touch a field wins, other characters are
// ignored.
#include "engine/engine_options.h"

namespace qd::hwr::engine {

// The record must already hold the defaults, because fields without a letter in the string keep
// their values and null letters change nothing. Case matters: K and k both write ExcludeSomeNouns,
// so "kK" leaves 3 and "Kk" leaves 1.
void ApplyOptionLetters(const char* letters, EngineOptions* record) {
  if (letters == nullptr) {
    return;
  }
  for (const char* p = letters; *p != 0; ++p) {
    switch (*p) {
    case '1': record->ExtractOneSylNouns = 1; break;
    case '2': record->OutputMode = 2; break;
    case '9': record->ExtractLongNouns = 0; break;
    case 'A': record->AutoSpacing = 9; break;
    case 'C': record->AddCnounComponentsMore = 1; break;
    case 'F': record->ApplyHighFreqDic = 1; break;
    case 'I': record->AddWordItself = 2; break;
    case 'K': record->ExcludeSomeNouns = 3; break;
    case 'V': record->ExtractAllStems = 1; break;
    case 'a': record->AddAlphanumsWithHangul = 1; break;
    case 'c': record->AddCnounComponents = 0; break;
    case 'd': record->AddCnounComponents = 2; break;
    case 'g': record->OutputMode = 1; break;
    case 'i': record->AddWordItself = 1; break;
    case 'j': record->NumeralConversion = 1; break;
    case 'k': record->ExcludeSomeNouns = 1; break;
    case 'l': record->InputMode = 0; break;
    case 'm': record->MorphAmbigResolution = 0; break;
    case 'p': record->UseStopwordDic = 0; break;
    case 'q': record->Query = 1; break;
    case 's': record->EchoInputString = 0; break;
    // Letters u and v share OutputLevel but raise different guessing flags. The string "uv" ends
    // with OutputLevel 4 and both flags at 1, and "vu" with OutputLevel 3 and both flags at 1,
    // since no letter clears either flag again.
    case 'u':
      record->OutputLevel = 3;
      record->ExpandNounGuessing = 1;
      break;
    case 'v':
      record->OutputLevel = 4;
      record->ExpandNounGuessingMore = 1;
      break;
    case 'w': record->EchoWord = 0; break;
    case 'z': record->RemoveKSC5601Symbols = 1; break;
    default: break;
    }
  }
}

} // namespace qd::hwr::engine
