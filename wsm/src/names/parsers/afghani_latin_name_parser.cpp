/*
 * Cuts romanised text into words at hyphens and at units up to U+0020, and makes the words
 * components of a LatinName. Parse alternates two SkipLatin calls: one passes the separators, the
 * other finds the end of the word. A word of full stops alone adds no component but marks the one
 * before it. The name carries the Latin script and the language given to Create, whatever letters
 * the text holds.
 */
#include "names/parsers/afghani_latin_name_parser.h"

#include "names/model/latin_name.h"
#include "names/model/name_component.h"

#include <memory>
#include <vector>

namespace QDNM {
namespace {

const unsigned kAttrAbbreviation = 7;

bool IsWordUnit(unsigned short unit) { return unit > 0x20 && unit != 0x2D; }

bool IsFullStop(unsigned short unit) {
  return unit == 0x002E || unit == 0x3002 || unit == 0xFF0E || unit == 0xFF61;
}

// A word made of full stops alone (" . ") marks the word before it as an
// abbreviation; a word that only begins with one (".Smith") is a word.
bool IsOnlyFullStops(const unsigned short* text, unsigned from, unsigned end) {
  for (unsigned i = from; i < end; ++i)
    if (!IsFullStop(text[i])) return false;
  return from < end;
}

} // namespace

unsigned SkipLatin(bool word, unsigned from, const unsigned short* text, unsigned length) {
  while (from < length && IsWordUnit(text[from]) == word) ++from;
  return from < length ? from : length;
}

AfghaniLatinNameParser* AfghaniLatinNameParser::Create(QD_LanguageID_enum language) {
  return new x_AfghaniLatinNameParser(language);
}

AfghaniLatinNameParser* AfghaniLatinNameParser::Create() {
  return new x_AfghaniLatinNameParser(QD_LANGUAGE_PUSHTO);
}

Name* x_AfghaniLatinNameParser::Parse(const qd_ustring& text, unsigned /*entityType*/) {
  const unsigned short* t = text.c_str();
  const unsigned length = static_cast<unsigned>(text.size());
  std::vector<std::unique_ptr<NameComponentImpl>> owned;
  for (unsigned pos = SkipLatin(false, 0, t, length); pos < length;) {
    const unsigned end = SkipLatin(true, pos, t, length);
    if (IsOnlyFullStops(t, pos, end)) {
      // Full stops at the very start have no word before them and are dropped. In "J . Smith" the
      // lone stop marks J, while in "J. Smith" the stop belongs to the word "J." and marks
      // nothing.
      if (!owned.empty()) owned.back()->AddAttribute(kAttrAbbreviation);
    } else {
      auto c = std::make_unique<NameComponentImpl>();
      c->SetString(qd_ustring(t + pos, end - pos));
      owned.push_back(std::move(c));
    }
    pos = SkipLatin(false, end, t, length);
  }
  auto name = std::make_unique<LatinName>(text);
  std::vector<NameComponent*> handed;
  for (auto& c : owned) handed.push_back(c.release());
  name->SetComponents(handed);
  name->SetLanguage(language_);
  name->SetScript(QD_ISO15924_Latn);
  return name.release();
}

} // namespace QDNM
