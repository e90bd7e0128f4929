// How a run is segmented:
//   - the shoppe builds the lattice; one empty theory starts the live list;
//   - at each position (a surrogate counts two units) the theories that
//     ended before it are dropped, those ending there are extended with
//     every candidate (copies branch off for candidates after the first,
//     at most ten at a time; with the live list full, a theory takes the
//     longest candidate only), the branches join the live list, and the
//     list is pruned: text-lexicon preference, two passes over theories
//     ending in the same word, and a cut behind the fourth;
//   - at the end the theories that stop short of it are dropped, and the
//     cheapest theory (ties broken by the language support)
//     is optionally glued, its person names split, and its words become
//     records; a theory without a person name becomes records as it is,
//     since splitting would only copy its words.
#include "qd_chinese_segmenter.h"

#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "qd_chinese_segmentation_theory.h"
#include "qd_chinese_word_info.h"
#include "qd_xcharprops.h"
#include "analysis/chinese/zh_theory_manager.h"

#include <algorithm>

using qd::wsm::internal::ZhTheoryManager;
using Theory = ZhTheoryManager::Theory;

namespace {

constexpr uint32_t kPersonName = QD_ZH_POS_PERSON_NAME;
constexpr uint32_t kSecondSurnameFirst = 0x1;
constexpr uint32_t kSecondNamePart = 0x20000000;

// Two words of the same length and units; a missing word is like no other.
bool SameMorpheme(const QD_ChineseMorpheme* a, const QD_ChineseMorpheme* b) {
  if (a == nullptr || b == nullptr) return false;
  const unsigned n = a->Length();
  return n == b->Length() && std::equal(a->Word(), a->Word() + n, b->Word());
}

const QD_ChineseMorpheme* LastWord(const QD_Chinese_SegmentationTheory* t) {
  return t->GetLastWord();
}

// One-unit words that never glue to their neighbours.
bool StaysAlone(unsigned short c) {
  switch (c) {
  case 0x5B83: // 它
  case 0x662F: // 是
  case 0x7684: // 的
  case 0x6211: // 我
  case 0x4F60: // 你
  case 0x5979: // 她
  case 0x4E4B: // 之
  case 0x4ED6: // 他
    return true;
  default: return qd_xAnyPunctuation(c);
  }
}

// The compound surnames, as (first unit, second unit).
constexpr unsigned short kCompoundSurnames[][2] = {
    {0x4E1C, 0x90ED}, {0x6771, 0x90ED},                   // 东郭 東郭
    {0x516C, 0x5B59}, {0x516C, 0x5B6B},                   // 公孙 公孫
    {0x5355, 0x4E8E}, {0x55AE, 0x65BC},                   // 单于 單於
    {0x53F8, 0x5F92}, {0x53F8, 0x7A7A}, {0x53F8, 0x9A6C}, // 司徒 司空 司马
    {0x53F8, 0x99AC},                                     // 司馬
    {0x6155, 0x5BB9},                                     // 慕容
    {0x6B27, 0x9633}, {0x6B50, 0x967D},                   // 欧阳 歐陽
    {0x6FB9, 0x53F0},                                     // 澹台
    {0x7687, 0x752B},                                     // 皇甫
    {0x8BF8, 0x845B}, {0x8AF8, 0x845B},                   // 诸葛 諸葛
};

bool IsCompoundSurname(const unsigned short* text) {
  for (const auto& pair : kCompoundSurnames) {
    if (text[0] == pair[0] && text[1] == pair[1]) return true;
  }
  return false;
}

} // namespace

QD_Chinese_Segmenter::QD_Chinese_Segmenter(const QD_ChineseLanguageSupport* support,
                                           const QD_Dictionary* dictionary,
                                           bool specialCaseSingleHanzi,
                                           QD_ChineseMorphemeAllocator* morphemes,
                                           QD_XMA_Result_Allocator* results,
                                           QD_TokenAllocator* tokens)
    : support_(support),
      dictionary_(dictionary),
      pool_(std::make_unique<ZhTheoryManager>()),
      specialCaseSingleHanzi_(specialCaseSingleHanzi),
      morphemes_(morphemes),
      results_(results),
      tokens_(tokens),
      givenNames_(std::make_unique<QD_KeywordDictionary>()),
      shoppe_(std::make_unique<QD_Chinese_MorphemeShoppe>(support, dictionary, morphemes)) {}

QD_Chinese_Segmenter::~QD_Chinese_Segmenter() = default;

