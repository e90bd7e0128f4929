// Calls a few public functions of each installed library and checks their
// answers; prints one line per library and exits non-zero on any mismatch.
// QD_CONSUMER_DATA_DIR is the installed run-time data directory.
#include <cstdio>
#include <cstring>

#include "qd_ConvertUTF.h"
#include "qd_charset.h"
#include "qd_regex.h"
#include "qd_regexec.h"
#include "text_encoding.h"
#include "unicode_lib_loader.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

// utils: UTF-8 to UTF-16, and the Big5 decoder with the installed tables.
void CheckUtils() {
  const unsigned char utf8[] = "Zo\xc3\xab \xe4\xb8\xad \xf0\xa0\xae\xb7";
  const unsigned char* source = utf8;
  unsigned short utf16[16];
  unsigned short* target = utf16;
  const int status =
      qd_ConvertUTF8toUTF16(&source, utf8 + sizeof utf8 - 1, &target, utf16 + 16, strictConversion);
  const unsigned short expected[] = {'Z', 'o', 0xEB, ' ', 0x4E2D, ' ', 0xD842, 0xDFB7};
  Check(status == conversionOK && target - utf16 == 8 &&
            std::memcmp(utf16, expected, sizeof expected) == 0,
        "qd_ConvertUTF8toUTF16");

  const char* table_dir = QD_CONSUMER_DATA_DIR "/charset_tables";
  QD_CharToUTF16Transcoder decoder = nullptr;
  void* table = nullptr;
  const int load = QD_LoadCharToUTF16Transcoder("Big5", table_dir, &decoder, &table);
  Check(load == QD_CHARSET_LOAD_OK && decoder != nullptr, "loading the installed Big5 table");
  if (load == QD_CHARSET_LOAD_OK && decoder != nullptr) {
    const unsigned char big5[] = {0xA4, 0xA4, 0xA4, 0xE5}; // two Han characters
    unsigned short decoded[4] = {};
    int consumed = 0;
    const int units = decoder(table, big5, 4, decoded, &consumed);
    Check(units == 2 && consumed == 4 && decoded[0] == 0x4E2D && decoded[1] == 0x6587,
          "decoding Big5 with the installed table");
    QD_UnLoadCharToUTF16Transcoder(decoder, table);
  }
  std::printf("utils: %ld UTF-16 units, Big5 table loaded from %s\n",
              static_cast<long>(target - utf16), table_dir);
}

// unicode: the encoding registry answers by nickname.
void CheckUnicode() {
  CharEncoding* big5 = CharEncoding::Lookup("cn-big5");
  Check(big5 == &CharEncoding::Big5(), "CharEncoding::Lookup(\"cn-big5\")");
  Check(CharEncoding::Lookup("no such encoding") == nullptr, "an unknown encoding name");
  if (big5 != nullptr) {
    std::printf("unicode: cn-big5 is %s (MIME %s)\n", big5->Name(),
                big5->MimeName() ? big5->MimeName() : "none");
  }
  // The code-page table libraries lie beside the Unicode library, where its
  // loader looks when no load directory is set.
  const bool loaded = UnicodeLibLoader::IsLoadable("qdlat42");
  Check(loaded, "the code-page table library qdlat42");
  if (loaded) {
    std::printf("unicode: qdlat42 loads from the library's own directory\n");
  }
}

// vxpcore compiles, kyt matches.
void CheckRegex() {
  const unsigned short pattern[] = {'(', 'b', '+', ')', 'c'};
  regex_t re{};
  const int compiled = qd_regcomp(&re, pattern, 5, REG_EXTENDED);
  Check(compiled == REG_OKAY && re.re_nsub == 1, "qd_regcomp");
  if (compiled != REG_OKAY) {
    return;
  }
  const unsigned short text[] = {'a', 'a', 'b', 'b', 'b', 'c', 'd'};
  regmatch_t match[2] = {};
  const int result = qd_regexec(&re, text, 7, nullptr, 2, match, 0);
  Check(result == REG_OKAY && match[0].rm_so == 2 && match[0].rm_eo == 6 && match[1].rm_so == 2 &&
            match[1].rm_eo == 5,
        "qd_regexec");
  std::printf("vxpcore+kyt: (b+)c matches [%d,%d) of aabbbcd\n", static_cast<int>(match[0].rm_so),
              static_cast<int>(match[0].rm_eo));
  qd_regfree(&re);
}

} // namespace

int main() {
  CheckUtils();
  CheckUnicode();
  CheckRegex();
  if (failures == 0) {
    std::printf("consumer: all checks passed\n");
  }
  return failures == 0 ? 0 : 1;
}
