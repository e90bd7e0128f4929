#include "keyword_dictionary/x_keyword_dictionary.h"

namespace {

bool Skipped(const QD_LookupOptions* options, unsigned short u) {
  return options && options->Exists(u);
}

}  // namespace

void x_KeywordDictionary::Add(const unsigned short* first, const unsigned short* last) {
  x_KeywordTreeNode* node = &root_;
  for (const unsigned short* p = first; p < last; ++p) {
    x_KeywordTreeNode*& child = node->children[*p];
    if (!child) child = pool_.Alloc();
    node = child;
  }
  node->word_ends = 1;
}

void x_KeywordDictionary::Report(QD_Dictionary::WordInfo& info, unsigned length) const {
  info.length = length;
  info.value = nullptr;
  info.format = 0;
  info.userWord = ~uint64_t(0);
  info.flag1 = 0;
  info.flag2 = 0;
  info.setIndex = 0xFFFF;
  owner_->SetLocalData(info);
}

bool x_KeywordDictionary::FindExact(const unsigned short* text, unsigned length,
                                    QD_Dictionary::WordInfo* info, unsigned& count,
                                    const QD_LookupOptions* options) const {
  const x_KeywordTreeNode* node = &root_;
  for (unsigned i = 0; i < length; ++i) {
    if (Skipped(options, text[i])) continue;
    const auto& children = node->children;
    node = children[text[i]];
    if (!node) return false;
  }
  if (!node->word_ends) return false;
  Report(info[0], length);
  count = 1;
  return true;
}

bool x_KeywordDictionary::FindLongest(const unsigned short* text, unsigned length,
                                      QD_Dictionary::WordInfo* info, unsigned& count,
                                      const QD_LookupOptions* options) const {
  const x_KeywordTreeNode* node = &root_;
  unsigned longest = 0;
  for (unsigned i = 0; i < length; ++i) {
    if (Skipped(options, text[i])) continue;
    const auto& children = node->children;
    node = children[text[i]];
    if (!node) break;
    if (node->word_ends) longest = i + 1;
  }
  if (longest == 0) return false;
  Report(info[0], longest);
  count = 1;
  return true;
}

bool x_KeywordDictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                         QD_Dictionary::WordInfo* info, unsigned& count,
                                         const QD_LookupOptions* options) const {
  const unsigned capacity = count;
  unsigned written = 0;
  const x_KeywordTreeNode* node = &root_;
  for (unsigned i = 0; i < length && written < capacity; ++i) {
    if (Skipped(options, text[i])) continue;
    const auto& children = node->children;
    node = children[text[i]];
    if (!node) break;
    if (node->word_ends) Report(info[written++], i + 1);
  }
  count = written;
  return written != 0;
}