int QD_Chinese_Segmenter::SegmentThisText(const unsigned short* text, unsigned length,
                                          std::vector<QD_XMA_Result*>& results,
                                          void* options) const {
  return InternalSegmentThisText(text, length, 1, results, options);
}

int QD_Chinese_Segmenter::SubSegmentThisText(const unsigned short* text, unsigned length,
                                             std::vector<QD_XMA_Result*>& results,
                                             void* options) const {
  return InternalSegmentThisText(text, length, 2, results, options);
}

void QD_Chinese_Segmenter::SetShortcuts(bool on) {
  shortcuts_ = on;
  shoppe_->SetShortcuts(on);
  pool_->SetShortcuts(on);
}

bool QD_Chinese_Segmenter::FindExactGivenName(const unsigned short* text, unsigned length) const {
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  return givenNames_->FindExact(text, length, nullptr, &info, count, nullptr) && count > 0;
}

int QD_Chinese_Segmenter::InternalSegmentThisText(const unsigned short* text, unsigned length,
                                                  unsigned mode,
                                                  std::vector<QD_XMA_Result*>& results,
                                                  void* options) const {
  if (text == nullptr) length = 0;
  QD_Chinese_MorphemeShoppe& shoppe = *shoppe_;
  shoppe.Scan(text, length, options);
  // Every word of this call goes back to the morpheme allocator on leaving;
  // the records hold their own copies of texts and values.
  struct Done {
    QD_Chinese_MorphemeShoppe& shoppe;
    ~Done() { shoppe.Cleanup(); }
  } done{shoppe};

  ZhTheoryManager& pool = *pool_;
  ZhTheoryManager live;
  ZhTheoryManager branches;
  live.SetShortcuts(shortcuts_);
  branches.SetShortcuts(shortcuts_);
  live.Append(std::make_unique<QD_Chinese_SegmentationTheory>(support_));
  const bool favorUser =
      mode == 1 && (support_->GetOptionBits() & QD_ChineseMorpheme::kFavorUserDictionary);

  for (unsigned pos = 0; pos < length;
       pos += QD_ChineseLanguageSupport::IsSurrogate(text[pos]) ? 2 : 1) {
    branches.Clear();
    // Theories that ended before this position can never go on.
    for (unsigned i = 0; i < live.Count(); ++i) {
      if (live.At(i) != nullptr && live.At(i)->isDead(pos)) pool.Recycle(live.Release(i));
    }
    live.Compact();

    const unsigned n = shoppe.GetMorphemeCountAtPos(pos);
    // The first longest candidate, which a full live list takes. The cut at
    // the end of each position leaves at most four theories (the list is
    // sorted whenever branches joined it), so the list is not full here in
    // practice: the shortcut looks for the candidate only when it is.
    const QD_ChineseMorpheme* longest = nullptr;
    bool longestFound = false;
    auto findLongest = [&]() {
      for (unsigned k = 0; k < n; ++k) {
        const QD_ChineseMorpheme* m = shoppe.GetMorpheme(pos, k);
        if (longest == nullptr || m->Length() > longest->Length()) longest = m;
      }
      longestFound = true;
    };
    if (!shortcuts_) findLongest();
    const unsigned present = live.Count();
    const bool liveFull = live.Full();
    for (unsigned i = 0; i < present; ++i) {
      QD_Chinese_SegmentationTheory* t = live.At(i);
      if (t == nullptr || !t->isSegmentEnding(pos) || n == 0) continue;
      if (liveFull) {
        if (!longestFound) findLongest();
        t->addSegment(longest, true);
        continue;
      }
      for (unsigned k = 1; k < n && !branches.Full(); ++k) {
        Theory copy = pool.Take();
        if (copy) {
          copy->Reset();
          *copy = *t;
        } else {
          copy = std::make_unique<QD_Chinese_SegmentationTheory>(*t);
        }
        copy->addSegment(shoppe.GetMorpheme(pos, k), true);
        branches.Append(std::move(copy));
      }
      t->addSegment(shoppe.GetMorpheme(pos, 0), true);
    }

    if (branches.Unsorted()) branches.Sort();
    for (unsigned i = 0; i < branches.Count(); ++i) {
      Theory b = branches.Release(i);
      if (!live.Full()) {
        live.Append(std::move(b));
      } else {
        pool.Recycle(std::move(b));
      }
    }
    branches.Clear();

    if (favorUser) {
      bool anyUser = false;
      for (unsigned i = 0; i < live.Count(); ++i) {
        const QD_ChineseMorpheme* last = LastWord(live.At(i));
        anyUser = anyUser || (last != nullptr && last->IsUserWord());
      }
      if (anyUser) {
        for (unsigned i = 0; i < live.Count(); ++i) {
          const QD_ChineseMorpheme* last = LastWord(live.At(i));
          if (last == nullptr || !last->IsUserWord()) pool.Recycle(live.Release(i));
        }
        live.Compact();
      }
    }

    if (live.Unsorted()) live.Sort();

    // A theory ending in the same word as a cheaper one before it goes.
    if (live.Count() >= 5) {
      const QD_ChineseMorpheme* rememberedWord = nullptr;
      uint32_t rememberedCost = 0;
      for (unsigned i = 0; i < live.Count(); ++i) {
        QD_Chinese_SegmentationTheory* t = live.At(i);
        if (rememberedCost != 0 && SameMorpheme(LastWord(t), rememberedWord) &&
            t->GetAverageCost() <= rememberedCost) {
          pool.Recycle(live.Release(i));
        } else {
          rememberedWord = LastWord(t);
          rememberedCost = t->GetAverageCost();
        }
      }
      live.Compact();
    }
    for (unsigned i = 0; i < live.Count(); ++i) {
      const QD_Chinese_SegmentationTheory* ti = live.At(i);
      for (unsigned j = i + 1; j < live.Count(); ++j) {
        const QD_Chinese_SegmentationTheory* tj = live.At(j);
        if (tj != nullptr && SameMorpheme(LastWord(ti), LastWord(tj)) &&
            ti->GetAverageCost() < tj->GetAverageCost()) {
          pool.Recycle(live.Release(j));
        }
      }
      live.Compact();
    }
    // Cut behind the fourth.
    if (live.Count() >= 5) {
      const uint32_t c = live.At(3)->GetAverageCost();
      unsigned from = live.Count();
      for (unsigned i = 4; i < live.Count(); ++i) {
        if (live.At(i)->GetAverageCost() >= c) {
          from = i;
          break;
        }
      }
      for (unsigned i = from; i < live.Count(); ++i) pool.Recycle(live.Release(i));
      live.Compact();
    }
  }

  // A theory that stopped short of the end would leave the units after it
  // out of every token: a word can end inside a number or script run that
  // the pseudo-dictionary takes whole, where no word starts ("abc" of the
  // lexicon in "abcA", whose "bcA" is skipped over).
  for (unsigned i = 0; i < live.Count(); ++i) {
    if (live.At(i) != nullptr && live.At(i)->isDead(length)) pool.Recycle(live.Release(i));
  }
  live.Compact();
  for (unsigned i = 0; i < live.Count(); ++i) live.At(i)->ProcessEndOfTheory();
  live.Sort();
  if (mode >= 2) {
    for (unsigned i = 0; i < live.Count(); ++i) {
      if (live.At(i)->GetWordCount() < mode) live.Delete(i);
    }
    live.Compact();
  }
  if (live.Count() == 0) return 0;

  const QD_Chinese_SegmentationTheory* best = live.At(0);
  if (live.Count() > 1 && live.At(1)->GetAverageCost() == best->GetAverageCost()) {
    const QD_Chinese_SegmentationTheory* tied[ZhTheoryManager::kCapacity];
    unsigned n = 0;
    while (n < live.Count() && live.At(n)->GetAverageCost() == best->GetAverageCost()) {
      tied[n] = live.At(n);
      ++n;
    }
    best = support_->TieBreak(tied, n);
    if (best == nullptr) return 0;
  }

  std::unique_ptr<QD_Chinese_SegmentationTheory> glued;
  if (specialCaseSingleHanzi_) {
    glued = GlueSingleHanzi(*best);
    if (glued) best = glued.get();
  }
  // Without a person name the name step would only copy every word, so the
  // records come from the chosen theory itself.
  if (shortcuts_ && !HasNameWord(*best)) {
    FinalAnswer(*best, results);
    return 1;
  }
  std::unique_ptr<QD_Chinese_SegmentationTheory> named = SegmentChineseName(text, *best);
  glued.reset();
  FinalAnswer(*named, results);
  return 1;
}

