// Pinyin readings through the Chinese reading environment and context, on
// the reading dictionary built from Unihan and jieba.
#include "qd_chinese_reading.h"
#include "qd_xunicode_character.h"
#include "rook7_writer.h"
#include "pinyin_parse.h"
#include "support/zh_fixtures.h"
#include "zh_reading_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes readings legible in failure messages. ICU appends to its target, so out has to start
// empty.
std::string Utf8(const std::u16string& s) {
  std::string out;
  icu::UnicodeString(s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
  return out;
}

// A reading block of exactly `bytes` bytes on the heap, so that the
// sanitizer build sees any write past it.
struct Block {
  // The fill comes before the header fields, which it would otherwise overwrite, and its non-zero
  // bytes keep unwritten entries from passing as empty ones. The block must be large enough for
  // the size and count fields, even where a test makes it too small for its entries.
  Block(uint32_t count, uint64_t bytes) : storage(new unsigned char[bytes]), size(bytes) {
    std::memset(storage.get(), 0xEE, bytes);
    array()->size = static_cast<uint32_t>(bytes);
    array()->count = count;
  }
  // The roomy form for tests that are not about space: 256 bytes, or 128 UTF-16 units, beyond the
  // minimum for count entries.
  explicit Block(uint32_t count) : Block(count, QD_Reading_ArrayMinimumSize(count) + 256) {}
  QD_Reading_Array* array() { return reinterpret_cast<QD_Reading_Array*>(storage.get()); }
  // Trusts the count found in the array after the call, not the one asked for: 了 with flags 0 and
  // a count of 3 is expected to come back as one reading, so GetReading has to lower the field
  // itself. The strings are copies and may outlive the block.
  std::vector<std::u16string> Readings() {
    std::vector<std::u16string> out;
    for (uint32_t i = 0; i < array()->count; ++i) {
      const QD_Reading& r = array()->readings[i];
      out.emplace_back(reinterpret_cast<const char16_t*>(r.text), r.length);
    }
    return out;
  }
  // Owns the bytes that array() views; size keeps their number so that a test can compute the end
  // of the block.
  std::unique_ptr<unsigned char[]> storage;
  uint64_t size;
};

// Opens a dictionary and takes a context from it, in that order. A failed opening is recorded with
// EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
// constructor; the test then goes on.
struct Reader {
  explicit Reader(const std::string& path = qdwsmtest::ZhReadingDictionaryPath())
      : environment(QD_Chinese_Reading_Environment::Create()) {
    EXPECT_EQ(environment->OpenDictionary(path.c_str()), 1);
    context.reset(environment->GetContext());
  }
  // Passes the text with its explicit length and returns GetReading's code unchanged; the readings
  // are left in block, whose count is both request and answer.
  int Read(const std::u16string& text, unsigned type, unsigned flags, unsigned short separator,
           Block& block, unsigned short mark = u'?') {
    return context->GetReading(reinterpret_cast<const unsigned short*>(text.data()),
                               static_cast<unsigned>(text.size()), type, flags, separator, mark,
                               block.array());
  }
  // Declared before the context so that it is destroyed after it, members being destroyed in
  // reverse order.
  std::unique_ptr<QD_Chinese_Reading_Environment> environment;
  std::unique_ptr<QD_Reading_Context> context;
};

// A Han character of the character table that has no reading at all.
char16_t HanWithoutReading() {
  const auto& characters = qdtest::UnihanJiebaReadings().characters;
  // The bounds are exclusive, so U+9FA4 is the last one tried here. The script test matters: a
  // unit that is not Han would be copied to the reading, as the x in the table is, and would not
  // yield a question mark. A result of 0 means that none was found, which the caller asserts
  // against.
  for (char16_t c = 0x4E00; c < 0x9FA5; ++c)
    if (qd_xunicode_character::GetScriptSystem(c) == qd_xss_Han && !characters.count(c)) return c;
  for (char16_t c = 0x3400; c < 0x4DB5; ++c)
    if (qd_xunicode_character::GetScriptSystem(c) == qd_xss_Han && !characters.count(c)) return c;
  return 0;
}

TEST(ReadingContext, ReadingsOfWordsAndCharacters) {
  Reader reader;
  const char16_t unread = HanWithoutReading();
  ASSERT_NE(unread, 0);
  const auto& characters = qdtest::UnihanJiebaReadings().characters;
  // The table depends on the order of the readings in the source data: 行 has xíng first, so 银行
  // read character by character ends in xíng, while the word itself reads yínháng. If the data
  // changes, these two checks fail before the table does.
  ASSERT_EQ(characters.at(u'了'), (std::vector<std::u16string>{u"le", u"liǎo", u"liào"}));
  ASSERT_EQ(characters.at(u'行').front(), u"xíng");
  struct Case {
    std::u16string text;
    unsigned type, flags;
    unsigned short separator;
    uint32_t count; // readings asked for
    int result;
    std::vector<std::u16string> readings;
  };
  // The count is an upper limit: 了 with flag 0x1 gives two readings when asked for 2 and three
  // when asked for 5. With 0x8 added, the alternatives share one bracketed reading, even at a
  // count of 3. 方案 takes an apostrophe and 西安 does not, so a vowel at the start of a syllable is
  // not enough to call for one.
  const Case cases[] = {
      // Whole words.
      {u"银行", 2, 0, 0xFFFE, 1, 1, {u"yin2hang2"}},
      {u"银行", 2, 0x2, u' ', 1, 1, {u"yin2 hang2"}},
      {u"银行", 1, 0x2, 0xFFFE, 1, 1, {u"yínháng"}},
      {u"方案", 1, 0, 0xFFFE, 1, 1, {u"fāng'àn"}},
      {u"方案", 3, 0x2, u'-', 1, 1, {u"fang-an"}},
      {u"西安", 1, 0, 0xFFFE, 1, 1, {u"xīān"}},
      {u"了", 1, 0x1, 0xFFFE, 2, 1, {u"le", u"liǎo"}},
      {u"了", 2, 0x1, 0xFFFE, 5, 1, {u"le", u"liao3", u"liao4"}},
      {u"了", 1, 0, 0xFFFE, 3, 1, {u"le"}},
      {u"绿", 2, 0x4, 0xFFFE, 1, 1, {u"lv4"}},
      {u"绿", 4, 0, 0xFFFE, 1, 1, {u"\\lv4"}},
      // Character by character.
      {u"银行", 1, 0x8, 0xFFFE, 1, 1, {u"yínxíng"}},
      {u"中国abc", 1, 0x8 | 0x2, u'-', 1, 1, {u"zhōng-guó-abc"}},
      {u"中国abc", 1, 0x2, u'-', 1, 1, {u"zhōng-guó-abc"}}, // no such word
      {u"了", 1, 0x8 | 0x1, 0xFFFE, 1, 1, {u"【le;liǎo;liào】"}},
      {u"了了", 1, 0x8 | 0x1 | 0x2, u' ', 3, 1, {u"【le;liǎo;liào】 【le;liǎo;liào】"}},
      {std::u16string(1, unread), 1, 0, 0xFFFE, 1, 1, {u"?"}},
      {u"中" + std::u16string(1, unread) + u"x", 2, 0x2, u'/', 1, 1, {u"zhong1/?/x"}},
      {u"二〇〇八", 2, 0x8, 0xFFFE, 1, 1, {u"er4ling2ling2ba1"}},
      {u"abc", 5, 0, 0xFFFE, 1, 1, {u"abc"}}, // zhuyin copies what needs no syllable
      // Refusals.
      {u"中", 5, 0, 0xFFFE, 1, -4, {}},
      {u"中", 0, 0, 0xFFFE, 1, -3, {}},
      {u"中", 6, 0, 0xFFFE, 1, -3, {}},
      {u"", 1, 0, 0xFFFE, 1, -51, {}},
      {u"\0中", 1, 0, 0xFFFE, 1, -51, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text) + " type " + std::to_string(c.type) + " flags " +
                 std::to_string(c.flags));
    // A new block for each row, since a call may change the count in it.
    Block block(c.count);
    // The mark passed is an asterisk, yet the rows for the unread character expect a question
    // mark, so this argument must not show in the result.
    const int result = reader.Read(c.text, c.type, c.flags, c.separator, block, u'*');
    EXPECT_EQ(result, c.result);
    // Refused rows end here; what the block holds after a refusal is not examined.
    if (c.result != 1) continue;
    const auto readings = block.Readings();
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(readings.size(), c.readings.size());
    for (size_t i = 0; i < readings.size(); ++i)
      EXPECT_EQ(Utf8(readings[i]), Utf8(c.readings[i])) << i;
  }

  // A token reads as its text.
  {
    std::u16string text = u"银行";
    QD_XMA_Result token;
    token.token.buffer = reinterpret_cast<unsigned short*>(text.data()); // the view, not a copy
    token.token.length = 2;
    Block b(1);
    // The token form takes no length argument, as the token carries its own; type and flags
    // therefore move one place forward.
    ASSERT_EQ(reader.context->GetReading(&token, 2, 0x2, u'_', u'?', b.array()), 1);
    EXPECT_EQ(Utf8(b.Readings()[0]), "yin2_hang2");
  }

  // Null text and arrays, and arrays too small for their count.
  Block block(1);
  EXPECT_EQ(reader.context->GetReading(static_cast<const unsigned short*>(nullptr), 1, 1, 0, 0xFFFE,
                                       u'?', block.array()),
            -51);
  const unsigned short zhong[] = {0x4E2D};
  EXPECT_EQ(reader.context->GetReading(zhong, 1, 1, 0, 0xFFFE, u'?', nullptr), -51);
  EXPECT_EQ(reader.context->GetReading(static_cast<const QD_XMA_Result*>(nullptr), 1, 0, 0xFFFE,
                                       u'?', block.array()),
            -51);
  // One byte below the minimum is a refusal (-51), whereas a block of at least the minimum that
  // cannot hold the text yields -2, as the next test shows. The count of 3 checks that the minimum
  // grows with the count.
  for (uint32_t count : {1u, 3u}) {
    Block small(count, QD_Reading_ArrayMinimumSize(count) - 1);
    EXPECT_EQ(reader.context->GetReading(zhong, 1, 1, 0, 0xFFFE, u'?', small.array()), -51);
  }
  Block none(1);
  // Cleared after construction, so the block still has room for one entry and the zero count alone
  // causes the refusal.
  none.array()->count = 0;
  EXPECT_EQ(reader.context->GetReading(zhong, 1, 1, 0, 0xFFFE, u'?', none.array()), -51);
}

