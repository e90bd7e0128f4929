// The compact binary Chinese lexicon: Rook7 lookups whose hits designate
// Chinese value records inside the mapped image.
#include "qd_chinese_dictionary.h"

#include "qd_log.h"
#include "rook7.h"

const unsigned short QD_ZhR7Dictionary::kCopyrightKey[] = {'c', 'o', 'p', 'y', 'r',
                                                           'i', 'g', 'h', 't', 0};
// "Chinese system lexicon of the name analyzer"
const unsigned short QD_ZhR7Dictionary::kSystemCopyright[] = {
    'C', 'h', 'i', 'n', 'e', 's', 'e', ' ', 's', 'y', 's', 't', 'e', 'm', ' ',
    'l', 'e', 'x', 'i', 'c', 'o', 'n', ' ', 'o', 'f', ' ', 't', 'h', 'e', ' ',
    'n', 'a', 'm', 'e', ' ', 'a', 'n', 'a', 'l', 'y', 'z', 'e', 'r', 0};

// Does not throw when the lexicon can't be opened: the result stays in creation_result_ and
// dictionary_ becomes null, which makes each lookup return false. The bool parameter is unused.
QD_ZhR7Dictionary::QD_ZhR7Dictionary(const char* path, bool)
    : options_(std::make_unique<QD_LookupOptions>()) {
  unsigned n = 0;
  const unsigned short* separators = QD_KeywordDictionary::GetDefaultSeparators(&n);
  options_->AddFilterChars(separators, n);
  creation_result_ = QD_Rook7Dictionary::Create(path, sizeof(WordInfo), 4, dictionary_, "main");
  if (creation_result_ != 1) dictionary_ = nullptr;
  user_dictionary_ = dictionary_ && !CheckQuendalCopyright();
}

QD_ZhR7Dictionary::~QD_ZhR7Dictionary() {
  // Paired with Create in the constructor, so the dictionary is given back through its own class
  // and not with delete.
  if (dictionary_) QD_Rook7Dictionary::Destroy(dictionary_);
}

bool QD_ZhR7Dictionary::CheckQuendalCopyright() const {
  if (!dictionary_) return false;
  const unsigned short* text = dictionary_->GetMetadata(kCopyrightKey);
  if (!text) return false;
  // Cannot run past kSystemCopyright, since its closing zero never equals a non-zero unit of text.
  // A text of just "Chinese" stops at index 7, where zero meets a space, and the comparison below
  // gives false.
  unsigned i = 0;
  while (text[i] != 0 && text[i] == kSystemCopyright[i]) ++i;
  return text[i] == kSystemCopyright[i];
}

// Filters and completes the raw hits in place and returns how many remain. With three hits of
// which the second is rejected, the third moves to info[1] and the result is 2; entries from there
// on are leftovers.
unsigned QD_ZhR7Dictionary::FinishHits(const unsigned short* text, WordInfo* info,
                                       unsigned count) const {
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  // One past the last byte of the mapped image, the limit against which each value record is
  // checked.
  const unsigned char* imageEnd = context->header + context->image_length;
  unsigned kept = 0;
  for (unsigned i = 0; i < count; ++i) {
    // Works on a copy, written back only if the hit is kept. Trailing filter characters are cut
    // from its length further down: a hit of 5 units ending in two separators becomes 3.
    WordInfo hit = info[i];
    if (QD_ChineseValueRecordWords(hit.value, imageEnd) == 0) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Chinese lexicon: the value record of entry %u lies outside the image\n",
                     hit.entryIndex);
      continue;
    }
    while (hit.length > 0 && options_->Exists(text[hit.length - 1])) --hit.length;
    hit.format = QD_ChineseWordInfo::kChineseFormatWord;
    hit.userWord = 0;
    QD_ChineseWordInfo::SetAtomic(hit, false);
    // The flag belongs to the whole lexicon, so all its hits carry the same one.
    QD_ChineseWordInfo::SetUserDictionary(hit, user_dictionary_);
    QD_ChineseWordInfo::SetDictionaryIndex(hit, -1);
    info[kept++] = hit;
  }
  return kept;
}

// On entry count is the room in info, on success the number of hits. The search works on found, so
// a failed lookup leaves count unchanged, though info may have been written to.
bool QD_ZhR7Dictionary::FindExact(const unsigned short* text, unsigned length, void* userData,
                                  WordInfo* info, unsigned& count, const QD_LookupOptions*) const {
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindExact(text, length, userData, info, found, options_.get())) return false;
  if (FinishHits(text, info, found) == 0) return false;
  // Reports one hit even if more were kept; info[0] is the first that survived.
  count = 1;
  return true;
}

bool QD_ZhR7Dictionary::FindLongest(const unsigned short* text, unsigned length, void* userData,
                                    WordInfo* info, unsigned& count,
                                    const QD_LookupOptions*) const {
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindLongest(text, length, userData, info, found, options_.get())) return false;
  if (FinishHits(text, info, found) == 0) return false;
  count = 1;
  return true;
}

// Unlike the two lookups above, reports each hit that survives: five found and two rejected give a
// count of 3.
bool QD_ZhR7Dictionary::FindAllMatches(const unsigned short* text, unsigned length, void* userData,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions*) const {
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindAllMatches(text, length, userData, info, found, options_.get()))
    return false;
  const unsigned kept = FinishHits(text, info, found);
  if (kept == 0) return false;
  count = kept;
  return true;
}
