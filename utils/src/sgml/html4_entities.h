// The character-reference table of the SGML entity transform.
#ifndef QD_SGML_HTML4_ENTITIES_H
#define QD_SGML_HTML4_ENTITIES_H

namespace qd_sgml {

struct Html4Entity {
  const char* name;    // ASCII
  unsigned short code; // every HTML 4.01 entity is one UTF-16 unit
};

// The whole table, for inspection.
const Html4Entity* Html4EntitiesBegin();
const Html4Entity* Html4EntitiesEnd();

// Exact, case-sensitive lookup; *code is set only when found.
bool FindHtml4Entity(const char* name, unsigned short* code);

} // namespace qd_sgml

#endif
