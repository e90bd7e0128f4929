// The engine configuration file: key=value lines, at most 254 bytes each
// with the line feed. Lines beginning with ";" are comments; the key is
// everything before the first "=", compared exactly (a space before the "="
// makes another key); the value starts after blanks and ends at the line
// feed. Unknown keys are ignored, and a later line overwrites an earlier.
//
// What the format rules out is skipped as a whole rather than half-read: a
// line without "=", a blank value, and a line longer than 254 bytes (whose
// tail would otherwise be read as a line of its own).
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine_options.h"

namespace qd::hwr::engine {

namespace {

constexpr int kMaxLine = 254; // bytes of a line, its line feed included
constexpr const char* kDefaultConfigurationPath = "./jdic/jov2000.ini";

enum class Parse { Digit, Char, Text, Path, DirectoryPath };

struct Key {
  const char* name;
  Parse parse;
  std::uint8_t EngineOptions::*digit = nullptr;
  char EngineOptions::*character = nullptr;
  char* EngineOptions::*path = nullptr;
  int textField = 0; // 1 Delimiters, 2 VerbEnding, 3 AIDending
};

Key Digit(const char* name, std::uint8_t EngineOptions::*field) {
  return {name, Parse::Digit, field, nullptr, nullptr, 0};
}
Key Char(const char* name, char EngineOptions::*field) {
  return {name, Parse::Char, nullptr, field, nullptr, 0};
}
Key Path(const char* name, char* EngineOptions::*field) {
  return {name, Parse::Path, nullptr, nullptr, field, 0};
}
Key Text(const char* name, int field) {
  return {name, Parse::Text, nullptr, nullptr, nullptr, field};
}

const Key* FindKey(const char* name) {
  using E = EngineOptions;
  static const Key keys[] = {
      {"DicDirPath", Parse::DirectoryPath, nullptr, nullptr, &E::DicDirPath, 0},
      Path("UserDicName", &E::UserDicName),
      Path("CnnDicName", &E::CnnDicName),
      Path("CnnnDicName", &E::CnnDicName),
      Path("StopDicName", &E::StopDicName),
      Text("Delimiters", 1),
      Digit("InputMode", &E::InputMode),
      Digit("EchoInputString", &E::EchoInputString),
      Digit("EchoWord", &E::EchoWord),
      Digit("AutoSpacing", &E::AutoSpacing),
      Digit("NumeralConversion", &E::NumeralConversion),
      Digit("MorphAmbigResolution", &E::MorphAmbigResolution),
      Digit("ApplyHighFreqDic", &E::ApplyHighFreqDic),
      Digit("HangulCodeInput", &E::HangulCodeInput),
      Digit("HangulCodeOutput", &E::HangulCodeOutput),
      Digit("OutputMode", &E::OutputMode),
      Digit("OutputLevel", &E::OutputLevel),
      Digit("MorphOutputStyleForm", &E::MorphOutputStyleForm),
      Digit("MorphOutputStyleInfo", &E::MorphOutputStyleInfo),
      Digit("MorphOutputStylePlus", &E::MorphOutputStylePlus),
      Char("MorphOutputStyleZZZ", &E::MorphOutputStyleZZZ),
      Digit("JosaEomiVariant", &E::JosaEomiVariant),
      Digit("ExpandNPXMandVJX", &E::ExpandNPXMandVJX),
      Digit("DivideHangulAscii", &E::DivideHangulAscii),
      Digit("SuffixAnalysisLevel", &E::SuffixAnalysisLevel),
      Digit("AddAlphanumsWithHangul", &E::AddAlphanumsWithHangul),
      Digit("AddWordItself", &E::AddWordItself),
      Digit("RemoveDupStems", &E::RemoveDupStems),
      Digit("RemoveDupStemsForDiffPOS", &E::RemoveDupStemsForDiffPOS),
      Digit("AddCnounComponents", &E::AddCnounComponents),
      Digit("AddCnounComponentsMore", &E::AddCnounComponentsMore),
      Char("CnounDelimiter", &E::CnounDelimiter),
      Digit("RemoveCnounItself", &E::RemoveCnounItself),
      Digit("UseStopwordDic", &E::UseStopwordDic),
      Digit("ExtractOneSylNouns", &E::ExtractOneSylNouns),
      Digit("ExtractLongNouns", &E::ExtractLongNouns),
      Digit("ExtractAllStems", &E::ExtractAllStems),
      Digit("ExpandNounGuessing", &E::ExpandNounGuessing),
      Digit("ExpandNounGuessingMore", &E::ExpandNounGuessingMore),
      Digit("ExcludeSomeNouns", &E::ExcludeSomeNouns),
      Digit("ExcludeMostNouns", &E::ExcludeMostNouns),
      Digit("RemoveKSC5601Symbols", &E::RemoveKSC5601Symbols),
      Digit("Query", &E::Query),
      Text("VerbEnding", 2),
      Text("AIDending", 3),
  };
  for (const Key& key : keys) {
    if (std::strcmp(key.name, name) == 0) {
      return &key;
    }
  }
  return nullptr;
}

// Copies `value` into a fixed field of `size` bytes (NUL included), cut on
// a character boundary: a byte with the top bit set begins a two-byte
// EUC-KR character, which is copied whole or not at all.
void CopyText(char* field, std::size_t size, const char* value) {
  std::size_t length = 0;
  while (value[length] != 0) {
    const bool wide = (static_cast<unsigned char>(value[length]) & 0x80) != 0;
    const std::size_t unit = wide && value[length + 1] != 0 ? 2 : 1;
    if (length + unit > size - 1) {
      break;
    }
    length += unit;
  }
  std::memcpy(field, value, length);
  std::memset(field + length, 0, size - length);
}

} // namespace

int ApplyEngineConfigurationKey(const char* key, const char* value, EngineOptions* record) {
  const Key* found = FindKey(key);
  if (found == nullptr) {
    return 1;
  }
  switch (found->parse) {
  case Parse::Digit: record->*(found->digit) = static_cast<std::uint8_t>(value[0] - '0'); break;
  case Parse::Char: record->*(found->character) = value[0]; break;
  case Parse::Path: SetEngineString(&(record->*(found->path)), value); break;
  case Parse::DirectoryPath: {
    const std::size_t length = std::strlen(value);
    if (length > 0 && (value[length - 1] == '/' || value[length - 1] == '\\')) {
      SetEngineString(&record->DicDirPath, value);
    } else {
      SetEngineString(&record->DicDirPath, (std::string(value) + "/").c_str());
    }
    break;
  }
  case Parse::Text:
    if (found->textField == 1) {
      CopyText(record->Delimiters, sizeof record->Delimiters, value);
    } else if (found->textField == 2) {
      CopyText(record->VerbEnding, sizeof record->VerbEnding, value);
    } else {
      CopyText(record->AIDending, sizeof record->AIDending, value);
    }
    break;
  }
  return 0;
}

int ReadEngineConfiguration(const char* path, EngineOptions* record) {
  std::FILE* file = std::fopen(path != nullptr ? path : kDefaultConfigurationPath, "r");
  if (file == nullptr) {
    return 1;
  }
  char line[kMaxLine + 1];
  bool tooLong = false; // inside the rest of an over-long line
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::size_t length = std::strlen(line);
    const bool complete = length > 0 && line[length - 1] == '\n';
    if (tooLong) {
      tooLong = !complete;
      continue;
    }
    if (!complete && length == kMaxLine) {
      // Unless the file ends here, the line is longer than the format
      // allows: it is skipped up to its line feed.
      const int next = std::fgetc(file);
      if (next != EOF) {
        tooLong = next != '\n';
        continue;
      }
    }
    if (line[0] == ';' || line[0] == '\n' || line[0] == 0) {
      continue;
    }
    char* equals = std::strchr(line, '=');
    if (equals == nullptr || equals[1] == '\n') {
      continue;
    }
    *equals = 0;
    char* value = equals + 1;
    while (*value == '\t' || *value == ' ' || *value == '\r' || *value == '\n') {
      ++value;
    }
    if (char* end = std::strchr(value, '\n')) {
      *end = 0;
    }
    if (*value == 0) {
      continue;
    }
    ApplyEngineConfigurationKey(line, value, record);
  }
  std::fclose(file);
  return 0;
}

} // namespace qd::hwr::engine
