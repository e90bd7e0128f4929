// The Big5, GB18030, EUC-CN, EUC-JP and Shift_JIS decoders against the
// one-character forms (written out below) that a decoder choosing by masks
// must equal: every lead with every trail alone, in context, before a cut
// and at every place of a block, four-byte GB18030 and three-byte EUC-JP
// codes, and random texts cut anywhere on the loaded tables and on tables
// of arbitrary units, with the units past the result checked untouched.
// Each runs with the 32-position blocks allowed (where the processor has
// them) and again with only the 16-byte blocks and the one-character step.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_wide_pair_blocks.h"
#include "legacy_test_support.h"
#include "qd_charset.h"

namespace {

using legacy_test::GetTables;
using legacy_test::Hex;

// One character at a time; returns the units and sets the bytes consumed.
std::vector<unsigned short> Big5OneAtATime(const unsigned short* grid, const std::string& bytes,
                                           int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (b >= 0xA1 && b <= 0xFE) {
      if (i + 1 >= length) break;
      const unsigned char t = input[i + 1];
      if (b <= 0xF9) {
        int cell = -1;
        if (t >= 0x40 && t <= 0x7E)
          cell = t - 0x40;
        else if (t >= 0xA1 && t <= 0xFE)
          cell = t - 0x62;
        if (cell >= 0)
          if (unsigned short u = grid[(b - 0xA1) * 157 + cell]) out.push_back(u);
      }
      i += 2;
    } else {
      if (i + 1 == length) break;
      ++i;
    }
  }
  consumed = i;
  return out;
}

bool IsGbLead(unsigned b) { return b >= 0x81 && b <= 0xFE; }
bool IsDigit(unsigned b) { return b >= 0x30 && b <= 0x39; }

std::vector<unsigned short> Gb18030OneAtATime(const unsigned short* grid, const std::string& bytes,
                                              int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    const int left = length - i;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (!IsGbLead(b)) {
      if (left == 1) break;
      ++i;
    } else if (left < 2) {
      break;
    } else if (input[i + 1] >= 0x40 && input[i + 1] <= 0xFE) {
      if (unsigned short u = grid[(b - 0x81) * 191 + (input[i + 1] - 0x40)]) out.push_back(u);
      i += 2;
    } else if (IsDigit(input[i + 1])) {
      if (left < 3) break;
      if (!IsGbLead(input[i + 2])) {
        ++i;
      } else if (left < 4) {
        break;
      } else if (IsDigit(input[i + 3])) {
        i += 4;
      } else {
        ++i;
      }
    } else {
      ++i;
    }
  }
  consumed = i;
  return out;
}

bool IsEucByte(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

std::vector<unsigned short> EucCnOneAtATime(const unsigned short* grid, const std::string& bytes,
                                            int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (IsEucByte(b)) {
      if (i + 1 >= length) break;
      const unsigned char second = input[i + 1];
      if (IsEucByte(second))
        if (unsigned short u = grid[(b - 0xA1) * 94 + (second - 0xA1)]) out.push_back(u);
      i += 2;
    } else {
      if (i + 1 == length) break;
      ++i;
    }
  }
  consumed = i;
  return out;
}

std::vector<unsigned short> EucJpOneAtATime(const unsigned short* grid, const std::string& bytes,
                                            int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (IsEucByte(b)) {
      if (i + 1 >= length) break;
      const unsigned char second = input[i + 1];
      if (IsEucByte(second))
        if (unsigned short u = grid[qd_legacy::Grid94Index(b & 0x7F, second & 0x7F)])
          out.push_back(u);
      i += 2;
    } else if (b == 0x8E) {
      if (i + 1 >= length) break;
      if (input[i + 1] >= 0xA1 && input[i + 1] <= 0xDF)
        out.push_back(static_cast<unsigned short>(input[i + 1] + 0xFEC0));
      i += 2;
    } else if (b == 0x8F) {
      if (i + 2 >= length) break;
      i += 3;
    } else {
      if (i + 1 == length) break;
      ++i;
    }
  }
  consumed = i;
  return out;
}

