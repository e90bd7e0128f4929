// The Japanese segmentation lattice. A scan runs its steps in order: the
// dictionary scan (separator runs as one morpheme, every hit's analysis
// records as morphemes, user hits in front, a numeric run found as a single
// hit skipped over), the joins of neighbours (chained: joined morphemes are
// walked too), the merge of runs of one-unit katakana unknowns, the unknown
// words, and with FavorUserDictionary the user-dictionary preferences;
// last, every invalid morpheme is removed.
#include "ja_analyzer/yzt_morpheme_shoppe.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"

#include <algorithm>

namespace {

using JLS = QD_JapaneseLanguageSupport;

const QD_YZT_InstanceOptions kDefaultOptions{};

bool IsUser(const QD_JapaneseMorpheme* m) { return m->IsUserDictionaryMorpheme(); }

} // namespace

QD_YZT_MorphemeShoppe::QD_YZT_MorphemeShoppe(const QD_JapaneseLanguageSupport* support,
                                             const QD_Dictionary* dictionary,
                                             QD_JapaneseMorphemeAllocator* allocator, Lists* spare)
    : support_(support), dictionary_(dictionary), spare_(spare), allocator_(allocator) {
  // Lists come back emptied (Cleanup), so they need no walk here: a text
  // only walks its own positions.
  if (spare_ != nullptr) lists_.swap(*spare_);
}

// Cleanup has to come before the swap: it empties the lists while length_ still tells which were
// used. The constructor relies on this when it takes spare lists without walking them.
QD_YZT_MorphemeShoppe::~QD_YZT_MorphemeShoppe() {
  Cleanup();
  if (spare_ != nullptr) lists_.swap(*spare_);
}

// Falls back on the defaults before the first scan and for a scan given no userData. The cast is
// unchecked, so a userData that is not null must point to a QD_YZT_InstanceOptions.
const QD_YZT_InstanceOptions& QD_YZT_MorphemeShoppe::Options() const {
  return userData_ != nullptr ? *static_cast<const QD_YZT_InstanceOptions*>(userData_)
                              : kDefaultOptions;
}

unsigned QD_YZT_MorphemeShoppe::GetMorphemeCountAtPos(unsigned position) const {
  return position < lists_.size() ? static_cast<unsigned>(lists_[position].size()) : 0;
}

QD_JapaneseMorpheme* QD_YZT_MorphemeShoppe::GetMorpheme(unsigned position, unsigned index) const {
  if (position >= lists_.size() || index >= lists_[position].size()) return nullptr;
  return lists_[position][index];
}

// Invalid morphemes count as existing too, because only the length is compared. found is null
// whenever the result is false.
bool QD_YZT_MorphemeShoppe::AlreadyExists(unsigned position, unsigned length,
                                          QD_JapaneseMorpheme*& found) const {
  found = nullptr;
  if (position >= lists_.size()) return false;
  for (QD_JapaneseMorpheme* m : lists_[position]) {
    if (m->Length() == length) {
      found = m;
      return true;
    }
  }
  return false;
}

// The test is on the lists held, not on the last text: after 5000 positions all lists are freed,
// after 1000 just the first 1000 are cleared and keep their room. length_ bounds that loop, so it
// is zeroed afterwards. The allocator is reset once the lists no longer point into its pool.
void QD_YZT_MorphemeShoppe::Cleanup() {
  if (lists_.size() > kKeptPositions) {
    lists_.clear();
    lists_.shrink_to_fit();
  } else {
    for (unsigned p = 0; p < length_ && p < lists_.size(); ++p) lists_[p].clear();
  }
  userMarks_.clear();
  coverageMarks_.clear();
  length_ = 0;
  if (allocator_ != nullptr) allocator_->Reset();
}

// The position is the distance of the morpheme's word from text_, so a word at text_ + 7 goes into
// list 7. The word must therefore point into the scanned text.
void QD_YZT_MorphemeShoppe::AppendAtStart(QD_JapaneseMorpheme* m) {
  const unsigned start = static_cast<unsigned>(m->Word() - text_);
  lists_[start].push_back(m);
}

