#include "chars/ucd_reference.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace ucd {
namespace {

std::string Path(const std::string& file) { return std::string(QD_UNICODE_DATA_DIR) + "/" + file; }

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The fields of every data line of a UCD file, comments removed.
template <class Handler>
void ForEachLine(const std::string& file, Handler handle) {
  std::ifstream in(Path(file));
  if (!in) throw std::runtime_error("cannot open " + Path(file));
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    if (Trim(line).empty()) continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ';')) fields.push_back(Trim(field));
    handle(fields);
  }
}

std::uint32_t Hex(const std::string& s) { return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16)); }

void Range(const std::string& text, std::uint32_t* first, std::uint32_t* last) {
  const auto dots = text.find("..");
  *first = Hex(text.substr(0, dots));
  *last = dots == std::string::npos ? *first : Hex(text.substr(dots + 2));
}

struct UnicodeData {
  std::unordered_map<std::uint32_t, Character> singles;
  struct Block {
    std::uint32_t first, last;
    Character c;
  };
  std::vector<Block> blocks;
};

const UnicodeData& Data() {
  static const UnicodeData data = [] {
    UnicodeData d;
    std::ifstream in(Path("UnicodeData.txt"));
    if (!in) throw std::runtime_error("cannot open UnicodeData.txt");
    std::string line;
    std::uint32_t first = 0;
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::stringstream ss(line);
      std::string field;
      while (std::getline(ss, field, ';')) f.push_back(field);
      f.resize(15);
      Character c;
      c.name = f[1];
      c.category = f[2];
      c.combining_class = std::atoi(f[3].c_str());
      c.bidi = f[4];
      c.decomposition = f[5];
      c.decimal = f[6];
      c.digit = f[7];
      c.numeric = f[8];
      c.mirrored = f[9] == "Y";
      c.upper = f[12].empty() ? 0 : Hex(f[12]);
      c.lower = f[13].empty() ? 0 : Hex(f[13]);
      const std::uint32_t cp = Hex(f[0]);
      const auto ends_with = [&](const char* s) {
        const std::string suffix(s);
        return c.name.size() >= suffix.size() && c.name.compare(c.name.size() - suffix.size(), suffix.size(), suffix) == 0;
      };
      if (ends_with(", First>")) {
        first = cp;
      } else if (ends_with(", Last>")) {
        d.blocks.push_back({first, cp, c});
      } else {
        d.singles.emplace(cp, c);
      }
    }
    return d;
  }();
  return data;
}

// Per-property membership of a binary-property file.
using PropertyFile = std::map<std::string, std::vector<bool>>;

}  // namespace

Age AgeOf(std::uint32_t cp) {
  static const std::vector<Age> ages = [] {
    std::vector<Age> a(kCodeSpace, 0);
    ForEachLine("DerivedAge.txt", [&](const std::vector<std::string>& f) {
      std::uint32_t first, last;
      Range(f[0], &first, &last);
      const auto dot = f[1].find('.');
      const Age age = std::atoi(f[1].substr(0, dot).c_str()) * 100 + std::atoi(f[1].substr(dot + 1).c_str());
      for (std::uint32_t c = first; c <= last; ++c) a[c] = age;
    });
    return a;
  }();
  return cp < kCodeSpace ? ages[cp] : 0;
}

const Character* Find(std::uint32_t cp) {
  const UnicodeData& d = Data();
  const auto it = d.singles.find(cp);
  if (it != d.singles.end()) return &it->second;
  for (const auto& b : d.blocks) {
    if (cp >= b.first && cp <= b.last) return &b.c;
  }
  return nullptr;
}

const ValueFile& ValueFile::Get(const std::string& file) {
  static std::map<std::string, std::unique_ptr<ValueFile>> files;
  auto& slot = files[file];
  if (!slot) {
    slot = std::make_unique<ValueFile>();
    ValueFile& v = *slot;
    ForEachLine(file, [&](const std::vector<std::string>& f) {
      std::uint32_t first, last;
      Range(f[0], &first, &last);
      std::size_t i = 0;
      while (i < v.names_.size() && v.names_[i] != f[1]) ++i;
      if (i == v.names_.size()) v.names_.push_back(f[1]);
      for (std::uint32_t c = first; c <= last; ++c) v.index_[c] = static_cast<std::uint8_t>(i);
    });
  }
  return *slot;
}

const std::vector<bool>& Property(const std::string& file, const std::string& property) {
  static std::map<std::string, PropertyFile> files;
  auto found = files.find(file);
  if (found == files.end()) {
    PropertyFile props;
    ForEachLine(file, [&](const std::vector<std::string>& f) {
      if (f.size() < 2) return;
      auto& bits = props[f[1]];
      if (bits.empty()) bits.assign(kCodeSpace, false);
      std::uint32_t first, last;
      Range(f[0], &first, &last);
      for (std::uint32_t c = first; c <= last; ++c) bits[c] = true;
    });
    found = files.emplace(file, std::move(props)).first;
  }
  const auto it = found->second.find(property);
  if (it == found->second.end()) throw std::runtime_error(property + " is not listed in " + file);
  return it->second;
}

const std::map<std::uint32_t, std::uint32_t>& Mirrors() {
  static const auto mirrors = [] {
    std::map<std::uint32_t, std::uint32_t> m;
    ForEachLine("BidiMirroring.txt", [&](const std::vector<std::string>& f) { m[Hex(f[0])] = Hex(f[1]); });
    return m;
  }();
  return mirrors;
}

const std::map<std::uint32_t, std::uint32_t>& SimpleCaseFolding() {
  static const auto folding = [] {
    std::map<std::uint32_t, std::uint32_t> m;
    ForEachLine("CaseFolding.txt", [&](const std::vector<std::string>& f) {
      if (f[1] == "C" || f[1] == "S") m[Hex(f[0])] = Hex(f[2]);
    });
    return m;
  }();
  return folding;
}

float ParseNumeric(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return static_cast<float>(std::stod(text));
  return static_cast<float>(std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1)));
}

std::vector<std::uint32_t> Decomposition(const Character& c, std::string* tag) {
  std::vector<std::uint32_t> parts;
  tag->clear();
  std::stringstream ss(c.decomposition);
  std::string token;
  while (ss >> token) {
    if (token[0] == '<') {
      *tag = token;
    } else {
      parts.push_back(Hex(token));
    }
  }
  return parts;
}

}  // namespace ucd
