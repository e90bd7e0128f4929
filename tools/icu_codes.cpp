// Prints what one of ICU's converters makes of every short code, for the
// table generator (mbcs_tables.py), which cannot call ICU itself:
//
//   icu_codes mixed NAME      each single byte but SO and SI, and each pair
//                             between SO and SI (both bytes 40..FE), that
//                             decodes to one character: "CODE CP"
//   icu_codes sequences NAME  each one- and two-byte sequence that decodes
//                             without error: "CODE CP CP ..." (no CP when
//                             the sequence yields nothing)
//   icu_codes encode NAME     each code point of the Basic Multilingual
//                             Plane that encodes without a fallback:
//                             "CP BYTES"
//
// Codes and code points are in hexadecimal. Every conversion starts from a
// reset converter and is flushed, so no state carries from one to the next.
#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Converter {
 public:
  explicit Converter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    cnv_ = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
      cnv_ = nullptr;
      return;
    }
    ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(cnv_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(cnv_, false);
    if (U_FAILURE(status)) {
      ucnv_close(cnv_);
      cnv_ = nullptr;
    }
  }
  ~Converter() {
    if (cnv_ != nullptr) ucnv_close(cnv_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cnv_ != nullptr; }

  // The code points of the bytes, or false on any error.
  bool Decode(const std::string& bytes, std::vector<UChar32>& cps) {
    UChar units[64];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    int32_t n =
        ucnv_toUChars(cnv_, units, 64, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || n > 63) return false;
    cps.clear();
    for (int32_t i = 0; i < n;) {
      UChar32 c;
      U16_NEXT(units, i, n, c);
      cps.push_back(c);
    }
    return true;
  }

  bool Encode(UChar unit, std::string& bytes) {
    char out[64];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(cnv_);
    int32_t n = ucnv_fromUChars(cnv_, out, 64, &unit, 1, &status);
    if (U_FAILURE(status) || n <= 0 || n > 63) return false;
    bytes.assign(out, static_cast<std::size_t>(n));
    return true;
  }

 private:
  UConverter* cnv_ = nullptr;
};

std::string Hex(const std::string& bytes) {
  std::string s;
  char digits[3];
  for (unsigned char b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    s += digits;
  }
  return s;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

void PrintOne(const std::string& code, const std::string& bytes, Converter& cnv) {
  std::vector<UChar32> cps;
  if (cnv.Decode(bytes, cps) && cps.size() == 1 && cps[0] != 0xFFFD)
    std::printf("%s %X\n", code.c_str(), static_cast<unsigned>(cps[0]));
}

void Mixed(Converter& cnv) {
  for (int a = 0; a < 256; ++a)
    if (a != 0x0E && a != 0x0F) PrintOne(Hex(Bytes({a})), Bytes({a}), cnv);
  for (int a = 0x40; a < 0xFF; ++a)
    for (int b = 0x40; b < 0xFF; ++b) PrintOne(Hex(Bytes({a, b})), Bytes({0x0E, a, b, 0x0F}), cnv);
}

void Sequences(Converter& cnv) {
  std::vector<UChar32> cps;
  for (int a = 0; a < 256; ++a)
    for (int b = -1; b < 256; ++b) {
      std::string bytes = b < 0 ? Bytes({a}) : Bytes({a, b});
      if (!cnv.Decode(bytes, cps)) continue;
      std::string line = Hex(bytes);
      for (UChar32 c : cps) {
        char cp[16];
        std::snprintf(cp, sizeof cp, " %X", static_cast<unsigned>(c));
        line += cp;
      }
      std::printf("%s\n", line.c_str());
    }
}

void Encode(Converter& cnv) {
  std::string bytes;
  for (UChar32 c = 0; c < 0x10000; ++c) {
    if (U_IS_SURROGATE(c)) continue;
    if (cnv.Encode(static_cast<UChar>(c), bytes))
      std::printf("%X %s\n", static_cast<unsigned>(c), Hex(bytes).c_str());
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icu_codes mixed|sequences|encode CONVERTER\n");
    return 2;
  }
  Converter cnv(argv[2]);
  if (!cnv.ok()) {
    std::fprintf(stderr, "icu_codes: ICU has no converter %s\n", argv[2]);
    return 1;
  }
  if (std::strcmp(argv[1], "mixed") == 0) {
    Mixed(cnv);
  } else if (std::strcmp(argv[1], "sequences") == 0) {
    Sequences(cnv);
  } else if (std::strcmp(argv[1], "encode") == 0) {
    Encode(cnv);
  } else {
    std::fprintf(stderr, "icu_codes: unknown task %s\n", argv[1]);
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
