#include "popular_spelling/popular_spelling_singletons.h"

#include <string>

#include "framework/registry.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const char kReferenceDirectory[] = "/vxpnc/data/kyt/ref/";

// The family: model folder, dictionary, readers, registered.
const PopularSpellingFiles kLatnAra = {"latn_ara", nullptr,
                                       "the Latin-to-Arabic popular-spelling translator", true};
const PopularSpellingFiles kLatnPus = {"latn_pus", nullptr,
                                       "the Latin-to-Pashto popular-spelling translator", false};
const PopularSpellingFiles kLatnPrs = {"latn_prs", nullptr,
                                       "the Latin-to-Dari popular-spelling translator", false};
const PopularSpellingFiles kLatnPes = {"latn_pes", nullptr,
                                       "the Latin-to-Persian popular spellings", false};
const PopularSpellingFiles kLatnZho = {"latn_zho", "pinyin_hani",
                                       "the Latin-to-Chinese popular-spelling translator", true};
const PopularSpellingFiles kLatnKor = {"latn_kor", "kor_origin",
                                       "the Latin-to-Korean popular-spelling translator", true};

const size_t kRecordSize = sizeof(QD_Dictionary::WordInfo); // 40
const size_t kValueSize = 2;                                // UTF-16 texts

} // namespace

PopularSpellingSingleton::PopularSpellingSingleton(const PopularSpellingFiles& files)
    : RegisteredSingleton(Unlisted()), files_(files) {
  if (files_.registered) Singleton::GetTheSingleton()->RegisterSingleton(this);
}

void PopularSpellingSingleton::Initialize(const std::string& root) {
  // Under our mutex too, so that an environment opening while a translator
  // is being created does not change the root under a load. (The registry
  // mutex is taken before ours, never after it.)
  QD_UTIL::WithMutex lock(mutex_);
  root_ = root;
}

void PopularSpellingSingleton::Finalize() {
  // The registry calls this under its own mutex; taking ours as well keeps
  // an unregistered singleton's users from racing a load.
  QD_UTIL::WithMutex lock(mutex_);
  dictionary_.reset();
  model_.reset();
  loaded_.store(false, std::memory_order_release);
}

std::string PopularSpellingSingleton::ModelPath() const {
  return root_ + kReferenceDirectory + files_.directory + "/qd_" + files_.directory + "_model.txt";
}

std::string PopularSpellingSingleton::DataDirectory() const {
  return root_ + kReferenceDirectory + files_.directory + "/";
}

std::string PopularSpellingSingleton::DictionaryPath() const {
  if (files_.dictionaryStem == nullptr) return std::string();
  return DataDirectory() + files_.dictionaryStem + "_" + "LE" + ".bin";
}

void PopularSpellingSingleton::FullyInitialize() {
  QD_UTIL::WithMutex lock(mutex_);
  if (loaded_.load(std::memory_order_relaxed)) return;
  // Everything is held in locals until the whole load has succeeded, so a
  // failure at any step frees what the earlier steps built and the next
  // attempt starts from nothing.
  std::unique_ptr<hmm::HMM> model;
  try {
    model =
        std::make_unique<hmm::HMM>(ModelPath().c_str(), DataDirectory().c_str(), files_.neededBy);
    model->loadNamelists();
  } catch (const qd::kyt::HMMException& e) {
    throw qd::kyt::QD_KYT_FileNotFoundException(e.message);
  }
  std::unique_ptr<QD_Rook7Dictionary, Closer> dictionary;
  if (files_.dictionaryStem != nullptr) {
    const std::string path = DictionaryPath();
    QD_Rook7Dictionary* opened = nullptr;
    if (QD_Rook7Dictionary::Create(path.c_str(), kRecordSize, kValueSize, opened, "main") != 1 ||
        opened == nullptr) {
      throw qd::kyt::QD_KYT_FileNotFoundException(path.c_str());
    }
    dictionary.reset(opened);
  }
  model_ = std::move(model);
  dictionary_ = std::move(dictionary);
  loads_.fetch_add(1, std::memory_order_relaxed);
  loaded_.store(true, std::memory_order_release);
}

LatnAraSingleton::LatnAraSingleton() : PopularSpellingSingleton(kLatnAra) {}
LatnPusSingleton::LatnPusSingleton() : PopularSpellingSingleton(kLatnPus) {}
LatnPrsSingleton::LatnPrsSingleton() : PopularSpellingSingleton(kLatnPrs) {}
LatnPesSingleton::LatnPesSingleton() : PopularSpellingSingleton(kLatnPes) {}
LatnZhoSingleton::LatnZhoSingleton() : PopularSpellingSingleton(kLatnZho) {}
LatnKorSingleton::LatnKorSingleton() : PopularSpellingSingleton(kLatnKor) {}

// Each lives for the process: factories and translators may still reach
// them while other files' statics are destroyed.
LatnAraSingleton* LatnAraSingleton::GetTheSingleton() {
  static LatnAraSingleton* const instance = new LatnAraSingleton();
  return instance;
}
LatnPusSingleton* LatnPusSingleton::GetTheSingleton() {
  static LatnPusSingleton* const instance = new LatnPusSingleton();
  return instance;
}
LatnPrsSingleton* LatnPrsSingleton::GetTheSingleton() {
  static LatnPrsSingleton* const instance = new LatnPrsSingleton();
  return instance;
}
LatnPesSingleton* LatnPesSingleton::GetTheSingleton() {
  static LatnPesSingleton* const instance = new LatnPesSingleton();
  return instance;
}
LatnZhoSingleton* LatnZhoSingleton::GetTheSingleton() {
  static LatnZhoSingleton* const instance = new LatnZhoSingleton();
  return instance;
}
LatnKorSingleton* LatnKorSingleton::GetTheSingleton() {
  static LatnKorSingleton* const instance = new LatnKorSingleton();
  return instance;
}

void CreatePopularSpellingSingletons() {
  LatnAraSingleton::GetTheSingleton();
  LatnPusSingleton::GetTheSingleton();
  LatnPrsSingleton::GetTheSingleton();
  LatnPesSingleton::GetTheSingleton();
  LatnZhoSingleton::GetTheSingleton();
  LatnKorSingleton::GetTheSingleton();
}

} // namespace internal
} // namespace kyt
} // namespace qd
