// The beam search of the Japanese segmenter and the choice of its final
// theory. Theories that leave the beam go back to the spare pool, so that a
// long text reuses the same few theories; only theories still in the sets
// when a call ends are destroyed.
//
// A surrogate pair is stepped over as one position only when it is a real
// pair and no theory ends between its units; a position without morphemes
// gets an unknown over the whole pair. Stepping two units from any
// surrogate would leave a theory ending after a lone surrogate unextended,
// and the rest of the text would be lost.
//
// Extension at a position is bounded by the room of the next set only: new
// theories go there, so a bound on the current set would never change
// within the loop, and a full current set (pruning keeps every theory
// ending in an unknown small-kana run) would extend nothing and let a
// theory that stops short of the end win, losing the rest of the text.
#include "ja_analyzer/yzt_segmenter.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_morpheme_shoppe.h"
#include "qd_japanese_language_support.h"
#include "qd_yzt_instance_options.h"

#include <algorithm>

namespace {

using JLS = QD_JapaneseLanguageSupport;

constexpr uint32_t kPosUnknown = 0x4000000;
constexpr uint32_t kSubposSmallKanaRun = 0x1;
constexpr uint32_t kPrunedWidth = 9;

bool IsLoneMiddleDot(const QD_JapaneseMorpheme* m) {
  return m->Length() == 1 && m->Word() != nullptr && JLS::IsMiddleDotCharacter(m->Word()[0]);
}

const QD_JapaneseMorpheme* Last(const QD_YZT_SegmentationTheory* t) {
  return t->GetCount() == 0 ? nullptr : t->GetMorpheme(t->GetCount() - 1);
}

bool SameWord(const QD_JapaneseMorpheme* a, const QD_JapaneseMorpheme* b) {
  if (a->Length() != b->Length() || a->GetPOS() != b->GetPOS() ||
      a->GetSUBPOS() != b->GetSUBPOS() || a->GetCONJUG() != b->GetCONJUG())
    return false;
  if (a->Length() == 0) return true;
  if (a->Word() == nullptr || b->Word() == nullptr) return a->Word() == b->Word();
  return std::equal(a->Word(), a->Word() + a->Length(), b->Word());
}

} // namespace

QD_YZT_Segmenter::QD_YZT_Segmenter(const QD_JapaneseLanguageSupport* support,
                                   const QD_Dictionary* dictionary, const QD_LookupOptions* options,
                                   QD_JapaneseMorphemeAllocator* allocator,
                                   QD_XMA_Result_Allocator* results, QD_TokenAllocator* tokens)
    : support_(support),
      dictionary_(dictionary),
      options_(options),
      allocator_(allocator),
      results_(results),
      tokens_(tokens) {}

QD_YZT_Segmenter::~QD_YZT_Segmenter() = default;

std::unique_ptr<QD_YZT_SegmentationTheory> QD_YZT_Segmenter::TakeTheory() {
  if (pool_.Count() == 0) ++allocated_;
  std::unique_ptr<QD_YZT_SegmentationTheory> t = pool_.Take(support_);
  t->Reset();
  return t;
}

std::unique_ptr<QD_YZT_SegmentationTheory> QD_YZT_Segmenter::TakeCopyOf(
    const QD_YZT_SegmentationTheory& from) {
  if (pool_.Count() == 0) ++allocated_;
  // The copy sets every field a reset would.
  std::unique_ptr<QD_YZT_SegmentationTheory> t = pool_.Take(support_);
  *t = from;
  return t;
}

void QD_YZT_Segmenter::Discard(QD_YZT_TheoryManager& set, uint32_t i) {
  pool_.Return(set.Release(i));
}

bool QD_YZT_Segmenter::SegmentThisText(const unsigned short* text, unsigned length,
                                       std::vector<QD_XMA_Result*>& results, void* userData) {
  std::vector<QD_JapaneseMorpheme*> chosen;
  if (results_ == nullptr || tokens_ == nullptr ||
      !SegmentMorphemes(text, length, kSegment, userData, chosen, &results))
    return false;
  return !chosen.empty();
}

bool QD_YZT_Segmenter::SubSegmentThisText(const unsigned short* text, unsigned length,
                                          std::vector<QD_XMA_Result*>& results, void* userData) {
  std::vector<QD_JapaneseMorpheme*> chosen;
  if (results_ == nullptr || tokens_ == nullptr ||
      !SegmentMorphemes(text, length, kSubSegment, userData, chosen, &results))
    return false;
  return !chosen.empty();
}

void QD_YZT_Segmenter::FinalAnswer(const std::vector<QD_JapaneseMorpheme*>& morphemes,
                                   std::vector<QD_XMA_Result*>& results) const {
  for (const QD_JapaneseMorpheme* m : morphemes) {
    QD_XMA_Result* r = m->CreateResult(results_, tokens_);
    if (r != nullptr) results.push_back(r);
  }
}

