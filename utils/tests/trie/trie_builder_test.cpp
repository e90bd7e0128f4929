// The trie dictionary builder: files it writes reopen with the reader and
// answer like a brute-force oracle; the layout of header, table of contents
// and levels; output failures; byte order.
#include "qd_trie_dict_builder.h"
#include "qd_trie_dictionary.h"
#include "qd_utils_exception.h"
#include "temp_dir.h"
#include "trie/trie_oracle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using trietest::Oracle;

// Entries from a list: the record is the data word; a repeated word ORs
// its data word into the record.
class ListEntry : public QD_LexicalDataEntry {
 public:
  ListEntry(std::u16string w, uint32_t d) : word_(std::move(w)), data_(d) {}
  // The length is in UTF-16 units while memcpy counts bytes, hence the factor of 2.
  void GetLemma(QD_Char16Buf& out) const override {
    std::memcpy(out.buffer, word_.data(), word_.size() * 2);
    out.length = static_cast<unsigned>(word_.size());
  }
  // Makes the record for a word's first appearance: four bytes from the builder's allocator,
  // already in the byte order of the file. A null from Alloc is passed on to the caller.
  void* PersistData(const QD_Allocater& a, ByteOrder order) const override {
    void* r = a.Alloc(4);
    const unsigned w = order(data_);
    if (r) std::memcpy(r, &w, 4);
    return r;
  }
  // Merges into a record that is already in file order, so the new data is converted before the
  // OR. Swapping bytes only moves bits, so ORing swapped words gives the swapped OR: 1 then 4
  // leaves 5 in either order.
  void PersistData(unsigned char* record, ByteOrder order) const override {
    unsigned w;
    std::memcpy(&w, record, 4);
    w |= order(data_);
    std::memcpy(record, &w, 4);
  }

 private:
  std::u16string word_;
  uint32_t data_;
};

// A single-pass source: next_ only moves forward, so one that has been read to the end yields
// nothing to a second build. Tests that build twice therefore make a new source each time.
class ListSource : public QD_LexicalDataSource {
 public:
  void Add(std::u16string w, uint32_t d) { items_.push_back({std::move(w), d}); }
  // Each call allocates an entry that the caller must delete; null marks the end.
  QD_LexicalDataEntry* Next() const override {
    if (next_ == items_.size()) return nullptr;
    const auto& item = items_[next_++];
    return new ListEntry(item.first, item.second);
  }

 private:
  std::vector<std::pair<std::u16string, uint32_t>> items_;
  mutable size_t next_ = 0;
};

// Reads four bytes in the machine's own order at any alignment. The expected values in these tests
// assume a little-endian machine.
uint32_t Word(const std::string& bytes, size_t at) {
  uint32_t w;
  std::memcpy(&w, bytes.data() + at, 4);
  return w;
}

// The file name depends only on enciphered, so a later build in the same directory with the same
// flag replaces the earlier file. Tests that reopen "p.dic" by name rely on this.
std::string Build(const qdtest::TempDir& dir, const ListSource& source, bool enciphered,
                  const char* notice = "a notice") {
  QD_TrieDictionaryBuilder builder(QD_TrieDictionaryBuilder::kLittleEndian, 1024, enciphered,
                                   notice, "SMPL");
  // The builder takes a null-terminated array of sources.
  QD_LexicalDataSource* sources[] = {const_cast<ListSource*>(&source), nullptr};
  const std::string path = dir.file(enciphered ? "e.dic" : "p.dic");
  builder.BuildDictionary(sources, path.c_str());
  return path;
}

