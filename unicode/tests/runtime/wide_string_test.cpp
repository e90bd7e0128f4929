// The wide string functions against the C library's wcs* functions
// (wchar_t is 32-bit here, so the _32 forms run on the same buffers and the
// _16 forms on 16-bit copies), and the rules that differ from them.
#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

#include "qd_unicode_strtod.h"
#include "qd_wide_string.h"

namespace {

using U16 = std::vector<unsigned short>;
using U32 = std::vector<unsigned int>;

// Zero-terminated copies of a wide text in both widths.
U16 w16(const std::wstring& s) {
  // Each wchar_t is narrowed to 16 bits, so the texts passed here have to stay at or below U+FFFF
  // to keep their meaning.
  U16 v(s.begin(), s.end());
  v.push_back(0);
  return v;
}
U32 w32(const std::wstring& s) {
  U32 v(s.begin(), s.end());
  v.push_back(0);
  return v;
}

// The C library promises just the sign of a comparison, while the functions under test are
// expected to return exactly -1, 0 or 1. Reducing the reference value makes the two comparable.
int sign(int v) { return (v > 0) - (v < 0); }

// The mix covers an empty text, prefixes ("ab" and "abc"), a difference in the last letter, a
// repeated text where first and last matches differ, and characters beyond ASCII. None exceeds
// U+FFFF, so the 16-bit copies lose nothing.
const std::vector<std::wstring> kTexts = {L"",
                                          L"a",
                                          L"abc",
                                          L"abd",
                                          L"ab",
                                          L"abcabc",
                                          L"b",
                                          L"cab",
                                          L"ABC",
                                          L"\u00e9t\u00e9",
                                          L"\u4e2d\u6587\u4e2d",
                                          L"\uff21\u0041",
                                          L"zz\u0100z"};

// Turns a search result into an index, with -1 for null, so that pointers into buffers of
// different unit widths can be compared with each other.
template <class T>
long offset(const T* p, const T* base) {
  return p == nullptr ? -1 : static_cast<long>(p - base);
}

} // namespace

