/*
 * Turns a model definition held in memory into the description text and the binary tables of a
 * transliteration HMM. HmmDataImages builds five tables, and WriteHmmModel stores them beside the
 * description. Clouds are numbered globally: 0 starts a name, 1 ends it, and entry i of the
 * definition's cloud list is i + 2. NameTreeKeys expands the names into prefixes for both the name
 * table and the forward table, which keeps the two consistent. RandomHmmModel produces definitions
 * of the same form from a seed.
 */
#include "hmm_model_writer.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>

#include "rook7_writer.h"

namespace qdtest {

namespace {

// The first UTF-16 unit of a UTF-8 text (the high surrogate beyond U+FFFF).
uint16_t FirstUnit(const std::string& utf8) {
  if (utf8.empty()) throw std::invalid_argument("empty observation");
  const unsigned char b0 = static_cast<unsigned char>(utf8[0]);
  auto cont = [&](size_t i) -> uint32_t {
    // Without this check a text cut off inside a character would be read past its end.
    if (i >= utf8.size()) throw std::invalid_argument("truncated UTF-8 observation");
    return static_cast<unsigned char>(utf8[i]) & 0x3F;
  };
  uint32_t cp;
  if (b0 < 0x80) {
    cp = b0;
  } else if (b0 < 0xE0) {
    cp = ((b0 & 0x1Fu) << 6) | cont(1);
  } else if (b0 < 0xF0) {
    cp = ((b0 & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
  } else {
    cp = ((b0 & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
  }
  // U+1F600 leaves 0xF600 after the subtraction; its top bits are 0x3D, so the high surrogate is
  // 0xD83D.
  if (cp > 0xFFFF) return static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10));
  return static_cast<uint16_t>(cp);
}

// Widens byte by byte, which is right for ASCII only; the callers pass decimal numbers.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// For tables whose values are one double each, hence the fixed size of 8 bytes.
std::string FixedTable(const std::vector<Rook7Entry>& entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kFixed;
  options.value_size = 8;
  Rook7Writer writer(options);
  writer.AddEntryPoint("main", entries);
  return writer.Build();
}

// Each cloud is exactly one key unit: index 2 is '2' and index 10 is ':', the unit after '9'.
// HmmBestForward undoes this by subtracting '0', so both must change together.
char16_t Letter(size_t global_index) {
  if (global_index > 0xFFFE - u'0') throw std::invalid_argument("cloud index too large");
  return static_cast<char16_t>(u'0' + global_index);
}

// Every key of the name tree with its factor.
std::map<std::u16string, double> NameTreeKeys(const HmmModelDef& def) {
  // The name {2, 3} has the key "0231" and adds "0", "02", "023" and "0231". Its factors, when
  // given, therefore number four: one for the start, one per cloud and one for the end.
  std::map<std::u16string, double> keys;
  for (const HmmNameDef& name : def.names) {
    const std::u16string key = HmmNameKey(name.clouds);
    if (!name.factors.empty() && name.factors.size() != key.size()) {
      throw std::invalid_argument("a name needs one factor per key letter");
    }
    for (size_t n = 1; n <= key.size(); ++n) {
      const double factor = name.factors.empty() ? 1.0 : name.factors[n - 1];
      // emplace keeps an existing entry, so names that share a prefix must agree on its factor
      // exactly. Names {2, 3} and {2, 4} share "0" and "02".
      auto inserted = keys.emplace(key.substr(0, n), factor);
      if (!inserted.second && inserted.first->second != factor) {
        throw std::invalid_argument("two names give one prefix different factors");
      }
    }
  }
  return keys;
}

// A cell that is not in the table counts as probability 0.
double Cell(const std::map<std::array<size_t, 3>, double>& table, size_t a, size_t b, size_t c) {
  auto found = table.find({a, b, c});
  return found == table.end() ? 0.0 : found->second;
}

} // namespace

// The order, observations first and then classes, fixes the position of each value in the rows of
// the forward table.
std::vector<uint16_t> HmmModelDef::ObservationSymbols() const {
  std::vector<uint16_t> symbols;
  for (const std::string& o : observations) symbols.push_back(FirstUnit(o));
  for (size_t k = 0; k < classes.size(); ++k) symbols.push_back(ClassSymbol(k));
  return symbols;
}

// Class symbols start just past the largest observation unit: with "a" to "c", class 0 is 100, the
// unit of "d". Adding a larger observation shifts them, so emissions keyed by class symbols must
// be filled in after the observations are complete.
uint16_t HmmModelDef::ClassSymbol(size_t k) const {
  uint32_t largest = 0;
  for (const std::string& o : observations) largest = std::max<uint32_t>(largest, FirstUnit(o));
  return static_cast<uint16_t>(largest + 1 + k);
}

std::u16string HmmNameKey(const std::vector<size_t>& clouds) {
  std::u16string key = u"0";
  for (size_t g : clouds) {
    // The start and end letters are added here, and accepting 0 or 1 inside a name would make its
    // key ambiguous.
    if (g < 2) throw std::invalid_argument("names hold model clouds only");
    key.push_back(Letter(g));
  }
  key.push_back(u'1');
  return key;
}

// Lines holding only "#" separate the sections, whose order is stems, name list, topologies,
// clouds, observations with classes. Topology blocks have an empty line between them, and a cloud
// refers to its block by position, so the blocks must stay in order.
std::string HmmDescriptionText(const HmmModelDef& def) {
  std::string text = "# transliteration model\n";
  text += def.transition_stem + "\n" + def.observation_stem + "\n" + def.path_stem + "\n";
  text += "#\n" + def.name_list_stem + "\n#\n";
  for (size_t b = 0; b < def.topologies.size(); ++b) {
    if (b) text += "\n";
    for (const std::vector<size_t>& line : def.topologies[b]) {
      for (size_t i = 0; i < line.size(); ++i) text += (i ? "\t" : "") + std::to_string(line[i]);
      text += "\n";
    }
  }
  text += "#\n";
  for (const HmmCloudDef& cloud : def.clouds) {
    std::string symbol;
    // A space inside a symbol is written as a backslash and an s, so "a b" becomes "a\sb".
    for (char c : cloud.symbol) symbol += c == ' ' ? std::string("\\s") : std::string(1, c);
    text += symbol + "\t" + std::to_string(cloud.topology);
    if (!cloud.display.empty()) text += "\t" + cloud.display;
    text += "\n";
  }
  text += "#\n";
  for (const std::string& o : def.observations) text += o + "\n";
  for (const HmmClassDef& c : def.classes) text += c.label + "\t" + c.expression + "\n";
  return text;
}

// For each prefix that can be extended, computes the best score with which each symbol can be the
// next one emitted. It tries every following cloud and takes the larger of emitting in a state
// reached from the entry and skipping the cloud to use the row of the longer prefix. The prefix
// factor multiplies the result: factor 0.5, transition 0.8 and emission 0.5 give 0.2.
std::map<std::u16string, std::vector<double>> HmmBestForward(const HmmModelDef& def) {
  const std::map<std::u16string, double> keys = NameTreeKeys(def);
  const std::vector<uint16_t> symbols = def.ObservationSymbols();
  // The letters that follow each prefix.
  std::map<std::u16string, std::vector<char16_t>> next;
  for (const auto& key : keys) {
    // The root key "0" has no shorter prefix. Complete keys ending in '1' are never a prefix here,
    // so they get no row.
    if (key.first.size() > 1)
      next[key.first.substr(0, key.first.size() - 1)].push_back(key.first.back());
  }
  std::map<std::u16string, std::vector<double>> forward;
  // Longer prefixes first, as a prefix's value reads its extensions'.
  std::vector<std::u16string> prefixes;
  for (const auto& entry : next) prefixes.push_back(entry.first);
  std::sort(prefixes.begin(), prefixes.end(),
            [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
  for (const std::u16string& prefix : prefixes) {
    std::vector<double> best(symbols.size(), 0.0);
    for (char16_t letter : next[prefix]) {
      if (letter == u'1') continue; // the end letter emits nothing
      const size_t g = static_cast<size_t>(letter - u'0');
      const std::u16string extended = prefix + letter;
      const double factor = keys.at(extended);
      const size_t topology = def.clouds.at(g - 2).topology;
      const size_t exit = def.StateCount(topology) - 1;
      std::vector<size_t> successors;
      // State 0 is the entry, and its successors may be spread over several lines.
      for (const std::vector<size_t>& line : def.topologies.at(topology)) {
        if (!line.empty() && line[0] == 0)
          successors.insert(successors.end(), line.begin() + 1, line.end());
      }
      // The longer prefix was handled earlier thanks to the sort. Where only the end letter
      // follows it, its row is all zeros, so skipping the last cloud of a name scores nothing.
      auto deeper = forward.find(extended);
      for (size_t o = 0; o < symbols.size(); ++o) {
        double entry = 0.0;
        for (size_t v : successors) {
          const double t = Cell(def.transitions, g, 0, v);
          if (v == exit) {
            if (deeper != forward.end()) entry = std::max(entry, t * deeper->second[o]);
          } else {
            entry = std::max(entry, t * Cell(def.emissions, g, v, symbols[o]));
          }
        }
        best[o] = std::max(best[o], factor * entry);
      }
    }
    forward[prefix] = best;
  }
  return forward;
}

// The result is keyed by file name, so the stems must differ; two equal stems would make one table
// replace the other.
std::map<std::string, std::string> HmmDataImages(const HmmModelDef& def) {
  std::map<std::string, std::string> images;
  auto three = [](const std::map<std::array<size_t, 3>, double>& table) {
    std::vector<Rook7Entry> entries;
    for (const auto& cell : table) {
      // Keys are decimal numbers joined by bars, such as "2|0|1" for cloud 2 from state 0 to state
      // 1.
      entries.push_back({Ascii(std::to_string(cell.first[0]) + "|" + std::to_string(cell.first[1]) +
                               "|" + std::to_string(cell.first[2])),
                         Rook7ValueDouble(cell.second)});
    }
    return FixedTable(entries);
  };
  images[def.transition_stem + "_LE.bin"] = three(def.transitions);
  images[def.observation_stem + "_LE.bin"] = three(def.emissions);
  std::vector<Rook7Entry> paths;
  for (const auto& cell : def.paths) {
    paths.push_back({Ascii(std::to_string(cell.first[0]) + "|" + std::to_string(cell.first[1])),
                     Rook7ValueDouble(cell.second)});
  }
  images[def.path_stem + "_LE.bin"] = FixedTable(paths);

  std::vector<Rook7Entry> names;
  for (const auto& key : NameTreeKeys(def))
    names.push_back({key.first, Rook7ValueDouble(key.second)});
  images[def.name_list_stem + "_LE.bin"] = FixedTable(names);

  std::vector<Rook7Entry> forward;
  for (const auto& entry : HmmBestForward(def)) {
    // One double per symbol in the order of ObservationSymbols, so three symbols make 24 bytes.
    // The length depends on the model, which is why this table uses indirect values.
    std::string value;
    for (double d : entry.second) value += Rook7ValueDouble(d);
    forward.push_back({entry.first, value});
  }
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 8;
  Rook7Writer writer(options);
  writer.AddEntryPoint("main", forward);
  images[def.name_list_stem + "_LE.forward.bin"] = writer.Build();
  return images;
}

// The directory must already exist, as only files are created here. An empty string stays empty
// and means the current directory, where adding a slash would have pointed to the file system
// root.
HmmModelFiles WriteHmmModel(const HmmModelDef& def, const std::string& directory) {
  HmmModelFiles files;
  files.data_directory = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  files.description = files.data_directory + "model.hmm";
  auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  };
  write(files.description, HmmDescriptionText(def));
  for (const auto& image : HmmDataImages(def))
    write(files.data_directory + image.first, image.second);
  return files;
}

// The draws come from a single generator in a fixed order, so adding or moving one changes
// everything drawn after it for the same seed.
HmmModelDef RandomHmmModel(const RandomHmmOptions& options) {
  if (options.states < 2 || options.clouds == 0 || options.observations == 0) {
    throw std::invalid_argument("a random model needs clouds, observations and two states");
  }
  std::mt19937 rng(options.seed);
  // The lower bound keeps each drawn weight above zero, so no listed transition or emission
  // becomes impossible.
  std::uniform_real_distribution<double> unit(0.05, 1.0);
  HmmModelDef def;
  // Entry -> 1; each emitting state loops and moves on; the last one exits.
  std::vector<std::vector<size_t>> block;
  const size_t exit = options.states - 1;
  // With two states there is no emitting one, and the entry leads straight to the exit.
  if (options.states == 2) {
    block.push_back({0, 1});
  } else {
    block.push_back({0, 1});
    for (size_t s = 1; s < exit; ++s) block.push_back({s, s, s + 1});
    if (options.skips) {
      for (size_t s = 0; s + 1 < exit; ++s) block[s].push_back(exit);
    }
  }
  def.topologies.push_back(block);
  for (size_t c = 0; c < options.clouds; ++c) {
    std::string symbol =
        c < 26 ? std::string(1, static_cast<char>('A' + c)) : "C" + std::to_string(c);
    def.clouds.push_back({symbol, 0, ""});
  }
  for (size_t o = 0; o < options.observations; ++o) {
    // 'a' to 'z', then letters from U+00C0 on (two bytes of UTF-8).
    const uint32_t cp =
        o < 26 ? 'a' + static_cast<uint32_t>(o) : 0xC0 + static_cast<uint32_t>(o - 26);
    if (cp < 0x80) {
      def.observations.push_back(std::string(1, static_cast<char>(cp)));
    } else if (cp < 0x800) {
      def.observations.push_back(
          {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))});
    } else {
      throw std::invalid_argument("too many observations for a random model");
    }
  }
  const std::vector<uint16_t> symbols = def.ObservationSymbols();
  for (size_t c = 0; c < options.clouds; ++c) {
    const size_t g = c + 2;
    for (const std::vector<size_t>& line : block) {
      double sum = 0;
      std::vector<double> weights;
      // The weights are collected first and divided by their sum afterwards, so the row adds up to
      // 1: 0.2 and 0.6 become 0.25 and 0.75.
      for (size_t i = 1; i < line.size(); ++i) sum += weights.emplace_back(unit(rng));
      for (size_t i = 1; i < line.size(); ++i)
        def.transitions[{g, line[0], line[i]}] = weights[i - 1] / sum;
    }
    for (size_t s = 1; s < exit; ++s) {
      double sum = 0;
      std::vector<double> weights;
      // Classes are drawn along with the observations, and together they share a total of 1 in
      // each state.
      for (size_t o = 0; o < symbols.size(); ++o) sum += weights.emplace_back(unit(rng));
      for (size_t o = 0; o < symbols.size(); ++o)
        def.emissions[{g, s, symbols[o]}] = weights[o] / sum;
    }
  }
  for (size_t a = 0; a < options.clouds + 2; ++a)
    for (size_t b = 0; b < options.clouds + 2; ++b)
      if (a != 1 && b != 0) def.paths[{a, b}] = unit(rng);

  // The inner maximum keeps the range valid when the longest name length is given as 0.
  std::uniform_int_distribution<size_t> length(1, std::max<size_t>(1, options.max_name_length));
  std::uniform_int_distribution<size_t> cloud(2, options.clouds + 1);
  std::set<std::vector<size_t>> seen;
  std::map<std::u16string, double> factors; // one factor per prefix
  // Bounded tries: small alphabets may hold fewer distinct names than asked.
  for (size_t tries = 0; def.names.size() < options.names && tries < 100 * options.names + 100;
       ++tries) {
    std::vector<size_t> clouds(length(rng));
    for (size_t& c : clouds) c = cloud(rng);
    // A repeated name is dropped but still uses up a try, so the model can end up with fewer names
    // than asked for.
    if (!seen.insert(clouds).second) continue;
    HmmNameDef name{clouds, {}};
    const std::u16string key = HmmNameKey(clouds);
    for (size_t n = 1; n <= key.size(); ++n) {
      // A prefix seen before keeps its first factor, which NameTreeKeys demands. The argument is
      // evaluated even then, so a number is drawn for each prefix except the root.
      auto it = factors.emplace(key.substr(0, n), n == 1 ? 1.0 : unit(rng)).first;
      name.factors.push_back(it->second);
    }
    def.names.push_back(name);
  }
  return def;
}

} // namespace qdtest
