// Generate (the letter engine, then the French endings), the odometer
// enumeration and the depth-first match of a Latin text against the
// lattice. The search keeps its path in a vector instead of recursing, and
// the enumeration recurses only through articles, so a long name does not
// exhaust the stack. A match that finds the lattice in another thread's
// use builds its own (see the header).
#include "names/variants/arabic/arabic_variant_generator.h"

#include "names/variants/arabic/arabic_mark_order.h"

#include <cstring>

namespace QDNM {

namespace {

// The word-boundary test looks at single bytes as the C locale does:
// bytes above 127 (parts of multibyte characters) are never letters,
// whatever the process locale.
bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

ArabicVariantGeneratorBase*
ArabicVariantGeneratorBase::ConstructArabicVariantGeneratorImplementation() {
  return new ArabicVariantGeneratorImplementation();
}

void ArabicVariantGeneratorImplementation::Generate(const unsigned short* text, unsigned flags) {
  nodes_.clear();
  source_.clear();
  if (text != nullptr) {
    const unsigned short* end = text;
    while (*end != 0) ++end;
    source_.assign(text, end + 1);
    // The engine reads a doubled letter as letter, shadda, vowel; text in
    // canonical order has the vowel first.
    PutShaddaFirst(source_.data(), source_.size() - 1);
  }
  flags_ = flags;
  const bool pashto = (flags & kAVGPashtoFamily) != 0;
  const bool persian = (flags & kAVGPersianFamily) != 0;
  dialect = pashto && persian ? 129 : persian ? 86 : pashto ? 85 : 7;

  if (!source_.empty()) {
    NodeGenerate engine(nodes_, source_.data(), flags);
    engine.Translate();
  }

  // French endings.
  if (nodes_.size() >= 3) {
    ANVNode& last = *nodes_.back();
    const ANVNode& before = *nodes_[nodes_.size() - 2];
    const bool consonantEnd = last.kind() == kOneCons ||
                              (last.kind() == kStrings && last.ConsonantP() && !last.ShaddaP());
    if (last.ConsonantValue() == 'q') {
      nodes_.push_back(std::make_unique<ANVNFrenchFurtiveUE>());
    } else if (consonantEnd && before.VowelP() && before.VowelValue() == 'i') {
      if (last.ConsonantValue() != 'l') {
        nodes_.push_back(std::make_unique<ANVNFrenchFurtiveFinalE>());
      } else {
        const unsigned choices = last.ShaddaP() ? 4 : 3;
        nodes_.back() = std::make_unique<ANVNFrenchLLE>(choices);
      }
    }
  }

  mode = (flags & kAVGCodeForm) != 0 ? kCodeForm : kEnumerate;
  offsets_.assign(nodes_.size() + 1, 0);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    nodes_[i]->Link(i > 0 ? nodes_[i - 1].get() : nullptr,
                    i + 1 < nodes_.size() ? nodes_[i + 1].get() : nullptr, static_cast<unsigned>(i),
                    this);
  }
  for (auto& node : nodes_) node->Setup();
}

void ArabicVariantGeneratorImplementation::Report(ArabicVariantProducer& producer) {
  for (const auto& node : nodes_) node->Produce(producer);
}

bool ArabicVariantGeneratorImplementation::Next() { return !nodes_.empty() && Advance(0); }

// The advance of node j with the chain after it, as the nodes' own
// operator++ would do it by recursing down the list, but recursing only
// through the articles (whose validity depends on the chain after them):
// the last node steps first, and a node steps only when all nodes after it
// wrapped.
bool ArabicVariantGeneratorImplementation::Advance(size_t j) {
  const size_t n = nodes_.size();
  size_t a = j;
  while (a < n && nodes_[a]->kind() != kArticle) ++a;
  bool moved = false;
  if (a < n) {
    auto* article = static_cast<ANVNArticle*>(nodes_[a].get());
    auto again = [this, article, a] { return Advance(a + 1) || article->StepOwn(); };
    moved = article->Settle(again(), again);
  }
  for (size_t k = a; !moved && k > j;) {
    --k;
    moved = nodes_[k]->StepOwn();
  }
  return moved;
}

void ArabicVariantGeneratorImplementation::PrepareMatch(bool partial, bool mayEnd) {
  for (auto& node : nodes_) node->Reset();
  mode = kMatch;
  allowPartial = partial;
  spaceMayEnd = mayEnd;
}

int ArabicVariantGeneratorImplementation::Search(size_t first, const char* latin, int length) {
  const size_t n = nodes_.size();
  size_t i = first;
  offsets_[i] = 0;
  for (;;) {
    ANVNode& node = *nodes_[i];
    const int offset = offsets_[i];
    int matched = 0;
    AVPossibilityMatcher probe(node, latin + offset, length - offset);
    if (probe.Match(matched)) {
      const int end = offset + matched;
      if (i + 1 < n) {
        offsets_[i + 1] = end;
        ++i;
        continue;
      }
      if (end == length) return end;
      if (allowPartial) {
        const unsigned char c = static_cast<unsigned char>(latin[end]);
        if (!IsLatinLetter(c) && c != '-' && c != '\'') return end;
        if (c == '\'') {
          if (matched == 1) return end + 1;
          if (!IsLatinLetter(static_cast<unsigned char>(latin[end + 1]))) return end;
        }
      }
    }
    // This choice failed: the node's next choice, or back to the node
    // before it once its choices are exhausted (which resets it).
    while (!++*nodes_[i]) {
      if (i == first) return 0;
      --i;
      // The next node failed in every choice; with spaceMayEnd a choice
      // that used up the text before a space node is enough.
      if (spaceMayEnd && nodes_[i + 1]->SpaceP() && offsets_[i + 1] == length)
        return offsets_[i + 1];
    }
  }
}

int ArabicVariantGeneratorImplementation::Match(const char* latin, bool partial) {
  return MatchMultiword(latin, partial, false, false);
}

int ArabicVariantGeneratorImplementation::MatchMultiword(const char* latin, bool partial,
                                                         bool mayEnd, bool anyWordStart) {
  std::unique_lock<std::mutex> lock(matching_, std::try_to_lock);
  if (lock.owns_lock()) return MatchHere(latin, partial, mayEnd, anyWordStart);
  // Another thread is matching on this lattice: a private one, as Generate
  // built this one.
  ArabicVariantGeneratorImplementation own;
  own.Generate(source_.empty() ? nullptr : source_.data(), flags_);
  return own.MatchHere(latin, partial, mayEnd, anyWordStart);
}

int ArabicVariantGeneratorImplementation::MatchHere(const char* latin, bool partial, bool mayEnd,
                                                    bool anyWordStart) {
  PrepareMatch(partial, mayEnd);
  if (nodes_.empty() || latin == nullptr) return 0;
  const int length = static_cast<int>(std::strlen(latin));
  size_t start = 0;
  for (;;) {
    const int result = Search(start, latin, length);
    if (result != 0 || !anyWordStart) return result;
    // The next word: the node after the next space node.
    size_t s = start;
    while (s < nodes_.size() && !nodes_[s]->SpaceP()) ++s;
    if (s + 1 >= nodes_.size()) return 0;
    start = s + 1;
  }
}

} // namespace QDNM
