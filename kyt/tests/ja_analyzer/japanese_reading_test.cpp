// Japanese readings over a small reading dictionary: each step of a request
// as one table of the cases that tell the steps apart, then every block size
// from 0 up for each kind of reading (the block is allocated to exactly its
// declared size, so the sanitizer build catches a write past it), and values
// that claim more than the file holds.
#include "ja_analyzer/japanese_reading.h"

#include "ja_reading_writer.h"
#include "rook7_writer.h"
#include "qd_xma_result.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Entries begin at this offset. Sizes are counted from here because sizeof of the whole struct may
// include entries or padding.
constexpr std::size_t kHeader = offsetof(QD_Reading_Array, readings);

// Bytes for the header and n entries with no room for text, which is the smallest size at which n
// readings can be listed.
std::size_t HeaderAndEntries(std::size_t n) { return kHeader + n * sizeof(QD_Reading); }

// A caller's block of exactly `size` bytes (at least the header's two words,
// which every call reads).
struct Block {
  // The allocation has at least the header, yet the size field holds the size asked for. A Block
  // of 0 thus declares 0 bytes while both header words can still be read and written.
  explicit Block(std::size_t size, uint32_t count = 8)
      : bytes(new unsigned char[size < kHeader ? kHeader : size]) {
    array()->size = static_cast<uint32_t>(size);
    // On the way in this is the number of entries the caller has room for; after a call it is the
    // number of readings returned.
    array()->count = count;
  }
  QD_Reading_Array* array() { return reinterpret_cast<QD_Reading_Array*>(bytes.get()); }
  // Copies the readings out, so the result outlives the block. It is meaningful only after a
  // request: before one, count still holds the capacity and the entries are uninitialised memory.
  std::vector<std::u16string> Readings() {
    std::vector<std::u16string> out;
    for (uint32_t k = 0; k < array()->count; ++k) {
      const QD_Reading& r =
          *reinterpret_cast<QD_Reading*>(bytes.get() + kHeader + k * sizeof(QD_Reading));
      out.emplace_back(reinterpret_cast<const char16_t*>(r.text), r.length);
    }
    return out;
  }
  std::unique_ptr<unsigned char[]> bytes;
};

