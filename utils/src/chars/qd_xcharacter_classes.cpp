// The predefined character classes. Every object is constant-initialised
// (built by constexpr constructors from bit sets), so the classes are ready
// before any static initialiser of this or another library runs.
#include "qd_xcharprops.h"

namespace {

using Categories = qd_xbit_set<std::uint32_t>;

// The enumerator value is the bit position, so a category takes part in these masks only while its
// value is below 32.
constexpr std::uint32_t Bit(qd_xcharacter_category c) { return 1u << static_cast<unsigned>(c); }

// Categories first..last inclusive.
constexpr std::uint32_t Range(qd_xcharacter_category first, qd_xcharacter_category last) {
  // The first half sets bits 0 to last and the second clears those below first. For first 2 and
  // last 4, (15 | 16) & ~3 is 28, which is bits 2, 3 and 4. Written this way, last may be 31
  // without a shift by 32. A first above last gives an empty mask. What a range covers depends on
  // the order of the enumerators.
  return ((Bit(last) - 1) | Bit(last)) & ~(Bit(first) - 1);
}

constexpr std::uint32_t kLetters = Range(qd_xcc_Lu, qd_xcc_Lo);

// Every width, script and bidirectional class (the constructors keep only
// the valid values).
constexpr qd_xbit_set<std::uint8_t> kAnyWidth{0xFF};
constexpr qd_xbit_set<std::uint64_t> kAnyScript{~std::uint64_t(0)};
constexpr qd_xbit_set<std::uint32_t> kAnyBidi{~0u};

const qd_xcharacter_property kAnyCharacterProperty{Categories{~0u}, kAnyWidth, kAnyScript,
                                                   kAnyBidi};

// These tests ask for the category alone. kCtypeAlpha holds the same letters as a full property,
// which also asks for width, script and bidirectional class.
const qd_xcharacter_category_test kAnyLetter{Categories{kLetters}};
const qd_xcharacter_category_test kAnyMark{Categories{Range(qd_xcc_Mn, qd_xcc_Me)}};
const qd_xcharacter_category_test kAnyNumber{Categories{Range(qd_xcc_Nd, qd_xcc_No)}};
const qd_xcharacter_category_test kAnyPunctuation{Categories{Range(qd_xcc_Pc, qd_xcc_Po)}};
const qd_xcharacter_category_test kAnySymbol{Categories{Range(qd_xcc_Sm, qd_xcc_So)}};
const qd_xcharacter_category_test kAnySeparator{Categories{Range(qd_xcc_Zs, qd_xcc_Zp)}};
// Enclosing marks (Me) are refused here although kAnyMark accepts them.
const qd_xcharacter_category_test kAnyDefinedCharacter{
    Categories{Range(qd_xcc_Lu, qd_xcc_Cn) &
               ~(Bit(qd_xcc_Me) | Bit(qd_xcc_Cc) | Bit(qd_xcc_Co) | Bit(qd_xcc_Cn))}};
// The shifted one must be 64 bits wide, as script values are bit positions in a 64-bit set. The
// shared kana marks have a script value of their own, which needs no bit here because
// qd_xcharacter_script::Test accepts them for either kana.
const qd_xcharacter_script kKanaScript{qd_xbit_set<std::uint64_t>{
    (std::uint64_t(1) << qd_xss_Hiragana) | (std::uint64_t(1) << qd_xss_Katakana)}};

// A C class: the given categories with every width, script and bidirectional class.
#define QD_CTYPE(categories) \
  qd_xcharacter_property { Categories{categories}, kAnyWidth, kAnyScript, kAnyBidi }
// Of the numbers only decimal digits (Nd) are included, so a Roman numeral character (Nl) is not
// alphanumeric.
const qd_xcharacter_property kCtypeAlnum = QD_CTYPE(kLetters | Bit(qd_xcc_Nd));
const qd_xcharacter_property kCtypeAlpha = QD_CTYPE(kLetters);
const qd_xcharacter_property kCtypeCntrl = QD_CTYPE(Bit(qd_xcc_Cc));
const qd_xcharacter_property kCtypeDigit = QD_CTYPE(Bit(qd_xcc_Nd));
const qd_xcharacter_property kCtypeGraph = QD_CTYPE(Range(qd_xcc_Lu, qd_xcc_So));
const qd_xcharacter_property kCtypeLower = QD_CTYPE(Bit(qd_xcc_Ll));
// The range stops at Zs, so the paragraph separator Zp, the upper end of kAnySeparator, is not
// printable.
const qd_xcharacter_property kCtypePrint = QD_CTYPE(Range(qd_xcc_Lu, qd_xcc_Zs));
// Marks, punctuation and symbols except the modifier symbols (Sk).
const qd_xcharacter_property kCtypePunct =
    QD_CTYPE(Range(qd_xcc_Mn, qd_xcc_Me) | Range(qd_xcc_Pc, qd_xcc_Po) | Bit(qd_xcc_Sm) |
             Bit(qd_xcc_Sc) | Bit(qd_xcc_So));
const qd_xcharacter_property kCtypeUpper = QD_CTYPE(Bit(qd_xcc_Lu));
#undef QD_CTYPE
// Space needs its own test type: tab to carriage return are control characters, and adding Cc to a
// category set would let in every other control too.
const qd_xspace_character_test kCtypeSpace;
const qd_xhexadecimal_character_test kCtypeXdigit;

} // namespace

// The objects above have internal linkage, but a reference is not itself const, so these names are
// visible to other translation units.
const qd_xcharacter_property& qd_xAnyCharacterProperty = kAnyCharacterProperty;
const qd_xcharacter_category_test& qd_xAnyLetter = kAnyLetter;
const qd_xcharacter_category_test& qd_xAnyMark = kAnyMark;
const qd_xcharacter_category_test& qd_xAnyNumber = kAnyNumber;
const qd_xcharacter_category_test& qd_xAnyPunctuation = kAnyPunctuation;
const qd_xcharacter_category_test& qd_xAnySymbol = kAnySymbol;
const qd_xcharacter_category_test& qd_xAnySeparator = kAnySeparator;
const qd_xcharacter_category_test& qd_xAnyDefinedCharacter = kAnyDefinedCharacter;
const qd_xcharacter_script& qd_xKanaScript = kKanaScript;

const qd_xcharacter_property& qd_xCtype_alnum = kCtypeAlnum;
const qd_xcharacter_property& qd_xCtype_alpha = kCtypeAlpha;
const qd_xcharacter_property& qd_xCtype_cntrl = kCtypeCntrl;
const qd_xcharacter_property& qd_xCtype_digit = kCtypeDigit;
const qd_xcharacter_property& qd_xCtype_graph = kCtypeGraph;
const qd_xcharacter_property& qd_xCtype_lower = kCtypeLower;
const qd_xcharacter_property& qd_xCtype_print = kCtypePrint;
const qd_xcharacter_property& qd_xCtype_punct = kCtypePunct;
const qd_xspace_character_test& qd_xCtype_space = kCtypeSpace;
const qd_xcharacter_property& qd_xCtype_upper = kCtypeUpper;
const qd_xhexadecimal_character_test& qd_xCtype_xdigit = kCtypeXdigit;
