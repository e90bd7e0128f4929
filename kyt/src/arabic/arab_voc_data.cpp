// What the Arabic-script service loads: where each dictionary and model
// lies, opening it once, and reading the strings a dictionary stores under
// a word.
#include "arabic/arab_voc_data.h"

#include <cstring>
#include <utility>

#include "framework/data_file_role.h"
#include "lm/ngram_lm.h"
#include "qd_error_string.h"
#include "qd_kyt_exceptions.h"
#include "qd_language_names.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

bool InRange(unsigned short unit, unsigned short low, unsigned short high) {
  return unit >= low && unit <= high;
}

// The key as the language's dictionaries store it: Pushto and Dari keep no
// vowel marks; Persian keeps madda and hamza above only on the letters that
// carry them in its spelling.
qd_ustring NormalizeKey(int language, const qd_ustring& word) {
  const bool pashtoDari = language == QD_LANGUAGE_PUSHTO || language == QD_LANGUAGE_DARI;
  const bool persian = language == QD_LANGUAGE_PERSIAN || language == QD_LANGUAGE_WESTERN_FARSI;
  // Any other language value uses the word unchanged as its key, marks included.
  if (!pashtoDari && !persian) return word;
  qd_ustring key;
  key.reserve(word.size());
  for (unsigned short unit : word) {
    if (InRange(unit, 0x064B, 0x0652) || unit == 0x0670) continue;
    if (pashtoDari) {
      if (InRange(unit, 0x0656, 0x065E)) continue;
    } else {
      if (InRange(unit, 0x0655, 0x065E)) continue;
      // This looks at the key built so far, not at the word, so a dropped mark does not hide the
      // letter before it: alef, fatha, madda gives alef, madda. At the start of the word last is
      // 0, and a leading madda or hamza above is dropped.
      const unsigned short last = key.empty() ? 0 : key.back();
      if (unit == 0x0653 && last != 0x0627) continue;
      if (unit == 0x0654 && last != 0x0627 && last != 0x06CC && last != 0x0648) continue;
    }
    key += unit;
  }
  return key;
}

// Copies the bytes because the address inside the image need not be aligned for a two-byte read.
// The unit is taken in the machine's own byte order.
unsigned short ReadUnit(const unsigned char* at) {
  unsigned short unit;
  std::memcpy(&unit, at, sizeof unit);
  return unit;
}

} // namespace

// Called by Rook7Ptr for a non-null pointer only. The dictionary goes back through its class's own
// Destroy, not through delete.
void ArabVocData::Rook7Closer::operator()(QD_Rook7Dictionary* dictionary) const {
  QD_Rook7Dictionary::Destroy(dictionary);
}

ArabVocData::ArabVocData() = default;

// Defined here, where NgramLM is a complete type; the header only declares it, and the unique_ptr
// in Model could not delete it there.
ArabVocData::~ArabVocData() = default;

// Opens nothing, but must run before the first request: VocPath builds on root_, and a model
// copies baseInsertions_ when it loads. Files already open are not affected by a new root.
void ArabVocData::SetRoot(const std::string& root) {
  root_ = root;
  baseInsertions_ = {0x064E, 0x064F, 0x0650, 0x0651, 0x0652, 0x0670};
}

// After this, pointers handed out earlier by the Get methods or LoadDiacritizationLM are dangling.
// The root, the base marks and the count of opens stay, so a later request can load again.
void ArabVocData::Release() {
  clearDictTable(diacritization_);
  clearDictTable(extraInfo_);
  clearDictTable(consonantCluster_);
  for (Model* model : {&persian_, &dari_, &pushto_, &urdu_}) {
    model->lm.reset();
    model->insertions.clear();
  }
}

void ArabVocData::clearDictTable(DictTable& table) { table.clear(); }

ArabVocData::Rook7Ptr ArabVocData::GetRook7Dictionary(const std::string& path,
                                                      const std::string& role) {
  QD_Rook7Dictionary* created = nullptr;
  const int result = QD_Rook7Dictionary::Create(path.c_str(), 40, 2, created, "main");
  // Takes ownership before the result is checked, so that whatever Create handed over is also
  // released when the exception is thrown.
  Rook7Ptr dictionary(created);
  if (result != 1 || !dictionary) {
    QD_ErrorString error;
    error.SetFromResultCode(result);
    const std::string message = "Didn't find expected dictionary at " + path +
                                ". Error: " + reinterpret_cast<const char*>(error.Get()) + role;
    throw EnvironmentInitializationException(message.c_str());
  }
  return dictionary;
}