// Turns a literal into a temporary string that lives until the end of the full expression.
// Units(U(...)) is therefore good as a call argument, but its pointer must not be kept.
const std::u16string& U(const std::u16string& s) { return s; }
const unsigned short* Units(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

class JapaneseReading : public ::testing::Test {
 protected:
  // Runs before each test, so every test has its own directory and environment. 日本 and 山 carry two
  // readings, to test the room for entries and the choice of the first one; the dot and hyphen in
  // た.べ-る are markers that must not reach the caller.
  void SetUp() override {
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    qdtest::Rook7Writer writer(options);
    writer.AddEntryPoint("main", {{u"日本", qdtest::JaReadingValue({u"にほん", u"にっぽん"})},
                                  {u"食べる", qdtest::JaReadingValue({u"た.べ-る"})},
                                  {u"山", qdtest::JaReadingValue({u"やま", u"さん"})},
                                  {u"川", qdtest::JaReadingValue({u"かわ"})},
                                  // Claims 65,535 readings, more than the file holds.
                                  {u"嘘", qdtest::Rook7Value16(0xFFFF)}});
    const std::string image = writer.Build();
    ASSERT_EQ(environment_.OpenDictionary(dir_.write("readings.dic", image).c_str()), 1);
  }

  // Builds a token around local copies of the text and form, asks a new context and returns its
  // code; the readings stay in the block. The copies have to live until GetReading returns because
  // the token only points at them.
  int Read(const std::u16string& text, const std::u16string& form, unsigned flags,
           unsigned short separator, unsigned short unknown, Block& block) {
    QD_XMA_Result token;
    std::u16string t = text, f = form;
    // QD_Char16Buf's assignment copies units; the views are set directly.
    token.token.buffer = reinterpret_cast<unsigned short*>(t.data());
    token.token.length = static_cast<unsigned>(t.size());
    // An empty form stands for a token without a dictionary form, which rules out the step for
    // inflected words.
    token.hasDictionaryForm = !f.empty();
    token.dictionaryForm.buffer = reinterpret_cast<unsigned short*>(f.data());
    token.dictionaryForm.length = static_cast<unsigned>(f.size());
    std::unique_ptr<QD_Reading_Context> context(environment_.GetContext());
    return context->GetReading(&token, 0, flags, separator, unknown, block.array());
  }

  // Members are destroyed in reverse order, so the environment goes before the directory its
  // dictionary was opened from.
  qdtest::TempDir dir_;
  x_Japanese_Reading_Environment environment_;
};

TEST_F(JapaneseReading, StepsTellTheCasesApart) {
  struct Case {
    const char* what;
    std::u16string text, form;
    unsigned flags;
    unsigned short separator, unknown;
    // Entries the caller offers, not the number expected: 日本 with 1 gives -2 and just にほん, with 2
    // it gives 1 and both readings.
    uint32_t count;
    std::size_t size; // 0: ample
    int result;
    std::vector<std::u16string> readings;
  };
  // No byte is left for text. The empty token still succeeds with one empty reading, while ナ gives
  // -2 and an empty reading.
  const std::size_t exact = HeaderAndEntries(1);
  const std::vector<Case> cases = {
      {"katakana folded, middle dot dropped",
       u"ナカ・タ",
       u"",
       0,
       0xFFFE,
       '?',
       8,
       0,
       1,
       {u"なかた"}},
      {"kanji and katakana skip the katakana step",
       u"山ナカ",
       u"",
       0,
       0xFFFE,
       '?',
       8,
       0,
       1,
       {u"やまナカ"}},
      {"two readings, room for one", u"日本", u"", 0, 0xFFFE, '?', 1, 0, -2, {u"にほん"}},
      {"two readings, room for both",
       u"日本",
       u"",
       0,
       0xFFFE,
       '?',
       2,
       0,
       1,
       {u"にほん", u"にっぽん"}},
      {"whole token, markers dropped", u"食べる", u"", 0, 0xFFFE, '?', 8, 0, 1, {u"たべる"}},
      {"inflected through the dictionary form",
       u"食べた",
       u"食べる",
       0,
       0xFFFE,
       '?',
       8,
       0,
       1,
       {u"たべた"}},
      {"separator between pieces, not at the end",
       u"山のの川",
       u"",
       2,
       '|',
       '?',
       8,
       0,
       1,
       {u"やま|のの|かわ"}},
      {"separator needs flag 2", u"山のの川", u"", 0, '|', '?', 8, 0, 1, {u"やまののかわ"}},
      {"separator 0xFFFE is none", u"山の川", u"", 2, 0xFFFE, '?', 8, 0, 1, {u"やまのかわ"}},
      {"kanji without a reading", u"鬱", u"", 0, 0xFFFE, '?', 8, 0, 1, {u"?"}},
      {"kanji without a reading, unit given", u"鬱山", u"", 0, 0xFFFE, '*', 8, 0, 1, {u"*やま"}},
      {"a value claiming more than the file holds reads per character",
       u"嘘",
       u"",
       0,
       0xFFFE,
       '?',
       8,
       0,
       1,
       {u"?"}},
      {"header and one entry: the empty token", u"", u"", 0, 0xFFFE, '?', 1, exact, 1, {u""}},
      {"header and one entry: a katakana token", u"ナ", u"", 0, 0xFFFE, '?', 1, exact, -2, {u""}},
      {"flag 8 copies katakana per character", u"ナカ", u"", 8, 0xFFFE, '?', 8, 0, 1, {u"ナカ"}},
      {"flag 8 skips the whole-token reading", u"日本", u"", 8, 0xFFFE, '?', 8, 0, 1, {u"??"}},
      {"a block without room for every entry leaves it to the per-character step",
       u"日本",
       u"",
       0,
       0xFFFE,
       '?',
       8,
       HeaderAndEntries(2) - 1,
       1,
       {u"??"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Block block(c.size ? c.size : 4096, c.count);
    EXPECT_EQ(Read(c.text, c.form, c.flags, c.separator, c.unknown, block), c.result);
    EXPECT_EQ(block.Readings(), c.readings);
  }
}

// Reads each text once with ample room to learn the full answer, then repeats the request with
// every size from 0 to 512 and compares. No table of sizes is needed: results may only grow
// towards the full answer as the block grows.
TEST_F(JapaneseReading, EverySizeStaysInsideTheBlock) {
  struct Kind {
    const char* what;
    std::u16string text, form;
    unsigned flags;
    uint32_t count;
  };
  const std::vector<Kind> kinds = {
      {"katakana", u"ナカ・タ", u"", 0, 8},
      {"whole token", u"日本", u"", 0, 8},
      {"inflected", u"食べた", u"食べる", 0, 8},
      {"per character", u"山のの川鬱", u"", 2, 8},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    Block ample(4096, k.count);
    ASSERT_EQ(Read(k.text, k.form, k.flags, '|', '?', ample), 1);
    const std::vector<std::u16string> full = ample.Readings();
    // Set at the first size that gives the full answer. From then on every larger size has to give
    // 1, and the check after the loop makes sure that 512 bytes were enough.
    bool complete = false;
    for (std::size_t size = 0; size <= 512; ++size) {
      SCOPED_TRACE(size);
      Block block(size, k.count);
      const int result = Read(k.text, k.form, k.flags, '|', '?', block);
      // A block that cannot hold the header and one entry is refused with -101 before any reading
      // is made.
      if (size < HeaderAndEntries(1)) {
        EXPECT_EQ(result, -101);
        continue;
      }
      ASSERT_TRUE(result == 1 || result == -2) << result;
      // Below room for every entry the whole-token and inflected steps
      // leave the request to the per-character reading.
      if (size < HeaderAndEntries(full.size())) continue;
      if (complete) {
        EXPECT_EQ(result, 1) << "a larger block gave less";
      }
      const std::vector<std::u16string> got = block.Readings();
      if (result == 1) {
        complete = true;
        EXPECT_EQ(got, full);
        continue;
      }
      ASSERT_LE(got.size(), full.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        // Readings completed before the cut stay whole; a single-text reading
        // keeps what it wrote before the block filled.
        if (full.size() > 1) {
          EXPECT_EQ(got[i], full[i]);
        } else {
          EXPECT_EQ(got[i], full[i].substr(0, got[i].size()));
        }
      }
    }
    EXPECT_TRUE(complete);
  }
  // The per-character and katakana rules, exactly: a unit that fills the
  // block ends a per-character reading; a katakana reading needs room for
  // every input unit, the dropped dot too.
  for (const auto& [text, flags, need] :
       std::vector<std::tuple<std::u16string, unsigned, std::size_t>>{
           {u"ナカ・タ", 0u, HeaderAndEntries(1) + 2 * 4},
           {u"ナカ", 8u, HeaderAndEntries(1) + 2 * 3}}) {
    // One byte less than needed must give -2, and exactly the needed size 1, which pins the limit
    // from both sides.
    Block below(need - 1), at(need);
    EXPECT_EQ(Read(text, u"", flags, '|', '?', below), -2);
    EXPECT_EQ(Read(text, u"", flags, '|', '?', at), 1);
  }
}

// 角 is in both dictionaries and reads かど from the first; 山 is only in the second. The text 角山 has
// no entry of its own, so its かどやま shows that the search through the dictionaries starts again for
// each character.
TEST_F(JapaneseReading, DictionariesAnswerInOrderAndBadPathsAreRefused) {
  x_Japanese_Reading_Environment environment;
  EXPECT_EQ(environment.OpenDictionary(nullptr), -51);
  EXPECT_EQ(environment.OpenDictionary(""), -51);
  EXPECT_EQ(environment.OpenDictionary(dir_.file("missing.dic").c_str()), -1);
  EXPECT_EQ(environment.OpenDictionary(dir_.write("junk.dic", "not a dictionary").c_str()), -1);
  const std::string first = qdtest::BuildJaReadingDictionary({{u"角", {u"かど"}}});
  const std::string second =
      qdtest::BuildJaReadingDictionary({{u"角", {u"つの"}}, {u"山", {u"やま"}}});
  ASSERT_EQ(environment.OpenDictionary(dir_.write("1.dic", first).c_str()), 1);
  ASSERT_EQ(environment.OpenDictionary(dir_.write("2.dic", second).c_str()), 1);
  // The four refused paths above left nothing behind; only the two good files count.
  EXPECT_EQ(environment.DictionaryCount(), 2u);
  std::unique_ptr<QD_Reading_Context> context(environment.GetContext());
  Block block(512);
  EXPECT_EQ(context->GetReading(Units(U(u"角山")), 2, 0, 0, 0xFFFE, '?', block.array()), 1);
  EXPECT_EQ(block.Readings(), std::vector<std::u16string>{u"かどやま"});
  // A null block gets the same code as one that is too small.
  EXPECT_EQ(context->GetReading(Units(U(u"角")), 1, 0, 0, 0xFFFE, '?', nullptr), -101);
}

// A value is a count, then that many lengths, then the texts, all in 16-bit units. {1, 2, 'a',
// 'b'} is one reading of two units and fills the four units exactly.
TEST(JapaneseReadingValue, ClaimsBeyondTheFileAreRefused) {
  struct Case {
    std::vector<uint16_t> units;
    std::size_t file; // units from the value to the end of the file
    bool fits;
  };
  // Each refused row breaks off at another point: in the text, in the lengths or right after the
  // count. In the last row the lengths fit but claim 131070 units of text with none left.
  const std::vector<Case> cases = {
      {{1, 2, 'a', 'b'}, 4, true},
      {{0}, 1, true},
      {{1, 2, 'a'}, 3, false}, // text cut by the end
      {{2, 1}, 2, false},      // lengths cut by the end
      {{0xFFFF}, 1, false},    // a count that cannot be
      {{2, 0xFFFF, 0xFFFF}, 3, false},
  };
  for (const Case& c : cases) {
    QD_JapaneseReadingValue value;
    EXPECT_EQ(QD_JapaneseReadingValueFits(c.units.data(), c.units.data() + c.file, value), c.fits);
  }
  QD_JapaneseReadingValue value;
  // All zeros would read as a count of 0, which fits as the second row shows. The refusal must
  // therefore come from the odd address, where 16-bit units cannot be read with proper alignment.
  const uint16_t odd[4] = {0, 0, 0, 0};
  EXPECT_FALSE(QD_JapaneseReadingValueFits(reinterpret_cast<const char*>(odd) + 1, odd + 4, value));
}

} // namespace
