// Set-up, advance and writing rules of the Arabic variant nodes. The
// advance of every kind follows one base rule (the chain after the node
// first, then the node's own next choice, then its dropped state, then
// wrap); kinds whose choices depend on a neighbour's current choice step
// over the choices that do not fit it.
#include "names/variants/arabic/arabic_variant_nodes.h"

#include <cstring>

namespace QDNM {

namespace {

// Counts the bytes a node writes (what the article measures of its next
// node; every node but the article writes its choice in one piece).
class Getlenner : public ArabicVariantProducer {
 public:
  void Produce(const char*, int length) override { length_ += length; }
  int length() const { return length_; }

 private:
  int length_ = 0;
};

// Choice 1 is the doubled writing. StepSelf and ANVNStrings::StepOwn use this test to keep a vowel
// from being dropped right after a doubled consonant.
bool IsBogusDoubled(const ANVNode* node) {
  return node != nullptr && node->kind() == kBogoshadda && node->choice() == 1;
}

} // namespace

void ANVNode::Put(ArabicVariantProducer& producer, const char* text) {
  producer.Produce(text, static_cast<int>(std::strlen(text)));
}

// Goes through Produce rather than Write, so a dropped node measures 0.
int ANVNode::OutputLength() const {
  Getlenner lenner;
  Produce(lenner);
  return lenner.length();
}

// The separators of kinds 9 to 12 do not override SpaceP, so a node in front of one is not at a
// word end. Of these, only the Abu and the bin or bani separators make the node after them a word
// start. Kinds that override this call it first, because their own rules read these two flags.
void ANVNode::Setup() {
  atWordStart_ = prev_ == nullptr || prev_->SpaceP() || prev_->kind_ == kArticle ||
                 prev_->kind_ == kAbuSpace || prev_->kind_ == kBinBaniSpace;
  atWordEnd_ = next_ == nullptr || next_->SpaceP();
}

// The recursion reaches the last node first, so a node moves only once the nodes after it have
// wrapped to their first states. In matching the chain is left alone and this returns false.
bool ANVNode::AdvanceChain() { return !Matching() && next_ != nullptr && ++*next_; }

// With one choice and droppable_ set, the states are choice 0, then dropped with choice_ at 1,
// then wrap. In the dropped state choice_ equals choiceCount_, so it must not be used as an index.
bool ANVNode::StepSelf() {
  ++choice_;
  if (choice_ < static_cast<int>(choiceCount_)) return true;
  if (droppable_ && !dropped_ && !IsBogusDoubled(prev_)) {
    dropped_ = true;
    return true;
  }
  return Wrap();
}

bool ANVNode::operator++() {
  if (AdvanceChain()) return true;
  return StepOwn();
}

// Relies on atWordStart_, so the base Setup must have run. In m-u-h-a-mm-a-d the u passes: h
// carries no shadda, a vowel follows it, and then comes a consonant with shadda. The first a
// fails, because the consonant after it is the doubled mm.
bool ANVNode::Morocco() const {
  const ANVNode* p = prev_;
  const ANVNode* n = next_;
  if (atWordStart_ || p == nullptr || n == nullptr) return false;
  const ANVNode* p2 = p->prev_;
  if (p->kind_ == kStrings && static_cast<const ANVNStrings*>(p)->strings() == AYN_STRINGS)
    return false;
  // Leaving the vowel out here would join two consonants to whatever follows it.
  if (p->ConsonantP() && p2 != nullptr && p2->ConsonantP()) return false;
  if (p->kind_ == kHamza) return false;
  // Without the vowel the two h sounds would meet and read as one.
  if (p->MyRightIsH() && n->MyLeftIsH()) return false;
  const ANVNode* n2 = n->next_;
  const ANVNode* n3 = n2 != nullptr ? n2->next_ : nullptr;
  const ANVNode* n4 = n3 != nullptr ? n3->next_ : nullptr;
  // After a long vowel and one consonant, the vowel may go before a single consonant that ends the
  // word, or before a marbuta.
  if (p->ConsonantP() && p2 != nullptr && p2->VowelP() && p2->LongP()) {
    if (n->ConsonantP() && !n->ShaddaP() && (n2 == nullptr || n2->SpaceP())) return true;
    if (n->kind_ == kMarbuta) return true;
  }
  // Otherwise a single consonant must follow, then a vowel that is long, or that has a shadda
  // consonant next, or a consonant two places on.
  return n->ConsonantP() && !n->ShaddaP() && n2 != nullptr && n2->VowelP() &&
         (n2->LongP() || (n3 != nullptr && n3->ConsonantP() && n3->ShaddaP()) ||
          (n4 != nullptr && n4->ConsonantP()));
}

// Kind 0.
void ANVNWasla::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) Put(producer, CodeForm() ? "J" : "i");
}

