// The trie dictionary reader over files of all three layouts written by the
// test-only writer: lookups against a brute-force oracle, header and table
// of contents checks, and corrupt or truncated files.
#include "qd_trie_dictionary.h"
#include "temp_dir.h"
#include "trie/x_qd_trie_implementation.h"
#include "trie/trie_oracle.h"
#include "trie_writer.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

using qdtest::TrieWord;
using qdtest::TrieWriterOptions;
using trietest::Oracle;

std::unique_ptr<QD_TrieDictionary> Open(const std::string& path) {
  int result = 0;
  std::unique_ptr<QD_TrieDictionary> d(QD_TrieDictionary::Create(path.c_str(), result));
  EXPECT_EQ(result, d ? 1 : -1);
  return d;
}

struct Layout {
  const char* name;
  TrieWriterOptions options;
};

std::vector<Layout> Layouts() {
  std::vector<Layout> v;
  for (char version : {'2', '3', '4'}) {
    TrieWriterOptions o;
    o.version = version;
    v.push_back({version == '2' ? "v2 mixed" : version == '3' ? "v3 mixed" : "v4 mixed", o});
  }
  TrieWriterOptions o;
  o.cipher_length1 = 7;
  o.cipher_length2 = 11;
  v.push_back({"v4 mixed enciphered", o});
  o.kinds = {1};
  v.push_back({"v4 linear enciphered", o});
  o.kinds = {2};
  v.push_back({"v4 sorted enciphered", o});
  o.kinds = {0};
  o.version = '3';
  v.push_back({"v3 direct enciphered", o});
  return v;
}

TEST(TrieReader, AnswersLikeTheOracleInEveryLayout) {
  qdtest::TempDir dir;
  const auto words = trietest::RandomWords(7, 400, 6);
  Oracle oracle;
  std::vector<TrieWord> entries;
  for (size_t i = 0; i < words.size(); ++i) {
    entries.push_back({words[i], static_cast<uint32_t>(i * 3 + 1)});
    oracle.Add(words[i], static_cast<uint32_t>(i * 3 + 1));
  }
  QD_LookupOptions filter;
  const unsigned short dash[] = {u'-', u'\u00b7'};
  filter.AddFilterChars(dash, 2);

  std::mt19937 rng(3);
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    auto d = Open(dir.write("t.dic", qdtest::WriteTrieFile(entries, layout.options)));
    ASSERT_TRUE(d);
    for (const auto& [word, data] : oracle.words()) {
      trietest::ExpectLikeOracle(*d, oracle, word, nullptr, u"");
      (void)data;
    }
    // Random texts: words with tails, random strings, filtered units inside.
    for (int i = 0; i < 300; ++i) {
      std::u16string text = words[rng() % words.size()];
      text += trietest::RandomWords(rng(), 1, 4)[0];
      trietest::ExpectLikeOracle(*d, oracle, text, nullptr, u"");
      text.insert(rng() % (text.size() + 1), 1, i % 2 ? u'-' : u'\u00b7');
      trietest::ExpectLikeOracle(*d, oracle, text, &filter, u"-\u00b7");
      trietest::ExpectLikeOracle(*d, oracle, text, nullptr, u"");
    }
  }
}

TEST(TrieReader, HeaderFieldsAndEmptyRequests) {
  qdtest::TempDir dir;
  TrieWriterOptions o;
  auto d = Open(dir.write("t.dic", qdtest::WriteTrieFile({{u"ab", 5}}, o)));
  ASSERT_TRUE(d);
  char type[4];
  d->GetType(type);
  EXPECT_EQ(std::string(type, 4), "TEST");
  char notice[120];
  d->GetCopyright(notice);
  EXPECT_EQ(std::string(notice, 9), "test file");
  EXPECT_EQ(notice[119], ' ');
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  EXPECT_FALSE(d->FindExact(trietest::Units(u"ab"), 0, nullptr, &info, count, nullptr));
  EXPECT_FALSE(d->FindExact(trietest::Units(u"a"), 1, nullptr, &info, count, nullptr));
  count = 0;
  EXPECT_FALSE(d->FindAllMatches(trietest::Units(u"ab"), 2, nullptr, &info, count, nullptr));
  EXPECT_TRUE(d->FindExact(trietest::Units(u"ab"), 2, nullptr, &info, count, nullptr));
  EXPECT_EQ(info.format, 0u);

  o.version = '3';
  d = Open(dir.write("t3.dic", qdtest::WriteTrieFile({{u"ab", 5}}, o)));
  ASSERT_TRUE(d);
  d->GetCopyright(notice);
  EXPECT_EQ(std::string(notice, 120), std::string(120, '\0'));
}

