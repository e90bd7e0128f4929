// Choosing the kind of Chinese dictionary from its path, the text lexicon's
// hits, and Rook7 lexicons whose records do not fit their image.
#include "analysis/chinese/algorithmic_pdict.h"
#include "qd_chinese_dictionary.h"
#include "rook7_writer.h"
#include "support/zh_fixtures.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace {

using WordInfo = QD_Dictionary::WordInfo;
using qdtest::ZhSense;
using qdtest::ZhWord;

// The pointer borrows the string's storage and carries no length, so callers pass the length
// separately. A temporary string lasts only until the end of the full expression that holds the
// call.
const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

// Copies unit by unit up to the terminating zero, since the constant consists of unsigned short
// and not char16_t.
std::u16string SystemCopyright() {
  std::u16string t;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) t.push_back(*p);
  return t;
}

// Takes ownership of the result. rc is cleared first, so a later 1 or -1 was written by this very
// call and is not left over from an earlier one.
std::unique_ptr<QD_Dictionary> Create(const std::string& path, int& rc) {
  rc = 0;
  return std::unique_ptr<QD_Dictionary>(QD_ChineseDictionary::Create(path.c_str(), false, rc));
}

// The working directory holds a file named like the pseudo-dictionary's
// path for the test's duration.
struct InDirectory {
  // The working directory belongs to the whole process, so the destructor has to put it back or
  // later tests would resolve relative paths elsewhere. If the old directory can't be read, "/"
  // stands in for it.
  explicit InDirectory(const std::string& dir) {
    char buffer[4096];
    old = getcwd(buffer, sizeof buffer) ? buffer : "/";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InDirectory() { EXPECT_EQ(chdir(old.c_str()), 0); }
  std::string old;
};

TEST(ChineseDictionary, CreateChoosesTheKindFromThePath) {
  qdtest::TempDir dir;
  // A Rook7 image, with and without the system copyright.
  const std::vector<ZhWord> words = {{u"中国", {{0x1000, 0, 1, {}}}},
                                     {u"中国人", {{0x1, 0, 2, {2, 1}}, {0x800, 1, 4, {}}}}};
  const std::string system = dir.write("sys.bin", qdtest::BuildZhLexicon(words, SystemCopyright()));
  const std::string user = dir.write("user.bin", qdtest::BuildZhLexicon(words, u"someone else"));
  const std::string plain = dir.write("plain.bin", qdtest::BuildZhLexicon(words, u""));
  const std::string lexicon = dir.write("user.txt", "% a comment\n北京大学\tn\n清华\nabc def\n");
  // This file exists under the pseudo path so that opening it would yield garbage. The cast below
  // shows that the name alone decides, even when such a file is there.
  dir.write("-::NUMERIC::-", "garbage that is neither a lexicon nor an image\n");

  int rc = 0;
  {
    // The pseudo path is relative, so the file is only in reach from inside this directory. The
    // block ends the visit before the other kinds are tried.
    InDirectory here(dir.path());
    auto numeric = Create("-::NUMERIC::-", rc);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(dynamic_cast<qd::wsm::internal::x_AlgorithmicPDict*>(numeric.get()), nullptr);
  }
  struct {
    std::string path;
    bool user;
  } r7[] = {{system, false}, {user, true}, {plain, true}};
  for (const auto& c : r7) {
    auto d = Create(c.path, rc);
    EXPECT_EQ(rc, 1);
    auto* zh = dynamic_cast<QD_ZhR7Dictionary*>(d.get());
    ASSERT_NE(zh, nullptr) << c.path;
    EXPECT_EQ(zh->IsUserDictionary(), c.user) << c.path;
    EXPECT_EQ(zh->CheckQuendalCopyright(), !c.user);
    EXPECT_EQ(zh->GetCurErrorState(), 1);
    WordInfo hits[4];
    // count goes in as the room in hits and comes back as the number of hits. Here 4 goes in and 2
    // comes back: 中国 with length 2, then 中国人 with length 3, the shorter first.
    unsigned count = 4;
    const std::u16string text = u"中国人民";
    ASSERT_TRUE(d->FindAllMatches(U(text), 4, nullptr, hits, count, nullptr));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(hits[0].length, 2u);
    EXPECT_EQ(hits[1].length, 3u);
    // words[1] is 中国人, the longer match, so its record is expected at hits[1].
    const std::vector<uint32_t> expected = qdtest::ZhValueRecord(words[1].senses);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), QD_ChineseWordInfo::Record(hits[1])));
    for (unsigned i = 0; i < count; ++i) {
      EXPECT_EQ(hits[i].format, 2u);
      EXPECT_EQ(QD_ChineseWordInfo::IsUserDictionary(hits[i]), c.user);
      EXPECT_FALSE(QD_ChineseWordInfo::IsAtomic(hits[i]));
    }
  }
  EXPECT_TRUE(QD_ZhR7Dictionary(system.c_str(), false).ValidateVersion(0x50502));
  EXPECT_FALSE(QD_ZhR7Dictionary(system.c_str(), false).ValidateVersion(0x50503));

  // A text lexicon: hits carry the unknown record and the user flag.
  auto text = Create(lexicon, rc);
  EXPECT_EQ(rc, 1);
  ASSERT_NE(dynamic_cast<QD_ZhKeywordDictionary*>(text.get()), nullptr);
  // The lexicon holds this word without the space. The query has five units, and the hit's length
  // counts the skipped one because it measures the text, not the entry.
  const std::u16string query = u"北京 大学";
  WordInfo hit;
  unsigned count = 1;
  ASSERT_TRUE(text->FindLongest(U(query), 5, nullptr, &hit, count, nullptr));
  EXPECT_EQ(hit.length, 5u); // the space is skipped
  // The entry has a second column, "n", yet its hit still carries the shared unknown record.
  EXPECT_EQ(hit.value, g_UnknownWordInfo);
  EXPECT_EQ(hit.format, 2u);
  EXPECT_TRUE(QD_ChineseWordInfo::IsUserDictionary(hit));
  EXPECT_FALSE(QD_ChineseWordInfo::IsAtomic(hit));
  // The previous call has overwritten count, so the room must be set again before each lookup.
  count = 1;
  EXPECT_TRUE(text->FindExact(U(std::u16string(u"清华")), 2, nullptr, &hit, count, nullptr));

  // Neither kind.
  auto missing = Create(dir.file("missing.bin"), rc);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(missing, nullptr);
  // Called directly rather than through the helper, which would call c_str() on a string. The
  // result is null, so there is nothing to release.
  EXPECT_EQ(QD_ChineseDictionary::Create(nullptr, false, rc), nullptr);
  EXPECT_EQ(rc, -1);
}