TEST(TrieBuilder, BuiltFilesAnswerLikeTheOracle) {
  qdtest::TempDir dir;
  const auto words = trietest::RandomWords(99, 3000, 7);
  for (bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    ListSource source;
    Oracle oracle;
    std::map<std::u16string, uint32_t> merged;
    for (size_t i = 0; i < words.size(); ++i) {
      // One of five bits by position, so a word that appears at several positions can collect
      // several bits.
      const uint32_t bit = 1u << (i % 5);
      source.Add(words[i], bit);
      merged[words[i]] |= bit;
    }
    for (const auto& [w, bits] : merged) oracle.Add(w, bits);
    int result = 0;
    std::unique_ptr<QD_TrieDictionary> d(
        QD_TrieDictionary::Create(Build(dir, source, enciphered).c_str(), result));
    ASSERT_EQ(result, 1);
    for (const auto& [w, bits] : merged) trietest::ExpectLikeOracle(*d, oracle, w, nullptr, u"");
    // Two words run together give texts that go on past a stored word, which exercises the prefix
    // lookups.
    for (size_t i = 0; i + 1 < words.size(); i += 3)
      trietest::ExpectLikeOracle(*d, oracle, words[i] + words[i + 1], nullptr, u"");
    char type[4];
    d->GetType(type);
    EXPECT_EQ(std::string(type, 4), "SMPL");
  }
}

TEST(TrieBuilder, HeaderAndTableOfContents) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"ab", 1);
  const std::string plain = qdtest::read_file(Build(dir, source, false));
  ASSERT_GE(plain.size(), 180u);
  EXPECT_EQ(plain.substr(0, 4), "TrE4");
  EXPECT_EQ(Word(plain, 4), 0xFEFFu);
  EXPECT_EQ(plain.substr(8, 4), "SMPL");
  EXPECT_EQ(Word(plain, 12), 0u);
  EXPECT_EQ(Word(plain, 16), 0xFFFFFFFFu);
  // The notice field is 120 bytes, padded with spaces: 8 characters and 112 spaces.
  EXPECT_EQ(plain.substr(20, 120), "a notice" + std::string(112, ' '));
  // Two entries and the end word; the index follows at 168.
  EXPECT_EQ(Word(plain, 140), 0u);
  // Each table entry is three words: region id, offset and size. The table starts at 140, so two
  // entries and the end word reach 140 + 2 * 12 + 4 = 168.
  EXPECT_EQ(Word(plain, 144), 168u);
  const uint32_t index_size = Word(plain, 148);
  EXPECT_EQ(Word(plain, 152), 1u);
  EXPECT_EQ(Word(plain, 156), 168u + index_size);
  // One word stored, so one four-byte record.
  EXPECT_EQ(Word(plain, 160), 4u);
  EXPECT_EQ(Word(plain, 164), 0xFFFFu);
  EXPECT_EQ(plain.size(), 168u + index_size + 4);

  ListSource again;
  again.Add(u"ab", 1);
  const std::string ciphered = qdtest::read_file(Build(dir, again, true));
  // Enciphering adds a region with id 2 at the front of the table. Three entries and the end word
  // move the first region to 140 + 3 * 12 + 4 = 180.
  EXPECT_EQ(Word(ciphered, 140), 2u);
  EXPECT_EQ(Word(ciphered, 144), 180u);
  // Two tables of 211 and 401 words, each preceded by its length: 8 + 4 * 612 = 2456 bytes.
  EXPECT_EQ(Word(ciphered, 148), 8u + 4u * (211 + 401));
  EXPECT_EQ(Word(ciphered, 180), 211u);
  // The first table's words start at 184, after its length, so the second length is at 184 + 844 =
  // 1028.
  EXPECT_EQ(Word(ciphered, 184 + 4 * 211), 401u);
  EXPECT_EQ(Word(ciphered, 156), 180u + 8 + 4 * (211 + 401));
  // The end word follows the three entries: 140 + 36 = 176.
  EXPECT_EQ(Word(ciphered, 176), 0xFFFFu);
}

TEST(TrieBuilder, DefaultNoticeCarriesTheYear) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"a", 1);
  // A null notice makes the builder write its default one.
  const std::string bytes = qdtest::read_file(Build(dir, source, false, nullptr));
  const std::time_t now = std::time(nullptr);
  // tm_year counts from 1900, hence the addition below.
  std::tm utc{};
  gmtime_r(&now, &utc);
  const std::string notice = bytes.substr(20, 120);
  EXPECT_NE(notice.find(std::to_string(utc.tm_year + 1900)), std::string::npos) << notice;
  EXPECT_EQ(notice.back(), ' ');
}

