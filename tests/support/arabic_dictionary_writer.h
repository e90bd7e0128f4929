// Writes a whole Arabic analyzer dictionary directory for test fixtures:
// the prefix, stem and suffix dictionaries ("dictPrefixes-LE.bin", ...),
// the N x N compatibility table ("compat_table-LE.bin") and the four
// extra-information files ("dictVocalizations-LE.bin", "dictGlosses-LE.bin",
// "dictLemmas-LE.bin", "dictRoots-LE.bin"). The suite only reads these
// formats; everything here is written from the format's description, not
// from the readers.
//
//   qdtest::ArabicLexicon lex;
//   lex.Add(qdtest::ArabicKind::kPrefix, u"", {{10, {}, u""}});        // empty prefix
//   lex.Add(qdtest::ArabicKind::kPrefix, u"\u0648", {{11, {{1, 0x0603}}, u"wa"}});
//   lex.Add(qdtest::ArabicKind::kStem, u"\u0643\u062A\u0628",
//           {{20, {{3, 0x0618}}, u"kutub", u"books", u"kitAb", u"ktb"}});
//   lex.Add(qdtest::ArabicKind::kSuffix, u"", {{30, {}}});             // empty suffix
//   lex.Allow(10, 20, qdtest::ArabicLexicon::kPrefixStem);              // cell value 1
//   ...
//   qdtest::ArabicDictionaryWriter writer(lex);
//   writer.WriteDirectory(dir.path());
//   uint32_t id = writer.ValueId(qdtest::ArabicKind::kStem, u"\u0643\u062A\u0628");
//
// or from a small text file (ParseArabicLexicon): one tab-separated line per
// reading, "#" starts a comment line:
//   prefix|stem|suffix <TAB> spelling ("-" empty) <TAB> category <TAB>
//     segments ("3:0x0618,1:0x0600" or "-") [<TAB> vocalisation <TAB> gloss
//     <TAB> lemma <TAB> root] (each "-" or missing for none)
//   size <TAB> N
//   allow <TAB> row <TAB> column <TAB> cell value
// Spellings and strings are UTF-8.
//
// Readings of one spelling share one entry, in the order added. An empty
// extra string gives cookie 0. Every file can also be taken as bytes
// (MainDictionary, CompatTableBytes, ExtinfoFile) to corrupt it on purpose.
#ifndef QD_TEST_SUPPORT_ARABIC_DICTIONARY_WRITER_H
#define QD_TEST_SUPPORT_ARABIC_DICTIONARY_WRITER_H

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qdtest {

// The three main dictionaries; the number is also the extra-information
// table of the kind and the table index of its cookies.
enum class ArabicKind : int { kPrefix = 0, kStem = 1, kSuffix = 2 };
// The four extra-information files, by their type number.
enum class ArabicExtra : int { kVocalizations = 0, kGlosses = 1, kLemmas = 2, kRoots = 3 };

struct ArabicSegment {
  uint16_t length = 0; // units of the item covered
  uint16_t pos = 0;    // part-of-speech code (0x0600 to 0x06AF)
  bool operator==(const ArabicSegment& o) const { return length == o.length && pos == o.pos; }
};

struct ArabicReading {
  ArabicReading() = default;
  ArabicReading(uint16_t category_, std::vector<ArabicSegment> segments_ = {},
                std::u16string vocalization_ = {}, std::u16string gloss_ = {},
                std::u16string lemma_ = {}, std::u16string root_ = {})
      : category(category_),
        segments(std::move(segments_)),
        vocalization(std::move(vocalization_)),
        gloss(std::move(gloss_)),
        lemma(std::move(lemma_)),
        root(std::move(root_)) {}

  uint16_t category = 0;
  std::vector<ArabicSegment> segments; // at most 4
  std::u16string vocalization;         // empty: no such information
  std::u16string gloss;
  std::u16string lemma;
  std::u16string root;
};

class ArabicLexicon {
 public:
  enum : uint8_t { kPrefixStem = 1, kStemSuffix = 2, kPrefixSuffix = 4 };
  struct Cell {
    uint16_t row, column;
    uint8_t value;
  };

  // Adds readings of a spelling (empty: the empty affix, key U+200B).
  void Add(ArabicKind kind, const std::u16string& spelling, std::vector<ArabicReading> readings);
  // Sets a cell of the compatibility table (a later value wins).
  void Allow(uint16_t row, uint16_t column, uint8_t value) {
    cells.push_back({row, column, value});
  }

  // Spellings in the order first added, each with all its readings.
  std::array<std::vector<std::pair<std::u16string, std::vector<ArabicReading>>>, 3> items;
  unsigned table_size = 100; // N; categories must be below it
  std::vector<Cell> cells;

 private:
  // Where each spelling stands in `items`, so that adding the words of a
  // large lexicon is not quadratic (rebuilt when `items` grew without Add).
  std::array<std::map<std::u16string, size_t>, 3> positions_;
};

// Reads the text form above; throws std::invalid_argument naming the line.
ArabicLexicon ParseArabicLexicon(const std::string& text);

struct ArabicWriterOptions {
  // Statistic word A of the main dictionaries, which the analyzer reads as
  // their data version.
  uint32_t data_version = 2;
  // Writes the "%EXTINFO-TIME-STAMP" key, and with it the cookies of every
  // reading (vocalisation and gloss; lemma and root too from version 2).
  bool extinfo = true;
  // The time stamps of prefixes, stems and suffixes.
  std::array<uint32_t, 3> time_stamps{{20240101, 20240102, 20240103}};
  // The stamps written into tables 0 to 2 of each extra-information file:
  // by default the main dictionaries' stamps (0 each without extinfo).
  bool custom_extinfo_stamps = false;
  std::array<std::array<uint32_t, 3>, 4> extinfo_stamps{};
  // The scrambling key word of each extra-information file.
  std::array<uint32_t, 4> key_words{{0x5A17C3E1, 0x0BADF00D, 0x13572468, 0xFEEDBEEF}};
};

// An encoded value's reading, cookies as stored (no table bits).
struct ArabicEncodedReading {
  uint16_t category = 0;
  std::vector<ArabicSegment> segments; // at most 4
  std::array<uint32_t, 4> cookies{};   // vocalisation, gloss, lemma, root; below 2^24
};

// The encoded value of an entry, without terminator: count + 48, then per
// reading category + 48, two units per carried cookie (low 12-bit digit
// first, each + 48), the segment pairs (length + 48, code), U+FFFD.
std::u16string EncodeArabicValue(const std::vector<ArabicEncodedReading>& readings,
                                 const std::array<bool, 4>& carried);

// Stores `text` scrambled at byte `position` of an extra-information file
// (a 16-bit length, then the units), growing `file` as needed.
void ScrambleArabicString(std::string& file, uint32_t position, uint32_t key_word,
                          const std::u16string& text);

class ArabicDictionaryWriter {
 public:
  explicit ArabicDictionaryWriter(const ArabicLexicon& lexicon, ArabicWriterOptions options = {});

  // The file name of a main dictionary or extra-information file.
  static const char* FileName(ArabicKind kind);
  static const char* FileName(ArabicExtra extra);
  static const char* CompatTableFileName() { return "compat_table-LE.bin"; }

  // The bytes of each file.
  const std::string& MainDictionary(ArabicKind kind) const { return main_[Index(kind)]; }
  const std::string& CompatTableBytes() const { return table_; }
  const std::string& ExtinfoFile(ArabicExtra extra) const { return extra_[Index(extra)]; }

  // Writes all eight files into the directory, except those whose names
  // are in `skip`.
  void WriteDirectory(const std::string& directory,
                      const std::vector<std::string>& skip = {}) const;

  // The value identifier of a spelling's entry (the analyzer's
  // unique_index); throws std::out_of_range for a spelling not written.
  uint32_t ValueId(ArabicKind kind, const std::u16string& spelling) const;
  // The four cookies (table bits not included) of reading r of a spelling,
  // as the values carry them; all 0 without extinfo.
  std::array<uint32_t, 4> Cookies(ArabicKind kind, const std::u16string& spelling,
                                  size_t reading) const;
  // Byte offset of table t in an extra-information file.
  uint32_t ExtinfoTableOffset(ArabicExtra extra, int table) const {
    return table_offsets_[Index(extra)][table];
  }
  // Every string stored in an extra-information file with its cookie (table
  // bits included), for tests that redeem them all.
  const std::vector<std::pair<uint32_t, std::u16string>>& ExtinfoStrings(ArabicExtra extra) const {
    return strings_[Index(extra)];
  }

 private:
  static int Index(ArabicKind k) { return static_cast<int>(k); }
  static int Index(ArabicExtra e) { return static_cast<int>(e); }

  std::array<std::string, 3> main_;
  std::string table_;
  std::array<std::string, 4> extra_;
  std::array<std::map<std::u16string, uint32_t>, 3> ids_;
  std::array<std::map<std::u16string, std::vector<std::array<uint32_t, 4>>>, 3> cookies_;
  std::array<std::array<uint32_t, 3>, 4> table_offsets_{};
  std::array<std::vector<std::pair<uint32_t, std::u16string>>, 4> strings_;
};

} // namespace qdtest

#endif
