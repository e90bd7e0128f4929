// Helpers of the normalization tests: the lines of Unicode's
// NormalizationTest.txt whose code points are all of Unicode 4.0, sources
// that cut a text into windows, and readers that drain a transform with its
// offset map.
#ifndef QD_UNICODE_TESTS_NORMALIZATION_NORMALIZATION_FIXTURES_H
#define QD_UNICODE_TESTS_NORMALIZATION_NORMALIZATION_FIXTURES_H

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "char_source.h"
#include "process_runner.h"
#include "ucd_file.h"

namespace normalization_fixtures {

using Text = std::vector<unsigned int>;

// "41 301 " for a failure message.
template <class Unit>
std::string Hex(const std::vector<Unit>& text) {
  std::ostringstream s;
  s << std::hex << std::uppercase;
  for (Unit c : text) s << static_cast<unsigned int>(c) << ' ';
  return s.str();
}

// Which code points Unicode 4.0 assigns (DerivedAge.txt).
inline const std::vector<bool>& AssignedIn40() {
  static const std::vector<bool> assigned = [] {
    std::vector<bool> a(0x110000);
    const std::vector<std::string> versions = {"1.1", "2.0", "2.1", "3.0", "3.1", "3.2", "4.0"};
    qdtest::ForEachUcdRecord("DerivedAge.txt", [&](const qdtest::UcdRecord& r) {
      for (const std::string& v : versions)
        if (r.fields[1] == v)
          for (unsigned c = r.first; c <= r.last; ++c) a[c] = true;
    });
    return a;
  }();
  return assigned;
}

inline Text ParseCodePoints(const std::string& field) {
  Text text;
  std::size_t i = 0;
  while (i < field.size()) {
    std::size_t used = 0;
    text.push_back(static_cast<unsigned int>(std::stoul(field.substr(i), &used, 16)));
    i += used;
    while (i < field.size() && field[i] == ' ') ++i;
  }
  return text;
}

// c[0] source, c[1] NFC, c[2] NFD, c[3] NFKC, c[4] NFKD.
struct TestLine {
  Text c[5];
  std::size_t line; // in the file
};

struct TestFile {
  std::size_t lines = 0; // data lines of the file
  std::vector<TestLine> kept;
};

// The file ships compressed; bzip2 decompresses it.
inline const TestFile& NormalizationTestLines() {
  static const TestFile file = [] {
    const std::string path = std::string(QD_UNICODE_DATA_DIR) + "/NormalizationTest.txt.bz2";
    qdtest::ProcessOptions options;
    options.package = "bzip2";
    const qdtest::ProcessResult r = qdtest::RunProcess({"bzip2", "-dc", path}, {}, options);
    if (!r.ok()) throw std::runtime_error(r.failure + " (" + path + ", package unicode-data)");
    TestFile f;
    std::size_t number = 0;
    for (const std::string& text : qdtest::OutputLines(r.output)) {
      ++number;
      std::vector<std::string> fields = qdtest::SplitUcdLine(text);
      if (fields.empty() || fields[0][0] == '@') continue;
      if (fields.size() < 5) throw std::runtime_error("malformed NormalizationTest line");
      ++f.lines;
      TestLine line;
      line.line = number;
      bool all40 = true;
      for (int k = 0; k < 5; ++k) {
        line.c[k] = ParseCodePoints(fields[k]);
        for (unsigned c : line.c[k]) all40 = all40 && AssignedIn40()[c];
      }
      if (all40) f.kept.push_back(line);
    }
    return f;
  }();
  return file;
}

// Delivers a text in windows that end at the given positions (and at its
// end); what the reader leaves of a window comes again.
template <class Base>
class WindowedSource : public Base {
 public:
  using Unit = typename Base::Unit;
  WindowedSource(std::vector<Unit> text, std::vector<std::size_t> cuts)
      : text_(std::move(text)), cuts_(std::move(cuts)) {}
  bool FillBuffer() override {
    const Unit* begin = this->WindowBegin();
    std::size_t from = begin == nullptr ? 0 : static_cast<std::size_t>(begin - text_.data());
    if (from >= text_.size()) return false;
    std::size_t to = text_.size();
    for (std::size_t cut : cuts_)
      if (cut > from && cut < to) to = cut;
    this->SetWindow(text_.data() + from, text_.data() + to);
    return true;
  }

 private:
  std::vector<Unit> text_;
  std::vector<std::size_t> cuts_;
};

// Everything a source delivers, and for each output position (and the one
// behind the end) its offset, as the source's offset maps give them (none
// for a source without maps).
template <class Source>
struct Drained {
  std::vector<typename Source::Unit> text;
  std::vector<unsigned int> offsets;
};

template <class Source>
Drained<Source> Drain(Source& source) {
  Drained<Source> d;
  const typename Source::Unit* begin = nullptr;
  const typename Source::Unit* end = nullptr;
  while (source.GetBuffer(begin, end)) {
    unsigned int* map = nullptr;
    unsigned int count = 0;
    if (!source.GetOffsetMap(map, count)) {
      d.text.insert(d.text.end(), begin, end);
      source.DoneWith(end);
      continue;
    }
    if (count != static_cast<unsigned int>(end - begin) + 1)
      throw std::logic_error("offset map does not cover the window");
    if (!d.offsets.empty()) {
      if (d.offsets.back() != map[0]) throw std::logic_error("offset maps do not join");
      d.offsets.pop_back();
    }
    d.offsets.insert(d.offsets.end(), map, map + count);
    d.text.insert(d.text.end(), begin, end);
    source.DoneWith(end);
  }
  return d;
}

} // namespace normalization_fixtures

#endif
