// Loading a transliteration model.
//
// The description is UTF-8 text read line by line in pieces of at most
// 2,047 bytes (a longer line arrives as several). "##" lines are comments,
// wherever they stand; the first other line is a header and is ignored;
// every later line that begins with "#" closes a section, and the end of
// the file closes the last one. Sections are numbered in order from 0:
//   0  the stems of the transition, observation and path tables
//   1  the stem of the name lists
//   2  topologies: blocks of lines separated by a blank line; a block of L
//      lines "from<TAB>to<TAB>to..." describes states 0 to L
//   3  clouds: symbol ("\s" is a space), topology number, display text
//   4  observations: one character per line, or label<TAB>class expression
// Later sections are ignored. A last line without a line feed is read like
// any other. What the format cannot mean (a missing section, a topology or
// state number out of range, an empty alphabet...) is refused with an
// HMMException rather than guessed at. Every failure names the file, what it
// holds in the model and who needs the model, so that the user can tell
// which data is missing.
//
// The three tables are compact dictionaries keyed by "c|i|j" (or "a|b")
// texts of decimal numbers with 8-byte little-endian doubles as values;
// every cell is looked up once into a dense array, an absent key reading 0.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/data_file_role.h"
#include "qd_regular_file.h"
#include "framework/string_helpers.h"
#include "hmm/hmm_model.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace hmm {

using qd::kyt::internal::parseSizeT;
using qd::kyt::internal::qd_strtoustr;
using qd::kyt::internal::split;

