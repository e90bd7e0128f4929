// The cache is an XML document read back by the name-list reader, which
// refuses the whole document when one value is wrong; a value is therefore
// refused when it is added, where the caller can still tell which one it
// was.
#include "names/database/cacheable_entity.h"

#include "qd_iso15924.h"
#include "qd_nm_exceptions.h"

#include <cstdio>
#include <string>

namespace QDNM {

namespace {

bool IsHigh(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(unsigned short unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The offset of the first unit XML 1.0 cannot carry, or -1.
long FirstUnwritable(const unsigned short* text) {
  for (long i = 0; text != nullptr && text[i] != 0; ++i) {
    const unsigned short unit = text[i];
    if (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') return i;
    if (unit == 0xFFFE || unit == 0xFFFF) return i;
    if (IsLow(unit)) return i; // one that follows a high surrogate is skipped below
    if (IsHigh(unit)) {
      if (!IsLow(text[i + 1])) return i;
      ++i;
    }
  }
  return -1;
}

[[noreturn]] void Refuse(const std::string& message) {
  throw NameMatchingDatabaseException(message.c_str());
}

void CheckScript(QD_ISO15924_Code_enum script, const unsigned short* text, const char* what,
                 const std::string& where) {
  if (QD_ISO15924_NumberToAlpha(script) == nullptr)
    Refuse(std::string(what) + " of " + where + " has script " +
           std::to_string(static_cast<int>(script)) + ", which has no ISO 15924 code.");
  if (!QD_ISO15924_IsStringInScript(text, script, nullptr))
    Refuse(std::string(what) + " of " + where + " has no character of its script " +
           QD_ISO15924_NumberToAlpha(script) + ".");
}

} // namespace

void CheckCacheableText(const unsigned short* text, const char* what) {
  const long at = FirstUnwritable(text);
  if (at < 0) return;
  char unit[8];
  std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(text[at]));
  Refuse(std::string("The ") + what + " holds U+" + unit + " at unit " + std::to_string(at) +
         ", which an XML document cannot carry.");
}

void CheckCacheableEntity(const Entity& entity) {
  CheckCacheableText(entity.UniqueID(), "entity id");
  CheckCacheableText(entity.AssociatedData(), "associated data");
  unsigned count = 0;
  const Name* const* names = entity.Names(count);
  for (unsigned i = 0; i < count; ++i) {
    if (names[i] == nullptr) continue;
    const Name& name = *names[i];
    const std::string where = "name " + std::to_string(i);
    CheckCacheableText(name.UniqueID(), (where + " id").c_str());
    CheckCacheableText(name.Text(), (where + " text").c_str());
    unsigned components = 0;
    const NameComponent* const* parts = name.Components(components);
    for (unsigned j = 0; j < components; ++j) {
      if (parts[j] != nullptr)
        CheckCacheableText(parts[j]->String(), (where + " component").c_str());
    }
    CheckScript(name.Script(), name.Text(), "The text", where);
    unsigned transliterations = 0;
    const NameTransliteration* const* list = name.Transliterations(transliterations);
    for (unsigned j = 0; j < transliterations; ++j) {
      if (list[j] == nullptr) continue;
      const NameTransliteration& t = *list[j];
      CheckCacheableText(t.Data(), (where + " transliteration").c_str());
      CheckScript(t.Script(), t.Data(), "A transliteration", where);
    }
  }
}

} // namespace QDNM