bool QD_Chinese_Segmenter::IsNameWord(const QD_ChineseMorpheme& w) {
  return w.Length() > 1 && (w.GetPartOfSpeech() & kPersonName) &&
         (w.GetSecondWord() & kSecondSurnameFirst);
}

bool QD_Chinese_Segmenter::HasNameWord(const QD_Chinese_SegmentationTheory& theory) {
  for (unsigned i = 0; i < theory.GetWordCount(); ++i)
    if (IsNameWord(*theory.GetWord(i))) return true;
  return false;
}

std::unique_ptr<QD_Chinese_SegmentationTheory> QD_Chinese_Segmenter::GlueSingleHanzi(
    const QD_Chinese_SegmentationTheory& best) const {
  const unsigned n = best.GetWordCount();
  if (n == 1) return nullptr;
  auto glued = std::make_unique<QD_Chinese_SegmentationTheory>(support_);
  if (n == 2 && best.GetWord(0)->Length() == 1 && best.GetWord(1)->Length() < 3) {
    QD_ChineseMorpheme* word = best.GetWord(0)->Copy(morphemes_);
    word->ForceJoin(best.GetWord(1), -1);
    glued->addSegment(word, true);
    return glued;
  }
  QD_ChineseMorpheme* pending = nullptr;
  auto flush = [&]() {
    if (pending != nullptr) glued->addSegment(pending, true);
    pending = nullptr;
  };
  for (unsigned i = 0; i < n; ++i) {
    const QD_ChineseMorpheme* w = best.GetWord(i);
    const unsigned len = w->Length();
    if (w->IsSeparatorWord() || (len == 1 && StaysAlone(w->Word()[0]))) {
      flush();
      glued->addSegment(w->Copy(morphemes_), true);
    } else if (len == 1) {
      if (pending == nullptr) {
        pending = w->Copy(morphemes_);
      } else if (pending->Length() <= 2) {
        pending->ForceJoin(w, -1);
      } else {
        flush();
        pending = w->Copy(morphemes_);
      }
    } else if (pending == nullptr) {
      glued->addSegment(w->Copy(morphemes_), true);
    } else if (pending->Length() == 1 && len <= 2) {
      pending->ForceJoin(w, -1);
      flush();
    } else {
      flush();
      glued->addSegment(w->Copy(morphemes_), true);
    }
  }
  flush();
  return glued;
}