// Persian and Western Farsi share files but not table entries: the tables are keyed by the
// language asked for, so using both opens the same file twice and counts two opens.
const char* ArabVocData::VocCode(QD_LanguageID_enum language) {
  return QD_ISO639_3FromLanguageID(language == QD_LANGUAGE_PERSIAN ? QD_LANGUAGE_WESTERN_FARSI
                                                                   : language);
}

// For example, code "pes" with suffix "_voc_model" gives root_ followed by
// /vxpnc/data/kyt/ref/voc/Arab_pes/Arab_pes_voc_model.
std::string ArabVocData::VocPath(const char* code, const char* suffix) const {
  const std::string folder = std::string("Arab_") + code;
  return root_ + "/vxpnc/data/kyt/ref/voc/" + folder + "/" + folder + suffix;
}

namespace {

std::string LanguageName(QD_LanguageID_enum language) {
  const char* name = QD_LanguageNameFromLanguageID(language);
  // A std::string must not be built from a null pointer, so a language without a name gets a
  // general word in the message.
  return name ? name : "Arabic-script";
}

} // namespace

std::string ArabVocData::NeededBy(QD_LanguageID_enum language) {
  return "the " + LanguageName(language) + " name translators from Arabic script";
}

std::string ArabVocData::FileRole(QD_LanguageID_enum language, const char* holds) {
  return DataFileRole("the " + LanguageName(language) + " " + holds, NeededBy(language).c_str());
}

QD_Rook7Dictionary* ArabVocData::OpenDictionary(DictTable& table, QD_UTIL::Mutex& mutex,
                                                QD_LanguageID_enum language, const char* suffix,
                                                const char* holds) {
  // Held from the search through the open to the insertion, so two threads asking for the same
  // language open its file once. Each kind of dictionary has its own mutex, so a slow open of one
  // kind does not hold up the others.
  QD_UTIL::WithMutex lock(mutex);
  auto found = table.find(language);
  if (found != table.end()) return found->second.get();
  const char* code = VocCode(language);
  if (!code) return nullptr; // no such language: no dictionary
  const std::string path = VocPath(code, suffix);
  // A failed open stores nothing, so the next request tries again.
  Rook7Ptr dictionary = GetRook7Dictionary(path, FileRole(language, holds));
  // Atomic because the three kinds of dictionary count their opens here under different mutexes.
  ++opens_;
  // Taken before the move empties the unique_ptr. The table stays the owner; callers must not
  // destroy what they get.
  QD_Rook7Dictionary* opened = dictionary.get();
  table[language] = std::move(dictionary);
  return opened;
}

QD_Rook7Dictionary* ArabVocData::GetDiacritizationDictionary(QD_LanguageID_enum language) {
  return OpenDictionary(diacritization_, diacritizationMutex_, language, "_voc_LE.bin",
                        "dictionary of vowelled word forms");
}

QD_Rook7Dictionary* ArabVocData::GetExtraInfoDictionary(QD_LanguageID_enum language) {
  return OpenDictionary(extraInfo_, extraInfoMutex_, language, "_extra_info_voc_LE.bin",
                        "dictionary of the prefixes and suffixes that join a word");
}

QD_Rook7Dictionary* ArabVocData::GetConsonantClusterDictionary(QD_LanguageID_enum language) {
  return OpenDictionary(consonantCluster_, consonantClusterMutex_, language,
                        "_consonant_cluster_voc_LE.bin",
                        "dictionary of vowelled forms of consonant clusters");
}

void ArabVocData::GetValuesForKey(const QD_Rook7Dictionary* dictionary, int language,
                                  const qd_ustring& word, std::vector<qd_ustring>& values) {
  if (!dictionary) return;
  const qd_ustring key = NormalizeKey(language, word);
  // A word made up only of dropped marks leaves nothing to look up.
  if (key.empty()) return;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!dictionary->FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                             nullptr) ||
      !info.value) {
    return;
  }
  // The value: a unit count n, then n units holding zero-terminated
  // strings. Nothing is read past the image, and a last string without its
  // zero unit is dropped.
  const auto* context = static_cast<const rook7_context*>(dictionary->GetInternalContext());
  // One past the last byte of the loaded image; each read below is held against it.
  const unsigned char* end = context->header + context->image_length;
  const unsigned char* at = static_cast<const unsigned char*>(info.value);
  // The value must start inside the image and leave room for the two bytes of its count.
  if (at < context->header || end - at < 2) return;
  size_t units = ReadUnit(at);
  at += 2;
  const size_t available = static_cast<size_t>(end - at) / 2;
  // A count larger than what is left is cut down: with a count of 10 and 8 bytes after it, 4 units
  // are read.
  if (units > available) units = available;
  qd_ustring current;
  // Units a, b, 0, c, 0 append "ab" and "c"; without the final zero only "ab" is appended. Two
  // zeros in a row append an empty string.
  for (size_t i = 0; i < units; ++i) {
    const unsigned short unit = ReadUnit(at + 2 * i);
    if (unit == 0) {
      values.push_back(current);
      current.clear();
    } else {
      current += unit;
    }
  }
}

