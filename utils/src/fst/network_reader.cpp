// Reading a network file into flat tables, and the arc search. The reader
// checks every count, record, first-arc index, arc target and arc symbol
// against the file and the tables, so that a damaged file is refused
// (QD_RESULT_INVALID_FILE_FORMAT) instead of being read past its end or
// leading a search outside them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "qd_error_string.h"
#include "filemap/regular_file.h"
#include "qd_fst_network.h"
#include "qd_log.h"
#include "qd_xwchar.h"

namespace qd::fst {

namespace {

// Read little-endian, so a file starts with the bytes FB F0 F1 FE.
constexpr std::uint32_t kMagic = 0xFEF1F0FBu;

// Little-endian fields off the front of a byte range.
class Bytes {
 public:
  Bytes(const unsigned char* p, std::size_t size) : p_(p), end_(p + size) {}
  // U32 and U16 do no checking, so a caller must ask here first. Comparing n with what is left
  // avoids forming a pointer beyond the end.
  bool Has(std::size_t n) const { return static_cast<std::size_t>(end_ - p_) >= n; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  std::uint32_t U32() {
    // Widening before the shift matters for the top byte, which would not fit a signed int from
    // 0x80 up. Bytes 01 02 00 00 give 513.
    std::uint32_t v =
        p_[0] | std::uint32_t(p_[1]) << 8 | std::uint32_t(p_[2]) << 16 | std::uint32_t(p_[3]) << 24;
    p_ += 4;
    return v;
  }
  std::uint16_t U16() {
    std::uint16_t v = static_cast<std::uint16_t>(p_[0] | p_[1] << 8);
    p_ += 2;
    return v;
  }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

// A name from 8-bit text, as the reserved symbols are entered.
qd_ustring reserved_name(const char* text) {
  unsigned short units[32];
  qd_xutf8toutf16n(units, 32, text, static_cast<int>(std::strlen(text)));
  return qd_ustring(units, qd_xwcslen(units));
}

// Parses "@<action>.<feature>[.<value>]@"; false when the text is too short
// to hold an action and a body.
bool parse_flag(const qd_ustring& text, FlagDiacritic& flag, bool& badAction) {
  // Lets the caller tell an unknown action letter from a text that is too short, as both return
  // false.
  badAction = false;
  if (text.size() < 4) return false;
  switch (text[1]) {
  case 'C': flag.action = FlagDiacritic::kClear; break;
  case 'P': flag.action = FlagDiacritic::kPositiveSet; break;
  case 'U': flag.action = FlagDiacritic::kUnify; break;
  case 'D': flag.action = FlagDiacritic::kDisallow; break;
  case 'R': flag.action = FlagDiacritic::kRequire; break;
  default: badAction = true; return false;
  }
  // Skips the '@', the action and the separator, and drops the closing '@': "@U.CASE.UP@" has 11
  // units, so 7 are taken from position 3, "CASE.UP", giving feature CASE and value UP.
  qd_ustring body = text.substr(3, text.size() - 4);
  std::size_t dot = body.find('.');
  flag.feature = dot == qd_ustring::npos ? body : body.substr(0, dot);
  flag.value = dot == qd_ustring::npos ? qd_ustring() : body.substr(dot + 1);
  // Stays 0 until internFlagDiacritics assigns the real numbers.
  flag.featureId = 0;
  flag.valueId = 0;
  return true;
}

} // namespace

SplitBufferNetwork::SplitBufferNetwork() = default;

int SplitBufferNetwork::read(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(qd::utils::internal::OpenRegularStream(path.c_str()),
                                             std::fclose);
  if (file == nullptr) return QD_RESULT_FILE_NOT_FOUND;
  // Only a regular file has a size to read (a directory or a FIFO would
  // report none, or one that never ends).
  struct stat info;
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
    return QD_RESULT_FILE_NOT_FOUND;
  // A negative size turns into a huge one in the cast and is refused here as well.
  if (static_cast<unsigned long long>(info.st_size) >= (1ull << 32))
    return QD_RESULT_INVALID_FILE_FORMAT;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    return QD_RESULT_SYSTEM_ERROR;
  return readBuffer(bytes.data(), bytes.size());
}

// Takes the states, then the arcs, then the symbols, and fills the members only once all arcs are
// checked. A refusal before that leaves the network empty.
int SplitBufferNetwork::readBuffer(const unsigned char* data, std::size_t size) {
  *this = SplitBufferNetwork();
  Bytes in(data, size);
  if (!in.Has(8)) return QD_RESULT_INVALID_FILE_FORMAT;
  if (in.U32() != kMagic) return QD_RESULT_INVALID_FILE_FORMAT;
  const std::uint32_t s = in.U32();
  // The extra 4 bytes are the arc count that follows the state words. At least one state is
  // required because searches start at state 0.
  if (s == 0 || !in.Has(std::size_t(s) * 4 + 4)) return QD_RESULT_INVALID_FILE_FORMAT;
  std::vector<std::uint32_t> words(s);
  for (std::uint32_t& w : words) w = in.U32();
  const std::uint32_t a = in.U32();
  // An arc index has to fit the bits that a state word keeps for it. Dividing what is left by 8
  // bounds the count before it is multiplied, and the last 4 bytes hold the symbol count.
  if (a > kFirstArcMask || in.Left() / 8 < a || !in.Has(std::size_t(a) * 8 + 4))
    return QD_RESULT_INVALID_FILE_FORMAT;
  std::vector<ArcStructure> table(a);
  for (ArcStructure& arc : table) {
    arc.target = in.U32();
    arc.lower = in.U16();
    arc.upper = in.U16();
  }
  const std::uint32_t y = in.U32();
  std::map<std::int32_t, qd_ustring> records;
  // The count y needs no check of its own: the first record that runs past the end stops the loop,
  // however large y is.
  for (std::uint32_t r = 0; r < y; ++r) {
    if (!in.Has(4)) return QD_RESULT_INVALID_FILE_FORMAT;
    std::uint16_t id = in.U16();
    std::uint16_t length = in.U16();
    if (!in.Has(std::size_t(length) * 2)) return QD_RESULT_INVALID_FILE_FORMAT;
    qd_ustring text(length, 0);
    for (auto& unit : text) unit = in.U16();
    // A repeated id keeps its last text.
    records[id] = text;
  }

  // States: the first-arc indices must rise within the arc table.
  std::uint32_t previous = 0;
  for (std::uint32_t& w : words) {
    w &= kFinal | kFirstArcMask; // bits 28-30 are the reader's
    std::uint32_t first = w & kFirstArcMask;
    // Equal neighbours are allowed and mean a state without arcs; a falling index would give a
    // range that ends before it begins.
    if (first < previous || first > a) return QD_RESULT_INVALID_FILE_FORMAT;
    previous = first;
  }
  // One more than the highest id, and at least 2 for the reserved symbols: a highest id of 40
  // gives 41, no records give 2. Ids without a record keep an empty text.
  symbolCount = std::max<std::int32_t>(1, records.empty() ? 0 : records.rbegin()->first) + 1;
  for (const ArcStructure& arc : table)
    if (arc.target >= s || arc.lower >= symbolCount || arc.upper >= symbolCount)
      return QD_RESULT_INVALID_FILE_FORMAT;

  states = std::move(words);
  arcs = std::move(table);
  // The added word closes the table: the last state's arcs end at a, just as the others end where
  // the next state begins.
  states.push_back(a);
  symbols.assign(static_cast<std::size_t>(symbolCount), qd_ustring());
  isFlagSymbol.assign(static_cast<std::size_t>(symbolCount), 0);
  symbols[0] = reserved_name("**EPSILON**");
  symbols[1] = reserved_name("**IDENTITY**");
  symbolIds[symbols[0]] = 0;
  symbolIds[symbols[1]] = 1;
  for (const auto& [id, text] : records) {
    symbols[static_cast<std::size_t>(id)] = text;
    // If two ids share a text, the higher one wins, as the records are walked in rising order.
    symbolIds[text] = id;
    // A lone "@" is an ordinary symbol.
    if (text.size() > 1 && text[0] == '@') {
      FlagDiacritic flag;
      bool badAction = false;
      if (!parse_flag(text, flag, badAction)) {
        if (!badAction) return QD_RESULT_INVALID_FILE_FORMAT; // too short to hold a body
        QD_Log::LogMsg(QD_Log::kErrorChannel, "Invalid flag diacritic action %c\n",
                       static_cast<char>(text[1] < 0x80 ? text[1] : '?'));
        *this = SplitBufferNetwork();
        throw InvalidFileFormat();
      }
      isFlagSymbol[static_cast<std::size_t>(id)] = 1;
      flagDiacritics[id] = flag;
    }
  }
  // Counts the closing word too.
  stateCount = s + 1;
  arcCount = a;

  // Marks each state with what nextUp may assume about its arcs. This has to follow the symbol
  // loop, because IsFlag depends on the flags found there.
  for (std::uint32_t st = 0; st < s; ++st) {
    const std::uint32_t first = FirstArc(st);
    const std::uint32_t end = EndArc(st);
    if (end - first == 1) {
      states[st] |= kSingleArc;
      continue;
    }
    if (end == first) {
      states[st] |= kSorted | kDeterministic;
      continue;
    }
    // Epsilon, identity and flag arcs can match whatever the input symbol is, so a search may not
    // stop early on their ids; such states keep the file's arc order.
    bool ordinary =
        std::all_of(arcs.begin() + first, arcs.begin() + end,
                    [&](const ArcStructure& arc) { return arc.lower >= 2 && !IsFlag(arc.lower); });
    if (!ordinary) continue;
    // Stable, so arcs with the same lower symbol are still tried in file order.
    std::stable_sort(arcs.begin() + first, arcs.begin() + end, ArcDownComparator());
    states[st] |= kSorted | kDeterministic;
    // After sorting, equal lower symbols are neighbours, so one pass over adjacent pairs finds any
    // choice.
    for (std::uint32_t i = first + 1; i < end; ++i) {
      if (arcs[i].lower == arcs[i - 1].lower) {
        states[st] &= ~kDeterministic;
        break;
      }
    }
  }
  return 1;
}

// Returns the index of the first acceptable arc behind after, or -1; passing -1 as after starts at
// the state's first arc.
int SplitBufferNetwork::nextUp(std::uint32_t state, int after, int symbol) const {
  const std::uint32_t word = states[state];
  const std::uint32_t first = word & kFirstArcMask;
  // Flag arcs are accepted here without looking at registers; the matcher tests those when it
  // follows the arc. Identity takes only negative symbols, meaning characters the network does not
  // know, so at the end of input (0) just epsilon and flag arcs remain.
  auto accepts = [&](const ArcStructure& arc) {
    return arc.lower == 0 || arc.lower == symbol || isFlagSymbol[arc.lower] != 0 ||
           (arc.lower == 1 && symbol < 0);
  };
  if ((word & kSingleArc) != 0)
    return after == -1 && accepts(arcs[first]) ? static_cast<int>(first) : -1;
  const std::uint32_t end = EndArc(state);
  const bool sorted = (word & kSorted) != 0;
  for (std::uint32_t i = after == -1 ? first : static_cast<std::uint32_t>(after) + 1; i < end;
       ++i) {
    const ArcStructure& arc = arcs[i];
    if (accepts(arc)) return static_cast<int>(i);
    // With lower symbols 4, 7, 9 and symbol 5, the search ends at 7, since nothing behind it can
    // be 5.
    if (sorted && static_cast<int>(arc.lower) > symbol) return -1;
  }
  return -1;
}

int SplitBufferNetwork::idForSymbol(const qd_ustring& text) const {
  auto it = symbolIds.find(text);
  return it == symbolIds.end() ? -1 : it->second;
}

// The reserved ids 0 and 1 give an empty string, not their internal names.
qd_ustring SplitBufferNetwork::symbolForId(int id) const {
  if (id < 2 || id >= symbolCount) return qd_ustring();
  return symbols[static_cast<std::size_t>(id)];
}

// Writes the shared numbers into this network's flags. After a false return some may already be
// numbered, so the network should be dropped, as loadNet does.
bool SplitBufferNetwork::internFlagDiacritics(FlagDiacriticIntern& intern) {
  for (auto& entry : flagDiacritics)
    if (!intern.intern(entry.second)) return false;
  return true;
}

bool FlagDiacriticIntern::intern(FlagDiacritic& diacritic) {
  auto feature = featureNumbers.find(diacritic.feature);
  if (feature == featureNumbers.end()) {
    // Feature numbers are 8-bit and 0 means none.
    if (featureCounter >= 255) return false;
    // Incrementing before use keeps 0 free for "no feature".
    feature = featureNumbers.emplace(diacritic.feature, static_cast<std::uint8_t>(++featureCounter))
                  .first;
  }
  diacritic.featureId = feature->second;
  // A flag without a value gets 0, which the matcher's disallow and require tests read as "any
  // value".
  if (diacritic.value.empty()) {
    diacritic.valueId = 0;
    return true;
  }
  auto value = valueNumbers.find(diacritic.value);
  if (value == valueNumbers.end()) {
    // Value numbers are shared by all features and stop at 0xFFFF, since one more would wrap to 0.
    if (valueCounter == 0xFFFF) return false;
    value = valueNumbers.emplace(diacritic.value, ++valueCounter).first;
  }
  diacritic.valueId = value->second;
  return true;
}

} // namespace qd::fst
