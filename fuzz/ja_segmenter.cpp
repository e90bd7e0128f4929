// The Japanese segmenter on arbitrary UTF-16 runs over the lexicon built
// from IPADIC (mecab-ipadic-utf8's source files, read once at start-up)
// behind the algorithmic dictionary, under options taken from the input.
// Whenever SegmentThisText or SubSegmentThisText appends results, their
// lengths add up to the run, and every result's text is its stretch of
// the run; a sub-segmentation never appends more than the run's units.
//
// Input: one byte of option bits, then the run's UTF-16 units.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ipadic_csv.h"
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmenter.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"
#include "qd_yzt_instance_options.h"

namespace {

struct Lexicon {
  Lexicon() {
    QD_JapaneseLanguageSupport::FillSeparators();
    qdtest::JaLexiconWriter writer;
    qdtest::AddIpadicWords(writer, qdtest::ReadIpadic());
    const std::string image = writer.Build();
    file.Write(image.data(), image.size());
    int rc = 0;
    members[0] = QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc);
    members[1] = QD_JapaneseDictionary::Create(file.Path(), false, rc);
    if (members[0] == nullptr || members[1] == nullptr) {
      std::fprintf(stderr, "the IPADIC lexicon did not open\n");
      std::abort();
    }
    set = std::make_unique<QD_DictionarySet>(members, 2);
  }
  qdfuzz::MemFile file;
  // The set keeps this array (and owns the dictionaries in it).
  QD_Dictionary* members[2] = {nullptr, nullptr};
  std::unique_ptr<QD_DictionarySet> set;
};

Lexicon* lexicon = nullptr;

// Checks the results against the run and gives them back.
void CheckTiling(std::vector<QD_XMA_Result*>& results, const unsigned short* text, unsigned length,
                 QD_XMA_Result_Allocator& pool, QD_TokenAllocator& tokens) {
  unsigned at = 0;
  for (QD_XMA_Result* r : results) {
    QD_FUZZ_CHECK(r->token.length >= 1 && at + r->token.length <= length);
    QD_FUZZ_CHECK(std::equal(r->token.buffer, r->token.buffer + r->token.length, text + at));
    at += r->token.length;
    tokens.Give(r->token.buffer, r->token.length);
    if (r->HasDictionaryForm()) tokens.Give(r->dictionaryForm.buffer, r->dictionaryForm.length);
    r->token.buffer = nullptr;
    r->dictionaryForm.buffer = nullptr;
    pool.Recycle(r);
  }
  QD_FUZZ_CHECK(results.empty() || at == length);
  results.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lexicon = new Lexicon;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
  options.NormalizeResultToken = bits & 128;
  const std::vector<uint16_t> units = in.RestUnits();
  const unsigned length = static_cast<unsigned>(std::min<size_t>(units.size(), 512));
  if (length == 0) return 0;
  // An exact-size heap copy, so that a read past the length is seen.
  auto text = std::make_unique<unsigned short[]>(length);
  for (unsigned i = 0; i < length; ++i) text[i] = units[i];

  const QD_JapaneseLanguageSupport support(options);
  QD_JapaneseMorphemeAllocator allocator(64);
  QD_XMA_Result_Allocator results(16);
  QD_TokenAllocator tokens(16);
  QD_YZT_Segmenter segmenter(
      &support, lexicon->set.get(),
      options.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
      &allocator, &results, &tokens);
  std::vector<QD_XMA_Result*> out;
  const bool segmented = segmenter.SegmentThisText(text.get(), length, out, &options);
  QD_FUZZ_CHECK(segmented == !out.empty());
  CheckTiling(out, text.get(), length, results, tokens);
  allocator.Reset();
  const bool split = segmenter.SubSegmentThisText(text.get(), length, out, &options);
  QD_FUZZ_CHECK(split == !out.empty());
  CheckTiling(out, text.get(), length, results, tokens);
  return 0;
}