// Kind 1.
void ANVN1Cons::Setup() {
  ANVNode::Setup();
  // An apostrophe that ends a word gains a dropped state, so it can also be left unwritten.
  if (letter_ == '\'' && atWordEnd_) droppable_ = true;
}

void ANVN1Cons::Write(ArabicVariantProducer& producer) const {
  // Only the written form changes; ConsonantValue still reports '9' to the neighbours.
  const char letter = (letter_ == '9' && !CodeForm()) ? 'a' : letter_;
  const char twice[2] = {letter, letter};
  producer.Produce(twice, choice_ == 1 ? 2 : 1);
}

// Kind 2.
void ANVNHCons::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) {
    const char doubled[3] = {letters_[0], letters_[0], letters_[1]};
    producer.Produce(doubled, 3);
  } else {
    producer.Produce(letters_, 2);
  }
}

// Kind 3.
void ANVNRandom::Write(ArabicVariantProducer& producer) const { producer.Produce(&character_, 1); }

// Kind 4.
void ANVNShortVowel::Setup() {
  ANVNode::Setup();
  if (!atWordStart_ && Morocco()) droppable_ = true;
}

void ANVNShortVowel::Write(ArabicVariantProducer& producer) const {
  char v = vowel_;
  // Code form writes the same 'A' for whichever short vowel this is, and the dialect respelling is
  // then not applied. VowelValue keeps reporting the unchanged vowel in both cases.
  if (CodeForm()) {
    v = 'A';
  } else if (shared_ != nullptr && shared_->dialect == 86) {
    if (v == 'i') v = 'e';
    if (v == 'u') v = 'o';
  }
  producer.Produce(&v, 1);
}

// Kind 5.
ANVNStrings::ANVNStrings(AVStringList list, bool isLong, bool isVowel, bool isDoubled)
    : ANVNode(kStrings, 0), isLong_(isLong), isVowel_(isVowel), isDoubled_(isDoubled) {
  InstallStrings(list);
}

// The list must end in a null pointer. A doubled letter adds one choice for each one-letter
// alternative: a list of "k", "kh", "q" gives 3 + 2 = 5 choices. choice_ is not reset, so this
// belongs before the first advance.
void ANVNStrings::InstallStrings(AVStringList list) {
  strings_ = list;
  doubledCursor_ = list;
  stringCount_ = 0;
  oneLetterCount_ = 0;
  for (AVStringList s = list; *s != nullptr; ++s) {
    ++stringCount_;
    if ((*s)[0] != 0 && (*s)[1] == 0) ++oneLetterCount_;
  }
  choiceCount_ = static_cast<unsigned>(stringCount_ + (isDoubled_ ? oneLetterCount_ : 0));
}

const char* ANVNStrings::Current() const {
  if (dropped_ || choice_ >= static_cast<int>(choiceCount_)) return nullptr;
  if (choice_ < stringCount_) return strings_[choice_];
  // Choices past the list count through its one-letter entries only. With "k", "kh", "q", choice 3
  // gives d = 0 and finds "k", and choice 4 gives d = 1, passes over "kh" and finds "q".
  int d = choice_ - stringCount_;
  for (AVStringList s = strings_; *s != nullptr; ++s) {
    if ((*s)[0] != 0 && (*s)[1] == 0 && d-- == 0) return *s;
  }
  return nullptr;
}

char ANVNStrings::CurVowelValue() const {
  const char* current = Current();
  return current != nullptr ? current[0] : 0;
}

// Judged by the first alternative, whatever the current choice is. The test for an empty string
// comes first so that its second byte is not read.
bool ANVNStrings::MyRightIsH() const {
  const char* first = doubledCursor_[0];
  return first != nullptr && first[0] != 0 && first[1] == 'h';
}

