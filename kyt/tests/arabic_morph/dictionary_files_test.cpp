// The eight files of an Arabic dictionary directory: the main dictionaries,
// the compatibility table and the extra-information files, as written by
// the test writer and as damaged on purpose.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "arabic_morph_fixtures.h"
#include "qd_error_string.h"

namespace {

using namespace arabic_morph_test;
using arab_dictionary::CompatTable;
using arab_dictionary::Dictionary;
using arab_dictionary::DictionaryEntry;
using arab_dictionary::ExtinfoDict;
using qdtest::ArabicExtra;
using qdtest::ArabicKind;

// Two prefixes, two stems and a suffix with every kind of extra string.
qdtest::ArabicLexicon SmallLexicon() {
  qdtest::ArabicLexicon lex;
  // The empty prefix and suffix are real entries with a category of their own; they let a bare
  // stem be analysed as three parts. They have no segments and no strings.
  lex.Add(ArabicKind::kPrefix, u"", {{10, {}}});
  lex.Add(ArabicKind::kPrefix, u"\u0648", {{11, {{1, 0x0603}}, u"\u0648\u064E", u"and"}});
  lex.Add(
      ArabicKind::kStem, u"\u0643\u062A\u0628",
      {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"},
       {21, {{3, 0x062C}}, u"\u0643\u064E\u062A\u064E\u0628\u064E", u"write", u"katab", u"ktb"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30, {}}});
  lex.Add(ArabicKind::kSuffix, u"\u0647\u0627",
          {{31, {{2, 0x0696}}, u"\u0647\u064E\u0627", u"her"}});
  // Only the chain 10, 20, 30 is allowed, with 1 for prefix and stem, 2 for stem and suffix, and 4
  // for prefix and suffix. Categories 11, 21 and 31 have no cell.
  lex.Allow(10, 20, 1);
  lex.Allow(20, 30, 2);
  lex.Allow(10, 30, 4);
  return lex;
}

TEST(ArabicCompatTable, SizesAndMissingFiles) {
  qdtest::TempDir dir;
  const struct {
    // The file is a square of one-byte cells, so its size alone gives the side: 10000 bytes make
    // 100 and 40401 make 201. 9999 and 10001 are not squares. 4004001 is 2001 squared and still
    // refused, while a side of 2000 is accepted. Every refusal leaves the size at 0.
    size_t bytes;
    int code;
    unsigned n;
  } cases[] = {{10000, 1, 100},   {4000000, 1, 2000}, {9999, -52, 0}, {10001, -52, 0},
               {4004001, -52, 0}, {0, -52, 0},        {40401, 1, 201}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string bytes(c.bytes, '\0');
    // The guard keeps the index from wrapping around for the empty file. For 10000 bytes the
    // marked byte is 9999, or 99 * 100 + 99.
    if (c.bytes) bytes[c.bytes - 1] = 2; // the last cell, (N-1, N-1)
    const std::string path = dir.write("table.bin", bytes);
    CompatTable t;
    EXPECT_EQ(t.SetTableFromFile(path.c_str()), c.code);
    EXPECT_EQ(t.GetSize(), c.n);
    if (c.code == 1) {
      EXPECT_TRUE(t.IsOwner());
      EXPECT_EQ(t.Cell(c.n - 1, c.n - 1), 2);
      EXPECT_EQ(t.Cell(0, 0), 0);
      // A category outside the table allows nothing instead of reading past it.
      EXPECT_EQ(t.Cell(c.n, 0), 0);
      EXPECT_EQ(t.Cell(0, c.n), 0);
      EXPECT_EQ(t.Cell(65535, 65535), 0);
    }
  }
  CompatTable t;
  EXPECT_EQ(t.SetTableFromFile(dir.file("missing.bin").c_str()), -102);
  EXPECT_EQ(t.SetTableFromFile(""), -51);
  EXPECT_EQ(t.SetTableFromFile(nullptr), -51);
  // A name of 300 characters is longer than common file systems allow, and the resulting system
  // error shares its code with a missing file.
  EXPECT_EQ(t.SetTableFromFile((dir.path() + "/" + std::string(300, 'x')).c_str()), -102);
  EXPECT_EQ(t.SetTableFromFile(dir.path().c_str()), -52) << "a directory has no square size";
}

TEST(ArabicCompatTable, SystemErrorCodes) {
  // Checked directly: tests that run as root cannot be refused a file.
  const struct {
    // Errors without a code of their own, and even 0, fall back to -100, so the mapping never
    // yields the success code 1.
    int error, code;
  } cases[] = {{ENOENT, -102}, {ENAMETOOLONG, -102}, {ENOMEM, -101}, {EACCES, -103},
               {EFAULT, -51},  {EIO, -100},          {EISDIR, -100}, {0, -100}};
  for (const auto& c : cases) EXPECT_EQ(CompatTable::ResultFromErrno(c.error), c.code) << c.error;
}

TEST(ArabicMainDictionary, TimeStampKeyDecidesTheCookies) {
  qdtest::ArabicWriterOptions plain;
  // Without extra information the dictionaries carry no time stamp, so readers must not expect
  // cookies in their records.
  plain.extinfo = false;
  OpenedDirectory without(SmallLexicon(), plain);
  for (const Dictionary& d : without.main) {
    EXPECT_FALSE(d.has_vocalizations);
    EXPECT_FALSE(d.has_glosses);
    EXPECT_FALSE(d.has_lemmas);
    EXPECT_FALSE(d.has_roots);
    EXPECT_EQ(d.time_stamp, 0u);
  }
  // Extra-information files whose stamps are 0 attach to such dictionaries.
  EXPECT_TRUE(without.AllOpen());

  OpenedDirectory with(SmallLexicon());
  ASSERT_TRUE(with.AllOpen());
  // The writer's default stamps in the order prefix, stem, suffix, which is also the order of the
  // main dictionaries; index 1 below is therefore the stem dictionary.
  const uint32_t stamps[3] = {20240101, 20240102, 20240103};
  for (int i = 0; i < 3; ++i) {
    const Dictionary& d = with.main[i];
    EXPECT_TRUE(d.has_vocalizations && d.has_glosses && d.has_lemmas && d.has_roots);
    EXPECT_EQ(d.time_stamp, stamps[i]);
  }
  const std::u16string stem = u"\u0643\u062A\u0628";
  DictionaryEntry e;
  ASSERT_TRUE(with.main[1].Lookup(P(stem), 3, e));
  ASSERT_EQ(e.count, 2);
  EXPECT_EQ(e.unique_index, with.writer.ValueId(ArabicKind::kStem, stem));
  for (int r = 0; r < 2; ++r) {
    // The writer lists a reading's cookies as vocalization, gloss, lemma, root.
    const auto cookies = with.writer.Cookies(ArabicKind::kStem, stem, r);
    EXPECT_EQ(e.categories[r].vocalization_cookie, cookies[0]);
    EXPECT_EQ(e.categories[r].gloss_cookie, cookies[1]);
    EXPECT_EQ(e.categories[r].lemma_cookie, cookies[2]);
    EXPECT_EQ(e.categories[r].root_cookie, cookies[3]);
    // Shows that the comparisons above did not just match two zeros, since 0 is also what a
    // reading without cookies holds.
    EXPECT_NE(cookies[0], 0u);
  }
  // The same readings without cookies.
  DictionaryEntry p;
  // Categories and segments must read the same in both layouts; only the cookies turn to 0.
  ASSERT_TRUE(without.main[1].Lookup(P(stem), 3, p));
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(p.categories[1].category, 21);
  EXPECT_EQ(p.categories[1].vocalization_cookie, 0u);
  EXPECT_EQ(p.categories[1].segments[0].pos, 0x062C);
  // Not an entry: a prefix of a key, a longer text, nothing.
  EXPECT_FALSE(with.main[1].Lookup(P(stem), 2, e));
  EXPECT_FALSE(with.main[1].Lookup(P(stem + u"x"), 4, e));
  EXPECT_FALSE(with.main[1].Lookup(P(stem), 0, e));
  EXPECT_FALSE(with.main[1].Lookup(nullptr, 3, e));
}

TEST(ArabicMainDictionary, OpeningFailures) {
  qdtest::TempDir dir;
  qdtest::ArabicWriterOptions v1;
  v1.data_version = 1;
  qdtest::ArabicDictionaryWriter old(SmallLexicon(), v1);
  const std::string path = dir.write("old.bin", old.MainDictionary(ArabicKind::kStem));
  Dictionary d;
  // The second argument is the data version the caller requires. After a refusal the object holds
  // no context and no dictionary, and its lookups answer with nothing found.
  EXPECT_EQ(d.Initialize(path.c_str(), 2), -160);
  EXPECT_EQ(d.context(), nullptr);
  EXPECT_EQ(d.handle.dictionary, nullptr);
  DictionaryEntry e;
  EXPECT_FALSE(d.Lookup(P(u"\u0643\u062A\u0628"), 3, e));
  QD_AR_WordInfo records[4];
  EXPECT_EQ(d.GetAllMatchesWordInfos(P(u"\u0643\u062A\u0628"), 3, records, 4), 0);

  Dictionary v1_for_v1;
  // The same file opens when version 1 is asked for, so the refusal above was due to the version
  // and not the contents. Such a file has vocalizations but no lemmas.
  EXPECT_EQ(v1_for_v1.Initialize(path.c_str(), 1), 1);
  EXPECT_TRUE(v1_for_v1.has_vocalizations);
  EXPECT_FALSE(v1_for_v1.has_lemmas);

  Dictionary missing, empty, garbage;
  // Codes are particular to each class: a missing file is -100 here, -102 for the compatibility
  // table and -1 for an extra-information file.
  EXPECT_EQ(missing.Initialize(dir.file("none.bin").c_str(), 2), -100);
  EXPECT_EQ(empty.Initialize("", 2), -51);
  EXPECT_EQ(garbage.Initialize(dir.write("g.bin", std::string(4096, 'g')).c_str(), 2), -100);
}

TEST(ArabicMainDictionary, DamagedImagesFailOrFindNothing) {
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer(SmallLexicon());
  const std::string image = writer.MainDictionary(ArabicKind::kStem);
  const std::u16string stem = u"\u0643\u062A\u0628";
  std::mt19937 random(7);
  // Cut at every length, and flip single bytes at random places.
  std::vector<std::string> damaged;
  // The cuts advance by 7 bytes from 0, so the empty file is among them.
  for (size_t cut = 0; cut < image.size(); cut += 7) damaged.push_back(image.substr(0, cut));
  for (int i = 0; i < 300; ++i) {
    std::string b = image;
    // The mask is between 1 and 255, never 0, so the chosen byte always changes.
    b[random() % b.size()] ^= static_cast<char>(1 + random() % 255);
    damaged.push_back(b);
  }
  for (const std::string& bytes : damaged) {
    const std::string path = dir.write("d.bin", bytes);
    Dictionary d;
    // Refusing a damaged image is a valid outcome. If it opens, its counts must still stay within
    // the reader's limits. The dictionary is destroyed at the end of each pass, before the next
    // one rewrites the same file.
    if (d.Initialize(path.c_str(), 2) != 1) continue;
    DictionaryEntry e;
    if (d.Lookup(P(stem), 3, e)) {
      EXPECT_LE(e.count, DictionaryEntry::kMaxReadings);
    }
    QD_AR_WordInfo records[8];
    const int n = d.GetAllMatchesWordInfos(P(stem), 3, records, 8);
    EXPECT_LE(n, 8);
  }
}

TEST(ArabicMainDictionary, AllMatchesShortestFirst) {
  qdtest::ArabicLexicon lex;
  // Three keys are nested beginnings of the text and the fourth starts with another letter.
  // Lengths 1, 2 and 3 match, while the full four units are no key.
  for (const char16_t* s : {u"\u0628", u"\u0628\u0627", u"\u0628\u0627\u0628", u"\u062A"})
    lex.Add(ArabicKind::kStem, s, {{5, {}}});
  OpenedDirectory o(lex);
  const std::u16string text = u"\u0628\u0627\u0628\u0627";
  QD_AR_WordInfo records[8];
  ASSERT_EQ(o.main[1].GetAllMatchesWordInfos(P(text), 4, records, 8), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].length, i + 1);
    EXPECT_EQ(records[i].value_key, o.writer.ValueId(ArabicKind::kStem, text.substr(0, i + 1)));
    EXPECT_NE(records[i].value, nullptr);
  }
  // A full record array ends the search early: the result is the number written, 2, not the number
  // of matches.
  EXPECT_EQ(o.main[1].GetAllMatchesWordInfos(P(text), 4, records, 2), 2);
}

