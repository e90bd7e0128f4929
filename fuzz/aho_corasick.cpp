// The Aho-Corasick dictionary on arbitrary patterns and text: patterns are
// added (normalised by every option), linked, and searched for in the text;
// every reported match must lie inside the text.
//
// Input: one byte of options, then UTF-16 units: lines (LF-separated) are
// patterns, the last line is the text.
#include <vector>

#include "fuzz_input.h"
#include "qd_ac_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t o = in.Byte();
  AC_Options options(o & 1, (o >> 1) & 1, (o >> 2) & 1, (o >> 3) & 1, (o >> 4) & 1);
  std::vector<unsigned short> units = in.RestUnits();

  std::vector<std::vector<unsigned short>> lines(1);
  for (unsigned short u : units) {
    if (u == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(u);
  }
  std::vector<unsigned short> text = lines.back();
  lines.pop_back();

  QD_AC_Dictionary dict(options);
  static unsigned short tag[] = {'P', 'E', 'R'};
  unsigned index = 0;
  for (std::vector<unsigned short>& p : lines) {
    const unsigned file = index % 3;
    QD_FUZZ_CHECK(
        dict.AddLexeme(file, QD_Char16Buf(p.data(), static_cast<unsigned>(p.size())), index) == 1);
    if (file != 2) dict.AddIndex2NE(file, QD_Char16Buf(tag, 3));
    ++index;
  }
  QD_FUZZ_CHECK(dict.PrepTree() == 1);

  AC_State state;
  state.skipSpaces = (o >> 5) & 1;
  dict.SearchInit(QD_Char16Buf(text.data(), static_cast<unsigned>(text.size())), state);
  unsigned length, id, file, value;
  size_t matches = 0;
  // Every occurrence of every pattern: at most patterns x text length.
  const size_t bound = (lines.size() + 1) * (text.size() + 1);
  while (const unsigned short* at = dict.SearchPatterns(state, length, id, file, value)) {
    QD_FUZZ_CHECK(at >= text.data() && at + length <= text.data() + text.size());
    QD_FUZZ_CHECK(id >= 1 && id <= lines.size());
    QD_FUZZ_CHECK(++matches <= bound);
    QD_Char16Buf out;
    dict.GetNETag(file, out);
  }
  return 0;
}