// Out of room: -2, every entry's length covers what was written, nothing
// is written past the block (the sanitizer build checks).
TEST(ReadingContext, RunningOutOfRoomSetsTheLengthWritten) {
  // A small dictionary with fixed readings, so that the full strings below do not depend on Unihan
  // or jieba. The word entry for 银行 differs from its characters' first readings, which tells the
  // two paths apart.
  qdtest::ZhReadings small;
  small.characters = {{u'中', {u"zhōng", u"zhòng"}},
                      {u'国', {u"guó"}},
                      {u'人', {u"rén"}},
                      {u'民', {u"mín"}},
                      {u'银', {u"yín"}},
                      {u'行', {u"xíng", u"háng"}},
                      {u'了', {u"le", u"liǎo", u"liào"}}};
  small.words[u"银行"] = {{u"yín", u"háng"}};
  qdtest::TempDir dir;
  Reader reader(dir.write("small.bin", qdtest::BuildZhReadingDictionary(small)));
  const struct {
    std::u16string text;
    unsigned flags;
    std::u16string full;
  } cases[] = {
      {u"中国人民银行abc", 0x8 | 0x2, u"zhōng-guó-rén-mín-yín-xíng-abc"},
      {u"银行", 0x2, u"yín-háng"},
      {u"了", 0x8 | 0x1, u"【le;liǎo;liào】"},
  };
  for (const auto& c : cases) {
    const uint64_t minimum = QD_Reading_ArrayMinimumSize(1);
    // Grows the block by one UTF-16 unit at a time, from no extra room to past the full text. For
    // yín-háng, 8 units long, the extra room runs from 0 to 18 bytes, although 16 would hold the
    // text.
    for (uint64_t room = 0; room < 2 * c.full.size() + 4; room += 2) {
      Block block(1, minimum + room);
      const int result = reader.Read(c.text, 1, c.flags, u'-', block);
      const QD_Reading& r = block.array()->readings[0];
      // Checked before the string is built, since a length reaching past the block would make that
      // copy read outside it.
      ASSERT_LE(reinterpret_cast<unsigned char*>(r.text + r.length),
                block.storage.get() + block.size);
      const std::u16string written(reinterpret_cast<const char16_t*>(r.text), r.length);
      // Whatever was written must be the start of the full reading, so a shortened result may lack
      // its end but not differ inside. An empty result passes too.
      EXPECT_EQ(c.full.compare(0, written.size(), written), 0) << Utf8(written);
      if (result == 1) {
        EXPECT_EQ(Utf8(written), Utf8(c.full));
      } else {
        EXPECT_EQ(result, -2);
        // Strictly shorter: a complete reading reported as out of room would fail here.
        EXPECT_LT(written.size(), c.full.size());
      }
    }
  }
}

