// The nodes of the Arabic variant lattice. Each node stands for one sound
// unit of an Arabic-script name and offers an ordered set of Latin
// renderings, its choices; the generator turns the list like the wheels of
// an odometer (the last node fastest) and asks every node to write its
// current choice into a producer. Some nodes have one more, dropped, state
// after their last choice in which they write nothing. Set-up and advance
// rules look at the neighbours (is it a space, a vowel, a doubled
// consonant, does its output begin or end in 'h') to add, drop or skip
// choices.
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_NODES_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_NODES_H

#include "names/variants/arabic/arabic_variant_tables.h"

namespace QDNM {

// State shared by a generator and all its nodes.
struct AVGShareState {
  enum Mode { kEnumerate = 1, kMatch = 2, kCodeForm = 3 };
  int mode = 0;
  bool allowPartial = false;
  bool spaceMayEnd = false;
  int dialect = 0; // 7 Arabic, 85 Pashto family, 86 Persian family, 129 Urdu
};

// The sink that receives a variant piece by piece.
class ArabicVariantProducer {
 public:
  virtual ~ArabicVariantProducer() = default;
  // Appends `length` bytes of text.
  virtual void Produce(const char* text, int length) = 0;
  // Ends one variant.
  virtual void Output() {}
};

enum ANVNKind : unsigned {
  kWasla = 0,
  kOneCons = 1,
  kHCons = 2,
  kRandom = 3,
  kShortVowel = 4,
  kStrings = 5,
  kArticle = 6,
  kHamza = 7,
  kMarbuta = 8,
  kAbdSpace = 9,
  kAbuSpace = 10,
  kBinBaniSpace = 11,
  kDiinSpace = 12,
  kFurtiveH = 13,
  kFurtiveY = 14,
  kBogoshadda = 15,
  kFrenchFinalE = 16,
  kFrenchLLE = 17,
  kFrenchUE = 18,
};

class ANVNode {
 public:
  ANVNode(unsigned kind, unsigned choiceCount) : kind_(kind), choiceCount_(choiceCount) {}
  virtual ~ANVNode() = default;
  ANVNode(const ANVNode&) = delete;
  ANVNode& operator=(const ANVNode&) = delete;

  // Advances to the next state: in enumeration the chain after this node
  // first, this node only when that chain wrapped; in matching this node
  // alone. False when it wrapped back to its first state.
  virtual bool operator++();
  // This node's own next state, with the rules of its kind that look at
  // its neighbours' current choices; false when it wrapped (and reset).
  virtual bool StepOwn() { return StepSelf(); }
  // Writes the current choice; a dropped node writes nothing.
  void Produce(ArabicVariantProducer& producer) const {
    if (!dropped_) Write(producer);
  }

  virtual bool SpaceP() const { return false; }
  virtual bool LongP() const { return false; }
  virtual bool VowelP() const { return false; }
  virtual bool ConsonantP() const { return false; }
  virtual bool ShaddaP() const { return false; }
  virtual bool MyRightIsH() const { return false; }
  virtual bool MyLeftIsH() const { return false; }
  virtual void Reset() {
    choice_ = 0;
    dropped_ = false;
  }
  virtual char VowelValue() const { return 0; }
  virtual char CurVowelValue() const { return VowelValue(); }
  virtual char CurConsonantValue() const { return CurVowelValue(); }
  virtual char ConsonantValue() const { return 0; }
  // Called once after linking, first node to last. Sets the word flags;
  // kinds add their own rules.
  virtual void Setup();

  // May this short vowel be left out (as in mhammed for muhammad)?
  bool Morocco() const;

  // Linking, done by the generator.
  void Link(ANVNode* prev, ANVNode* next, unsigned position, AVGShareState* shared) {
    prev_ = prev;
    next_ = next;
    position_ = position;
    shared_ = shared;
  }