// Choice 2 of the marbuta is "t", the one rendering after which a vowel is heard.
bool ANVNStrings::MarbutaSilent() const {
  return afterMarbuta_ && prev_ != nullptr && prev_->choice() != 2;
}

void ANVNStrings::Setup() {
  ANVNode::Setup();
  // A short vowel may be dropped at a word end, or inside a word where Morocco allows it.
  if (isVowel_ && !isLong_ && ((!atWordStart_ && Morocco()) || atWordEnd_)) droppable_ = true;
  afterMarbuta_ = prev_ != nullptr && prev_->kind() == kMarbuta;
  // Lists are told apart by table address, not by content. The wider list is installed only inside
  // a word with at least two more nodes before any space, and installing it recounts the choices.
  if ((strings_ == AYY_STRINGS || strings_ == AY_STRINGS) && !atWordStart_ && !atWordEnd_ &&
      next_ != nullptr && next_->next() != nullptr && !next_->next()->SpaceP())
    InstallStrings(AY_WITH_I_STRINGS);
}

bool ANVNStrings::StepOwn() {
  // After a marbuta that is not written "t" the vowel has one silent state.
  if (MarbutaSilent()) return Wrap();
  ++choice_;
  if (choice_ < static_cast<int>(choiceCount_)) return true;
  const bool hasDoubledChoices = isDoubled_ && oneLetterCount_ > 0;
  // Unlike StepSelf, this gives no dropped state to a list with doubled choices or to one without
  // a one-letter alternative.
  if (droppable_ && !dropped_ && !hasDoubledChoices && oneLetterCount_ > 0 &&
      !IsBogusDoubled(prev_)) {
    dropped_ = true;
    return true;
  }
  return Wrap();
}

void ANVNStrings::Write(ArabicVariantProducer& producer) const {
  if (MarbutaSilent()) return;
  const char* current = Current();
  if (current == nullptr) return;
  if (choice_ >= stringCount_) {
    const char twice[2] = {current[0], current[0]};
    producer.Produce(twice, 2);
    return;
  }
  if (CodeForm()) {
    // W_STRINGS_ALT is indexed by the same choice, so it needs an entry for each one in W_STRINGS.
    // Other lists with a code write that single code for all their undoubled choices.
    if (strings_ == W_STRINGS) {
      Put(producer, W_STRINGS_ALT[choice_]);
      return;
    }
    if (const char* code = AVStringListCode(strings_)) {
      Put(producer, code);
      return;
    }
  }
  Put(producer, current);
}

// Kind 6.
void ANVNArticle::Setup() {
  ANVNode::Setup();
  const ANVNode* n1 = next_;
  const ANVNode* n2 = n1 != nullptr ? n1->next() : nullptr;
  const ANVNode* n3 = n2 != nullptr ? n2->next() : nullptr;
  // The pattern is l, then an a from either list, then h. Testing n3 for null also covers n1 and
  // n2, since n3 is only reached through them.
  divineName_ = n3 != nullptr && n1->kind() == kOneCons && n1->ConsonantValue() == 'l' &&
                n2->kind() == kStrings &&
                (static_cast<const ANVNStrings*>(n2)->strings() == AA_STRINGS ||
                 static_cast<const ANVNStrings*>(n2)->strings() == A_STRINGS) &&
                (n3->kind() == kFurtiveH || n3->ConsonantValue() == 'h');
  vowelCount_ = 2;
  if (prev_ != nullptr && prev_->kind() == kAbdSpace) {
    vowelCount_ = 3;
  } else if (divineName_ && prev_ != nullptr && prev_->SpaceP()) {
    vowelCount_ = 3;
    // The space has already had its own Setup, as set-up runs first to last, and droppable_ is not
    // cleared afterwards. The space can now vanish, which PassesParticleRules relies on.
    prev_->SetDroppable();
  }
  separatorCount_ = divineName_ ? 1 : 3;
  if (prev_ != nullptr && prev_->kind() == kDiinSpace) {
    lamCount_ = 3;
  } else {
    lamCount_ = assimilates_ ? 2 : 1;
  }
  afterAbu_ = prev_ != nullptr && prev_->kind() == kAbuSpace;
  // The vowel turns fastest, then the separator, then the lam. An assimilating article in plain
  // position has 2 * 3 * 2 = 12 states plus one where it is left out. Choice 9 is vowel 1 (e),
  // separator 1 (space) and lam 1 (copied letter), so before s it writes "es ".
  choiceCount_ =
      static_cast<unsigned>(vowelCount_ * separatorCount_ * lamCount_ + (vowelCount_ == 2 ? 1 : 0));
}