// The kind word of the level under the first letter of a one-letter root.
TEST(TrieBuilder, LevelEncodings) {
  qdtest::TempDir dir;
  struct Case {
    const char* name;
    std::vector<char16_t> second_letters;
    uint32_t kind;
  } cases[] = {
      {"25 spread letters", {}, 1},
      {"26 letters 10 apart", {}, 2},
      {"26 consecutive letters", {}, 0},
  };
  // 25 letters and 26 letters with the same spacing sit on either side of the switch from kind 1
  // to kind 2. The third case has 26 letters without gaps, where a direct table takes 224 bytes
  // and a letter list would take 324.
  for (int i = 0; i < 25; ++i) cases[0].second_letters.push_back(u'a' + 10 * i);
  for (int i = 0; i < 26; ++i) cases[1].second_letters.push_back(u'a' + 10 * i);
  for (int i = 0; i < 26; ++i) cases[2].second_letters.push_back(u'a' + i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListSource source;
    // The letter itself is the data word, so a lookup that lands on a neighbouring letter is
    // noticed below.
    for (char16_t l : c.second_letters) source.Add(std::u16string(u"x") + l, l);
    const std::string bytes = qdtest::read_file(Build(dir, source, false));
    const uint32_t index = Word(bytes, 144);
    // Root: direct over 'x' only: kind, size, first, last, {data, next}.
    ASSERT_EQ(Word(bytes, index), 0u);
    // Four header words and one pair of 8 bytes: 16 + 8 = 24.
    EXPECT_EQ(Word(bytes, index + 4), 24u);
    EXPECT_EQ(Word(bytes, index + 8), uint32_t{u'x'});
    EXPECT_EQ(Word(bytes, index + 16), 0xFFFFFFFFu); // no word "x"
    // Offsets to the next level count from the start of the index, not from the level that holds
    // them.
    const uint32_t child = Word(bytes, index + 20);
    EXPECT_EQ(child, 24u); // children follow their parent
    EXPECT_EQ(Word(bytes, index + child), c.kind);
    const unsigned n = static_cast<unsigned>(c.second_letters.size());
    const unsigned span = c.second_letters.back() - c.second_letters.front();
    // A direct level has 16 bytes of header and a pair for each letter from first to last, gaps
    // included, so span 25 gives 25 * 8 + 24 = 224. The other kinds have 12 bytes of header and 12
    // per stored letter: 312 for 25 letters, 324 for 26.
    EXPECT_EQ(Word(bytes, index + child + 4), c.kind == 0 ? span * 8 + 24 : n * 12 + 12);
    int result = 0;
    std::unique_ptr<QD_TrieDictionary> d(
        QD_TrieDictionary::Create(dir.file("p.dic").c_str(), result));
    ASSERT_TRUE(d);
    for (char16_t l : c.second_letters) {
      std::u16string w = std::u16string(u"x") + l;
      QD_Dictionary::WordInfo info;
      unsigned count = 1;
      ASSERT_TRUE(d->FindExact(trietest::Units(w), 2, nullptr, &info, count, nullptr));
      EXPECT_EQ(trietest::DataWord(info), uint32_t{l});
    }
  }
}

TEST(TrieBuilder, FirstLevelSpansItsLettersWithEmptyPairs) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"ab", 1);
  source.Add(u"c", 2);
  const std::string bytes = qdtest::read_file(Build(dir, source, false));
  const uint32_t index = Word(bytes, 144);
  EXPECT_EQ(Word(bytes, index + 8), uint32_t{u'a'});
  EXPECT_EQ(Word(bytes, index + 12), uint32_t{u'c'});
  // From 'a' to 'c' the span is 2, which makes three pairs: 16 + 3 * 8 = 40.
  EXPECT_EQ(Word(bytes, index + 4), 2u * 8 + 24);
  // Pairs start at 16 with 'a', so the one for 'b' is at 24. Both its words are all ones, for no
  // data and no next level.
  EXPECT_EQ(Word(bytes, index + 24), 0xFFFFFFFFu); // 'b'
  EXPECT_EQ(Word(bytes, index + 28), 0xFFFFFFFFu);
}