// Runs over every ordered pair of texts, including a text with itself, and takes the expected
// value from the C library each time.
TEST(WideString, ComparisonsAndSearchesLikeTheCLibrary) {
  for (const std::wstring& a : kTexts) {
    U16 a16 = w16(a);
    U32 a32 = w32(a);
    EXPECT_EQ(qd_wcslen_16(a16.data()), std::wcslen(a.c_str()));
    EXPECT_EQ(qd_wcslen_32(a32.data()), std::wcslen(a.c_str()));
    for (const std::wstring& b : kTexts) {
      U16 b16 = w16(b);
      U32 b32 = w32(b);
      // Names the pair by its indices in kTexts. The subtraction works because both loop variables
      // are references to the vector's own elements.
      std::string label =
          "texts " + std::to_string(&a - kTexts.data()) + ", " + std::to_string(&b - kTexts.data());
      int expected = sign(std::wcscmp(a.c_str(), b.c_str()));
      EXPECT_EQ(qd_wcscmp_16(a16.data(), b16.data()), expected) << label;
      EXPECT_EQ(qd_wcscmp_32(a32.data(), b32.data()), expected) << label;
      EXPECT_EQ(qd_wcscoll_16(a16.data(), b16.data()), expected) << label;
      // Starts at 0, where two texts compare equal whatever they hold. For "abc" and "abd" the
      // result is still 0 at n = 2 and becomes -1 at n = 3.
      for (unsigned long n = 0; n < 5; ++n) {
        int en = sign(std::wcsncmp(a.c_str(), b.c_str(), n));
        EXPECT_EQ(qd_wcsncmp_16(a16.data(), b16.data(), n), en) << label << " n " << n;
        EXPECT_EQ(qd_wcsncmp_32(a32.data(), b32.data(), n), en) << label << " n " << n;
      }
      // wmemcmp does not stop at a terminator, so a count taken from one text could run past the
      // end of a shorter one.
      if (a.size() == b.size()) {
        int em = sign(std::wmemcmp(a.c_str(), b.c_str(), a.size()));
        EXPECT_EQ(qd_wmemcmp_16(a16.data(), b16.data(), a.size()), em) << label;
        EXPECT_EQ(qd_wmemcmp_32(a32.data(), b32.data(), a.size()), em) << label;
      }
      // With an empty second text the span is 0 and the complementary span is the whole length.
      long spn = static_cast<long>(std::wcsspn(a.c_str(), b.c_str()));
      long cspn = static_cast<long>(std::wcscspn(a.c_str(), b.c_str()));
      EXPECT_EQ(static_cast<long>(qd_wcsspn_16(a16.data(), b16.data())), spn) << label;
      EXPECT_EQ(static_cast<long>(qd_wcsspn_32(a32.data(), b32.data())), spn) << label;
      EXPECT_EQ(static_cast<long>(qd_wcscspn_16(a16.data(), b16.data())), cspn) << label;
      EXPECT_EQ(static_cast<long>(qd_wcscspn_32(a32.data(), b32.data())), cspn) << label;
      long pbrk = offset(std::wcspbrk(a.c_str(), b.c_str()), a.c_str());
      EXPECT_EQ(offset(qd_wcspbrk_16(a16.data(), b16.data()), a16.data()), pbrk) << label;
      EXPECT_EQ(offset(qd_wcspbrk_32(a32.data(), b32.data()), a32.data()), pbrk) << label;
      // An empty text holds nothing, not even the empty text.
      long str = a.empty() ? -1 : offset(std::wcsstr(a.c_str(), b.c_str()), a.c_str());
      EXPECT_EQ(offset(qd_wcsstr_16(a16.data(), b16.data()), a16.data()), str) << label;
      EXPECT_EQ(offset(qd_wcsstr_32(a32.data(), b32.data()), a32.data()), str) << label;
    }
    // Probes the characters of the text itself, then the terminator, then q, which occurs in none
    // of the texts.
    std::vector<wchar_t> probes(a.begin(), a.end());
    probes.push_back(0);
    probes.push_back(L'q');
    for (wchar_t c : probes) {
      long chr = offset(std::wcschr(a.c_str(), c), a.c_str());
      long rchr = offset(std::wcsrchr(a.c_str(), c), a.c_str());
      EXPECT_EQ(offset(qd_wcschr_16(a16.data(), c), a16.data()), chr);
      EXPECT_EQ(offset(qd_wcschr_32(a32.data(), c), a32.data()), chr);
      EXPECT_EQ(offset(qd_wcsrchr_16(a16.data(), c), a16.data()), rchr);
      EXPECT_EQ(offset(qd_wcsrchr_32(a32.data(), c), a32.data()), rchr);
      // The count leaves out the terminator, so the probe for 0 finds nothing here, although
      // wcschr finds it at index a.size().
      long mem = offset(std::wmemchr(a.c_str(), c, a.size()), a.c_str());
      EXPECT_EQ(offset(qd_wmemchr_16(a16.data(), c, a.size()), a16.data()), mem);
      EXPECT_EQ(offset(qd_wmemchr_32(a32.data(), c, a.size()), a32.data()), mem);
    }
  }
}

TEST(WideString, WidthRules) {
  // The A at index 1 has the value 0x41, the low 16 bits of 0x10041, so a search that cuts its
  // argument would stop there.
  U16 ab = w16(L"aAb");
  EXPECT_EQ(qd_wcscmp_16(w16(L"a").data(), w16(L"b").data()), -1);
  // Units compare as unsigned: 0xFF21 is greater than 0x41, whereas a signed 16-bit reading would
  // make it negative and turn the result round.
  EXPECT_EQ(qd_wcscmp_16(w16(L"\uff21").data(), w16(L"A").data()), 1);
  // Searching for 0 finds the terminator, here behind the three letters.
  EXPECT_EQ(qd_wcschr_16(ab.data(), 0), ab.data() + 3);
  EXPECT_EQ(qd_wcschr_16(ab.data(), 0x10041), nullptr); // does not fit 16 bits
  EXPECT_EQ(qd_wcsrchr_16(ab.data(), 0x10041), nullptr);
  EXPECT_EQ(qd_wmemchr_16(ab.data(), 0x10041, 3), ab.data() + 1); // low 16 bits only
  U32 big = w32(L"x\U0001F600");
  EXPECT_EQ(qd_wcschr_32(big.data(), 0x1F600), big.data() + 1);
  EXPECT_EQ(qd_wcsstr_16(w16(L"").data(), w16(L"").data()), nullptr);
}

