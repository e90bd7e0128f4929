// The pieces of the Chinese lattice over small fixtures, for the lattice
// tests: a language support, a morpheme allocator and a dictionary set of
// the numeric pseudo-dictionary followed by the given dictionaries, with a
// morpheme shoppe over them.
#ifndef QD_WSM_TEST_ZH_LATTICE_FIXTURES_H
#define QD_WSM_TEST_ZH_LATTICE_FIXTURES_H

#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "qd_dictionary_set.h"
#include "qd_wux_instance_options.h"
#include "zh_lexicon_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace qdwsmtest {

inline const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

// The text of a morpheme.
std::u16string TextOf(const QD_ChineseMorpheme* m);

// A Rook7 lexicon with the system copyright (its words are no user words),
// written to the scratch directory under name.
std::string SystemLexicon(const std::string& name, const std::vector<qdtest::ZhWord>& words);

// One sense without components.
qdtest::ZhWord Word(const std::u16string& text, uint32_t partOfSpeech, uint32_t second = 0,
                    uint32_t costClass = 1);

class ZhLattice {
 public:
  // The pseudo-dictionary, then the dictionaries at paths (each opened by
  // QD_ChineseDictionary::Create); a null-free set of any size.
  explicit ZhLattice(const std::vector<std::string>& paths,
                     const QD_WUX_InstanceOptions& options = QD_WUX_InstanceOptions());
  // Over any dictionary (not owned), without the pseudo-dictionary.
  ZhLattice(const QD_Dictionary* dictionary, const QD_WUX_InstanceOptions& options);
  ~ZhLattice();

  // Scans a copy of text, which lives as long as the lattice or the next scan.
  void Scan(const std::u16string& text);
  // The candidates at pos, as texts, in list order.
  std::vector<std::u16string> WordsAt(unsigned pos) const;
  // The first candidate at pos with that text, or null.
  QD_ChineseMorpheme* Find(unsigned pos, const std::u16string& text) const;

  // The dictionary set of the first form (null for the second).
  const QD_Dictionary* Dictionary() const;

  QD_WUX_InstanceOptions options;
  QD_ChineseLanguageSupport support;
  QD_ChineseMorphemeAllocator allocator;

 private:
  std::vector<QD_Dictionary*> members_;
  std::unique_ptr<QD_DictionarySet> set_;

 public:
  QD_Chinese_MorphemeShoppe shoppe;
  std::u16string text;
};

} // namespace qdwsmtest

#endif
