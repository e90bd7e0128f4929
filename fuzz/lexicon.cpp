// The text lexicon reader on arbitrary files, with what is built from its
// lines: field splitting, the name-value table and the keyword dictionary
// (loaded from the same file, then asked for every line read).
//
// Input: one byte that picks the caller's line buffer capacity (1 to 512
// units), then the file.
#include <vector>

#include "fuzz_input.h"
#include "qd_char16buf.h"
#include "qd_fieldoffsets.h"
#include "qd_keyword_dictionary.h"
#include "qd_ldf.h"
#include "qd_namevaluetable.h"
#include "qd_utils_exception.h"

namespace {

using Text = std::vector<unsigned short>;

// Reads every data line; a bad line throws and reading goes on after it.
std::vector<Text> ReadLines(const char* path, unsigned capacity) {
  std::vector<Text> lines;
  QD_LexicalDataFile file(path);
  std::vector<unsigned short> buffer(capacity + 1, 0xAAAA);
  unsigned previous = 0;
  for (;;) {
    QD_Char16Buf line(buffer.data(), capacity);
    try {
      if (!file.NextLine(line)) break;
      QD_FUZZ_CHECK(line.length < capacity);
      QD_FUZZ_CHECK(buffer[line.length] == 0);
      lines.emplace_back(buffer.data(), buffer.data() + line.length);
    } catch (const QD_Exception& e) {
      QD_FUZZ_CHECK(e.what() != nullptr);
    }
    // Every call reads at least one physical line, so this ends.
    QD_FUZZ_CHECK(file.LineNumber() > previous);
    previous = file.LineNumber();
  }
  return lines;
}

void SplitAndTable(const std::vector<Text>& lines) {
  QD_NameValueTable table(8);
  unsigned n = 0;
  for (const Text& t : lines) {
    Text copy(t);
    QD_Char16Buf line(copy.data(), static_cast<unsigned>(copy.size()));
    QD_FieldOffsets fields(line, '\t');
    QD_FUZZ_CHECK(fields.Count() >= 0 && fields.Count() <= QD_FieldOffsets::kMaxFields);
    for (int i = 0; i < fields.Count(); ++i) {
      QD_FieldOffsets::FieldOffset f = fields.Get(i);
      QD_FUZZ_CHECK(f.begin >= copy.data() && f.end >= f.begin &&
                    f.end <= copy.data() + copy.size());
      table.Update(f.begin, f.Length(), ++n);
      unsigned value = 0;
      QD_FUZZ_CHECK(table.Lookup(f.begin, f.Length(), value));
    }
    copy.push_back(0);
    QD_FieldOffsets zero_terminated(copy.data(), ' ');
  }
}

void Keywords(const char* path, const std::vector<Text>& lines) {
  QD_KeywordDictionary dict;
  const int r = dict.InitializeFromLDF(path);
  QD_FUZZ_CHECK(r == 1 || r == -100);
  QD_LookupOptions filter;
  const unsigned short skipped[] = {'-', 0x00AD};
  filter.AddFilterChars(skipped, 2);
  QD_Dictionary::WordInfo info[4];
  for (const Text& t : lines) {
    const unsigned length = static_cast<unsigned>(t.size());
    for (const QD_LookupOptions* options : {static_cast<const QD_LookupOptions*>(nullptr),
                                            static_cast<const QD_LookupOptions*>(&filter)}) {
      unsigned count = 1;
      if (dict.FindExact(t.data(), length, nullptr, info, count, options))
        QD_FUZZ_CHECK(info[0].length == length);
      count = 1;
      if (dict.FindLongest(t.data(), length, nullptr, info, count, options))
        QD_FUZZ_CHECK(info[0].length <= length);
      count = 4;
      if (dict.FindAllMatches(t.data(), length, nullptr, info, count, options)) {
        QD_FUZZ_CHECK(count >= 1 && count <= 4);
        for (unsigned i = 0; i < count; ++i) QD_FUZZ_CHECK(info[i].length <= length);
      }
    }
    if (!t.empty()) {
      Text word(t);
      dict.AddLexeme(QD_Char16Buf(word.data(), static_cast<unsigned>(word.size())));
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  qdfuzz::FuzzInput in(data, size);
  const unsigned capacity = 1 + in.Byte() % QD_LexicalDataFile::kLineUnits;
  file.Write(in.Position(), in.Remaining());
  std::vector<Text> lines = ReadLines(file.Path(), capacity);
  SplitAndTable(lines);
  Keywords(file.Path(), lines);
  return 0;
}