void QD_YZT_MorphemeShoppe::Scan(const unsigned short* text, unsigned length,
                                 const QD_LookupOptions* options, void* userData, bool subSegment) {
  // Clears by the length_ of the previous scan, so it must run before length_ is set anew.
  Cleanup();
  text_ = text;
  lookupOptions_ = options;
  userData_ = userData;
  // A null text counts as empty, and every step then loops over nothing.
  length_ = text == nullptr ? 0 : length;
  if (lists_.size() < length_) lists_.resize(length_);
  for (unsigned p = 0; p < length_; ++p) lists_[p].reserve(kListReserve);
  userMarks_.assign(length_, 0);
  coverageMarks_.assign(length_, 0);
  DoDictionaryScan();
  JoinAdjacentLexemes();
  JoinSingleKatakanaChar();
  AddUnknownLexemes();
  // The order matters: user words ruled out by the first check must not compete in the second, and
  // the gaps that invalidation leaves are known only after both.
  if (!subSegment && Options().FavorUserDictionary) {
    CheckInvalidSegmentation();
    InvalidateNonUserDictLexemes();
    CheckCoverage();
  }
  RemoveInvalidLexemes();
}

void QD_YZT_MorphemeShoppe::DoDictionaryScan() {
  unsigned p = 0;
  while (p < length_) {
    const unsigned short c = text_[p];
    // No morpheme starts in the middle of a surrogate pair, so this step leaves the position's
    // list empty.
    if (JLS::IsLowSurrogate(c)) {
      ++p;
      continue;
    }
    if (JLS::IsSeparator(c)) {
      // A middle dot is taken as the first unit of a run, never later: it
      // stays a morpheme of its own between katakana words.
      unsigned e = p + 1;
      while (e < length_ && JLS::IsSeparator(text_[e]) && !JLS::IsMiddleDotCharacter(text_[e])) ++e;
      lists_[p].push_back(support_->CreateSeparatorMorpheme(text_ + p, e - p, allocator_));
      p = e;
      continue;
    }
    const unsigned rest = length_ - p;
    // The word up to the next white space is an extra candidate; the dictionary lookup below still
    // runs for the same position.
    if (Options().WhitespaceTokenization) {
      QD_JapaneseMorpheme* word = nullptr;
      unsigned made = 1;
      support_->CreateWhitespaceDelimitedMorphemes(text_ + p, rest, &word, made, allocator_, false);
      // At a white-space unit the word would be empty; a morpheme of no
      // units would let a theory stand still.
      if (made == 1 && word->Length() != 0) lists_[p].push_back(word);
    }
    QD_Dictionary::WordInfo hits[kMaxHits];
    unsigned count = kMaxHits;
    const bool found =
        dictionary_ != nullptr &&
        dictionary_->FindAllMatches(text_ + p, rest, userData_, hits, count, lookupOptions_);
    // Keeps the loop inside hits, whatever count the lookup hands back.
    count = std::min(count, kMaxHits);
    unsigned step = 1;
    unsigned made = 0;
    if (found) {
      for (unsigned h = 0; h < count; ++h) {
        const QD_Dictionary::WordInfo& hit = hits[h];
        // value[0] is the number of analysis records, and the first record starts at value[1].
        // Each takes kRecordHeaderWords words plus as many more as its word 4 says, so with
        // record[4] == 3 the next one starts kRecordHeaderWords + 3 words on.
        const uint32_t* value = QD_JapaneseWordInfo::Value(hit);
        // A hit must cover at least one unit and end inside the text.
        if (value == nullptr || hit.length == 0 || hit.length > rest) continue;
        const bool user = QD_JapaneseWordInfo::IsUserDictionary(hit);
        const uint32_t* record = value + 1;
        for (uint32_t r = 0; r < value[0]; ++r) {
          QD_Dictionary::WordInfo one = hit;
          one.value = record;
          QD_JapaneseMorpheme* m = support_->CreateMorpheme(text_ + p, one, allocator_);
          // Inserting at the front reverses user records: A, then B, ends as B, A. Being in front
          // matters later, since AlreadyExists returns the first match and
          // InvalidateNonUserDictLexemes keeps the first of equally long user words.
          if (user)
            lists_[p].insert(lists_[p].begin(), m);
          else
            lists_[p].push_back(m);
          ++made;
          record += QD_JapaneseWordInfo::kRecordHeaderWords + record[4];
        }
      }
      // The length is tested again because the loop above may have rejected this very hit. A
      // flagged hit of 5 units at position 10 moves the scan to 15, and nothing is looked up in
      // between.
      if (count == 1 && QD_JapaneseWordInfo::IsFirstFlagSet(hits[0]) && hits[0].length != 0 &&
          hits[0].length <= rest)
        step = hits[0].length;
    }
    // Also taken when there were hits but none was usable, so that the position still gets a
    // candidate. The step goes back to one unit.
    if (!found || made == 0) {
      QD_JapaneseMorpheme* unknown = nullptr;
      unsigned one = 1;
      support_->CreateUnknownMorphemes(text_ + p, rest, &unknown, one, allocator_, false);
      if (one == 1) lists_[p].push_back(unknown);
      step = 1;
    }
    // A halfwidth kana and its voiced mark also become one unknown of two units, beside the
    // candidates already made, so that a path can keep them together.
    if (JLS::IsKatakanaCharacter(c) && p + 1 < length_ &&
        JLS::IsValidHalfwidthKatakanaVoicedMarkPair(c, text_[p + 1])) {
      QD_JapaneseMorpheme* pair = nullptr;
      unsigned one = 1;
      support_->CreateUnknownMorphemes(text_ + p, 2, &pair, one, allocator_, false);
      if (one == 1) lists_[p].push_back(pair);
    }
    p += step;
  }
}

