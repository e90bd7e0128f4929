// The Japanese segmentation lattice on arbitrary UTF-16 text: a scan over a
// small fixture lexicon (the algorithmic dictionary, an in-memory lexicon of
// nouns, a five-row stem and its endings, a place name and its suffix,
// numerals and counters, katakana words, and a user dictionary) under
// options taken from the input. Every morpheme must start at its position
// and end inside the text, no invalid morpheme may remain, the user hits
// lead their lists, every unit is covered when the user dictionary is
// favoured, and no lookup is asked for more than 14 hits.
//
// Input: one byte of option bits, then the text's UTF-16 units.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_morpheme_shoppe.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"
#include "qd_jp_auxiliary_dictionary.h"

namespace {

namespace wi = QD_JapaneseWordInfo;

// The fixture lexicon: every word that starts the text, in list order.
class FixtureLexicon : public QD_Dictionary {
 public:
  FixtureLexicon() {
    Add(u"京都", 0x2000, 0x80000, 0, 0x2);
    Add(u"府", 0x2000000, 0x10000000, 0, 0);
    Add(u"東京", 0x400, 0, 0, 0x4);
    Add(u"学校", 0x400, 0, 0, 0x4);
    Add(u"書", 0x100000, 0, 0x4, 0);
    for (const char16_t* e : {u"か", u"き", u"く", u"け", u"こ"}) Add(e, 0x20, 0x1000, 0x4, 0);
    Add(u"三", 0x1000, 0, 0, 0);
    Add(u"十", 0x1000, 0, 0, 0);
    Add(u"本", 0x8000, 0, 0, 0);
    Add(u"テレビ", 0x400, 0, 0, 0x2);
    Add(u"ア", 0x4000000, 0x4000, 0, 0);
    Add(u"が", 0x20000, 0x800, 0, 0);
  }
  bool FindExact(const unsigned short*, unsigned, void*, WordInfo*, unsigned& count,
                 const QD_LookupOptions*) const override {
    count = 0;
    return false;
  }
  bool FindLongest(const unsigned short*, unsigned, void*, WordInfo*, unsigned& count,
                   const QD_LookupOptions*) const override {
    count = 0;
    return false;
  }
  bool FindAllMatches(const unsigned short* text, unsigned length, void*, WordInfo* info,
                      unsigned& count, const QD_LookupOptions*) const override {
    const unsigned room = count;
    count = 0;
    for (std::size_t w = 0; w < words_.size() && count < room; ++w) {
      const std::u16string& word = words_[w];
      if (word.size() > length ||
          word.compare(0, word.size(), std::u16string(text, text + word.size())) != 0)
        continue;
      WordInfo& hit = info[count++];
      hit = WordInfo{};
      hit.length = static_cast<uint32_t>(word.size());
      hit.entryIndex = static_cast<uint32_t>(w);
      hit.value = values_[w].data();
      hit.format = wi::kJapaneseFormatWord;
      hit.userWord = wi::kPatternNotGiven;
      hit.setIndex = wi::kNoDictionaryIndex;
    }
    return count != 0;
  }

 private:
  void Add(const char16_t* word, uint32_t pos, uint32_t subpos, uint32_t conjug, uint32_t flags) {
    words_.emplace_back(word);
    values_.push_back({1, pos, subpos, conjug, flags, 0});
  }
  std::vector<std::u16string> words_;
  std::vector<std::vector<uint32_t>> values_;
};

// Forwards lookups and checks the room every lookup is given; counts the
// user records each lookup answers.
class Checking : public QD_Dictionary {
 public:
  explicit Checking(const QD_Dictionary* inner) : inner_(inner) {}
  bool FindExact(const unsigned short* t, unsigned n, void* u, WordInfo* i, unsigned& c,
                 const QD_LookupOptions* o) const override {
    return inner_->FindExact(t, n, u, i, c, o);
  }
  bool FindLongest(const unsigned short* t, unsigned n, void* u, WordInfo* i, unsigned& c,
                   const QD_LookupOptions* o) const override {
    return inner_->FindLongest(t, n, u, i, c, o);
  }
  bool FindAllMatches(const unsigned short* t, unsigned n, void* u, WordInfo* i, unsigned& c,
                      const QD_LookupOptions* o) const override {
    QD_FUZZ_CHECK(c <= QD_YZT_MorphemeShoppe::kMaxHits);
    const bool found = inner_->FindAllMatches(t, n, u, i, c, o);
    unsigned users = 0;
    if (found)
      for (unsigned k = 0; k < c; ++k)
        if (wi::IsUserDictionary(i[k]) && i[k].value != nullptr) users += wi::Value(i[k])[0];
    lookups.push_back({t, users});
    return found;
  }
  struct Lookup {
    const unsigned short* text;
    unsigned userRecords;
  };
  mutable std::vector<Lookup> lookups;

