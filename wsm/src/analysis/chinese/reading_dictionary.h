// The reading dictionary: whole-word lookups in a Rook7 file whose values
// are reading records (qd_chinese_reading.h).
#ifndef QD_WSM_READING_DICTIONARY_H
#define QD_WSM_READING_DICTIONARY_H

#include "qd_dictionary.h"
#include "qd_rook7_dictionary.h"

#include <cstdint>

namespace qd::wsm::internal {

// Thrown by the constructor when the file does not open.
class x_Chinese_Reading_Exception {};

// One reading record that lies wholly inside the image.
struct ReadingRecord {
  uint32_t readings = 0;
  uint32_t syllables = 0;
  const uint32_t* codes = nullptr; // readings x syllables words
  unsigned short Code(uint32_t reading, uint32_t syllable) const {
    return static_cast<unsigned short>(codes[reading * syllables + syllable] & 0xFFFF);
  }
};

class x_WUR_ReadingDictionary : public QD_Dictionary {
 public:
  explicit x_WUR_ReadingDictionary(const char* path);
  ~x_WUR_ReadingDictionary() override;
  x_WUR_ReadingDictionary(const x_WUR_ReadingDictionary&) = delete;
  x_WUR_ReadingDictionary& operator=(const x_WUR_ReadingDictionary&) = delete;

  // The Rook7 lookup of the whole text with the dictionary's own options.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  // Never a match.
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // The record of the whole text; false when the text is no key or its
  // record does not lie inside the image (a corrupt file counts as not found).
  bool Lookup(const unsigned short* text, unsigned length, ReadingRecord& record) const;

 private:
  QD_LookupOptions options_;
  QD_Rook7Dictionary* dictionary_ = nullptr;
  const unsigned char* image_end_ = nullptr;
};

} // namespace qd::wsm::internal

#endif
