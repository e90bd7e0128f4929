/*
 * Parses the Unicode Character Database text files into lookup tables on first use and answers
 * queries by code point. A callback run by ForEachUcdRecord fills each table, which then lives in
 * a function-local static, so the references and pointers handed out stay valid between calls.
 * ValueFile::Get and Property keep one table per file name. Decomposition and ParseNumeric work
 * differently: they interpret the raw text that a Character entry carries.
 */
#include "chars/ucd_reference.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "ucd_file.h"

namespace ucd {
namespace {

using qdtest::ForEachUcdRecord;
using qdtest::UcdRecord;

std::uint32_t Hex(const std::string& s) {
  return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

struct UnicodeData {
  std::unordered_map<std::uint32_t, Character> singles;
  struct Block {
    std::uint32_t first, last;
    Character c;
  };
  // A First/Last range is stored once, with one Character for the whole run, so code points in it
  // share a name and an address. Find tries singles first and then scans these.
  std::vector<Block> blocks;
};

const UnicodeData& Data() {
  static const UnicodeData data = [] {
    UnicodeData d;
    ForEachUcdRecord("UnicodeData.txt", [&](const UcdRecord& r) {
      std::vector<std::string> f = r.fields;
      // Keeps the indexes up to f[13] in bounds when a record arrives with fewer fields.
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
      // Hex throws on empty text, so an absent mapping has to be turned into 0 before the call.
      c.upper = f[12].empty() ? 0 : Hex(f[12]);
      c.lower = f[13].empty() ? 0 : Hex(f[13]);
      // A First/Last pair arrives as one record with the Last line's fields.
      if (r.first != r.last) {
        d.blocks.push_back({r.first, r.last, c});
      } else {
        d.singles.emplace(r.first, c);
      }
    });
    return d;
  }();
  return data;
}

// Per-property membership of a binary-property file.
using PropertyFile = std::map<std::string, std::vector<bool>>;

} // namespace

Age AgeOf(std::uint32_t cp) {
  static const std::vector<Age> ages = [] {
    std::vector<Age> a(kCodeSpace, 0);
    ForEachUcdRecord("DerivedAge.txt", [&](const UcdRecord& r) {
      const std::vector<std::string>& f = r.fields;
      const auto dot = f[1].find('.');
      // Major and minor are converted separately so that versions compare as numbers: "4.1" gives
      // 401 and "10.0" gives 1000, which as text would sort before "4.1".
      const Age age =
          std::atoi(f[1].substr(0, dot).c_str()) * 100 + std::atoi(f[1].substr(dot + 1).c_str());
      for (std::uint32_t c = r.first; c <= r.last; ++c) a[c] = age;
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
    ForEachUcdRecord(file, [&](const UcdRecord& r) {
      const std::vector<std::string>& f = r.fields;
      std::size_t i = 0;
      while (i < v.names_.size() && v.names_[i] != f[1]) ++i;
      // names_ starts with "" at index 0, the index of unlisted code points, so the first value
      // read gets 1. Indexes are stored in one byte, which limits a file to 255 distinct values
      // besides "".
      if (i == v.names_.size()) v.names_.push_back(f[1]);
      for (std::uint32_t c = r.first; c <= r.last; ++c) v.index_[c] = static_cast<std::uint8_t>(i);
    });
  }
  return *slot;
}

const std::vector<bool>& Property(const std::string& file, const std::string& property) {
  static std::map<std::string, PropertyFile> files;
  auto found = files.find(file);
  if (found == files.end()) {
    PropertyFile props;
    ForEachUcdRecord(file, [&](const UcdRecord& r) {
      const std::vector<std::string>& f = r.fields;
      if (f.size() < 2) return;
      auto& bits = props[f[1]];
      if (bits.empty()) bits.assign(kCodeSpace, false);
      for (std::uint32_t c = r.first; c <= r.last; ++c) bits[c] = true;
    });
    found = files.emplace(file, std::move(props)).first;
  }
  const auto it = found->second.find(property);
  // Throwing makes a misspelled property name fail at once instead of reading as a property that
  // no code point has.
  if (it == found->second.end()) throw std::runtime_error(property + " is not listed in " + file);
  return it->second;
}

const std::map<std::uint32_t, std::uint32_t>& Mirrors() {
  static const auto mirrors = [] {
    std::map<std::uint32_t, std::uint32_t> m;
    ForEachUcdRecord("BidiMirroring.txt",
                     [&](const UcdRecord& r) { m[r.first] = Hex(r.fields[1]); });
    return m;
  }();
  return mirrors;
}

const std::map<std::uint32_t, std::uint32_t>& SimpleCaseFolding() {
  static const auto folding = [] {
    std::map<std::uint32_t, std::uint32_t> m;
    ForEachUcdRecord("CaseFolding.txt", [&](const UcdRecord& r) {
      const std::vector<std::string>& f = r.fields;
      // The other statuses are left out because F entries fold to several code points and T
      // entries are for Turkic languages; C and S give one target per source.
      if (f[1] == "C" || f[1] == "S") m[r.first] = Hex(f[2]);
    });
    return m;
  }();
  return folding;
}

float ParseNumeric(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return static_cast<float>(std::stod(text));
  // The sign belongs to the numerator: "-1/2" is -1 divided by 2, or -0.5. The division is done in
  // double and narrowed once.
  return static_cast<float>(std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1)));
}

std::vector<std::uint32_t> Decomposition(const Character& c, std::string* tag) {
  std::vector<std::uint32_t> parts;
  tag->clear();
  std::stringstream ss(c.decomposition);
  std::string token;
  while (ss >> token) {
    // A narrow-tagged field with 30A2 gives that tag and the single part 0x30A2; an empty field
    // gives no parts and an empty tag.
    if (token[0] == '<') {
      *tag = token;
    } else {
      parts.push_back(Hex(token));
    }
  }
  return parts;
}

} // namespace ucd