namespace {

constexpr size_t kLineBuffer = 2048;
constexpr size_t kSections = 5;
// Cells of one table; far beyond any real model, it keeps a corrupt
// description from asking for gigabytes.
constexpr size_t kMaxTableCells = size_t{1} << 26;

const char kDescription[] = "the description of a transliteration model";

// What a description cannot mean; the constructor turns it into an
// HMMException that names the file.
struct InvalidDescription {
  std::string what;
};

[[noreturn]] void invalid(const std::string& what) { throw InvalidDescription{what}; }

// One piece of a line as fgets with a 2,048-byte buffer gives it: up to and
// including the line feed, at most 2,047 bytes. False at the end of file.
bool readPiece(std::FILE* file, std::string& piece) {
  piece.clear();
  int c;
  while (piece.size() < kLineBuffer - 1 && (c = std::getc(file)) != EOF) {
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece.empty();
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  split(line, "\t", fields);
  return fields;
}

std::vector<std::string> linesOf(const std::string& section) {
  std::vector<std::string> lines;
  split(section, "\n", lines);
  return lines;
}

size_t checkedProduct(size_t a, size_t b, size_t c) {
  if (a == 0 || b == 0 || c == 0) return 0;
  if (a > kMaxTableCells / b || a * b > kMaxTableCells / c) invalid("its tables are too large");
  return a * b * c;
}

// "\s" stands for a space.
std::string unescapeSymbol(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 's') {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// The UTF-16 key text of a table cell.
qd_ustring tableKey(size_t a, size_t b) {
  return qd_strtoustr(std::to_string(a) + "|" + std::to_string(b));
}

qd_ustring tableKey(size_t a, size_t b, size_t c) {
  return qd_strtoustr(std::to_string(a) + "|" + std::to_string(b) + "|" + std::to_string(c));
}

double lookUp(const QD_Rook7Dictionary& table, const qd_ustring& key) {
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  if (!table.FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                       nullptr) ||
      info.value == nullptr) {
    return 0.0;
  }
  double value;
  std::memcpy(&value, info.value, sizeof value);
  return value;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

HMM::HMM(const char* modelPath, const char* dataDirectory, const char* neededBy)
    : dataDirectory_(dataDirectory ? dataDirectory : ""), neededBy_(neededBy ? neededBy : "") {
  const std::string path = modelPath ? modelPath : "";
  std::unique_ptr<std::FILE, FileCloser> file(QD_OpenRegularFile(modelPath));
  if (!file)
    throw HMMException(("Couldn't find gremble model at " + path + role(kDescription)).c_str());

  std::vector<qd_ustring> cloudSymbols;
  std::vector<unsigned short> observations;
  std::vector<unsigned short> classSymbols;
  try {
    readDescription(file.get(), cloudSymbols, observations, classSymbols);
  } catch (const InvalidDescription& e) {
    throw HMMException(
        ("Invalid model description at " + path + ": " + e.what + role(kDescription)).c_str());
  } catch (const HMMException& e) {
    // The compiler's text for an observation class: which file holds it.
    throw HMMException((std::string(e.message) + " in " + path + role(kDescription)).c_str());
  }
  file.reset();

  alphabet_.reset(new DirectAlphabet(cloudSymbols, observations, classSymbols));
  try {
    loadDataTables();
  } catch (const InvalidDescription& e) {
    throw HMMException(
        ("Invalid model description at " + path + ": " + e.what + role(kDescription)).c_str());
  }
}

std::string HMM::role(const char* holds) const {
  return qd::kyt::internal::DataFileRole(holds, neededBy_.c_str());
}

HMM::~HMM() = default;

void HMM::readDescription(std::FILE* file, std::vector<qd_ustring>& cloudSymbols,
                          std::vector<unsigned short>& observations,
                          std::vector<unsigned short>& classSymbols) {
  std::string line;
  std::string section;
  bool headerSeen = false;
  size_t handled = 0;
  while (readPiece(file, line)) {
    if (line.size() > 2 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (line.compare(0, 2, "##") == 0) continue;
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    if (!line.empty() && line[0] == '#') {
      handleIndex(section, handled++, cloudSymbols, observations, classSymbols);
      section.clear();
    } else {
      section += line;
    }
  }
  if (std::ferror(file)) invalid("the description cannot be read");
  if (headerSeen) handleIndex(section, handled++, cloudSymbols, observations, classSymbols);
  if (handled < kSections) invalid("section " + std::to_string(handled) + " is missing");
}

void HMM::handleIndex(const std::string& section, size_t ordinal,
                      std::vector<qd_ustring>& cloudSymbols,
                      std::vector<unsigned short>& observations,
                      std::vector<unsigned short>& classSymbols) {
  switch (ordinal) {
  case 0: {
    const std::vector<std::string> lines = linesOf(section);
    if (lines.size() < 3) invalid("section 0 names fewer than three tables");
    transitionTableName_ = lines[0];
    observationTableName_ = lines[1];
    pathTableName_ = lines[2];
    break;
  }
  case 1: {
    const std::vector<std::string> lines = linesOf(section);
    if (lines.empty()) invalid("section 1 names no name list");
    nameListBase_ = lines[0] + "_LE";
    break;
  }
  case 2: buildCloudTopology(section); break;
  case 3: buildModel(section, cloudSymbols); break;
  case 4: buildAlphabet(section, observations, classSymbols); break;
  default: break;
  }
}

void HMM::buildCloudTopology(const std::string& section) {
  std::vector<std::string> blocks;
  split(section, "\n\n", blocks);
  for (const std::string& block : blocks) {
    // A block of only line feeds (three blank lines in a row) holds no line.
    if (linesOf(block).empty()) continue;
    topologies_.push_back(buildCloud(block));
    if (topologies_.back().size() > maxStates_) maxStates_ = topologies_.back().size();
  }
}

Topology HMM::buildCloud(const std::string& block) {
  const std::vector<std::string> lines = linesOf(block);
  const size_t last = lines.size(); // states 0 to L
  Topology states(last + 1);
  for (size_t i = 0; i <= last; ++i) states[i].number = i;
  for (const std::string& line : lines) {
    const std::vector<std::string> numbers = fieldsOf(line);
    if (numbers.empty()) continue;
    const size_t from = parseSizeT(numbers[0]);
    if (from > last) invalid("state " + numbers[0] + " lies beyond its topology block");
    for (size_t k = 1; k < numbers.size(); ++k) {
      const size_t to = parseSizeT(numbers[k]);
      if (to > last) invalid("state " + numbers[k] + " lies beyond its topology block");
      states[from].successors.push_back(to);
      states[to].predecessors.push_back(from);
    }
  }
  return states;
}

void HMM::buildModel(const std::string& section, std::vector<qd_ustring>& cloudSymbols) {
  for (const std::string& line : linesOf(section)) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty()) invalid("a cloud line holds only tabs");
    const std::string symbol = unescapeSymbol(fields[0]);
    const size_t topology = fields.size() > 1 ? parseSizeT(fields[1]) : 0;
    if (topology >= topologies_.size()) {
      invalid("cloud " + fields[0] + " names topology " + std::to_string(topology) +
              " beyond the last block");
    }
    cloudSymbols.push_back(qd_strtoustr(symbol));
    cloudTopology_.push_back(topology);
    cloudDisplay_.push_back(qd_strtoustr(fields.size() > 2 ? fields[2] : symbol));
  }
}

void HMM::buildAlphabet(const std::string& section, std::vector<unsigned short>& observations,
                        std::vector<unsigned short>& classSymbols) {
  const std::vector<std::string> lines = linesOf(section);
  if (lines.empty()) invalid("section 4 holds no observation");
  std::vector<qd_ustring> expressions;
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty()) invalid("an observation line holds only tabs");
    if (fields.size() == 1) {
      const qd_ustring unit = qd_strtoustr(line);
      if (unit.empty()) invalid("an observation line holds no character");
      observations.push_back(unit[0]);
    } else {
      expressions.push_back(qd_strtoustr(fields[1]));
    }
  }
  size_t next = 1;
  for (unsigned short unit : observations) {
    if (size_t{unit} + 1 > next) next = size_t{unit} + 1;
  }
  if (next + expressions.size() > std::numeric_limits<unsigned short>::max() + size_t{1}) {
    invalid("the class symbols run beyond U+FFFF");
  }
  for (const qd_ustring& expression : expressions) {
    const unsigned short symbol = static_cast<unsigned short>(next++);
    observationClasses_.emplace_back(new ObsRX(symbol, expression));
    classSymbols.push_back(symbol);
  }
}

