// The compact binary Japanese lexicon: lookups in the mapped file whose hits
// designate dictionary values inside it. The file's copyright text tells the
// maker's lexicons from the caller's own, whose every hit is a user hit.
#include "qd_japanese_dictionary.h"

#include "qd_log.h"
#include "rook7.h"

#include <string_view>

namespace wi = QD_JapaneseWordInfo;

const unsigned short QD_JapaneseRook7Dictionary::kCopyrightKey[] = {'c', 'o', 'p', 'y', 'r',
                                                                    'i', 'g', 'h', 't', 0};
const char QD_JapaneseRook7Dictionary::kMakerCopyrightWords[] = "Quendal Technology";

// Whatever Create answers is kept in result_. Any answer other than 1 also clears dictionary_, and
// the destructor and the lookups here test that pointer before they use it. The unnamed bool has
// no effect.
QD_JapaneseRook7Dictionary::QD_JapaneseRook7Dictionary(const char* path, bool) {
  result_ = QD_Rook7Dictionary::Create(path, sizeof(WordInfo), 4, dictionary_, "main");
  if (result_ != 1) dictionary_ = nullptr;
}

QD_JapaneseRook7Dictionary::~QD_JapaneseRook7Dictionary() {
  if (dictionary_) QD_Rook7Dictionary::Destroy(dictionary_);
}

bool QD_JapaneseRook7Dictionary::CheckQuendalCopyright() const {
  if (!dictionary_) return false;
  const unsigned short* text = dictionary_->GetMetadata(kCopyrightKey);
  if (!text) return false;
  const std::string_view words = kMakerCopyrightWords;
  for (const unsigned short* start = text; *start; ++start) {
    // The inner loop needs no length check on the text: the words hold no zero unit, so the
    // terminator is a mismatch and stops it. If the text ends after the first five units of the
    // words, i stops at 5 on the terminator and nothing beyond it is read.
    size_t i = 0;
    while (i < words.size() && start[i] == static_cast<unsigned char>(words[i])) ++i;
    if (i == words.size()) return true;
  }
  return false;
}

bool QD_JapaneseRook7Dictionary::ValidateVersion(unsigned version) const {
  return version == 0x30304;
}

const unsigned short* QD_JapaneseRook7Dictionary::GetMetadata(const unsigned short* name) const {
  return dictionary_ ? dictionary_->GetMetadata(name) : nullptr;
}

// Checks and completes the raw hits in place and returns how many remain, packed at the front of
// info. It uses dictionary_ without a test, so callers must have ruled out null first.
unsigned QD_JapaneseRook7Dictionary::FinishHits(const unsigned short* text, WordInfo* info,
                                                unsigned count,
                                                const QD_LookupOptions* options) const {
  const auto* context = static_cast<const rook7_context*>(dictionary_->GetInternalContext());
  // One past the last byte of the file image; the value check below measures the remaining words
  // against it.
  const unsigned char* fileEnd = context->header + context->image_length;
  const bool filter = options && options->GetInputFilter();
  unsigned kept = 0;
  for (unsigned i = 0; i < count; ++i) {
    WordInfo hit = info[i];
    // The lattice, the katakana pass and the token services walk the records
    // and their component lengths: a value that runs past the file, or a
    // record with more lengths than a morpheme can count, must not reach them.
    if (QD_JapaneseValueWords(hit.value, fileEnd) == 0) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Japanese lexicon: the value of entry %u does not lie inside the file\n",
                     hit.entryIndex);
      continue;
    }
    // With an input filter, trailing units that Exists reports are cut from the hit: a length of 5
    // whose last two units are reported becomes 3. Units further inside stay, and the length test
    // keeps the index from going below 0.
    if (filter) {
      while (hit.length > 0 && options->Exists(text[hit.length - 1])) --hit.length;
    }
    hit.format = wi::kJapaneseFormatWord;
    hit.userWord = wi::kPatternNotGiven;
    hit.flag1 = 0;
    hit.flag2 = user_dictionary_ ? 1 : 0;
    wi::SetDictionaryIndex(hit, -1);
    // kept never passes i, so a write cannot overwrite a hit still to be read. If the second of
    // three hits is dropped, the third lands in info[1] and 2 is returned.
    info[kept++] = hit;
  }
  return kept;
}

bool QD_JapaneseRook7Dictionary::FindExact(const unsigned short* text, unsigned length,
                                           void* userData, WordInfo* info, unsigned& count,
                                           const QD_LookupOptions* options) const {
  // count is the room in info on entry, so 0 is refused like a missing buffer. It is changed only
  // on success, since the lookup works on the copy in found.
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindExact(text, length, userData, info, found, options)) return false;
  if (FinishHits(text, info, found, options) == 0) return false;
  count = 1;
  return true;
}

bool QD_JapaneseRook7Dictionary::FindLongest(const unsigned short* text, unsigned length,
                                             void* userData, WordInfo* info, unsigned& count,
                                             const QD_LookupOptions* options) const {
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindLongest(text, length, userData, info, found, options)) return false;
  if (FinishHits(text, info, found, options) == 0) return false;
  // Only info[0], the first hit to survive FinishHits, is reported. If none survives, the answer
  // is false and no shorter match is asked for.
  count = 1;
  return true;
}

bool QD_JapaneseRook7Dictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                                void* userData, WordInfo* info, unsigned& count,
                                                const QD_LookupOptions* options) const {
  if (!dictionary_ || !text || length == 0 || !info || count == 0) return false;
  unsigned found = count;
  if (!dictionary_->FindAllMatches(text, length, userData, info, found, options)) return false;
  // Unlike the other two lookups, this one reports every survivor: four hits of which one is
  // rejected give a count of 3.
  const unsigned kept = FinishHits(text, info, found, options);
  if (kept == 0) return false;
  count = kept;
  return true;
}
