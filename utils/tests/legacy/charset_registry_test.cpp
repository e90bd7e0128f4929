// The charset registry: names and ids, the loaders with the generated
// table files, and clean load codes for missing, truncated or corrupt
// files (fixtures written by the tests).
#include "legacy/legacy_test_support.h"
#include "legacy/qd_transcoder_latin1.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

using namespace legacy_test;

namespace {

// Case is ignored and some aliases are known, but blanks are not trimmed: "EUC-JP " and " EUC-KR"
// both give 0. The same 0 answers unknown, empty, null and overlong names.
TEST(LegacyCharsetRegistry, NamesAndIds) {
  const struct {
    const char* name;
    int id;
  } cases[] = {
      {"sjis", 3},
      {"Shift-JIS", 3},
      {"SHIFT_JIS", 3},
      {"shift_jis", 3},
      {"unicode", 1},
      {"UTF-16", 1},
      {"EUC-JP ", 0},
      {"latin1", 0},
      {"iso-8859-1", 2},
      {"EUC-JP", 4},
      {"iso-2022-jp", 5},
      {"euc-cn", 6},
      {"big5", 7},
      {"euc-kr", 8},
      {"Gb18030", 9},
      {"UUKNOWN", 0},
      {"", 0},
      {" EUC-KR", 0},
      {nullptr, 0},
      {"SHIFT_JIS_______________________", 0},  // 32 characters: compared, no match
      {"SHIFT_JIS________________________", 0}, // 33 characters: too long
  };
  // A null const char* must not be written to a stream, so the message uses a replacement text for
  // it.
  for (const auto& c : cases)
    EXPECT_EQ(QD_getCharsetID(c.name), c.id) << (c.name ? c.name : "(null)");

  // The position in this array is the charset id.
  const char* official[] = {"UUKNOWN",     "UTF-16", "ISO-8859-1", "SHIFT_JIS", "EUC-JP",
                            "ISO-2022-JP", "EUC-CN", "BIG5",       "EUC-KR",    "GB18030"};
  for (int id = 0; id < 10; ++id) {
    EXPECT_STREQ(QD_getCharsetOfficialName(id), official[id]);
    // Id 0 is also the answer for names that are not found, so a round trip would prove nothing
    // for it.
    if (id > 0) {
      EXPECT_EQ(QD_getCharsetID(official[id]), id);
    }
  }
  EXPECT_EQ(QD_getCharsetOfficialName(10), nullptr);
  EXPECT_EQ(QD_getCharsetOfficialName(-1), nullptr);
}

// A sentinel that shows whether a loader wrote an output.
void* const kUntouched = reinterpret_cast<void*>(uintptr_t(0x5A5A));

// Each sample is encoded with our encoder and compared byte for byte with what iconv makes of the
// same text, then decoded again and compared with the original. Agreement with iconv matters
// because a round trip alone would also pass if encoder and decoder shared the same mistake.
TEST(LegacyCharsetRegistry, LoadsEveryCharsetAndAgreesWithIconv) {
  const struct {
    const char* name;
    const char* iconv; // reference for the sample
    Units text;
    int per_unit, extra;
  } cases[] = {
      {"SJIS", "CP932", u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8 \uFF76\uFF85 abc", 2, 0},
      {"EUC-JP", "EUC-JP-MS", u"\u6F22\u5B57\u3068\u304B\u306A abc", 2, 0},
      // Starts with kanji: we write ESC ( B before a leading ASCII text, iconv does not.
      {"ISO-2022-JP", "ISO-2022-JP", u"\u65E5\u672C\u8A9E def", 5, 3},
      {"EUC-CN", "EUC-CN", u"\u4E2D\u6587\u7B80\u4F53 abc", 2, 0},
      {"BIG5", "BIG5", u"\u4E2D\u6587\u7E41\u9AD4 abc", 2, 0},
      {"EUC-KR", "EUC-KR", u"\uD55C\uAD6D\uC5B4 \u6F22\u5B57 abc", 3, 0},
      {"ISO-8859-1", "ISO-8859-1", u"caf\u00E9 \u00FF", 1, 0},
  };
  for (const auto& c : cases) {
    QD_CharToUTF16Transcoder dec = nullptr;
    QD_UTF16ToCharTranscoder enc = nullptr;
    // The sentinel separates a loader that leaves the output alone from one that stores null in
    // it.
    void* dec_table = kUntouched;
    void* enc_table = kUntouched;
    ASSERT_EQ(QD_LoadCharToUTF16Transcoder(c.name, TableDir(), &dec, &dec_table), 0) << c.name;
    ASSERT_EQ(QD_LoadUTF16ToCharTranscoder(c.name, TableDir(), &enc, &enc_table), 0) << c.name;
    ASSERT_NE(dec, nullptr);
    ASSERT_NE(enc, nullptr);
    // This charset is converted without a table: both loaders succeed and leave the table outputs
    // as they were.
    if (dec == ISO88591ToUTF16) {
      EXPECT_EQ(dec_table, kUntouched) << "no table for ISO-8859-1";
      EXPECT_EQ(enc_table, kUntouched);
      // The sentinel is not a real address, so it is replaced by null before the converters and
      // the unload calls receive it.
      dec_table = enc_table = nullptr;
    }
    Bytes bytes = Encode(enc, enc_table, c.text, c.per_unit, c.extra);
    Bytes expected;
    Iconv ref(c.iconv, "UTF-16LE");
    ASSERT_TRUE(ref.Convert(ToUtf16Le(c.text), &expected)) << c.name;
    // Compared as hex text so that a failure shows the differing bytes.
    EXPECT_EQ(Hex(bytes), Hex(expected)) << c.name;
    EXPECT_TRUE(Decode(dec, dec_table, bytes).units == c.text) << c.name;
    // Decoder and encoder have separate tables, and each is released through the unload call of
    // its own direction, together with the converter it was loaded with.
    QD_UnLoadCharToUTF16Transcoder(dec, dec_table);
    QD_UnLoadUTF16ToCharTranscoder(enc, enc_table);
  }

  // GB18030 decodes only.
  QD_CharToUTF16Transcoder dec = nullptr;
  // Starts as a real function, so the null expected below proves that the loader wrote it.
  QD_UTF16ToCharTranscoder enc = QD_UTF16ToEUCKR;
  void* table = kUntouched;
  ASSERT_EQ(QD_LoadCharToUTF16Transcoder("GB18030", TableDir(), &dec, &table), 0);
  EXPECT_TRUE(Decode(dec, table, "\xD6\xD0\xCE\xC4").units == u"\u4E2D\u6587");
  QD_UnLoadCharToUTF16Transcoder(dec, table); // frees the table (the leak checker watches)
  // The pointer now refers to freed memory; the sentinel is put back so that the next check can
  // detect a write.
  table = kUntouched;
  // The return code is 0 although no encoder exists. A caller must therefore test the converter
  // for null as well as the code.
  EXPECT_EQ(QD_LoadUTF16ToCharTranscoder("GB18030", TableDir(), &enc, &table), 0);
  EXPECT_EQ(enc, nullptr);
  EXPECT_EQ(table, kUntouched);
}

// Unknown names, a null name and UTF-16 itself are not errors: the loaders return 0, set the
// converter to null and leave the table alone.
TEST(LegacyCharsetRegistry, NoConversionForUnknownAndUtf16) {
  // The cast is needed because all elements of the braced list must have one type, and a bare
  // nullptr has its own.
  for (const char* name : {"UTF-16", "unicode", "latin1", static_cast<const char*>(nullptr)}) {
    // Both converters start as real functions, so a null afterwards must come from the loader.
    QD_CharToUTF16Transcoder dec = QD_EUCKRToUTF16;
    QD_UTF16ToCharTranscoder enc = QD_UTF16ToEUCKR;
    void* table = kUntouched;
    EXPECT_EQ(QD_LoadCharToUTF16Transcoder(name, TableDir(), &dec, &table), 0);
    EXPECT_EQ(dec, nullptr);
    EXPECT_EQ(QD_LoadUTF16ToCharTranscoder(name, TableDir(), &enc, &table), 0);
    EXPECT_EQ(enc, nullptr);
    EXPECT_EQ(table, kUntouched);
    // The table still holds the sentinel here, so an unload that freed it regardless of the null
    // converter would hand a bogus address to the allocator.
    QD_UnLoadCharToUTF16Transcoder(dec, table); // a null decoder: nothing to free
    QD_UnLoadUTF16ToCharTranscoder(enc, table);
  }
}

// A pair with the same id yields the plain copy. Since unknown names share id 0, "nothing" and
// "matches" count as the same charset. A pair of different charsets without a direct converter,
// such as EUC-KR to BIG5, yields null with code 0.
TEST(LegacyCharsetRegistry, ByteToByteConverters) {
  const struct {
    const char* from;
    const char* to;
    QD_CharToCharTranscoder expected;
  } cases[] = {
      {"SJIS", "EUC-JP", QD_ShiftJISToEUCJP},
      {"SHIFT_JIS", "ISO-2022-JP", QD_ShiftJISToISO2022JP},
      {"EUC-JP", "Shift-JIS", QD_EUCJPToShiftJIS},
      {"euc-jp", "ISO-2022-JP", QD_EUCJPToISO2022JP},
      {"ISO-2022-JP", "sjis", QD_ISO2022JPToShiftJIS},
      {"ISO-2022-JP", "EUC-JP", QD_ISO2022JPToEUCJP},
      {"EUC-KR", "BIG5", nullptr},
      {"EUC-KR", "euc-kr", QD_same_charset},
      {"nothing", "matches", QD_same_charset},
      {"SJIS", "UTF-16", nullptr},
  };
  for (const auto& c : cases) {
    // Starts non-null so that the rows which expect null show a real write.
    QD_CharToCharTranscoder conv = QD_ISO2022JPToEUCJP;
    EXPECT_EQ(QD_LoadCharToCharTranscoder(c.from, c.to, nullptr, &conv), 0);
    EXPECT_EQ(conv, c.expected) << c.from << " -> " << c.to;
    QD_UnLoadCharToCharTranscoder(conv, nullptr);
  }

  unsigned char buf[8] = {'a', 'b', 'c', 'd', 'e', 0, 0, 0};
  int consumed = -1;
  // Source and target overlap by three bytes, so the copy must behave like memmove. A simple
  // forward byte copy would read bytes it had already overwritten and give "abababa" in place of
  // "ababcde".
  EXPECT_EQ(QD_same_charset(nullptr, buf, 5, buf + 2, &consumed), 5); // overlapping
  EXPECT_EQ(consumed, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 7), "ababcde");
  // With no input the result is 0, and the pointer for the consumed count may be null.
  EXPECT_EQ(QD_same_charset(nullptr, buf, 0, buf, nullptr), 0);
}

// ---- table files --------------------------------------------------------

Bytes Count(unsigned n) { return Bytes{char(n & 0xFF), char(n >> 8)}; }

// Gives loaders of 16-bit and of byte tables one common shape, so that a single test can run over
// them all. The required number counts entries, so its size in bytes depends on units.
struct TableFile {
  const char* file;
  int (*load)(const char* dir, void** table);
  void (*unload)(void* table);
  bool units;   // 16-bit entries
  int required; // entries or bytes
};

// The two functions are template arguments rather than captured values, which lets the lambdas
// below convert to plain function pointers.
template <typename T, int (*Load)(const char*, T**), void (*Unload)(T*)>
TableFile Table(const char* file, bool units, int required) {
  return {file,
          [](const char* dir, void** table) {
            // A typed local is needed because the address of a void* cannot be passed where a T**
            // is expected.
            T* t = nullptr;
            int rc = Load(dir, &t);
            if (rc == 0) *table = t;
            return rc;
          },
          [](void* table) { Unload(static_cast<T*>(table)); }, units, required};
}

// The list is built once, on the first call. Each required number, plus one, must fit into the
// two-byte count at the head of a file; the largest here is 41802.
const std::vector<TableFile>& TableFiles() {
  static const std::vector<TableFile> files = {
      Table<unsigned short, QD_LoadJISX0208_UTF16, QD_UnLoadJISX0208_UTF16>(
          "JISX0208toUnicode_LE.db", true, 8836),
      Table<unsigned short, QD_LoadGB2312_UTF16, QD_UnLoadGB2312_UTF16>("GB2312toUnicode_LE.db",
                                                                        true, 8836),
      Table<unsigned short, QD_LoadKSX1001_UTF16, QD_UnLoadKSX1001_UTF16>("KSX1001toUnicode_LE.db",
                                                                          true, 8836),
      Table<unsigned short, QD_LoadBIG5_UTF16, QD_UnLoadBIG5_UTF16>("BIG5toUnicode_LE.db", true,
                                                                    13973),
      Table<unsigned short, QD_LoadGB18030_UTF16, QD_UnLoadGB18030_UTF16>("GB18030DtoUnicode.db",
                                                                          true, 24066),
      Table<unsigned char, QD_LoadUTF16_JISX0208, QD_UnLoadUTF16_JISX0208>(
          "UnicodetoJISX0208_LE.db", false, 41794),
      Table<unsigned char, QD_LoadUTF16_GB2312, QD_UnLoadUTF16_GB2312>("UnicodetoGB2312_LE.db",
                                                                       false, 41786),
      Table<unsigned char, QD_LoadUTF16_BIG5, QD_UnLoadUTF16_BIG5>("UnicodetoBIG5_LE.db", false,
                                                                   41802),
  };
  return files;
}

// Code 2 means that the file is missing, 3 that it is there but too short or has too small a
// count, and 0 that it was loaded.
TEST(LegacyCharsetRegistry, TableFileCodes) {
  for (const TableFile& f : TableFiles()) {
    const int width = f.units ? 2 : 1;
    Bytes body(size_t(f.required) * width, '\x01');
    // For a 16-bit table of 8836 entries the exact file has 2 + 17672 bytes. Dropping one byte,
    // which leaves half an entry at the end, is enough for code 3, and so is a count of 8835 even
    // though all the data is present.
    const struct {
      const char* name;
      Bytes contents;
      int code;
    } cases[] = {
        {"empty file", "", 3},
        {"one byte", "\x01", 3},
        {"count 0", Count(0) + body, 3},
        {"count below the size used", Count(f.required - 1) + body, 3},
        {"fewer entries than counted", Count(f.required) + body.substr(1), 3},
        {"exact", Count(f.required) + body, 0},
        {"extra data ignored", Count(f.required) + body + "trailing", 0},
        {"larger count", Count(f.required + 1) + body + Bytes(width, '\x02'), 0},
    };
    for (const auto& c : cases) {
      qdtest::TempDir dir;
      dir.write(f.file, c.contents);
      void* table = kUntouched;
      int rc = f.load(dir.path().c_str(), &table);
      EXPECT_EQ(rc, c.code) << f.file << ": " << c.name;
      if (rc == 0) {
        // With every byte 01 an entry reads 0x0101 in either byte order, so this checks the
        // position of the data and not its order.
        if (f.units) {
          EXPECT_EQ(static_cast<unsigned short*>(table)[0], 0x0101);
        }
        f.unload(table);
      } else {
        EXPECT_EQ(table, kUntouched) << f.file << ": " << c.name;
      }
    }
    // A directory without the file must give a code different from that of an empty file.
    qdtest::TempDir empty;
    void* table = kUntouched;
    EXPECT_EQ(f.load(empty.path().c_str(), &table), 2) << f.file << ": missing";
    EXPECT_EQ(table, kUntouched);
    f.unload(nullptr); // unloading nothing is allowed
  }
}

TEST(LegacyCharsetRegistry, EntriesAreLittleEndian) {
  qdtest::TempDir dir;
  Bytes body;
  // Entry i is stored low byte first as 0x4000 | i. For i = 8835 (0x2283) the bytes are 83 62,
  // read back as 0x6283. The added bit lies above every index, and with swapped bytes entry 0
  // would read 0x0040.
  for (int i = 0; i < 8836; ++i) body += Bytes{char(i & 0xFF), char((i >> 8) | 0x40)};
  dir.write("KSX1001toUnicode_LE.db", Count(8836) + body);
  unsigned short* table = nullptr;
  ASSERT_EQ(QD_LoadKSX1001_UTF16(dir.path().c_str(), &table), 0);
  EXPECT_EQ(table[0], 0x4000);
  EXPECT_EQ(table[8835], 0x4000 | 8835);
  QD_UnLoadKSX1001_UTF16(table);
}

// Covers the loaders that are chosen by charset name: on failure neither the converter nor the
// table may change, so a caller can keep using what it had.
TEST(LegacyCharsetRegistry, LoaderFailuresLeaveOutputsUntouched) {
  qdtest::TempDir dir;
  // BIG5 functions are used as start values because no EUC-KR load would store them.
  QD_CharToUTF16Transcoder dec = QD_BIG5ToUTF16;
  QD_UTF16ToCharTranscoder enc = QD_UTF16ToBIG5;
  void* table = kUntouched;
  EXPECT_EQ(QD_LoadCharToUTF16Transcoder("EUC-KR", dir.path().c_str(), &dec, &table), 2);
  EXPECT_EQ(dec, QD_BIG5ToUTF16);
  EXPECT_EQ(table, kUntouched);

  // A decoder file whose first two bytes are zero.
  dir.write("KSX1001toUnicode_LE.db", Bytes(100, '\0'));
  // The first two bytes are the count, here 0, so the file is refused although 98 more bytes
  // follow.
  EXPECT_EQ(QD_LoadCharToUTF16Transcoder("EUC-KR", dir.path().c_str(), &dec, &table), 3);
  EXPECT_EQ(table, kUntouched);

  // EUC-KR encoder: each of its three files may fail; what was loaded
  // before is freed (the leak checker watches).
  Bytes hangul = Count(22332) + Bytes(22332, '\0');
  Bytes unified = Count(41786) + Bytes(41786, '\0');
  Bytes compat = Count(536) + Bytes(536, '\0');
  // The last two refusals differ in kind: the cut file holds 298 of its 536 counted bytes, while
  // the other has all 41786 bytes but a count that is one too small.
  const struct {
    const char* name;
    Bytes h, k1, k2;
    int code;
  } cases[] = {
      {"Hangul missing", "", unified, compat, 2},
      {"unified missing", hangul, "", compat, 2},
      {"compatibility missing", hangul, unified, "", 2},
      {"compatibility truncated", hangul, unified, compat.substr(0, 300), 3},
      {"unified count short", hangul, Count(41785) + Bytes(41786, '\0'), compat, 3},
      {"all present", hangul, unified, compat, 0},
  };
  for (const auto& c : cases) {
    qdtest::TempDir d;
    // A file with no contents is not created at all, so the load reports it as missing (2) and not
    // as too short (3).
    if (!c.h.empty()) d.write("UnicodetoKSX1001H_LE.db", c.h);
    if (!c.k1.empty()) d.write("UnicodetoKSX1001K1_LE.db", c.k1);
    if (!c.k2.empty()) d.write("UnicodetoKSX1001K2_LE.db", c.k2);
    // Table and encoder are reset for each case, so that an earlier result cannot hide a write.
    table = kUntouched;
    enc = QD_UTF16ToBIG5;
    int rc = QD_LoadUTF16ToCharTranscoder("EUC-KR", d.path().c_str(), &enc, &table);
    EXPECT_EQ(rc, c.code) << c.name;
    if (rc == 0) {
      // In the check that follows, 'a' stays the single byte 61, and U+AC00, which has no entry,
      // becomes FF and then its two bytes, high byte first.
      EXPECT_EQ(enc, QD_UTF16ToEUCKR);
      // All tables empty: everything beyond ASCII is escaped.
      EXPECT_EQ(Hex(Encode(enc, table, u"a\uAC00", 3)), "61 FF AC 00");
      QD_UnLoadUTF16ToCharTranscoder(enc, table);
    } else {
      EXPECT_EQ(enc, QD_UTF16ToBIG5) << c.name;
      EXPECT_EQ(table, kUntouched) << c.name;
    }
  }
}

TEST(LegacyCharsetRegistry, PathsAndTheCurrentDirectory) {
  // A path longer than 1023 bytes is not attempted.
  std::string long_dir(1100, 'x');
  // One variable serves both halves of the test; the refused load above the directory change gives
  // the same code as a missing file.
  unsigned short* table = nullptr;
  EXPECT_EQ(QD_LoadJISX0208_UTF16(long_dir.c_str(), &table), 2);

  // A null directory reads from the current directory.
  qdtest::TempDir dir;
  dir.write("GB2312toUnicode_LE.db", Count(8836) + Bytes(2 * 8836, '\x07'));
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  // The result is kept and checked after the old directory is restored. A failed ASSERT leaves the
  // function at once, and doing so here would leave the whole process, with later tests and their
  // relative paths, in the temporary directory.
  int rc = QD_LoadGB2312_UTF16(nullptr, &table);
  ASSERT_EQ(chdir(cwd), 0);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(table[100], 0x0707);
  QD_UnLoadGB2312_UTF16(table);
}

// Loads are not shared or cached: each caller owns its block and must release it. The first
// entries are compared to show that the separate blocks have the same content.
TEST(LegacyCharsetRegistry, TwoLoadsGiveIndependentBlocks) {
  unsigned short* a = nullptr;
  unsigned short* b = nullptr;
  ASSERT_EQ(QD_LoadJISX0208_UTF16(TableDir(), &a), 0);
  ASSERT_EQ(QD_LoadJISX0208_UTF16(TableDir(), &b), 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a[0], b[0]);
  QD_UnLoadJISX0208_UTF16(a);
  QD_UnLoadJISX0208_UTF16(b);
}

} // namespace