bool QD_YZT_Segmenter::SegmentMorphemes(const unsigned short* text, unsigned length, int mode,
                                        void* userData, std::vector<QD_JapaneseMorpheme*>& out,
                                        std::vector<QD_XMA_Result*>* results) {
  if (text == nullptr || length == 0 || support_ == nullptr || dictionary_ == nullptr ||
      allocator_ == nullptr)
    return false;
  return InternalSegment(text, length, mode, userData, out, results);
}

bool QD_YZT_Segmenter::InternalSegment(const unsigned short* text, unsigned n, int mode,
                                       void* userData, std::vector<QD_JapaneseMorpheme*>& out,
                                       std::vector<QD_XMA_Result*>* results) {
  const auto* instance = static_cast<const QD_YZT_InstanceOptions*>(userData);
  QD_YZT_MorphemeShoppe lattice(support_, dictionary_, allocator_, &spareLists_);
  lattice.Scan(text, n, options_, userData, mode == kSubSegment);

  QD_YZT_TheoryManager current;
  QD_YZT_TheoryManager next;
  {
    std::unique_ptr<QD_YZT_SegmentationTheory> root = TakeTheory();
    root->SetKatakanaLimit(true);
    current.Append(root);
  }
  const bool favorUser =
      mode == kSegment && (support_->GetOptionBits() & QD_JapaneseMorpheme::kFavorUserDictionary);

  // A high surrogate at q followed by a low one.
  auto pairAt = [&](unsigned q) {
    return q + 1 < n && JLS::IsHighSurrogate(text[q]) && JLS::IsLowSurrogate(text[q + 1]);
  };

  auto grow = [&](const QD_YZT_SegmentationTheory& from, QD_JapaneseMorpheme* m) {
    std::unique_ptr<QD_YZT_SegmentationTheory> t = TakeCopyOf(from);
    t->addSegment(m, true);
    if (next.Count() < next.Capacity()) next.Append(t);
  };

  for (unsigned p = 0; p < n;) {
    // 1. Extend every theory ending here while the next set has room.
    current.Sort();
    for (uint32_t i = 0; i < current.Count() && next.Count() < next.Capacity(); ++i) {
      const QD_YZT_SegmentationTheory* t = current.Get(i);
      if (t == nullptr || !t->isSegmentEnding(p)) continue;
      const unsigned k = lattice.GetMorphemeCountAtPos(p);
      if (k == 0) {
        QD_JapaneseMorpheme* unknown = nullptr;
        unsigned made = 1;
        support_->CreateUnknownMorphemes(text + p, pairAt(p) ? 2 : 1, &unknown, made, allocator_,
                                         false);
        if (made == 1 && unknown != nullptr) grow(*t, unknown);
      }
      for (unsigned j = 0; j < k && next.Count() < next.Capacity(); ++j)
        grow(*t, lattice.GetMorpheme(p, j));
    }

    // 2. Merge the next set into the current one, then drop what ended
    // before p + 1.
    if (next.Count() != 0) {
      current.Sort();
      next.Sort();
      for (uint32_t i = 0; i < next.Count(); ++i) {
        std::unique_ptr<QD_YZT_SegmentationTheory> t = next.Release(i);
        if (current.Count() < current.Capacity()) {
          current.Append(t);
        } else if (pool_.Count() < pool_.Capacity()) {
          pool_.Return(std::move(t));
        }
        // Anything still left is destroyed with t.
      }
      next.Compact();
      for (uint32_t i = 0; i < current.Count(); ++i)
        if (current.Get(i) != nullptr && current.Get(i)->isDead(p + 1)) Discard(current, i);
      current.Compact();
    }

    // 3. Whitespace tokenization keeps only a first morpheme covering all.
    if (instance != nullptr && instance->WhitespaceTokenization) {
      current.Sort();
      for (uint32_t i = 0; i < current.Count(); ++i) {
        const QD_YZT_SegmentationTheory* t = current.Get(i);
        uint32_t covered = 0;
        if (t->GetCount() != 0 && !IsLoneMiddleDot(t->GetMorpheme(0)))
          for (uint32_t m = 0; m < t->GetCount(); ++m) covered += t->GetMorpheme(m)->Length();
        if (covered > 0 && covered < n) current.DeleteTheory(i);
      }
      current.Compact();
    }

    // 4. A user word ending here drops every theory not ending in one.
    if (favorUser) {
      bool anyUser = false;
      for (uint32_t i = 0; i < current.Count(); ++i) {
        const QD_JapaneseMorpheme* last = Last(current.Get(i));
        anyUser = anyUser || (last != nullptr && last->IsUserDictionaryMorpheme());
      }
      if (anyUser) {
        for (uint32_t i = 0; i < current.Count(); ++i) {
          const QD_JapaneseMorpheme* last = Last(current.Get(i));
          if (last == nullptr || !last->IsUserDictionaryMorpheme()) Discard(current, i);
        }
        current.Compact();
      }
    }

    // 5. Prune to the cheapest nine, keeping unknown small-kana runs.
    current.Sort();
    if (current.Count() > kPrunedWidth) {
      for (uint32_t i = kPrunedWidth; i < current.Count(); ++i) {
        const QD_JapaneseMorpheme* last = Last(current.Get(i));
        if (last == nullptr || last->GetPOS() != kPosUnknown ||
            last->GetSUBPOS() != kSubposSmallKanaRun)
          Discard(current, i);
      }
      current.Compact();
    }

    // 6. Of theories ending in the same word, the cheaper or earlier stays.
    for (uint32_t i = 0; i < current.Count(); ++i) {
      const QD_YZT_SegmentationTheory* a = current.Get(i);
      const QD_JapaneseMorpheme* lastA = Last(a);
      if (lastA == nullptr || lastA->LengthNoSeparator() == 0) continue;
      for (uint32_t j = i + 1; j < current.Count(); ++j) {
        const QD_YZT_SegmentationTheory* b = current.Get(j);
        const QD_JapaneseMorpheme* lastB = b == nullptr ? nullptr : Last(b);
        if (b != nullptr && lastB != nullptr && SameWord(lastA, lastB) &&
            b->GetNormalizedCost() >= a->GetNormalizedCost())
          Discard(current, j);
      }
      current.Compact();
    }

    if (current.Count() == 1) current.Get(0)->Settle();

    // A pair is one position, unless a theory ends inside it (a lone
    // surrogate, or a low one the lattice started a word at): stepping over
    // that theory would leave it unextended and lose the rest of the text.
    bool endsInside = false;
    for (uint32_t i = 0; i < current.Count() && !endsInside; ++i)
      endsInside = current.Get(i)->isSegmentEnding(p + 1);
    p += pairAt(p) && !endsInside ? 2 : 1;
    for (uint32_t i = 0; i < next.Count(); ++i) next.DeleteTheory(i);
    next.Compact();
  }

  // The theories still in the beam go back to the pool when the call
  // ends, so that a text segmented again takes every theory from there.
  struct GiveBack {
    QD_YZT_Segmenter* self;
    QD_YZT_TheoryManager& set;
    ~GiveBack() {
      for (uint32_t i = 0; i < set.Count(); ++i) self->Discard(set, i);
    }
  } giveBack{this, current};

  if (current.Count() == 0) return false;
  for (uint32_t i = 0; i < current.Count(); ++i) current.Get(i)->ProcessEndOfTheory();
  current.MarkUnsorted();
  current.Sort();

  if (mode == kSubSegment) {
    for (uint32_t i = 0; i < current.Count(); ++i)
      if (current.Get(i)->GetCount() < 2) Discard(current, i);
    current.Compact();
    if (current.Count() == 0) return false;
  }

  const QD_YZT_SegmentationTheory* chosen = current.Get(0);
  uint32_t near = 1;
  while (near < current.Count() &&
         support_->CostAlmostTheSame(current.Get(near)->GetNormalizedCost(),
                                     chosen->GetNormalizedCost()))
    ++near;
  if (near > 1) {
    QD_YZT_SegmentationTheory* collected[QD_YZT_TheoryManager::kCapacity];
    for (uint32_t i = 0; i < near; ++i) collected[i] = current.Get(i);
    chosen = support_->TieBreak(collected, near);
    if (chosen == nullptr) return false;
  }

  std::unique_ptr<QD_YZT_SegmentationTheory> a = TakeTheory();
  ProcessCompoundVerb(text, *a, *chosen);
  std::unique_ptr<QD_YZT_SegmentationTheory> b = TakeTheory();
  b->SetKatakanaLimit(chosen->GetKatakanaLimit());
  ProcessMiddleDot(text, *b, *a);
  pool_.Return(std::move(a));
  const QD_YZT_SegmentationTheory* final = b.get();
  std::unique_ptr<QD_YZT_SegmentationTheory> c;
  if (b->GetKatakanaLimit()) {
    c = TakeTheory();
    ProcessLessThanLimitKatakana(text, *c, *b);
    final = c.get();
  }
  for (uint32_t i = 0; i < final->GetCount(); ++i) out.push_back(final->GetMorpheme(i));
  // The results are made while the lattice still holds its morphemes: its
  // end resets the allocator, and a reset morpheme has lost its part
  // lengths.
  if (results) FinalAnswer(out, *results);
  if (c) pool_.Return(std::move(c));
  pool_.Return(std::move(b));
  return true;
}