  unsigned kind() const { return kind_; }
  int choice() const { return choice_; }
  unsigned choiceCount() const { return choiceCount_; }
  bool droppable() const { return droppable_; }
  bool dropped() const { return dropped_; }
  bool atWordStart() const { return atWordStart_; }
  bool atWordEnd() const { return atWordEnd_; }
  ANVNode* next() const { return next_; }
  ANVNode* prev() const { return prev_; }
  void SetDroppable() { droppable_ = true; }

  // The length in bytes of what the node currently writes.
  int OutputLength() const;

 protected:
  virtual void Write(ArabicVariantProducer& producer) const = 0;
  // Steps 2 to 4 of the advance: this node's own next state.
  bool StepSelf();
  // Step 1 of the advance: true when the chain after this node moved.
  bool AdvanceChain();
  bool Wrap() {
    Reset();
    return false;
  }
  bool CodeForm() const { return shared_ != nullptr && shared_->mode == AVGShareState::kCodeForm; }
  bool Matching() const { return shared_ != nullptr && shared_->mode == AVGShareState::kMatch; }
  static void Put(ArabicVariantProducer& producer, const char* text);

  unsigned kind_;
  ANVNode* next_ = nullptr;
  ANVNode* prev_ = nullptr;
  unsigned position_ = 0;
  int choice_ = 0;
  unsigned choiceCount_;
  bool atWordStart_ = false;
  bool atWordEnd_ = false;
  bool droppable_ = false;
  bool dropped_ = false;
  AVGShareState* shared_ = nullptr;
};

// Kind 0: the wasla's optional "i".
class ANVNWasla : public ANVNode {
 public:
  ANVNWasla() : ANVNode(kWasla, 2) {}

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Kind 1: one consonant letter, doubled as a second choice.
class ANVN1Cons : public ANVNode {
 public:
  ANVN1Cons(char letter, unsigned choices) : ANVNode(kOneCons, choices), letter_(letter) {}
  bool ConsonantP() const override { return true; }
  bool ShaddaP() const override { return choiceCount_ == 2; }
  bool MyRightIsH() const override { return letter_ == 'h'; }
  bool MyLeftIsH() const override { return letter_ == 'h'; }
  char ConsonantValue() const override { return letter_; }
  void Setup() override;

 protected:
  ANVN1Cons(unsigned kind, char letter, unsigned choices)
      : ANVNode(kind, choices), letter_(letter) {}
  void Write(ArabicVariantProducer& producer) const override;
  char letter_;
};

// Kind 2: a digraph ending in 'h' ("th").
class ANVNHCons : public ANVNode {
 public:
  ANVNHCons(char first, char second) : ANVNode(kHCons, 1), letters_{first, second} {}
  bool ConsonantP() const override { return true; }
  bool ShaddaP() const override { return choiceCount_ == 2; }
  bool MyRightIsH() const override { return true; }

 protected:
  void Write(ArabicVariantProducer& producer) const override;
  char letters_[2];
};

// Kind 3: a character written as it is (spaces, digits, punctuation).
class ANVNRandom : public ANVNode {
 public:
  explicit ANVNRandom(char character) : ANVNode(kRandom, 1), character_(character) {}
  bool SpaceP() const override { return character_ == ' ' || character_ == '\t'; }

 protected:
  void Write(ArabicVariantProducer& producer) const override;
  char character_;
};

// Kind 4: a short vowel with one rendering.
class ANVNShortVowel : public ANVNode {
 public:
  explicit ANVNShortVowel(char vowel) : ANVNode(kShortVowel, 1), vowel_(vowel) {}
  bool VowelP() const override { return true; }
  char VowelValue() const override { return vowel_; }
  void Setup() override;

