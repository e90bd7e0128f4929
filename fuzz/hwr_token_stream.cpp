// The Korean analyzer's token stream over arbitrary UTF-16 in arbitrary
// buffers, with both settings of each of the three instance options and
// small text capacities: no crash, tokens that tile each buffer, texts
// inside their capacities, and compound components and keywords for every
// token inside the caller's arrays. The coordinator is set up once, over a
// dictionary directory written here.
//
// Input: an option byte, a capacity byte, a buffer-size byte, then the
// UTF-16 units (two bytes each, low first).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korean_user_dictionary_writer.h"
#include "qd_hvq_coordinator.h"
#include "qd_hvq_option_set.h"
#include "qd_korean_morphological_analyzer.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Set up once and kept for the life of the process: every input runs on the
// same analyzer.
QD_KoreanMorphologicalAnalyzer& Analyzer() {
  static QD_HVQ_OptionSet* options = nullptr;
  static QD_HVQ_Coordinator* coordinator = nullptr;
  static QD_KoreanMorphologicalAnalyzer* analyzer = nullptr;
  if (analyzer == nullptr) {
    char pattern[] = "/tmp/qdfuzz-hwrtokens-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    const std::string dir = std::string(made) + "/";
    std::filesystem::copy_file(QD_HWR_TEST_DIC_DIR "/hangul.dic", dir + "hangul.dic");
    qdtest::KoreanUserDictionaryWriter writer;
    writer.Add("\x88\x61\x90\x61\x94\x61\x9c\x61", 1); // 가나다라 in engine text
    Write(dir + "hwr-usr-LE.bin", writer.Build());
    Write(dir + "jov-rma.dic", "; none\n");
    Write(dir + "stopword.dic", "*\xB1\xD7\xB8\xAE\xB0\xED\n"); // 그리고
    Write(dir + "kr_stop.utf8", "그리고\n");
    options = new QD_HVQ_OptionSet();
    options->SetDictionaryPath(dir.c_str());
    options->SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
    coordinator = new QD_HVQ_Coordinator(*options);
    if (!coordinator->IsValid()) std::abort();
    analyzer = new QD_KoreanMorphologicalAnalyzer(*coordinator);
    if (!analyzer->IsValid()) std::abort();
  }
  return *analyzer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  QD_KoreanMorphologicalAnalyzer& analyzer = Analyzer();
  QD_HVQ_InstanceOptions o;
  o.ConsistentLatinSegmentation = (data[0] & 2) != 0;
  o.ForeignWhitespaceTokenization = (data[0] & 4) != 0;
  const bool dropStopwords = (data[0] & 1) != 0;
  o.IgnoreStopwords = dropStopwords;
  analyzer.SetOptions(o);
  const unsigned capacity = 2 + data[1] % 80;
  const size_t piece = 1 + data[2];
  std::vector<unsigned short> text;
  for (size_t i = 3; i + 1 < size; i += 2) {
    text.push_back(static_cast<unsigned short>(data[i] | data[i + 1] << 8));
  }
  for (size_t at = 0; at < text.size(); at += piece) {
    const size_t n = std::min(piece, text.size() - at);
    std::vector<unsigned short> buffer(text.begin() + at, text.begin() + at + n);
    analyzer.SetBuffer(QD_Char16Buf(buffer.data(), static_cast<unsigned>(n)));
    uint32_t expected = 0;
    for (int guard = 0; guard < 100000; ++guard) {
      std::vector<unsigned short> token(capacity);
      std::vector<unsigned short> form(capacity);
      QD_XMA_Result r;
      r.token.buffer = token.data();
      r.token.length = capacity;
      r.dictionaryForm.buffer = form.data();
      r.dictionaryForm.length = capacity;
      const int rc = analyzer.NextToken(r);
      if (rc == 2) break;
      if (rc != 1 && rc != -2) std::abort();
      if (r.token.length >= capacity || r.end <= r.start || r.end > n) std::abort();
      if (!dropStopwords && r.start != expected) std::abort();
      if (r.hasDictionaryForm && r.dictionaryForm.length >= capacity) std::abort();
      expected = r.end;
      QD_CompoundComponent components[3];
      unsigned count = 3;
      const int d = analyzer.DecomposeCompound(r, components, count);
      if ((d != 1 && d != -2) || count > 3) std::abort();
      QD_KeywordComponent keywords[4];
      count = 4;
      const int k = analyzer.GetKeywords(r, keywords, count);
      if ((k != 1 && k != -2) || count > 4) std::abort();
    }
    if (!dropStopwords && expected != n) std::abort();
  }
  return 0;
}
