// Loading follows a fixed order: the analyzer's option set and coordinator,
// the spelling model, the variants dictionary, then the optional person
// dictionary. Each resource is built only while it is missing, so a call
// that fails half-way keeps what it built and the next call continues from
// the missing one.
#include "name_translators/ja_singleton.h"

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const char kStopwords[] = "/vxp/yzt/dicts/JP_stop.utf8";
const char kHiraganaTokens[] = "/vxpnc/data/kyt/ref/segmentation/jpn/Hira_jpn_tokens_LE.bin";
const char kKanjiTokens[] = "/vxpnc/data/kyt/ref/segmentation/jpn/Hani_jpn_tokens_LE.bin";
const char kKatakanaTokens[] = "/vxpnc/data/kyt/ref/segmentation/jpn/Kata_jpn_tokens_LE.bin";
const char kMixedTokens[] = "/vxpnc/data/kyt/ref/segmentation/jpn/Mixed_jpn_tokens_LE.bin";
const char kLexicon[] = "/vxp/yzt/dicts/JP_LE.bin";
const char kReadings[] = "/vxpnc/data/kyt/ref/jpn_eng/reading_disambiguation/person_reading_LE.bin";
const char kNormalization[] = "/vxp/yzt/dicts/weq_LE.bin";
const char kModel[] = "/vxpnc/data/kyt/ref/jpn_eng/qd_jpn_eng_model.txt";
const char kModelDirectory[] = "/vxpnc/data/kyt/ref/jpn_eng/";
const char kVariants[] = "/vxpnc/data/kyt/ref/Hani_jpn_variants_LE.bin";
const char kPersons[] = "/vxpnc/data/kyt/ref/segmentation/jpn/jpn_PER.bin";

const size_t kRecordSize = sizeof(QD_Dictionary::WordInfo); // 40
const size_t kUnitSize = 2;                                 // UTF-16 values

// Made at library load, so that it is registered before any environment.
const JASingleton* const loadTimeInstance = JASingleton::GetTheSingleton();

// The zero-terminated UTF-16 value of a lookup, or null.
const unsigned short* TextValue(const QD_Dictionary::WordInfo& info) {
  return static_cast<const unsigned short*>(info.value);
}

} // namespace

JASingleton* JASingleton::GetTheSingleton() {
  static JASingleton* const instance = new JASingleton(); // lives for the process
  return instance;
}

void JASingleton::Finalize() {
  model_.reset();
  // The coordinator reads its option set's paths only while it is built,
  // but it goes first all the same.
  coordinator_.reset();
  options_.reset();
  variants_.reset();
  person_.reset();
  loaded_.store(false);
}

void JASingleton::FullyInitialize() {
  if (loaded_.load(std::memory_order_acquire)) return;
  QD_UTIL::WithMutex lock(mutex_);
  if (loaded_.load(std::memory_order_relaxed)) return;
  LoadLocked();
  loaded_.store(true, std::memory_order_release);
}

void JASingleton::LoadLocked() {
  if (!coordinator_) {
    auto options = std::make_unique<QD_YZT_OptionSet>();
    options->SetStopwordsPath(Path(kStopwords).c_str());
    for (const char* tail :
         {kHiraganaTokens, kKanjiTokens, kKatakanaTokens, kMixedTokens, kLexicon})
      options->SetDictionaryPath(Path(tail).c_str());
    options->m_InstanceOptions.DeepCompoundDecomposition = true;
    options->m_InstanceOptions.FavorUserDictionary = false;
    options->SetReadingDictionaryPath(Path(kReadings).c_str());
    options->SetNormalizeDictionaryPath(Path(kNormalization).c_str());
    options_ = std::move(options);
    if (!options_->IsValid())
      throw EnvironmentInitializationException(
          "Internal error: problems with Japanese dictionaries.");
    auto coordinator = std::make_unique<QD_YZT_Coordinator>(*options_);
    ++coordinatorsBuilt_;
    if (!coordinator->IsValid())
      throw EnvironmentInitializationException(
          "Internal error: YZT Coordinator construction error.");
    coordinator_ = std::move(coordinator);
  }

  if (!model_) {
    try {
      auto model = std::make_unique<hmm::HMM>(Path(kModel).c_str(), Path(kModelDirectory).c_str(),
                                              "the Japanese name translators");
      model->loadNamelists();
      model_ = std::move(model);
      ++modelsLoaded_;
    } catch (const HMMException& e) {
      throw QD_KYT_FileNotFoundException(e.what());
    }
  }

  if (!variants_) {
    const std::string path = Path(kVariants);
    QD_Rook7Dictionary* opened = nullptr;
    if (QD_Rook7Dictionary::Create(path.c_str(), kRecordSize, kUnitSize, opened, "main") != 1) {
      QD_Rook7Dictionary::Destroy(opened);
      throw QD_KYT_FileNotFoundException(path.c_str());
    }
    variants_.reset(opened);
  }

  if (!person_) {
    QD_Rook7Dictionary* opened = nullptr;
    if (QD_Rook7Dictionary::Create(Path(kPersons).c_str(), kRecordSize, kUnitSize, opened,
                                   "main") == 1) {
      person_.reset(opened);
    } else {
      QD_Rook7Dictionary::Destroy(opened);
    }
  }
}

qd_ustring JASingleton::getNormalizeVariants(const qd_ustring& text) const {
  qd_ustring out;
  out.reserve(text.size());
  for (unsigned short unit : text) {
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    const unsigned short* standard = nullptr;
    if (variants_ && variants_->FindExact(&unit, 1, nullptr, &info, count, nullptr) && count > 0)
      standard = TextValue(info);
    if (standard != nullptr)
      out += standard;
    else
      out.push_back(unit);
  }
  return out;
}

bool JASingleton::FindPerson(const qd_ustring& name, qd_ustring& spelling) const {
  if (!person_ || name.empty()) return false;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!person_->FindExact(name.data(), static_cast<unsigned>(name.size()), nullptr, &info, count,
                          nullptr) ||
      count == 0 || TextValue(info) == nullptr) {
    return false;
  }
  spelling = TextValue(info);
  return true;
}

} // namespace internal
} // namespace kyt
} // namespace qd
