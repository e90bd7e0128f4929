#include "qd_tar.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

bool HaveGnuTar() { return std::system("tar --version 2>/dev/null | grep -q 'GNU tar'") == 0; }

// Runs GNU tar in `dir` to archive `members` (paths relative to dir) in the
// given format; returns the archive's path.
std::string MakeArchive(const qdtest::TempDir& dir, const std::string& format,
                        const std::vector<std::string>& members) {
  std::string archive = dir.file("archive-" + format + ".tar");
  std::string command = "tar --format=" + format + " -cf '" + archive + "' -C '" + dir.path() + "'";
  for (const std::string& m : members) command += " '" + m + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return archive;
}

std::string Pattern(size_t length, char seed) {
  std::string s(length, '\0');
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(seed + i * 7 % 251);
  return s;
}

// The member's data as FindFile gives it, or "<none>".
std::string Member(const QD_TarFile& tar, const std::string& name) {
  unsigned size = 0xDEAD;
  const void* data = tar.FindFile(name.c_str(), size);
  if (!data) return "<none>";
  return std::string(static_cast<const char*>(data), size);
}

// A classic header with a correct (unsigned) checksum.
std::string Header(const std::string& name, const char* octalSize, char type) {
  std::string h(512, '\0');
  std::memcpy(&h[0], name.data(), std::min<size_t>(name.size(), 100));
  std::memcpy(&h[100], "0000644", 7);
  std::memcpy(&h[124], octalSize, std::strlen(octalSize));
  h[156] = type;
  std::memcpy(&h[257], "ustar  ", 8);
  unsigned sum = 8 * ' ';
  for (size_t i = 0; i < 512; ++i) {
    if (i < 148 || i >= 156) sum += static_cast<unsigned char>(h[i]);
  }
  std::snprintf(&h[148], 8, "%06o", sum);
  return h;
}

std::string Padded(const std::string& data) {
  return data + std::string((512 - data.size() % 512) % 512, '\0');
}

TEST(TarFile, TwoMembersAtTheirOffsets) {
  if (!HaveGnuTar()) GTEST_SKIP() << "GNU tar is not available";
  qdtest::TempDir dir;
  dir.write("a.txt", "hello");
  dir.write("b.txt", "second member");
  std::unique_ptr<QD_TarFile> tar(
      QD_TarFile::Open(MakeArchive(dir, "gnu", {"a.txt", "b.txt"}).c_str()));
  ASSERT_TRUE(tar);

  unsigned aSize = 0, bSize = 0;
  const char* a = static_cast<const char*>(tar->FindFile("a.txt", aSize));
  const char* b = static_cast<const char*>(tar->FindFile("b.txt", bSize));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(aSize, 5u);
  EXPECT_EQ(bSize, 13u);
  // a's data follows the first header; b's follows a's data block and b's header.
  EXPECT_EQ(b - a, 1024);
  EXPECT_EQ(std::string(b, bSize), "second member");

  unsigned untouched = 77;
  EXPECT_EQ(tar->FindFile("c.txt", untouched), nullptr);
  EXPECT_EQ(untouched, 77u);
  for (const char* other : {"a.tx", "a.txt ", "A.TXT", "./a.txt", ""})
    EXPECT_EQ(Member(*tar, other), "<none>") << other;
  EXPECT_EQ(tar->FindFile(nullptr, untouched), nullptr);
}

// Members of every size around the block boundaries, in subdirectories and
// with a non-ASCII name, in each format GNU tar writes: every regular file is
// found with its exact content, and directories are not files. A name of
// exactly 100 bytes fills the name field without a terminator; the formats
// that keep such a name in the field find it too.
TEST(TarFile, MembersOfGnuTarArchivesInEveryFormat) {
  if (!HaveGnuTar()) GTEST_SKIP() << "GNU tar is not available";
  qdtest::TempDir dir;
  std::filesystem::create_directories(dir.file("sub/deeper"));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"one", Pattern(1, 'a')},
      {"\303\261and\303\272.txt", "non-ASCII name"}, // UTF-8
      {"sub/511", Pattern(511, 'b')},
      {"sub/512", Pattern(512, 'c')},
      {"sub/deeper/513", Pattern(513, 'd')},
      {"big", Pattern(70000, 'e')},
      {"last", "end"},
  };
  const std::string hundred(100, 'n');
  dir.write(hundred, "a name of 100 bytes");
  std::vector<std::string> members = {"sub"}; // the directory entries first
  for (const auto& [name, data] : files) {
    if (name.rfind("sub/", 0) != 0) members.push_back(name);
    dir.write(name, data);
  }

  const struct {
    const char* format;
    bool hundredInField;
  } formats[] = {{"gnu", true}, {"ustar", true}, {"posix", true}, {"oldgnu", false}, {"v7", false}};
  for (const auto& f : formats) {
    std::vector<std::string> list = members;
    if (f.hundredInField) list.insert(list.begin() + 1, hundred);
    std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(MakeArchive(dir, f.format, list).c_str()));
    ASSERT_TRUE(tar) << f.format;
    for (const auto& [name, data] : files)
      EXPECT_EQ(Member(*tar, name), data) << f.format << " " << name;
    if (f.hundredInField) {
      EXPECT_EQ(Member(*tar, hundred), "a name of 100 bytes") << f.format;
    }
    for (const char* directory : {"sub", "sub/", "sub/deeper/"})
      EXPECT_EQ(Member(*tar, directory), "<none>") << f.format << " " << directory;
  }
}

