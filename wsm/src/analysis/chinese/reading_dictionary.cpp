/*
 * Answers whole-text lookups from a Rook7 file and hands out reading records in place. The
 * constructor opens the file and notes where its image ends. Lookup runs FindExact for one entry,
 * then lets QD_ChineseReadingRecordFits check the entry's value against that end before it fills
 * the caller's record.
 */
#include "analysis/chinese/reading_dictionary.h"

#include "qd_chinese_reading.h"
#include "rook7.h"

namespace qd::wsm::internal {

x_WUR_ReadingDictionary::x_WUR_ReadingDictionary(const char* path) {
  if (QD_Rook7Dictionary::Create(path, sizeof(WordInfo), 4, dictionary_, "main") != 1)
    throw x_Chinese_Reading_Exception();
  // One past the last byte of the image: the limit against which Lookup checks a record before its
  // codes are used.
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  image_end_ = context->header + context->image_length;
}

x_WUR_ReadingDictionary::~x_WUR_ReadingDictionary() { QD_Rook7Dictionary::Destroy(dictionary_); }

bool x_WUR_ReadingDictionary::FindExact(const unsigned short* text, unsigned length, void* userData,
                                        WordInfo* info, unsigned& count,
                                        const QD_LookupOptions*) const {
  // count is the room in info on entry, so zero leaves nowhere to put a match. The caller's
  // options are ignored in favour of options_.
  if (!text || length == 0 || !info || count == 0) return false;
  return dictionary_->FindExact(text, length, userData, info, count, &options_);
}

bool x_WUR_ReadingDictionary::FindLongest(const unsigned short*, unsigned, void*, WordInfo*,
                                          unsigned&, const QD_LookupOptions*) const {
  return false;
}

bool x_WUR_ReadingDictionary::FindAllMatches(const unsigned short*, unsigned, void*, WordInfo*,
                                             unsigned&, const QD_LookupOptions*) const {
  return false;
}

bool x_WUR_ReadingDictionary::Lookup(const unsigned short* text, unsigned length,
                                     ReadingRecord& record) const {
  WordInfo info{};
  unsigned count = 1;
  if (!FindExact(text, length, nullptr, &info, count, nullptr)) return false;
  uint32_t r = 0, s = 0;
  if (!QD_ChineseReadingRecordFits(info.value, image_end_, r, s)) return false;
  record.readings = r;
  record.syllables = s;
  // The codes follow the two size words. They are not copied, so a record must not be used after
  // this dictionary is destroyed.
  record.codes = static_cast<const uint32_t*>(info.value) + 2;
  return true;
}

} // namespace qd::wsm::internal
