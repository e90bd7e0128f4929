/*
 * Writes small Chinese lexicons to scratch files and scans text against them. Word() and
 * SystemLexicon() turn word lists into a lexicon file, whose path goes to the first ZhLattice
 * constructor. Scan() then runs the shoppe over a text, and WordsAt() and Find() read its
 * candidates by position, so a scan has to come first.
 */
#include "support/zh_lattice_fixtures.h"

#include "qd_chinese_dictionary.h"
#include "support/zh_fixtures.h"

#include <stdexcept>

namespace qdwsmtest {
namespace {

std::u16string SystemCopyright() {
  std::u16string text;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) text.push_back(*p);
  return text;
}

// The numeric pseudo-dictionary goes first, so paths[i] becomes member i + 1 and an empty list
// still yields one member. A null from Create throws, which keeps nulls out of the set.
std::vector<QD_Dictionary*> OpenAll(const std::vector<std::string>& paths) {
  std::vector<std::string> all{QD_ChineseDictionary::kNumericPath};
  all.insert(all.end(), paths.begin(), paths.end());
  std::vector<QD_Dictionary*> members;
  for (const std::string& path : all) {
    int rc = 0;
    QD_Dictionary* d = QD_ChineseDictionary::Create(path.c_str(), false, rc);
    if (d == nullptr) throw std::runtime_error("cannot open the fixture lexicon " + path);
    members.push_back(d);
  }
  return members;
}

} // namespace

std::u16string TextOf(const QD_ChineseMorpheme* m) {
  return std::u16string(reinterpret_cast<const char16_t*>(m->Word()), m->Length());
}

std::string SystemLexicon(const std::string& name, const std::vector<qdtest::ZhWord>& words) {
  return ScratchFile(name, qdtest::BuildZhLexicon(words, SystemCopyright()));
}

qdtest::ZhWord Word(const std::u16string& text, uint32_t partOfSpeech, uint32_t second,
                    uint32_t costClass) {
  qdtest::ZhSense sense;
  sense.partOfSpeech = partOfSpeech;
  sense.second = second;
  sense.costClass = costClass;
  return qdtest::ZhWord{text, {sense}};
}

// Members initialise in declaration order: set_ reads members_, and shoppe takes pointers to
// support, the set and allocator, so it must stay declared after them.
ZhLattice::ZhLattice(const std::vector<std::string>& paths, const QD_WUX_InstanceOptions& o)
    : options(o),
      support(o),
      allocator(50),
      members_(OpenAll(paths)),
      set_(std::make_unique<QD_DictionarySet>(members_.data(),
                                              static_cast<unsigned>(members_.size()))),
      shoppe(&support, set_.get(), &allocator) {}

ZhLattice::ZhLattice(const QD_Dictionary* dictionary, const QD_WUX_InstanceOptions& o)
    : options(o), support(o), allocator(50), shoppe(&support, dictionary, &allocator) {}

ZhLattice::~ZhLattice() = default;

const QD_Dictionary* ZhLattice::Dictionary() const { return set_.get(); }

void ZhLattice::Scan(const std::u16string& t) {
  // The shoppe is handed a pointer into this member copy, so the argument may be a temporary.
  text = t;
  shoppe.Scan(U(text), static_cast<unsigned>(text.size()), &options);
}

std::vector<std::u16string> ZhLattice::WordsAt(unsigned pos) const {
  std::vector<std::u16string> words;
  for (unsigned k = 0; k < shoppe.GetMorphemeCountAtPos(pos); ++k)
    words.push_back(TextOf(shoppe.GetMorpheme(pos, k)));
  return words;
}

QD_ChineseMorpheme* ZhLattice::Find(unsigned pos, const std::u16string& t) const {
  for (unsigned k = 0; k < shoppe.GetMorphemeCountAtPos(pos); ++k) {
    if (TextOf(shoppe.GetMorpheme(pos, k)) == t) return shoppe.GetMorpheme(pos, k);
  }
  return nullptr;
}

} // namespace qdwsmtest