// Positions go left to right and a join is stored at its left part's position, so the lists to the
// right still hold just what the dictionary scan put there. Longer words grow by taking one
// neighbour at a time: a stem of 2 units at 0 and an ending at 2 give a morpheme of 3 units at 0,
// which is walked later and may take a neighbour at 3.
void QD_YZT_MorphemeShoppe::JoinAdjacentLexemes() {
  for (unsigned p = 0; p < length_; ++p) {
    for (std::size_t i = 0; i < lists_[p].size(); ++i) {
      QD_JapaneseMorpheme* M = lists_[p][i];
      const unsigned q = p + M->Length();
      // A morpheme of no units would have its own position as neighbour and could join there
      // without end.
      if (M->Length() == 0 || q >= length_) continue;
      const uint32_t asLeft = M->JoinClassesAsLeft();
      for (std::size_t j = 0; j < lists_[q].size(); ++j) {
        QD_JapaneseMorpheme* N = lists_[q][j];
        // No group of join rules could take the pair: Joinable would say so
        // after testing them all.
        if ((asLeft & N->JoinClassesAsRight()) == 0) continue;
        int rule = 0, table = 0;
        if (!M->Joinable(N, rule, table)) continue;
        const unsigned combined = M->Length() + N->Length();
        // The count is taken before the loop, so a morpheme joined for this pair is not itself
        // treated as an existing match for it.
        const std::size_t k = lists_[p].size();
        bool matched = false;
        for (std::size_t e = 0; e < k; ++e) {
          QD_JapaneseMorpheme* E = lists_[p][e];
          if (E->Length() != combined || !M->MatchPOS(E, rule, table)) continue;
          matched = true;
          // Each match may yield its own join, made on a copy because M stays a candidate and may
          // join other neighbours. The match is reported to M whether or not a join was made.
          if (M->OKToJoinExistingAdjacentLexemes(N, rule, table, E)) {
            QD_JapaneseMorpheme* joined = M->Copy(allocator_);
            joined->Join(N, rule, table, E);
            lists_[p].push_back(joined);
          }
          M->PerformJoinableAlreadyExists(N, E, rule, table);
        }
        // The plain join is for pairs without a match; a match whose join was refused still rules
        // it out.
        if (!matched && M->OKToJoinAdjacentLexemes(N, rule, table)) {
          QD_JapaneseMorpheme* joined = M->Copy(allocator_);
          joined->Join(N, rule, table, nullptr);
          lists_[p].push_back(joined);
        }
      }
    }
  }
}

