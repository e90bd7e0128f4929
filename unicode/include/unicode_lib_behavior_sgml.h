// A behaviour that writes characters missing from the output encoding as
// SGML numeric character references ("&#233;"): the reference is inserted as
// input, so the output encoding converts its characters in place of the
// character it could not represent. Every other problem is handled as by the
// base behaviour.
#ifndef QD_UNICODE_UNICODE_LIB_BEHAVIOR_SGML_H
#define QD_UNICODE_UNICODE_LIB_BEHAVIOR_SGML_H

#include "qd_unicode_export.h"
#include "unicode_lib_behavior.h"

class QD_UNICODE_EXPORT UnicodeLibBehaviorSGML : public UnicodeLibBehavior {
 public:
  UnicodeLibBehaviorSGML();
  UnicodeLibBehaviorSGML(const UnicodeLibBehaviorSGML& other);
  // Copies the other's settings (a null pointer gives the defaults).
  explicit UnicodeLibBehaviorSGML(const UnicodeLibBehavior* other);

  void HandleCharacterNotInRepertoire(Char16ToCharCharacterNotInRepertoire& problem) override;
  void HandleCharacterNotInRepertoire(Char32ToCharCharacterNotInRepertoire& problem) override;
  void HandleCharacterNotInRepertoire(Char32ToChar16CharacterNotInRepertoire& problem) override;
};

#endif
