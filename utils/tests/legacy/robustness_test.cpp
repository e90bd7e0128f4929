// Random input into every decoder and byte converter, with exactly the
// output room each one asks for (the sanitizer build catches overruns), and
// the property that makes the consumed count useful: input cut anywhere and
// passed again from the consumed point decodes as the whole does.
#include "legacy/legacy_test_support.h"
#include "legacy/qd_transcoder_latin1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

using namespace legacy_test;

namespace {

// Bytes drawn mostly from the values that start or end sequences.
Bytes RandomBytes(std::mt19937& rng, size_t max_len) {
  static const unsigned char kInteresting[] = {0x00, 0x1B, 0x24, 0x28, 0x30, 0x39, 0x40, 0x42, 0x4A,
                                               0x7E, 0x7F, 0x80, 0x81, 0x8E, 0x8F, 0xA0, 0xA1, 0xB1,
                                               0xDF, 0xE0, 0xED, 0xF9, 0xFA, 0xFC, 0xFE, 0xFF};
  std::uniform_int_distribution<size_t> len(0, max_len);
  std::uniform_int_distribution<int> coin(0, 1), any(0, 255), pick(0, sizeof kInteresting - 1);
  Bytes b(len(rng), '\0');
  for (char& c : b) c = char(coin(rng) ? kInteresting[pick(rng)] : any(rng));
  return b;
}

struct DecoderCase {
  const char* name;
  QD_CharToUTF16Transcoder f;
  const void* table;
  bool stateless; // ISO-2022-JP keeps its mode inside one call only
};

std::vector<DecoderCase> Decoders() {
  const Tables& t = GetTables();
  return {
      {"Shift_JIS", QD_ShiftJISToUTF16, t.jis_dec, true},
      {"EUC-JP", QD_EUCJPToUTF16, t.jis_dec, true},
      {"ISO-2022-JP", QD_ISO2022JPToUTF16, t.jis_dec, false},
      {"EUC-CN", QD_EUCCNToUTF16, t.gb_dec, true},
      {"GB18030", QD_GB18030ToUTF16, t.gb18030_dec, true},
      {"Big5", QD_BIG5ToUTF16, t.big5_dec, true},
      {"EUC-KR", QD_EUCKRToUTF16, t.ks_dec, true},
      {"ISO-8859-1", ISO88591ToUTF16, nullptr, true},
  };
}

TEST(LegacyRobustness, DecodersOnRandomInput) {
  std::mt19937 rng(20261221);
  for (const DecoderCase& d : Decoders()) {
    for (int round = 0; round < 3000; ++round) {
      Bytes in = RandomBytes(rng, 24);
      Decoded whole = Decode(d.f, d.table, in);
      ASSERT_GE(whole.consumed, 0) << d.name;
      ASSERT_LE(whole.consumed, int(in.size())) << d.name;
      // Only a cut-short sequence (at most three bytes) or an unrecognised
      // ISO-2022-JP escape is left over.
      if (!d.stateless) continue;
      EXPECT_GE(whole.consumed + 3, int(in.size())) << d.name << " " << Hex(in);
      // Cut anywhere, continue from the consumed point: same text.
      std::uniform_int_distribution<size_t> cut(0, in.size());
      size_t k = cut(rng);
      Decoded head = Decode(d.f, d.table, in.substr(0, k));
      Decoded rest = Decode(d.f, d.table, in.substr(size_t(head.consumed)));
      EXPECT_TRUE(head.units + rest.units == whole.units)
          << d.name << " " << Hex(in) << " cut at " << k << ": " << Hex(head.units) << " + "
          << Hex(rest.units) << " vs " << Hex(whole.units);
    }
  }
}

TEST(LegacyRobustness, ByteConvertersOnRandomInput) {
  const struct {
    const char* name;
    QD_CharToCharTranscoder f;
    int per_byte, extra;
  } cases[] = {
      {"SJIS to EUC-JP", QD_ShiftJISToEUCJP, 2, 0},
      {"SJIS to ISO-2022-JP", QD_ShiftJISToISO2022JP, 4, 3},
      {"EUC-JP to SJIS", QD_EUCJPToShiftJIS, 1, 0},
      {"EUC-JP to ISO-2022-JP", QD_EUCJPToISO2022JP, 4, 3},
      {"ISO-2022-JP to SJIS", QD_ISO2022JPToShiftJIS, 1, 0},
      {"ISO-2022-JP to EUC-JP", QD_ISO2022JPToEUCJP, 2, 0},
      {"same charset", QD_same_charset, 1, 0},
  };
  std::mt19937 rng(7);
  for (const auto& c : cases) {
    for (int round = 0; round < 3000; ++round) {
      Bytes in = RandomBytes(rng, 24);
      Converted r = Convert(c.f, in, c.per_byte, c.extra);
      EXPECT_GE(r.consumed, 0) << c.name;
      EXPECT_LE(r.consumed, int(in.size())) << c.name;
    }
  }
}

TEST(LegacyRobustness, EncodersOnRandomUnits) {
  const Tables& t = GetTables();
  const struct {
    const char* name;
    QD_UTF16ToCharTranscoder f;
    const void* table;
    int per_unit, extra;
  } cases[] = {
      {"Shift_JIS", QD_UTF16ToShiftJIS, t.jis_enc, 2, 0},
      {"EUC-JP", QD_UTF16ToEUCJP, t.jis_enc, 2, 0},
      {"ISO-2022-JP", QD_UTF16ToISO2022JP, t.jis_enc, 5, 3},
      {"EUC-CN", QD_UTF16ToEUCCN, t.gb_enc, 2, 0},
      {"Big5", QD_UTF16ToBIG5, t.big5_enc, 2, 0},
      {"EUC-KR", QD_UTF16ToEUCKR, t.ks_enc, 3, 0},
      {"ISO-8859-1", QD_UTF16ToISO88591, nullptr, 1, 0},
  };
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> unit(0, 0xFFFF), ascii(0, 0x7F), coin(0, 2);
  for (const auto& c : cases) {
    for (int round = 0; round < 2000; ++round) {
      Units in(size_t(round % 20), u'\0');
      for (char16_t& u : in) u = char16_t(coin(rng) ? unit(rng) : ascii(rng));
      Encode(c.f, c.table, in, c.per_unit, c.extra); // bounds are checked inside
    }
  }
}

} // namespace

