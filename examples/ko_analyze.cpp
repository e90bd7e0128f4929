// Analyses Korean text with the Korean analyzer and prints one line per
// token: its offsets, type, part of speech, text, dictionary form, and
// then its compound components and keywords (with their offsets in the
// token), when it has any.
//
//   example_ko_analyze <dictionary directory> <utilities data directory> <text file>
//
// The dictionary directory holds the engine's dictionaries (hangul.dic,
// jov-rma.dic, stopword.dic, kr_stop.utf8 and the user dictionary
// hwr-usr-LE.bin); the utilities data directory holds the EUC-KR
// transcoding tables. The text file is UTF-8. White-space tokens are left
// out of the listing. Without its three arguments it says how it is called
// and exits with status 77 (needs data the system does not ship).
#include "example_text.h"
#include "qd_hvq_coordinator.h"
#include "qd_hvq_option_set.h"
#include "qd_korean_morphological_analyzer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void PrintComponents(const QD_KoreanMorphologicalAnalyzer& analyzer, const QD_XMA_Result& token) {
  QD_CompoundComponent components[16];
  unsigned count = 16;
  analyzer.DecomposeCompound(token, components, count);
  if (count > 0) {
    std::printf("\tcompound:");
    for (unsigned i = 0; i < count; ++i) {
      std::printf(" %s", example::Utf8(components[i].text).c_str());
    }
  }
  QD_KeywordComponent keywords[32];
  count = 32;
  analyzer.GetKeywords(token, keywords, count);
  if (count > 0) {
    std::printf("\tkeywords:");
    for (unsigned i = 0; i < count; ++i) {
      std::printf(" %s@%u", example::Utf8(keywords[i].text).c_str(), keywords[i].offset);
    }
  }
}

int Analyse(const char* dictionaries, const char* utilities, const std::string& text) {
  QD_HVQ_OptionSet options;
  options.SetDictionaryPath(dictionaries);
  options.SetUtilitiesDataPath(utilities);
  QD_HVQ_Coordinator coordinator(options);
  if (!coordinator.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(coordinator.GetLastErrorString()));
    return 1;
  }
  QD_KoreanMorphologicalAnalyzer analyzer(coordinator);
  if (!analyzer.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(analyzer.GetLastErrorString()));
    return 1;
  }
  std::vector<unsigned short> units = example::Utf16(text);
  analyzer.SetBuffer(QD_Char16Buf(units.data(), static_cast<unsigned>(units.size() - 1)));
  std::vector<unsigned short> tokenText(256);
  std::vector<unsigned short> form(256);
  for (;;) {
    QD_XMA_Result token;
    token.token.buffer = tokenText.data();
    token.token.length = static_cast<unsigned>(tokenText.size());
    token.dictionaryForm.buffer = form.data();
    token.dictionaryForm.length = static_cast<unsigned>(form.size());
    const int rc = analyzer.NextToken(token);
    if (rc != 1 && rc != -2) break;
    if (token.IsWhiteSpace() || token.IsControl()) continue;
    std::printf("%u\t%u\t%u\t0x%x\t%s", token.start, token.end, token.type, token.primaryPOS,
                example::Utf8(token.token.buffer, token.token.length).c_str());
    if (token.HasDictionaryForm()) {
      std::printf("\t%s",
                  example::Utf8(token.dictionaryForm.buffer, token.dictionaryForm.length).c_str());
    }
    if (token.stopword) std::printf("\tstop word");
    if (token.IsKnownWord() || token.IsUnknownWord()) PrintComponents(analyzer, token);
    std::printf("\n");
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: %s <dictionary directory> <utilities data directory> <text file>\n"
                 "the Korean dictionaries are not shipped with this system\n",
                 argv[0]);
    return 77;
  }
  std::ifstream file(argv[3], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Analyse(argv[1], argv[2], text);
}
