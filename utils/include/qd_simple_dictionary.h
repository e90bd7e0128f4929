// The simple dictionary: a tab-separated text lexicon whose lines hold an
// ignored first field, a word and a part-of-speech name is built into a
// trie dictionary file, and QD_SimpleDictionary tells the part of speech
// of each hit. The lexicon side (GetLexicalDataSource) also feeds the
// builder's BuildDictionary overload that takes a lexicon path.
#ifndef QD_SIMPLE_DICTIONARY_H
#define QD_SIMPLE_DICTIONARY_H

#include "qd_fieldoffsets.h"
#include "qd_ldf.h"
#include "qd_trie_dict_builder.h"
#include "qd_trie_dictionary.h"
#include "qd_utils_export.h"

// One lexicon line.
class QD_UTILS_EXPORT QD_DictionaryTestLDE : public QD_LexicalDataEntry {
 public:
  QD_DictionaryTestLDE();
  ~QD_DictionaryTestLDE() override;

  // The second field (the word).
  void GetLemma(QD_Char16Buf& out) const override;
  // A 4-byte record holding the part-of-speech bit of the line.
  void* PersistData(const QD_Allocater& allocator, ByteOrder byteOrder) const override;
  // ORs the line's bit into the record, so a word listed with several parts
  // of speech collects all their bits.
  void PersistData(unsigned char* record, ByteOrder byteOrder) const override;

  // 1 "noun", 2 "verb", 4 "punctuation" (whole third field, exact case),
  // 8 anything else, a missing field too.
  unsigned EncodePOS() const;

  // The line buffer for the reader to fill.
  QD_Char16Buf Line() { return QD_Char16Buf(line_, QD_LexicalDataFile::kLineUnits); }
  void SetLength(unsigned length) { length_ = length; }

 private:
  const QD_FieldOffsets& Fields() const;

  unsigned short line_[QD_LexicalDataFile::kLineUnits];
  unsigned length_ = 0;
  mutable QD_FieldOffsets fields_;
  mutable bool split_ = false;
};

// The lines of a lexicon file.
class QD_UTILS_EXPORT QD_DictionaryTestLDS : public QD_LexicalDataSource {
 public:
  // Throws the lexicon reader's QD_FileSystemException.
  explicit QD_DictionaryTestLDS(const char* path) : file_(path) {}
  ~QD_DictionaryTestLDS() override;
  // The next data line, or null at the end. Reading errors of the lexicon
  // reader pass to the caller.
  QD_LexicalDataEntry* Next() const override;

 private:
  mutable QD_LexicalDataFile file_;
};

// A new source over the lexicon file; the caller deletes it. Throws when
// the file cannot be opened.
QD_UTILS_EXPORT QD_LexicalDataSource* GetLexicalDataSource(const char* path);

class QD_UTILS_EXPORT QD_SimpleDictionary : public QD_TrieDictionary {
 public:
  // The data record of a word: an OR of these.
  typedef unsigned POS_Bits;
  enum { POS_NOUN = 1, POS_VERB = 2, POS_PUNCTUATION = 4, POS_OTHER = 8 };
  enum { kFormat = 4 };

  // Builds the lexicon into a dictionary file (in the byte order last
  // chosen, the data zone starting at 5 MiB, the default notice and the
  // given 4-byte type word). False when anything fails: a missing or
  // malformed lexicon, lack of memory, an output that cannot be written.
  static bool Build(const char* lexiconPath, const char* outputPath, bool enciphered,
                    const char* type);
  // Opens a dictionary file: result 1 and the dictionary, or result -1 and
  // null on any failure.
  static QD_SimpleDictionary* Create(const char* path, int& result);
  // The part-of-speech bits of a hit.
  static POS_Bits GetPOS(const QD_Dictionary::WordInfo& info);

  ~QD_SimpleDictionary() override;

 protected:
  void ValidateHeaderFlags() {}

 private:
  explicit QD_SimpleDictionary(const char* path);
};

#endif