TEST(WideString, CopiesLikeTheCLibrary) {
  struct Case {
    std::wstring dest, src;
    unsigned long n;
  };
  // The counts fall below, at and above the source length, and include 0. The longest result,
  // "xyabc" with its terminator, takes 6 of the 16 units in the buffers.
  const std::vector<Case> cases = {{L"", L"abc", 2}, {L"xy", L"abc", 2},  {L"xy", L"abc", 5},
                                   {L"x", L"", 3},   {L"", L"\u4e2d", 1}, {L"q", L"abc", 0}};
  for (const Case& c : cases) {
    // The # filling shows which units a function left alone. Whole buffers are compared, so a
    // write behind the expected end is noticed too.
    std::vector<wchar_t> ref(16, L'#');
    std::vector<unsigned short> d16(16, '#');
    std::vector<unsigned int> d32(16, '#');
    U16 s16 = w16(c.src);
    U32 s32 = w32(c.src);
    // Puts the three buffers back to the filling plus the destination text. It has to run before
    // each function, since the previous one changed them.
    auto reset = [&] {
      std::fill(ref.begin(), ref.end(), L'#');
      std::fill(d16.begin(), d16.end(), '#');
      std::fill(d32.begin(), d32.end(), '#');
      std::wcscpy(ref.data(), c.dest.c_str());
      U16 x = w16(c.dest);
      std::copy(x.begin(), x.end(), d16.begin());
      U32 y = w32(c.dest);
      std::copy(y.begin(), y.end(), d32.begin());
    };
    // Widens both sides to unsigned int, so that one comparison serves the 16-bit and the 32-bit
    // buffer.
    auto same = [&](const char* what) {
      EXPECT_EQ(std::vector<unsigned int>(ref.begin(), ref.end()), d32) << what;
      EXPECT_EQ(std::vector<unsigned int>(ref.begin(), ref.end()),
                std::vector<unsigned int>(d16.begin(), d16.end()))
          << what;
    };
    reset();
    std::wcscat(ref.data(), c.src.c_str());
    EXPECT_EQ(qd_wcscat_16(d16.data(), s16.data()), d16.data());
    qd_wcscat_32(d32.data(), s32.data());
    same("wcscat");
    reset();
    std::wcsncat(ref.data(), c.src.c_str(), c.n);
    qd_wcsncat_16(d16.data(), s16.data(), c.n);
    qd_wcsncat_32(d32.data(), s32.data(), c.n);
    same("wcsncat");
    reset();
    // wcsncpy adds no terminator when the count is too small: "abc" with 2 stores just "ab". With
    // 5 it stores "abc" and two zeros. Comparing the full buffers checks both.
    std::wcsncpy(ref.data(), c.src.c_str(), c.n);
    qd_wcsncpy_16(d16.data(), s16.data(), c.n);
    qd_wcsncpy_32(d32.data(), s32.data(), c.n);
    same("wcsncpy");
    reset();
    std::wcscpy(ref.data(), c.src.c_str());
    qd_wcscpy_16(d16.data(), s16.data());
    qd_wcscpy_32(d32.data(), s32.data());
    same("wcscpy");
    reset();
    std::wmemset(ref.data(), L'z', c.n);
    qd_wmemset_16(d16.data(), 'z', c.n);
    qd_wmemset_32(d32.data(), 'z', c.n);
    same("wmemset");
    reset();
    // Source and destination overlap by three units. A plain forward copy would read units it had
    // already overwritten; the correct result for "xy" starts with x, x, y, 0.
    std::wmemmove(ref.data() + 1, ref.data(), 4);
    qd_wmemmove_16(d16.data() + 1, d16.data(), 4);
    qd_wmemmove_32(d32.data() + 1, d32.data(), 4);
    same("wmemmove");
    reset();
    // The result is the source length, whatever the count, even when the text does not fit in it.
    EXPECT_EQ(qd_wcsxfrm_16(d16.data(), s16.data(), c.n), c.src.size());
  }
  U16 s = w16(L"dup\u4e2d");
  unsigned short* copy = qd_wcsdup_16(s.data());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(qd_wcscmp_16(copy, s.data()), 0);
  // The duplicate belongs to the caller and is released with free.
  std::free(copy);
}

