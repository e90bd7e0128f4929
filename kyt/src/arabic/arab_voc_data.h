// What the Arabic-script service loads, per language, below
// root/vxpnc/data/kyt/ref/voc/: the dictionaries of vowelled word forms, of
// vowelled consonant clusters and of the prefixes and suffixes that join a
// word, and the character n-gram models that vocalise what the dictionaries
// lack. Each file opens on first use under the lock of its kind and stays
// open, owned here, until Release.
#ifndef KYT_ARABIC_ARAB_VOC_DATA_H
#define KYT_ARABIC_ARAB_VOC_DATA_H

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qd_language_names.h"
#include "qd_thread.h"
#include "qd_ustring.h"

class QD_Rook7Dictionary;

namespace qd {
namespace kyt {
namespace internal {

class NgramLM;

class ArabVocData {
 public:
  struct Rook7Closer {
    void operator()(QD_Rook7Dictionary* dictionary) const;
  };
  using Rook7Ptr = std::unique_ptr<QD_Rook7Dictionary, Rook7Closer>;
  // A language's opened dictionaries of one kind.
  typedef std::map<QD_LanguageID_enum, Rook7Ptr> DictTable;

  ArabVocData(const ArabVocData&) = delete;
  ArabVocData& operator=(const ArabVocData&) = delete;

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
  static Rook7Ptr GetRook7Dictionary(const std::string& path,
                                     const std::string& role = std::string());
  static void clearDictTable(DictTable& table);

  // The language's model (null for a language without one) and a copy of
  // the characters it may insert; loads the model on first use.
  const NgramLM* LoadDiacritizationLM(QD_LanguageID_enum language,
                                      std::vector<unsigned short>& insertions);

  // How many dictionary files were opened since the process started (for
  // diagnostics and tests).
  unsigned dictionaryOpens() const { return opens_.load(); }

 protected:
  ArabVocData();
  ~ArabVocData();

  // Records the root the files lie below, and the marks every model may
  // insert.
  void SetRoot(const std::string& root);
  // Closes every dictionary and model; the next request opens it again.
  void Release();

 private:
  // One of the four model languages: Persian (shared by Western Farsi),
  // Dari, Pushto and Urdu.
  struct Model {
    std::unique_ptr<NgramLM> lm;
    std::vector<unsigned short> insertions;
  };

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
  std::string root_;
  Model persian_, dari_, pushto_, urdu_;
  std::vector<unsigned short> baseInsertions_;
  std::atomic<unsigned> opens_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