// Rejects a copied or absent lam with no separator when the next node writes two bytes; a copied
// "sh" would otherwise give "ashsh". The answer depends on the next node's current choice, so it
// must be tested again whenever the chain moves.
bool ANVNArticle::PassesRunTogether() const {
  if (LeftOut() || separatorCount_ != 3 || next_ == nullptr) return true;
  const int lam = LamIndex();
  return !((lam == 1 || lam == 2) && SeparatorIndex() == 2 && next_->OutputLength() == 2);
}

bool ANVNArticle::PassesParticleRules() const {
  if (LeftOut()) return true;
  const int vowel = VowelIndex();
  // Write omits the vowel when the Abu separator is empty, so vowels 1 and 2 would only repeat the
  // variant of vowel 0.
  if (afterAbu_ && prev_->choice() == 2 && vowel != 0) return false;
  if (vowelCount_ == 3 && divineName_) {
    // After a written space the divine name keeps only "a"; "o" and "u" need the space gone or,
    // after Abd, a hyphen.
    if (prev_->kind() == kAbdSpace && prev_->choice() == 1 && vowel != 0) return false;
    if (prev_->SpaceP() && prev_->droppable() && vowel != 0 && !prev_->dropped()) return false;
  }
  // After Abd an ordinary article takes "u" only when the separator is empty.
  if (vowelCount_ == 3 && !divineName_ && vowel == 2 && prev_->choice() != 0) return false;
  return true;
}

bool ANVNArticle::operator++() {
  // The qualified call skips this override, so stepping past an unfit state does not start a
  // nested Settle.
  return Settle(ANVNode::operator++(), [this] { return ANVNode::operator++(); });
}

void ANVNArticle::Write(ArabicVariantProducer& producer) const {
  if (LeftOut()) return;
  if (!(afterAbu_ && prev_->choice() == 2)) {
    const int vowel = VowelIndex();
    Put(producer, vowel == 0 ? "a" : vowel == 1 ? (divineName_ ? "o" : "e") : "u");
  }
  switch (LamIndex()) {
  case 0: Put(producer, "l"); break;
  // The assimilated lam repeats what the next node currently writes, so it follows that node's
  // choice.
  case 1:
    if (next_ != nullptr &&
        (next_->kind() == kOneCons || next_->kind() == kHCons || next_->kind() == kStrings))
      next_->Produce(producer);
    else
      Put(producer, "l");
    break;
  default: break;
  }
  const int separator = SeparatorIndex();
  if (separator == 0) Put(producer, "-");
  if (separator == 1) Put(producer, " ");
}

// Kind 7.
void ANVNHamza::Setup() {
  // The glide is a third choice, offered only between two different vowels. For a then i it is
  // 'y', giving for example "faiz", "fa'iz" and "fayiz". Equal vowels keep the two basic choices.
  ANVNode::Setup();
  if (prev_ == nullptr || next_ == nullptr || !prev_->VowelP() || !next_->VowelP()) return;
  const char p = prev_->VowelValue();
  const char n = next_->VowelValue();
  if (p == n) return;
  char glide = 0;
  if (p == 'i') glide = 'y';
  if (p == 'u') glide = 'w';
  if (p == 'a') glide = n == 'i' ? 'y' : n == 'u' ? 'w' : 0;
  if (glide != 0) {
    glide_ = glide;
    choiceCount_ = 3;
  }
}

void ANVNHamza::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) Put(producer, "'");
  if (choice_ == 2) producer.Produce(&glide_, 1);
}

// Kind 8.
void ANVNMarbuta::Write(ArabicVariantProducer& producer) const {
  // The position of "t" matters: MarbutaSilent tests for choice 2.
  static const char* const kChoices[] = {"", "h", "t"};
  Put(producer, kChoices[choice_ % 3]);
}

