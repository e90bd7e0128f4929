// Loading follows a fixed order: the three analyzer coordinators, the
// converter coordinator, the location and general models, then the
// surname, person token and organisation token dictionaries. Each resource
// is built only while it is missing, so a call that fails half-way keeps
// what it built and the next call continues from the missing one: a retry
// never builds or opens anything twice, and nothing is left unowned.
#include "name_translators/zh_singleton.h"

#include <string>

#include "qd_kyt_exceptions.h"
#include "qd_q7q_option_set.h"
#include "qd_wux_option_set.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Every path here is a tail that Path() appends to root_ by plain concatenation, with no separator
// added, which is why each begins with a slash: root "/opt/x" gives
// "/opt/x/vxp/wux/dicts/zh_stop.utf8".
const char kStopwords[] = "/vxp/wux/dicts/zh_stop.utf8";
const char kLexicon[] = "/vxp/wux/dicts/zh_lex_LE.bin";
const char kReadings[] = "/vxp/wux/dicts/zh_reading_LE.bin";
// Used twice: as the token list of the person coordinator, and opened again as a dictionary for
// the exact lookups of isTokenFromDict.
const char kPersonTokens[] = "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_PER_tokens_LE.bin";
const char kOrganizationTokens[] =
    "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_ORG_tokens_LE.bin";
const char kSimplifiedMapping[] = "/vxp/q7q/dicts/SCTTCmpt_LE.bin";
const char kTraditionalMapping[] = "/vxp/q7q/dicts/TCTSCmpt_LE.bin";
const char kModelDirectory[] = "/vxpnc/data/kyt/ref/zho_eng/";
const char kLocationModel[] = "/vxpnc/data/kyt/ref/zho_eng/qd_zho_eng_LOC_model.txt";
const char kGeneralModel[] = "/vxpnc/data/kyt/ref/zho_eng/qd_zho_eng_model.txt";
const char kSurnames[] = "/vxpnc/data/kyt/ref/segmentation/zho/Hani_zho_surnames_LE.bin";

const size_t kRecordSize = sizeof(QD_Dictionary::WordInfo); // 40
// Must stay in step with GetSurnameFromDict, which reads the stored values as unsigned short.
const size_t kSurnameUnitSize = 2;                          // UTF-16 readings
const size_t kTokenUnitSize = 4;

const char kDictionariesMessage[] = "Internal error: problems with Chinese dictionaries.";

// Made at library load, so that it is registered before any environment.
const ZHSingleton* const loadTimeInstance = ZHSingleton::GetTheSingleton();

} // namespace

ZHSingleton* ZHSingleton::GetTheSingleton() {
  static ZHSingleton* const instance = new ZHSingleton(); // lives for the process
  return instance;
}

// Clearing loaded_ makes the next FullyInitialize load everything again, since every target is
// null by then. root_ and the counters are kept, so counts() gives totals over all load cycles:
// two clean loads report 8 coordinators.
void ZHSingleton::Finalize() {
  general_.reset();
  person_.reset();
  organization_.reset();
  converter_.reset();
  surnames_.reset();
  personTokens_.reset();
  organizationTokens_.reset();
  generalModel_.reset();
  locationModel_.reset();
  loaded_.store(false);
}

// The acquire load pairs with the release store at the end, so a thread that sees true also sees
// the pointers written before it. The second check catches a thread that waited while another one
// loaded; the mutex already orders that read, so relaxed is enough. If LoadLocked throws, the
// store is skipped and the next call tries again.
void ZHSingleton::FullyInitialize() {
  if (loaded_.load(std::memory_order_acquire)) return;
  QD_UTIL::WithMutex lock(mutex_);
  if (loaded_.load(std::memory_order_relaxed)) return;
  LoadLocked();
  loaded_.store(true, std::memory_order_release);
}

