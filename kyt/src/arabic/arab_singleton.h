// The Arabic-script service of the translator library for Arabic, Pushto,
// Persian, Urdu, Dari and Western Farsi: it vocalises names word by word
// from per-language dictionaries (or a character n-gram model), answers
// extra-information lookups, lists the Latin spellings of a name through
// the name matcher's variant generators, and offers small text operations.
// Dictionaries, models and generators load on first use below the root
// directory that the registry hands over, and are freed when the last
// environment goes.
#ifndef KYT_ARABIC_ARAB_SINGLETON_H
#define KYT_ARABIC_ARAB_SINGLETON_H

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/registered_singleton.h"
#include "qd_language_names.h"
#include "qd_nm_variant_generator.h"
#include "qd_thread.h"
#include "qd_ustring.h"

class QD_Rook7Dictionary;

namespace qd {
namespace kyt {
namespace internal {

class NgramLM;

// One vocalised candidate of a name: its text and the (start, end) offsets,
// in units of the text, of the words that no dictionary vocalised (left as
// written or vocalised by the model), in word order.
struct ImprovedResult {
  qd_ustring text;
  std::vector<size_t> offsets;
};

// Receives generated spellings and appends each to a list it does not own.
class KYTVarProducer : public QDNM::VariantProducer {
 public:
  explicit KYTVarProducer(std::vector<qd_ustring>& out) : out_(&out) {}
  void Produce(const unsigned short* text, int length) override;

 private:
  std::vector<qd_ustring>* out_;
};

class ArabSingleton : public RegisteredSingleton {
 public:
  // A language's opened dictionaries of one kind.
  typedef std::map<QD_LanguageID_enum, QD_Rook7Dictionary*> DictTable;

  static ArabSingleton* GetTheSingleton();
  ~ArabSingleton() override;

  void Initialize(const std::string& root) override;
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Makes the Pushto, Persian and Urdu variant generators, once.
  void FullyInitialize();

  // Appends vocalised candidates of the name, at most maxResults of them;
  // nothing when no word of it has a dictionary (or, with infer, a model)
  // vocalisation.
  void DiacritizeName(QD_LanguageID_enum language, const qd_ustring& name, unsigned entityType,
                      unsigned maxResults, std::vector<ImprovedResult>& results, bool infer);
  void GetDiacritizationFromDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                       unsigned entityType, unsigned maxResults,
                                       std::vector<qd_ustring>& forms);
  qd_ustring InferDiacritization(QD_LanguageID_enum language, const qd_ustring& word);
  // The language's model (null for a language without one) and a copy of
  // the characters it may insert; loads the model on first use.
  const NgramLM* LoadDiacritizationLM(QD_LanguageID_enum language,
                                      std::vector<unsigned short>& insertions);
  void GetArDiacritization(const qd_ustring& word, unsigned entityType, unsigned maxResults,
                           std::vector<qd_ustring>& forms);

  QD_Rook7Dictionary* GetDiacritizationDictionary(QD_LanguageID_enum language);
  QD_Rook7Dictionary* GetExtraInfoDictionary(QD_LanguageID_enum language);
  QD_Rook7Dictionary* GetConsonantClusterDictionary(QD_LanguageID_enum language);

  // The values whose characters include the word's in order; all values
  // when none does.
  void LookupInDiacritizationDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                        unsigned maxResults, std::vector<qd_ustring>& values);
  void LookupInExtraInfoDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                   std::vector<qd_ustring>& values);
  void LookupInConsonantClusterDictionary(QD_LanguageID_enum language, const qd_ustring& word,
                                          std::vector<qd_ustring>& values);
  // Appends the strings stored under the word, the key first stripped of
  // the marks the language's dictionaries leave out.
  static void GetValuesForKey(const QD_Rook7Dictionary* dictionary, int language,
                              const qd_ustring& word, std::vector<qd_ustring>& values);
  // Opens one dictionary file; EnvironmentInitializationException when
  // it cannot be opened, its message ended by role (what the file holds
  // and who needs it).
  static QD_Rook7Dictionary* GetRook7Dictionary(const std::string& path,
                                                const std::string& role = std::string());
  static void clearDictTable(DictTable& table);

  // Appends the Latin spellings of the name (decomposed); the name itself
  // when the language has no generator or the generator gives none.
  void GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                        std::vector<qd_ustring>& variants);

  // Without tanwin, the short vowels, shadda, sukun, U+0659 and
  // superscript alef.
  static qd_ustring stripVowels(const qd_ustring& text);
  // The Persian letter forms: teh marbuta to heh, kaf to keheh, alef maksura
  // and yeh to Farsi yeh; tatweel removed.
  static qd_ustring normalizeArabicCharsToFarsi(const qd_ustring& text);
  // Some token other than the last is longer than two units and ends in
  // kasra (the ezafe of Persian names).
  static bool containEzafe(const std::vector<qd_ustring>& tokens);
  // From each token's end: fatha and damma go, kasra goes on the last token
  // and stops the scan on the others, other marks U+064B..U+065E and
  // superscript alef stay and are passed over, anything else stops.
  static void removeTrailingVowelMarksFromAllEntries(std::vector<qd_ustring>& tokens);

  // How many dictionary files were opened since the process started (for
  // diagnostics and tests).
  unsigned dictionaryOpens() const { return opens_.load(); }

 private:
  // One of the four model languages: Persian (shared by Western Farsi),
  // Dari, Pushto and Urdu.
  struct Model {
    std::unique_ptr<NgramLM> lm;
    std::vector<unsigned short> insertions;
  };

  ArabSingleton();
  // holds: what the dictionary holds, for the message when it is missing.
  QD_Rook7Dictionary* OpenDictionary(DictTable& table, QD_UTIL::Mutex& mutex,
                                     QD_LanguageID_enum language, const char* suffix,
                                     const char* holds);
  // "the <language> name translators from Arabic script": who needs the
  // language's files.
  static std::string NeededBy(QD_LanguageID_enum language);
  // " (the <language> <holds>, needed by ...)", for the messages about the
  // language's dictionaries.
  static std::string FileRole(QD_LanguageID_enum language, const char* holds);
  // The ISO 639-3 code whose files serve the language (Persian reads those
  // of Western Farsi); null for an invalid language.
  static const char* VocCode(QD_LanguageID_enum language);
  // root/vxpnc/data/kyt/ref/voc/Arab_<code>/Arab_<code><suffix>, the place
  // of every dictionary and model.
  std::string VocPath(const char* code, const char* suffix) const;

  DictTable diacritization_;
  QD_UTIL::Mutex diacritizationMutex_; // also guards the models
  DictTable extraInfo_;
  QD_UTIL::Mutex extraInfoMutex_;
  DictTable consonantCluster_;
  QD_UTIL::Mutex consonantClusterMutex_;
  std::map<QD_LanguageID_enum, std::unique_ptr<QDNM::VariantGenerator>> generators_;
  std::string root_;
  Model persian_, dari_, pushto_, urdu_;
  std::vector<unsigned short> baseInsertions_;
  bool fullyInitialized_ = false;
  QD_UTIL::Mutex setupMutex_;
  std::atomic<unsigned> opens_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
