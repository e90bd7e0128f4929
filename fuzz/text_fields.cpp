// The small parsers of text fields that come from outside: base64, MIME
// types, wide-string integers, decimal numbers, and the registries' lookups
// of language, script and transliteration-scheme names and codes.
//
// Input: one byte that picks the parser, then the text.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_base64.h"
#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_mime_type.h"
#include "qd_strtod.h"
#include "qd_xlit_scheme.h"
#include "qd_xwcstol.h"

namespace {

void Base64(const std::string& text) {
  const std::string decoded = qd::base64::base64_decode(text);
  QD_FUZZ_CHECK(decoded.size() <= text.size());
  // What decodes encodes to text that decodes to the same bytes.
  const std::string encoded =
      qd::base64::base64_encode(reinterpret_cast<const unsigned char*>(decoded.data()),
                                static_cast<unsigned>(decoded.size()));
  QD_FUZZ_CHECK(qd::base64::base64_decode(encoded) == decoded);
}

void Mime(const std::string& text) {
  QD_MimeType type;
  const int r = type.Parse(text);
  QD_FUZZ_CHECK(r == 1 || r == -51);
  QD_MimeType copy(type);
  QD_FUZZ_CHECK(copy == type);
  QD_MimeType other;
  other.Parse("text/plain; charset=utf-8");
  type.Match(other);
  other.Match(type);
}

void Numbers(const std::string& text, const std::vector<unsigned short>& wide) {
  const unsigned short* end = nullptr;
  for (int base : {0, 2, 8, 10, 16, 36}) {
    qd_xwcstol(wide.data(), &end, base);
    QD_FUZZ_CHECK(end >= wide.data() && end < wide.data() + wide.size());
    qd_xwcstoul(wide.data(), &end, base);
    QD_FUZZ_CHECK(end >= wide.data() && end < wide.data() + wide.size());
  }
  char* stop = nullptr;
  qd_strtod(text.c_str(), &stop);
  QD_FUZZ_CHECK(stop >= text.c_str() && stop <= text.c_str() + text.size());
}

// The script tests read the input as UTF-16 units.
void Registries(const std::string& text, std::vector<unsigned short> wide) {
  const char* s = text.c_str();
  QD_LanguageIDFromISO639(s);
  QD_ISO639IsValid(s);
  QD_LanguageIDFromLanguageName(s);
  QD_LanguageNameIsValid(s);
  const QD_ISO15924_Code_enum script = QD_ISO15924_AlphaToNumber(s);
  QD_ISO15924_NumberToAlpha(script);
  QD_ISO15924_NumberToEnglishName(script);
  QD_Xlit_Scheme_NumberToName(QD_Xlit_Scheme_NameToNumber(s));
  for (QD_ISO15924_Code_enum sc :
       {script, static_cast<QD_ISO15924_Code_enum>(215), static_cast<QD_ISO15924_Code_enum>(500)}) {
    QD_ISO15924_Code_enum found;
    QD_ISO15924_IsStringInScript(wide.data(), sc, &found);
    QD_ISO15924_IsEntireStringInScript(wide.data(), sc, nullptr);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t which = in.Byte();
  const std::string text(reinterpret_cast<const char*>(in.Position()), in.Remaining());
  std::vector<unsigned short> wide(text.begin(), text.end());
  for (size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<unsigned char>(text[i]);
  wide.push_back(0);
  switch (which % 4) {
  case 0: Base64(text); break;
  case 1: Mime(text); break;
  case 2: Numbers(text, wide); break;
  default: {
    qdfuzz::FuzzInput units(in.Position(), in.Remaining());
    std::vector<unsigned short> u16 = units.RestUnits();
    u16.push_back(0);
    Registries(text, u16);
    break;
  }
  }
  return 0;
}
