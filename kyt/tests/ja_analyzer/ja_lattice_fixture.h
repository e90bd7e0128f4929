// A Japanese lattice over a small fixture lexicon, for the lattice tests:
// the algorithmic dictionary, a binary lexicon (place name and suffix,
// nouns, a five-row stem with its endings, numerals and counters, katakana
// words) and text user dictionaries, searched through one dictionary set
// behind a wrapper that counts every lookup.
#ifndef QD_KYT_TESTS_JA_ANALYZER_JA_LATTICE_FIXTURE_H
#define QD_KYT_TESTS_JA_ANALYZER_JA_LATTICE_FIXTURE_H

#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_morpheme_shoppe.h"
#include "ja_lexicon_writer.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"
#include "temp_dir.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qdtest {

// Forwards to a dictionary and remembers every FindAllMatches: where it
// looked, the room it was given and how many user records it answered.
class CountingDictionary : public QD_Dictionary {
 public:
  struct Lookup {
    const unsigned short* text;
    unsigned room;
    unsigned userRecords;
  };
  explicit CountingDictionary(const QD_Dictionary* inner) : inner_(inner) {}

  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override {
    return inner_->FindExact(text, length, userData, info, count, options);
  }
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override {
    return inner_->FindLongest(text, length, userData, info, count, options);
  }
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override {
    Lookup l{text, count, 0};
    const bool found = inner_->FindAllMatches(text, length, userData, info, count, options);
    if (found)
      for (unsigned i = 0; i < count; ++i)
        if (QD_JapaneseWordInfo::IsUserDictionary(info[i]) && info[i].value != nullptr)
          l.userRecords += QD_JapaneseWordInfo::Value(info[i])[0];
    lookups.push_back(l);
    return found;
  }

  mutable std::vector<Lookup> lookups;

 private:
  const QD_Dictionary* inner_;
};

class JaLattice {
 public:
  // The binary lexicon's words.
  static void AddFixtureWords(JaLexiconWriter& w) {
    w.AddWord(u"京都", {{0x2000, 0x80000, 0, 0x2, {}}});   // a place name
    w.AddWord(u"府", {{0x2000000, 0x10000000, 0, 0, {}}}); // a place suffix
    w.AddWord(u"東京", {{0x400, 0, 0, 0x4, {}}});
    w.AddWord(u"学校", {{0x400, 0, 0, 0x4, {}}});
    w.AddWord(u"学", {{0x400, 0, 0, 0, {}}});
    w.AddWord(u"田川", {{0x400, 0, 0, 0, {}}});
    w.AddWord(u"書", {{0x100000, 0, 0x4, 0, {}}}); // a five-row stem
    for (const char16_t* ending : {u"か", u"き", u"く", u"け", u"こ"})
      w.AddWord(ending, {{0x20, 0x1000, 0x4, 0, {}}});
    w.AddWord(u"三", {{0x1000, 0, 0, 0, {}}});
    w.AddWord(u"十", {{0x1000, 0, 0, 0, {}}});
    w.AddWord(u"本", {{0x8000, 0, 0, 0, {}}}); // a counter
    w.AddWord(u"テレビ", {{0x400, 0, 0, 0x2, {}}});
    w.AddWord(u"カメラ", {{0x400, 0, 0, 0, {}}});
    w.AddWord(u"が", {{0x20000, 0x800, 0, 0, {}}});
    // With the ending か, two ways into every small kana of かぁかぁ...,
    // where only an unknown small-kana run starts.
    w.AddWord(u"かぁ", {{0x20000, 0, 0, 0, {}}});
    // Katakana that the lexicon knows only as one-unit unknowns.
    for (const char16_t* k : {u"ア", u"イ", u"ウ"}) w.AddWord(k, {{0x4000000, 0x4000, 0, 0, {}}});
  }

  // userFiles: the text of each user dictionary, one word per line.
  explicit JaLattice(const std::vector<std::string>& userFiles = {}) {
    JaLexiconWriter w;
    AddFixtureWords(w);
    const std::string binary = w.WriteFile(dir_, "main_LE.dic");
    int rc = 0;
    members_.push_back(
        QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc));
    members_.push_back(QD_JapaneseDictionary::Create(binary.c_str(), false, rc));
    for (std::size_t i = 0; i < userFiles.size(); ++i) {
      const std::string path = dir_.write("user" + std::to_string(i) + ".txt", userFiles[i]);
      members_.push_back(QD_JapaneseDictionary::Create(path.c_str(), false, rc));
    }
    for (QD_Dictionary* d : members_)
      if (d == nullptr) throw std::runtime_error("a fixture dictionary did not open");
    set_ =
        std::make_unique<QD_DictionarySet>(members_.data(), static_cast<unsigned>(members_.size()));
    counting_ = std::make_unique<CountingDictionary>(set_.get());
    QD_JapaneseLanguageSupport::FillSeparators();
  }

  // Scans text under options, with the separator filter when the options
  // ignore separators, as the analyzer does.
  QD_YZT_MorphemeShoppe& Scan(const std::u16string& text, const QD_YZT_InstanceOptions& options,
                              bool subSegment = false) {
    text_ = text;
    options_ = options;
    support_ = std::make_unique<QD_JapaneseLanguageSupport>(options_);
    shoppe_ = std::make_unique<QD_YZT_MorphemeShoppe>(support_.get(), counting_.get(), &allocator_);
    counting_->lookups.clear();
    shoppe_->Scan(
        Units(), static_cast<unsigned>(text_.size()),
        options_.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
        &options_, subSegment);
    return *shoppe_;
  }

  const unsigned short* Units() const {
    return reinterpret_cast<const unsigned short*>(text_.data());
  }
  const std::vector<CountingDictionary::Lookup>& Lookups() const { return counting_->lookups; }
  // The offsets at which the scan looked words up.
  std::vector<unsigned> LookupPositions() const {
    std::vector<unsigned> out;
    for (const auto& l : counting_->lookups) out.push_back(static_cast<unsigned>(l.text - Units()));
    return out;
  }
  std::vector<QD_JapaneseMorpheme*> At(unsigned p) const {
    std::vector<QD_JapaneseMorpheme*> out;
    for (unsigned i = 0; i < shoppe_->GetMorphemeCountAtPos(p); ++i)
      out.push_back(shoppe_->GetMorpheme(p, i));
    return out;
  }
  QD_JapaneseMorpheme* Find(unsigned p, unsigned length, uint32_t pos) const {
    for (QD_JapaneseMorpheme* m : At(p))
      if (m->Length() == length && m->GetPOS() == pos) return m;
    return nullptr;
  }
  QD_JapaneseMorphemeAllocator& Allocator() { return allocator_; }
  // The dictionary set behind the counting wrapper, as the analyzer searches it.
  const QD_Dictionary* Dictionary() const { return counting_.get(); }
  const QD_JapaneseLanguageSupport& Support() const { return *support_; }

 private:
  TempDir dir_;
  std::vector<QD_Dictionary*> members_;
  std::unique_ptr<QD_DictionarySet> set_;
  std::unique_ptr<CountingDictionary> counting_;
  QD_JapaneseMorphemeAllocator allocator_{64};
  std::u16string text_;
  QD_YZT_InstanceOptions options_;
  std::unique_ptr<QD_JapaneseLanguageSupport> support_;
  std::unique_ptr<QD_YZT_MorphemeShoppe> shoppe_;
};

} // namespace qdtest

#endif
