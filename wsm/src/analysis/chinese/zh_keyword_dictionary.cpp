// The Chinese text lexicon: a keyword dictionary whose hits are words of a
// user's list, with the unknown record.
#include "qd_chinese_dictionary.h"

#include "qd_utils_exception.h"

#include <cerrno>

// Fills options_ with the default separators as filter characters before loading the list; the
// three lookups below reuse that one set for every call.
QD_ZhKeywordDictionary::QD_ZhKeywordDictionary(const char* path)
    : options_(std::make_unique<QD_LookupOptions>()) {
  unsigned n = 0;
  const unsigned short* separators = QD_KeywordDictionary::GetDefaultSeparators(&n);
  options_->AddFilterChars(separators, n);
  // Cleared first so that a value left by an earlier, unrelated call is not reported as the reason
  // for this failure. If loading fails without setting errno, ENOENT is thrown instead.
  errno = 0;
  if (InitializeFromLDF(path) != 1) throw QD_FileNotFoundException(errno ? errno : ENOENT);
}

QD_ZhKeywordDictionary::~QD_ZhKeywordDictionary() = default;

// The caller's options are ignored in favour of options_, here and in the two lookups below. The
// qualified call names the base version; an unqualified one would come back to this override.
bool QD_ZhKeywordDictionary::FindExact(const unsigned short* text, unsigned length, void* userData,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions*) const {
  return QD_KeywordDictionary::FindExact(text, length, userData, info, count, options_.get());
}

bool QD_ZhKeywordDictionary::FindLongest(const unsigned short* text, unsigned length,
                                         void* userData, WordInfo* info, unsigned& count,
                                         const QD_LookupOptions*) const {
  return QD_KeywordDictionary::FindLongest(text, length, userData, info, count, options_.get());
}

bool QD_ZhKeywordDictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                            void* userData, WordInfo* info, unsigned& count,
                                            const QD_LookupOptions*) const {
  return QD_KeywordDictionary::FindAllMatches(text, length, userData, info, count, options_.get());
}

void QD_ZhKeywordDictionary::SetLocalData(WordInfo& info) const {
  // Every hit shares the one unknown record, whatever value it carried before.
  info.value = g_UnknownWordInfo;
  info.format = QD_ChineseWordInfo::kChineseFormatWord;
  QD_ChineseWordInfo::SetAtomic(info, false);
  QD_ChineseWordInfo::SetUserDictionary(info, true);
}