// The engine counts separators it skipped; a hit never ends on one.
TEST(ChineseDictionary, HitsDoNotEndOnASkippedSeparator) {
  qdtest::TempDir dir;
  const std::vector<ZhWord> words = {{u"中国", {{1, 0, 1, {}}}}};
  const std::string path = dir.write("a.bin", qdtest::BuildZhLexicon(words, u""));
  QD_ZhR7Dictionary zh(path.c_str(), false);
  QD_Rook7Dictionary* raw = nullptr;
  // The bare engine opens the same image as the wrapper, so any difference in length comes from
  // the wrapper.
  ASSERT_EQ(QD_Rook7Dictionary::Create(path.c_str(), 40, 4, raw, "main"), 1);
  QD_LookupOptions filter;
  unsigned n = 0;
  const unsigned short* separators = QD_KeywordDictionary::GetDefaultSeparators(&n);
  // The engine is given its separators through this filter, whereas zh gets a null filter below
  // and still skips them.
  filter.AddFilterChars(separators, n);
  // In "中 国 " the engine reports 4 units. Walking back over the final space gives 3, which is what
  // the wrapper must report; the space inside the word still counts.
  for (const std::u16string text : {u"中 国 ", u"中国\u3000\u3000人", u"中国\t"}) {
    WordInfo engine, ours;
    unsigned c1 = 1, c2 = 1;
    ASSERT_TRUE(raw->FindLongest(U(text), static_cast<unsigned>(text.size()), nullptr, &engine, c1,
                                 &filter));
    ASSERT_TRUE(
        zh.FindLongest(U(text), static_cast<unsigned>(text.size()), nullptr, &ours, c2, nullptr));
    EXPECT_GT(engine.length, ours.length); // the engine counted the separators after 国
    unsigned expected = engine.length;
    while (expected > 0 && filter.Exists(text[expected - 1])) --expected;
    EXPECT_EQ(ours.length, expected);
    // Checked on the text itself, so the result does not rest on the filter alone.
    EXPECT_NE(text[ours.length - 1], u' ');
    EXPECT_EQ(text[ours.length - 1], u'国');
  }
  // Create handed out a raw pointer that no smart pointer owns, so it is released by hand.
  QD_Rook7Dictionary::Destroy(raw);
}