// Counts are ints: an encoder whose input could need more than INT_MAX
// bytes refuses it before reading a unit (600 million units to
// ISO-2022-JP once gave -1,894,967,293), and just below that limit it
// encodes as always.
TEST(LegacyRobustness, EncodersRefuseInputsWhoseOutputCountWouldNotFit) {
  const Tables& t = GetTables();
  const struct {
    const char* name;
    QD_UTF16ToCharTranscoder f;
    const void* table;
    int first_refused; // the smallest count refused
  } cases[] = {
      {"Shift_JIS", QD_UTF16ToShiftJIS, t.jis_enc, 1073741824},
      {"EUC-JP", QD_UTF16ToEUCJP, t.jis_enc, 1073741824},
      {"ISO-2022-JP", QD_UTF16ToISO2022JP, t.jis_enc, 429496729},
      {"EUC-CN", QD_UTF16ToEUCCN, t.gb_enc, 1073741824},
      {"Big5", QD_UTF16ToBIG5, t.big5_enc, 1073741824},
      {"EUC-KR", QD_UTF16ToEUCKR, t.ks_enc, 715827883},
  };
  // Never read: a refused input is refused before its first unit.
  const unsigned short one = 0x65E5;
  unsigned char out[16] = {0x5A};
  for (const auto& c : cases) {
    for (int count : {c.first_refused, std::max(600000000, c.first_refused), INT_MAX}) {
      EXPECT_EQ(c.f(c.table, &one, count, out), 0) << c.name << " " << count;
      EXPECT_EQ(out[0], 0x5A) << c.name;
    }
    EXPECT_GT(c.f(c.table, &one, 1, out), 0) << c.name;
    out[0] = 0x5A;
  }
}
