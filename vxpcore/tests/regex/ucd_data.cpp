#include "ucd_data.h"

#include <fstream>
#include <sstream>

namespace regex_test {

namespace {

constexpr unsigned kBmp = 0x10000;

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Calls f(fields) for every data line of a UCD file; false when missing.
template <typename F>
bool for_each_line(const std::string& file, F f) {
  std::ifstream in(std::string(QD_UNICODE_DATA_DIR) + "/" + file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    if (trim(line).empty()) continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ';')) fields.push_back(trim(field));
    f(fields);
  }
  return true;
}

void code_range(const std::string& text, unsigned& first, unsigned& last) {
  size_t dots = text.find("..");
  first = std::stoul(text.substr(0, dots), nullptr, 16);
  last = dots == std::string::npos ? first : std::stoul(text.substr(dots + 2), nullptr, 16);
}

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
  bool ok = for_each_line("DerivedAge.txt", [&](const std::vector<std::string>& f) {
    unsigned first, last;
    code_range(f[0], first, last);
    size_t dot = f[1].find('.');
    int version = std::stoi(f[1].substr(0, dot)) * 10 + std::stoi(f[1].substr(dot + 1));
    for (unsigned cp = first; cp <= last && cp < kBmp; cp++) d.age[cp] = version;
  });
  unsigned range_start = 0;
  ok = ok && for_each_line("UnicodeData.txt", [&](const std::vector<std::string>& f) {
    unsigned cp = std::stoul(f[0], nullptr, 16);
    if (cp >= kBmp) return;
    const std::string& name = f[1];
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ", First>") == 0) {
      range_start = cp;
      return;
    }
    unsigned first = (name.size() > 7 && name.compare(name.size() - 7, 7, ", Last>") == 0) ? range_start : cp;
    for (unsigned c = first; c <= cp; c++) d.gc[c] = f[2];
    d.name[cp] = name;
    if (f.size() > 12 && !f[12].empty()) d.upper[cp] = std::stoul(f[12], nullptr, 16);
    if (f.size() > 13 && !f[13].empty()) d.lower[cp] = std::stoul(f[13], nullptr, 16);
  });
  ok = ok && for_each_line("Scripts.txt", [&](const std::vector<std::string>& f) {
    unsigned first, last;
    code_range(f[0], first, last);
    for (unsigned cp = first; cp <= last && cp < kBmp; cp++) d.script[cp] = f[1];
  });
  ok = ok && for_each_line("NameAliases.txt", [&](const std::vector<std::string>& f) {
    unsigned cp = std::stoul(f[0], nullptr, 16);
    if (cp < kBmp) d.aliases.emplace(cp, f[1]);
  });
  ok = ok && for_each_line("PropList.txt", [&](const std::vector<std::string>& f) {
    unsigned first, last;
    code_range(f[0], first, last);
    std::vector<bool>* prop = f[1] == "White_Space" ? &d.white_space
                              : f[1] == "ASCII_Hex_Digit" ? &d.ascii_hex : nullptr;
    if (prop == nullptr) return;
    for (unsigned cp = first; cp <= last && cp < kBmp; cp++) (*prop)[cp] = true;
  });
  d.loaded = ok;
  return d;
}

} // namespace

const UcdData& ucd() {
  static const UcdData data = load();
  return data;
}

} // namespace regex_test
