// A word-mapping dictionary of the Chinese script converter: a compact
// binary dictionary (record size 40, values of 16-bit units, entry point
// "main") whose keys are words of the source script. Each value holds two
// counts, then the orthographic and the lexemic variant:
//   unit 0  orthographic count o      unit 1  lexemic count l
//   units 2 .. 2+o-1  orthographic    units 2+o .. 2+o+l-1  lexemic
//
// Lookups pass straight to the compact dictionary; the records they fill
// also carry how many units of the image follow the value, so reading a
// variant never goes past the mapped file, whatever its counts say.
#ifndef QD_KYT_MAPPING_DICTIONARY_H
#define QD_KYT_MAPPING_DICTIONARY_H

#include "qd_q7q_option_set.h"
#include "qd_rook7_dictionary.h"

#include <memory>

// Thrown while opening; `what` gives the message.
class DictionaryException {
 public:
  DictionaryException(const char* format, const char* argument);
  const char* what() const { return message_; }

 private:
  char message_[1024];
};

class QD_MappingDictionary : public QD_Rook7Dictionary {
 public:
  // The record format of entries found by this dictionary.
  static constexpr WordInfo::Format kMappingFormat = 0x51375100;

  // 1 and the dictionary, or -1 and null when the file cannot be opened as
  // a compact binary dictionary of this layout.
  static QD_MappingDictionary* Create(const char* path, int& result);
  ~QD_MappingDictionary() override;

  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;
  const void* GetInternalContext() const override;

  // The orthographic or lexemic variant of an entry that this dictionary
  // found, as a counted array (element 0 the count n, then n units), or
  // null when the value does not hold its counts and variants inside the
  // image (or the record is not one of a mapping dictionary). The locale
  // does not change the answer.
  static std::unique_ptr<unsigned short[]> GetOrthographic(const WordInfo& info,
                                                           QD_Q7Q_Locale locale);
  static std::unique_ptr<unsigned short[]> GetLexemic(const WordInfo& info, QD_Q7Q_Locale locale);

  // A variant where it lies in the image: `count` units from `units`
  // (2-aligned at best, so read them through memcpy). The converter reads
  // variants this way, without a copy per word; the counted arrays above
  // are made from the same view.
  struct VariantView {
    const unsigned char* units = nullptr;
    unsigned count = 0;
    unsigned short At(unsigned i) const;
  };
  // False where GetOrthographic (part 0) or GetLexemic (part 1) gives null.
  static bool GetVariant(const WordInfo& info, int part, VariantView& view);

 private:
  explicit QD_MappingDictionary(const char* path);
  void MarkRecords(WordInfo* info, unsigned count) const;

  QD_Rook7Dictionary* dictionary_ = nullptr;
};

#endif
