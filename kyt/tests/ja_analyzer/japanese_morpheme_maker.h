// Makes Japanese morphemes for tests as the language support does: a text
// (alone, or one piece of a run) and one analysis record wrapped in a lookup record, a morpheme from an
// allocator filled from it, and the option bits stored. Texts and records
// stay alive as long as the maker.
#ifndef QD_KYT_TESTS_JA_ANALYZER_JAPANESE_MORPHEME_MAKER_H
#define QD_KYT_TESTS_JA_ANALYZER_JAPANESE_MORPHEME_MAKER_H

#include "ja_analyzer/japanese_morpheme.h"
#include "ja_lexicon_writer.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qdtest {

struct JaWord {
  std::u16string text;
  JaAnalysis analysis;
  uint32_t options = 0;
  bool user = false;                                        // the user-dictionary flag
  uint64_t pattern = QD_JapaneseWordInfo::kPatternNotGiven; // the pattern word
};

class JaMorphemeMaker {
 public:
  JaMorphemeMaker() : allocator_(16) { QD_JapaneseLanguageSupport::FillSeparators(); }

  QD_Dictionary::WordInfo Info(const JaWord& word) {
    values_.push_back(JaValueWords({word.analysis}));
    QD_Dictionary::WordInfo info{};
    info.length = static_cast<uint32_t>(word.text.size());
    info.entryIndex = 0xFFFFFFFF;
    info.value = values_.back().data() + 1;
    info.format = QD_JapaneseWordInfo::kJapaneseFormatWord;
    info.userWord = word.pattern;
    info.flag2 = word.user ? 1 : 0;
    info.setIndex = QD_JapaneseWordInfo::kNoDictionaryIndex;
    return info;
  }

  QD_JapaneseMorpheme* Make(const JaWord& word) {
    texts_.push_back(word.text);
    QD_JapaneseMorpheme* m = allocator_.Alloc(0, Units(texts_.back()), Info(word));
    m->SetOptionBits(word.options);
    return m;
  }
  QD_JapaneseMorpheme* Make(const std::u16string& text, uint32_t pos, uint32_t subpos = 0,
                            uint32_t conjug = 0, uint32_t flags = 0, uint32_t options = 0) {
    return Make(JaWord{text, {pos, subpos, conjug, flags, {}}, options});
  }

  // Morphemes over consecutive pieces of one text, as the lattice makes
  // them, so that a join's text covers both pieces.
  std::vector<QD_JapaneseMorpheme*> MakeRun(const std::vector<JaWord>& words) {
    std::u16string all;
    for (const JaWord& w : words) all += w.text;
    texts_.push_back(all);
    std::vector<QD_JapaneseMorpheme*> run;
    const unsigned short* at = Units(texts_.back());
    for (const JaWord& w : words) {
      run.push_back(allocator_.Alloc(0, at, Info(w)));
      run.back()->SetOptionBits(w.options);
      at += w.text.size();
    }
    return run;
  }

  QD_JapaneseMorphemeAllocator& allocator() { return allocator_; }

  static const unsigned short* Units(const std::u16string& s) {
    return reinterpret_cast<const unsigned short*>(s.data());
  }

 private:
  std::deque<std::u16string> texts_;
  std::deque<std::vector<uint32_t>> values_;
  QD_JapaneseMorphemeAllocator allocator_;
};

} // namespace qdtest

#endif