void ArabVocData::LookupInDiacritizationDictionary(QD_LanguageID_enum language,
                                                   const qd_ustring& word, unsigned,
                                                   std::vector<qd_ustring>& values) {
  std::vector<qd_ustring> all;
  GetValuesForKey(GetDiacritizationDictionary(language), language, word, all);
  // Prefer the vocalisations that keep every mark the word already has.
  std::vector<qd_ustring> selected;
  // Walks the value once, moving on in the word at each match, so the word's units must appear in
  // the value in the same order, with other units allowed between them. For the word b, fatha, t,
  // the value b, fatha, t, kasra matches all three units, while b, kasra, t stops after the first
  // and is not selected.
  for (const qd_ustring& value : all) {
    size_t matched = 0;
    for (size_t i = 0; i < value.size() && matched < word.size(); ++i) {
      if (value[i] == word[matched]) ++matched;
    }
    if (matched == word.size()) selected.push_back(value);
  }
  // A word whose own marks contradict every stored form still gets those forms rather than
  // nothing.
  const std::vector<qd_ustring>& chosen = selected.empty() ? all : selected;
  values.insert(values.end(), chosen.begin(), chosen.end());
}

void ArabVocData::LookupInExtraInfoDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                              std::vector<qd_ustring>& values) {
  // Passing 0 makes the key the same way for every language; only the vowelled-form lookup adapts
  // its key to the language.
  GetValuesForKey(GetExtraInfoDictionary(language), 0, word, values);
}

void ArabVocData::LookupInConsonantClusterDictionary(QD_LanguageID_enum language,
                                                     const qd_ustring& word,
                                                     std::vector<qd_ustring>& values) {
  GetValuesForKey(GetConsonantClusterDictionary(language), 0, word, values);
}

// The switch picks the model's slot, file code and extra marks without touching shared state;
// loading and copying then happen under the lock. The returned model stays owned here and is valid
// until Release.
const NgramLM* ArabVocData::LoadDiacritizationLM(QD_LanguageID_enum language,
                                                 std::vector<unsigned short>& insertions) {
  Model* model = nullptr;
  const char* code = nullptr;
  std::vector<unsigned short> extra;
  switch (language) {
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_WESTERN_FARSI:
    model = &persian_;
    code = "pes";
    break;
  case QD_LANGUAGE_DARI:
    model = &dari_;
    code = "prs";
    extra = {0x064B, 0x064C, 0x064D};
    break;
  case QD_LANGUAGE_PUSHTO:
    model = &pushto_;
    code = "pus";
    extra = {0x064B, 0x064C, 0x064D, 0x0659};
    break;
  case QD_LANGUAGE_URDU:
    model = &urdu_;
    code = "urd";
    extra = {0x064B};
    break;
  // Cleared so that the caller does not go on with marks left from an earlier call.
  default: insertions.clear(); return nullptr;
  }
  QD_UTIL::WithMutex lock(diacritizationMutex_);
  if (!model->lm) {
    const std::string path = VocPath(code, "_voc_model");
    try {
      const std::string neededBy =
          NeededBy(language) + ", to vocalise the words of a name that its dictionaries lack";
      // If the constructor throws, lm stays null and the next request tries the load again.
      model->lm.reset(new NgramLM(path.c_str(), 3, neededBy.c_str()));
    } catch (const TranslatorStartupException& e) {
      // Callers see the file-not-found type, with the message of the startup error kept.
      throw QD_KYT_FileNotFoundException(e.message);
    }
    // Assigned, not appended, so loading again after Release does not repeat marks. Urdu ends with
    // seven marks, the six base ones and 0x064B; Persian has just the six.
    model->insertions = baseInsertions_;
    model->insertions.insert(model->insertions.end(), extra.begin(), extra.end());
  }
  // Copied while the lock is held, so the caller shares no vector with other threads.
  insertions = model->insertions;
  return model->lm.get();
}

} // namespace internal
} // namespace kyt
} // namespace qd