 protected:
  void Write(ArabicVariantProducer& producer) const override;
  char vowel_;
};

// Kind 5: a list of alternatives, with doubled one-letter alternatives
// after them when the letter carried a shadda.
class ANVNStrings : public ANVNode {
 public:
  ANVNStrings(AVStringList list, bool isLong, bool isVowel, bool isDoubled);
  bool StepOwn() override;
  bool LongP() const override { return isLong_; }
  bool VowelP() const override { return isVowel_; }
  bool ConsonantP() const override { return !isVowel_; }
  bool ShaddaP() const override { return isDoubled_; }
  bool MyRightIsH() const override;
  char VowelValue() const override { return strings_[0] != nullptr ? strings_[0][0] : 0; }
  char ConsonantValue() const override { return VowelValue(); }
  char CurVowelValue() const override;
  void Setup() override;
  AVStringList strings() const { return strings_; }

  void InstallStrings(AVStringList list);

 protected:
  void Write(ArabicVariantProducer& producer) const override;

 private:
  // The alternative the current choice writes (a doubled choice writes it
  // twice); null in the dropped state.
  const char* Current() const;
  bool HasOneLetterAlternative() const { return oneLetterCount_ > 0; }
  bool MarbutaSilent() const;

  bool isLong_;
  bool isVowel_;
  bool isDoubled_;
  bool afterMarbuta_ = false;
  int stringCount_ = 0;
  int oneLetterCount_ = 0;
  AVStringList strings_ = nullptr;
  AVStringList doubledCursor_ = nullptr;
};

// Kind 6: the definite article, its vowel, lam and separator combined.
class ANVNArticle : public ANVNode {
 public:
  explicit ANVNArticle(bool assimilates) : ANVNode(kArticle, 1), assimilates_(assimilates) {}
  bool operator++() override;
  // After a move (`moved` true), steps over the states that do not fit the
  // neighbours: `again` advances once more (the chain after the article
  // first). The generator's enumeration passes its own chain advance.
  template <typename Again>
  bool Settle(bool moved, Again again) {
    while (moved) {
      if (!PassesRunTogether()) {
        moved = again();
        continue;
      }
      if (!PassesParticleRules()) {
        // Straight to vowel index 0 of the next separator and lam group.
        choice_ = (choice_ / vowelCount_ + 1) * vowelCount_;
        if (choice_ >= static_cast<int>(choiceCount_)) return Wrap();
        continue;
      }
      return true;
    }
    return false;
  }
  void Setup() override;
  bool divineName() const { return divineName_; }

 protected:
  void Write(ArabicVariantProducer& producer) const override;

 private:
  bool LeftOut() const { return choice_ == vowelCount_ * separatorCount_ * lamCount_; }
  int VowelIndex() const { return choice_ % vowelCount_; }
  int SeparatorIndex() const { return divineName_ ? 2 : (choice_ / vowelCount_) % separatorCount_; }
  int LamIndex() const { return (choice_ / vowelCount_) / 3; }
  bool PassesRunTogether() const;
  bool PassesParticleRules() const;

  int vowelCount_ = 2;
  int lamCount_ = 1;
  int separatorCount_ = 3;
  bool assimilates_;
  bool afterAbu_ = false;
  bool divineName_ = false;
};

// Kind 7: a hamza: nothing, an apostrophe, or a glide between two vowels.
class ANVNHamza : public ANVNode {
 public:
  ANVNHamza() : ANVNode(kHamza, 2) {}
  bool ConsonantP() const override { return true; }
  void Setup() override;

 protected:
  void Write(ArabicVariantProducer& producer) const override;

 private:
  char glide_ = 0;
};

// Kind 8: teh marbuta: nothing, "h" or "t".
class ANVNMarbuta : public ANVNode {
 public:
  ANVNMarbuta() : ANVNode(kMarbuta, 3) {}

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Kinds 9 to 12: the separators after Abd, Abu, bin or bani, and before
// ad-Din.
class ANVNAbdSpace : public ANVNode {
 public:
  ANVNAbdSpace() : ANVNode(kAbdSpace, 3) {}

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

class ANVNBinBaniSpace : public ANVNode {
 public:
  ANVNBinBaniSpace() : ANVNode(kBinBaniSpace, 3) {}

