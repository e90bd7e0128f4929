// The ISO 11940 table: consonants with the diacritics that tell apart the
// letters of one sound, vowels and tone marks as combining marks where the
// standard writes them so. Keys are single Thai units except three.
#include "translit/thai_iso11940_scheme.h"

#include "translit/russian_cyrillic_tables.h"

namespace qd {
namespace kyt {
namespace internal {

const SimpleXLitMappingTable x_THAI_to_LATN_TH_ISO_11940[] = {
    {u"\u0E01", u"k"},
    {u"\u0E02", u"k\u0304h"},
    {u"\u0E03", u"k\u0323\u0304h"},
    {u"\u0E04", u"kh"},
    {u"\u0E05", u"k\u031Bh"},
    {u"\u0E06", u"k\u0323h"},
    {u"\u0E07", u"ng"},
    {u"\u0E08", u"c"},
    {u"\u0E09", u"c\u0304h"},
    {u"\u0E0A", u"ch"},
    {u"\u0E0B", u"s"},
    {u"\u0E0C", u"c\u0323h"},
    {u"\u0E0D", u"y\u0323"},
    {u"\u0E0E", u"d\u0323"},
    {u"\u0E0F", u"t\u0323"},
    {u"\u0E10", u"t\u0323\u0304h"},
    {u"\u0E11", u"t\u0331h"},
    {u"\u0E12", u"t\u031Bh"},
    {u"\u0E13", u"n\u0323"},
    {u"\u0E14", u"d"},
    {u"\u0E15", u"t"},
    {u"\u0E16", u"t\u0304h"},
    {u"\u0E17", u"th"},
    {u"\u0E18", u"t\u0323h"},
    {u"\u0E19", u"n"},
    {u"\u0E1A", u"b"},
    {u"\u0E1B", u"p"},
    {u"\u0E1C", u"p\u0304h"},
    {u"\u0E1D", u"f\u0304"},
    {u"\u0E1E", u"ph"},
    {u"\u0E1F", u"f"},
    {u"\u0E20", u"p\u0323h"},
    {u"\u0E21", u"m"},
    {u"\u0E22", u"y"},
    {u"\u0E23", u"r"},
    {u"\u0E24", u"v"},
    {u"\u0E24\u0E45", u"v\u0268"},
    {u"\u0E25", u"l"},
    {u"\u0E26", u"\u0142"},
    {u"\u0E26\u0E45", u"\u0142\u0268"},
    {u"\u0E27", u"w"},
    {u"\u0E28", u"s\u0323\u0304"},
    {u"\u0E29", u"s\u031B\u0304"},
    {u"\u0E2A", u"s\u0304"},
    {u"\u0E2B", u"h\u0304"},
    {u"\u0E2C", u"l\u0323"},
    {u"\u0E2D", u"x"},
    {u"\u0E2E", u"h\u0323"},
    {u"\u0E2F", u"\u01C0"}, // overridden by the next row
    {u"\u0E2F", u"\u01C2"},
    {u"\u0E30", u"a"},
    {u"\u0E31", u"a\u0323"},
    {u"\u0E32", u"a\u0304"},
    // Sara am as names reach the table (NFKD gives nikhahit, sara aa).
    {u"\u0E4D\u0E32", u"a\u030A"},
    {u"\u0E34", u"i"},
    {u"\u0E35", u"i\u0304"},
    {u"\u0E36", u"u\u0323"},
    {u"\u0E37", u"u\u0323\u0304"},
    {u"\u0E38", u"u"},
    {u"\u0E39", u"u\u0304"},
    {u"\u0E3A", u"\u0325"},
    {u"\u0E40", u"e"},
    {u"\u0E41", u"\u00E6"},
    {u"\u0E42", u"o"},
    {u"\u0E43", u"\u0131"},
    {u"\u0E44", u"i\u0323"},
    {u"\u0E46", u"\u00AB"},
    {u"\u0E47", u"\u0306"},
    {u"\u0E48", u"\u0300"},
    {u"\u0E49", u"\u0302"},
    {u"\u0E4A", u"\u0301"},
    {u"\u0E4B", u"\u030C"},
    {u"\u0E4C", u"\u0312"},
    {u"\u0E4D", u"\u030A"},
    {u"\u0E4E", u"~"},
    {u"\u0E4F", u"\u00A7"},
    {u"\u0E50", u"0"},
    {u"\u0E51", u"1"},
    {u"\u0E52", u"2"},
    {u"\u0E53", u"3"},
    {u"\u0E54", u"4"},
    {u"\u0E55", u"5"},
    {u"\u0E56", u"6"},
    {u"\u0E57", u"7"},
    {u"\u0E58", u"8"},
    {u"\u0E59", u"9"},
    {u"\u0E5A", u"\u01C1"},
    {u"\u0E5B", u"\u00BB"},
    {nullptr, nullptr},
};

namespace {

SimpleXLitSingleton thaiSingleton;

} // namespace

Transliterator_Thai_to_Latn_th_iso_11940::Transliterator_Thai_to_Latn_th_iso_11940(
    const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(source, target, thaiSingleton,
                 {x_EMPTY_TABLE, x_THAI_to_LATN_TH_ISO_11940, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}

} // namespace internal
} // namespace kyt
} // namespace qd
