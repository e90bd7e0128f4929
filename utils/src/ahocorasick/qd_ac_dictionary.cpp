/*
 * Finds stored patterns in UTF-16 text, with the patterns held in an x_AC_Tree and the progress of
 * each search in the caller's AC_State. PrepTree must run after the last AddLexeme and before a
 * search, because a mismatch follows fail links that are null until then. SearchInit points a
 * state at the text, and each SearchPatterns call resumes from that state and returns one match,
 * or null at the end.
 */
#include "qd_ac_dictionary.h"

#include "ahocorasick/x_ac_tree.h"
#include "qd_error_string.h"

QD_AC_Dictionary::QD_AC_Dictionary(AC_Options options)
    : options_(options), tree_(new x_AC_Tree(options)) {}

QD_AC_Dictionary::~QD_AC_Dictionary() { delete tree_; }

int QD_AC_Dictionary::AddLexeme(unsigned fileIndex, QD_Char16Buf text, unsigned value) {
  if (!tree_) return QD_RESULT_INVALID_INSTANCE;
  if (!text.buffer && text.length) return QD_RESULT_INVALID_ARGUMENT;
  // Add writes the normalised units back into text.buffer, so the caller's memory must be writable
  // and is changed.
  tree_->Add(fileIndex, text.buffer, text.length, value);
  return 1;
}

void QD_AC_Dictionary::AddIndex2NE(unsigned fileIndex, QD_Char16Buf tag) {
  if (tree_) tree_->AddTag(fileIndex, tag);
}

int QD_AC_Dictionary::GetNETag(unsigned fileIndex, QD_Char16Buf& tag) const {
  if (!tree_) return QD_RESULT_INVALID_INSTANCE;
  const QD_Char16Buf* found = tree_->Tag(fileIndex);
  if (!found) return QD_RESULT_SYSTEM_ERROR;
  tag.buffer = found->buffer;
  tag.length = found->length;
  return 1;
}

int QD_AC_Dictionary::PrepTree() {
  if (!tree_) return -1;
  tree_->Prepare();
  return 1;
}

void QD_AC_Dictionary::DumpDictionary() const {
  if (tree_) tree_->Dump();
}

void QD_AC_Dictionary::SearchInit(QD_Char16Buf text, AC_State& state) const {
  state.text = text.buffer;
  state.length = text.buffer ? text.length : 0;
  state.position = 0;
  state.started = 1;
  state.done = 0;
  state.extra = 0;
  state.current = tree_ ? tree_->Root() : nullptr;
  state.pending = nullptr;
}

// Matches that end at the same place come longest first. With "she" and "he" stored, the text
// "she" gives length 3 at offset 0, then length 2 at offset 1 through the output link of the
// pending node, then null.
const unsigned short* QD_AC_Dictionary::SearchPatterns(AC_State& state, unsigned& length,
                                                       unsigned& matchId, unsigned& fileIndex,
                                                       unsigned& value) const {
  if (state.done || !tree_ || !state.current) {
    state.done = 1;
    return nullptr;
  }
  // Reports the pattern of node, which ends just before the position.
  auto report = [&](const x_AC_TreeNode* node) {
    const x_AC_Match& m = tree_->Match(node);
    state.pending = node;
    // extra holds the spaces skipped beyond the first of a run. For the pattern "a b" and a text
    // with three spaces between the letters, 3 + 2 covers 5 units.
    uint64_t covered = uint64_t{m.length} + state.extra;
    // Skipped spaces may belong to a longer match than this suffix one;
    // never start before the text.
    if (covered > state.position) covered = state.position;
    length = static_cast<unsigned>(covered);
    matchId = node->matchId;
    fileIndex = m.fileIndex;
    value = m.value;
    return state.text + (state.position - covered);
  };

  // Shorter patterns that end where the last reported one ended.
  if (state.pending) {
    const x_AC_TreeNode* next = state.pending->output;
    if (next) return report(next);
    state.pending = nullptr;
  }

  const x_AC_TreeNode* root = tree_->Root();
  bool after_fail = false;
  while (state.position < state.length) {
    const unsigned short c = tree_->Normalize(state.text[state.position]);
    const x_AC_TreeNode* child = state.current->Child(c);
    if (child) {
      ++state.position;
      if (state.skipSpaces && !after_fail && c == 0x20) {
        while (state.position < state.length &&
               tree_->Normalize(state.text[state.position]) == 0x20) {
          ++state.position;
          ++state.extra;
        }
      }
      after_fail = false;
      state.current = child;
      if (child->matchId && child->terminal) return report(child);
      if (child->output) return report(child->output);
      continue;
    }
    if (state.current == root) {
      state.extra = 0;
      ++state.position;
    } else {
      // The position stays put, so the same unit is tried again from the shorter suffix; only the
      // root gives a unit up.
      state.current = state.current->fail;
      after_fail = true;
    }
  }
  state.done = 1;
  state.pending = nullptr;
  return nullptr;
}