TEST(ArabicExtinfoDict, NamesCookiesAndCapacity) {
  qdtest::TempDir dir;
  qdtest::ArabicLexicon lex = SmallLexicon();
  // These two lengths straddle the limit for a buffer of 128 units. The string of 127 is refused
  // although it would fit with its NUL, while 126 is accepted, so a caller must allow two units
  // more than the text.
  lex.Add(ArabicKind::kStem, u"\u0644", {{22, {}, std::u16string(127, u'\u0644')}});
  lex.Add(ArabicKind::kStem, u"\u0645", {{22, {}, std::u16string(126, u'\u0645')}});
  qdtest::ArabicDictionaryWriter writer(lex);
  const std::string lemmas = dir.write("l.bin", writer.ExtinfoFile(ArabicExtra::kLemmas));
  ExtinfoDict d;
  // The name stored in the file must equal the one asked for. A failed attempt leaves no tables
  // behind, and the same object can be initialized again.
  EXPECT_EQ(d.Initialize(lemmas.c_str(), "Roots"), -52);
  EXPECT_EQ(d.GetTableCount(), 0);
  EXPECT_EQ(d.Initialize(lemmas.c_str(), "Lemmas"), 1);
  EXPECT_EQ(d.Initialize(dir.file("none").c_str(), "Lemmas"), -1);

  const std::string voc = dir.write("v.bin", writer.ExtinfoFile(ArabicExtra::kVocalizations));
  ASSERT_EQ(d.Initialize(voc.c_str(), "Vocalizations"), 1);
  EXPECT_EQ(d.GetTimeStamp(1), 20240102u);
  uint16_t buffer[128];
  // The top two bits of a cookie select the table and the low 24 bits give the offset. An offset
  // of 0 means there is no string and answers -156, whatever bits 24 to 29 hold. This is decided
  // before the table is looked up, since even table 3, which the file lacks, gives -156.
  for (uint32_t table : {0u, 1u, 2u, 3u}) {
    for (uint32_t middle : {0u, 0x3F000000u}) {
      EXPECT_EQ(d.CookieRedeemer((table << 30) | middle, buffer, 128), -156);
    }
  }
  // The writer's per-reading cookies do not include the table, so the number of the stem table, 1,
  // is added in the top bits.
  const uint32_t long127 = (1u << 30) | writer.Cookies(ArabicKind::kStem, u"\u0644", 0)[0];
  const uint32_t long126 = (1u << 30) | writer.Cookies(ArabicKind::kStem, u"\u0645", 0)[0];
  EXPECT_EQ(d.CookieRedeemer(long127, buffer, 128), -2);
  ASSERT_EQ(d.CookieRedeemer(long126, buffer, 128), 1);
  EXPECT_EQ(std::u16string(buffer, buffer + 126), std::u16string(126, u'\u0645'));
  EXPECT_EQ(buffer[126], 0);
  // With no room at all the answer is the ordinary code for a short buffer, and the null pointer
  // is not written to.
  EXPECT_EQ(d.CookieRedeemer(long126, nullptr, 0), -2);
  d.Close();
  EXPECT_EQ(d.CookieRedeemer(long126, buffer, 128), -52);
}

