// The Chinese analyzer's dictionaries: the factory that picks the kind from
// the path, the compact binary (Rook7) lexicon with Chinese value records,
// and the text lexicon. Every hit carries the fields of
// qd_chinese_word_info.h.
#ifndef QD_CHINESE_DICTIONARY_H
#define QD_CHINESE_DICTIONARY_H

#include "qd_chinese_word_info.h"
#include "qd_dictionary.h"
#include "qd_keyword_dictionary.h"
#include "qd_rook7_dictionary.h"
#include "qd_wsm_export.h"

#include <memory>

class QD_WSM_EXPORT QD_ChineseDictionary {
 public:
  // The path of the numeric pseudo-dictionary, which never touches the
  // file system.
  static const char* const kNumericPath; // "-::NUMERIC::-"

  // A new dictionary that the caller deletes: the pseudo-dictionary for
  // kNumericPath, a Rook7 lexicon when the file opens as one, else a text
  // lexicon. rc is 1, or -1 with null when the file is neither. The lock
  // flag has no effect.
  static QD_Dictionary* Create(const char* path, bool lock, int& rc);
};

class QD_WSM_EXPORT QD_ZhR7Dictionary : public QD_Dictionary {
 public:
  // The metadata pair that marks a Rook7 lexicon as a system dictionary; a
  // lexicon without exactly this text is a user dictionary.
  static const unsigned short kCopyrightKey[]; // u"copyright"
  static const unsigned short kSystemCopyright[];

  QD_ZhR7Dictionary(const char* path, bool lock);
  ~QD_ZhR7Dictionary() override;
  QD_ZhR7Dictionary(const QD_ZhR7Dictionary&) = delete;
  QD_ZhR7Dictionary& operator=(const QD_ZhR7Dictionary&) = delete;

  // The Rook7 lookups with the dictionary's own separators as input filter.
  // Every hit gets format 2, the user-dictionary flag of this dictionary and
  // a length that does not end on a separator; a hit whose value record
  // does not lie wholly inside the image is dropped (and logged on the
  // error channel).
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // True exactly for the data version 0x50502.
  bool ValidateVersion(unsigned version) const { return version == 0x50502; }
  // The result of opening the file: 1, or the Rook7 reader's error code.
  int GetCurErrorState() const { return creation_result_; }
  // True when the lexicon carries the system dictionaries' copyright text.
  bool CheckQuendalCopyright() const;
  bool IsUserDictionary() const { return user_dictionary_; }

 private:
  // Adjusts the hits of one lookup in place and returns how many remain.
  unsigned FinishHits(const unsigned short* text, WordInfo* info, unsigned count) const;

  bool user_dictionary_ = false;
  int creation_result_ = 0;
  QD_Rook7Dictionary* dictionary_ = nullptr;
  std::unique_ptr<QD_LookupOptions> options_;
};

class QD_WSM_EXPORT QD_ZhKeywordDictionary : public QD_KeywordDictionary {
 public:
  // Loads the text lexicon; throws QD_FileNotFoundException with the
  // system error number when it cannot be read.
  explicit QD_ZhKeywordDictionary(const char* path);
  ~QD_ZhKeywordDictionary() override;

  // The keyword lookups with the default separators as input filter; hits
  // carry the unknown record, format 2 and the user-dictionary flag.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

 protected:
  void SetLocalData(WordInfo& info) const override;

 private:
  std::unique_ptr<QD_LookupOptions> options_;
};

#endif
