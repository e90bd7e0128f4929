// Reading a lookup script and loading the networks it names, each once per
// token, with one flag-diacritic numbering for all of them.
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

#include "qd_error_string.h"
#include "filemap/regular_file.h"
#include "qd_regular_file.h"
#include "qd_fst_lookup.h"
#include "qd_log.h"

namespace qd::fst {

namespace {

// dir/file with ".sbn" in place of the file's extension. Only a '.' after
// the last '/' starts one, so a directory with a dot in its name is kept.
std::string network_path(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  // With "nets.d/base" the dot at 4 lies before the slash at 6, so the result is
  // "nets.d/base.sbn"; "nets/base.fst" becomes "nets/base.sbn".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".sbn";
  return path.substr(0, dot) + ".sbn";
}

// Text after the last newline counts as a line too, so "a\n" gives "a" and an empty line. Trimming
// takes the '\r' off CRLF endings, which lets such a blank line still compare as empty.
std::vector<std::string> lines_of(const std::string& script) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    lines.push_back(trim(script.substr(start, end - start), "\r\n"));
    if (end == script.size()) break;
    start = end + 1;
  }
  return lines;
}

// Splits on spaces alone, with runs of them counting as one; a tab stays inside its token.
std::vector<std::string> tokens_of(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

} // namespace

// Cuts from the end only: leading characters of the set stay, and a text made up wholly of them
// becomes empty.
std::string trim(const std::string& text, const std::string& set) {
  std::size_t end = text.find_last_not_of(set);
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The networks are left alone here, because several cascades of a FstLookupSet may point at the
// same one and the set itself deletes them.
NetworkStack::~NetworkStack() = default;

// Call this only when the stack is the sole owner and holds no pointer twice; a stack in a
// FstLookupSet shares its networks with the set's own list.
void NetworkStack::deleteNets() {
  for (SplitBufferNetwork* network : networks) delete network;
  networks.clear();
}

FstLookupSet::FstLookupSet() = default;

FstLookupSet::~FstLookupSet() {
  delete sharedData;
  for (NetworkStack* stack : stacks) delete stack;
  for (SplitBufferNetwork* network : networks) delete network;
}

SplitBufferNetwork* FstLookupSet::loadNet(const std::string& directory, const std::string& file) {
  return loadNet(directory + "/" + file);
}

// The caller owns the returned network; on null, lastLoadResult_ tells why. Until the release at
// the end the unique_ptr frees the network on an error return or a throw. All loads number their
// flags through the one flagIntern, so equal feature names agree across networks.
SplitBufferNetwork* FstLookupSet::loadNet(const std::string& path) {
  const std::string sbn = network_path(path);
  QD_Log::LogMsg(QD_Log::kInfoChannel, "FstLookupSet: reading in network %s\n", sbn.c_str());
  auto network = std::make_unique<SplitBufferNetwork>();
  int result = network->read(sbn); // an invalid flag diacritic throws through
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Failed to read FST from %s\n", sbn.c_str());
    lastLoadResult_ = QD_RESULT_FILE_NOT_FOUND;
    return nullptr;
  }
  // Feature numbers are 8-bit: a 256th feature name cannot be told apart.
  if (!network->internFlagDiacritics(flagIntern)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Too many flag diacritic features in %s\n", sbn.c_str());
    lastLoadResult_ = QD_RESULT_INVALID_FILE_FORMAT;
    return nullptr;
  }
  lastLoadResult_ = 1;
  return network.release();
}

int FstLookupSet::loadFromFile(const std::string& directory, const std::string& scriptPath) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(
      qd::utils::internal::OpenRegularStream(scriptPath.c_str()), std::fclose);
  struct stat info;
  // The null test has to come first, since fileno needs an open stream.
  if (file == nullptr || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Failed to read lookup script from from %s\n",
                   scriptPath.c_str());
    return QD_RESULT_FILE_NOT_FOUND;
  }
  std::string script;
  if (!QD_ReadRegularStream(file.get(), script)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Failed to read lookup script from from %s\n",
                   scriptPath.c_str());
    return QD_RESULT_FILE_NOT_FOUND;
  }
  return loadFromString(directory, script);
}