TEST(ArabicExtinfoDict, EveryScrambledStringComesBack) {
  std::mt19937 random(74);
  for (int round = 0; round < 6; ++round) {
    qdtest::ArabicLexicon lex;
    for (int i = 0; i < 40; ++i) {
      std::u16string strings[4];
      for (auto& s : strings) {
        s.resize(random() % 40);
        // Any 16-bit unit may occur, including 0 and unpaired surrogates, so the result is
        // compared over the known length instead of up to the first NUL.
        for (auto& c : s) c = static_cast<char16_t>(random() % 0x10000);
      }
      const std::u16string spelling(1, static_cast<char16_t>(0x0621 + i));
      lex.Add(static_cast<ArabicKind>(i % 3), spelling,
              {{1, {}, strings[0], strings[1], strings[2], strings[3]}});
    }
    qdtest::ArabicWriterOptions options;
    // Every round scrambles with different key words, so the reader has to take them from the
    // file.
    for (auto& k : options.key_words) k = static_cast<uint32_t>(random());
    OpenedDirectory o(lex, options);
    ASSERT_TRUE(o.AllOpen());
    for (int e = 0; e < 4; ++e) {
      const auto& strings = o.writer.ExtinfoStrings(static_cast<ArabicExtra>(e));
      // Keeps the loop below from passing over an empty list.
      ASSERT_GT(strings.size(), 3u);
      // Unlike the per-reading cookies, these already include the table number and are redeemed as
      // they are.
      for (const auto& [cookie, text] : strings) {
        uint16_t buffer[64];
        ASSERT_EQ(o.extra[e].CookieRedeemer(cookie, buffer, 64), 1) << cookie;
        EXPECT_EQ(std::u16string(buffer, buffer + text.size()), text);
        EXPECT_EQ(buffer[text.size()], 0);
      }
    }
  }
}