// Kinds 9 to 12.
void ANVNAbdSpace::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) Put(producer, " ");
  if (choice_ == 2) Put(producer, "-");
}

void ANVNBinBaniSpace::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 0) Put(producer, " ");
  if (choice_ == 1) Put(producer, "-");
}

// Kind 13.
void ANVNFurtiveH::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 0) Put(producer, "h");
}

// Kind 14.
void ANVNFurtiveY::Write(ArabicVariantProducer& producer) const {
  // Choice 1 writes nothing. The choice count given at construction decides whether "yy" can be
  // reached.
  if (choice_ == 0) Put(producer, "y");
  if (choice_ == 2) Put(producer, "yy");
}

// Kind 15.
void ANVNBogoshadda::Setup() {
  ANVNode::Setup();
  // A consonant that starts a word is offered single only.
  if (atWordStart_) choiceCount_ = 1;
}

bool ANVNBogoshadda::StepOwn() {
  if (!StepSelf()) return false;
  // No doubling right after a vowel that was left out.
  if (choice_ == 1 && prev_ != nullptr && prev_->dropped()) return Wrap();
  return true;
}

void ANVNBogoshadda::Write(ArabicVariantProducer& producer) const {
  const char twice[2] = {letter_, letter_};
  producer.Produce(twice, choice_ == 1 ? 2 : 1);
}

// Kind 16.
void ANVNFrenchFurtiveFinalE::Setup() {
  ANVNode::Setup();
  // The node before is the consonant, so the vowel is two places back.
  vowel_ = prev_ != nullptr ? prev_->prev() : nullptr;
}

// Probes the text the vowel writes now, since its choices may differ. A dropped vowel writes
// nothing and leaves the probe false.
bool ANVNFrenchFurtiveFinalE::VowelIsI() const {
  if (vowel_ == nullptr) return false;
  IsI probe;
  vowel_->Produce(probe);
  return probe.isI();
}

bool ANVNFrenchFurtiveFinalE::StepOwn() {
  if (!StepSelf()) return false;
  if (choice_ == 1 && !VowelIsI()) return Wrap();
  return true;
}

void ANVNFrenchFurtiveFinalE::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) Put(producer, CodeForm() ? "8" : "e");
}

// Kind 17.
bool ANVNFrenchLLE::StepOwn() {
  if (!StepSelf()) return false;
  // The previous node stays put while this one steps, so if choice 1 fails the later ones would
  // too, and wrapping at once loses nothing.
  if (choice_ != 0 && !(prev_ != nullptr && prev_->CurVowelValue() == 'i')) return Wrap();
  return true;
}

void ANVNFrenchLLE::Write(ArabicVariantProducer& producer) const {
  static const char* const kPlain[] = {"l", "le", "lle", "ll"};
  static const char* const kCode[] = {"l", "l8", "ll8", "ll"};
  Put(producer, (CodeForm() ? kCode : kPlain)[choice_ % 4]);
}

// Kind 18.
bool ANVNFrenchFurtiveUE::StepOwn() {
  if (!StepSelf()) return false;
  // For a string list CurConsonantValue is the first letter of the current choice, so "ue" is
  // offered while the list writes q but not while it writes k.
  if (choice_ == 1 && !(prev_ != nullptr && prev_->CurConsonantValue() == 'q')) return Wrap();
  return true;
}

void ANVNFrenchFurtiveUE::Write(ArabicVariantProducer& producer) const {
  if (choice_ == 1) Put(producer, CodeForm() ? "7" : "ue");
}

// The matching probe.
bool AVPossibilityMatcher::Match(int& matched) {
  position_ = 0;
  ok_ = true;
  node_.Produce(*this);
  if (!ok_) {
    if (!node_.SpaceP()) return false;
    position_ = 0;
  }
  matched = position_;
  return true;
}

void AVPossibilityMatcher::Produce(const char* text, int length) {
  if (length <= 0 || !ok_) return;
  // The length is checked first, so memcmp does not read past the remaining text. After one
  // mismatch the later pieces are ignored.
  if (length > remaining_ - position_ || std::memcmp(text, text_ + position_, length) != 0) {
    ok_ = false;
    return;
  }
  position_ += length;
}

} // namespace QDNM
