// Writes transliteration-model fixtures: the description text and the five
// compact dictionaries (transition, observation and path tables, the name
// tree and the best-forward tree) that the translator library's model
// loader reads, from a model described in C++.
//
//   qdtest::HmmModelDef m;
//   m.topologies = {{{0, 1}, {1, 2}}};            // one block: 0->1, 1->2
//   m.clouds = {{"a"}, {"b"}};                    // global indices 2 and 3
//   m.observations = {"x", "y"};
//   m.transitions[{2, 0, 1}] = 1.0;               // (cloud, from, to)
//   m.emissions[{2, 1, 'x'}] = 0.9;               // (cloud, state, symbol value)
//   m.paths[{0, 2}] = 0.5;                        // (from cloud, to cloud)
//   m.names = {{{2, 3}}};                         // the name "ab", factors 1
//   qdtest::HmmModelFiles f = qdtest::WriteHmmModel(m, dir.path());
//   qd::kyt::hmm::HMM model(f.description.c_str(), f.data_directory.c_str());
//
// Clouds are numbered by global index: 0 the start cloud, 1 the end cloud,
// def.clouds[i] is i + 2. Emissions are keyed by the observation symbol's
// value (a character, or ClassSymbol(k) for the k-th class). Cells that the
// maps lack are not written, so the loader reads them as 0.
//
// The best-forward tree holds, for every proper prefix P of a name-tree key,
// the array over observation indices o of the best probability with which
// the decoder can leave P's last cloud and emit o next: the best next
// letter's name-tree factor times the best entry into an emitting state
// (through clouds skipped from entry to exit, recursively). The decoder's
// pruning estimate relies on it being exactly that.
#ifndef QD_TEST_SUPPORT_HMM_MODEL_WRITER_H
#define QD_TEST_SUPPORT_HMM_MODEL_WRITER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qdtest {

struct HmmCloudDef {
  std::string symbol;  // UTF-8; a space is written as "\s"
  size_t topology = 0; // block number in topologies
  std::string display; // UTF-8; empty: not written (the symbol is shown)
};

struct HmmClassDef {
  std::string label;      // not read by the loader
  std::string expression; // UTF-8, advanced syntax; "(" first: replace the match
};

struct HmmNameDef {
  std::vector<size_t> clouds; // global indices (2 and up), without start and end
  // The name-tree factor at each prefix of the key: "0", then each cloud
  // letter, then "1" (clouds.size() + 2 values). Empty: every factor is 1.
  std::vector<double> factors;
};

struct HmmModelDef {
  std::string transition_stem = "trans";
  std::string observation_stem = "obs";
  std::string path_stem = "path";
  std::string name_list_stem = "names";
  // Topology blocks; each line is {from, to, to, ...}. A block of L lines
  // has the states 0 to L.
  std::vector<std::vector<std::vector<size_t>>> topologies;
  std::vector<HmmCloudDef> clouds;
  std::vector<std::string> observations; // plain characters, UTF-8, one each
  std::vector<HmmClassDef> classes;
  std::map<std::array<size_t, 3>, double> transitions; // (cloud, from, to)
  std::map<std::array<size_t, 3>, double> emissions;   // (cloud, state, symbol value)
  std::map<std::array<size_t, 2>, double> paths;       // (from cloud, to cloud)
  std::vector<HmmNameDef> names;

  // The observation symbols in index order: the plain characters (first
  // UTF-16 unit of each), then the class symbols.
  std::vector<uint16_t> ObservationSymbols() const;
  // The symbol of class k: one above the largest plain character, plus k.
  uint16_t ClassSymbol(size_t k) const;
  // States of a topology block.
  size_t StateCount(size_t topology) const { return topologies.at(topology).size() + 1; }
};

// The name-tree key of a name: "0", the letter '0' + g of each cloud, "1".
std::u16string HmmNameKey(const std::vector<size_t>& clouds);

// The description file's text.
std::string HmmDescriptionText(const HmmModelDef& def);

// The images of the five data files, keyed by file name relative to the
// data directory ("trans_LE.bin", ..., "names_LE.bin", "names_LE.forward.bin").
std::map<std::string, std::string> HmmDataImages(const HmmModelDef& def);

// The best-forward arrays, keyed by name-tree prefix.
std::map<std::u16string, std::vector<double>> HmmBestForward(const HmmModelDef& def);

struct HmmModelFiles {
  std::string description;    // full path of the description file
  std::string data_directory; // with its trailing '/'
};

// Writes "model.hmm" and the five data files into the directory.
HmmModelFiles WriteHmmModel(const HmmModelDef& def, const std::string& directory);

// A random model for exhaustive tests and benchmarks: `clouds` clouds named
// "A", "B", ... (then "C12"...), one left-to-right topology of `states`
// states (entry, states - 2 emitting states with self-loops, exit),
// `observations` plain characters from 'a', random probabilities (each
// state's outgoing transitions sum to 1, as do each emitting state's
// emissions) and `names` distinct names of 1 to max_name_length clouds with
// random factors in (0, 1]. Equal options give equal models. With `skips`,
// the entry and every emitting state also lead straight to the exit, so
// clouds may emit nothing or leave early.
struct RandomHmmOptions {
  size_t clouds = 4;
  size_t states = 3;
  size_t observations = 3;
  size_t names = 8;
  size_t max_name_length = 3;
  uint32_t seed = 1;
  bool skips = false;
};
HmmModelDef RandomHmmModel(const RandomHmmOptions& options);

} // namespace qdtest

#endif