// run depends on list order: a one-unit katakana unknown followed by another kind gives false, the
// reverse gives true. Callers therefore look at hasOther or longestOther as well. Katakana
// unknowns of more than one unit change nothing.
QD_YZT_MorphemeShoppe::KatakanaRunInfo QD_YZT_MorphemeShoppe::RunInfoAt(unsigned position) const {
  KatakanaRunInfo info;
  for (QD_JapaneseMorpheme* m : lists_[position]) {
    if (!m->IsKatakanaUnknown()) {
      info.hasOther = true;
      info.longestOther = std::max(info.longestOther, m->Length());
      info.run = false;
    } else if (m->Length() == 1) {
      info.single = m;
      info.run = true;
    }
  }
  return info;
}

// A run is merged only over positions that hold nothing but katakana unknowns. Singles at 3, 4 and
// 5 give one morpheme of 3 units at 3, and the walk goes on at 6. Where another kind of morpheme
// starts, the walk jumps over the longest one, so no run starts inside it.
void QD_YZT_MorphemeShoppe::JoinSingleKatakanaChar() {
  unsigned p = 0;
  while (p < length_) {
    if (lists_[p].empty()) {
      ++p;
      continue;
    }
    const KatakanaRunInfo here = RunInfoAt(p);
    if (here.longestOther > 0 || !here.run) {
      p += here.longestOther > 0 ? here.longestOther : 1;
      continue;
    }
    if (p + 1 >= length_) {
      ++p;
      continue;
    }
    // Merging works on a copy, so the one-unit unknown stays in the list as a candidate.
    QD_JapaneseMorpheme* merged = here.single->Copy(allocator_);
    unsigned q = p + 1;
    unsigned absorbed = 0;
    KatakanaRunInfo there;
    while (q < length_) {
      there = RunInfoAt(q);
      if (lists_[q].empty() || there.hasOther || !there.run) break;
      merged->JoinSingleKatakanaChar(there.single);
      ++absorbed;
      ++q;
    }
    if (absorbed != 0) {
      QD_JapaneseMorpheme* existing = nullptr;
      if (!AlreadyExists(p, merged->Length(), existing)) lists_[p].push_back(merged);
      p = q;
    } else {
      // Nothing was absorbed, so q is p + 1 and there describes it. Its longest other morpheme is
      // skipped at once, as the top of the loop would do.
      p = q + there.longestOther;
    }
  }
}

// One slot per unit is the room offered to the support call, which sets count to the number made.
// With unlessExisting, an unknown is dropped if its first unit tests as a surrogate pair character
// or its position already has a morpheme of that length.
void QD_YZT_MorphemeShoppe::AddUnknownsOver(unsigned start, unsigned end, bool unlessExisting) {
  if (start >= end) return;
  std::vector<QD_JapaneseMorpheme*> made(end - start, nullptr);
  unsigned count = end - start;
  support_->CreateUnknownMorphemes(text_ + start, end - start, made.data(), count, allocator_,
                                   false);
  for (unsigned i = 0; i < count; ++i) {
    QD_JapaneseMorpheme* m = made[i];
    const unsigned at = static_cast<unsigned>(m->Word() - text_);
    if (unlessExisting) {
      QD_JapaneseMorpheme* existing = nullptr;
      if (JLS::IsSurrogatePairCharacter(text_[at]) || AlreadyExists(at, m->Length(), existing))
        continue;
    }
    AppendAtStart(m);
  }
}