 protected:
  explicit ANVNBinBaniSpace(unsigned kind) : ANVNode(kind, 3) {}
  void Write(ArabicVariantProducer& producer) const override;
};

class ANVNAbuSpace : public ANVNBinBaniSpace {
 public:
  ANVNAbuSpace() : ANVNBinBaniSpace(kAbuSpace) {}
};

class ANVNDiinSpace : public ANVNBinBaniSpace {
 public:
  ANVNDiinSpace() : ANVNBinBaniSpace(kDiinSpace) {}
};

// Kind 13: a heh at a word end, written or not.
class ANVNFurtiveH : public ANVNode {
 public:
  ANVNFurtiveH() : ANVNode(kFurtiveH, 2) {}
  bool ConsonantP() const override { return true; }
  bool MyRightIsH() const override { return true; }
  bool MyLeftIsH() const override { return true; }

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Kind 14: a glide "y" that may be left out (or doubled).
class ANVNFurtiveY : public ANVNode {
 public:
  explicit ANVNFurtiveY(unsigned choices) : ANVNode(kFurtiveY, choices) {}

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Kind 15: a consonant that may be written doubled although the text has
// no shadda (before a final long vowel, and s between vowels).
class ANVNBogoshadda : public ANVNode {
 public:
  explicit ANVNBogoshadda(char letter) : ANVNode(kBogoshadda, 2), letter_(letter) {}
  bool StepOwn() override;
  bool ConsonantP() const override { return true; }
  bool MyRightIsH() const override { return letter_ == 'h'; }
  bool MyLeftIsH() const override { return letter_ == 'h'; }
  void Setup() override;

 protected:
  void Write(ArabicVariantProducer& producer) const override;

 private:
  char letter_;
};

// Kind 16: a French final "e" after a consonant that follows an i vowel.
class ANVNFrenchFurtiveFinalE : public ANVNode {
 public:
  ANVNFrenchFurtiveFinalE() : ANVNode(kFrenchFinalE, 2) {}
  bool StepOwn() override;
  void Setup() override;

  // A probe that keeps whether the last write was exactly "i", "I" or "5".
  class IsI : public ArabicVariantProducer {
   public:
    void Produce(const char* text, int length) override {
      isI_ = length == 1 && (text[0] == 'i' || text[0] == 'I' || text[0] == '5');
    }
    bool isI() const { return isI_; }

   private:
    bool isI_ = false;
  };

 protected:
  void Write(ArabicVariantProducer& producer) const override;

 private:
  bool VowelIsI() const;
  ANVNode* vowel_ = nullptr;
};

// Kind 17: a final l after an i vowel, with French endings.
class ANVNFrenchLLE : public ANVN1Cons {
 public:
  explicit ANVNFrenchLLE(unsigned choices) : ANVN1Cons(kFrenchLLE, 'l', choices) {}
  bool StepOwn() override;

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Kind 18: a French "ue" after a final q.
class ANVNFrenchFurtiveUE : public ANVNode {
 public:
  ANVNFrenchFurtiveUE() : ANVNode(kFrenchUE, 2) {}
  bool StepOwn() override;

 protected:
  void Write(ArabicVariantProducer& producer) const override;
};

// Checks a node's current choice against the front of a Latin text.
class AVPossibilityMatcher : public ArabicVariantProducer {
 public:
  AVPossibilityMatcher(const ANVNode& node, const char* text, int remaining)
      : remaining_(remaining), node_(node), text_(text) {}
  // True when the current choice is a prefix of the text; `matched` is
  // then its length. A space node that does not match matches nothing.
  bool Match(int& matched);
  void Produce(const char* text, int length) override;

 private:
  int remaining_;
  bool ok_ = true;
  const ANVNode& node_;
  const char* text_;
  int position_ = 0;
};

} // namespace QDNM

#endif
