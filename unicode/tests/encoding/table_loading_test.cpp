// Table encodings load their tables on demand from a table library. The
// tests copy the project's own table library (it installs code page 1252
// and nothing else, under the file name of the library that CP1252 names)
// into a directory of their own; its content is checked against iconv.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "block_char_encoding.h"
#include "block_converter.h"
#include "encoding_converter_sink.h"
#include "encoding_not_loaded.h"
#include "sbcs_encoding.h"
#include "temp_dir.h"
#include "unicode_lib_loader.h"

#include <elf.h>
#include <sys/stat.h>

namespace {

std::string table_library(const char* file) { return std::string(QD_TEST_TABLES_DIR) + "/" + file; }

// Puts a copy of a test table library into dir under the given name.
void install_library(const qdtest::TempDir& dir, const char* file, const char* as) {
  std::string bytes = qdtest::read_file(table_library(file));
  ASSERT_FALSE(bytes.empty()) << file;
  dir.write(as, bytes);
}

std::u16string decode(const CharEncoding& encoding, const std::string& bytes) {
  StringChar16Sink result;
  {
    CharEncodingConverterSink sink(encoding, Char16Encoding::UTF16(), result);
    sink.Put(bytes.data(), bytes.data() + bytes.size());
    sink.Flush();
  }
  const unsigned short* p = result.str().data();
  return std::u16string(p, p + result.str().size());
}

// One code point through iconv; -1 when iconv has no character for it.
long iconv_decode(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1252");
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8];
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t il = 1, ol = sizeof out;
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || ol != 4) return -1;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24;
}

// The byte iconv writes for a code point, -1 when it has none.
int iconv_encode(iconv_t cd, unsigned int c) {
  unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), 0, 0};
  char out[4];
  char* ip = reinterpret_cast<char*>(in);
  char* op = out;
  size_t il = 4, ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  if (r == static_cast<size_t>(-1) || r > 0 || ol != 3) return -1;
  return static_cast<unsigned char>(out[0]);
}

class TableLoading : public ::testing::Test {
 protected:
  void SetUp() override { UnicodeLibLoader::SetLoadDirectory(dir.path().c_str()); }
  void TearDown() override { UnicodeLibLoader::SetLoadDirectory(nullptr); }
  qdtest::TempDir dir;
};

} // namespace

TEST_F(TableLoading, FirstConversionThrowsUntilTheLibraryIsPresentThenLoadsIt) {
  const CharEncoding& cp1252 = CharEncoding::CP1252();
  ASSERT_FALSE(cp1252.IsLoaded());
  try {
    decode(cp1252, "abc");
    FAIL() << "no exception";
  } catch (const UnableToLoadEncodingLibrary& e) {
    EXPECT_STREQ(e.what(), "Unable to load the library \"qdlat42\" for the encoding \"CP1252\"");
    EXPECT_STREQ(e.GetLibrary(), "qdlat42");
    EXPECT_EQ(e.GetEncoding(), &cp1252);
  }
  EXPECT_FALSE(cp1252.IsLoaded());
  EXPECT_FALSE(cp1252.IsLoadable());

  // A file that is no shared library is not loaded either.
  dir.write("qdlat42.so", "not a library");
  EXPECT_THROW(decode(cp1252, "abc"), UnableToLoadEncodingLibrary);

  install_library(dir, "qdlat42.so", "qdlat42.so");
  EXPECT_EQ(decode(cp1252, "a\x80z"), u"a\u20ACz");
  EXPECT_TRUE(cp1252.IsLoaded());
}

TEST_F(TableLoading, LoadedTableAgreesWithIconv) {
  install_library(dir, "qdlat42.so", "qdlat42.so");
  const CharEncoding& cp1252 = CharEncoding::CP1252();
  cp1252.Load();
  ASSERT_TRUE(cp1252.IsLoaded());

  // Every byte alone, so that an undefined one (U+FFFD by default) is
  // told apart from the others.
  for (int b = 0; b < 256; ++b) {
    long expected = iconv_decode(static_cast<unsigned char>(b));
    std::u16string got = decode(cp1252, std::string(1, static_cast<char>(b)));
    ASSERT_EQ(got.size(), 1u) << b;
    EXPECT_EQ(static_cast<long>(got[0]), expected == -1 ? 0xFFFD : expected) << "byte " << b;
  }

  // Every code point of the Basic Multilingual Plane through the encoder.
  iconv_t cd = iconv_open("CP1252", "UTF-32LE");
  struct Access : SBCSEncoding {
    using SBCSEncoding::CreateConverterFromUTF32;
  };
  LinearAllocator allocator(nullptr, 0, __FILE__, __LINE__); // serves from the heap
  Transcoder<unsigned int, char>* encoder =
      (static_cast<const SBCSEncoding&>(cp1252).*(&Access::CreateConverterFromUTF32))(allocator);
  int mismatches = 0;
  for (unsigned int c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const unsigned int* in = &c;
    char out[2];
    char* o = out;
    int code = encoder->Convert(in, &c + 1, o, out + 2, -1);
    int expected = iconv_encode(cd, c);
    int got = code == 1 ? static_cast<unsigned char>(out[0]) : -1;
    if (got != expected && ++mismatches < 10) {
      ADD_FAILURE() << std::hex << "U+" << c << " gives " << got << ", iconv " << expected;
    }
    EXPECT_TRUE(code == 1 || code == 5) << code;
  }
  EXPECT_EQ(mismatches, 0);
  delete encoder;
  iconv_close(cd);
}

