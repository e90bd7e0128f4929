/*
 * Holds the process-wide pointer to the option record and manages the record's four heap strings.
 * The record must arrive zero-filled, because the defaults set just the fields that differ from
 * zero and SetEngineString frees what a field held before. The record itself belongs to its owner,
 * who has the pointer forgotten before freeing it.
 */
#include "engine/engine_options.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace qd::hwr::engine {

static_assert(std::is_standard_layout_v<EngineOptions> && std::is_trivial_v<EngineOptions>,
              "the record is created zero-filled and shared as plain storage");
static_assert(sizeof(void*) != 8 || sizeof(EngineOptions) == 192,
              "the coordinator owns a 192-byte record");

namespace {

EngineOptions*& ActiveRecord() {
  static EngineOptions* record = nullptr;
  return record;
}

} // namespace

void EngineOptionsDefaults(EngineOptions* record) {
  ActiveRecord() = record;
  record->HangulCodeInput = 1;
  record->HangulCodeOutput = 1;
  record->InputMode = 2;
  record->analysisMode = 1;
  record->MorphAmbigResolution = 1;
  record->OutputMode = 1;
  record->MorphOutputStylePlus = 1;
  record->MorphOutputStyleInfo = 1;
  record->SuffixAnalysisLevel = 1;
  record->EchoInputString = 1;
  record->EchoWord = 1;
  SetEngineString(&record->DicDirPath, "./jdic/");
  SetEngineString(&record->UserDicName, "jov-usr.dic");
  SetEngineString(&record->CnnDicName, "jov-cnn.dic");
  SetEngineString(&record->StopDicName, "stopword.dic");
}

EngineOptions* ActiveEngineOptions() { return ActiveRecord(); }

void ForgetEngineOptions(const EngineOptions* record) {
  // Forgetting an older record must not detach a newer one that has since become active.
  if (ActiveRecord() == record) {
    ActiveRecord() = nullptr;
  }
}

void SetEngineString(char** field, const char* text) {
  if (text == nullptr) {
    return;
  }
  // The old string goes before text is read, so text must not point into the field's own string.
  std::free(*field);
  *field = nullptr;
  const std::size_t size = std::strlen(text) + 1;
  if (auto* copy = static_cast<char*>(std::malloc(size))) {
    std::memcpy(copy, text, size);
    *field = copy;
  }
}

void FreeEngineStrings(EngineOptions* record) {
  for (char** field :
       {&record->DicDirPath, &record->UserDicName, &record->CnnDicName, &record->StopDicName}) {
    // Nulling each field lets this run twice, since free accepts null.
    std::free(*field);
    *field = nullptr;
  }
}

} // namespace qd::hwr::engine