TEST(ReadingContext, EnvironmentWithoutDictionary) {
  std::unique_ptr<QD_Chinese_Reading_Environment> environment(
      QD_Chinese_Reading_Environment::Create());
  // A context can be had before any dictionary is open; the error appears when it is asked to
  // read.
  std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
  Block block(1);
  const unsigned short zhong[] = {0x4E2D};
  EXPECT_EQ(context->GetReading(zhong, 1, 1, 0, 0xFFFE, u'?', block.array()), -3);
  EXPECT_EQ(environment->OpenDictionary(nullptr), -51);
  EXPECT_EQ(environment->OpenDictionary(""), -51);
  qdtest::TempDir dir;
  // A missing file gives -1, unlike the -51 for a null or empty path, and leaves the environment
  // without a dictionary, so the same context answers -3 again.
  EXPECT_EQ(environment->OpenDictionary(dir.file("missing.bin").c_str()), -1);
  EXPECT_EQ(context->GetReading(zhong, 1, 1, 0, 0xFFFE, u'?', block.array()), -3);
}

// Through the whole context: every BMP ideograph of the character table
// whose first kMandarin reading a code holds reads, character by
// character, exactly as Unihan writes it.
TEST(ReadingContext, EveryIdeographReadsAsUnihanWritesIt) {
  Reader reader;
  size_t checked = 0, failures = 0, newer = 0, unholdable = 0;
  for (const auto& [c, reading] : qdtest::UnihanJiebaReadings().mandarin) {
    // Ideographs after Unicode 4.0.1 are no Han to the character table.
    if (qd_xunicode_character::GetScriptSystem(c) != qd_xss_Han) {
      ++newer;
      continue;
    }
    // A reading that PinyinCode cannot express cannot be stored in the dictionary, so it is
    // counted apart and not as a failure.
    if (!qdtest::PinyinCode(reading)) {
      ++unholdable;
      continue;
    }
    Block block(1);
    const std::u16string text(1, c);
    const int result = reader.Read(text, 1, 0x8, 0xFFFE, block);
    const auto readings = block.Readings();
    // Success needs the return code, a single reading and the exact spelling together.
    if (result == 1 && readings.size() == 1 && readings[0] == reading) {
      ++checked;
      continue;
    }
    // Counts every failure but reports the first ten, which keeps a general breakdown readable.
    if (++failures <= 10)
      ADD_FAILURE() << std::hex << "U+" << unsigned(c) << ": " << result << " "
                    << (readings.empty() ? "" : Utf8(readings[0])) << ", Unihan " << Utf8(reading);
  }
  std::cout << checked << " ideographs read as Unihan writes them; " << newer
            << " newer than the character table, " << unholdable << " without a code\n";
  EXPECT_EQ(failures, 0u);
  // Guards against a run that passes because nearly everything was skipped as newer or without a
  // code.
  EXPECT_GT(checked, 20000u);
}

