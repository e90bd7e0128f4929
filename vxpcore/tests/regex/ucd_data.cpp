/*
 * Builds per-code-point tables of the BMP from five Unicode data files and hands out one shared
 * copy. load first gives each table its default for unlisted code points, then makes one pass per
 * file; each pass writes tables of its own, so their order does not matter. ucd runs load on its
 * first call and returns the same constant object afterwards.
 */
#include "regex/ucd_data.h"

#include "ucd_file.h"

namespace regex_test {

namespace {

using qdtest::ForEachUcdRecord;
using qdtest::UcdRecord;

constexpr unsigned kBmp = 0x10000;

UcdData load() {
  UcdData d;
  d.age.assign(kBmp, -1);
  d.gc.assign(kBmp, "Cn");
  d.script.assign(kBmp, "");
  d.upper.assign(kBmp, 0);
  d.lower.assign(kBmp, 0);
  d.name.assign(kBmp, "");
  d.white_space.assign(kBmp, false);
  d.ascii_hex.assign(kBmp, false);
  ForEachUcdRecord("DerivedAge.txt", [&](const UcdRecord& r) {
    const std::vector<std::string>& f = r.fields;
    size_t dot = f[1].find('.');
    // Major and minor fold into one comparable number: "5.2" gives 52 and "10.0" gives 100, which
    // sorts correctly while minors stay below 10.
    int version = std::stoi(f[1].substr(0, dot)) * 10 + std::stoi(f[1].substr(dot + 1));
    for (unsigned cp = r.first; cp <= r.last && cp < kBmp; cp++) d.age[cp] = version;
  });
  // A First/Last range arrives as one record with the Last line's fields:
  // the category covers the range, the name and mappings its last code point.
  ForEachUcdRecord("UnicodeData.txt", [&](const UcdRecord& r) {
    const std::vector<std::string>& f = r.fields;
    const unsigned cp = r.last;
    // A record ending beyond the BMP is dropped whole, where the range loops of the other passes
    // clip at kBmp.
    if (cp >= kBmp) return;
    for (unsigned c = r.first; c <= cp; c++) d.gc[c] = f[2];
    d.name[cp] = f[1];
    if (f.size() > 12 && !f[12].empty()) d.upper[cp] = std::stoul(f[12], nullptr, 16);
    if (f.size() > 13 && !f[13].empty()) d.lower[cp] = std::stoul(f[13], nullptr, 16);
  });
  ForEachUcdRecord("Scripts.txt", [&](const UcdRecord& r) {
    for (unsigned cp = r.first; cp <= r.last && cp < kBmp; cp++) d.script[cp] = r.fields[1];
  });
  ForEachUcdRecord("NameAliases.txt", [&](const UcdRecord& r) {
    if (r.first < kBmp) d.aliases.emplace(r.first, r.fields[1]);
  });
  ForEachUcdRecord("PropList.txt", [&](const UcdRecord& r) {
    const std::vector<std::string>& f = r.fields;
    std::vector<bool>* prop = f[1] == "White_Space"       ? &d.white_space
                              : f[1] == "ASCII_Hex_Digit" ? &d.ascii_hex
                                                          : nullptr;
    if (prop == nullptr) return;
    for (unsigned cp = r.first; cp <= r.last && cp < kBmp; cp++) (*prop)[cp] = true;
  });
  return d;
}

} // namespace

const UcdData& ucd() {
  // If load throws, the static stays uninitialised and the next call reads the files again.
  static const UcdData data = load();
  return data;
}

} // namespace regex_test
