/*
 * Guards and forwards calls to one character trie, which holds the words. InitializeFromLDF and
 * AddLexeme put words in, and the three lookups walk the same trie, so a lookup sees whatever has
 * been added by then. Lookups answer unusable arguments with false, while the adding calls answer
 * with result codes and turn the exceptions they expect into QD_RESULT_SYSTEM_ERROR.
 */
#include "qd_keyword_dictionary.h"

#include "keyword_dictionary/x_keyword_dictionary.h"
#include "qd_error_string.h"
#include "qd_fieldoffsets.h"
#include "qd_ldf.h"

#include <new>
#include <stdexcept>

namespace {

// The common precondition of the three lookups.
bool UsableRequest(const unsigned short* text, unsigned length, const QD_Dictionary::WordInfo* info,
                   unsigned count) {
  // The first unit is read before length is tested, so a non-null text needs one readable unit
  // even when length is 0. A count of 0 leaves no room for a result.
  return text && text[0] != 0 && length != 0 && info && count != 0;
}

} // namespace

// The trie keeps this pointer so that it can pass each result to SetLocalData.
QD_KeywordDictionary::QD_KeywordDictionary() : impl_(new x_KeywordDictionary(this)) {}

QD_KeywordDictionary::~QD_KeywordDictionary() { delete impl_; }

bool QD_KeywordDictionary::FindExact(const unsigned short* text, unsigned length, void*,
                                     WordInfo* info, unsigned& count,
                                     const QD_LookupOptions* options) const {
  if (!impl_ || !UsableRequest(text, length, info, count)) return false;
  return impl_->FindExact(text, length, info, count, options);
}

bool QD_KeywordDictionary::FindLongest(const unsigned short* text, unsigned length, void*,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions* options) const {
  // A request turned down here leaves info and count as the caller set them.
  if (!impl_ || !UsableRequest(text, length, info, count)) return false;
  return impl_->FindLongest(text, length, info, count, options);
}

bool QD_KeywordDictionary::FindAllMatches(const unsigned short* text, unsigned length, void*,
                                          WordInfo* info, unsigned& count,
                                          const QD_LookupOptions* options) const {
  // On entry count is the room in info. Once the trie has been searched it is the number of
  // matches, 0 included.
  if (!impl_ || !UsableRequest(text, length, info, count)) return false;
  return impl_->FindAllMatches(text, length, info, count, options);
}

int QD_KeywordDictionary::InitializeFromLDF(const char* path) {
  if (!path || !*path) return QD_RESULT_INVALID_ARGUMENT;
  if (!impl_) return QD_RESULT_INVALID_INSTANCE;
  // Words added before a failure stay in the trie, so an error can leave the list partly loaded.
  try {
    QD_LexicalDataFile file(path);
    unsigned short units[QD_LexicalDataFile::kLineUnits];
    for (;;) {
      // Every pass wraps the same units again, which works because Add copies the letters into
      // nodes before the next line overwrites them.
      QD_Char16Buf line(units, QD_LexicalDataFile::kLineUnits);
      if (!file.NextLine(line)) break;
      if (line.length > 0 && units[0] == '%') continue;
      // Fields are split at tabs and only the first is used, so the rest of the line has no
      // effect.
      QD_FieldOffsets fields(line, 0x09);
      QD_FieldOffsets::FieldOffset word = fields.Get(0);
      impl_->Add(word.begin, word.end);
    }
  } catch (const QD_Exception&) {
    return QD_RESULT_SYSTEM_ERROR;
  } catch (const std::bad_alloc&) {
    return QD_RESULT_SYSTEM_ERROR;
  } catch (const std::length_error&) {
    return QD_RESULT_SYSTEM_ERROR;
  }
  return QD_RESULT_OK;
}

int QD_KeywordDictionary::AddLexeme(const QD_Char16Buf& word) {
  if (!word.buffer || word.length == 0) return QD_RESULT_INVALID_ARGUMENT;
  if (!impl_) return QD_RESULT_INVALID_INSTANCE;
  try {
    impl_->Add(word.buffer, word.buffer + word.length);
  } catch (const std::bad_alloc&) {
    return QD_RESULT_SYSTEM_ERROR;
  } catch (const std::length_error&) {
    return QD_RESULT_SYSTEM_ERROR;
  }
  return QD_RESULT_OK;
}

const unsigned short* QD_KeywordDictionary::GetDefaultSeparators(unsigned* count) {
  // The array is static, so the returned pointer stays valid. It has no terminating 0, so the
  // caller needs count, here 8, to know where it ends.
  static const unsigned short kSeparators[] = {0x0009, 0x000A, 0x000D, 0x0020,
                                               0x0085, 0x00A0, 0x2028, 0x3000};
  if (count) *count = sizeof kSeparators / sizeof kSeparators[0];
  return kSeparators;
}

// Runs after the trie has filled in a result, and leaves the result as it is.
void QD_KeywordDictionary::SetLocalData(WordInfo&) const {}