TEST(TarFile, EntriesOtherThanRegularFilesAreSkipped) {
  qdtest::TempDir dir;
  const std::string archive =
      Header("x.txt", "00000000000", '5') + Header("x.txt", "00000000000", '2') +
      Header("x.txt", "00000000004", 'L') + Padded("long") + Header("x.txt", "00000000003", '0') +
      Padded("abc") + Header("y.txt", "00000000002", '\0') + Padded("yy") + std::string(1024, '\0');
  std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(dir.write("t.tar", archive).c_str()));
  ASSERT_TRUE(tar);
  EXPECT_EQ(Member(*tar, "x.txt"), "abc");
  EXPECT_EQ(Member(*tar, "y.txt"), "yy");
}

// An archive cut anywhere: a member is found only when all its data is in
// the file, and the walk never reads beyond it.
TEST(TarFile, TruncatedArchivesNeverReachPastTheEnd) {
  if (!HaveGnuTar()) GTEST_SKIP() << "GNU tar is not available";
  qdtest::TempDir dir;
  const std::string aData = Pattern(700, 'a'), bData = Pattern(1500, 'b');
  dir.write("a", aData);
  dir.write("b", bData);
  const std::string whole = qdtest::read_file(MakeArchive(dir, "gnu", {"a", "b"}));
  // Header a at 0, a's data at 512..1212, header b at 1536, b's data at 2048..3548.
  for (size_t cut = 0; cut <= 4096; cut += 37) {
    std::unique_ptr<QD_TarFile> tar(
        QD_TarFile::Open(dir.write("cut.tar", whole.substr(0, cut)).c_str()));
    if (cut == 0) {
      EXPECT_FALSE(tar); // an empty file cannot be mapped
      continue;
    }
    ASSERT_TRUE(tar) << cut;
    EXPECT_EQ(Member(*tar, "a"), cut >= 512 + 700 ? aData : "<none>") << cut;
    EXPECT_EQ(Member(*tar, "b"), cut >= 2048 + 1500 ? bData : "<none>") << cut;
  }
}

TEST(TarFile, DamagedHeadersEndTheSearch) {
  qdtest::TempDir dir;
  const std::string tail = Header("b", "00000000002", '0') + Padded("bb") + std::string(1024, '\0');
  const struct {
    const char* what;
    std::string archive;
    const char* a;
    const char* b;
  } cases[] = {
      {"intact", Header("a", "00000000001", '0') + Padded("A") + tail, "A", "bb"},
      // a size that would wrap a 32-bit position back to the start
      {"size near 4 GiB", Header("a", "37777777000", '0') + Padded("A") + tail, "<none>", "<none>"},
      {"largest octal size", Header("a", "77777777777", '0') + Padded("A") + tail, "<none>",
       "<none>"},
      {"size beyond the file", Header("a", "00000010000", '0') + Padded("A") + tail, "<none>",
       "<none>"},
      {"zero block first",
       std::string(512, '\0') + Header("a", "00000000001", '0') + Padded("A") + tail, "<none>",
       "<none>"},
      {"garbage size digits", Header("a", "9", '0') + tail, "", "bb"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(dir.write("t.tar", c.archive).c_str()));
    ASSERT_TRUE(tar) << c.what;
    EXPECT_EQ(Member(*tar, "a"), c.a) << c.what;
    EXPECT_EQ(Member(*tar, "b"), c.b) << c.what;
  }

  // One changed byte in b's header: the checksum no longer matches.
  std::string flipped = cases[0].archive;
  flipped[1024 + 50] ^= 1;
  std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(dir.write("t.tar", flipped).c_str()));
  ASSERT_TRUE(tar);
  EXPECT_EQ(Member(*tar, "a"), "A");
  EXPECT_EQ(Member(*tar, "b"), "<none>");
}

