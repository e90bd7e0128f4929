// Builder of trie dictionary files ("TrE4", read by QD_TrieDictionary) from
// streams of lexical data entries (a word and its data). Words go into an
// in-memory tree of index levels and their data records into a growable
// zone; persisting writes the levels depth-first, each in the most compact
// of three encodings, with the letter words scrambled by a freshly keyed
// cipher (or left plain), then the header, table of contents, keys and
// both zones.
//
// Not thread-safe: the word byte order and the pool of index elements are
// process-wide. Build from one thread at a time.
#ifndef QD_TRIE_DICT_BUILDER_H
#define QD_TRIE_DICT_BUILDER_H

#include "qd_char16buf.h"
#include "qd_utils_export.h"
#include "qd_zone.h"

#include <cstdio>

class QD_Cipher;
class QD_IndexLevel;
struct BuilderTrieEntry;

// Where data records are allocated.
class QD_UTILS_EXPORT QD_Allocater {
 public:
  virtual ~QD_Allocater();
  // Heap memory (new char[size]).
  virtual void* Alloc(unsigned size) const;
};

// Allocates from a mutable zone; the address is valid until the next block.
class QD_UTILS_EXPORT QD_ZoneAllocater : public QD_Allocater {
 public:
  explicit QD_ZoneAllocater(QD_MutableZone* zone) : zone_(zone) {}
  ~QD_ZoneAllocater() override;
  // The block's current address, or null when the zone refuses.
  void* Alloc(unsigned size) const override;
  QD_ZonePtr ConvertPtrToZonePtr(const void* pointer) const;

 private:
  QD_MutableZone* zone_;
};

// One word with its data.
class QD_UTILS_EXPORT QD_LexicalDataEntry {
 public:
  typedef unsigned (*ByteOrder)(unsigned);

  virtual ~QD_LexicalDataEntry();
  // Copies the word into out (which has room for 1,024 units) and sets its
  // length.
  virtual void GetLemma(QD_Char16Buf& out) const = 0;
  // A new data record for the word's first occurrence; every 32-bit word of
  // it goes through byteOrder. Returns its address, or null on failure.
  virtual void* PersistData(const QD_Allocater& allocator, ByteOrder byteOrder) const = 0;
  // Merges this occurrence's data into the word's existing record.
  virtual void PersistData(unsigned char* record, ByteOrder byteOrder) const = 0;
};

// A stream of entries.
class QD_UTILS_EXPORT QD_LexicalDataSource {
 public:
  virtual ~QD_LexicalDataSource();
  // A new entry that the caller deletes, or null at the end.
  virtual QD_LexicalDataEntry* Next() const = 0;
};

class QD_UTILS_EXPORT QD_TrieDictionaryBuilder {
 public:
  // The order of the words written: 0 big-endian, 1 little-endian; any
  // other value keeps the current choice (at first the machine's own).
  // Readers accept only files in their own order.
  typedef int QD_Endianess;
  enum { kBigEndian = 0, kLittleEndian = 1, kKeepByteOrder = 2 };

  // notice: at most 120 characters, null for the default notice; type: four
  // bytes or null for zeros.
  QD_TrieDictionaryBuilder(QD_Endianess byteOrder, unsigned initialDataZoneSize, bool enciphered,
                           const char* notice, const char* type);
  ~QD_TrieDictionaryBuilder();
  QD_TrieDictionaryBuilder(const QD_TrieDictionaryBuilder&) = delete;
  QD_TrieDictionaryBuilder& operator=(const QD_TrieDictionaryBuilder&) = delete;

  // Reads every source up to the first null, then writes the file.
  void BuildDictionary(QD_LexicalDataSource* const* sources, const char* outputPath);
  // Reads a tab-separated lexicon of {ignored, word, part of speech} lines
  // (see QD_SimpleDictionary), then writes the file. Throws the lexicon
  // reader's exceptions.
  void BuildDictionary(const char* lexiconPath, const char* outputPath);

  // Adds every entry of the source.
  void ReallyBuildDictionary(const QD_LexicalDataSource& source);
  // Writes the file; the levels are consumed, so this is done once. Throws
  // QD_FileSystemException when the file cannot be created or written.
  void PersistDictionary(const char* outputPath);

  unsigned WordCount() const { return word_count_; }

 private:
  BuilderTrieEntry* IndexLemma(const QD_Char16Buf& lemma);
  void GenerateCopyright(const char* notice);
  void DumpDictionaryHeader(std::FILE* file);
  void GenerateAndDumpTOC(std::FILE* file);
  void DumpCipherToFile(std::FILE* file);
  void DumpDictionaryToFile(const char* path);
  void WriteSwapped(std::FILE* file, unsigned word);

  QD_Cipher* cipher_;
  QD_MutableZone* index_zone_ = nullptr;
  QD_MutableZone* data_zone_;
  QD_IndexLevel* first_level_;
  unsigned file_offset_ = 0;
  unsigned reserved_ = 0xFFFFFFFF;
  bool enciphered_;
  unsigned word_count_ = 0;
  char notice_[121];
  char type_[4];
};

#endif
