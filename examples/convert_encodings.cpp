// Decodes Shift_JIS and GB18030 bytes into text and encodes text into
// those encodings, with the Unicode library's buffer converters
// (buffer_converters.h). The text side is UTF-8, so that it prints.
//
//   example_convert_encodings [<table directory>]
//
// Both encodings take their tables from code-page table libraries
// (example_code_pages.h): the directory that holds them may be given.
// Without them the example says what it needs and exits with status 77.
#include "buffer_converters.h"
#include "example_code_pages.h"
#include "qd_exception.h"
#include "text_encoding.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Converted {
  std::string bytes;
  unsigned substitutions; // characters the output encoding could not hold
};

// Converts all of the input from one byte encoding into another. The
// output goes through a small buffer: a call that fills it answers
// OutputBufferFull and the next call goes on where it stopped.
Converted Convert(const std::string& input, const CharEncoding& from, const CharEncoding& to) {
  CharToCharBufferConverter converter;
  converter.Initialize(from, to); // loads the tables, or throws
  Converted result;
  const char* in = input.data();
  char buffer[64];
  BufferConverterResult status;
  do {
    char* out = buffer;
    status = converter.Convert(in, input.data() + input.size(), out, buffer + sizeof buffer, true);
    result.bytes.append(buffer, out);
  } while (status == OutputBufferFull);
  result.substitutions = converter.Substitutions();
  return result;
}

// Encodings are found by any of their names (CharEncoding::Lookup).
const CharEncoding& Named(const char* name) {
  const CharEncoding* encoding = CharEncoding::Lookup(name);
  if (encoding == nullptr) {
    std::fprintf(stderr, "no encoding is named %s\n", name);
    std::exit(1);
  }
  return *encoding;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[4];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%s%02X", hex.empty() ? "" : " ", byte);
    hex += digits;
  }
  return hex;
}

void Decode(const CharEncoding& encoding, const std::string& bytes) {
  const Converted text = Convert(bytes, encoding, CharEncoding::UTF8());
  std::printf("%s\t-> %s\n", Hex(bytes).c_str(), text.bytes.c_str());
}

void Encode(const CharEncoding& encoding, const std::string& text) {
  const Converted bytes = Convert(text, CharEncoding::UTF8(), encoding);
  std::printf("%s\t-> %s", text.c_str(), Hex(bytes.bytes).c_str());
  if (bytes.substitutions != 0)
    std::printf("\t(%u not in %s, substituted)", bytes.substitutions, encoding.Name());
  std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [<table directory>]\n", argv[0]);
    return 2;
  }
  if (!example::SetCodePageDirectory(argc > 1 ? argv[1] : nullptr)) return 2;
  try {
    const CharEncoding& shiftJis = Named("Shift_JIS");
    const CharEncoding& gb18030 = Named("GB18030");
    // Load() makes an encoding's tables present (a converter would load
    // them too); here it reports missing tables before anything is shown.
    shiftJis.Load();
    gb18030.Load();

    std::printf("== %s\n", shiftJis.Name());
    Decode(shiftJis, "\x93\x8c\x8b\x9e\x82\xcc\x8d\xb2\x93\xa1"); // 東京の佐藤
    Encode(shiftJis, "山田太郎");
    Encode(shiftJis, "カタカナ ｶﾀｶﾅ ☃"); // no snowman in Shift_JIS

    std::printf("== %s\n", gb18030.Name());
    Decode(gb18030, "\xb1\xb1\xbe\xa9\xb5\xc4\xc0\xee\xcf\xc8\xc9\xfa"); // 北京的李先生
    // GB18030 holds every character: beyond GB2312 in codes of four bytes.
    Encode(gb18030, "李凤 € 𠮷");
  } catch (const UnableToLoadEncodingLibrary& e) {
    return example::ReportMissingTables(e);
  } catch (const UnicodeLibraryException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