std::vector<unsigned short> ShiftJisOneAtATime(const unsigned short* grid, const std::string& bytes,
                                               int& consumed) {
  std::vector<unsigned short> out;
  const auto* input = reinterpret_cast<const unsigned char*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int i = 0;
  while (i < length) {
    const unsigned char b = input[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if (b >= 0xA1 && b <= 0xDF) {
      out.push_back(static_cast<unsigned short>(b + 0xFEC0));
      ++i;
    } else {
      if (i + 1 >= length) break;
      const unsigned char trail = input[i + 1];
      if (trail != 0x7F) {
        unsigned char row, cell;
        QD_ShiftJISToJIS(b, trail, &row, &cell);
        if (qd_legacy::InGrid94(row, cell))
          if (unsigned short u = grid[qd_legacy::Grid94Index(row, cell)]) out.push_back(u);
      }
      i += 2;
    }
  }
  consumed = i;
  return out;
}

struct Decoder {
  const char* name;
  QD_CharToUTF16Transcoder decode;
  std::vector<unsigned short> (*reference)(const unsigned short*, const std::string&, int&);
  const unsigned short* grid;
  size_t entries;
};

std::vector<Decoder> Decoders(const unsigned short* big5, const unsigned short* gb18030,
                              const unsigned short* gb2312, const unsigned short* jis) {
  return {{"Big5", QD_BIG5ToUTF16, Big5OneAtATime, big5, qd_legacy::kBig5Entries},
          {"GB18030", QD_GB18030ToUTF16, Gb18030OneAtATime, gb18030, qd_legacy::kGb18030Entries},
          {"EUC-CN", QD_EUCCNToUTF16, EucCnOneAtATime, gb2312, qd_legacy::kGrid94Entries},
          {"EUC-JP", QD_EUCJPToUTF16, EucJpOneAtATime, jis, qd_legacy::kGrid94Entries},
          {"Shift_JIS", QD_ShiftJISToUTF16, ShiftJisOneAtATime, jis, qd_legacy::kGrid94Entries}};
}

void ExpectSameAsOneAtATime(const Decoder& d, const std::string& bytes) {
  int want_consumed = -1;
  const std::vector<unsigned short> want = d.reference(d.grid, bytes, want_consumed);
  std::vector<unsigned short> buffer(bytes.size() + 4, 0xA5A5);
  int consumed = -1;
  const int n = d.decode(d.grid, reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size()), buffer.data(), &consumed);
  ASSERT_EQ(consumed, want_consumed) << d.name << " " << Hex(bytes);
  ASSERT_EQ(static_cast<size_t>(n), want.size()) << d.name << " " << Hex(bytes);
  ASSERT_TRUE(std::equal(want.begin(), want.end(), buffer.begin())) << d.name << " " << Hex(bytes);
  for (size_t i = want.size(); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], 0xA5A5) << d.name << ": unit " << i << " past the result was written";
}

// The loaded tables, and tables of arbitrary units with holes (0, no
// character) and a unit 0 beside real ones, since the tables are data.
struct DecoderTables {
  std::vector<unsigned short> big5, gb18030, gb2312, jis;
};
const DecoderTables& ArbitraryDecoderTables() {
  static const DecoderTables t = [] {
    std::mt19937 rng(5);
    DecoderTables x{std::vector<unsigned short>(qd_legacy::kBig5Entries),
                    std::vector<unsigned short>(qd_legacy::kGb18030Entries),
                    std::vector<unsigned short>(qd_legacy::kGrid94Entries),
                    std::vector<unsigned short>(qd_legacy::kGrid94Entries)};
    for (auto* v : {&x.big5, &x.gb18030, &x.gb2312, &x.jis})
      for (unsigned short& u : *v) u = rng() % 6 == 0 ? 0 : static_cast<unsigned short>(rng());
    return x;
  }();
  return t;
}

std::vector<Decoder> LoadedDecoders() {
  return Decoders(GetTables().big5_dec, GetTables().gb18030_dec, GetTables().gb_dec,
                  GetTables().jis_dec);
}

// The arbitrary tables take part in the random texts only, which keeps the
// exhaustive tests below quick.
std::vector<Decoder> AllDecoders() {
  std::vector<Decoder> all = LoadedDecoders();
  const DecoderTables& t = ArbitraryDecoderTables();
  for (const Decoder& d : Decoders(t.big5.data(), t.gb18030.data(), t.gb2312.data(), t.jis.data()))
    all.push_back(d);
  return all;
}

// Runs `check` with the 32-position blocks allowed and then without them;
// they are allowed again afterwards.
template <class Check>
void InBothBlockForms(Check check) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "32-position blocks" : "16-byte blocks");
    qd_legacy::SetWidePairBlocksAllowed(wide);
    check();
    qd_legacy::SetWidePairBlocksAllowed(true);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(DoubleByteDecoderMasks, EveryLeadWithEveryTrail) {
  for (const Decoder& d : LoadedDecoders()) {
    for (unsigned lead = 0; lead < 256; ++lead) {
      const std::string alone(1, static_cast<char>(lead));
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, alone));
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, "xy" + alone));
      for (unsigned trail = 0; trail < 256; ++trail) {
        const std::string pair = alone + static_cast<char>(trail);
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, pair));
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, "a" + pair + "b"));
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, pair + "\x81"));
      }
    }
  }
}

