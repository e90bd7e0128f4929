// The Chinese script converter on arbitrary text at every level, both
// directions, by the whole-buffer call and the token stream, with the
// mapping dictionaries taken from the input: nothing is written beyond the
// caller's capacities, the token stream tiles the input, and the whole
// buffer and the stream agree when nothing was cut.
//
// Input: a settings byte (bits 0-1 the level, 0 meaning an invalid one;
// bit 2 traditional to simplified; bits 3-7 the output slack), two bytes of
// image length L, L bytes of mapping-dictionary image (used for both
// directions; an unreadable one leaves levels 2 and 3 without a
// coordinator), then the text as little-endian units. The seeds in
// fuzz/corpus/zh_converter/ are written by fuzz/seeds/zh_mapping_seeds.cpp.
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_chinese_script_converter.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"

namespace {

constexpr unsigned short kGuard = 0xFEFE;

void View(QD_Char16Buf& view, unsigned short* buffer, unsigned length) {
  view.buffer = buffer;
  view.length = length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile lexicon, mapping;
  static bool written = false;
  if (!written) {
    static const char kLexicon[] = "中国\n软件\n头发\n东西\n計算機\n軟體\nabc\n";
    lexicon.Write(kLexicon, sizeof kLexicon - 1);
    written = true;
  }
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  const unsigned imageLength = in.Unit();
  std::vector<uint8_t> image;
  for (unsigned i = 0; i < imageLength && !in.Empty(); ++i) image.push_back(in.Byte());
  mapping.Write(image.data(), image.size());
  std::vector<unsigned short> text = in.RestUnits();
  const unsigned n = static_cast<unsigned>(text.size());

  const unsigned level = settings & 3;
  const bool toSimplified = (settings & 4) != 0;
  QD_Q7Q_OptionSet set;
  set.SetConversionLevel(static_cast<QD_Q7Q_Level>(level == 0 ? 1 : level));
  if (toSimplified)
    set.SetScriptOptions(QD_Q7Q_LOCALE_TW, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_LOCALE_CN, QD_Q7Q_SCRIPT_SC);
  set.SetSegmentationDictionary(lexicon.Path());
  set.SetSimplifiedConversionDictionary(mapping.Path());
  set.SetTraditionalConversionDictionary(mapping.Path());
  QD_Q7Q_Coordinator coordinator(set);
  QD_ChineseScriptConverter converter(coordinator);
  if (level == 0) {
    QD_Q7Q_InstanceOptions options = coordinator.GetInstanceOptions();
    options.conversionLevel = static_cast<QD_Q7Q_Level>(settings >> 3);
    converter.SetOptions(options);
  }

  // Whole buffer, with a guard after the capacity.
  const unsigned capacity = n + (settings >> 3);
  std::vector<unsigned short> out(capacity + 1, kGuard);
  QD_Char16Buf input(text.data(), n), output(out.data(), capacity);
  const int rc = converter.ConvertBuffer(input, output);
  QD_FUZZ_CHECK(rc == 1 || rc == -1 || rc == -2 || rc == -3 || rc == -51);
  QD_FUZZ_CHECK(out[capacity] == kGuard);
  if (rc == 1 || rc == -2) QD_FUZZ_CHECK(output.length <= capacity);
  if (rc == -1 || rc == -51 || rc == -3)
    for (unsigned i = 0; i < capacity; ++i) QD_FUZZ_CHECK(out[i] == kGuard);

  // Token stream: tokens tile the input; without a cut the converted texts
  // join into the whole-buffer output.
  converter.SetBuffer(input);
  std::vector<unsigned short> joined;
  uint32_t at = 0;
  bool cut = false;
  for (int steps = 0; steps < 100000; ++steps) {
    unsigned short area[257], source[257];
    area[256] = source[256] = kGuard;
    QD_Q7Q_Result r;
    View(r.token, area, 256);
    View(r.dictionaryForm, source, 256);
    const int t = converter.NextToken(r);
    QD_FUZZ_CHECK(area[256] == kGuard && source[256] == kGuard);
    if (t == 3) {
      converter.NoMoreData();
      continue;
    }
    if (t != 1) {
      cut = t != 2;
      break;
    }
    QD_FUZZ_CHECK(r.token.length < 256);
    QD_FUZZ_CHECK(r.start == at && r.end > r.start && r.end <= n);
    at = r.end;
    joined.insert(joined.end(), area, area + r.token.length);
    QD_XMA_Result token;
    View(token.token, text.data() + r.start, r.end - r.start);
    token.type = r.type;
    unsigned short again[257];
    again[256] = kGuard;
    QD_Q7Q_Result converted;
    View(converted.token, again, 256);
    const int c = converter.ConvertToken(token, converted);
    QD_FUZZ_CHECK(c == 1 || c == -2);
    QD_FUZZ_CHECK(again[256] == kGuard);
  }
  if (!cut && rc == 1) {
    QD_FUZZ_CHECK(at == n);
    QD_FUZZ_CHECK(joined.size() == output.length);
    for (size_t i = 0; i < joined.size(); ++i) QD_FUZZ_CHECK(joined[i] == out[i]);
  }
  return 0;
}