// Call with mutex_ held: the targets are tested and filled here with no other protection.
void ZHSingleton::LoadLocked() {
  const std::string stopwords = Path(kStopwords);
  const std::string lexicon = Path(kLexicon);
  const std::string readings = Path(kReadings);

  // The person and organisation coordinators read their token list before
  // the lexicon, so that a name token wins over a general word.
  auto build = [&](std::unique_ptr<QD_WUX_Coordinator>& target, const char* tokens,
                   const char* failure) {
    if (target) return;
    QD_WUX_OptionSet options;
    options.SetStopwordsPath(stopwords.c_str());
    // The general coordinator passes null and so works from the lexicon alone.
    if (tokens) {
      options.SetDictionaryPath(Path(tokens).c_str());
      options.GetInstanceOptions().FavorUserDictionary = false;
    }
    options.SetDictionaryPath(lexicon.c_str());
    options.SetReadingDictionaryPath(readings.c_str());
    if (!options.IsValid()) throw EnvironmentInitializationException(kDictionariesMessage);
    auto coordinator = std::make_unique<QD_WUX_Coordinator>(options);
    // Counted before the validity check, so a rejected coordinator counts too: one failed general
    // build followed by a clean retry ends at 5, not 4.
    ++coordinatorsBuilt_;
    if (!coordinator->IsValid()) throw EnvironmentInitializationException(failure);
    // Assigned only after the check, so a non-null target is a valid coordinator; the early return
    // above relies on that.
    target = std::move(coordinator);
  };
  build(general_, nullptr,
        "Internal error: problems with WUX Coordinator initialization (missing dictionaries?).");
  build(person_, kPersonTokens,
        "Internal error: problems with person WUX Coordinator initialization (missing "
        "dictionaries?).");
  build(organization_, kOrganizationTokens,
        "Internal error: problems with organization WUX Coordinator initialization (missing "
        "dictionaries?).");

  if (!converter_) {
    QD_Q7Q_OptionSet options;
    options.SetSegmentationDictionary(lexicon.c_str());
    options.SetSimplifiedConversionDictionary(Path(kSimplifiedMapping).c_str());
    options.SetTraditionalConversionDictionary(Path(kTraditionalMapping).c_str());
    options.SetScriptOptions(QD_Q7Q_LOCALE_TW, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_LOCALE_CN,
                             QD_Q7Q_SCRIPT_SC);
    options.SetConversionLevel(QD_Q7Q_LEVEL_CODEPOINT);
    if (!options.IsValid())
      throw EnvironmentInitializationException("Internal error: problems with Q7Q dictionaries.");
    auto coordinator = std::make_unique<QD_Q7Q_Coordinator>(options);
    ++coordinatorsBuilt_;
    if (!coordinator->IsValid()) {
      throw EnvironmentInitializationException(
          "Internal error: problems with Q7Q Coordinator initialization (missing dictionaries?).");
    }
    converter_ = std::move(coordinator);
  }

  const std::string directory = Path(kModelDirectory);
  auto loadModel = [&](std::unique_ptr<hmm::HMM>& target, const char* description) {
    if (target) return;
    try {
      auto model = std::make_unique<hmm::HMM>(Path(description).c_str(), directory.c_str(),
                                              "the Chinese name translators");
      // Runs while the model is still local: if it throws, the model is freed, the target stays
      // null and modelsLoaded_ does not rise.
      model->loadNamelists();
      target = std::move(model);
      ++modelsLoaded_;
    } catch (const HMMException& e) {
      // Turns the model library's exception into the type that callers of FullyInitialize are told
      // to expect.
      throw QD_KYT_FileNotFoundException(e.what());
    }
  };
  loadModel(locationModel_, kLocationModel);
  loadModel(generalModel_, kGeneralModel);

  auto open = [&](Dictionary& target, const char* tail, size_t unitSize) {
    if (target) return;
    const std::string path = Path(tail);
    QD_Rook7Dictionary* opened = nullptr;
    if (QD_Rook7Dictionary::Create(path.c_str(), kRecordSize, unitSize, opened, "main") != 1) {
      // No smart pointer owns the dictionary yet, so whatever Create left in opened is released by
      // hand before the throw.
      QD_Rook7Dictionary::Destroy(opened);
      throw QD_KYT_FileNotFoundException(path.c_str());
    }
    target.reset(opened);
    ++dictionariesOpened_;
  };
  open(surnames_, kSurnames, kSurnameUnitSize);
  open(personTokens_, kPersonTokens, kTokenUnitSize);
  open(organizationTokens_, kOrganizationTokens, kTokenUnitSize);
}

// Loads on demand, so even an empty text can raise the loading exceptions. A failed lookup and a
// text without a surname both give an empty list.
std::vector<std::pair<size_t, qd_ustring>> ZHSingleton::GetSurnameFromDict(const qd_ustring& text) {
  FullyInitialize();
  std::vector<std::pair<size_t, qd_ustring>> surnames;
  if (text.empty()) return surnames;
  QD_Dictionary::WordInfo matches[2] = {};
  unsigned count = 2;
  if (!surnames_->FindAllMatches(text.data(), static_cast<unsigned>(text.size()), nullptr, matches,
                                 count, nullptr)) {
    return surnames;
  }
  // The second bound keeps the loop inside matches even if the lookup reports more than two.
  for (unsigned i = 0; i < count && i < 2; ++i) {
    // The value is read as a zero-terminated UTF-16 string. A surname without one is still
    // returned, with its length and an empty reading.
    const auto* reading = static_cast<const unsigned short*>(matches[i].value);
    surnames.emplace_back(matches[i].length, reading ? qd_ustring(reading) : qd_ustring());
  }
  return surnames;
}

bool ZHSingleton::isTokenFromDict(const qd_ustring& token) {
  FullyInitialize();
  if (token.empty()) return false;
  // Counts hits and misses alike, but not empty tokens, which have already returned.
  ++tokenLookups_;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  return personTokens_->FindExact(token.data(), static_cast<unsigned>(token.size()), nullptr, &info,
                                  count, nullptr) &&
         count > 0;
}

// Takes no lock and reads each counter separately, so a call during a load can see a partial
// state, such as 4 coordinators and 1 model.
ZHSingleton::Counts ZHSingleton::counts() const {
  Counts c;
  c.coordinators = coordinatorsBuilt_.load();
  c.models = modelsLoaded_.load();
  c.dictionaries = dictionariesOpened_.load();
  c.tokenLookups = tokenLookups_.load();
  return c;
}

} // namespace internal
} // namespace kyt
} // namespace qd
