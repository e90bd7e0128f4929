// The characters a legacy double-byte encoding's benchmark may draw its text
// from: those that our transcoders, glibc's iconv and ICU's converter all map
// to the same bytes and back, so that every side does the same work with no
// error handling. And the check, before timing, that both peers decode the
// whole byte text to exactly our units and encode our units to exactly our
// bytes.
#ifndef QD_BENCH_AGREED_CODES_H
#define QD_BENCH_AGREED_CODES_H

#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench_agreed {

// One character's code in an encoding.
struct Code {
  unsigned short unit;
  std::string bytes;
};

inline UConverter* OpenStoppingIcu(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &status);
  ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU lacks %s\n", name);
    std::exit(1);
  }
  return cnv;
}

inline iconv_t OpenIconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "iconv lacks %s to %s\n", from, to);
    std::exit(1);
  }
  return cd;
}

// The whole of `in` through iconv, restarted; "refused" on any error.
inline std::string ThroughIconv(iconv_t cd, const std::string& in, size_t room) {
  std::string out(room, '\0');
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char* dst = &out[0];
  size_t dst_left = room;
  if (iconv(cd, &src, &left, &dst, &dst_left) == size_t(-1) || left != 0 ||
      iconv(cd, nullptr, nullptr, &dst, &dst_left) == size_t(-1))
    return "refused";
  out.resize(room - dst_left);
  return out;
}

inline std::string Utf16Bytes(const unsigned short* units, size_t n) {
  return std::string(reinterpret_cast<const char*>(units), 2 * n);
}

// ours_encode gives our bytes for a unit (false if we have no encoder: the
// candidate bytes are then ICU's); ours_decode our units for bytes. A unit
// U+0080..U+FFFF (no surrogates) is kept when every side agrees both ways.
inline std::vector<Code> AgreedCodes(
    const char* iconv_name, const char* icu_name,
    const std::function<bool(unsigned short, std::string*)>& ours_encode,
    const std::function<std::vector<unsigned short>(const std::string&)>& ours_decode) {
  UConverter* icu = OpenStoppingIcu(icu_name);
  iconv_t to_utf16 = OpenIconv("UTF-16LE", iconv_name);
  iconv_t from_utf16 = OpenIconv(iconv_name, "UTF-16LE");
  std::vector<Code> codes;
  for (unsigned u = 0x80; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const unsigned short unit = static_cast<unsigned short>(u);
    const UChar uchar = unit;
    char icu_bytes[16];
    UErrorCode s1 = U_ZERO_ERROR;
    ucnv_reset(icu);
    const int32_t n_icu = ucnv_fromUChars(icu, icu_bytes, 16, &uchar, 1, &s1);
    if (U_FAILURE(s1) || n_icu <= 0) continue;
    const std::string theirs(icu_bytes, static_cast<size_t>(n_icu));
    std::string ours;
    if (!ours_encode(unit, &ours)) ours = theirs;
    if (ours != theirs) continue;
    const std::vector<unsigned short> back = ours_decode(ours);
    if (back.size() != 1 || back[0] != unit) continue;
    UChar icu_unit[4];
    UErrorCode s2 = U_ZERO_ERROR;
    ucnv_reset(icu);
    const int32_t n_units =
        ucnv_toUChars(icu, icu_unit, 4, ours.data(), static_cast<int32_t>(ours.size()), &s2);
    if (U_FAILURE(s2) || n_units != 1 || icu_unit[0] != unit) continue;
    const std::string utf16 = Utf16Bytes(&unit, 1);
    if (ThroughIconv(from_utf16, utf16, 16) != ours) continue;
    if (ThroughIconv(to_utf16, ours, 16) != utf16) continue;
    codes.push_back({unit, ours});
  }
  iconv_close(to_utf16);
  iconv_close(from_utf16);
  ucnv_close(icu);
  return codes;
}

// Both peers must give exactly our units for the bytes and (when `encodes`)
// our bytes for the units, with errors stopping them.
inline void CheckPeersAgree(const char* what, const char* iconv_name, const char* icu_name,
                            const std::string& bytes, const std::vector<unsigned short>& units,
                            bool encodes) {
  const std::string utf16 = Utf16Bytes(units.data(), units.size());
  UConverter* icu = OpenStoppingIcu(icu_name);
  std::vector<UChar> icu_units(units.size() + 16);
  std::string icu_bytes(2 * bytes.size() + 16, '\0');
  UErrorCode s1 = U_ZERO_ERROR, s2 = U_ZERO_ERROR;
  const int32_t n_units =
      ucnv_toUChars(icu, icu_units.data(), static_cast<int32_t>(icu_units.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &s1);
  ucnv_reset(icu);
  const int32_t n_bytes = ucnv_fromUChars(
      icu, &icu_bytes[0], static_cast<int32_t>(icu_bytes.size()),
      reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()), &s2);
  ucnv_close(icu);
  const bool icu_decodes = U_SUCCESS(s1) && n_units == static_cast<int32_t>(units.size()) &&
                           std::equal(units.begin(), units.end(), icu_units.begin());
  const bool icu_encodes = !encodes || (U_SUCCESS(s2) && n_bytes == int32_t(bytes.size()) &&
                                        bytes.compare(0, bytes.size(), icu_bytes.data(),
                                                      static_cast<size_t>(n_bytes)) == 0);
  iconv_t to_utf16 = OpenIconv("UTF-16LE", iconv_name);
  iconv_t from_utf16 = OpenIconv(iconv_name, "UTF-16LE");
  const bool iconv_decodes = ThroughIconv(to_utf16, bytes, 2 * bytes.size() + 8) == utf16;
  const bool iconv_encodes =
      !encodes || ThroughIconv(from_utf16, utf16, 4 * units.size() + 8) == bytes;
  iconv_close(to_utf16);
  iconv_close(from_utf16);
  if (!icu_decodes || !icu_encodes || !iconv_decodes || !iconv_encodes) {
    std::fprintf(
        stderr,
        "the peers' %s differs from ours (iconv decode %d encode %d, ICU decode %d encode %d)\n",
        what, iconv_decodes, iconv_encodes, icu_decodes, icu_encodes);
    std::exit(1);
  }
}

} // namespace bench_agreed

#endif
