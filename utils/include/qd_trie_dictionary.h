// Read-only dictionary over a trie dictionary file ("TrE4", and the older
// "TrE2" and "TrE3" layouts). The index is a tree of levels, one per key
// position, whose letter words are scrambled with the file's own cipher;
// every hit points at the word's data record inside the mapped file.
#ifndef QD_TRIE_DICTIONARY_H
#define QD_TRIE_DICTIONARY_H

#include "qd_dictionary.h"
#include "qd_utils_export.h"

class QD_ZonePtr;
class x_QD_TrieImplementation;

class QD_UTILS_EXPORT QD_TrieDictionary : public QD_Dictionary {
 public:
  // Why a file was refused (thrown while opening; Create turns them into -1).
  class QD_UTILS_EXPORT InvalidHeaderException {};
  class QD_UTILS_EXPORT BadHeaderSizeException : public InvalidHeaderException {};
  class QD_UTILS_EXPORT BadHeaderMagickException : public InvalidHeaderException {};
  class QD_UTILS_EXPORT BadUniBOMException : public InvalidHeaderException {};
  class QD_UTILS_EXPORT BadHeaderFlagsException : public InvalidHeaderException {};
  class QD_UTILS_EXPORT InvalidTOCException {};

  // Opens with format 0 and without page locking: result 1 and the
  // dictionary, or result -1 and null on any failure.
  static QD_TrieDictionary* Create(const char* path, int& result);
  // True when the file's first bytes (more than 16 of them) carry the magic
  // of a trie dictionary.
  static bool Sniff(const char* path);

  ~QD_TrieDictionary() override;
  QD_TrieDictionary(const QD_TrieDictionary&) = delete;
  QD_TrieDictionary& operator=(const QD_TrieDictionary&) = delete;

  // Units in the options' input filter are skipped without consuming a
  // level; filtered units inside a match count in its length.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // The file's 120-byte notice (zeros before version 4).
  void GetCopyright(char* out) const override;
  // The file's 4-byte type word.
  void GetType(char* out) const override;

  // Asked while opening whether the file's type word suits this kind of
  // dictionary; the base accepts every type. Opening happens in the
  // constructor, so the version of the class being constructed answers.
  virtual bool ValidateVersion(unsigned type) const;

 protected:
  // Opens and checks the file; throws the exceptions above, or
  // QD_FileNotFoundException when the file cannot be mapped.
  QD_TrieDictionary(const char* path, WordInfo::Format format, bool lock);

  // Fills length, format and value (the record's address in the file).
  void StoreLemmaData(const QD_ZonePtr& data, unsigned length, WordInfo& info) const;

 private:
  x_QD_TrieImplementation* impl_;
  WordInfo::Format format_;
};

#endif
