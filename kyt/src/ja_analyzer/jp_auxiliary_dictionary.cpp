// The Japanese user dictionary: loading a text lexicon into the trie, and
// the three lookups over it.
#include "qd_jp_auxiliary_dictionary.h"

#include "ja_analyzer/jp_keyword_dictionary.h"
#include "qd_error_string.h"
#include "qd_fieldoffsets.h"
#include "qd_japanese_word_info.h"
#include "qd_ldf.h"

#include <cstring>
#include <vector>

using qd::kyt::internal::x_JP_KeywordDictionary;
using qd::kyt::internal::x_JP_KeywordTreeNode;

namespace {

// The value of a digit of a part pattern, or -1 for any other unit.
int DigitValue(unsigned short u) {
  // A fullwidth digit counts like its ASCII form, so U+FF13 and '3' both give 3.
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 0xFF10 && u <= 0xFF19) return u - 0xFF10;
  return -1;
}

// Reads the second field of a lexicon line as one digit per part of the word. The digits must add
// up to the word's length, or all be zero. For a word of five units "23" is stored as the bytes 2,
// 2, 3, while "24" adds up to 6 and leaves the node with no pattern. An empty field counts as a
// sum of zero and is stored as the single byte 0.
void SetPattern(x_JP_KeywordTreeNode& node, const unsigned short* begin, unsigned length,
                unsigned wordLength) {
  using Pattern = x_JP_KeywordTreeNode::Pattern;
  std::vector<unsigned char> digits;
  unsigned sum = 0;
  for (unsigned i = 0; i < length; ++i) {
    const int d = DigitValue(begin[i]);
    if (d < 0) {
      // No word length equals this value, so a unit that is not a digit makes the whole pattern
      // invalid, whatever digits came before it.
      sum = ~0u;
      break;
    }
    digits.push_back(static_cast<unsigned char>(d));
    sum += static_cast<unsigned>(d);
  }
  // A line holds at most 511 units, so the count of digits fits in a byte
  // whenever the pattern is valid (sum 0 or the word's length).
  const bool valid = sum == 0 || sum == wordLength;
  // A single digit describes a word of one part, which is no decomposition, so it is stored as
  // none even when it equals the word's length.
  if (!valid || digits.size() == 1 || digits.size() > 255) {
    node.pattern = Pattern::kNone;
    node.patternBytes.reset();
    return;
  }
  // The first byte holds the count, which is why more than 255 digits cannot be stored. Assigning
  // here frees the bytes of an earlier line for the same word, so the last pattern read wins.
  node.patternBytes = std::make_unique<unsigned char[]>(digits.size() + 1);
  node.patternBytes[0] = static_cast<unsigned char>(digits.size());
  if (!digits.empty()) std::memcpy(node.patternBytes.get() + 1, digits.data(), digits.size());
  node.pattern = Pattern::kBytes;
}

} // namespace

// The trie gets a pointer back to this object and calls SetLocalData through it for each hit. Its
// constructor only stores the pointer, so passing it this early is fine.
QD_JP_AuxiliaryDictionary::QD_JP_AuxiliaryDictionary()
    : keywords_(new x_JP_KeywordDictionary(this)) {}

QD_JP_AuxiliaryDictionary::~QD_JP_AuxiliaryDictionary() { delete keywords_; }

