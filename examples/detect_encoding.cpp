// Detects the encoding of unlabelled bytes and decodes them, with the
// Unicode library's auto-detecting encodings (cjk_auto_detect_encodings.h).
//
//   example_detect_encoding [<table directory>]
//
// CharEncoding::JapaneseAutoDetect() stands for "Shift_JIS, EUC-JP,
// ISO-2022-JP, UTF-8 or UTF-16 with a byte-order mark", and
// ChineseAutoDetect() for "HZ, GB2312, Big5, GB18030, UTF-8, UTF-16 or
// UTF-32". A converter that reads bytes in one of them (encoding_converter.h)
// examines the bytes, chooses the candidate that fits them best and decodes
// with it; ActualInputEncoding() names the choice. Very short texts can fit
// several candidates equally, and the earlier candidate wins then.
//
// The candidates take their tables from code-page table libraries
// (example_code_pages.h): the directory that holds them may be given.
// Without them the example says what it needs and exits with status 77.
#include "char_source.h"
#include "encoding_converter.h"
#include "example_code_pages.h"
#include "qd_exception.h"
#include "text_encoding.h"

#include <cstdio>
#include <string>

namespace {

struct Sample {
  const char* label; // what the bytes are, for the reader
  std::string bytes;
};

// Decodes the bytes into UTF-8 through the auto-detecting encoding and
// prints the encoding chosen with the text.
void Detect(const CharEncoding& autoDetect, const Sample& sample) {
  StringCharSource bytes(sample.bytes.data(), sample.bytes.data() + sample.bytes.size());
  CharEncodingConverter utf8(bytes, autoDetect, CharEncoding::UTF8());
  std::string text;
  const char *begin, *end;
  while (utf8.GetBuffer(begin, end)) {
    text.append(begin, end);
    utf8.DoneWith(end);
  }
  std::printf("%-12s -> %-12s %s\n", sample.label, utf8.ActualInputEncoding()->Name(),
              text.c_str());
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [<table directory>]\n", argv[0]);
    return 2;
  }
  if (!example::SetCodePageDirectory(argc > 1 ? argv[1] : nullptr)) return 2;
  // 東京の佐藤さん in four encodings.
  const Sample japanese[] = {
      {"Shift_JIS", "\x93\x8c\x8b\x9e\x82\xcc\x8d\xb2\x93\xa1\x82\xb3\x82\xf1"},
      {"EUC-JP", "\xc5\xec\xb5\xfe\xa4\xce\xba\xb4\xc6\xa3\xa4\xb5\xa4\xf3"},
      {"ISO-2022-JP", "\x1b$BEl5~$N:4F#$5$s\x1b(B"},
      {"UTF-8", "東京の佐藤さん"},
  };
  // 北京的李先生 in four encodings (the UTF-8 one with a full stop).
  const Sample chinese[] = {
      {"GB2312", "\xb1\xb1\xbe\xa9\xb5\xc4\xc0\xee\xcf\xc8\xc9\xfa"},
      {"HZ", "~{11>)5D@nOHIz~}"},
      {"Big5", "\xa5\x5f\xa8\xca\xaa\xba\xa7\xf5\xa5\xfd\xa5\xcd"},
      {"UTF-8", "北京的李先生。"},
  };
  try {
    // Every candidate's tables, loaded before anything is shown (detection
    // would load them too).
    for (const CharEncoding* autoDetect :
         {&CharEncoding::JapaneseAutoDetect(), &CharEncoding::ChineseAutoDetect()})
      for (unsigned long i = 0; i < autoDetect->CountCandidateEncodings(); ++i)
        autoDetect->GetCandidateEncoding(i)->Load();

    std::printf("== %s\n", CharEncoding::JapaneseAutoDetect().Name());
    for (const Sample& sample : japanese) Detect(CharEncoding::JapaneseAutoDetect(), sample);
    std::printf("== %s\n", CharEncoding::ChineseAutoDetect().Name());
    for (const Sample& sample : chinese) Detect(CharEncoding::ChineseAutoDetect(), sample);
  } catch (const UnableToLoadEncodingLibrary& e) {
    return example::ReportMissingTables(e);
  } catch (const UnicodeLibraryException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
