// Adds vowel marks to the Arabic-script words of a name. Each run of Arabic
// letters is analysed, the analyses that suit a personal name are kept and
// the written vocalisation of the best one replaces the word; everything
// else in the text is copied as it stands.
//
//   std::unique_ptr<QD_ArabicNameVocalizer> v(QD_ArabicNameVocalizer::Create());
//   v->Initialize("/path/to/arabic/dictionaries");  // throws QD_ArabicVocalizerError
//   qd_ustring out;
//   bool any, all;
//   v->BestEffortVocalizeArabicName(text, length, out, any, all);
//
// One vocalizer serves one thread at a time.
#ifndef QD_ARABIC_NAME_VOCALIZER_H
#define QD_ARABIC_NAME_VOCALIZER_H

#include "qd_kyt_export.h"
#include "qd_ustring.h"

// What Initialize throws: the analyzer's result code and a message that
// begins "Unable to initialize Arabic Stemwork:\r\n". Thrown by value;
// every copy owns its message.
class QD_KYT_EXPORT QD_ArabicVocalizerError {
 public:
  // Keeps a copy of `text` (null is taken as empty).
  QD_ArabicVocalizerError(int code, const char* text);
  QD_ArabicVocalizerError(const QD_ArabicVocalizerError& other);
  QD_ArabicVocalizerError& operator=(const QD_ArabicVocalizerError& other);
  ~QD_ArabicVocalizerError();

  int code;
  char* message; // zero-terminated, owned
};

class QD_KYT_EXPORT QD_ArabicNameVocalizer {
 public:
  // A new vocalizer, not yet initialised; the caller deletes it.
  static QD_ArabicNameVocalizer* Create();
  virtual ~QD_ArabicNameVocalizer();

  // Opens the Arabic analyzer dictionaries of the directory. Does nothing
  // once it has succeeded; after a failure a later call tries again.
  virtual void Initialize(const char* dictionaryDirectory) = 0;
  // Appends the text to `out` with each Arabic word vocalised where it can
  // be. anyVocalized: some word was; allVocalized: no word failed (true for
  // a text without Arabic words). Needs an initialised vocalizer.
  virtual void BestEffortVocalizeArabicName(const unsigned short* text, unsigned int length,
                                            qd_ustring& out, bool& anyVocalized,
                                            bool& allVocalized) = 0;
};

#endif
