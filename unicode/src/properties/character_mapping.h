// One-character mappings from the built-in tables: simple case mappings and
// the width and kana mappings. Code points above U+FFFF have no table entry
// and map to themselves. The text transforms and the wide runtime's mapping
// functions use these.
#ifndef PROPERTIES_CHARACTER_MAPPING_H
#define PROPERTIES_CHARACTER_MAPPING_H

namespace character_mapping {

unsigned int ToUppercase(unsigned int c);
unsigned int ToLowercase(unsigned int c);
unsigned int ToFullwidth(unsigned int c);
unsigned int ToHalfwidth(unsigned int c);
// Hiragana U+3041-U+3094 and U+309D-U+309E to katakana.
unsigned int ToKatakana(unsigned int c);
// Katakana to hiragana, halfwidth katakana (U+FF66-U+FF9D) included.
unsigned int ToHiragana(unsigned int c);

} // namespace character_mapping

#endif