// Reading records whose counts claim more codes than the image holds, and
// cut images: not found ("?"), never read past the image.
TEST(ReadingContext, CorruptRecordsCountAsNotFound) {
  // A record starts with its number of readings and of syllables, followed by the codes. Three
  // readings of one syllable need 3 codes where one is present. 0x10000 times 0x10000 is 2^32,
  // which wraps to 0 in 32 bits and would pass a bounds check made on the wrapped product.
  const struct {
    const char* what;
    std::vector<uint32_t> record;
    bool found;
  } cases[] = {
      {"good", {1, 1, 0x710B}, true},
      {"readings beyond the image", {3, 1, 0x710B}, false},
      {"syllables beyond the image", {1, 4, 0x710B}, false},
      {"product overflows 32 bits", {0x10000, 0x10000, 0x710B}, false},
      {"no reading", {0, 1, 0x710B}, false},
      {"no syllable", {1, 0, 0x710B}, false},
      {"counts cut", {1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 4;
    qdtest::Rook7Writer writer(options);
    std::string bytes(c.record.size() * 4, '\0');
    std::memcpy(bytes.data(), c.record.data(), bytes.size());
    // The writer needs some value for 中; these 12 zero bytes are left unused once the slot points
    // to the record under test.
    writer.AddEntryPoint("main", {{u"中", std::string(12, '\0')}});
    std::string image = writer.Build();
    // The record moves to the end of the image, its offset and the header's
    // length patched.
    const auto& layout = writer.layout();
    // The value area holds one 4-byte offset per entry index, so index 2 would lie 8 bytes into
    // it.
    const uint32_t slot = layout.value_area + 4 * layout.entry_points[0].entry_indexes[0];
    while (image.size() % 8) image.push_back('\0');
    // Taken after the padding and before the record is appended, so it is the record's own start.
    // With the record last in the image, codes it claims but lacks lie beyond the end.
    const auto offset = static_cast<uint32_t>(image.size());
    image += bytes;
    std::memcpy(&image[slot], &offset, 4);
    const auto size = static_cast<uint32_t>(image.size());
    std::memcpy(&image[32], &size, 4);
    qdtest::TempDir dir;
    const std::string path = dir.write("r.bin", image);
    std::unique_ptr<QD_Chinese_Reading_Environment> environment(
        QD_Chinese_Reading_Environment::Create());
    // Even the corrupt images must open; the bad counts are to be caught when the record is looked
    // up.
    ASSERT_EQ(environment->OpenDictionary(path.c_str()), 1);
    std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
    // Covers the word path and the character path (0x8), both with and without alternatives (0x1).
    // A corrupt record still returns 1, with the question mark as its reading.
    for (unsigned flags : {0u, 0x1u, 0x8u, 0x9u}) {
      Block block(4);
      const unsigned short zhong[] = {0x4E2D};
      ASSERT_EQ(context->GetReading(zhong, 1, 2, flags, 0xFFFE, u'?', block.array()), 1);
      EXPECT_EQ(Utf8(block.Readings()[0]), c.found ? "zhong1" : "?") << flags;
    }
  }
  // Cut images of a real dictionary open as nothing or read harmlessly.
  qdtest::ZhReadings small;
  small.characters[u'中'] = {u"zhōng", u"zhòng"};
  small.words[u"中国"] = {{u"zhōng", u"guó"}};
  const std::string image = qdtest::BuildZhReadingDictionary(small);
  qdtest::TempDir dir;
  // Cuts at every fourth byte, from an empty file to just short of the full image. Environment and
  // context belong to one round, so they are gone before the file is written again.
  for (size_t cut = 0; cut < image.size(); cut += 4) {
    const std::string path = dir.write("cut.bin", image.substr(0, cut));
    std::unique_ptr<QD_Chinese_Reading_Environment> environment(
        QD_Chinese_Reading_Environment::Create());
    if (environment->OpenDictionary(path.c_str()) != 1) continue;
    std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
    Block block(2);
    const unsigned short text[] = {0x4E2D, 0x56FD};
    const int result = context->GetReading(text, 2, 1, 0x1, 0xFFFE, u'?', block.array());
    // An image that opens despite the cut must still give a result; which reading it gives is left
    // open.
    EXPECT_EQ(result, 1);
  }
}

} // namespace