// The script has two parts split by the first empty line: definitions, then one cascade per line.
// "lex<tab>lex.fst" defines token lex, a line without a tab is both token and file name, and a
// later "lex lower" builds a cascade of two networks in that order.
int FstLookupSet::loadFromString(const std::string& directory, const std::string& script) {
  if (script.size() < 2) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "FstLookupSet::loadFromString: (nearly) empty lookup script.\n");
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  std::vector<std::string> lines = lines_of(script);
  std::map<std::string, std::string> files;
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    const std::string& line = lines[i];
    if (line[0] == '#') continue;
    // A token defined twice keeps its last file.
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
      files[line] = line;
    else
      files[line.substr(0, tab)] = line.substr(tab + 1);
  }
  std::map<std::string, SplitBufferNetwork*> loaded; // by token, during this call
  // The first increment steps over the separating empty line. Without one, i is already at the end
  // and no cascade is read.
  for (++i; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> tokens = tokens_of(line);
    if (tokens.empty()) continue; // only spaces: no cascade
    // Held by unique_ptr so that the error returns below free the unfinished cascade; networks
    // already loaded belong to the set and stay until its destructor.
    auto cascade = std::make_unique<NetworkStack>();
    for (std::size_t t = 0; t < tokens.size(); ++t) {
      auto known = loaded.find(tokens[t]);
      if (known != loaded.end()) {
        cascade->addNetwork(known->second);
        continue;
      }
      auto definition = files.find(tokens[t]);
      // An undefined token and one defined with nothing after the tab both end up as an empty name
      // and are refused alike.
      const std::string file = definition == files.end() ? std::string() : definition->second;
      if (file.empty()) {
        QD_Log::LogMsg(QD_Log::kErrorChannel, "blank filename at index %d\n", static_cast<int>(t));
        return QD_RESULT_INVALID_FILE_FORMAT;
      }
      SplitBufferNetwork* network = loadNet(directory, file);
      if (network == nullptr) return lastLoadResult_;
      network->name = file;
      networks.push_back(network);
      loaded[tokens[t]] = network;
      cascade->addNetwork(network);
    }
    stacks.push_back(cascade.release());
  }
  try {
    // Built after the last cascade is in place, because its tables are sized by the number of
    // cascades.
    sharedData = new LookupSharedData(stacks);
  } catch (const std::length_error&) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "FstLookupSet: too many symbols for global ids\n");
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  return 1;
}

int FstLookupSet::loadForTransducer(const std::string& networkPath) {
  // A transducer set holds its one network alone.
  if (!stacks.empty()) return QD_RESULT_INVALID_FILE_FORMAT;
  SplitBufferNetwork* network = loadNet(networkPath);
  if (network == nullptr) return QD_RESULT_FILE_NOT_FOUND;
  network->name = networkPath;
  networks.push_back(network);
  auto cascade = std::make_unique<NetworkStack>();
  cascade->addNetwork(network);
  stacks.push_back(cascade.release());
  try {
    sharedData = new LookupSharedData(stacks);
  } catch (const std::length_error&) {
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  return 1;
}

// --- global symbols ----------------------------------------------------------

LookupSharedData::LookupSharedData(const std::vector<NetworkStack*>& cascades) : globalSymbols(8) {
  calculateGlobalSymbols(cascades);
}

// Returns the existing id for a known text, otherwise the next free one. The constructor's eight
// initial entries take ids 0 to 7, so the first interned symbol gets 8, and 0 can stand for "no
// symbol" in the tables.
std::uint16_t LookupSharedData::internSymbol(const qd_ustring& text) {
  auto it = globalIds.find(text);
  if (it != globalIds.end()) return it->second;
  // The last id that fits 16 bits is 0xFFFF; one more would wrap to 0.
  if (globalSymbols.size() > 0xFFFF) throw std::length_error("global symbol ids run out");
  auto id = static_cast<std::uint16_t>(globalSymbols.size());
  globalSymbols.push_back(text);
  globalIds.emplace(text, id);
  return id;
}

// Links both ends of each cascade to one numbering: the first network supplies the way in, from a
// code unit to its local id, and the last one the way out, from a local id to the global id.
void LookupSharedData::calculateGlobalSymbols(const std::vector<NetworkStack*>& cascades) {
  lastNetworkToGlobal.assign(cascades.size(), {});
  for (std::size_t d = 0; d < cascades.size(); ++d) {
    if (cascades[d]->networks.empty()) continue;
    const SplitBufferNetwork& first = *cascades[d]->networks.front();
    if (first.symbolCount >= 3) {
      // Ids 0 and 1 are epsilon and identity, which have no global symbol.
      for (std::int32_t id = 2; id < first.symbolCount; ++id) {
        const qd_ustring& text = first.symbols[static_cast<std::size_t>(id)];
        if (text.empty()) continue;
        internSymbol(text);
        if (text.size() == 1) {
          std::vector<std::uint16_t>& entry = unitMap[text[0]];
          // One slot per cascade, 0 where its first network lacks the unit. With three cascades
          // and 'a' as id 5 in the second alone, the entry is {0, 5, 0}.
          if (entry.empty()) entry.assign(cascades.size(), 0);
          entry[d] = static_cast<std::uint16_t>(id);
        }
      }
    }
    const SplitBufferNetwork& last = *cascades[d]->networks.back();
    if (last.symbolCount >= 3) {
      lastNetworkToGlobal[d].assign(static_cast<std::size_t>(last.symbolCount), 0);
      for (std::int32_t id = 2; id < last.symbolCount; ++id) {
        const qd_ustring& text = last.symbols[static_cast<std::size_t>(id)];
        if (!text.empty())
          lastNetworkToGlobal[d][static_cast<std::size_t>(id)] = internSymbol(text);
      }
    }
  }
}

} // namespace qd::fst