// Runs of pairs and single bytes that leave the starts of a block at
// either parity.
const std::string kFillers[] = {
    "abcdefghijklmnopqrstuvwxyz0123456789",
    "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6\xB0\xA7\xB0\xA8\xB0\xA9\xB0\xAA",
    "a\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6\xB0\xA7\xB0\xA8\xB0\xA9",
    "\xA4\x40z\xA4\x41\xA4\x42y\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81",
    "\x8E\xB1\xA4\xA2x\x8E\xB2\x8E\xB3\xA5\xA2\xA5\xA3y\x8E\xB4\xA4\xA4z",
    "\x82\xA0\xB1\x88\x9F\xFA\x40q\xDF\x81\x40\x82\xA2\xB2\xB3\xFC\x4B\xED\x40"};

// Decoders that take blocks of 16 bytes read only texts longer than a
// block: every pair at every place of a block, after runs of pairs and
// single bytes that leave the block's starts at either parity.
TEST(DoubleByteDecoderMasks, EveryPairAtEveryPlaceOfABlock) {
  InBothBlockForms([] {
    for (const Decoder& d : LoadedDecoders()) {
      for (unsigned lead = 0x80; lead < 256; ++lead) {
        for (unsigned trail = 0; trail < 256; ++trail) {
          const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
          const std::string& filler = kFillers[(lead + trail) % 6];
          const size_t place = (lead * 7 + trail) % 19;
          const std::string text = filler.substr(0, place) + pair + filler + filler;
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, text));
        }
      }
    }
  });
}

// The same for blocks of 32 positions: every pair at one of the places
// 0-40, so at every place of the first block, across its end (the last
// byte a lead whose trail the next block holds) and in the second block.
TEST(DoubleByteDecoderMasks, EveryPairAtEveryPlaceOfAWideBlock) {
  for (const Decoder& d : LoadedDecoders()) {
    for (unsigned lead = 0x80; lead < 256; ++lead) {
      for (unsigned trail = 0; trail < 256; ++trail) {
        const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string& filler = kFillers[(lead + trail) % 6];
        const std::string run = filler + filler + filler;
        const size_t place = (lead * 13 + trail) % 41;
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, run.substr(0, place) + pair + run));
      }
    }
  }
}

// A block gathers table entries four bytes at a time, except the table's
// last entry (lead 0xFE, trail 0xFE in GB18030 and EUC-JP), whose next bytes
// lie past the table: that entry at every place of two blocks, on the
// loaded tables and on arbitrary ones (where it holds a character).
TEST(DoubleByteDecoderMasks, TheTablesLastEntryAtEveryPlace) {
  InBothBlockForms([] {
    for (const Decoder& d : AllDecoders()) {
      for (const std::string& filler : kFillers) {
        const std::string run = filler + filler + filler;
        for (size_t place = 0; place < 70; ++place) {
          const std::string text = run.substr(0, place) + "\xFE\xFE" + run;
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, text)) << place;
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, text.substr(0, place + 2))) << place;
        }
      }
    }
  });
}

TEST(DoubleByteDecoderMasks, RandomTextsCutAnywhere) {
  InBothBlockForms([] {
    std::mt19937 random(950);
    const std::vector<std::string> codes = {"A",
                                            "\n",
                                            std::string(1, '\0'),
                                            "\x80",
                                            "\xA0",
                                            "\xFF",
                                            "\xFE",
                                            "\xA4\x40",
                                            "\xA4\xA1",
                                            "\xF9\xFE",
                                            "\xFA\x40",
                                            "\xA1\x7F",
                                            "\xC6\xA1",
                                            "\x81\x30\x81\x30",
                                            "\x81\x30\x81",
                                            "\x81\x30",
                                            "\x84\x31\xA4\x39",
                                            "\x81\x30\x41",
                                            "\x81\x39\xFE\x39\x39",
                                            "\x81\x2F",
                                            "\xB0\xA1",
                                            "\x81\xFF",
                                            "\x8E\xB1",
                                            "\x8E\xE0",
                                            "\x8E\x41",
                                            "\x8F\xB0\xA1",
                                            "\x8F\xB0",
                                            "\xA4\xA2",
                                            "\xA5\xA2",
                                            "\x8D",
                                            "\xB1",
                                            "\xDF",
                                            "\x82\xA0",
                                            "\x88\x9F",
                                            "\xFA\x5C",
                                            "\xFC\x4B",
                                            "\x81\x7F",
                                            "\x85\x40",
                                            "\xEB\x9F"};
    for (const Decoder& d : AllDecoders()) {
      for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (unsigned n = random() % (round % 3 == 0 ? 120 : 48); n > 0; --n) {
          if (random() % 3 == 0) { // any pair
            text += static_cast<char>(0x80 + random() % 0x80);
            text += static_cast<char>(random() % 256);
          } else {
            text += codes[random() % codes.size()];
          }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, text)) << round;
        if (!text.empty()) {
          ASSERT_NO_FATAL_FAILURE(ExpectSameAsOneAtATime(d, text.substr(0, random() % text.size())))
              << round;
        }
      }
    }
  });
}

} // namespace
