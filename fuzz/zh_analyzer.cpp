// The Chinese analyzer on arbitrary UTF-16 text cut into arbitrary buffers,
// under any combination of its switches, over the numeric pseudo-dictionary,
// a small text lexicon and a stop-word list. Every token's offsets go
// forward, its text fits its span, and its compound split and the next
// document's restart work.
//
// Input: two bytes of switches (bit 0 IgnoreStopwords, 1
// DeepCompoundDecomposition, 2 NormalizeResultToken, 3
// WhitespaceIsNumberSeparator, 4 BreakAtIntraWordPunctuation, 5
// SpecialCaseSingleHanzi, 6 FavorUserDictionary, 7
// ConsistentLatinSegmentation, 8 ForeignWhitespaceTokenization), one byte
// of LimitParseLength, then buffers: a byte n followed by n little-endian
// units (fewer at the end of the input). The seeds in fuzz/corpus/zh_analyzer/
// are such inputs written by hand.
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"

namespace {

struct Setup {
  Setup() {
    static const char kLexicon[] = "中国\n北京大学\n研究生\n年前\nabc\n的\n";
    static const char kStop[] = "的\n了\n";
    lexicon.Write(kLexicon, sizeof kLexicon - 1);
    stop.Write(kStop, sizeof kStop - 1);
    set.SetDictionaryPath(lexicon.Path());
    set.SetStopwordsPath(stop.Path());
    coordinator = std::make_unique<QD_WUX_Coordinator>(set);
    QD_FUZZ_CHECK(coordinator->IsValid());
  }
  qdfuzz::MemFile lexicon;
  qdfuzz::MemFile stop;
  QD_WUX_OptionSet set;
  std::unique_ptr<QD_WUX_Coordinator> coordinator;
};

// Takes every queued token, checking it; returns when more text is wanted
// or the document has ended.
void Drain(QD_ChineseMorphologicalAnalyzer& analyzer, uint32_t& end, uint32_t fed) {
  unsigned short text[64];
  unsigned short form[16];
  uint8_t pattern[4];
  QD_CompoundComponent parts[3];
  for (;;) {
    QD_XMA_Result r;
    r.token.buffer = text;
    r.token.length = sizeof text / sizeof text[0];
    r.dictionaryForm.buffer = form;
    r.dictionaryForm.length = sizeof form / sizeof form[0];
    r.compoundPattern = pattern;
    r.compoundPatternCount = sizeof pattern;
    const int rc = analyzer.NextToken(r);
    if (rc == 2 || rc == 3) return;
    QD_FUZZ_CHECK(rc == 1 || rc == -2);
    QD_FUZZ_CHECK(r.start >= end && r.end > r.start && r.end <= fed);
    QD_FUZZ_CHECK(r.token.length <= sizeof text / sizeof text[0]);
    QD_FUZZ_CHECK(r.token.length <= r.end - r.start);
    end = r.end;
    unsigned count = 3;
    const int split = analyzer.DecomposeCompound(r, parts, count);
    QD_FUZZ_CHECK(split == 1 || split == -2);
    QD_FUZZ_CHECK(count <= 3);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  qdfuzz::FuzzInput input(data, size);
  const unsigned switches = input.Byte() | (input.Byte() << 8);
  QD_WUX_InstanceOptions options;
  options.IgnoreStopwords = switches & 0x1;
  options.DeepCompoundDecomposition = switches & 0x2;
  options.NormalizeResultToken = switches & 0x4;
  options.WhitespaceIsNumberSeparator = switches & 0x8;
  options.BreakAtIntraWordPunctuation = switches & 0x10;
  options.SpecialCaseSingleHanzi = switches & 0x20;
  options.FavorUserDictionary = switches & 0x40;
  options.ConsistentLatinSegmentation = switches & 0x80;
  options.ForeignWhitespaceTokenization = switches & 0x100;
  options.LimitParseLength = input.Byte();

  QD_ChineseMorphologicalAnalyzer analyzer(*setup.coordinator);
  analyzer.SetOptions(options);
  QD_FUZZ_CHECK(analyzer.IsValid());
  uint32_t end = 0, fed = 0;
  while (!input.Empty()) {
    const unsigned n = input.Byte();
    // An exact-size copy, so that the sanitizer sees a read past the buffer.
    std::vector<unsigned short> units;
    for (unsigned i = 0; i < n && input.Remaining() >= 2; ++i) units.push_back(input.Unit());
    auto buffer = std::make_unique<unsigned short[]>(units.size());
    std::copy(units.begin(), units.end(), buffer.get());
    analyzer.SetBuffer(QD_Char16Buf(buffer.get(), static_cast<unsigned>(units.size())));
    fed += static_cast<uint32_t>(units.size());
    Drain(analyzer, end, fed);
  }
  analyzer.NoMoreData();
  Drain(analyzer, end, fed);
  return 0;
}
