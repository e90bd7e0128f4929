// The Japanese name parser: the kana runs of a text, normalised to
// full-width katakana, become the components. KatakanaPrefix, from the same
// family, recognises Arabic name prefixes written in katakana.
#ifndef QD_WSM_NAMES_PARSERS_JAPANESE_NAME_PARSER_H
#define QD_WSM_NAMES_PARSERS_JAPANESE_NAME_PARSER_H

#include "names/parsers/name_parser_impl.h"

namespace QDNM {

class JapaneseNameParser : public NameParserImpl {
 public:
  static JapaneseNameParser* Create();
};

class x_JapaneseNameParser : public JapaneseNameParser {
 public:
  Name* Parse(const qd_ustring& text, unsigned entityType) override;
};

// U+3001..U+3094, U+30A1..U+30FE or U+FF65..U+FF9F: the half-width kana
// with their two sound marks, so that a mark stays in the run of its kana.
bool IsJapaneseUnit(unsigned short unit);
unsigned SkipJapanese(bool japanese, unsigned start, const unsigned short* text, unsigned length);
// The length of an Arabic name prefix in katakana at the start of the text
// (0 when none); split receives where its first element ends. Never reads
// at or beyond length.
unsigned KatakanaPrefix(const unsigned short* text, unsigned length, unsigned& split);
// The full-width form of one kana run: hiragana to katakana, half-width
// kana to full width, composed with a following voiced or semi-voiced
// mark where Unicode has the composed form; other marks are dropped.
qd_ustring NormalizeKanaRun(const qd_ustring& run);

} // namespace QDNM

#endif