// A converter built on CP1252 gets its converters through the block
// converters, which load the table library first. A text of every byte
// that iconv defines decodes as iconv decodes it and encodes back to itself;
// each byte iconv refuses is refused too.
TEST_F(TableLoading, RelatedConvertersOfCP1252AgreeWithIconv) {
  install_library(dir, "qdlat42.so", "qdlat42.so");
  const BlockCharEncoding& cp1252 = static_cast<const BlockCharEncoding&>(CharEncoding::CP1252());
  LinearAllocator allocator(nullptr, 0, __FILE__, __LINE__); // serves from the heap
  Transcoder<char, unsigned int>* decoder =
      BlockConverter_8_to_32::CreateRelatedConverterToUnicode(cp1252, allocator);
  Transcoder<unsigned int, char>* encoder =
      BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(cp1252, allocator);
  EXPECT_TRUE(cp1252.IsLoaded());

  std::string text;
  for (int b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    if (iconv_decode(static_cast<unsigned char>(b)) != -1) {
      text += byte;
      continue;
    }
    const char* in = &byte;
    unsigned int out[1];
    unsigned int* o = out;
    EXPECT_EQ(decoder->Convert(in, &byte + 1, o, out + 1, -1), 4) << "byte " << b;
    EXPECT_EQ(o, out) << "byte " << b;
  }
  ASSERT_GT(text.size(), 250u);

  std::vector<unsigned int> expected(text.size());
  {
    iconv_t cd = iconv_open("UTF-32LE", "CP1252");
    char* ip = &text[0];
    char* op = reinterpret_cast<char*>(expected.data());
    size_t il = text.size(), ol = expected.size() * 4;
    ASSERT_EQ(iconv(cd, &ip, &il, &op, &ol), 0u);
    ASSERT_EQ(ol, 0u);
    iconv_close(cd);
    for (unsigned int& c : expected) { // UTF-32LE to host order
      const unsigned char* b = reinterpret_cast<const unsigned char*>(&c);
      c = b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned int>(b[3]) << 24;
    }
  }

  std::vector<unsigned int> decoded(text.size());
  const char* in = text.data();
  unsigned int* o = decoded.data();
  EXPECT_EQ(decoder->Convert(in, text.data() + text.size(), o, decoded.data() + decoded.size(), -1),
            1);
  EXPECT_EQ(o, decoded.data() + decoded.size());
  EXPECT_EQ(decoded, expected);

  std::string encoded(text.size(), '\0');
  const unsigned int* ci = decoded.data();
  char* bo = &encoded[0];
  EXPECT_EQ(encoder->Convert(ci, decoded.data() + decoded.size(), bo,
                             encoded.data() + encoded.size(), -1),
            1);
  EXPECT_EQ(encoded, text);
  delete decoder;
  delete encoder;
}

TEST_F(TableLoading, ALibraryThatDoesNotServeTheEncodingLeavesItFailing) {
  install_library(dir, "qdlat42.so", "qdlat42.so");
  const CharEncoding& cp1250 = CharEncoding::CP1250(); // also names qdlat42
  try {
    decode(cp1250, "abc");
    FAIL() << "no exception";
  } catch (const LibraryDoesNotImplementEncoding& e) {
    EXPECT_STREQ(e.what(),
                 "The library \"qdlat42\" was loaded, but did not implement encoding \"CP1250\"");
    EXPECT_STREQ(e.GetLibrary(), "qdlat42");
  }
  // The library ran all the same, and installed CP1252 on the way.
  EXPECT_TRUE(CharEncoding::CP1252().IsLoaded());
  // It opens and initialises, which is all IsLoadable asks.
  EXPECT_TRUE(cp1250.IsLoadable());
  EXPECT_FALSE(cp1250.IsLoaded());
}

TEST_F(TableLoading, TheMultiByteEntriesCannotBeLoadedYet) {
  install_library(dir, "qdlat42.so", "qdjpn42.so");
  EXPECT_THROW(decode(CharEncoding::ShiftJISMS(), "abc"), LibraryDoesNotImplementEncoding);
  EXPECT_THROW(decode(CharEncoding::ISO2022KR(), "abc"), UnableToLoadEncodingLibrary);
}

