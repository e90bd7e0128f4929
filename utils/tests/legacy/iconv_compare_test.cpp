// Every legacy transcoder against glibc's iconv: each valid two-byte code
// (and each single byte) decoded, and each UTF-16 unit of the BMP encoded.
// A difference must fall in a range listed below with its reason.
#include "legacy/legacy_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

using namespace legacy_test;

namespace {

// How our result differs from iconv's for one code or unit.
enum class Kind {
  OursNothing,  // we write nothing; iconv converts it
  IconvRejects, // iconv rejects it; we convert it
  OtherCode,    // both encode it, in different codes that iconv reads as the same unit
  OtherResult   // both convert it, to different results
};

// Only labels the failure messages built in Check; matching against the allowed ranges uses the
// enum value itself.
const char* KindName(Kind k) {
  switch (k) {
  case Kind::OursNothing: return "ours nothing";
  case Kind::IconvRejects: return "iconv rejects";
  case Kind::OtherCode: return "other code";
  case Kind::OtherResult: return "other result";
  }
  // Reached only for a value outside the four enumerators; it keeps the function from running off
  // its end without a return value.
  return "";
}

// The key is the code number when decoding and the UTF-16 unit when encoding. The two byte strings
// change meaning with the direction as well: UTF-16LE when decoding, legacy bytes when encoding,
// so a condition on them fits only the direction it was written for.
struct Difference {
  unsigned key;
  Kind kind;
  Bytes ours, theirs;                 // our and iconv's output (UTF-16LE when decoding)
  std::string ours_text, theirs_text; // readable
};

// One accepted deviation: keys from lo to hi, both inclusive, and of this one kind only. A row
// that leaves out the condition accepts whatever outputs the two sides gave, so wide ranges should
// carry one; otherwise they would hide unrelated differences of the same kind.
struct Allowed {
  unsigned lo, hi;
  Kind kind;
  const char* why;
  // Optional further condition on the outputs.
  bool (*test)(const Difference& d) = nullptr;
};

// Past the end this gives 0x100, which no real byte equals and which lies above every byte range
// tested below, so conditions on short or empty output are simply false. The cast keeps bytes from
// 0x80 up from turning into huge values where char is signed.
unsigned Byte(const Bytes& b, size_t i) { return i < b.size() ? (unsigned char)b[i] : 0x100; }

// Fails for each difference that no allowed range of its kind explains
// (runs of consecutive codes are merged in the message), and for each
// allowed range that explains nothing.
void Check(const char* what, const std::vector<Difference>& diffs,
           const std::vector<Allowed>& allowed) {
  std::vector<bool> used(allowed.size());
  // Points into diffs, which the caller owns and which does not change during the check.
  std::vector<const Difference*> bad;
  for (const Difference& d : diffs) {
    bool ok = false;
    // The loop goes on after a match so that overlapping ranges are each marked as used. In the
    // ISO-2022-JP encoding list U+FF61 lies in both 0xFF61-0xFF9F and 0xFF0D-0xFFE2; stopping at
    // the first match could make a later range look unused.
    for (size_t i = 0; i < allowed.size(); ++i) {
      const Allowed& a = allowed[i];
      if (d.key >= a.lo && d.key <= a.hi && d.kind == a.kind && (a.test == nullptr || a.test(d)))
        ok = used[i] = true;
    }
    if (!ok) bad.push_back(&d);
  }
  std::string msg;
  for (size_t i = 0; i < bad.size(); ++i) {
    size_t j = i;
    while (j + 1 < bad.size() && bad[j + 1]->key == bad[j]->key + 1 &&
           bad[j + 1]->kind == bad[i]->kind)
      ++j;
    char line[64];
    std::snprintf(line, sizeof line, "%04X-%04X %s: ", bad[i]->key, bad[j]->key,
                  KindName(bad[i]->kind));
    // The outputs shown are those of the first code in the run; the others may differ from them.
    msg +=
        std::string(line) + "ours " + bad[i]->ours_text + ", iconv " + bad[i]->theirs_text + "\n";
    // Together with the loop's own increment this moves on to the first entry after the run.
    i = j;
  }
  EXPECT_TRUE(bad.empty()) << what << ": " << bad.size() << " unexplained differences\n" << msg;
  for (size_t i = 0; i < allowed.size(); ++i)
    EXPECT_TRUE(used[i]) << what << ": allowed range " << std::hex << allowed[i].lo << "-"
                         << allowed[i].hi << " (" << allowed[i].why << ") explains nothing";
}

// ---- decoding ------------------------------------------------------------

struct Code {
  unsigned key; // the code as a number, for the allowed ranges
  Bytes bytes;
};

std::vector<Code> SingleBytes() {
  std::vector<Code> v;
  // The count constructor makes a string of exactly one byte, so the code 0x00 is tested too
  // instead of becoming an empty string.
  for (unsigned b = 0; b < 0x100; ++b) v.push_back({b, Bytes(1, char(b))});
  return v;
}

// Every pair lead x trail with both in the given ranges.
using Ranges = std::vector<std::pair<unsigned, unsigned>>;
// The key is lead and trail alone, 0x81 and 0x40 giving 0x8140; the prefix goes into the bytes but
// not into the key. Ranges given in ascending order yield ascending keys, which the merging of
// runs in Check needs.
std::vector<Code> Pairs(const Ranges& leads, const Ranges& trails, const Bytes& prefix = "") {
  std::vector<Code> v;
  for (auto [l0, l1] : leads)
    for (unsigned l = l0; l <= l1; ++l)
      for (auto [t0, t1] : trails)
        for (unsigned t = t0; t <= t1; ++t) v.push_back({(l << 8) | t, prefix + char(l) + char(t)});
  return v;
}

// Each code is decoded in a call of its own, so it must bring any escape sequence it needs.
// Agreement is judged on the units written; the consumed count is not looked at here.
void CompareDecoding(const char* what, const char* iconv_name, QD_CharToUTF16Transcoder f,
                     const void* table, const std::vector<Code>& codes,
                     const std::vector<Allowed>& allowed) {
  // The arguments follow iconv_open: the target encoding first, then the source.
  Iconv ref("UTF-16LE", iconv_name);
  // A fatal assertion leaves only this helper. The calling test records the failure and goes on
  // with its next comparison.
  ASSERT_TRUE(ref.ok()) << iconv_name;
  std::vector<Difference> diffs;
  for (const Code& c : codes) {
    Units ours = Decode(f, table, c.bytes).units;
    Bytes out;
    Units theirs;
    bool have = ref.Convert(c.bytes, &out);
    // When iconv rejects the code, theirs stays empty, so a code that we drop and iconv refuses
    // counts as agreement.
    if (have) theirs = FromUtf16Le(out);
    if (ours == theirs) continue;
    // The order matters. The results are known to differ here, so if ours is empty iconv must have
    // converted the code; only after that does a refusal by iconv mean that we converted something
    // it does not accept. OtherCode cannot arise when decoding.
    Kind kind = ours.empty() ? Kind::OursNothing : !have ? Kind::IconvRejects : Kind::OtherResult;
    diffs.push_back(
        {c.key, kind, ToUtf16Le(ours), out, Hex(ours), have ? Hex(theirs) : "(rejects)"});
  }
  Check(what, diffs, allowed);
}

// ---- encoding ------------------------------------------------------------

void CompareEncoding(const char* what, const char* iconv_name, QD_UTF16ToCharTranscoder f,
                     const void* table, int per_unit, int extra,
                     const std::vector<Allowed>& allowed) {
  Iconv ref(iconv_name, "UTF-16LE");
  // The reverse direction is needed to tell a second code for the same character from a wrong one.
  Iconv back("UTF-16LE", iconv_name);
  ASSERT_TRUE(ref.ok() && back.ok()) << iconv_name;
  std::vector<Difference> diffs;
  // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
  // Surrogates are included, each as a text of one unit.
  for (unsigned u = 0; u < 0x10000; ++u) {
    Units in(1, char16_t(u));
    Bytes ours = Encode(f, table, in, per_unit, extra);
    Bytes theirs;
    bool have = ref.Convert(ToUtf16Le(in), &theirs);
    // Makes a rejected unit compare as empty, whatever the failed conversion left in the buffer.
    if (!have) theirs.clear();
    if (ours == theirs) continue;
    // Stays OtherResult unless a branch below finds a closer kind. For U+2170 we write 0xEEEF in
    // Shift_JIS and CP932 writes 0xFA40; iconv reads 0xEEEF back as U+2170, so that is OtherCode.
    // In EUC-JP our 0xFCF1 reads back as a private use character, so the same unit stays
    // OtherResult.
    Kind kind = Kind::OtherResult;
    Bytes read_back;
    if (ours.empty())
      kind = Kind::OursNothing;
    else if (!have)
      kind = Kind::IconvRejects;
    else if (back.Convert(ours, &read_back) && FromUtf16Le(read_back) == in)
      kind = Kind::OtherCode;
    diffs.push_back({u, kind, ours, theirs, Hex(ours), have ? Hex(theirs) : "(rejects)"});
  }
  Check(what, diffs, allowed);
}

// The 94 byte values of an EUC row or cell, used for leads and trails alike.
const Ranges kEucBytes = {{0xA1, 0xFE}};

// ---- conditions on the outputs --------------------------------------------

bool TheirsPrivateUse(const Difference& d) {
  // Reads iconv's output as UTF-16LE, so this condition belongs in decoding lists only.
  Units u = FromUtf16Le(d.theirs);
  return u.size() == 1 && u[0] >= 0xE000 && u[0] <= 0xF8FF;
}
// Our two-byte code lies in the NEC-selected IBM rows 89-92 of Shift_JIS.
bool OursNecSelectedSjis(const Difference& d) {
  // Each lead byte of Shift_JIS covers two JIS rows, so the four rows 0x79-0x7C take two leads:
  // 0xED40 is JIS 0x7921, and 0xEEEF is 0x7C71.
  return Byte(d.ours, 0) == 0xED || Byte(d.ours, 0) == 0xEE;
}
bool TheirsIbmSjis(const Difference& d) {
  return Byte(d.theirs, 0) >= 0xFA && Byte(d.theirs, 0) <= 0xFC;
}
// ISO-2022-JP output "ESC $ B row cell ESC ( B": the row.
unsigned OursIsoRow(const Difference& d) { return Byte(d.ours, 1) == '$' ? Byte(d.ours, 3) : 0; }

// The JIS cells 0x2141, 0x2142, 0x215D, 0x2171, 0x2172 and 0x224C hold the
// forms of code page 932 (U+FF5E, U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2);
// the standard forms are in no fixed set. Yen sign and overline have no
// JIS X 0208 cell (iconv falls back to the ASCII bytes).
std::vector<Allowed> JisVariants(std::vector<Allowed> more) {
  const char* kVariant = "standard form of a cell that holds the code page 932 form";
  const char* kRoman = "JIS-Roman character without a JIS X 0208 cell";
  // These entries go into all three Japanese encoding lists, so each must explain a difference in
  // every one of them or Check fails. U+2016 is absent because the encoder does write it, to cell
  // 0x2142 along with U+2225.
  std::vector<Allowed> v = {
      {0x00A2, 0x00A3, Kind::OursNothing, kVariant}, {0x00AC, 0x00AC, Kind::OursNothing, kVariant},
      {0x2212, 0x2212, Kind::OursNothing, kVariant}, {0x301C, 0x301C, Kind::OursNothing, kVariant},
      {0x00A5, 0x00A5, Kind::OursNothing, kRoman},   {0x203E, 0x203E, Kind::OursNothing, kRoman},
  };
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

} // namespace

// ---- Japanese ---------------------------------------------------------------

TEST(LegacyIconv, ShiftJisDecoding) {
  const Tables& t = GetTables();
  // With an empty list every byte must agree, so wherever iconv refuses a byte we must write
  // nothing.
  CompareDecoding("Shift_JIS bytes", "CP932", QD_ShiftJISToUTF16, t.jis_dec, SingleBytes(), {});
  // The condition on the user-defined area keeps a real character lost there from passing. In the
  // second range 0xFC4B is JIS 0x7C6E, so counting on along the row 0xFC4E is 0x7C71 and 0xFC5B is
  // 0x7C7E, the last cell. 0xFC4E thus reads as U+2170, the character of 0xFA40.
  std::vector<Allowed> pairs = {
      {0xF040, 0xF9FC, Kind::OursNothing,
       "user-defined area: rows past 0x7E lie off the JIS grid (CP932 gives private use)",
       TheirsPrivateUse},
      {0xFC4E, 0xFC5B, Kind::IconvRejects,
       "the IBM area runs on along the JIS grid past 0xFC4B, into the last cells of row 0x7C"},
  };
  CompareDecoding("Shift_JIS pairs", "CP932", QD_ShiftJISToUTF16, t.jis_dec,
                  Pairs({{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}), pairs);
}

TEST(LegacyIconv, ShiftJisEncoding) {
  // The private use range holds 0x758 = 1880 units, which is the ten leads 0xF0-0xF9 times 188
  // trails. The last range spans much of the BMP, so its condition has to look at both outputs:
  // for U+2170 ours starts with 0xEE and iconv's with 0xFA.
  std::vector<Allowed> allowed = JisVariants({
      {0x2014, 0x2014, Kind::OursNothing, "CP932 best fit to 0x815C (U+2015)"},
      {0xE000, 0xE757, Kind::OursNothing, "private use: the user-defined area is off the JIS grid"},
      {0x2170, 0xFFE4, Kind::OtherCode,
       "IBM extension characters: we write their NEC-selected cells (0xED/0xEE) from the JIS "
       "position, CP932 prefers the IBM codes 0xFA-0xFC",
       [](const Difference& d) { return OursNecSelectedSjis(d) && TheirsIbmSjis(d); }},
  });
  CompareEncoding("Shift_JIS", "CP932", QD_UTF16ToShiftJIS, GetTables().jis_enc, 2, 0, allowed);
}

TEST(LegacyIconv, EucJpDecoding) {
  const Tables& t = GetTables();
  std::vector<Allowed> single = {
      {0x80, 0x9F, Kind::OursNothing, "C1 control bytes are dropped as invalid"},
  };
  CompareDecoding("EUC-JP bytes", "EUC-JP-MS", QD_EUCJPToUTF16, t.jis_dec, SingleBytes(), single);
  // The two ranges overlap in leads 0xF9-0xFC and are told apart by kind: an empty cell there
  // gives OursNothing, a filled one OtherResult. Both demand that iconv's answer is private use,
  // so a wrong ordinary character still fails.
  std::vector<Allowed> pairs = {
      {0xF5A1, 0xFEFE, Kind::OursNothing, "user-defined rows: empty cells of the JIS grid",
       TheirsPrivateUse},
      {0xF9A1, 0xFCFE, Kind::OtherResult,
       "JIS rows 0x79-0x7C hold the NEC-selected IBM extension (as Shift_JIS 0xED/0xEE); "
       "EUC-JP-MS keeps them for user-defined characters",
       TheirsPrivateUse},
  };
  // Lead 0x8E brings in the halfwidth katakana, such as 0x8EB1 for U+FF71. No allowed range covers
  // that lead, so the two sides must agree on all its trails.
  CompareDecoding("EUC-JP pairs", "EUC-JP-MS", QD_EUCJPToUTF16, t.jis_dec,
                  Pairs({{0x8E, 0x8E}, {0xA1, 0xFE}}, kEucBytes), pairs);
}

TEST(LegacyIconv, EucJpEncoding) {
  // The first range covers the whole BMP and is narrowed only by its condition, the 0x8F that
  // opens a three-byte code. The private use range is 0x3AC = 940 units, the ten rows with leads
  // 0xF5-0xFE of 94 cells each.
  std::vector<Allowed> allowed = JisVariants({
      {0x0000, 0xFFFF, Kind::OursNothing, "JIS X 0212 (0x8F codes) is not supported",
       [](const Difference& d) { return Byte(d.theirs, 0) == 0x8F; }},
      {0x0080, 0x009F, Kind::OursNothing, "C1 controls have no EUC-JP form here"},
      {0x2014, 0x2014, Kind::OursNothing, "EUC-JP-MS best fit to 0xA1BD (U+2015)"},
      {0xE000, 0xE3AB, Kind::OursNothing, "private use: user-defined rows"},
      {0x2170, 0xFFE4, Kind::OtherResult,
       "IBM extension characters: we write JIS rows 0x79-0x7C (0xF9-0xFC), EUC-JP-MS writes "
       "them in JIS X 0212",
       [](const Difference& d) {
         return Byte(d.ours, 0) >= 0xF9 && Byte(d.ours, 0) <= 0xFC && Byte(d.theirs, 0) == 0x8F;
       }},
  });
  CompareEncoding("EUC-JP", "EUC-JP-MS", QD_UTF16ToEUCJP, GetTables().jis_enc, 2, 0, allowed);
}

TEST(LegacyIconv, Iso2022JpDecoding) {
  const Tables& t = GetTables();
  CompareDecoding(
      "ISO-2022-JP bytes", "ISO-2022-JP", QD_ISO2022JPToUTF16, t.jis_dec, SingleBytes(),
      {{0xA1, 0xDF, Kind::IconvRejects, "8-bit halfwidth katakana in single-byte mode"}});
  // Row bytes are the row number plus 0x20: row 13 is 0x2D and rows 89-92 are 0x79-0x7C.
  std::vector<Allowed> pairs = {
      {0x2141, 0x224C, Kind::OtherResult,
       "the grid holds the code page 932 forms, iconv the standard ones"},
      {0x2D21, 0x2D7C, Kind::IconvRejects, "NEC row 13"},
      {0x7921, 0x7C7E, Kind::IconvRejects, "NEC-selected IBM rows 89-92"},
  };
  // The prefix ESC $ B switches to kanji mode anew for each pair; without it the two bytes would
  // be read as ASCII. The keys remain plain JIS positions.
  CompareDecoding("ISO-2022-JP pairs", "ISO-2022-JP", QD_ISO2022JPToUTF16, t.jis_dec,
                  Pairs({{0x21, 0x7E}}, {{0x21, 0x7E}}, "\x1b$B"), pairs);
}

TEST(LegacyIconv, Iso2022JpEncoding) {
  const char* kUnset = "ESC ( B comes first: the mode starts unset";
  // For U+0061 we write ESC ( B a and iconv writes a alone; both read back the same, hence
  // OtherCode. U+001B is the exception, since an ESC after the sequence does not read back, and
  // needs its own entry. The row conditions use the fourth output byte: U+2460 gives ESC $ B 0x2D
  // 0x21, so its row is 0x2D.
  std::vector<Allowed> allowed = JisVariants({
      {0x0000, 0x007F, Kind::OtherCode, kUnset},
      {0x001B, 0x001B, Kind::OtherResult, kUnset},
      {0x2225, 0x2225, Kind::IconvRejects, "shares cell 0x2142 with U+2016 (code page 932 form)"},
      {0x2116, 0x33CD, Kind::IconvRejects, "NEC row 13",
       [](const Difference& d) { return OursIsoRow(d) == 0x2D; }},
      {0x2170, 0xFFE4, Kind::IconvRejects, "NEC-selected IBM rows 89-92",
       [](const Difference& d) { return OursIsoRow(d) >= 0x79 && OursIsoRow(d) <= 0x7C; }},
      {0xFF61, 0xFF9F, Kind::IconvRejects, "halfwidth katakana as 8-bit bytes after ESC ( J"},
      {0xFF0D, 0xFFE2, Kind::IconvRejects,
       "code page 932 forms of the cells 0x215D, 0x2141, 0x2171, 0x2172, 0x224C"},
  });
  // A lone kanji takes ESC $ B, two bytes and the closing ESC ( B: 5 bytes for the unit and 3
  // extra.
  CompareEncoding("ISO-2022-JP", "ISO-2022-JP", QD_UTF16ToISO2022JP, GetTables().jis_enc, 5, 3,
                  allowed);
}

// ---- Chinese, Korean, Latin-1 -------------------------------------------------

TEST(LegacyIconv, EucCnDecoding) {
  const Tables& t = GetTables();
  CompareDecoding("EUC-CN bytes", "EUC-CN", QD_EUCCNToUTF16, t.gb_dec, SingleBytes(), {});
  const char* k936 = "code page 936 cells in the GB 2312 area";
  std::vector<Allowed> pairs = {
      {0xA1A4, 0xA1AA, Kind::OtherResult,
       "code page 936 forms U+00B7 and U+2014 (GB 2312: U+30FB, U+2015)"},
      {0xA2A1, 0xA2AA, Kind::IconvRejects, k936}, // small Roman numerals
      {0xA6E0, 0xA6F5, Kind::IconvRejects, k936}, // vertical forms
      {0xA8BB, 0xA8C0, Kind::IconvRejects, k936}, // pinyin letters
  };
  CompareDecoding("EUC-CN pairs", "EUC-CN", QD_EUCCNToUTF16, t.gb_dec, Pairs(kEucBytes, kEucBytes),
                  pairs);
}

TEST(LegacyIconv, EucCnEncoding) {
  const char* k936 = "at its code page 936 position";
  const char* kStandard = "GB 2312 form of a cell that code page 936 gives another character";
  // U+2015 and U+30FB are the mirror image of the first decoding range: their cells 0xA1AA and
  // 0xA1A4 belong to U+2014 and U+00B7 in our table, so those two are written and the GB 2312
  // forms are not. U+2170-U+2179 are the ten cells 0xA2A1-0xA2AA.
  std::vector<Allowed> allowed = {
      {0x00B7, 0x00B7, Kind::IconvRejects, k936},
      {0x2014, 0x2014, Kind::IconvRejects, k936},
      {0x0144, 0x0148, Kind::IconvRejects, k936},
      {0x0251, 0x0261, Kind::IconvRejects, k936},
      {0x2170, 0x2179, Kind::IconvRejects, k936},
      {0xE7C7, 0xE7C8, Kind::IconvRejects, k936},
      {0xFE31, 0xFE44, Kind::IconvRejects, k936},
      {0x2015, 0x2015, Kind::OursNothing, kStandard},
      {0x30FB, 0x30FB, Kind::OursNothing, kStandard},
      {0x9F9D, 0x9FA5, Kind::OursNothing, "past the encoder table's last code point U+9F9C"},
  };
  CompareEncoding("EUC-CN", "EUC-CN", QD_UTF16ToEUCCN, GetTables().gb_enc, 2, 0, allowed);
}

TEST(LegacyIconv, Big5Decoding) {
  const Tables& t = GetTables();
  CompareDecoding("Big5 bytes", "BIG5", QD_BIG5ToUTF16, t.big5_dec, SingleBytes(),
                  {{0x80, 0x80, Kind::OursNothing, "0x80 is dropped as invalid"}});
  // Leads 0xFA-0xFE included: we consume the pair and write nothing.
  CompareDecoding("Big5 pairs", "BIG5", QD_BIG5ToUTF16, t.big5_dec,
                  Pairs({{0xA1, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}), {});
}

TEST(LegacyIconv, Big5Encoding) {
  const char* kF9 = "code page 950 writes this box-drawing character in row 0xF9";
  // The four box-drawing entries are OtherCode, not OtherResult: iconv must read our code back as
  // the same character, so a wrong cell would still fail.
  std::vector<Allowed> allowed = {
      {0x0080, 0x0080, Kind::OursNothing, "a C1 control has no Big5 form here"},
      {0x20AC, 0x20AC, Kind::OursNothing, "the euro sign is not in the fixed set"},
      {0xE000, 0xF8FF, Kind::OursNothing, "private use characters are not in the fixed set"},
      {0x2550, 0x2550, Kind::OtherCode, kF9},
      {0x255E, 0x255E, Kind::OtherCode, kF9},
      {0x2561, 0x2561, Kind::OtherCode, kF9},
      {0x256A, 0x256A, Kind::OtherCode, kF9},
  };
  CompareEncoding("Big5", "BIG5", QD_UTF16ToBIG5, GetTables().big5_enc, 2, 0, allowed);
}

TEST(LegacyIconv, EucKrDecoding) {
  const Tables& t = GetTables();
  CompareDecoding("EUC-KR bytes", "EUC-KR", QD_EUCKRToUTF16, t.ks_dec, SingleBytes(),
                  {{0x80, 0x9F, Kind::OursNothing, "C1 control bytes are dropped as invalid"}});
  // All 94 x 94 = 8836 codes must agree, empty cells included.
  CompareDecoding("EUC-KR pairs", "EUC-KR", QD_EUCKRToUTF16, t.ks_dec, Pairs(kEucBytes, kEucBytes),
                  {});
}

TEST(LegacyIconv, EucKrEncoding) {
  // Recognizes the exact escape for the unit at hand: U+20AC must come out as 0xFF 0x20 0xAC. The
  // lambda captures nothing, which is what lets it convert to the plain function pointer in
  // Allowed.
  auto escaped = [](const Difference& d) {
    return d.ours.size() == 3 && Byte(d.ours, 0) == 0xFF && Byte(d.ours, 1) == (d.key >> 8) &&
           Byte(d.ours, 2) == (d.key & 0xFF);
  };
  const char* kLater = "a later addition to KS X 1001, not in the fixed set: escaped";
  // The escape entries are split by kind, because iconv refuses most of these units but converts
  // the C1 controls and the few characters named. The last three units get a real two-byte cell
  // from us, so the escape condition rejects them and they need entries of their own.
  std::vector<Allowed> allowed = {
      {0x0080, 0xFFFF, Kind::IconvRejects,
       "no KS X 1001 cell: written as the escape 0xFF, high, low", escaped},
      {0x0080, 0x009F, Kind::OtherResult, "C1 controls are escaped (iconv passes them through)",
       escaped},
      {0x00AE, 0x00AE, Kind::OtherResult, kLater, escaped},
      {0x20AC, 0x20AC, Kind::OtherResult, kLater, escaped},
      {0x327E, 0x327E, Kind::OtherResult, kLater, escaped},
      {0x20A9, 0x20A9, Kind::OtherResult,
       "won sign: not in the fixed set (iconv falls back to the cell of U+FFE6)", escaped},
      // Second code points of three cells (dash, parallel, circle).
      {0x2010, 0x2010, Kind::IconvRejects, "second code point of cell 0xA1A9"},
      {0x2016, 0x2016, Kind::IconvRejects, "second code point of cell 0xA1AB"},
      {0x25EF, 0x25EF, Kind::IconvRejects, "second code point of cell 0xA1DB"},
  };
  // The escape is the longest form, hence three bytes per unit.
  CompareEncoding("EUC-KR", "EUC-KR", QD_UTF16ToEUCKR, GetTables().ks_enc, 3, 0, allowed);
}

TEST(LegacyIconv, Gb18030Decoding) {
  const Tables& t = GetTables();
  CompareDecoding("GB18030 bytes", "GB18030", QD_GB18030ToUTF16, t.gb18030_dec, SingleBytes(), {});
  std::vector<Allowed> pairs = {
      {0xFE51, 0xFE91, Kind::OursNothing,
       "maps to a supplementary-plane character, which a table of single units cannot hold"},
  };
  // That is 126 leads times 190 trails, skipping trail 0x7F. Four-byte codes are not part of this
  // comparison.
  CompareDecoding("GB18030 pairs", "GB18030", QD_GB18030ToUTF16, t.gb18030_dec,
                  Pairs({{0x81, 0xFE}}, {{0x40, 0x7E}, {0x80, 0xFE}}), pairs);
}

TEST(LegacyIconv, Latin1BothWays) {
  QD_CharToUTF16Transcoder dec = nullptr;
  void* table = nullptr;
  // The decoder is looked up by charset name here, and 0 means it was found. Both directions are
  // then run with a null table.
  ASSERT_EQ(QD_LoadCharToUTF16Transcoder("ISO-8859-1", nullptr, &dec, &table), 0);
  CompareDecoding("ISO-8859-1 bytes", "ISO-8859-1", dec, nullptr, SingleBytes(), {});
  // With no allowed range, every unit above U+00FF must give nothing, since iconv cannot write it
  // in ISO-8859-1.
  CompareEncoding("ISO-8859-1", "ISO-8859-1", QD_UTF16ToISO88591, nullptr, 1, 0, {});
}