HMM::Dictionary HMM::openTable(const std::string& stem, const char* holds) const {
  const std::string path = dataDirectory_ + stem + "_LE.bin";
  QD_Rook7Dictionary* table = nullptr;
  if (QD_Rook7Dictionary::Create(path.c_str(), 40, 8, table, "main") != 1 || !table) {
    throw HMMException(("Error creating Rook7 from " + path + role(holds)).c_str());
  }
  return Dictionary(table);
}

void HMM::loadDataTables() {
  const size_t clouds = cloudTopology_.size();
  const size_t symbols = alphabet_->numObsSymbols();
  checkedProduct(clouds, maxStates_, maxStates_);
  checkedProduct(clouds, maxStates_, symbols);
  checkedProduct(clouds + 2, clouds + 2, 1);
  {
    Dictionary table =
        openTable(transitionTableName_, "the transition probabilities of a transliteration model");
    transitionTable_.reset(new ThreeParamTable(clouds, maxStates_, maxStates_));
    for (size_t c = 0; c < clouds; ++c)
      for (size_t i = 0; i < maxStates_; ++i)
        for (size_t j = 0; j < maxStates_; ++j)
          transitionTable_->set(c, i, j, lookUp(*table, tableKey(c + 2, i, j)));
  }
  {
    Dictionary table =
        openTable(observationTableName_, "the emission probabilities of a transliteration model");
    observationTable_.reset(new ThreeParamTable(clouds, maxStates_, symbols));
    for (size_t c = 0; c < clouds; ++c)
      for (size_t i = 0; i < maxStates_; ++i)
        for (size_t k = 0; k < symbols; ++k) {
          const size_t value = alphabet_->getObservationSymbol(k);
          observationTable_->set(c, i, k, lookUp(*table, tableKey(c + 2, i, value)));
        }
  }
  {
    Dictionary table =
        openTable(pathTableName_, "the letter-to-letter probabilities of a transliteration model");
    pathTable_.reset(new TwoParamTable(clouds + 2, clouds + 2));
    for (size_t a = 0; a < clouds + 2; ++a)
      for (size_t b = 0; b < clouds + 2; ++b) pathTable_->set(a, b, lookUp(*table, tableKey(a, b)));
  }
}

void HMM::loadNamelists() {
  static const char kNames[] = "the names a transliteration model can spell";
  static const char kForward[] = "the best scores of each name prefix of a transliteration model";
  nameTree_.reset();
  forwardTree_.reset();
  const std::string namePath = dataDirectory_ + nameListBase_ + ".bin";
  const std::string forwardPath = dataDirectory_ + nameListBase_ + ".forward.bin";
  QD_Rook7Dictionary* names = nullptr;
  if (QD_Rook7Dictionary::Create(namePath.c_str(), 40, 8, names, "main") != 1 || !names) {
    throw HMMException(("Could not load name tree at " + namePath + role(kNames)).c_str());
  }
  Dictionary nameTree(names);
  QD_Rook7Dictionary* forward = nullptr;
  if (QD_Rook7Dictionary::Create(forwardPath.c_str(), 40, 8, forward, "main") != 1 || !forward) {
    throw HMMException(
        ("Could not load best forward tree at " + forwardPath + role(kForward)).c_str());
  }
  Dictionary forwardTree(forward);
  // Arrays of several doubles need values of any length; a tree of single
  // 8-byte values would have every array run into its neighbours.
  const rook7_context* context = static_cast<const rook7_context*>(forward->GetInternalContext());
  if (alphabet_->numObsSymbols() > 1 && context->indirect_offsets == nullptr) {
    throw HMMException(
        ("Could not load best forward tree at " + forwardPath + role(kForward)).c_str());
  }
  nameTree_ = std::move(nameTree);
  forwardTree_ = std::move(forwardTree);
}

} // namespace hmm
} // namespace kyt
} // namespace qd
