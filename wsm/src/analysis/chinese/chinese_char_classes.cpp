// The class table is computed by the compiler from the ranges of units that
// carry each bit, so the library holds it as constant data and the ranges
// stay the one readable statement of it.
#include "analysis/chinese/chinese_char_classes.h"

namespace qd::wsm::internal {

namespace {

// One run of units that gets the given bits. Ranges may overlap and come in any order, because
// BuildFlat combines them with OR; a unit that needs several bits is simply listed once under
// each.
struct ClassRange {
  uint16_t first;
  uint16_t last; // inclusive
  uint16_t bits;
};

// The units of each bit; every unit not listed has the bit clear.
// clang-format off
constexpr ClassRange kClassRanges[] = {
    // segmentable
    {0x0023, 0x0039, kClassSegmentable}, {0x0040, 0x005A, kClassSegmentable},
    {0x005F, 0x007A, kClassSegmentable}, {0x007E, 0x007E, kClassSegmentable},
    {0x00A2, 0x00A5, kClassSegmentable}, {0x00C0, 0x00D6, kClassSegmentable},
    {0x00D8, 0x00F6, kClassSegmentable}, {0x00F8, 0x024F, kClassSegmentable},
    {0x09F2, 0x09F3, kClassSegmentable}, {0x0E3F, 0x0E3F, kClassSegmentable},
    {0x17DB, 0x17DB, kClassSegmentable}, {0x2010, 0x206F, kClassSegmentable},
    {0x20A0, 0x20B1, kClassSegmentable}, {0x2160, 0x216B, kClassSegmentable},
    {0x2170, 0x217B, kClassSegmentable}, {0x2200, 0x22FF, kClassSegmentable},
    {0x2460, 0x24FF, kClassSegmentable}, {0x25A0, 0x26FF, kClassSegmentable},
    {0x2E80, 0x2EF3, kClassSegmentable}, {0x2F00, 0x2FD5, kClassSegmentable},
    {0x2FF0, 0x2FFB, kClassSegmentable}, {0x3003, 0x3007, kClassSegmentable},
    {0x3012, 0x3012, kClassSegmentable}, {0x3020, 0x3020, kClassSegmentable},
    {0x3031, 0x3037, kClassSegmentable}, {0x3200, 0x32FF, kClassSegmentable},
    {0x3400, 0x4DB5, kClassSegmentable}, {0x4E00, 0x9FA5, kClassSegmentable},
    {0xF900, 0xFA2D, kClassSegmentable}, {0xFDFC, 0xFDFC, kClassSegmentable},
    {0xFE69, 0xFE69, kClassSegmentable}, {0xFF00, 0xFFEF, kClassSegmentable},
    // digit
    {0x0030, 0x0039, kClassDigit}, {0x25CB, 0x25CB, kClassDigit}, {0x3007, 0x3007, kClassDigit},
    {0xFF10, 0xFF19, kClassDigit},
    // currency or percent
    {0x0024, 0x0025, kClassCurrencyOrPercent}, {0x00A2, 0x00A5, kClassCurrencyOrPercent},
    {0x09F2, 0x09F3, kClassCurrencyOrPercent}, {0x0E3F, 0x0E3F, kClassCurrencyOrPercent},
    {0x17DB, 0x17DB, kClassCurrencyOrPercent}, {0x20A0, 0x20B1, kClassCurrencyOrPercent},
    {0xFDFC, 0xFDFC, kClassCurrencyOrPercent}, {0xFE69, 0xFE69, kClassCurrencyOrPercent},
    {0xFF04, 0xFF05, kClassCurrencyOrPercent}, {0xFFE0, 0xFFE1, kClassCurrencyOrPercent},
    {0xFFE5, 0xFFE6, kClassCurrencyOrPercent},
    // number separator
    {0x002C, 0x002C, kClassNumberSeparator}, {0x002E, 0x002E, kClassNumberSeparator},
    {0xFF0C, 0xFF0C, kClassNumberSeparator}, {0xFF0E, 0xFF0E, kClassNumberSeparator},
    // currency (the currency-or-percent units without U+0025 and U+FF05)
    {0x0024, 0x0024, kClassCurrency}, {0x00A2, 0x00A5, kClassCurrency},
    {0x09F2, 0x09F3, kClassCurrency}, {0x0E3F, 0x0E3F, kClassCurrency},
    {0x17DB, 0x17DB, kClassCurrency}, {0x20A0, 0x20B1, kClassCurrency},
    {0xFDFC, 0xFDFC, kClassCurrency}, {0xFE69, 0xFE69, kClassCurrency},
    {0xFF04, 0xFF04, kClassCurrency}, {0xFFE0, 0xFFE1, kClassCurrency},
    {0xFFE5, 0xFFE6, kClassCurrency},
    // horizontal space
    {0x0009, 0x0009, kClassHorizontalSpace}, {0x0020, 0x0020, kClassHorizontalSpace},
    {0x00A0, 0x00A0, kClassHorizontalSpace}, {0x3000, 0x3000, kClassHorizontalSpace},
    // line break
    {0x000A, 0x000D, kClassLineBreak}, {0x0085, 0x0085, kClassLineBreak},
    {0x2028, 0x2028, kClassLineBreak},
    // high surrogate
    {0xD800, 0xDBFF, kClassHighSurrogate},
    // low surrogate
    {0xDC00, 0xDFFF, kClassLowSurrogate},
    // control
    {0x0000, 0x0008, kClassControl}, {0x000E, 0x001F, kClassControl},
    {0x007F, 0x0084, kClassControl}, {0x0086, 0x009F, kClassControl},
    // punctuation
    {0x0021, 0x0022, kClassPunctuation}, {0x0026, 0x002A, kClassPunctuation},
    {0x002D, 0x002D, kClassPunctuation}, {0x002F, 0x002F, kClassPunctuation},
    {0x003A, 0x003B, kClassPunctuation}, {0x003F, 0x0040, kClassPunctuation},
    {0x005B, 0x005D, kClassPunctuation}, {0x005F, 0x005F, kClassPunctuation},
    {0x007B, 0x007D, kClassPunctuation}, {0x00A1, 0x00A1, kClassPunctuation},
    {0x00AB, 0x00AB, kClassPunctuation}, {0x00AD, 0x00AD, kClassPunctuation},
    {0x00B7, 0x00B7, kClassPunctuation}, {0x00BB, 0x00BB, kClassPunctuation},
    {0x00BF, 0x00BF, kClassPunctuation}, {0x037E, 0x037E, kClassPunctuation},
    {0x0387, 0x0387, kClassPunctuation}, {0x055A, 0x055F, kClassPunctuation},
    {0x0589, 0x058A, kClassPunctuation}, {0x05BE, 0x05BE, kClassPunctuation},
    {0x05C0, 0x05C0, kClassPunctuation}, {0x05C3, 0x05C3, kClassPunctuation},
    {0x05F3, 0x05F4, kClassPunctuation}, {0x060C, 0x060C, kClassPunctuation},
    {0x061B, 0x061B, kClassPunctuation}, {0x061F, 0x061F, kClassPunctuation},
    {0x066A, 0x066D, kClassPunctuation}, {0x06D4, 0x06D4, kClassPunctuation},
    {0x0700, 0x070D, kClassPunctuation}, {0x0964, 0x0965, kClassPunctuation},
    {0x0970, 0x0970, kClassPunctuation}, {0x0DF4, 0x0DF4, kClassPunctuation},
    {0x0E4F, 0x0E4F, kClassPunctuation}, {0x0E5A, 0x0E5B, kClassPunctuation},
    {0x0F04, 0x0F12, kClassPunctuation}, {0x0F3A, 0x0F3D, kClassPunctuation},
    {0x0F85, 0x0F85, kClassPunctuation}, {0x104A, 0x104F, kClassPunctuation},
    {0x10FB, 0x10FB, kClassPunctuation}, {0x1361, 0x1368, kClassPunctuation},
    {0x166D, 0x166E, kClassPunctuation}, {0x169B, 0x169C, kClassPunctuation},
    {0x16EB, 0x16ED, kClassPunctuation}, {0x1735, 0x1736, kClassPunctuation},
    {0x17D4, 0x17DA, kClassPunctuation}, {0x1800, 0x180A, kClassPunctuation},
    {0x2010, 0x2027, kClassPunctuation}, {0x2030, 0x2043, kClassPunctuation},
    {0x2045, 0x2051, kClassPunctuation}, {0x2057, 0x2057, kClassPunctuation},
    {0x207D, 0x207E, kClassPunctuation}, {0x208D, 0x208E, kClassPunctuation},
    {0x2329, 0x232A, kClassPunctuation}, {0x23B4, 0x23B6, kClassPunctuation},
    {0x2768, 0x2775, kClassPunctuation}, {0x27E6, 0x27EB, kClassPunctuation},
    {0x2983, 0x2998, kClassPunctuation}, {0x29D8, 0x29DB, kClassPunctuation},
    {0x29FC, 0x29FD, kClassPunctuation}, {0x3001, 0x3003, kClassPunctuation},
    {0x3008, 0x3011, kClassPunctuation}, {0x3014, 0x301F, kClassPunctuation},
    {0x3030, 0x3030, kClassPunctuation}, {0x303D, 0x303D, kClassPunctuation},
    {0x30A0, 0x30A0, kClassPunctuation}, {0x30FB, 0x30FB, kClassPunctuation},
    {0xFD3E, 0xFD3F, kClassPunctuation}, {0xFE30, 0xFE46, kClassPunctuation},
    {0xFE49, 0xFE52, kClassPunctuation}, {0xFE54, 0xFE61, kClassPunctuation},
    {0xFE63, 0xFE63, kClassPunctuation}, {0xFE68, 0xFE68, kClassPunctuation},
    {0xFE6A, 0xFE6B, kClassPunctuation}, {0xFF01, 0xFF03, kClassPunctuation},
    {0xFF06, 0xFF0A, kClassPunctuation}, {0xFF0D, 0xFF0D, kClassPunctuation},
    {0xFF0F, 0xFF0F, kClassPunctuation}, {0xFF1A, 0xFF1B, kClassPunctuation},
    {0xFF1F, 0xFF20, kClassPunctuation}, {0xFF3B, 0xFF3D, kClassPunctuation},
    {0xFF3F, 0xFF3F, kClassPunctuation}, {0xFF5B, 0xFF5B, kClassPunctuation},
    {0xFF5D, 0xFF5D, kClassPunctuation}, {0xFF5F, 0xFF64, kClassPunctuation},
    // format
    {0xFEFF, 0xFEFF, kClassFormat},
    // Chinese numeral
    {0x3007, 0x3007, kClassChineseNumeral}, {0x4E00, 0x4E00, kClassChineseNumeral},
    {0x4E03, 0x4E03, kClassChineseNumeral}, {0x4E07, 0x4E07, kClassChineseNumeral},
    {0x4E09, 0x4E09, kClassChineseNumeral}, {0x4E5D, 0x4E5D, kClassChineseNumeral},
    {0x4E8C, 0x4E8C, kClassChineseNumeral}, {0x4E94, 0x4E94, kClassChineseNumeral},
    {0x4EBF, 0x4EBF, kClassChineseNumeral}, {0x4F0D, 0x4F0D, kClassChineseNumeral},
    {0x516B, 0x516B, kClassChineseNumeral}, {0x516D, 0x516D, kClassChineseNumeral},
    {0x5341, 0x5341, kClassChineseNumeral}, {0x5343, 0x5343, kClassChineseNumeral},
    {0x53C1, 0x53C1, kClassChineseNumeral}, {0x56DB, 0x56DB, kClassChineseNumeral},
    {0x58F9, 0x58F9, kClassChineseNumeral}, {0x62FE, 0x62FE, kClassChineseNumeral},
    {0x634C, 0x634C, kClassChineseNumeral}, {0x67D2, 0x67D2, kClassChineseNumeral},
    {0x7396, 0x7396, kClassChineseNumeral}, {0x767E, 0x767E, kClassChineseNumeral},
    {0x8086, 0x8086, kClassChineseNumeral}, {0x8D30, 0x8D30, kClassChineseNumeral},
    {0x9646, 0x9646, kClassChineseNumeral},
    // foreign-run joiner
    {0x003A, 0x003A, kClassForeignRunJoiner}, {0x003D, 0x003D, kClassForeignRunJoiner},
    {0x003F, 0x003F, kClassForeignRunJoiner}, {0x005C, 0x005C, kClassForeignRunJoiner},
};
// clang-format on

constexpr std::size_t kUnits = 0x10000;
// Must stay 256: the lookup in the header takes the high byte of a unit as the page number and the
// low byte as the place within the page.
constexpr std::size_t kPage = 256;

// The class words before pages are shared, one for each of the 65,536 units, which makes 128 KiB.
// It serves only as the input from which the compiler builds the smaller two-level table.
struct Flat {
  uint16_t words[kUnits];
};

// Starts from all zeros, so a unit in no range ends up with no bit, and adds the bits of each
// range that covers a unit. U+3007 lies in a segmentable, a digit and a Chinese numeral range and
// gets 0x0001 | 0x0002 | 0x1000 = 0x1003; the question mark is punctuation and joiner and gets
// 0x2400.
constexpr Flat BuildFlat() {
  Flat flat{};
  for (const ClassRange& r : kClassRanges) {
    // The counter is wider than the 16-bit bounds on purpose: a 16-bit one would wrap from 0xFFFF
    // to 0 and never end the loop for a range whose last unit is 0xFFFF.
    for (uint32_t u = r.first; u <= r.last; ++u) flat.words[u] |= r.bits;
  }
  return flat;
}

// Kept as a named constant so that the page functions below read finished words; calling BuildFlat
// within each comparison would make the compiler compute all 65,536 words again every time.
constexpr Flat kFlat = BuildFlat();

// Compares the full words of two high bytes, both below 256. Pages count as equal only if all 256
// words agree, so one differing bit in one unit is enough to give a high byte a page of its own.
constexpr bool SamePage(std::size_t a, std::size_t b) {
  for (std::size_t i = 0; i < kPage; ++i) {
    if (kFlat.words[a * kPage + i] != kFlat.words[b * kPage + i]) return false;
  }
  return true;
}

// The first high byte whose page equals that of `high`.
constexpr std::size_t FirstWithPage(std::size_t high) {
  // Searches upwards, so the result is the lowest high byte with that page, and it is `high`
  // itself exactly when the page appears for the first time. Every unit of 0x01 and of 0x22 is
  // segmentable and nothing more, so 0x22 gives 0x01; 0x04 and 0x08 have no bits at all, so 0x08
  // gives 0x04.
  for (std::size_t earlier = 0; earlier < high; ++earlier) {
    if (SamePage(earlier, high)) return earlier;
  }
  return high;
}

// Counts the first appearances, by the same test with which BuildTable decides to store a page, so
// this count is exactly the number of pages that it writes.
constexpr std::size_t CountPages() {
  std::size_t pages = 0;
  for (std::size_t high = 0; high < kUnits / kPage; ++high) {
    if (FirstWithPage(high) == high) ++pages;
  }
  return pages;
}

// The constant in the header sizes the data array, so it has to follow the ranges. An edit that
// makes a shared page differ, or two pages equal, changes the count and stops the build here until
// the constant is adjusted.
static_assert(CountPages() == kChineseCharClassPages, "the ranges give another number of pages");

// Stores each distinct page once, in the order of first appearance, and points every high byte at
// its page. The pages of 0x00 to 0x04 all differ and start at 0, 256, 512, 768 and 1024; 0x08
// repeats the empty page of 0x04 and gets 1024 as well.
constexpr ChineseCharClassTable BuildTable() {
  ChineseCharClassTable table{};
  std::size_t pages = 0;
  for (std::size_t high = 0; high < kUnits / kPage; ++high) {
    const std::size_t first = FirstWithPage(high);
    if (first != high) {
      // The entry copied here is already filled, because `first` is below `high` and the loop runs
      // upwards.
      table.index[high] = table.index[first];
      continue;
    }
    // The start is counted in entries and has to fit in int16_t. With 49 pages the last one starts
    // at 48 * 256 = 12288; the type has room for 128 pages, whose last start is 32512.
    table.index[high] = static_cast<int16_t>(pages * kPage);
    for (std::size_t i = 0; i < kPage; ++i)
      table.data[pages * kPage + i] = kFlat.words[high * kPage + i];
    ++pages;
  }
  return table;
}

} // namespace

// Stands outside the unnamed namespace because the header declares it extern; that earlier
// declaration also gives it external linkage, which a constexpr variable would otherwise lack.
// Being a compile-time constant, it is ready before any dynamic initialization runs, so static
// initializers elsewhere may already call ChineseCharClass.
constexpr ChineseCharClassTable kChineseCharClassTable = BuildTable();

} // namespace qd::wsm::internal
