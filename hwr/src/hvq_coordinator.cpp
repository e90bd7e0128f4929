// Set-up in a fixed order; each failure leaves its message and an invalid
// coordinator, keeping what was loaded before it until the destructor. The
// one-coordinator rule is a process-wide registration that lasts from step
// 6 of the set-up to the destructor of the coordinator that made it.
#include "qd_hvq_coordinator.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/engine_lifecycle.h"
#include "engine/engine_options.h"
#include "hvq_transcoders.h"

namespace {

using qd::hwr::engine::EngineOptions;

const QD_HVQ_Coordinator*& Registered() {
  static const QD_HVQ_Coordinator* registered = nullptr;
  return registered;
}

// The transcoders of the registered coordinator, for its analyzers.
struct Transcoders {
  QD_CharToUTF16Transcoder decoder = nullptr;
  const void* decoderTable = nullptr;
  QD_UTF16ToCharTranscoder encoder = nullptr;
  const void* encoderTable = nullptr;
};

Transcoders& Current() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static Transcoders* const current = new Transcoders;
  return *current;
}

constexpr const char* kDefaultUserDictionary = "hwr-usr-LE.bin";

// The configuration the engine runs with when no configuration file is
// given: what differs from or adds to the record's defaults.
void ApplyBuiltInConfiguration(EngineOptions* o) {
  o->MorphAmbigResolution = 0;
  o->OutputMode = 0;
  o->OutputLevel = 4;
  o->MorphOutputStyleForm = 6;
  o->MorphOutputStylePlus = 1;
  o->MorphOutputStyleInfo = 1;
  o->JosaEomiVariant = 1;
  o->EchoInputString = 1;
  o->EchoWord = 1;
  o->AutoSpacing = 12;
  o->ApplyHighFreqDic = 0;
  o->AddAlphanumsWithHangul = 2;
  o->ExtractOneSylNouns = 2;
  o->ExtractAllStems = 4;
  o->ExtractLongNouns = 1;
  o->ExpandNounGuessing = 0;
  o->ExpandNounGuessingMore = 0;
  o->AddCnounComponents = 1;
  o->AddCnounComponentsMore = 0;
  o->CnounDelimiter = '/';
  o->UseStopwordDic = 1;
  o->ExcludeSomeNouns = 0;
  o->ExcludeMostNouns = 0;
  o->RemoveDupStems = 1;
  o->RemoveDupStemsForDiffPOS = 1;
  o->AddWordItself = 0;
  o->RemoveKSC5601Symbols = 1;
  std::memcpy(o->VerbEnding, "\xB4\xD9", 3); // the syllable 다 in EUC-KR
  o->AIDending[0] = '\0';
  o->Query = 0;
  o->HangulCodeInput = 1;
  o->HangulCodeOutput = 1;
  o->RemoveCnounItself = 1;
}

} // namespace

QD_HVQ_Coordinator::QD_HVQ_Coordinator(const QD_HVQ_OptionSet& options) { SetUp(options); }

void QD_HVQ_Coordinator::SetUp(const QD_HVQ_OptionSet& options) {
  ClearErrorString();
  valid_ = false;
  options_ = QD_HVQ_InstanceOptions();
  if (Registered() != nullptr) {
    SetErrorString("Only one QD_HVQ_Coordinator can be constructed.");
    return;
  }
  const char* eucKr = QD_getCharsetOfficialName(QD_CHARSET_EUC_KR);
  if (QD_LoadCharToUTF16Transcoder(eucKr, options.GetUtilitiesDataPath(), &decoder_,
                                   &decoderTable_) != QD_CHARSET_LOAD_OK) {
    decoder_ = nullptr;
    decoderTable_ = nullptr;
    SetErrorString("Unable to open transcoding data (toU)");
    return;
  }
  if (QD_LoadUTF16ToCharTranscoder(eucKr, options.GetUtilitiesDataPath(), &encoder_,
                                   &encoderTable_) != QD_CHARSET_LOAD_OK) {
    encoder_ = nullptr;
    encoderTable_ = nullptr;
    SetErrorString("Unable to open transcoding data (toK)");
    return;
  }
  const char* dictionaries = options.GetDictionaryPath();
  if (dictionaries == nullptr) {
    SetErrorString("You must specify the directory containing the dictionaries.");
    return;
  }
  // A lexicon that cannot be read stays empty: stop words are optional.
  stopwords_.reset(new (std::nothrow) QD_KeywordDictionary());
  if (stopwords_) {
    stopwords_->InitializeFromLDF((std::string(dictionaries) + "kr_stop.utf8").c_str());
  }
  Registered() = this;
  registered_ = true;
  options_ = options.GetInstanceOptions();

  engine_ = new (std::nothrow) EngineOptions();
  if (engine_ == nullptr) {
    SetErrorString("Unable to allocate memory");
    return;
  }
  qd::hwr::engine::EngineOptionsDefaults(engine_);
  const char* configuration = options.GetConfigurationPath();
  if (configuration == nullptr) {
    ApplyBuiltInConfiguration(engine_);
  } else {
    std::FILE* file = std::fopen(configuration, "r");
    if (file == nullptr) {
      SetErrorString(
          (std::string("Unable to open specified configuration file \n\t") + configuration)
              .c_str());
      return;
    }
    std::fclose(file);
  }
  const char* user = options.GetUserDictionaryPath();
  engineStarted_ = true;
  if (qd::hwr::engine::EngineInitialize(engine_, nullptr, configuration, dictionaries,
                                        user != nullptr ? user : kDefaultUserDictionary, nullptr,
                                        nullptr) != 0) {
    SetErrorString(
        (std::string("Unable to create specified dictionaries \n\t") + dictionaries).c_str());
    return;
  }
  if (configuration == nullptr) {
    engine_->OutputMode = 3;
    engine_->MorphOutputStyleForm = 6;
    engine_->CnounDelimiter = '/';
    engine_->RemoveCnounItself = 1;
    engine_->RemoveKSC5601Symbols = 1;
    engine_->ExtractOneSylNouns = 2;
  }
  // The class interface hands the engine EUC-KR and reads EUC-KR back.
  engine_->HangulCodeInput = 1;
  engine_->HangulCodeOutput = 1;
  Current() = {decoder_, decoderTable_, encoder_, encoderTable_};
  valid_ = true;
}

QD_HVQ_Coordinator::~QD_HVQ_Coordinator() {
  stopwords_.reset();
  if (engine_ != nullptr) {
    if (engineStarted_) {
      qd::hwr::engine::EngineRelease(engine_);
    } else {
      qd::hwr::engine::FreeEngineStrings(engine_);
    }
    // No analysis may find the record once it is gone.
    qd::hwr::engine::ForgetEngineOptions(engine_);
    delete engine_;
  }
  if (valid_) {
    Current() = Transcoders();
  }
  if (decoder_ != nullptr) {
    QD_UnLoadCharToUTF16Transcoder(decoder_, decoderTable_);
  }
  if (encoder_ != nullptr) {
    QD_UnLoadUTF16ToCharTranscoder(encoder_, encoderTable_);
  }
  if (registered_) {
    Registered() = nullptr;
  }
}

namespace qd::hwr::internal {

QD_CharToUTF16Transcoder EucKrDecoder(const void** table) {
  if (table != nullptr) *table = Current().decoderTable;
  return Current().decoder;
}

QD_UTF16ToCharTranscoder EucKrEncoder(const void** table) {
  if (table != nullptr) *table = Current().encoderTable;
  return Current().encoder;
}

} // namespace qd::hwr::internal