void QD_YZT_MorphemeShoppe::AddUnknownLexemes() { AddUnknownsOver(0, length_, true); }

// Rejects a user word when the unit right after it cannot start a word: for a word of 3 units at
// 5, unit 8 is tested. A word that reaches the end of the text has no such unit and is kept.
void QD_YZT_MorphemeShoppe::CheckInvalidSegmentation() {
  for (unsigned p = 0; p < length_; ++p) {
    for (QD_JapaneseMorpheme* m : lists_[p]) {
      const unsigned end = p + m->Length();
      if (!IsUser(m) || end >= length_) continue;
      const unsigned short next = text_[end];
      if (JLS::IsInvalidStartHiraganaCharacter(next) || JLS::IsInvalidStartKatakanaCharacter(next))
        m->Invalidate();
    }
  }
}

// Picks user words from left to right, the longest at each free position. With lengths 2 and 4 at
// 0 and another word at 3, the 4 wins and marks 0 to 3, the word at 3 falls, and 4 is free again.
// On equal lengths the first in the list stays.
void QD_YZT_MorphemeShoppe::InvalidateNonUserDictLexemes() {
  for (unsigned p = 0; p < length_; ++p) {
    if (userMarks_[p]) {
      for (QD_JapaneseMorpheme* m : lists_[p])
        if (IsUser(m)) m->Invalidate();
      continue;
    }
    QD_JapaneseMorpheme* kept = nullptr;
    for (QD_JapaneseMorpheme* m : lists_[p]) {
      if (!IsUser(m) || m->IsInvalid()) continue;
      if (kept == nullptr) {
        kept = m;
      } else if (m->Length() > kept->Length()) {
        kept->Invalidate();
        kept = m;
      } else {
        m->Invalidate();
      }
    }
    if (kept != nullptr)
      for (unsigned u = p; u < p + kept->Length() && u < length_; ++u) userMarks_[u] = 1;
  }
  // Needs the finished marks, since an ordinary morpheme may start before a user word and run into
  // it: 3 units at 2 fall if 4 is marked.
  for (unsigned p = 0; p < length_; ++p) {
    for (QD_JapaneseMorpheme* m : lists_[p]) {
      if (IsUser(m)) continue;
      for (unsigned u = p; u < p + m->Length() && u < length_; ++u) {
        if (userMarks_[u]) {
          m->Invalidate();
          break;
        }
      }
    }
  }
}

// Finds the stretches that no valid morpheme covers and fills them with unknowns, so that
// invalidation leaves no hole in the lattice. If 2 to 4 are unmarked, the stretch passed on is 2
// to 5, end excluded.
void QD_YZT_MorphemeShoppe::CheckCoverage() {
  for (unsigned p = 0; p < length_; ++p)
    for (QD_JapaneseMorpheme* m : lists_[p])
      if (!m->IsInvalid())
        for (unsigned u = p; u < p + m->Length() && u < length_; ++u) coverageMarks_[u] = 1;
  unsigned p = 0;
  while (p < length_) {
    if (coverageMarks_[p]) {
      ++p;
      continue;
    }
    unsigned e = p;
    while (e < length_ && !coverageMarks_[e]) ++e;
    // Existing morphemes must not hold an unknown back here: an invalid one of the same length may
    // still be in the list and would be found by AlreadyExists.
    AddUnknownsOver(p, e, false);
    p = e;
  }
}

// Runs last because the steps before it still walk lists holding invalid morphemes. The order of
// the remaining ones is kept.
void QD_YZT_MorphemeShoppe::RemoveInvalidLexemes() {
  for (unsigned p = 0; p < length_; ++p) {
    auto& list = lists_[p];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const QD_JapaneseMorpheme* m) { return m->IsInvalid(); }),
               list.end());
  }
}