TEST(TarFile, FilesThatCannotHoldAHeader) {
  qdtest::TempDir dir;
  EXPECT_EQ(QD_TarFile::Open(dir.file("missing.tar").c_str()), nullptr);
  EXPECT_EQ(QD_TarFile::Open(dir.path().c_str()), nullptr);
  EXPECT_EQ(QD_TarFile::Open(nullptr), nullptr);
  // A header alone, in the last 512 bytes of an archive without end
  // blocks, is examined: its member is empty.
  std::unique_ptr<QD_TarFile> tar(
      QD_TarFile::Open(dir.write("h.tar", Header("a", "00000000000", '0')).c_str()));
  ASSERT_TRUE(tar);
  EXPECT_EQ(Member(*tar, "a"), "");
  // A header whose data would lie past the end is still refused.
  tar.reset(QD_TarFile::Open(dir.write("h.tar", Header("a", "00000000001", '0')).c_str()));
  ASSERT_TRUE(tar);
  EXPECT_EQ(Member(*tar, "a"), "<none>");
}

// Names longer than the 100-byte field: GNU tar stores them with a
// long-name member (gnu), in the ustar prefix and name fields (ustar), or in
// a PAX extended header (posix). Each member is found by its whole name
// only, never by the part that the name field holds nor by its last
// component.
TEST(TarFile, LongNamesAreFoundWhole) {
  if (!HaveGnuTar()) GTEST_SKIP() << "GNU tar is not available";
  qdtest::TempDir dir;
  const std::string deep = "d" + std::string(60, 'e') + "/" + std::string(70, 'f');
  std::filesystem::create_directories(dir.file(deep));
  const std::string split = deep + "/leaf.txt";                    // 141 bytes: fits prefix + name
  const std::string longLeaf = deep + "/" + std::string(120, 'g'); // a last component over 100
  dir.write(split, "split name");
  dir.write(longLeaf, "long leaf");
  dir.write("leaf.txt", "the short one");
  for (const char* format : {"gnu", "ustar", "posix"}) {
    std::vector<std::string> members = {"leaf.txt", split};
    if (std::string(format) != "ustar") members.push_back(longLeaf); // ustar cannot hold it
    std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(MakeArchive(dir, format, members).c_str()));
    ASSERT_TRUE(tar) << format;
    EXPECT_EQ(Member(*tar, split), "split name") << format;
    EXPECT_EQ(Member(*tar, "leaf.txt"), "the short one") << format;
    EXPECT_EQ(Member(*tar, split.substr(0, 100)), "<none>") << format;
    EXPECT_EQ(Member(*tar, deep.substr(0, 99)), "<none>") << format;
    if (std::string(format) != "ustar") {
      EXPECT_EQ(Member(*tar, longLeaf), "long leaf") << format;
      EXPECT_EQ(Member(*tar, longLeaf.substr(0, 100)), "<none>") << format;
      EXPECT_EQ(Member(*tar, std::string(120, 'g')), "<none>") << format;
    }
  }
}

// Long names in crafted archives: a GNU long name applies to the next
// header only, a PAX path likewise, and a malformed PAX record gives none.
TEST(TarFile, LongNameMembersApplyToTheNextHeaderOnly) {
  qdtest::TempDir dir;
  const std::string longName = std::string(150, 'x') + ".txt";
  const std::string pax = "30 path=" + std::string(17, 'p') + ".txt\n"; // 30 bytes
  ASSERT_EQ(pax.size(), 30u);
  char paxSize[12];
  std::snprintf(paxSize, sizeof paxSize, "%011o", static_cast<unsigned>(pax.size()));
  char longSize[12];
  std::snprintf(longSize, sizeof longSize, "%011o", static_cast<unsigned>(longName.size() + 1));
  const std::string archive =
      Header("././@LongLink", longSize, 'L') + Padded(longName + '\0') +
      Header(longName.substr(0, 100), "00000000001", '0') + Padded("L") +
      Header(longName.substr(0, 100), "00000000002", '0') + Padded("cut") +
      Header("PaxHeaders/x", paxSize, 'x') + Padded(pax) + Header("short", "00000000001", '0') +
      Padded("P") + Header("PaxHeaders/y", "00000000005", 'x') + Padded("9 pa\n") +
      Header("plain", "00000000001", '0') + Padded("Q") + std::string(1024, '\0');
  std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(dir.write("t.tar", archive).c_str()));
  ASSERT_TRUE(tar);
  EXPECT_EQ(Member(*tar, longName), "L");
  EXPECT_EQ(Member(*tar, longName.substr(0, 100)), "cu"); // the second header names itself
  EXPECT_EQ(Member(*tar, std::string(17, 'p') + ".txt"), "P");
  EXPECT_EQ(Member(*tar, "short"), "<none>");
  EXPECT_EQ(Member(*tar, "plain"), "Q");
}

} // namespace
