// Classification, mapping and comparison without case.
//
// The eleven classes are those of the C library, each decided by the
// library's character test of that name (Ctype_alnum ... Ctype_xdigit);
// class numbers follow the names in byte order. The mappings are the static
// mappings of the text transforms.
#include <cctype>
#include <cstring>

#include "properties/character_tests.h"
#include "qd_wide_string.h"
#include "same_ignoring_case.h"
#include "simple_transforms.h"

namespace {

// Class k (1 to 11) of c; false for any other k.
bool in_class(unsigned int c, int k) {
  // The range test comes first because CtypeTest is defined for 1 to 11 only; the 0 that
  // qd_wctype_16 returns for an unknown name thus gives false for every c.
  return k >= 1 && k <= 11 && qd::unicode::internal::character_tests::CtypeTest(k).Test(c);
}

// The position plus one is the class number and the bisection needs byte order, so the entries
// cannot be moved without changing both.
const char* const kClassNames[] = {"alnum", "alpha", "cntrl", "digit", "graph", "lower",
                                   "print", "punct", "space", "upper", "xdigit"};

// The position plus one is the mapping number that qd_towctrans_16 switches on, so order and cases
// must change together.
const char* const kMappingNames[] = {"tolower",
                                     "toupper",
                                     "ToUppercaseTransform",
                                     "ToLowercaseTransform",
                                     "ToFullwidthTransform",
                                     "ToHalfwidthTransform",
                                     "ToKatakanaTransform",
                                     "ToHiraganaTransform"};

// Orders by the mapped units, one unit at a time, without joining surrogate pairs. The ends are
// tested before mapping, so a prefix sorts first: "ab" against "ABC" gives -1 at the third unit.
// With n = 0 the result is 0.
template <class T, class Upper>
int compare_ignoring_case(const T* a, const T* b, unsigned long n, Upper upper) {
  for (unsigned long i = 0; i < n; ++i) {
    if (a[i] == 0) return b[i] == 0 ? 0 : -1;
    if (b[i] == 0) return 1;
    T x = static_cast<T>(upper(a[i]));
    T y = static_cast<T>(upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

} // namespace

extern "C" {

// This and the next ten functions take an unsigned int despite their suffix, so the number parsers
// can pass them 32-bit units too.
int qd_iswalnum_16(unsigned int c) { return in_class(c, 1); }
int qd_iswalpha_16(unsigned int c) { return in_class(c, 2); }
int qd_iswcntrl_16(unsigned int c) { return in_class(c, 3); }
int qd_iswdigit_16(unsigned int c) { return in_class(c, 4); }
int qd_iswgraph_16(unsigned int c) { return in_class(c, 5); }
int qd_iswlower_16(unsigned int c) { return in_class(c, 6); }
int qd_iswprint_16(unsigned int c) { return in_class(c, 7); }
int qd_iswpunct_16(unsigned int c) { return in_class(c, 8); }
int qd_iswspace_16(unsigned int c) { return in_class(c, 9); }
int qd_iswupper_16(unsigned int c) { return in_class(c, 10); }
int qd_iswxdigit_16(unsigned int c) { return in_class(c, 11); }

// Bisection over the sorted names, bytes compared exactly.
int qd_wctype_16(const char* name) {
  if (name == nullptr) return 0;
  int lo = 0;
  int hi = static_cast<int>(sizeof kClassNames / sizeof kClassNames[0]) - 1;
  while (lo <= hi) {
    // For "digit" the range 0 to 10 gives mid 5, "lower"; then 0 to 4 gives 2, "cntrl"; then 3 to
    // 4 gives 3, a match, and the result is 4.
    int mid = (lo + hi) / 2;
    int r = std::strcmp(name, kClassNames[mid]);
    if (r == 0) return mid + 1;
    if (r < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return 0;
}

int qd_iswctype_16(unsigned int c, int classNumber) { return in_class(c, classNumber); }

unsigned int qd_towlower_16(unsigned int c) { return ToLowercaseTransform::Transform(c); }
unsigned int qd_towlower_32(unsigned int c) { return ToLowercaseTransform::Transform(c); }
unsigned int qd_towupper_16(unsigned int c) { return ToUppercaseTransform::Transform(c); }
unsigned int qd_towupper_32(unsigned int c) { return ToUppercaseTransform::Transform(c); }

int qd_wctrans_16(const char* name) {
  if (name == nullptr) return 0;
  // A linear scan, as the names are not in sorted order. The bound must equal the number of
  // entries in kMappingNames.
  for (int i = 0; i < 8; ++i)
    if (SameIgnoringCase(name, kMappingNames[i])) return i + 1;
  return 0;
}

// Two names each lead to the lower-case and upper-case mappings, hence the paired cases. Any other
// number, including the 0 for an unknown name, returns c unchanged.
unsigned int qd_towctrans_16(unsigned int c, int mapping) {
  switch (mapping) {
  case 1:
  case 4: return ToLowercaseTransform::Transform(c);
  case 2:
  case 3: return ToUppercaseTransform::Transform(c);
  case 5: return ToFullwidthTransform::Transform(c);
  case 6: return ToHalfwidthTransform::Transform(c);
  case 7: return ToKatakanaTransform::Transform(c);
  case 8: return ToHiraganaTransform::Transform(c);
  default: return c;
  }
}

int qd_wcscasecmp_16(const unsigned short* a, const unsigned short* b) {
  // With this bound the comparison ends at a difference or at a terminator.
  return compare_ignoring_case(a, b, ~0ul, qd_towupper_16);
}
int qd_wcscasecmp_32(const unsigned int* a, const unsigned int* b) {
  return compare_ignoring_case(a, b, ~0ul, qd_towupper_32);
}
int qd_wcsncasecmp_16(const unsigned short* a, const unsigned short* b, unsigned long n) {
  return compare_ignoring_case(a, b, n, qd_towupper_16);
}
int qd_wcsncasecmp_32(const unsigned int* a, const unsigned int* b, unsigned long n) {
  return compare_ignoring_case(a, b, n, qd_towupper_32);
}
}
