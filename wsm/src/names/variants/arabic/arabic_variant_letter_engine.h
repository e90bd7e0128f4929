// The letter engine of the Arabic variant generator: reads an Arabic-script
// name left to right and appends one lattice node per sound unit
// (consonants with their alternative romanisations, short and long vowels,
// diphthongs, the definite article, hamza, teh marbuta, word separators and
// the particles Abd, Abu, bin or bani and ad-Din).
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_LETTER_ENGINE_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_LETTER_ENGINE_H

#include "names/variants/arabic/arabic_variant_nodes.h"

#include <memory>
#include <vector>

namespace QDNM {

using ANVNodeList = std::vector<std::unique_ptr<ANVNode>>;

// Bits of the flags word that the engine reads.
constexpr unsigned kAVGPashtoFamily = 0x10000000;
constexpr unsigned kAVGPersianFamily = 0x01000000;
constexpr unsigned kAVGCodeForm = 0x00100000;
constexpr unsigned kAVGNoArticle = 0x00010000;

// The state and the per-letter rules.
class NGGeneric {
 public:
  // `text` must stay alive and NUL-terminated while the engine runs.
  NGGeneric(ANVNodeList& nodes, const unsigned short* text, unsigned flags)
      : nodes_(nodes), cursor_(text), wordStart_(text), textStart_(text), flags_(flags) {}
  virtual ~NGGeneric() = default;
  NGGeneric(const NGGeneric&) = delete;
  NGGeneric& operator=(const NGGeneric&) = delete;

  virtual void PutLongA() { PutLong('a'); }
  virtual void PutMarbuta();
  virtual void PutLongACheckMarb();
  virtual void PutLong(char vowel);

  void PutTble(unsigned short c, bool doubled);
  int match_art(unsigned short c);
  bool match_lam_alif_legacy();
  bool match_nonotiose_law();
  bool hack_hamza() const { return inWord_ != 0; }
  bool hack_ws_hamza(unsigned short c) const;
  bool hack_internal_elided_lam() const { return false; }
  bool hack_embedded_underhamza() const { return false; }

 protected:
  // The unit k places after the cursor, 0 once the text's NUL lies in
  // between: look-ahead never reads past the end of the text.
  unsigned short Peek(int k) const;
  void Skip(int count);
  bool FamilyBit() const { return (flags_ & (kAVGPashtoFamily | kAVGPersianFamily)) != 0; }
  template <typename Node, typename... Args>
  void Append(Args&&... args) {
    nodes_.push_back(std::make_unique<Node>(std::forward<Args>(args)...));
  }
  void AppendStrings(AVStringList list, bool isLong, bool isVowel, bool doubled);

  ANVNodeList& nodes_;
  const unsigned short* cursor_;
  const unsigned short* wordStart_;
  const unsigned short* textStart_;
  unsigned flags_;
  unsigned inWord_ = 0;
  unsigned short articleLetter_ = 0;
};

// The scan.
class NodeGenerate : public NGGeneric {
 public:
  using NGGeneric::NGGeneric;
  // Scans to the text's NUL; returns the number of nodes in the list.
  int Translate();
  // The vowel after a word-initial hamza seat; returns the new cursor.
  const unsigned short* FathaDeopt(const unsigned short* position);

 private:
  enum class Word { kStarted, kNewWord, kNotStarted };
  Word Character(unsigned short c, const unsigned short* position);
  Word BelowArabic(unsigned short c, const unsigned short* position);
  Word Article(unsigned short c, bool& applied);
  Word FromHamzaRule(unsigned short c, const unsigned short* position);
  void Fatha(const unsigned short* position);
  void Damma(const unsigned short* position);
  void Kasra(const unsigned short* position);
  void General(unsigned short c, const unsigned short* position);
  bool BogusDoubling(unsigned short c);
};

// Tests on the word before a space (length in code units, marks included).
bool IsBin(const unsigned short* word, int length);
bool IsBani(const unsigned short* word, int length);

} // namespace QDNM

#endif
