// Loading and freeing the Arabic models.
//
// FullyInitialize builds every model into a local owner first and moves
// them into the members only when all have loaded: a failure at any step
// frees what the earlier steps built (the exception unwinds the locals), the
// rules file's mapping included, and leaves the members as they were, so the
// next attempt starts from nothing and nothing leaks. The lookup dictionary
// survives Finalize; a successful load replaces it and frees the old one.
#include "arabic_names/ar_singleton.h"

#include <cstring>
#include <string>
#include <utility>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/regexp_mechanism.h"
#include "framework/registry.h"
#include "qd_filemap.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const char kPersonDictionaries[] = "/vxpnc/data/vy_core/ref/TARNDicts";
const char kGeneralDictionaries[] = "/vxp/pesk/dicts";
const char kGrammarDictionary[] = "/vxpnc/data/vy_core/ref/vole-LE.bin";
const char kRankDictionary[] = "/vxpnc/data/kyt/ref/voc/rankLE.bin";
const char kCleanerRules[] = "/vxpnc/data/kyt/ref/ara_ara/cleaner-rules.xml";
const char kVocalizationModel[] = "/vxpnc/data/kyt/ref/voc/Arab_ara/Arab_ara_voc_model";
const char kVocalizationTransitions[] = "/vxpnc/data/kyt/ref/voc/Arab_Voc_tLE.bin";
const char kVocalizationEmissions[] = "/vxpnc/data/kyt/ref/voc/Arab_Voc_eLE.bin";
const char kClassifierConfiguration[] =
    "/vxpnc/data/kyt/ref/arab_latn/classification/qd_arab_model_conf";
const char kTransliterationModel[] = "/vxpnc/data/kyt/ref/arab_latn/qd_arab_latn_model.txt";
const char kLocationModel[] = "/vxpnc/data/kyt/ref/arab_latn/qd_arab_latn_LOC_model.txt";
const char kHmmDataDirectory[] = "/vxpnc/data/kyt/ref/arab_latn/";

// Who needs the models, for the loaders' messages about missing files.
const char kNeededBy[] = "the Arabic name translators";

constexpr size_t kErrorBufferSize = 2048;
constexpr size_t kRankRecordSize = 40; // one QD_Dictionary::WordInfo
constexpr size_t kRankValueSize = 8;   // one double

const unsigned short kVowelMarks[] = {0x064B, 0x064D, 0x064C, 0x064E, 0x064F,
                                      0x0650, 0x0651, 0x0652, 0x0670};

std::unique_ptr<ext_tarn::ExtMorphAnalyzer> OpenAnalyzer(const std::string& directory,
                                                         const char* which) {
  auto analyzer = std::make_unique<ext_tarn::ExtMorphAnalyzer>(true, true, false, false);
  analyzer->SetDictionaryPathname(directory.c_str());
  try {
    analyzer->OpenDictionaries();
  } catch (const ext_tarn::ExtMorphAnalyzerOpenError& e) {
    throw EnvironmentInitializationException(
        (std::string("Arabic analysis problem with ") + which + " dictionaries: " + e.message)
            .c_str());
  }
  return analyzer;
}

std::unique_ptr<hmm::HMM> LoadHmm(const std::string& description, const std::string& directory) {
  try {
    auto model = std::make_unique<hmm::HMM>(description.c_str(), directory.c_str(), kNeededBy);
    model->loadNamelists();
    return model;
  } catch (const HMMException& e) {
    throw QD_KYT_FileNotFoundException(e.message);
  }
}

} // namespace

ARSingleton* ARSingleton::GetTheSingleton() {
  // Deliberately leaked: translators and other files' statics may reach it
  // while the library unloads.
  static ARSingleton* const instance = new ARSingleton();
  return instance;
}

ARSingleton::ARSingleton() = default;

ARSingleton::~ARSingleton() { Finalize(); }

void ARSingleton::Initialize(const std::string& root) {
  // The registry's mutex is held; ours is taken after it, never before.
  QD_UTIL::WithMutex lock(mutex);
  rootDirectory = root;
}

