// Zones, zone pointers and the ciphers that the trie reader and builder share.
#include "qd_cipher.h"
#include "qd_dxor_cipher.h"
#include "qd_zone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Asking for 5 bytes uses two 4-byte words, so a[1] lies inside the block and the next block
// starts at offset 8.
TEST(MutableZone, BlocksAreRoundedToWordsAndSurviveGrowth) {
  QD_MutableZone zone(8, 16);
  QD_ZonePtr a = zone.AllocBlock(5);
  EXPECT_EQ(a.Deflate(), 0u);
  EXPECT_EQ(zone.GetLength(), 8u);
  *a = 0x11111111;
  a[1] = 0x22222222;
  // The zone moves when it grows; the pointer, an offset, still names the
  // same words.
  QD_ZonePtr b = zone.AllocBlock(40);
  EXPECT_EQ(b.Deflate(), 8u);
  EXPECT_EQ(zone.GetLength(), 48u);
  EXPECT_EQ(*a, 0x11111111u);
  EXPECT_EQ(a[1], 0x22222222u);
  EXPECT_EQ(zone.GetOffsetFromPointer(&b), 8u);
}

TEST(MutableZone, RefusesEmptyBlocksAndGrowthWithoutStep) {
  QD_MutableZone zone(4, 0);
  EXPECT_THROW(zone.AllocBlock(0), QD_MutableZone::AllocFailedException);
  zone.AllocBlock(4);
  // The first block filled all 4 bytes, and a growth step of 0 leaves no way to make room for one
  // more.
  EXPECT_THROW(zone.AllocBlock(1), QD_MutableZone::AllocFailedException);
  QD_MutableZone empty(0, 4);
  // A zone may start with no bytes as long as its step is positive.
  EXPECT_EQ(empty.AllocBlock(1).Deflate(), 0u);
}

TEST(MutableZone, DumpsTheUsedBytes) {
  QD_MutableZone zone(64, 64);
  QD_ZonePtr p = zone.AllocBlock(8);
  *p = 0x64636261; // "abcd"
  // The text comes out in order because a little-endian machine stores the lowest byte of each
  // word first.
  p[1] = 0x68676665;
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  EXPECT_TRUE(zone.DumpToFile(f));
  std::rewind(f);
  char buf[16] = {};
  // The zone has room for 64 bytes, but the dump holds the 8 allocated. The rest of buf stays zero
  // and ends the string.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 8u);
  EXPECT_STREQ(buf, "abcdefgh");
  std::fclose(f);
}

TEST(ZonePtr, NullAndArithmetic) {
  QD_MutableZone zone(32, 32);
  // Offset 0 names the first block, so null needs another value, 0xFFFFFFFF.
  EXPECT_TRUE(!QD_ZonePtr(&zone, 0xFFFFFFFF));
  EXPECT_TRUE(QD_ZonePtr(&zone, 0xFFFFFFFF) == QD_ZonePtr::NullPtr);
  EXPECT_EQ(QD_ZonePtr::NullPtr.Deflate(), 0xFFFFFFFFu);
  EXPECT_TRUE(!zone.InflateZonePtr(0xFFFFFFFF));
  QD_ZonePtr p = zone.AllocBlock(16);
  EXPECT_FALSE(!p);
  QD_ZonePtr q = p++;
  EXPECT_EQ(q.Deflate(), 0u);
  // Steps count words, not bytes: 0 to 4 here, then 8, then 16 after adding 2.
  EXPECT_EQ(p.Deflate(), 4u);
  ++p;
  p += 2;
  EXPECT_EQ(p.Deflate(), 16u);
  EXPECT_TRUE(p != q);
  EXPECT_TRUE(zone.InflateZonePtr(16) == p);
}

TEST(DxorCipher, LengthsAreRoundedUp) {
  struct Case {
    // Lengths go up, not to the closer prime: 8 gives 11 although 7 is nearer. At the low end 1
    // stays 1 and 2 becomes 3.
    unsigned asked, got;
  } cases[] = {{8, 11}, {9, 11}, {200, 211}, {400, 401}, {1, 1}, {2, 3}, {7, 7}, {4, 5}};
  for (const Case& c : cases) EXPECT_EQ(QD_DXOR_Cipher::NearestPrime(c.asked), c.got) << c.asked;
  QD_DXOR_Cipher cipher(8, 9);
  EXPECT_EQ(cipher.GetCipherLen1(), 11u);
  EXPECT_EQ(cipher.GetCipherLen2(), 11u);
}

TEST(DxorCipher, TwiceRestoresAndKeysCombineByPosition) {
  QD_DXOR_Cipher fresh(200, 400);
  const unsigned key1[3] = {0x1, 0x10, 0x100};
  const unsigned key2[2] = {0x1000, 0x10000};
  QD_DXOR_Cipher given(key1, 3, key2, 2, false);
  QD_DXOR_Cipher identity;
  QD_NullCipher null;
  // A step of 7 shares no factor with 3 or 2, so all six pairs of key words occur. At pos 7 the
  // pair is key1[1] and key2[1].
  for (unsigned pos = 0; pos < 5000; pos += 7) {
    const unsigned v = pos * 2654435761u;
    EXPECT_EQ(fresh.Encipher(fresh.Encipher(v, pos), pos), v);
    EXPECT_EQ(given.Encipher(v, pos), v ^ key1[pos % 3] ^ key2[pos % 2]);
    EXPECT_EQ(identity.Encipher(v, pos), v);
    EXPECT_EQ(null.Encipher(v, pos), v);
  }
  EXPECT_EQ(fresh.GetCipherLen1(), 211u);
  EXPECT_EQ(fresh.GetCipherLen2(), 401u);
}

} // namespace
