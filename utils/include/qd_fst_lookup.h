// Lookup sets and lookups over networks.
//
// A lookup script names the networks of a task and arranges them into
// cascades. Its first lines, up to the first empty line, define names: the
// text before the first TAB is a name, the text after it the network's file
// name (a line without a TAB names its own file); '#' starts a comment.
// Each later line that is not empty or a comment is one cascade: its
// space-separated tokens name networks, input side first. A file name is
// relative to the directory given to the load, with ".sbn" in place of
// everything from the path's last '.'.
//
// A lookup tries the cascades in script order and gives every distinct
// output of the first cascade that accepts the text, at most 64; output
// values are UTF-16 units, or negated global ids of multi-character
// symbols, which getMulticharacterSymbol names.
#ifndef QD_FST_LOOKUP_H
#define QD_FST_LOOKUP_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qd_fst_matcher.h"
#include "qd_fst_network.h"
#include "qd_ustring.h"
#include "qd_utils_export.h"

namespace qd::fst {

// Removes trailing characters of the set from text.
QD_UTILS_EXPORT std::string trim(const std::string& text, const std::string& set);

class QD_UTILS_EXPORT NetworkStack {
 public:
  virtual ~NetworkStack();
  void addNetwork(SplitBufferNetwork* network) { networks.push_back(network); }
  void deleteNets();

  std::vector<SplitBufferNetwork*> networks; // not owned
};

class QD_UTILS_EXPORT LookupSharedData {
 public:
  // Numbers the symbols that the cascades take in and give out; throws
  // std::length_error when the global ids (16-bit) run out.
  explicit LookupSharedData(const std::vector<NetworkStack*>& cascades);
  std::uint16_t internSymbol(const qd_ustring& text);

  std::map<qd_ustring, std::uint16_t> globalIds;
  std::map<unsigned short, std::vector<std::uint16_t>> unitMap;
  std::vector<qd_ustring> globalSymbols;
  std::vector<std::vector<std::uint16_t>> lastNetworkToGlobal;

 private:
  void calculateGlobalSymbols(const std::vector<NetworkStack*>& cascades);
};

class QD_UTILS_EXPORT FstLookupSet {
 public:
  FstLookupSet();
  virtual ~FstLookupSet();
  FstLookupSet(const FstLookupSet&) = delete;
  FstLookupSet& operator=(const FstLookupSet&) = delete;

  // 1; -102 when the script cannot be read or a network fails to load;
  // -52 for an empty script, a cascade token without a file name, a damaged
  // network, or more feature names or symbols than the numbering holds.
  int loadFromFile(const std::string& directory, const std::string& scriptPath);
  int loadFromString(const std::string& directory, const std::string& script);
  // A set of one network for streaming transduction: 1 or -102.
  int loadForTransducer(const std::string& networkPath);
  // The network of a path (with ".sbn" put in place of its extension), or
  // null; the result code of the last load is kept for the caller.
  SplitBufferNetwork* loadNet(const std::string& path);
  SplitBufferNetwork* loadNet(const std::string& directory, const std::string& file);

  std::vector<NetworkStack*> stacks;         // owned
  std::vector<SplitBufferNetwork*> networks; // owned
  FlagDiacriticIntern flagIntern;
  LookupSharedData* sharedData = nullptr; // owned

 private:
  int lastLoadResult_ = 1;
};

// The results of one lookup: strings of values, each ended by a 0.
class QD_UTILS_EXPORT LookupApplyResult {
 public:
  LookupApplyResult();
  LookupApplyResult(const LookupApplyResult& other);
  LookupApplyResult& operator=(const LookupApplyResult& other);

  void Clear();
  void Append(const std::int32_t* begin, const std::int32_t* end);
  // The string's first value (0-terminated); null past the last string.
  const std::int32_t* GetString(std::uint32_t index) const;
  // The string as a range ending at its terminator; false (and an empty
  // range) past the last string.
  bool GetString(std::uint32_t index, const std::int32_t*& begin, const std::int32_t*& end) const;
  std::uint32_t Count() const { return count; }

  std::int32_t inlineValues[1024];
  std::vector<std::int32_t> overflowValues;
  std::uint32_t used = 0;
  std::uint32_t inlineEnd = 0;
  std::uint32_t starts[128];
  std::vector<std::uint32_t> moreStarts;
  std::uint32_t count = 0;

 private:
  const std::int32_t* At(std::uint32_t position) const;
  std::uint32_t Start(std::uint32_t index) const;
};

class QD_UTILS_EXPORT Lookup {
 public:
  Lookup(const std::vector<NetworkStack*>& cascades, LookupSharedData* shared);
  ~Lookup();
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  // The matcher of the first cascade that accepts the text (its stacks
  // hold the first path), or null; the cascade's index when asked.
  Matcher* lookup(const unsigned short* begin, const unsigned short* end, int* cascade = nullptr);
  Matcher* lookup(const qd_ustring& text, int* cascade = nullptr) {
    return lookup(text.data(), text.data() + text.size(), cascade);
  }
  // Every distinct output of that cascade, at most 64.
  void lookup(const unsigned short* begin, const unsigned short* end, LookupApplyResult& result);
  void lookup(const qd_ustring& text, LookupApplyResult& result) {
    lookup(text.data(), text.data() + text.size(), result);
  }
  // The only matcher, reset for streaming transduction.
  Matcher* transducer(Matcher::InputCallback callback, void* data);
  // The text of a multi-character symbol from its negated global id.
  qd_ustring getMulticharacterSymbol(std::int32_t value) const;

  LookupSharedData* sharedData;
  std::vector<Matcher*> matchers; // owned
  std::vector<const std::vector<std::uint16_t>*> unitEntries;
  std::vector<std::int32_t> inputIds;

 private:
  // The unit map's entries by unit, for units below 0x3000 (most names).
  std::vector<const std::vector<std::uint16_t>*> byUnit_;
  // Buffers reused across lookups: outputs already given, one output.
  std::vector<std::int32_t> seenValues_;
  std::vector<std::size_t> seenStarts_;
  std::vector<std::int32_t> values_;
  std::vector<std::int32_t> converted_;
};

} // namespace qd::fst

#endif
