// Analyses a Japanese UTF-8 text file with the Japanese analyzer and prints
// one line per token: its offsets, its type, its text, its kana reading and
// its normalised form (empty when no dictionary has one).
//
//   example_ja_analyze <text file> <segmentation dictionary>...
//                      [-r <reading dictionary>]... [-n <normalisation dictionary>]...
//
// Segmentation dictionaries are compact binary lexicons or text user
// dictionaries; the suite ships none, so without arguments the example says
// so and exits with status 77 (needs data the system does not ship).
// White-space tokens are left out of the listing.
#include "example_text.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "qd_yzt_option_set.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* Kind(const QD_XMA_Result& token) {
  if (token.IsNumericWord()) return "number";
  if (token.IsForeignWord()) return "foreign";
  if (token.IsKnownWord()) return "word";
  if (token.IsPunctuation()) return "punctuation";
  if (token.IsUnknownWord()) return "unknown";
  if (token.IsControl()) return "control";
  return "other";
}

std::string Reading(QD_JapaneseMorphologicalAnalyzer& analyzer, const QD_XMA_Result& token) {
  alignas(8) unsigned char block[4096];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  readings->size = sizeof block;
  readings->count = 1;
  const int rc = analyzer.GetReadingForToken(token, 0, 0, 0xFFFE, u'?', readings);
  if ((rc != 1 && rc != -2) || readings->count == 0) return "";
  return example::Utf8(readings->readings[0].text, readings->readings[0].length);
}

std::string Normalized(QD_JapaneseMorphologicalAnalyzer& analyzer, const QD_XMA_Result& token) {
  unsigned short form[256];
  QD_Normalize_Result result{form, 256};
  const int rc = analyzer.GetNormalizedToken(token, &result);
  if (rc != 1 && rc != -2) return "";
  return example::Utf8(form, result.length);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s <text file> <segmentation dictionary>... [-r <reading dictionary>]... "
                 "[-n <normalisation dictionary>]...\n",
                 argv[0]);
    std::fprintf(stderr, "the suite ships no Japanese dictionary: give yours\n");
    return 77;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  QD_YZT_OptionSet options;
  bool readings = false, normalized = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc) {
      options.SetReadingDictionaryPath(argv[++i]);
      readings = true;
    } else if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc) {
      options.SetNormalizeDictionaryPath(argv[++i]);
      normalized = true;
    } else {
      options.SetDictionaryPath(argv[i]);
    }
  }
  QD_YZT_Coordinator coordinator(options);
  if (!coordinator.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(coordinator.GetLastErrorString()));
    return 1;
  }
  QD_JapaneseMorphologicalAnalyzer analyzer(coordinator);

  std::vector<unsigned short> units = example::Utf16(text);
  analyzer.SetBuffer(QD_Char16Buf(units.data(), static_cast<unsigned>(units.size() - 1)));
  std::vector<unsigned short> tokenText(4096), form(256);
  std::vector<unsigned char> parts(255);
  for (;;) {
    QD_XMA_Result token;
    token.token.buffer = tokenText.data();
    token.token.length = static_cast<unsigned>(tokenText.size());
    token.dictionaryForm.buffer = form.data();
    token.dictionaryForm.length = static_cast<unsigned>(form.size());
    token.compoundPattern = parts.data();
    token.compoundPatternCount = 255;
    const int rc = analyzer.NextToken(token);
    if (rc == 3) {
      analyzer.NoMoreData();
      continue;
    }
    if (rc != 1 && rc != -2) break;
    if (token.IsWhiteSpace()) continue;
    std::printf("%u\t%u\t%s\t%s\t%s\t%s\n", token.start, token.end, Kind(token),
                example::Utf8(token.token.buffer, token.token.length).c_str(),
                readings ? Reading(analyzer, token).c_str() : "",
                normalized ? Normalized(analyzer, token).c_str() : "");
  }
  return 0;
}