TEST(ArabicExtinfoDict, DamagedFilesAreRefusedOrGiveNoString) {
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer(SmallLexicon());
  const std::string good = writer.ExtinfoFile(ArabicExtra::kGlosses);
  // Works on a copy, so every damaged file differs from the good one only in the named place. The
  // four bytes at the given offset must exist.
  const auto put32 = [](std::string b, size_t at, uint32_t v) {
    std::memcpy(&b[at], &v, 4);
    return b;
  };
  const uint32_t size = static_cast<uint32_t>(good.size());
  const struct {
    const char* what;
    std::string bytes;
    // The header takes 304 bytes: the table count T is at 300 and four-byte table offsets follow
    // from 304. Cutting at 310 therefore splits the offset of table 1, which occupies 308 to 311.
    // Ten tables need 304 + 40 = 344 bytes, more than the 340 left in that row, while eleven are
    // refused even in the full file. T zero is valid and simply offers no table.
    int code;
  } opens[] = {
      {"empty", "", -1},
      {"shorter than the header", good.substr(0, 303), -52},
      {"cut inside the table offsets", good.substr(0, 310), -52},
      {"magic", put32(good, 0, 0x45AB4904), -52},
      {"zero word", put32(good, 4, 1), -52},
      {"tag", put32(good, 8, 0x646E6575), -52},
      {"tag's NUL", put32(good, 20, 0x78746369), -52},
      {"name without NUL", good.substr(0, 24) + std::string(272, 'G') + good.substr(296), -52},
      {"T negative", put32(good, 300, 0xFFFFFFFF), -52},
      {"T eleven", put32(good, 300, 11), -52},
      {"T beyond the file", put32(good.substr(0, 340), 300, 10), -52},
      {"table 0 outside", put32(good, 304, size), -52},
      {"table 1 outside", put32(good, 308, 0xFFFFFFF0), -52},
      {"table 2 outside", put32(good, 312, size + 100), -52},
      {"T zero", put32(good, 300, 0), 1},
      {"intact", good, 1},
  };
  uint16_t buffer[256];
  for (const auto& c : opens) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.write("x.bin", c.bytes);
    ExtinfoDict d;
    EXPECT_EQ(d.Initialize(path.c_str(), "Glosses"), c.code);
    if (c.code != 1) {
      EXPECT_EQ(d.CookieRedeemer((1u << 30) | 2, buffer, 256), -52);
    }
  }

  // Cookies that point near or past the end, strings whose stored length
  // runs past it, and a table the file lacks.
  ExtinfoDict d;
  const std::string path = dir.write("g.bin", good);
  ASSERT_EQ(d.Initialize(path.c_str(), "Glosses"), 1);
  const uint32_t t2 = writer.ExtinfoTableOffset(ArabicExtra::kGlosses, 2);
  // Table 2 is the last one, so this is its length up to the end of the file and also the first
  // offset outside it. At one less, a single byte remains, too little for a 16-bit unit.
  const uint32_t rest = size - t2;
  for (uint32_t offset : {rest, rest - 1, rest + 1, 0xFFFFFFu})
    EXPECT_EQ(d.CookieRedeemer((2u << 30) | offset, buffer, 256), -52) << offset;
  EXPECT_EQ(d.CookieRedeemer((3u << 30) | 2, buffer, 256), -52);
  // Every even offset of every table redeems to some answer inside the
  // file, whatever the bytes there mean.
  for (uint32_t t = 0; t < 3; ++t) {
    // Starts at 1 because offset 0 would answer -156, which is not among the accepted codes. For
    // table 2 the last few offsets lie beyond the end of the file.
    for (uint32_t offset = 1; offset < rest + 8; ++offset) {
      const int code = d.CookieRedeemer((t << 30) | offset, buffer, 256);
      EXPECT_TRUE(code == 1 || code == -2 || code == -52) << code;
    }
  }
  // A stored length that claims more units than the file holds.
  std::string cut = good.substr(0, size - 2);
  const std::string cut_path = dir.write("c.bin", cut);
  ASSERT_EQ(d.Initialize(cut_path.c_str(), "Glosses"), 1);
  const auto& strings = writer.ExtinfoStrings(ArabicExtra::kGlosses);
  const uint32_t last = strings.back().first;
  EXPECT_EQ(d.CookieRedeemer(last, buffer, 256), -52);
}

TEST(ArabicDictBundle, StampsMustMatch) {
  qdtest::ArabicWriterOptions options;
  options.custom_extinfo_stamps = true;
  // One list for each extra-information file, with the stamps of prefix, stem and suffix in that
  // order. The first agrees with the main dictionaries; the others differ in the stem, the prefix
  // and the suffix stamp in turn, so each position is shown to be compared.
  options.extinfo_stamps[0] = {20240101, 20240102, 20240103};
  options.extinfo_stamps[1] = {20240101, 1, 20240103};
  options.extinfo_stamps[2] = {0, 20240102, 20240103};
  options.extinfo_stamps[3] = {20240101, 20240102, 20240104};
  OpenedDirectory o(SmallLexicon(), options);
  EXPECT_EQ(o.attach_codes[0], 1);
  for (int e = 1; e < 4; ++e) {
    // A mismatch is reported but does not undo the attachment, so a caller who wants matching
    // files must look at the returned code; the pointer in the bundle does not tell.
    EXPECT_EQ(o.attach_codes[e], -157) << e;
    EXPECT_EQ(o.bundle.GetExtDict(static_cast<arab_dictionary::DictBundle::ExtDictType>(e)),
              &o.extra[e])
        << "attached all the same";
  }
}

} // namespace