TEST(TrieReader, Sniff) {
  qdtest::TempDir dir;
  struct Case {
    std::string bytes;
    bool expected;
  } cases[] = {
      {"TrE4" + std::string(13, 'x'), true},  {"TrE2" + std::string(13, 'x'), true},
      {"TrE4" + std::string(12, 'x'), false}, {"TrE5" + std::string(13, 'x'), false},
      {"TrE1" + std::string(13, 'x'), false}, {"XrE4" + std::string(13, 'x'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QD_TrieDictionary::Sniff(dir.write("s", c.bytes).c_str()), c.expected);
  EXPECT_FALSE(QD_TrieDictionary::Sniff(dir.file("missing").c_str()));
  EXPECT_FALSE(QD_TrieDictionary::Sniff(nullptr));
}

void SetWord(std::string& bytes, size_t at, uint32_t word) { std::memcpy(&bytes[at], &word, 4); }

// Which exception opening throws; "" when it opens.
template <typename E>
bool Throws(const std::string& path) {
  try {
    x_QD_TrieImplementation trie(path.c_str(), false, nullptr);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

TEST(TrieReader, RefusesBadHeadersAndTables) {
  qdtest::TempDir dir;
  qdtest::TrieLayout l;
  const std::string good = qdtest::WriteTrieFile({{u"ab", 1}, {u"b", 2}}, {}, &l);
  using D = QD_TrieDictionary;
  auto path = [&](std::string bytes) { return dir.write("bad.dic", bytes); };

  EXPECT_TRUE(Throws<D::BadHeaderSizeException>(path(good.substr(0, 15))));
  EXPECT_TRUE(Throws<D::BadHeaderSizeException>(path(good.substr(0, 100)))); // notice cut
  std::string b = good;
  b[3] = '1';
  EXPECT_TRUE(Throws<D::BadHeaderMagickException>(path(b)));
  b[3] = '\x80';
  EXPECT_TRUE(Throws<D::BadHeaderMagickException>(path(b)));
  b = good;
  b[1] = 'R';
  EXPECT_TRUE(Throws<D::BadHeaderMagickException>(path(b)));
  b = good;
  SetWord(b, 4, 0xFFFE0000); // the mark as the other byte order reads it
  EXPECT_TRUE(Throws<D::BadUniBOMException>(path(b)));
  b = good;
  SetWord(b, l.toc + 8, 0); // index region of size 0
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  b = good;
  SetWord(b, l.toc + 16, l.index); // data region on top of the index
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  b = good;
  SetWord(b, l.toc, 3); // region id above 2
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  b = good;
  SetWord(b, l.toc + 20, static_cast<uint32_t>(good.size())); // data region past the end
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  b = good;
  SetWord(b, l.toc + 24, 0x12345678); // no end word before the file ends
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  EXPECT_TRUE(Throws<QD_FileNotFoundException>(dir.file("missing")));

  // A fourth magic byte from '5' up reads with the version 3 layout: the
  // notice of a version 4 file is then taken for the table of contents.
  b = good;
  b[3] = '5';
  EXPECT_TRUE(Throws<D::InvalidTOCException>(path(b)));
  TrieWriterOptions v3;
  v3.version = '3';
  b = qdtest::WriteTrieFile({{u"ab", 1}}, v3);
  b[3] = '5';
  auto d = Open(path(b));
  ASSERT_TRUE(d);
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  EXPECT_TRUE(d->FindExact(trietest::Units(u"ab"), 2, nullptr, &info, count, nullptr));
  int result = 0;
  EXPECT_EQ(QD_TrieDictionary::Create(dir.file("missing").c_str(), result), nullptr);
  EXPECT_EQ(result, -1);
}

// A version check of a subclass refuses the file.
class PickyTrie : public QD_TrieDictionary {
 public:
  explicit PickyTrie(const char* path) : QD_TrieDictionary(path, 9, false) {}
};

TEST(TrieReader, OwnerValidatesTheType) {
  qdtest::TempDir dir;
  const std::string path = dir.write("t.dic", qdtest::WriteTrieFile({{u"a", 1}}, {}));
  // The version check runs while the base is constructed, so ask the
  // implementation directly with an owner that refuses.
  struct Owner : QD_TrieDictionary {
    explicit Owner(const char* p) : QD_TrieDictionary(p, 0, false) {}
    bool ValidateVersion(unsigned) const override { return false; }
  };
  Owner owner(path.c_str());
  EXPECT_THROW(x_QD_TrieImplementation(path.c_str(), false, &owner),
               QD_TrieDictionary::BadHeaderFlagsException);
  PickyTrie picky(path.c_str());
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  EXPECT_TRUE(picky.FindExact(trietest::Units(u"a"), 1, nullptr, &info, count, nullptr));
  EXPECT_EQ(info.format, 9u);
}

// Holds the one image under test at a time in a memory-backed file, since
// thousands of images go through it (falls back to a file on disk).
class ScratchFile {
 public:
  ScratchFile() : fd_(memfd_create("trie-image", 0)) {}
  ~ScratchFile() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Write(const std::string& bytes) {
    if (fd_ < 0) return dir_.write("c.dic", bytes);
    if (ftruncate(fd_, 0) != 0 ||
        pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
      ADD_FAILURE() << "cannot write the scratch file";
    return "/proc/self/fd/" + std::to_string(fd_);
  }

 private:
  qdtest::TempDir dir_;
  int fd_;
};

// Every prefix of a file and every word of it set to a few bad values:
// each either fails to open or answers lookups with results inside the file.
TEST(TrieReader, CorruptAndTruncatedFilesNeverReadOutside) {
  ScratchFile scratch;
  // Letters a to z and two accented ones keep the file small.
  const auto words = trietest::RandomWords(11, 40, 5, 28);
  std::vector<TrieWord> entries;
  for (size_t i = 0; i < words.size(); ++i) entries.push_back({words[i], static_cast<uint32_t>(i)});
  TrieWriterOptions o;
  o.cipher_length1 = 3;
  o.cipher_length2 = 5;
  const std::string good = qdtest::WriteTrieFile(entries, o);
  std::vector<std::string> images;
  for (size_t n = 0; n < good.size(); n += 7) images.push_back(good.substr(0, n));
  const uint32_t bad[] = {0, 1, 2, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFF0};
  for (size_t at = 0; at + 4 <= good.size(); at += 4)
    for (uint32_t v : bad) {
      std::string b = good;
      SetWord(b, at, v);
      images.push_back(b);
    }
  int opened = 0;
  for (const std::string& image : images) {
    auto d = Open(scratch.Write(image));
    if (!d) continue;
    ++opened;
    for (const auto& w : words) {
      QD_Dictionary::WordInfo info[8];
      unsigned count = 8;
      std::u16string text = w + u"xyz";
      const unsigned short* units = trietest::Units(text);
      const unsigned n = static_cast<unsigned>(text.size());
      d->FindAllMatches(units, n, nullptr, info, count, nullptr);
      ASSERT_LE(count, 8u);
      for (unsigned i = 0; i < count; ++i) {
        ASSERT_LE(info[i].length, n);
        (void)trietest::DataWord(info[i]); // the sanitizer checks the read
      }
      count = 1;
      if (d->FindLongest(units, n, nullptr, info, count, nullptr))
        (void)trietest::DataWord(info[0]);
      if (d->FindExact(trietest::Units(w), static_cast<unsigned>(w.size()), nullptr, info, count,
                       nullptr))
        (void)trietest::DataWord(info[0]);
    }
  }
  EXPECT_GT(opened, 0);
}

// Crafted files whose walk would cost text length x level size: a level
// whose entry leads back to the level itself, and a level claiming more
// letters than there are units. The loop is not followed (each level is
// visited at most once per lookup) and the oversized first level is
// refused when the file is opened.
TEST(TrieReader, LoopsAndOversizedLevelsAreRefused) {
  ScratchFile scratch;
  std::vector<TrieWord> entries;
  for (uint32_t i = 0; i < 60000; ++i)
    entries.push_back({std::u16string(1, char16_t(0x100 + i)), i});
  TrieWriterOptions o;
  o.kinds = {1}; // one linear level of 60,000 letters
  qdtest::TrieLayout l;
  const std::string good = qdtest::WriteTrieFile(entries, o, &l);
  const char16_t last = char16_t(0x100 + 59999);

  std::string loop = good; // the last letter's next level is the level itself
  SetWord(loop, l.index + 12 + 12 * 59999 + 8, 0);
  auto d = Open(scratch.Write(loop));
  ASSERT_TRUE(d);
  const std::u16string text(5000, last);
  QD_Dictionary::WordInfo info[8];
  unsigned count = 8;
  EXPECT_TRUE(d->FindAllMatches(trietest::Units(text), 5000, nullptr, info, count, nullptr));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(info[0].length, 1u);
  EXPECT_EQ(trietest::DataWord(info[0]), 59999u);
  count = 1;
  EXPECT_TRUE(d->FindLongest(trietest::Units(text), 5000, nullptr, info, count, nullptr));
  EXPECT_EQ(info[0].length, 1u);
  count = 1;
  EXPECT_FALSE(d->FindExact(trietest::Units(text), 2, nullptr, info, count, nullptr));

  std::string oversized = good; // 70,000 letters claimed, and room for them
  SetWord(oversized, l.index + 4, 70000 * 12 + 12);
  SetWord(oversized, l.index + 8, 70000);
  EXPECT_FALSE(Open(scratch.Write(oversized)));
}

} // namespace