TEST(WideString, NumbersLikeTheCLibrary) {
  struct Case {
    std::wstring text;
    int base;
  };
  // Base 0 picks the base from the prefix, so "0x1f" is 31 and " 017" is 15. In base 36 "zz" is 35
  // * 36 + 35 = 1295, and the run of nines is too large for a long, so the C library's clamped
  // value is expected.
  const std::vector<Case> cases = {
      {L"  -42xyz", 10}, {L"0x1f", 0}, {L"0x1f", 16},  {L" 017", 0}, {L"+7", 10},
      {L"", 10},         {L"zz", 36},  {L"  xyz", 10}, {L"-", 10},   {L"99999999999999999999", 10},
      {L"\t\n 12", 8},   {L"-1", 10},  {L"12 34", 10}};
  for (const Case& c : cases) {
    U16 t16 = w16(c.text);
    U32 t32 = w32(c.text);
    wchar_t* end = nullptr;
    unsigned short* e16 = nullptr;
    unsigned int* e32 = nullptr;
    long expected = std::wcstol(c.text.c_str(), &end, c.base);
    std::string label =
        std::string(c.text.begin(), c.text.end()) + " base " + std::to_string(c.base);
    EXPECT_EQ(qd_wcstol_16(t16.data(), &e16, c.base), expected) << label;
    EXPECT_EQ(qd_wcstol_32(t32.data(), &e32, c.base), expected) << label;
    // Without a number, end lies behind the white space (the C library
    // leaves it at the start).
    long endAt = end == c.text.c_str() ? static_cast<long>(std::wcsspn(c.text.c_str(), L" \t\n"))
                                       : static_cast<long>(end - c.text.c_str());
    EXPECT_EQ(e16 - t16.data(), endAt) << label;
    EXPECT_EQ(e32 - t32.data(), endAt) << label;
    // Overwrites end, so the expected end position has to be worked out before this call. For "-1"
    // the unsigned result wraps to the largest value.
    unsigned long uexpected = std::wcstoul(c.text.c_str(), &end, c.base);
    // A null end pointer is accepted when the caller does not need the position.
    EXPECT_EQ(qd_wcstoul_16(t16.data(), nullptr, c.base), uexpected) << label;
    EXPECT_EQ(qd_wcstoul_32(t32.data(), &e32, c.base), uexpected) << label;
  }
  // An exponent without digits is not consumed: "12e" gives 12 and ends at index 2, "1e+" gives 1
  // and ends at index 1.
  for (const std::wstring text : {L"1.5e3", L"  -0.25", L".5", L"12e", L"1e+", L"3.", L"7e-2x"}) {
    wchar_t* end = nullptr;
    unsigned short* e16 = nullptr;
    double expected = std::wcstod(text.c_str(), &end);
    U16 t16 = w16(text);
    U32 t32 = w32(text);
    EXPECT_EQ(qd_wcstod_16(t16.data(), &e16), expected);
    EXPECT_EQ(qd_wcstod_32(t32.data(), nullptr), expected);
    EXPECT_EQ(e16 - t16.data(), end - text.c_str());
  }
  // A full-width digit stops the copy; infinity is not read.
  unsigned short* e16 = nullptr;
  U16 full = w16(L"1\uff12");
  EXPECT_EQ(qd_wcstol_16(full.data(), &e16, 10), 1);
  EXPECT_EQ(e16, full.data() + 1);
  // Kept out of the loop above because the C library would read this text as infinity. The
  // expected answer is 0 with the end at the start.
  U16 inf = w16(L"inf");
  EXPECT_EQ(qd_wcstod_16(inf.data(), &e16), 0.0);
  EXPECT_EQ(e16, inf.data());
  char* end = nullptr;
  EXPECT_EQ(qd_strtol("0x10", &end, 16), 16);
  EXPECT_EQ(qd_strtoul("12", nullptr, 10), 12ul);
  EXPECT_EQ(qd_strtod("2.5", nullptr), 2.5);
}

