// The compact binary dictionary behind QD_Rook7Dictionary: an engine
// context over an image, and the metadata pairs found in it.
#ifndef QD_ROOK7_DICTIONARY_IMPL_H
#define QD_ROOK7_DICTIONARY_IMPL_H

#include "qd_filemap.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"

#include <cstdint>
#include <memory>
#include <vector>

class x_Rook7Exception {
 public:
  virtual const char* what() const = 0;
  virtual ~x_Rook7Exception();
};

class x_Rook7FileMapException : public x_Rook7Exception {
 public:
  const char* what() const override;
};

class x_Rook7InitException : public x_Rook7Exception {
 public:
  explicit x_Rook7InitException(uint32_t code) : code_(code) {}
  const char* what() const override;
  uint32_t code() const { return code_; }

 private:
  uint32_t code_;
};

class QD_Rook7DictionaryImpl : public QD_Rook7Dictionary {
 public:
  // Both throw x_Rook7Exception when the image cannot be opened.
  QD_Rook7DictionaryImpl(const char* path, size_t record_size, size_t value_size,
                         const char* entry_name);
  QD_Rook7DictionaryImpl(const void* image, size_t length, size_t record_size, size_t value_size,
                         const char* entry_name);
  ~QD_Rook7DictionaryImpl() override;

  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  size_t GetMetadataCount() const override;
  void GetMetadata(size_t index, const unsigned short*& name,
                   const unsigned short*& value) const override;
  const unsigned short* GetMetadata(const unsigned short* name) const override;
  const void* GetInternalContext() const override;

 private:
  struct MetadataPair {
    const unsigned short* name;
    const unsigned short* value;
  };

  void Open(const void* image, uint64_t length, const char* entry_name);
  void ReadMetadata();
  // Sets the value pointer of a record the engine filled; false when the
  // record names an entry whose value lies outside the image.
  bool SetValue(unsigned char* record) const;
  // FindExact (whole_text) and FindLongest: one search whose match the
  // engine writes into the record at info.
  bool FindOne(const unsigned short* text, unsigned length, WordInfo* info, unsigned& count,
               const QD_LookupOptions* options, bool whole_text) const;

  // Every lookup starts at the root, which in a large dictionary is a
  // bisection over thousands of letters. For a root of that kind the engine
  // is asked once, at opening, for the iterator past each of its letters;
  // a lookup then goes on from there with the rest of its text, and its
  // records get back the unit it skipped. Without such a root, for an
  // empty text or one whose first unit the input filter skips, the engine
  // searches from the root.
  static constexpr uint16_t kIndexedFanOut = 64;
  struct FirstLetters {
    std::vector<uint16_t> index; // by unit: 1 + its iterator's place, 0 no edge
    std::vector<rook7_iterator> after;
  };
  void IndexFirstLetters();

 public:
  // The engine's search (records and count as it takes them), from the
  // root or, where indexed, from past the first unit. The second is the
  // first without the index, for the tests that compare the two.
  uint32_t Search(const unsigned short* text, uint32_t length, const unsigned char* filter,
                  void* records, uint32_t* count) const;
  uint32_t SearchFromTheRoot(const unsigned short* text, uint32_t length,
                             const unsigned char* filter, void* records, uint32_t* count) const;
  bool IndexesFirstLetters() const { return first_ != nullptr; }

 private:
  std::unique_ptr<FirstLetters> first_;

  QD_FileMap* file_map_ = nullptr;
  uint32_t record_size_;
  uint32_t value_size_;
  rook7_context context_{};
  std::vector<MetadataPair> metadata_;
};

#endif
