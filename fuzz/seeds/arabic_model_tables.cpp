// Writes fuzz/arabic_model_tables.h: a grammar dictionary, the two
// vocalisation tables and a four-gram table whose every value is a run of
// placeholder bytes, which fuzz_grammar_dictionary and
// fuzz_vocalisation_tables overwrite with their input. Made with the test
// suite's writers. Build and run by hand:
//   g++ -std=c++17 -Itests/support fuzz/seeds/arabic_model_tables.cpp \
//       tests/support/arabic_model_writers.cpp tests/support/rook7_writer.cpp \
//       -o /tmp/arabic_tables && /tmp/arabic_tables > fuzz/arabic_model_tables.h
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "arabic_model_writers.h"
#include "rook7_writer.h"

namespace {

// 0xABCD units in the grammar values; this double's bytes in the tables.
constexpr char16_t kUnitMark = 0xABCD;
constexpr double kDoubleMark = -1234.5678;

void Print(const char* name, const std::string& image) {
  std::printf("const unsigned char %s[] = {", name);
  for (size_t i = 0; i < image.size(); ++i) {
    std::printf("%s0x%02x,", i % 16 ? " " : "\n    ", static_cast<unsigned char>(image[i]));
  }
  std::printf("\n};\n\n");
}

std::vector<std::u16string> Marks() {
  // A few of the fourteen: the others find no key, as in a sparse table.
  return {u"\u064E", u"\u0650", u"\u0651\u064E", u"\u0652"};
}

} // namespace

int main() {
  const std::u16string placeholder(48, kUnitMark);
  const std::string grammar = qdtest::RawGrammarDictionary(
      {{u"a", placeholder}, {u"b", placeholder}, {u"ab", placeholder}, {u"%grammar", placeholder}});

  std::vector<std::u16string> clouds = {u"^", u"$", u"\u0628", u"\u0633"};
  for (const std::u16string& m : Marks()) clouds.push_back(m);
  std::map<std::u16string, double> transitions, emissions;
  for (const std::u16string& a : clouds) {
    for (int n : {-1, 0, 1, 2}) {
      for (int m : {-2, 0, 1, 2}) transitions[qdtest::VocTransitionKey(a, n, a, m)] = kDoubleMark;
    }
    for (const std::u16string& b : clouds) {
      transitions[qdtest::VocTransitionKey(a, -2, b, -1)] = kDoubleMark;
    }
    for (int n = 0; n < 3; ++n) {
      for (char16_t c : std::u16string(u"bsai")) {
        emissions[qdtest::VocEmissionKey(a, n, c)] = kDoubleMark;
      }
    }
  }

  // Every window of the padded words of up to two letters.
  std::map<std::u16string, qdtest::FourgramScores> windows;
  qdtest::FourgramScores marks;
  marks.fill(kDoubleMark);
  const std::u16string letters = u"\u0628\u0633";
  for (int length = 0; length <= 2; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      std::u16string padded = u"123";
      for (int i = 0; i < length; ++i) padded += letters[(bits >> i) & 1];
      padded += u"456";
      for (size_t p = 0; p + 4 <= padded.size(); ++p) windows[padded.substr(p, 4)] = marks;
    }
  }

  std::printf(
      "// The data files of fuzz_grammar_dictionary and fuzz_vocalisation_tables,\n"
      "// written by fuzz/seeds/arabic_model_tables.cpp (see there to remake them):\n"
      "// every value is a run of placeholder units (0xABCD) or doubles (-1234.5678)\n"
      "// that the targets overwrite with their input.\n"
      "#ifndef QD_FUZZ_ARABIC_MODEL_TABLES_H\n#define QD_FUZZ_ARABIC_MODEL_TABLES_H\n\n"
      "namespace qdfuzz {\n\n");
  Print("kGrammarDictionary", grammar);
  Print("kVocTransitions", qdtest::DoubleTable(transitions));
  Print("kVocEmissions", qdtest::DoubleTable(emissions));
  Print("kFourgramTable", qdtest::FourgramTable(windows));
  std::printf("} // namespace qdfuzz\n\n#endif\n");
  return 0;
}