// Runs of delimiters separate tokens without producing empty ones: "  ab,,cd " with blank and
// comma gives "ab" and "cd". A text made of delimiters gives no token.
TEST(WideString, TokensLikeTheCLibraryAndPerThread) {
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {{L"  ab,,cd ", L" ,"},
                                                                    {L" ,, ", L" ,"},
                                                                    {L"", L","},
                                                                    {L"one", L""},
                                                                    {L"a\u4e2db\u4e2d", L"\u4e2d"}};
  for (const auto& c : cases) {
    // Tokenizing writes zeros into the text, so the C library gets its own modifiable copy.
    std::vector<wchar_t> text(c.first.begin(), c.first.end());
    text.push_back(0);
    std::vector<std::wstring> expected;
    wchar_t* state = nullptr;
    for (wchar_t* t = std::wcstok(text.data(), c.second.c_str(), &state); t != nullptr;
         t = std::wcstok(nullptr, c.second.c_str(), &state))
      expected.emplace_back(t);
    U16 t16 = w16(c.first);
    U16 d16 = w16(c.second);
    std::vector<std::wstring> got;
    // There is no state argument as in wcstok: a null text continues from the position that the
    // previous call remembered.
    for (unsigned short* t = qd_wcstok_16(t16.data(), d16.data()); t != nullptr;
         t = qd_wcstok_16(nullptr, d16.data()))
      got.emplace_back(t, t + qd_wcslen_16(t));
    EXPECT_EQ(got, expected);
  }

  // Another thread tokenizing in between leaves this thread's position alone.
  U16 mine = w16(L"a b c");
  U16 blank = w16(L" ");
  // Takes the first token and leaves the remembered position in front of "b c".
  ASSERT_NE(qd_wcstok_16(mine.data(), blank.data()), nullptr);
  std::vector<std::wstring> other;
  // The thread is joined before other is read, so the vector needs no lock.
  std::thread([&other, &blank] {
    U16 theirs = w16(L"x y");
    for (unsigned short* t = qd_wcstok_16(theirs.data(), blank.data()); t != nullptr;
         t = qd_wcstok_16(nullptr, blank.data()))
      other.emplace_back(t, t + qd_wcslen_16(t));
    // Once the tokens are used up, further calls keep returning null.
    EXPECT_EQ(qd_wcstok_16(nullptr, blank.data()), nullptr);
  }).join();
  EXPECT_EQ(other, (std::vector<std::wstring>{L"x", L"y"}));
  // Resumes in mine. A position shared between threads would have been left at the end of the
  // other text.
  unsigned short* t = qd_wcstok_16(nullptr, blank.data());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(*t, 'b');
}