TEST(TrieBuilder, RepeatedWordsShareOneRecord) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"word", 1);
  source.Add(u"other", 16);
  // Comes after another word, so the repeat has to be found without being adjacent to the first
  // one.
  source.Add(u"word", 4);
  const std::string bytes = qdtest::read_file(Build(dir, source, false));
  EXPECT_EQ(Word(bytes, 160), 8u); // two records
  int result = 0;
  std::unique_ptr<QD_TrieDictionary> d(
      QD_TrieDictionary::Create(dir.file("p.dic").c_str(), result));
  ASSERT_TRUE(d);
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  std::u16string w = u"word";
  ASSERT_TRUE(d->FindExact(trietest::Units(w), 4, nullptr, &info, count, nullptr));
  // 1 | 4 = 5, the data words of both appearances.
  EXPECT_EQ(trietest::DataWord(info), 5u);
}

TEST(TrieBuilder, EmptyBuildOpensAndFindsNothing) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"", 1); // an empty lemma stores nothing
  int result = 0;
  std::unique_ptr<QD_TrieDictionary> d(
      QD_TrieDictionary::Create(Build(dir, source, true).c_str(), result));
  // A dictionary without words is still a valid file, here with the cipher tables as well.
  ASSERT_EQ(result, 1);
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  std::u16string w = u"a";
  EXPECT_FALSE(d->FindLongest(trietest::Units(w), 1, nullptr, &info, count, nullptr));
}

TEST(TrieBuilder, OutputThatCannotBeWrittenThrows) {
  qdtest::TempDir dir;
  // A missing parent directory, a directory in place of a file, and a device that opens but has no
  // room.
  const std::string paths[] = {dir.file("no/such/dir.dic"), dir.path(), "/dev/full"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    if (path == "/dev/full" && access(path.c_str(), W_OK) != 0) continue; // writes fail there
    ListSource source;
    source.Add(u"abc", 1);
    QD_TrieDictionaryBuilder builder(QD_TrieDictionaryBuilder::kKeepByteOrder, 1024, false, nullptr,
                                     nullptr);
    QD_LexicalDataSource* sources[] = {&source, nullptr};
    EXPECT_THROW(builder.BuildDictionary(sources, path.c_str()), QD_FileSystemException);
  }
}

TEST(TrieBuilder, OtherByteOrderIsRefusedByTheReader) {
  qdtest::TempDir dir;
  ListSource source;
  source.Add(u"abc", 1);
  const std::string path = dir.file("be.dic");
  {
    // The byte order chosen here outlives the builder, which is why another one is constructed
    // after this block.
    QD_TrieDictionaryBuilder builder(QD_TrieDictionaryBuilder::kBigEndian, 1024, false, nullptr,
                                     nullptr);
    QD_LexicalDataSource* sources[] = {&source, nullptr};
    builder.BuildDictionary(sources, path.c_str());
  }
  // Back to the machine's order for whatever runs next in this process.
  QD_TrieDictionaryBuilder reset(QD_TrieDictionaryBuilder::kLittleEndian, 4, false, nullptr,
                                 nullptr);
  const std::string bytes = qdtest::read_file(path);
  // The mark 0x0000FEFF is stored as 00 00 FE FF, which a little-endian read turns into
  // 0xFFFE0000.
  EXPECT_EQ(Word(bytes, 4), 0xFFFE0000u);
  EXPECT_EQ(Word(bytes, 144), 0xA8000000u); // 168
  int result = 0;
  // Create reports the refusal as null and -1 instead of letting an exception out.
  EXPECT_EQ(QD_TrieDictionary::Create(path.c_str(), result), nullptr);
  EXPECT_EQ(result, -1);
}

} // namespace