std::unique_ptr<QD_Chinese_SegmentationTheory> QD_Chinese_Segmenter::SegmentChineseName(
    const unsigned short* text, const QD_Chinese_SegmentationTheory& theory) const {
  auto named = std::make_unique<QD_Chinese_SegmentationTheory>(support_);
  unsigned offset = 0;
  for (unsigned i = 0; i < theory.GetWordCount(); ++i) {
    const QD_ChineseMorpheme* w = theory.GetWord(i);
    const unsigned length = w->Length();
    const unsigned short* word = text + offset;
    offset += length;
    const bool nameWord = IsNameWord(*w);
    const bool pairStart = nameWord && QD_ChineseLanguageSupport::IsHighSurrogate(word[0]) &&
                           QD_ChineseLanguageSupport::IsLowSurrogate(word[1]);
    // A name of one surrogate pair has no given name to split off.
    if (!nameWord || (pairStart && length == 2) || FindExactGivenName(word, length)) {
      named->addSegment(w->Copy(morphemes_), false);
      continue;
    }
    unsigned surname = pairStart ? 2 : 1;
    if (length > 2 && IsCompoundSurname(word)) surname = 2;
    named->addSegment(support_->CreateMorpheme(word, surname, kPersonName, kSecondNamePart,
                                               QD_ZH_COST_CLASS_1, morphemes_),
                      false);
    named->addSegment(support_->CreateMorpheme(word + surname, length - surname, kPersonName,
                                               kSecondNamePart, QD_ZH_COST_CLASS_1, morphemes_),
                      false);
    QD_Char16Buf given(const_cast<unsigned short*>(word + surname), length - surname);
    givenNames_->AddLexeme(given);
  }
  return named;
}

void QD_Chinese_Segmenter::FinalAnswer(const QD_Chinese_SegmentationTheory& theory,
                                       std::vector<QD_XMA_Result*>& results) const {
  for (unsigned i = 0; i < theory.GetWordCount(); ++i) {
    const QD_ChineseMorpheme* w = theory.GetWord(i);
    QD_XMA_Result* record = w->CreateResult(results_, tokens_);
    if (record == nullptr) continue;
    if ((w->GetPartOfSpeech() & kPersonName) && (w->GetSecondWord() & kSecondNamePart)) {
      record->primaryPOS = 2;
      record->secondaryPOS = 64;
    }
    results.push_back(record);
  }
}