TEST(WideString, ClassesAndMappings) {
  // ASCII against the C library in the C locale.
  std::setlocale(LC_ALL, "C");
  // The C library may return any non-zero value for a match; comparing with != 0 demands exactly 1
  // or 0 from the functions under test.
  for (unsigned int c = 0; c < 128; ++c) {
    EXPECT_EQ(qd_iswalpha_16(c), std::iswalpha(c) != 0) << c;
    EXPECT_EQ(qd_iswdigit_16(c), std::iswdigit(c) != 0) << c;
    EXPECT_EQ(qd_iswalnum_16(c), std::iswalnum(c) != 0) << c;
    EXPECT_EQ(qd_iswspace_16(c), std::iswspace(c) != 0) << c;
    EXPECT_EQ(qd_iswupper_16(c), std::iswupper(c) != 0) << c;
    EXPECT_EQ(qd_iswlower_16(c), std::iswlower(c) != 0) << c;
    EXPECT_EQ(qd_iswxdigit_16(c), std::iswxdigit(c) != 0) << c;
    EXPECT_EQ(qd_iswcntrl_16(c), std::iswcntrl(c) != 0) << c;
    EXPECT_EQ(qd_towupper_16(c), static_cast<unsigned int>(std::towupper(c))) << c;
    EXPECT_EQ(qd_towlower_32(c), static_cast<unsigned int>(std::towlower(c))) << c;
  }
  // Beyond ASCII the classes follow the general category.
  EXPECT_EQ(qd_iswalpha_16(0x4E2D), 1);
  EXPECT_EQ(qd_iswdigit_16(0x0663), 1); // ARABIC-INDIC DIGIT THREE
  EXPECT_EQ(qd_iswspace_16(0x00A0), 1);
  EXPECT_EQ(qd_iswspace_16(0x2028), 1);
  // The hexadecimal class stays with ASCII, although the database gives this full-width A the
  // Hex_Digit property.
  EXPECT_EQ(qd_iswxdigit_16(0xFF21), 0);
  EXPECT_EQ(qd_iswpunct_16(0x0301), 1); // marks count as punctuation
  EXPECT_EQ(qd_iswpunct_16('^'), 0);    // Sk does not
  // The class functions take a full code point in the _16 form too, so a letter above U+FFFF is
  // recognized.
  EXPECT_EQ(qd_iswalpha_16(0x10400), 1);

  // Names map to the numbers that qd_iswctype_16 takes. The match depends on case, and 0 means the
  // name is unknown.
  EXPECT_EQ(qd_wctype_16("alpha"), 2);
  EXPECT_EQ(qd_wctype_16("Alpha"), 0);
  EXPECT_EQ(qd_wctype_16("xdigit"), 11);
  EXPECT_EQ(qd_wctype_16("alnum"), 1);
  EXPECT_EQ(qd_iswctype_16('7', qd_wctype_16("digit")), 1);
  EXPECT_EQ(qd_iswctype_16('7', 12), 0);
  // Unlike the class names, mapping names are matched without regard to case, but the whole name
  // must match, so a trailing x gives 0.
  EXPECT_EQ(qd_wctrans_16("TOUPPER"), 2);
  EXPECT_EQ(qd_wctrans_16("tohiraganatransform"), 8);
  EXPECT_EQ(qd_wctrans_16("toupperx"), 0);
  // The number behind the last mapping tested here, 8, leaves the character unchanged.
  EXPECT_EQ(qd_towctrans_16('a', 9), static_cast<unsigned int>('a'));
  // Mapping 5 adds 0xFEE0 to a printable ASCII character: 0x41 becomes 0xFF21. The blank is an
  // exception, since the sum 0xFF00 is not its full-width form.
  EXPECT_EQ(qd_towctrans_16(0x41, 5), 0xFF21u);
  EXPECT_EQ(qd_towctrans_16(0x20, 5), 0x3000u);
  EXPECT_EQ(qd_towctrans_16(0x30AB, 6), 0xFF76u);
  // Voiced katakana such as this one have no single half-width character, so the input comes back.
  EXPECT_EQ(qd_towctrans_16(0x30AC, 6), 0x30ACu);
  // Hiragana and katakana lie 0x60 apart, so 0x3041 gives 0x30A1. 0x3095 is expected to stay as it
  // is rather than become 0x30F5.
  EXPECT_EQ(qd_towctrans_16(0x3041, 7), 0x30A1u);
  EXPECT_EQ(qd_towctrans_16(0x3095, 7), 0x3095u);
  // Small and half-width ka both end at the ordinary hiragana ka, so mapping 8 does not simply
  // undo mapping 7.
  EXPECT_EQ(qd_towctrans_16(0x30F5, 8), 0x304Bu);
  EXPECT_EQ(qd_towctrans_16(0xFF76, 8), 0x304Bu);
  // The uppercase form may lie outside Latin-1, as for 0xFF and 0xB5. The sharp s stays unchanged
  // because its full uppercase is two letters, which a single return value cannot hold.
  EXPECT_EQ(qd_towupper_16(0xFF), 0x178u);
  EXPECT_EQ(qd_towupper_16(0xB5), 0x39Cu);
  EXPECT_EQ(qd_towupper_16(0xDF), 0xDFu);
  EXPECT_EQ(qd_towlower_32(0x10400), 0x10400u); // above U+FFFF: unchanged

  // Case mappings agree with ICU wherever both sides existed in Unicode 4.0.
  UVersionInfo v40 = {4, 0, 0, 0};
  auto in40 = [&v40](UChar32 c) {
    UVersionInfo age;
    u_charAge(c, age);
    return std::memcmp(age, v40, sizeof age) <= 0 && u_charType(c) != U_UNASSIGNED;
  };
  int compared = 0;
  for (UChar32 c = 0; c <= 0xFFFF; ++c) {
    if (!in40(c)) continue;
    UChar32 up = u_toupper(c);
    UChar32 low = u_tolower(c);
    // The target has to be old enough too. ICU maps U+0180 to U+0243, which was added after 4.0,
    // so that mapping is skipped.
    if (in40(up)) {
      EXPECT_EQ(qd_towupper_16(static_cast<unsigned int>(c)), static_cast<unsigned int>(up)) << c;
      ++compared;
    }
    if (in40(low)) {
      EXPECT_EQ(qd_towlower_16(static_cast<unsigned int>(c)), static_cast<unsigned int>(low)) << c;
    }
  }
  // Characters without an uppercase form count as well, because ICU returns them unchanged; the
  // total shows that the filter did not skip nearly everything.
  EXPECT_GT(compared, 40000);

  // The texts differ at the third letter, which a count of 2 does not reach.
  EXPECT_EQ(qd_wcsncasecmp_16(w16(L"ABC").data(), w16(L"abd").data(), 2), 0);
  for (const std::wstring& a : kTexts)
    for (const std::wstring& b : kTexts) {
      // How the C library folds case beyond ASCII depends on the locale, so pairs with other
      // characters are left out.
      bool ascii = true;
      for (wchar_t c : a + b) ascii = ascii && c < 128;
      if (!ascii) continue;
      EXPECT_EQ(qd_wcscasecmp_16(w16(a).data(), w16(b).data()),
                sign(wcscasecmp(a.c_str(), b.c_str())));
      EXPECT_EQ(qd_wcscasecmp_32(w32(a).data(), w32(b).data()),
                sign(wcscasecmp(a.c_str(), b.c_str())));
    }
}

