#include "korean/hang_singleton.h"

#include <string>

#include "framework/data_file_role.h"
#include "qd_error_string.h"
#include "qd_kyt_exceptions.h"
#include "qd_language_names.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const size_t kRecordSize = sizeof(QD_Dictionary::WordInfo); // 40
const size_t kValueSize = 2;

// Who needs the two dictionaries, for the messages about their files.
const char kNeededBy[] = "the Korean name translators";

std::string errorText(int code) {
  QD_ErrorString error;
  error.SetFromResultCode(code);
  return reinterpret_cast<const char*>(error.Get());
}

// Made at library load, so that it is registered before any environment.
const HangSingleton* const loadTimeInstance = HangSingleton::GetTheSingleton();

} // namespace

HangSingleton* HangSingleton::GetTheSingleton() {
  static HangSingleton* const instance = new HangSingleton(); // lives for the process
  return instance;
}

void HangSingleton::Finalize() {
  surnames_.reset();
  origins_.reset();
  initialized_.store(false);
}

void HangSingleton::FullyInitialize() {
  if (initialized_.load(std::memory_order_acquire)) return;
  QD_UTIL::WithMutex lock(mutex_);
  if (initialized_.load(std::memory_order_relaxed)) return;
  language_ = QD_LANGUAGE_KOREAN;
  // The paths are appended to the root as given, without a separator.
  const std::string surnamePath = root_ + "/vxpnc/data/kyt/ref/segmentation/ko/Hang_" +
                                  QD_ISO639_1FromLanguageID(language_) + "_surnames_" + "LE" +
                                  ".bin";
  QD_Rook7Dictionary* opened = nullptr;
  int code =
      QD_Rook7Dictionary::Create(surnamePath.c_str(), kRecordSize, kValueSize, opened, "main");
  if (code != 1) {
    const std::string message =
        "Didn't find expected surname dictionary at " + surnamePath + " for (Hang, " +
        QD_LanguageNameFromLanguageID(language_) + "). " + "Error: " + errorText(code) +
        DataFileRole("the Korean surnames, that split a name into surname and given name",
                     kNeededBy);
    throw EnvironmentInitializationException(message.c_str());
  }
  // Held here until both are open: a failure of the second closes the
  // first, so a later attempt does not open it a second time over it.
  Dictionary surnames(opened);
  opened = nullptr;
  const std::string originPath = root_ + "/vxpnc/data/kyt/ref/latn_kor/kor_origin_" + "LE" + ".bin";
  code = QD_Rook7Dictionary::Create(originPath.c_str(), kRecordSize, kValueSize, opened, "main");
  if (code != 1) {
    const std::string message =
        "Didn't find expected Korean dictionary at " + originPath + errorText(code) +
        DataFileRole("the words of Korean origin, that tell native names from foreign ones",
                     kNeededBy);
    throw EnvironmentInitializationException(message.c_str());
  }
  surnames_ = std::move(surnames);
  origins_.reset(opened);
  ++loads_;
  initialized_.store(true, std::memory_order_release);
}

int HangSingleton::GetLengthOfLongestSurnamePrefix(const qd_ustring& name, unsigned) {
  FullyInitialize();
  const unsigned length = static_cast<unsigned>(qd_us_char_traits::length(name.c_str()));
  if (length == 0) return -1;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!surnames_->FindLongest(name.c_str(), length, nullptr, &info, count, nullptr) || count == 0) {
    return -1;
  }
  return static_cast<int>(info.length);
}

bool HangSingleton::isTokenFromDict(const qd_ustring& token) {
  FullyInitialize();
  if (token.empty()) return false;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  return origins_->FindExact(token.data(), static_cast<unsigned>(token.size()), nullptr, &info,
                             count, nullptr) &&
         count > 0;
}

} // namespace internal
} // namespace kyt
} // namespace qd
