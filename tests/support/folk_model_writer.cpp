/*
 * Creates the model and dictionary files of the spelling translators from short lists in a test.
 * FolkSpellingModel turns spellings into clouds, states and probabilities, and WriteFolkModel
 * hands such a definition to the general HMM writer and gives the description its expected name.
 * The text dictionaries take a separate path: TextDictionaryImage builds the bytes and
 * WriteTextDictionary stores them. Both writers create the directories they need.
 */
#include "folk_model_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <unicode/unistr.h>

#include "rook7_writer.h"

namespace qdtest {

// These paths begin with a slash because WriteTextDictionary joins them to the root without adding
// one.
const char* const kFolkKoreanOriginFile = "/vxpnc/data/kyt/ref/latn_kor/kor_origin_LE.bin";
const char* const kFolkPinyinFile = "/vxpnc/data/kyt/ref/latn_zho/pinyin_hani_LE.bin";

namespace {

std::u16string U16(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

} // namespace

HmmModelDef FolkSpellingModel(const std::vector<FolkSpelling>& spellings,
                              const std::vector<std::vector<std::string>>& names) {
  HmmModelDef m;
  // One cloud per target unit, in order of first appearance; its spellings
  // are parallel chains of emitting states between entry and exit.
  std::vector<std::string> targets;
  std::map<std::string, std::vector<const FolkSpelling*>> spellingsOf;
  for (const FolkSpelling& s : spellings) {
    if (spellingsOf.count(s.target) == 0) targets.push_back(s.target);
    spellingsOf[s.target].push_back(&s);
  }
  // Every cloud gets the same number of states (unused ones lead to the
  // exit), so that the garbage model can score against them.
  size_t states = 0;
  for (const auto& [target, list] : spellingsOf) {
    // Two states are for entry and exit. The spellings "kim" and "gim" add three each, which makes
    // 8 states with the exit at 7.
    size_t sum = 2;
    for (const FolkSpelling* s : list) sum += U16(s->latin).size();
    states = std::max(states, sum);
  }
  const size_t exit = states - 1;
  std::vector<std::string> letters;
  std::map<std::string, size_t> cloudOf;
  for (size_t t = 0; t < targets.size(); ++t) {
    // Indices 0 and 1 stand for the start and end of a name, so the first target is cloud 2.
    const size_t cloud = t + 2;
    cloudOf[targets[t]] = cloud;
    std::vector<std::vector<size_t>> block(exit, std::vector<size_t>());
    // A topology line starts with its own state number, and the successors are appended after it.
    for (size_t state = 0; state < exit; ++state) block[state] = {state};
    double total = 0.0;
    for (const FolkSpelling* s : spellingsOf[targets[t]]) total += s->weight;
    size_t next = 1;
    for (const FolkSpelling* s : spellingsOf[targets[t]]) {
      const std::u16string units = U16(s->latin);
      block[0].push_back(next);
      // Only the entry carries the weights. With "kim" at 1 and "gim" at 0.5, the entry goes to
      // state 1 with 0.667 and to state 4 with 0.333; the steps after it have probability 1.
      m.transitions[{cloud, 0, next}] = s->weight / total;
      for (size_t k = 0; k < units.size(); ++k) {
        const size_t state = next + k;
        const size_t to = k + 1 == units.size() ? exit : state + 1;
        block[state].push_back(to);
        m.transitions[{cloud, state, to}] = 1.0;
        // The key is the UTF-16 unit of the letter, the same number that ObservationSymbols
        // derives from the observation text.
        m.emissions[{cloud, state, static_cast<size_t>(units[k])}] = 1.0;
        std::string letter;
        icu::UnicodeString(units[k]).toUTF8String(letter);
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) {
          letters.push_back(letter);
        }
      }
      next += units.size();
    }
    // Here next is the first state no spelling used. These states get a line in the topology but
    // no transition probability, so they stay unreachable.
    for (size_t state = next; state < exit; ++state) block[state].push_back(exit);
    m.topologies.push_back(block);
    m.clouds.push_back({targets[t], t, ""});
  }
  m.observations = letters;
  for (const std::vector<std::string>& name : names) {
    std::vector<size_t> sequence;
    // A unit without a spelling makes at() throw std::out_of_range. Each name must hold at least
    // one unit, as front() and back() are taken below.
    for (const std::string& unit : name) sequence.push_back(cloudOf.at(unit));
    m.paths[{0, sequence.front()}] = 1.0;
    for (size_t k = 0; k + 1 < sequence.size(); ++k) m.paths[{sequence[k], sequence[k + 1]}] = 1.0;
    m.paths[{sequence.back(), 1}] = 1.0;
    m.names.push_back({sequence, {}});
  }
  return m;
}

std::string WriteFolkModel(const std::string& root, const std::string& folder,
                           const HmmModelDef& model) {
  const std::string directory = root + "/vxpnc/data/kyt/ref/" + folder + "/";
  std::filesystem::create_directories(directory);
  const HmmModelFiles files = WriteHmmModel(model, directory);
  // WriteHmmModel gives the description a fixed name, which is changed here to the one built from
  // the folder. The data files keep their names beside it.
  std::filesystem::rename(files.description, directory + "qd_" + folder + "_model.txt");
  return directory;
}

std::string TextDictionaryImage(const std::vector<std::pair<std::string, std::string>>& entries) {
  Rook7Writer::Options options;
  options.value_kind = Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  Rook7Writer writer(options);
  std::vector<Rook7Entry> list;
  for (const auto& [key, value] : entries) {
    list.push_back({U16(key), Rook7ValueText(U16(value))});
  }
  writer.AddEntryPoint("main", list);
  return writer.Build();
}

void WriteTextDictionary(const std::string& root, const std::string& relative,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::filesystem::path path(root + relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << TextDictionaryImage(entries);
}

} // namespace qdtest
