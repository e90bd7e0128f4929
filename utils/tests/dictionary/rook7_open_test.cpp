// Opening images: header checks in their order, version defaults, entry
// points, metadata and the wrapper's failures.
#include "qd_rook7_dictionary.h"
#include "dictionary/qd_rook7_dictionary_impl.h"
#include "dictionary/error_log_capture.h"
#include "rook7.h"
#include "dictionary/rook7_fixture.h"
#include "rook7_writer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using dicttest::AlignedImage;
using dicttest::DictionaryHolder;
using dicttest::OpenCode;
using qdtest::Rook7Entry;
using qdtest::Rook7Writer;

// Writes in the byte order of the machine, as a plain 32-bit field. The caller must keep at + 4
// within the string.
void Put32(std::string& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
// Writes the highest byte first, so 0x507 becomes 00 00 05 07. The tests use it for the header
// words at 4, 12 and 20 and Put32 for the other fields.
void Put32BE(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A valid image with the keys ab and b, worth 5 and 6. Tests damage one field of it at a time, so
// the code they get can be traced to that field.
std::string Small(Rook7Writer::Options o = {}) {
  Rook7Writer w(o);
  w.AddEntryPoint("main", {{u"ab", qdtest::Rook7Value32(5)}, {u"b", qdtest::Rook7Value32(6)}});
  return w.Build();
}

Rook7Writer::Options Version(uint32_t v) {
  Rook7Writer::Options o;
  o.version = v;
  return o;
}

TEST(Rook7Open, HeaderChecks) {
  const struct {
    const char* name;
    // A function rather than a string, so that each row builds a fresh image and no row sees
    // another's patches.
    std::function<std::string()> image;
    uint32_t code;
  } cases[] = {
      {"35 bytes", [] { return Small().substr(0, 35); }, ROOK7_ERR_FILE_TOO_SHORT},
      {"36 bytes, wrong magic",
       [] {
         // 36 bytes are enough to reach the check of the magic, and that check comes before the
         // total length is compared. Otherwise this cut image would be reported as too short, like
         // the one of 35 bytes.
         std::string b = Small().substr(0, 36);
         b[1] = 'O';
         return b;
       },
       ROOK7_ERR_BAD_DATA},
      {"wrong byte order",
       [] {
         std::string b = Small();
         Put32BE(b, 12, 0);
         return b;
       },
       ROOK7_ERR_WRONG_BYTE_ORDER},
      {"version 0x4FF",
       [] {
         // One below 0x500, the lowest version line accepted.
         std::string b = Small();
         Put32BE(b, 4, 0x4FF);
         return b;
       },
       ROOK7_ERR_FILE_TOO_OLD},
      {"version 0x507, reader 0x506",
       [] {
         // A newer image still opens as long as the reader version it asks for is no higher than
         // 0x506. The next row asks for 0x507 and is refused.
         std::string b = Small();
         Put32BE(b, 4, 0x507);
         Put32BE(b, 20, 0x506);
         return b;
       },
       ROOK7_OK},
      {"version and reader 0x507",
       [] {
         std::string b = Small();
         Put32BE(b, 4, 0x507);
         Put32BE(b, 20, 0x507);
         return b;
       },
       ROOK7_ERR_FILE_TOO_NEW},
      {"reader above version",
       [] {
         // An image cannot demand a reader newer than its own version. 0x504 would be acceptable
         // on its own, so it is the contradiction that is refused.
         std::string b = Small(Version(0x503));
         Put32BE(b, 20, 0x504);
         return b;
       },
       ROOK7_ERR_BAD_DATA},
      {"total length one more",
       [] {
         // The length word claims one byte more than the caller passes.
         std::string b = Small();
         Put32(b, 32, static_cast<uint32_t>(b.size() + 1));
         return b;
       },
       ROOK7_ERR_FILE_TOO_SHORT},
      {"total length inside the header",
       [] {
         // A length of 100 would end before header fields that are read later, such as the
         // metadata offset at 108, so it is refused although the real image is longer.
         std::string b = Small();
         Put32(b, 32, 100);
         return b;
       },
       ROOK7_ERR_FILE_TOO_SHORT},
      {"alignment 0",
       [] {
         std::string b = Small();
         Put32(b, 28, 0);
         return b;
       },
       ROOK7_ERR_BAD_DATA},
      {"alignment 8",
       [] {
         // The test copy starts on an 8-byte boundary, so an image that asks for 8 can be opened.
         std::string b = Small();
         Put32(b, 28, 8);
         return b;
       },
       ROOK7_OK},
      {"engine 4",
       [] {
         std::string b = Small();
         Put32(b, 56, 4);
         return b;
       },
       ROOK7_ERR_UNSUPPORTED_ENGINE},
      {"value kind 5",
       [] {
         // The kind sits in the top byte and the size below it, giving 0x05000004. Keeping the
         // size at 4 makes sure the refusal is about the kind and not about a size mismatch.
         std::string b = Small();
         Put32(b, 48, 5u << 24 | 4);
         return b;
       },
       ROOK7_ERR_UNSUPPORTED_VALUE_FORMAT},
      {"key-check format 3",
       [] {
         // The format is checked even though this image uses the default engine and not the
         // perfect hash.
         std::string b = Small();
         Put32(b, 132, 3);
         return b;
       },
       ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT},
      {"perfect hash in 0x505",
       [] {
         // The version limit depends on the engine: default images open from older versions such
         // as 0x503, while a perfect hash in 0x505 is too old.
         Rook7Writer::Options o = Version(0x505);
         o.engine = Rook7Writer::Engine::kPerfectHash;
         return Small(o);
       },
       ROOK7_ERR_FILE_TOO_OLD},
  };
  // The requested size 4 matches the values in Small, so it does not add an error of its own.
  for (const auto& t : cases) EXPECT_EQ(OpenCode(t.image(), 4), t.code) << t.name;
}

// Every offset the header and the entry-point records hold is checked
// against the image before it is used.
TEST(Rook7Open, OffsetsAreCheckedAtOpen) {
  Rook7Writer::Options hash;
  hash.engine = Rook7Writer::Engine::kPerfectHash;
  Rook7Writer::Options indirect;
  indirect.value_kind = Rook7Writer::ValueKind::kIndirect;
  indirect.value_size = 2;
  struct Built {
    std::string bytes;
    qdtest::Rook7Layout layout;
  };
  auto build = [](Rook7Writer::Options o) {
    Rook7Writer w(o);
    // The text is cut to the value size in use, so the indirect image gets values of 2 bytes.
    w.AddEntryPoint("main", {{u"ab", qdtest::Rook7ValueText(u"x").substr(0, o.value_size)},
                             {u"b", qdtest::Rook7ValueText(u"y").substr(0, o.value_size)}});
    w.AddMetadata(u"k", u"v");
    // The order matters: a braced list is evaluated from left to right, so the image is built
    // before its layout is read.
    Built b{w.Build(), w.layout()};
    return b;
  };
  const Built trie = build({}), perfect = build(hash), text = build(indirect);
  // Far outside the image but a multiple of 16, so the refusal comes from the range check and not
  // from an alignment check. The odd offset 137 has a row of its own.
  const uint32_t big = 0x7FFFFFF0;
  const struct {
    const char* name;
    const Built& base;
    uint32_t field; // offset of the 32-bit field
    bool in_record; // the field is relative to the first entry-point record
    uint32_t value;
    uint32_t code;
  } cases[] = {
      {"metadata beyond the image", trie, 108, false, big, ROOK7_ERR_BAD_DATA},
      {"metadata longer than the image", trie, 112, false, big, ROOK7_ERR_BAD_DATA},
      {"metadata at an odd offset", trie, 108, false, 137, ROOK7_ERR_BAD_DATA},
      {"records beyond the image", trie, 52, false, big, ROOK7_ERR_BAD_DATA},
      {"too many records", trie, 116, false, 0x01000000, ROOK7_ERR_BAD_DATA},
      {"records too small", trie, 120, false, 40, ROOK7_ERR_BAD_DATA},
      {"no records", trie, 116, false, 0, ROOK7_ERR_ENTRY_POINT_NOT_FOUND},
      {"name beyond the image", trie, 12, true, big, ROOK7_ERR_BAD_DATA},
      {"root beyond the image", trie, 0, true, big, ROOK7_ERR_BAD_DATA},
      {"value area beyond the image", trie, 44, false, big, ROOK7_ERR_BAD_DATA},
      {"offset table beyond the image", text, 44, false, big, ROOK7_ERR_BAD_DATA},
      {"first level beyond the image", perfect, 0, true, big, ROOK7_ERR_BAD_DATA},
      {"first level of size 0", perfect, 72, true, 0, ROOK7_ERR_BAD_DATA},
      {"first level longer than the image", perfect, 72, true, big, ROOK7_ERR_BAD_DATA},
      {"key checks beyond the image", perfect, 128, false, big, ROOK7_ERR_BAD_DATA},
      {"more keys than key checks", perfect, 68, true, big, ROOK7_ERR_BAD_DATA},
      {"no keys", perfect, 68, true, 0, ROOK7_OK},
  };
  for (const auto& t : cases) {
    std::string b = t.base.bytes;
    // Fields of a record are given relative to it, and the layout tells where the first record
    // landed in this particular image.
    const uint32_t at = t.field + (t.in_record ? t.base.layout.entry_points[0].record : 0);
    Put32(b, at, t.value);
    // The indirect image holds 2-byte values. Asking it for 4 would fail on the size and hide the
    // offset error under test.
    const uint32_t size = &t.base == &text ? 2 : 4;
    EXPECT_EQ(OpenCode(b, size), t.code) << t.name;
    // One row opens, the perfect hash whose key count was set to 0. It goes on to show that ab,
    // which the image was built with, is no longer found.
    if (t.code != ROOK7_OK) continue;
    AlignedImage image(b);
    DictionaryHolder h;
    ASSERT_EQ(QD_Rook7Dictionary::Create(image.data(), image.size(), 40, size, h.dict, "main"), 1);
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    const unsigned short ab[] = {u'a', u'b'};
    EXPECT_FALSE(h.dict->FindExact(ab, 2, nullptr, &info, count, nullptr)) << t.name;
  }
}

TEST(Rook7Open, AlignmentIsCheckedFirstAndAgainstTheAlignmentWord) {
  const std::string b = Small();
  // The spare words leave room to place the image 2 or 8 bytes behind the start.
  std::vector<uint64_t> words(b.size() / 8 + 4);
  unsigned char* base = reinterpret_cast<unsigned char*>(words.data());
  rook7_context c;
  std::string bad_magic = b;
  bad_magic[0] = 'X';
  // This copy is wrong in two ways, misplaced by 2 bytes and with a bad magic. Getting
  // ROOK7_ERR_NOT_ALIGNED shows that the address is checked before the content.
  std::memcpy(base + 2, bad_magic.data(), bad_magic.size());
  EXPECT_EQ(rook7_initialize(&c, base + 2, b.size(), "main", 3, 4), ROOK7_ERR_NOT_ALIGNED);
  std::string sixteen = b;
  Put32(sixteen, 28, 16);
  // The buffer of 64-bit words starts at 0 or 8 modulo 16. Adding 8 in the first case and 0 in the
  // second gives an address that is 8 modulo 16 either way, good enough for an alignment of 8 but
  // not for the 16 asked for.
  const size_t at = (reinterpret_cast<uintptr_t>(base) % 16 == 0) ? 8 : 0; // 8 but not 16-aligned
  std::memcpy(base + at, sixteen.data(), sixteen.size());
  EXPECT_EQ(rook7_initialize(&c, base + at, b.size(), "main", 3, 4), ROOK7_ERR_NOT_ALIGNED);
}

TEST(Rook7Open, VersionDefaultsAndTooNewVersions) {
  AlignedImage old_image(Small(Version(0x501)));
  rook7_context c;
  ASSERT_EQ(rook7_initialize(&c, old_image.data(), old_image.size(), "main", 3, 4), 0u);
  // The image holds two keys, the longer one of two units, so 0xFFFFFFFF and the 0 below are
  // defaults for a 0x501 image and not real figures. Callers must not size buffers from them.
  EXPECT_EQ(c.entry_count, 0xFFFFFFFFu);
  EXPECT_EQ(c.longest_key, 0u);
  EXPECT_EQ(c.stat_f, 0xFFFFFFFFu);
  EXPECT_EQ(c.stat_h, 0xFFFFu);
  EXPECT_EQ(c.entry_point_count, 1u);
  EXPECT_EQ(c.padding_marker, 0u);
  EXPECT_EQ(std::string(c.entry_name), "main");

  std::string b = Small();
  Put32BE(b, 4, 0x507);
  Put32BE(b, 20, 0x4F0);
  AlignedImage newer(b);
  ASSERT_EQ(rook7_initialize(&c, newer.data(), newer.size(), "main", 3, 4), 0u);
  // Both numbers are brought into the known range: version 0x507 comes down to 0x506, and the
  // reader version 0x4F0 goes up to 0x500.
  EXPECT_EQ(c.version, 0x506u);
  EXPECT_EQ(c.min_reader_version, 0x500u);
  EXPECT_EQ(c.padding_marker, 0xFFFFFFFFu);
}

TEST(Rook7Open, EntryPoints) {
  EXPECT_EQ(OpenCode(Small(Version(0x503)), 4, "other"), ROOK7_ERR_ENTRY_POINT_NOT_FOUND);
  EXPECT_EQ(OpenCode(Small(Version(0x503)), 4, "main"), ROOK7_OK);

  // Several named entry points share one value area; each numbers its own
  // keys from its index base.
  Rook7Writer w;
  // Both entry points hold the key x but with the values 1 and 3, so the value found tells which
  // of them was searched.
  w.AddEntryPoint("main", {{u"x", qdtest::Rook7Value32(1)}, {u"y", qdtest::Rook7Value32(2)}});
  w.AddEntryPoint("second", {{u"x", qdtest::Rook7Value32(3)}, {u"z", qdtest::Rook7Value32(4)}});
  const std::string bytes = w.Build();
  AlignedImage image(bytes);
  const struct {
    const char* entry;
    const char16_t* key;
    uint32_t value, local_index;
  } cases[] = {{"main", u"y", 2, 1}, {"second", u"x", 3, 0}, {"second", u"z", 4, 1}};
  for (const auto& t : cases) {
    DictionaryHolder h;
    ASSERT_EQ(QD_Rook7Dictionary::Create(image.data(), image.size(), 40, 4, h.dict, t.entry), 1);
    QD_Dictionary::WordInfo info{};
    unsigned count = 0;
    ASSERT_TRUE(h.dict->FindExact(reinterpret_cast<const unsigned short*>(t.key), 1, nullptr, &info,
                                  count, nullptr));
    EXPECT_EQ(*static_cast<const uint32_t*>(info.value), t.value);
    const rook7_context* c = h.context();
    rook7_match m{1, info.entryIndex};
    // The index in a search result need not start at 0 for the second entry point. This call turns
    // it into the local one, so x in second gives 0 again.
    EXPECT_EQ(index_uint32_value(c, &m), t.local_index);
    unsigned short letter;
    // Reverse lookup takes the local index, so 0 means the first key of the entry point that was
    // opened.
    EXPECT_EQ(c->reverse_lookup(c, t.local_index, &letter, 1), 1u);
    EXPECT_EQ(letter, static_cast<unsigned short>(t.key[0]));
  }
  DictionaryHolder h;
  // An unknown name makes creation fail with -100, and the holder's pointer stays null, which
  // leaves its destructor nothing to destroy.
  EXPECT_EQ(QD_Rook7Dictionary::Create(image.data(), image.size(), 40, 4, h.dict, "third"), -100);
  EXPECT_EQ(h.dict, nullptr);
}

TEST(Rook7Open, MetadataPairs) {
  Rook7Writer w;
  w.AddEntryPoint("main", {{u"k", qdtest::Rook7Value32(1)}});
  w.AddMetadata(u"a", u"b");
  w.AddMetadata(u"c", u"d");
  std::string bytes = w.Build();
  DictionaryHolder h;
  {
    AlignedImage image(bytes);
    ASSERT_EQ(QD_Rook7Dictionary::Create(image.data(), image.size(), 40, 4, h.dict, "main"), 1);
    ASSERT_EQ(h.dict->GetMetadataCount(), 2u);
    const unsigned short *name, *value;
    h.dict->GetMetadata(1, name, value);
    EXPECT_EQ(name[0], u'c');
    EXPECT_EQ(value[0], u'd');
    // Index 5 is past the two pairs. Both pointers still hold the results of the call before, so
    // the nulls must have been written by this one.
    h.dict->GetMetadata(5, name, value);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(value, nullptr);
    const unsigned short c_name[] = {u'c', 0};
    // Looking up by name needs a name that ends with a zero unit, as no length is passed.
    EXPECT_EQ(h.dict->GetMetadata(c_name)[0], u'd');
    // The dictionary is destroyed while the image it was opened on still exists. Clearing the
    // pointer then keeps the holder from destroying it a second time and lets the next Create fill
    // it.
    QD_Rook7Dictionary::Destroy(h.dict);
    h.dict = nullptr;
  }
  // A block that ends inside a value keeps only the complete pairs.
  Put32(bytes, 112, 7); // a, b, c and the first unit of d without its end
  AlignedImage cut(bytes);
  ASSERT_EQ(QD_Rook7Dictionary::Create(cut.data(), cut.size(), 40, 4, h.dict, "main"), 1);
  // A pair of one-letter strings takes 4 units with its two terminators. Of the 7 units left, the
  // first 4 make the pair a and b, and the rest is dropped without failing the opening.
  EXPECT_EQ(h.dict->GetMetadataCount(), 1u);
}

TEST(Rook7Open, WrapperFailuresAreLoggedAndLeaveTheOutputAlone) {
  // The rows below create their files while the table is being initialised, so the directory has
  // to exist first and outlive the loop.
  qdtest::TempDir dir;
  Rook7Writer::Options boolean;
  boolean.value_kind = Rook7Writer::ValueKind::kBoolean;
  // The log tells the stages apart. A missing file leaves one line, while an empty file gets as
  // far as mmap, which refuses a length of zero, and leaves that line as well. Images that map but
  // do not open name the engine's code.
  const struct {
    const char* name;
    std::string path;
    size_t record_size, value_size;
    const char* entry;
    std::vector<std::string> log;
  } cases[] = {
      {"missing file",
       dir.file("missing.r7"),
       40,
       4,
       "main",
       {"Rook7 exception: Rook7FileMapException\n"}},
      {"empty file",
       dir.write("empty.r7", ""),
       40,
       4,
       "main",
       {"File mapping failure on " + dir.file("empty.r7") + " for mmap: Invalid argument\n",
        "Rook7 exception: Rook7FileMapException\n"}},
      {"too short",
       dir.write("short.r7", Small().substr(0, 35)),
       40,
       4,
       "main",
       {"Rook7 exception: ROOK7_ERR_FILE_TOO_SHORT\n"}},
      {"value size",
       dir.write("four.r7", Small()),
       40,
       2,
       "main",
       {"Rook7 exception: ROOK7_ERR_VALUE_SIZE_MISMATCH\n"}},
      {"no pointers",
       dir.write("bool.r7", Small(boolean)),
       40,
       4,
       "main",
       {"Rook7 exception: ROOK7_ERR_NO_POINTERS_HERE\n"}},
      {"entry point",
       dir.write("entry.r7", Small()),
       40,
       4,
       "other",
       {"Rook7 exception: ROOK7_ERR_ENTRY_POINT_NOT_FOUND\n"}},
      {"record too small for a value pointer",
       dir.write("rec.r7", Small()),
       8,
       4,
       "main",
       {"Rook7 exception: ROOK7_ERR_BUFFER_TOO_SMALL\n"}},
  };
  dicttest::ErrorLogCapture log;
  for (const auto& t : cases) {
    // A marker that is never followed, just compared: a failed Create must not store anything, not
    // even null.
    QD_Rook7Dictionary* dict = reinterpret_cast<QD_Rook7Dictionary*>(0x1234);
    EXPECT_EQ(
        QD_Rook7Dictionary::Create(t.path.c_str(), t.record_size, t.value_size, dict, t.entry),
        -100)
        << t.name;
    EXPECT_EQ(dict, reinterpret_cast<QD_Rook7Dictionary*>(0x1234)) << t.name;
    // The rows list their own lines only, so Take must also empty the log for the next row.
    EXPECT_EQ(log.Take(), t.log) << t.name;
  }
  DictionaryHolder h;
  // 24 bytes have room for length, entry and the value pointer, which need 16 with 64-bit
  // pointers. The failing row's 8 bytes hold just the first two.
  EXPECT_EQ(QD_Rook7Dictionary::Create(dir.write("ok.r7", Small()).c_str(), 24, 4, h.dict, "main"),
            1);
  EXPECT_TRUE(log.Take().empty());
}

TEST(Rook7Open, ExceptionTexts) {
  EXPECT_STREQ(x_Rook7FileMapException().what(), "Rook7FileMapException");
  EXPECT_STREQ(x_Rook7InitException(1).what(), "ROOK7_ERR_NOT_ALIGNED");
  EXPECT_STREQ(x_Rook7InitException(10).what(), "ROOK7_ERR_VALUE_SIZE_MISMATCH");
  EXPECT_STREQ(x_Rook7InitException(17).what(), "ROOK7_ERR_UNSUPPORTED_KEYCHECK_FORMAT");
  // 17 is the last code with a text. 18 and 0 lie on either side of the named range and fall back
  // to the exception's own name.
  EXPECT_STREQ(x_Rook7InitException(18).what(), "Rook7InitException");
  EXPECT_STREQ(x_Rook7InitException(0).what(), "Rook7InitException");
}

// Records of 24 bytes (length, entry, value, then the caller's own fields)
// are filled without touching the bytes behind the value pointer.
TEST(Rook7Open, SmallRecordsKeepTheirOwnFields) {
  AlignedImage image(Small());
  DictionaryHolder h;
  ASSERT_EQ(QD_Rook7Dictionary::Create(image.data(), image.size(), 24, 4, h.dict, "main"), 1);
  // With 64-bit pointers this is 4 + 4 + 8 + 4 + 4 = 24 bytes, and it must equal the record size
  // given to Create, because that size is the step from one record to the next.
  struct Record {
    uint32_t length, entry;
    const void* value;
    uint32_t key, reserved;
  } records[3];
  for (auto& r : records) r = {0, 0, nullptr, 0xAAAAAAAA, 0xBBBBBBBB};
  unsigned count = 3;
  const unsigned short text[] = {u'a', u'b', u'c'};
  // The cast is just for the signature; the dictionary goes by the record size it was created
  // with. Of the keys, ab is a prefix of abc and b is not, so one of the three records is filled.
  ASSERT_TRUE(h.dict->FindAllMatches(
      text, 3, nullptr, reinterpret_cast<QD_Dictionary::WordInfo*>(records), count, nullptr));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(records[0].length, 2u);
  EXPECT_EQ(*static_cast<const uint32_t*>(records[0].value), 5u);
  // Covers the filled record and the two unused ones, so a step or a write larger than intended
  // would show.
  for (const auto& r : records) EXPECT_EQ(r.key, 0xAAAAAAAAu);
}

} // namespace