void ARSingleton::FullyInitialize() {
  if (initialized.load(std::memory_order_acquire)) return;
  QD_UTIL::WithMutex lock(mutex);
  if (initialized.load(std::memory_order_relaxed)) return;
  const std::string& R = rootDirectory;
  // The vocalisation tables and the classifier are read below the root the
  // registry holds, which is the same while an environment is open.
  const std::string G = Singleton::GetTheSingleton()->GetRootDirectory();

  std::unique_ptr<QDNM::VariantGenerator> generator(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC));

  std::unique_ptr<ext_tarn::ExtMorphAnalyzer> person =
      OpenAnalyzer(R + kPersonDictionaries, "person");
  std::unique_ptr<ext_tarn::ExtMorphAnalyzer> nonPerson =
      OpenAnalyzer(R + kGeneralDictionaries, "non-person");

  const std::string grammarPath = R + kGrammarDictionary;
  char error[kErrorBufferSize] = {};
  std::unique_ptr<Q3_FSALook> lookup(
      Q3_FSALook::Create(grammarPath.c_str(), error, kErrorBufferSize, nullptr));
  if (!lookup) {
    throw TranslatorStartupException(
        (std::string("Rook7 init error: ") + error + ": " + grammarPath).c_str());
  }

  const std::string rankPath = R + kRankDictionary;
  QD_Rook7Dictionary* opened = nullptr;
  const int created =
      QD_Rook7Dictionary::Create(rankPath.c_str(), kRankRecordSize, kRankValueSize, opened, "main");
  std::unique_ptr<QD_Rook7Dictionary, CloseRook7> rank(opened);
  if (created != 1 || !rank) {
    throw TranslatorStartupException(("Error creating Rook7 from '" + rankPath + "'").c_str());
  }

  std::unique_ptr<QD_VORLIX::AR_Evaluator> evaluator =
      QD_VORLIX::AR_Evaluator::Create(person.get());

  const std::string rulesPath = R + kCleanerRules;
  std::string rules;
  {
    // Released as soon as its bytes are copied, whatever happens next.
    std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(rulesPath.c_str()));
    if (!map) {
      throw TranslatorStartupException(
          ("Error creating name cleaner from configuration XML file '" + rulesPath + "'").c_str());
    }
    rules.assign(static_cast<const char*>(map->GetBasePtr()), map->GetSize());
  }
  std::unique_ptr<QD_VORLIX::Mechanism> mechanism;
  try {
    mechanism = QD_VORLIX::Regexp_Mechanism::Create(rules);
  } catch (const QD_VORLIX::Exception& e) {
    throw TranslatorStartupException(
        ("Error initializing name cleaner regular expressions: " + e.Message()).c_str());
  }
  std::unique_ptr<QD_VORLIX::Coordinator> coordinator =
      QD_VORLIX::Coordinator::Create(QD_ISO15924_Arab);
  coordinator->SetEvaluator(evaluator.get());
  coordinator->SetMechanisms({mechanism.get()});

  std::unique_ptr<NgramLM> lm;
  std::unique_ptr<HmmData, DestroyHmmData> hmmData;
  auto classifier = std::make_unique<LM_Classifier>();
  try {
    lm = std::make_unique<NgramLM>((R + kVocalizationModel).c_str(), 3, kNeededBy);
    hmmData.reset(HmmData::Create((G + kVocalizationTransitions).c_str(),
                                  (G + kVocalizationEmissions).c_str()));
    classifier->initialize((G + kClassifierConfiguration).c_str());
  } catch (const TranslatorStartupException& e) {
    throw QD_KYT_FileNotFoundException(e.message);
  }

  std::unique_ptr<hmm::HMM> transliteration =
      LoadHmm(R + kTransliterationModel, R + kHmmDataDirectory);
  std::unique_ptr<hmm::HMM> location = LoadHmm(R + kLocationModel, R + kHmmDataDirectory);

  // Everything loaded: the members take it over.
  variantGenerator = std::move(generator);
  personAnalyzer = std::move(person);
  nonPersonAnalyzer = std::move(nonPerson);
  lookupDictionary = std::move(lookup);
  george = ReadingText(u"George");
  georges = ReadingText(u"Georges");
  rankDictionary = std::move(rank);
  cleanerEvaluator = std::move(evaluator);
  cleanerMechanism = std::move(mechanism);
  cleanerCoordinator = std::move(coordinator);
  vocalizationLm = std::move(lm);
  vocalizationHmmData = std::move(hmmData);
  originClassifier = std::move(classifier);
  transliterationHmm = std::move(transliteration);
  locationHmm = std::move(location);
  vowelMarks.assign(std::begin(kVowelMarks), std::end(kVowelMarks));
  loads_.fetch_add(1, std::memory_order_relaxed);
  initialized.store(true, std::memory_order_release);
}

void ARSingleton::Finalize() {
  // The registry calls this only when no translator is left; the mutex
  // keeps a direct caller from racing a load all the same.
  QD_UTIL::WithMutex lock(mutex);
  transliterationHmm.reset();
  locationHmm.reset();
  // The coordinator and the evaluator point into the person analyzer and
  // the mechanism: they go first.
  cleanerCoordinator.reset();
  cleanerEvaluator.reset();
  cleanerMechanism.reset();
  personAnalyzer.reset();
  nonPersonAnalyzer.reset();
  variantGenerator.reset();
  vocalizationLm.reset();
  vocalizationHmmData.reset();
  rankDictionary.reset();
  originClassifier.reset();
  initialized.store(false, std::memory_order_release);
}

namespace {
// The instance exists, and is registered, before any environment opens.
[[maybe_unused]] const ARSingleton* const kARSingleton = ARSingleton::GetTheSingleton();
} // namespace

} // namespace internal
} // namespace kyt
} // namespace qd
