// The compact binary dictionary: a prebuilt "R00K" image, mapped from a
// file or handed over in memory, searched in place.
#ifndef QD_ROOK7_DICTIONARY_H
#define QD_ROOK7_DICTIONARY_H

#include "qd_dictionary.h"

#include <cstddef>

class QD_UTILS_EXPORT QD_Rook7Dictionary : public QD_Dictionary {
 public:
  // Maps the file and opens the named entry point for values of exactly
  // value_size bytes; lookups fill records of record_size bytes whose start
  // is laid out as QD_Dictionary::WordInfo's length, entry index and value.
  // Returns 1 and sets dictionary; on failure logs the reason on the error
  // channel, returns -100 and leaves dictionary unchanged.
  static int Create(const char* path, size_t record_size, size_t value_size,
                    QD_Rook7Dictionary*& dictionary, const char* entry_name);
  // The same over an image that the caller keeps alive and unchanged for
  // the dictionary's lifetime.
  static int Create(const void* image, size_t length, size_t record_size, size_t value_size,
                    QD_Rook7Dictionary*& dictionary, const char* entry_name);
  static void Destroy(QD_Rook7Dictionary* dictionary);

  size_t GetMetadataCount() const override;
  void GetMetadata(size_t index, const unsigned short*& name,
                   const unsigned short*& value) const override;
  const unsigned short* GetMetadata(const unsigned short* name) const override;

  // The engine context (a const rook7_context*, see rook7.h) for callers
  // that walk the trie letter by letter.
  virtual const void* GetInternalContext() const = 0;

 protected:
  QD_Rook7Dictionary() = default;
  ~QD_Rook7Dictionary() override;
};

#endif