// Loads one word per line, with an optional tab and pattern after it. It adds to what the trie
// already holds.
int QD_JP_AuxiliaryDictionary::InitializeFromLDF(const char* path) {
  if (!path || !*path) return QD_RESULT_INVALID_ARGUMENT;
  if (!keywords_) return QD_RESULT_INVALID_INSTANCE;
  try {
    QD_LexicalDataFile file(path);
    unsigned short buffer[QD_LexicalDataFile::kLineUnits];
    for (;;) {
      QD_Char16Buf line;
      line.buffer = buffer;
      // The length goes in as the room in the buffer and comes back as the units read, so it has
      // to be set again for each line.
      line.length = QD_LexicalDataFile::kLineUnits;
      if (!file.NextLine(line)) break;
      // The comment mark is tested before the fold: a line that starts with a fullwidth percent
      // sign is loaded as a word.
      if (line.length == 0 || buffer[0] == '%') continue;
      // Folding the whole line puts the keys into the form that Find falls back on. It cannot
      // disturb the fields, as no other unit folds to a tab.
      for (unsigned i = 0; i < line.length; ++i)
        buffer[i] = qd::kyt::internal::FoldUserDictionaryUnit(buffer[i]);
      const QD_FieldOffsets fields(line, '\t');
      if (fields.Count() < 1) continue;
      const QD_FieldOffsets::FieldOffset word = fields.Get(0);
      x_JP_KeywordTreeNode* node = keywords_->Insert(word.begin, word.Length());
      // With no second field the node keeps the pattern it has. For a new word that is "not
      // given", which hits report differently from a pattern that was given and rejected.
      if (!node || fields.Count() < 2) continue;
      const QD_FieldOffsets::FieldOffset pattern = fields.Get(1);
      SetPattern(*node, pattern.begin, pattern.Length(), word.Length());
    }
  } catch (...) {
    // An unopenable file or a line that is not UTF-8 ends the load; what
    // was read stays.
    return QD_RESULT_SYSTEM_ERROR;
  }
  return 1;
}

// Stores the units as given, without the fold that a file load applies. Find tries a unit as it
// stands before its folded form, so a word free of separators is found in the spelling it was
// added in.
int QD_JP_AuxiliaryDictionary::AddLexeme(const QD_Char16Buf& word) {
  if (!word.buffer || word.length == 0) return QD_RESULT_INVALID_ARGUMENT;
  if (!keywords_) return QD_RESULT_INVALID_INSTANCE;
  return keywords_->Insert(word.buffer, word.length) ? 1 : -1;
}

// The last step of every hit. It replaces the null value set by the trie and reads info.length,
// which must therefore be filled in already.
void QD_JP_AuxiliaryDictionary::SetLocalData(WordInfo& info) const {
  info.format = QD_JapaneseWordInfo::kJapaneseFormatWord;
  info.flag1 = 0;
  info.value = info.length < 2 ? QD_JapaneseWordInfo::g_UnknownWordInfo
                               : QD_JapaneseWordInfo::g_UnknownWordInfoCmpd;
}

namespace {

// A text that begins with a zero unit counts as empty whatever its length. On entry count is the
// room in info, so zero leaves nowhere to put a hit.
bool Usable(const unsigned short* text, unsigned length, const QD_Dictionary::WordInfo* info,
            unsigned count) {
  return text && text[0] != 0 && length != 0 && info && count != 0;
}

} // namespace

// On entry count is the room in info, on success the number of hits, and on failure it is left
// alone. The same holds for the two lookups below.
bool QD_JP_AuxiliaryDictionary::FindExact(const unsigned short* text, unsigned length, void*,
                                          WordInfo* info, unsigned& count,
                                          const QD_LookupOptions*) const {
  if (!Usable(text, length, info, count) || !keywords_) return false;
  if (keywords_->Find(x_JP_KeywordDictionary::Walk::kExact, text, length, info, count) == 0)
    return false;
  count = 1;
  return true;
}

bool QD_JP_AuxiliaryDictionary::FindLongest(const unsigned short* text, unsigned length, void*,
                                            WordInfo* info, unsigned& count,
                                            const QD_LookupOptions*) const {
  if (!Usable(text, length, info, count) || !keywords_) return false;
  if (keywords_->Find(x_JP_KeywordDictionary::Walk::kLongest, text, length, info, count) == 0)
    return false;
  count = 1;
  return true;
}

bool QD_JP_AuxiliaryDictionary::FindAllMatches(const unsigned short* text, unsigned length, void*,
                                               WordInfo* info, unsigned& count,
                                               const QD_LookupOptions*) const {
  if (!Usable(text, length, info, count) || !keywords_) return false;
  // Hits come in order of rising length, so when info is too small it is the longest words that
  // are missing.
  const unsigned found =
      keywords_->Find(x_JP_KeywordDictionary::Walk::kAll, text, length, info, count);
  if (found == 0) return false;
  count = found;
  return true;
}
