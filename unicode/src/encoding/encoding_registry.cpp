/*
 * Holds the registries as function-local statics, so an encoding built during the start-up of
 * another source file finds its list already constructed.
 */
#include "encoding/encoding_registry.h"

namespace qd::unicode::internal::encoding_registry {

qd_vector<TextEncoding*>& AllEncodings() {
  static qd_vector<TextEncoding*> list;
  return list;
}
qd_vector<CharEncoding*>& AllCharEncodings() {
  static qd_vector<CharEncoding*> list;
  return list;
}
qd_vector<Char16Encoding*>& AllChar16Encodings() {
  static qd_vector<Char16Encoding*> list;
  return list;
}
qd_vector<Char32Encoding*>& AllChar32Encodings() {
  static qd_vector<Char32Encoding*> list;
  return list;
}

TextEncoding** BaseEncodings() {
  // A null slot means that no encoding with that base number is registered.
  static TextEncoding* slots[kBaseEncodingSlots] = {};
  return slots;
}

} // namespace qd::unicode::internal::encoding_registry
