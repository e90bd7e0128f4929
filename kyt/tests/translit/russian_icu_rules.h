// How the Russian BGN and ISO 9 schemes of this library differ from ICU's
// Russian-Latin/BGN and Cyrillic-Latin by design, as rules applied to both
// sides before they are compared (by the schemes' own tests and by the
// Russian name translator's); any other difference is a fault:
// - BGN: the soft sign is written U+0027 and the hard sign U+0022, as in the
//   BGN tables of this library; ICU writes the modifier primes U+02B9 and
//   U+02BA.
// - BGN: ICU separates letter pairs that could be read as one sound (тс,
//   шч, ыа, йа ...) with a middle dot U+00B7; the BGN tables write none.
// - ISO 9: the soft sign is written U+00B4 by the tables, U+02B9 by ICU.
// - ISO 9: э is è in ISO 9:1995 and in the tables, é in ICU.
// - Both: ICU writes the multi-letter forms of a capital in capitals when
//   another capital follows (ЩУКА is SHCHUKA, МХАТу MKHATu) and, in its BGN
//   rules, before э (Чэнду is CHendu); it marks a capital hard or soft sign
//   with a macron below. The tables know no word case, so such words are
//   compared in capitals and without that mark.
#ifndef KYT_TESTS_TRANSLIT_RUSSIAN_ICU_RULES_H
#define KYT_TESTS_TRANSLIT_RUSSIAN_ICU_RULES_H

#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "framework/base_translator.h"
#include "qd_ustring.h"

namespace russianicu {

inline qd_ustring Nfd(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString nfd = icu::Normalizer2::getNFDInstance(status)->normalize(text, status);
  return qd_ustring(reinterpret_cast<const unsigned short*>(nfd.getBuffer()),
                    static_cast<size_t>(nfd.length()));
}

inline icu::UnicodeString Icu(const qd_ustring& text) {
  return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                            static_cast<int32_t>(text.size()));
}

// A word with a capital followed by another capital or by э.
inline bool InCapitals(const qd_ustring& word) {
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (u_isupper(word[i]) && (u_isupper(word[i + 1]) || word[i + 1] == 0x044D)) return true;
  }
  return word.size() == 1 && u_isupper(word[0]);
}

// Each space-separated word of the translation in NFD; words whose source
// is in capitals in capitals and without the macron below.
inline qd_ustring ByWords(const qd_ustring& source, const qd_ustring& latin) {
  std::vector<qd_ustring> sourceWords, latinWords;
  std::vector<size_t> offsets;
  qd::kyt::internal::BaseTranslator::WhitespaceTokenize(source, sourceWords, offsets);
  qd::kyt::internal::BaseTranslator::WhitespaceTokenize(latin, latinWords, offsets);
  qd_ustring out;
  for (size_t i = 0; i < latinWords.size(); ++i) {
    qd_ustring word = latinWords[i];
    if (i < sourceWords.size() && InCapitals(sourceWords[i])) {
      qd_ustring upper;
      for (unsigned short unit : word) {
        if (unit != 0x0331) upper += static_cast<unsigned short>(u_toupper(unit));
      }
      word = upper;
    }
    if (i != 0) out += ' ';
    out += word;
  }
  return out;
}

inline qd_ustring Replace(qd_ustring text, unsigned short from, unsigned short to) {
  for (unsigned short& unit : text) {
    if (unit == from) unit = to;
  }
  return text;
}

inline qd_ustring Remove(qd_ustring text, unsigned short unit) {
  qd_ustring out;
  for (unsigned short u : text) {
    if (u != unit) out += u;
  }
  return out;
}

struct Scheme {
  int number;
  const char* icuId;
  qd_ustring (*ours)(qd_ustring);   // the rules applied to our output (in NFD)
  qd_ustring (*theirs)(qd_ustring); // the rules applied to ICU's (in NFD)
};

inline qd_ustring BgnOurs(qd_ustring t) { return Replace(Replace(t, 0x27, 0x02B9), 0x22, 0x02BA); }
inline qd_ustring BgnTheirs(qd_ustring t) { return Remove(t, 0x00B7); }
inline qd_ustring Iso9Ours(qd_ustring t) { return Replace(t, 0x00B4, 0x02B9); }
inline qd_ustring Iso9Theirs(qd_ustring t) {
  // é of э as the è of the tables
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i] == 0x0301 && (t[i - 1] == 'e' || t[i - 1] == 'E')) t[i] = 0x0300;
  }
  return t;
}

inline const Scheme kBgn = {1, "Russian-Latin/BGN", BgnOurs, BgnTheirs};
inline const Scheme kIso9 = {16, "Cyrillic-Latin", Iso9Ours, Iso9Theirs};

} // namespace russianicu

#endif