// Records whose counts claim more words than the image holds are no hit;
// the sanitizer build shows that nothing past the image is read.
TEST(ChineseDictionary, RecordsThatLeaveTheImageAreNoHit) {
  struct Case {
    const char* what;
    std::vector<uint32_t> record;
    bool hit;
  };
  // A record is a sense count, then for each sense three words, a component count and the
  // components. So {2, 1, 0, 1, 2, 1, 1, 2, 0, 4, 0} is a first sense with the two components 1
  // and 1, and a second sense with none. The two huge counts catch a bounds check that multiplies
  // in 32 bits, where 0xFFFFFFFF * 4 wraps.
  const Case cases[] = {
      {"one sense", {1, 1, 0, 1, 0}, true},
      {"two senses with components", {2, 1, 0, 1, 2, 1, 1, 2, 0, 4, 0}, true},
      {"no sense", {0}, false},
      {"senses beyond the image", {5, 1, 0, 1, 0}, false},
      {"huge sense count", {0xFFFFFFFF, 1, 0, 1, 0}, false},
      {"components beyond the image", {1, 1, 0, 1, 9, 1}, false},
      {"huge component count", {1, 1, 0, 1, 0xFFFFFFFF}, false},
      {"sense header cut", {1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is moved to the very end of the image (its offset patched),
    // so "beyond" means past the end of the mapping.
    qdtest::Rook7Writer::Options options;
    // With indirect values the entry's slot holds an offset to its record, which is what lets the
    // record be moved by patching four bytes.
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 4;
    qdtest::Rook7Writer writer(options);
    std::string bytes(c.record.size() * 4, '\0');
    std::memcpy(bytes.data(), c.record.data(), bytes.size());
    writer.AddEntryPoint("main", {{u"词", bytes}});
    std::string image = writer.Build();
    const auto& layout = writer.layout();
    const uint32_t slot = layout.value_area + 4 * layout.entry_points[0].entry_indexes[0];
    while (image.size() % 8) image.push_back('\0');
    // Taken after the padding, so the record starts on a multiple of 8. An image of 100 bytes
    // grows to 104, and a record of five words then fills bytes 104 to 123.
    const auto offset = static_cast<uint32_t>(image.size());
    image += bytes;
    std::memcpy(&image[slot], &offset, 4);
    // Must follow the append: the header's length has to cover the moved record, so that a refusal
    // is due to the record's own counts.
    const auto size = static_cast<uint32_t>(image.size());
    std::memcpy(&image[32], &size, 4); // the header's image length
    qdtest::TempDir dir;
    const std::string path = dir.write("c.bin", image);
    QD_ZhR7Dictionary zh(path.c_str(), false);
    // The image itself opens without an error; a bad record only shows when a lookup reaches it.
    ASSERT_EQ(zh.GetCurErrorState(), 1);
    const std::u16string text = u"词";
    WordInfo hit;
    // All three lookups must judge the record alike, each with its room set afresh.
    for (int kind = 0; kind < 3; ++kind) {
      unsigned count = 1;
      const bool found = kind == 0   ? zh.FindExact(U(text), 1, nullptr, &hit, count, nullptr)
                         : kind == 1 ? zh.FindLongest(U(text), 1, nullptr, &hit, count, nullptr)
                                     : zh.FindAllMatches(U(text), 1, nullptr, &hit, count, nullptr);
      EXPECT_EQ(found, c.hit) << kind;
    }
  }
}

TEST(ChineseDictionary, TruncatedImagesOpenAsNothingOrFindNothing) {
  const std::vector<ZhWord> words = {{u"中国", {{0x1000, 0, 1, {}}}},
                                     {u"中国人", {{0x1, 0, 2, {2, 1}}}},
                                     {u"人民", {{0x1, 0, 2, {}}}}};
  const std::string image = qdtest::BuildZhLexicon(words, u"");
  qdtest::TempDir dir;
  // The cuts run from an empty file up to just short of the full image. Each round rewrites the
  // same file, after the dictionary of the round before has been released.
  for (size_t cut = 0; cut < image.size(); cut += 4) {
    const std::string path = dir.write("t.bin", image.substr(0, cut));
    int rc = 0;
    std::unique_ptr<QD_Dictionary> d(QD_ChineseDictionary::Create(path.c_str(), false, rc));
    // A cut image is no Rook7 image; read as a text lexicon it is harmless.
    if (!d) continue;
    const std::u16string text = u"中国人民";
    WordInfo hits[4];
    unsigned count = 4;
    // Finding nothing is fine, and so is finding something, as long as no hit runs past the four
    // units of the text.
    if (d->FindAllMatches(U(text), 4, nullptr, hits, count, nullptr)) {
      for (unsigned i = 0; i < count; ++i) EXPECT_LE(hits[i].length, 4u);
    }
  }
}

} // namespace