 private:
  const QD_Dictionary* inner_;
};

struct Lexicon {
  Lexicon() {
    QD_JapaneseLanguageSupport::FillSeparators();
    int rc = 0;
    auto* user = new QD_JP_AuxiliaryDictionary;
    userFile.Write(reinterpret_cast<const uint8_t*>(kUserWords), sizeof kUserWords - 1);
    user->InitializeFromLDF(userFile.Path());
    members[0] = QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc);
    members[1] = new FixtureLexicon;
    members[2] = user;
    set = std::make_unique<QD_DictionarySet>(members, 3);
  }
  static constexpr char kUserWords[] = "山田\n学校長\nテレビ局\t21\n京都\n";
  qdfuzz::MemFile userFile;
  QD_Dictionary* members[3];
  std::unique_ptr<QD_DictionarySet> set;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Lexicon lexicon;
  qdfuzz::FuzzInput in(data, size);
  const uint8_t bits = in.Byte();
  QD_YZT_InstanceOptions options;
  options.FavorUserDictionary = bits & 1;
  options.IgnoreSeparators = bits & 2;
  options.WhitespaceTokenization = bits & 4;
  options.SeparatePlaceNameFromSuffix = bits & 8;
  options.SeparateNumbersFromCounters = bits & 16;
  options.ForeignWhitespaceTokenization = bits & 32;
  options.SegmentNonJapanese = bits & 64;
  const bool subSegment = bits & 128;
  const std::vector<uint16_t> units = in.RestUnits();
  const unsigned length = static_cast<unsigned>(std::min<size_t>(units.size(), 512));
  // An exact-size heap copy, so that a read past the length is seen.
  auto text = std::make_unique<unsigned short[]>(length + 1);
  for (unsigned i = 0; i < length; ++i) text[i] = units[i];

  const QD_JapaneseLanguageSupport support(options);
  Checking checking(lexicon.set.get());
  QD_JapaneseMorphemeAllocator allocator(64);
  QD_YZT_MorphemeShoppe shoppe(&support, &checking, &allocator);
  shoppe.Scan(text.get(), length,
              options.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
              &options, subSegment);

  std::vector<bool> covered(length, false);
  for (unsigned p = 0; p < length; ++p) {
    for (unsigned i = 0; i < shoppe.GetMorphemeCountAtPos(p); ++i) {
      const QD_JapaneseMorpheme* m = shoppe.GetMorpheme(p, i);
      QD_FUZZ_CHECK(m->Word() == text.get() + p);
      QD_FUZZ_CHECK(m->Length() >= 1 && p + m->Length() <= length);
      QD_FUZZ_CHECK(!m->IsInvalid());
      for (unsigned u = p; u < p + m->Length(); ++u) covered[u] = true;
    }
  }
  const bool preferences = options.FavorUserDictionary && !subSegment;
  if (preferences)
    for (unsigned u = 0; u < length; ++u) QD_FUZZ_CHECK(covered[u]);
  if (!preferences) {
    for (const Checking::Lookup& l : checking.lookups) {
      const unsigned p = static_cast<unsigned>(l.text - text.get());
      QD_FUZZ_CHECK(shoppe.GetMorphemeCountAtPos(p) >= l.userRecords);
      for (unsigned i = 0; i < l.userRecords; ++i)
        QD_FUZZ_CHECK(shoppe.GetMorpheme(p, i)->IsUserDictionaryMorpheme());
    }
  }
  return 0;
}