// The message of the directory that SetLoadDirectory refuses; empty when
// it takes it.
std::string refusal(const char* directory) {
  try {
    UnicodeLibLoader::SetLoadDirectory(directory);
  } catch (const UnusableLoadDirectory& e) {
    return e.what();
  }
  return "";
}

TEST(TableLoader, TheLoadDirectoryIsAbsoluteAndBounded) {
  char buffer[UnicodeLibLoader::kPathSize];
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = std::string(cwd) + (std::strcmp(cwd, "/") == 0 ? "" : "/");
  struct Case {
    const char* set;
    std::string stored;
  } cases[] = {
      {"/opt/tables", "/opt/tables/"},
      {"/opt/tables/", "/opt/tables/"},
      {"/opt/tables\\", "/opt/tables\\/"}, // '\\' is no separator here
      // Relative: resolved against the current directory.
      {"relative/dir", here + "relative/dir/"},
      {"./", here},
      {".", here},
      {"././tables", here + "tables/"},
      {"../tables/", here + "../tables/"},
      {".tables", here + ".tables/"},
      {"", ""},
      {"/x", "/x/"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal(c.set), "") << (c.set ? c.set : "null");
    UnicodeLibLoader::GetLoadDirectory(buffer, sizeof buffer);
    EXPECT_EQ(buffer, c.stored) << (c.set ? c.set : "null");
  }
  // Too long to hold a path: refused with a message rather than cut, and
  // the directory set before stays.
  UnicodeLibLoader::SetLoadDirectory("/keep");
  const std::string fits = "/" + std::string(UnicodeLibLoader::kPathSize - 3, 'd');
  const std::string tooLong = fits + "d";
  const std::string relativeTooLong(UnicodeLibLoader::kPathSize - here.size() - 1, 'r');
  const std::string because =
      "\" cannot be used: with its final '/' its absolute path is longer "
      "than 1023 bytes";
  for (const std::string& directory : {tooLong, relativeTooLong}) {
    EXPECT_EQ(refusal(directory.c_str()), "The code-page table directory \"" + directory + because);
    UnicodeLibLoader::GetLoadDirectory(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/keep/");
  }
  EXPECT_EQ(refusal(fits.c_str()), "");
  UnicodeLibLoader::GetLoadDirectory(buffer, sizeof buffer);
  EXPECT_EQ(buffer, fits + "/");
  UnicodeLibLoader::SetLoadDirectory("/keep");
  char small[4];
  UnicodeLibLoader::GetLoadDirectory(small, sizeof small);
  EXPECT_STREQ(small, "/ke");
  UnicodeLibLoader::SetLoadDirectory(nullptr);
}

// A relative directory is the one it named when it was set: changing the
// current directory afterwards does not move the libraries' place.
TEST(TableLoader, ARelativeDirectoryIsResolvedWhenItIsSet) {
  qdtest::TempDir dir;
  ASSERT_EQ(mkdir(dir.file("tables").c_str(), 0700), 0);
  install_library(dir, "qdlat42.so", "tables/qdlat42.so");
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  UnicodeLibLoader::SetLoadDirectory("tables");
  ASSERT_EQ(chdir(cwd), 0);
  char buffer[UnicodeLibLoader::kPathSize];
  UnicodeLibLoader::GetLoadDirectory(buffer, sizeof buffer);
  EXPECT_EQ(buffer, dir.path() + "/tables/");
  EXPECT_TRUE(UnicodeLibLoader::Load("qdlat42"));
  UnicodeLibLoader::SetLoadDirectory(nullptr);
}

TEST(TableLoader, LoadOpensOnlyProperLibrariesFromTheLoadDirectory) {
  qdtest::TempDir dir;
  install_library(dir, "qdlat42.so", "qdlat42.so");
  install_library(dir, "qdnoentry.so", "qdnoentry.so");

  // Without a load directory the library is looked for beside the code
  // of this library, never in the current directory.
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  UnicodeLibLoader::SetLoadDirectory(nullptr);
  EXPECT_FALSE(UnicodeLibLoader::Load("qdlat42"));
  ASSERT_EQ(chdir(cwd), 0);

  UnicodeLibLoader::SetLoadDirectory(dir.path().c_str());
  struct Case {
    const char* name;
    bool loads;
  } cases[] = {
      {"qdlat42", true},      {"qdnoentry", false}, // opens, but has no entry point
      {"qdmissing", false},   {"", false},
      {nullptr, false},       {"../qdlat42", false}, // names with a path are refused
      {"sub/qdlat42", false}, {"sub\\qdlat42", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnicodeLibLoader::Load(c.name), c.loads) << (c.name ? c.name : "null");
  EXPECT_TRUE(UnicodeLibLoader::IsLoadable("qdlat42"));
  std::string longName(UnicodeLibLoader::kPathSize, 'n');
  EXPECT_FALSE(UnicodeLibLoader::Load(longName.c_str()));

  // A load directory ending in a backslash names a directory of that name,
  // not its parent: a file sub\qdlat42.so in the parent is not loaded.
  install_library(dir, "qdlat42.so", "sub\\qdlat42.so");
  UnicodeLibLoader::SetLoadDirectory((dir.path() + "/sub\\").c_str());
  EXPECT_FALSE(UnicodeLibLoader::Load("qdlat42"));
  UnicodeLibLoader::SetLoadDirectory(nullptr);
}

// What is named as a table library but is not a whole one is refused
// before it is opened: a FIFO (dlopen would wait for a writer), a library
// cut short at any of several lengths (dlopen would map past its end and
// crash), a directory, and a file whose header is not a shared object's.
TEST(TableLoader, FilesThatAreNotWholeLibrariesAreRefused) {
  qdtest::TempDir dir;
  const std::string whole = qdtest::read_file(table_library("qdlat42.so"));
  ASSERT_GT(whole.size(), 4000u);
  ASSERT_EQ(mkfifo(dir.file("qdfifo.so").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.file("qddir.so").c_str(), 0700), 0);
  std::string notShared = whole;
  notShared[16] = ET_EXEC; // e_type, little-endian
  dir.write("qdexec.so", notShared);
  const std::size_t cuts[] = {0, 10, 63, 64, 200, 1000, 3000, whole.size() / 2, whole.size() - 1};
  for (std::size_t cut : cuts)
    dir.write("qdcut" + std::to_string(cut) + ".so", whole.substr(0, cut));
  UnicodeLibLoader::SetLoadDirectory(dir.path().c_str());
  for (const char* name : {"qdfifo", "qddir", "qdexec"})
    EXPECT_FALSE(UnicodeLibLoader::Load(name)) << name;
  for (std::size_t cut : cuts)
    EXPECT_FALSE(UnicodeLibLoader::Load(("qdcut" + std::to_string(cut)).c_str())) << cut;
  // The whole library still loads.
  dir.write("qdwhole.so", whole);
  EXPECT_TRUE(UnicodeLibLoader::Load("qdwhole"));
  UnicodeLibLoader::SetLoadDirectory(nullptr);
}

namespace {

const char* kTestNames[] = {"Test-Table", nullptr};
SBCSEncoding* gHooked = nullptr;
unsigned short gIdentity[256];
unsigned char gIdentityPage[256][256];
const unsigned char* gIdentityRows[256];
PlaneTable<unsigned short, unsigned char> gIdentityPlane;

void install_identity() {
  for (int i = 0; i < 256; ++i) {
    gIdentity[i] = static_cast<unsigned short>(i < 0x80 ? i : 0xFFFD);
    for (int j = 0; j < 256; ++j) gIdentityPage[i][j] = 0xFF;
    gIdentityRows[i] = gIdentityPage[i];
  }
  for (int i = 0; i < 0x80; ++i) gIdentityPage[0][i] = static_cast<unsigned char>(i);
  gIdentityPlane = {0xFF, gIdentityRows};
  gHooked->InstallTables(gIdentity, &gIdentityPlane);
}

} // namespace

// Encodings of the test's own (number 0: they stay out of the registry).
TEST(TableLoader, TheInstallHookComesFirstAndAMissingLibraryIsNamed) {
  SBCSEncoding hooked(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"),
                      kTestNames, nullptr, 0, true, &install_identity, nullptr);
  gHooked = &hooked;
  EXPECT_FALSE(hooked.IsLoaded());
  EXPECT_TRUE(hooked.IsLoadable()); // the hook installed the tables
  EXPECT_TRUE(hooked.IsLoaded());
  EXPECT_EQ(decode(hooked, "ok\x80"), u"ok\uFFFD");
  // A null table unloads it again.
  hooked.InstallTables(gIdentity, nullptr);
  EXPECT_FALSE(hooked.IsLoaded());
  gHooked = nullptr;

  SBCSEncoding bare(TextEncodingID::Unknown(), nullptr, kTestNames, nullptr, 0, true, nullptr,
                    nullptr);
  EXPECT_FALSE(bare.IsLoadable());
  try {
    bare.Load();
    FAIL() << "no exception";
  } catch (const NoEncodingLibraryRegistered& e) {
    EXPECT_STREQ(e.what(), "No library registered for encoding \"Test-Table\"");
    EXPECT_EQ(e.GetEncoding(), &bare);
  }
  EncodingNotLoaded base(bare);
  EXPECT_STREQ(base.what(), "The encoding \"Test-Table\" could not be loaded");
}
