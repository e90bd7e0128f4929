// One-character mappings from the built-in tables: simple case mappings and
// the width and kana mappings. Code points above U+FFFF have no table entry
// and map to themselves. The text transforms and the wide runtime's mapping
// functions use these.
#ifndef QD_UNICODE_PROPERTIES_CHARACTER_MAPPING_H
#define QD_UNICODE_PROPERTIES_CHARACTER_MAPPING_H

namespace qd::unicode::internal::character_mapping {

unsigned int ToUppercase(unsigned int c);
unsigned int ToLowercase(unsigned int c);
unsigned int ToFullwidth(unsigned int c);
unsigned int ToHalfwidth(unsigned int c);
// Hiragana U+3041-U+3094 and U+309D-U+309E to katakana.
unsigned int ToKatakana(unsigned int c);
// Katakana U+30A1-U+30F4 and U+30FD-U+30FE to hiragana, U+30F5 and U+30F6
// to U+304B and U+3051.
unsigned int KatakanaToHiragana(unsigned int c);
// The same, halfwidth katakana (U+FF66-U+FF9D) included.
unsigned int ToHiragana(unsigned int c);
// Small kana to large and back (U+3083 and U+3084); the tsu stays.
unsigned int SmallToLargeKana(unsigned int c);
unsigned int LargeToSmallKana(unsigned int c);

} // namespace qd::unicode::internal::character_mapping

#endif
