// Collation by the Unicode Collation Algorithm over a collation data file:
// comparison of texts level by level and sort keys, byte strings whose
// plain byte order is the collation order.
//
// The data file is an array of 32-bit words in either byte order: a
// byte-order word, an eleven-word header (signature, variable weighting,
// variable top, offsets of the rearrangement list, the backwards-levels
// table, the mapping trie, the expansions and the contractions) and the
// tables. A file is checked when it is read: every offset and index its
// tables hold must lie inside it. Words handed over in memory are trusted.
//
// Characters the data does not map get implicit weights of two elements:
// Han and Hangul first, in code-point order, then every other character
// but U+FFFE, U+FFFF and the surrogates, which weigh nothing. No weight
// of a key holds the byte 0x00 or 0x01, given data whose weights do not.
//
//   CollationSequence sequence("root.vmt");
//   CollationKey key;
//   CollationAlgorithm::MakeKey(key, sequence, text, -1);
#ifndef QD_UNICODE_COLLATION_H
#define QD_UNICODE_COLLATION_H

#include <memory>

#include "qd_exception.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT qd_collation_file_error : public qd_exception {
 public:
  const char* what() const override;
};

class QD_UNICODE_EXPORT qd_collation_file_corruption_error : public qd_exception {
 public:
  const char* what() const override;
};

class QD_UNICODE_EXPORT qd_collation_key_overflow : public qd_exception {
 public:
  const char* what() const override;
};

class QD_UNICODE_EXPORT CollationSequence {
 public:
  // Reads a data file, as given or else under the table-library load
  // directory; throws qd_collation_file_error when neither opens and
  // qd_collation_file_corruption_error for a file of a bad size or whose
  // offsets and indices reach outside it.
  explicit CollationSequence(const char* path = "default.vmt");
  // Words the caller keeps, in the machine's byte order; not checked.
  explicit CollationSequence(const unsigned int* words);
  ~CollationSequence();
  CollationSequence(const CollationSequence&) = delete;
  CollationSequence& operator=(const CollationSequence&) = delete;

  const void* Data() const { return data_; }
  unsigned int Signature() const { return data_ != nullptr ? data_[1] : 0; }

 private:
  const unsigned int* data_;
  [[maybe_unused]] bool owned_; // whether the words are the file's (storage_ holds them)
  std::unique_ptr<unsigned int[]> storage_;
};

class QD_UNICODE_EXPORT CollationKey {
 public:
  // An owning key holding a copy of the bytes (measured when length <= 0).
  explicit CollationKey(const unsigned char* bytes = nullptr, int length = 0);
  // A key that writes into the caller's buffer of the given capacity.
  CollationKey(unsigned char* buffer, int capacity, const unsigned char* bytes, int length);
  CollationKey(unsigned char* buffer, int capacity, const CollationKey& other);
  CollationKey(const CollationKey& other);
  CollationKey& operator=(const CollationKey& other);
  ~CollationKey();

  // Replaces the key's bytes; throws qd_collation_key_overflow, leaving the
  // key unchanged, when they do not fit the caller's buffer.
  void copy_key(const unsigned char* bytes, int length);

  const unsigned char* Data() const { return data_; }
  int Length() const { return length_; }
  unsigned int Signature() const;

  bool operator==(const CollationKey& other) const;
  bool operator!=(const CollationKey& other) const;
  bool operator<(const CollationKey& other) const;
  bool operator>(const CollationKey& other) const;
  bool operator<=(const CollationKey& other) const;
  bool operator>=(const CollationKey& other) const;

 private:
  unsigned char* data_ = nullptr;
  int length_ = 0;
  int capacity_ = -1; // -1: owns a heap buffer of exactly length_ bytes
};

class QD_UNICODE_EXPORT CollationAlgorithm {
 public:
  enum Alternate { Blanked = 0, NonIgnorable = 1, Shifted = 2, ShiftTrimmed = 3 };

  // Zero-terminated texts; -1, 0 or 1. UTF-16 with a broken surrogate pair
  // counts as empty.
  static int Compare(const CollationSequence& sequence, const unsigned int* a,
                     const unsigned int* b);
  static int Compare(const CollationSequence& sequence, const unsigned short* a,
                     const unsigned short* b);
  // The key of a text of length code points; negative: up to its zero.
  static void MakeKey(CollationKey& key, const CollationSequence& sequence,
                      const unsigned int* text, int length);
  static void MakeKey(CollationKey& key, const CollationSequence& sequence,
                      const unsigned short* text, int length);

  // Key bytes: comparison (qd_logic_error for different signatures), the
  // length up to the fourth level's end (0 for null) and the signature.
  static int Compare(const CollationKey& a, const CollationKey& b);
  static int Compare(const unsigned char* a, const unsigned char* b);
  static int LengthOf(const unsigned char* key);
  static unsigned int SignatureOf(const unsigned char* key);
};

#endif
