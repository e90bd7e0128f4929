// The scheme translators register their factories from static
// initialisers of their own files. Calling this anchor from the factory
// handle keeps those files in every link, the static library's included.
#ifndef KYT_TRANSLIT_BUILTIN_SCHEMES_H
#define KYT_TRANSLIT_BUILTIN_SCHEMES_H

namespace qd {
namespace kyt {
namespace internal {

void LinkBuiltInSchemes();
// The anchor of the telegraph code file, called by LinkBuiltInSchemes.
void LinkTelegraphCodeSchemes();
// The anchor of the Latin chain translators' file.
void LinkLatinChainTranslators();
// The anchor of the Korean translators' file.
void LinkKoreanSchemes();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
