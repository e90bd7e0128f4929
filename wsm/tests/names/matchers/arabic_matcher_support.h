// Names for the Arabic matcher's tests: Arabic-script names through the
// Arabic parser, Latin ones through the Latin parser, and hand-built
// Arabic-script names whose components carry chosen attributes.
#ifndef QD_WSM_TESTS_ARABIC_MATCHER_SUPPORT_H
#define QD_WSM_TESTS_ARABIC_MATCHER_SUPPORT_H

#include "names/matchers/arabic_name_matcher.h"
#include "names/model/arabic_name_component.h"
#include "names/model/name_impl.h"
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/arabic_name_parser.h"
#include "support/utf8_of_utf16.h"

#include <memory>
#include <string>
#include <vector>

namespace qdtest_arabic {

inline qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

inline std::unique_ptr<QDNM::Name> Arabic(const std::u16string& text,
                                          QD_LanguageID_enum language = QD_LANGUAGE_ARABIC) {
  std::unique_ptr<QDNM::ArabicNameParser> parser(QDNM::ArabicNameParser::Create(language));
  return std::unique_ptr<QDNM::Name>(parser->Parse(U(text), 0x10000));
}

inline std::unique_ptr<QDNM::Name> Latin(const std::u16string& text,
                                         QD_LanguageID_enum language = QD_LANGUAGE_ARABIC) {
  std::unique_ptr<QDNM::NameParserImpl> parser(QDNM::AfghaniLatinNameParser::Create(language));
  return std::unique_ptr<QDNM::Name>(parser->Parse(U(text), 0x10000));
}

// One word of a hand-built name: its text and attributes.
struct Word {
  std::u16string text;
  std::vector<unsigned> attributes;
};

// Components without romanisation generators, so the spellings strategy
// finds nothing and only the sound strategy scores.
inline std::unique_ptr<QDNM::Name> Built(const std::vector<Word>& words,
                                         QD_ISO15924_Code_enum script = QD_ISO15924_Arab,
                                         QD_LanguageID_enum language = QD_LANGUAGE_ARABIC) {
  auto name = std::make_unique<QDNM::NameImpl>();
  std::vector<QDNM::NameComponent*> cs;
  for (const Word& w : words) {
    auto c = std::make_unique<QDNM::ArabicNameComponent>();
    c->SetString(U(w.text));
    c->SetNormalizedString(U(w.text));
    for (unsigned a : w.attributes) c->AddAttribute(a);
    c->ComputeShadowType();
    cs.push_back(c.release());
  }
  name->SetComponents(cs);
  name->SetScript(script);
  name->SetLanguage(language);
  return std::unique_ptr<QDNM::Name>(name.release());
}

struct Scores {
  double q = -1, r = -1;
};

inline Scores Score(QDNM::NameMatcherImpl& m, const QDNM::Name& query,
                    const QDNM::Name& reference) {
  Scores s;
  m.Match(query, reference, s.q, s.r);
  return s;
}

using qdtest::Utf8;

} // namespace qdtest_arabic

#endif