TEST(WideString, TimeLikeTheCLibrary) {
  // Fixes the language of the day, month and AM/PM names in the expected text.
  std::setlocale(LC_ALL, "C");
  std::tm t = {};
  // tm counts years from 1900 and months from 0, so this is 21 December 2026.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 21;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  // Formatting reads these two fields as given and does not derive them from the date. They have
  // to be right by hand: Monday is 1, and day 354 counts from 0.
  t.tm_wday = 1;
  t.tm_yday = 354;
  const std::wstring format = L"%Y-%m-%d %H:%M:%S %a %b %j %p %y %% x";
  wchar_t expected[128];
  std::size_t n = std::wcsftime(expected, 128, format.c_str(), &t);
  unsigned short out16[128];
  unsigned int out32[128];
  EXPECT_EQ(qd_wcsftime_16(out16, 128, w16(format).data(), &t), n);
  EXPECT_EQ(qd_wcsftime_32(out32, 128, w32(format).data(), &t), n);
  EXPECT_EQ(std::wstring(out16, out16 + n), std::wstring(expected, n));
  EXPECT_EQ(std::wstring(out32, out32 + n), std::wstring(expected, n));

  // "2026" needs 4 units and a terminator, so a size of 5 is just enough; with 4 the result is 0.
  EXPECT_EQ(qd_wcsftime_16(out16, 5, w16(L"%Y").data(), &t), 4u);
  EXPECT_EQ(qd_wcsftime_16(out16, 4, w16(L"%Y").data(), &t), 0u);
  // Literal text behaves differently from a field: it is cut to what fits, here three letters and
  // the terminator.
  EXPECT_EQ(qd_wcsftime_16(out16, 4, w16(L"abcdef").data(), &t), 3u);
  EXPECT_EQ(std::vector<unsigned short>(out16, out16 + 4),
            (std::vector<unsigned short>{'a', 'b', 'c', 0}));
  EXPECT_EQ(qd_wcsftime_16(out16, 8, w16(L"%\u00e9!").data(), &t),
            2u); // '%' before a unit above 127 drops
  EXPECT_EQ(out16[0], 0xE9);
  char narrow[16];
  // The narrow form counts the same way, without the terminator.
  EXPECT_EQ(qd_strftime_16(narrow, 16, "%Y", &t), 4u);
}
