// Names of a given length, for the language bindings, whose strings carry
// their length and may hold U+0000. Translator::TranslateName reads a name up
// to its first U+0000; TranslateCountedName gives a translator of this
// library the whole name (a transliteration keeps every unit, U+0000 as
// itself), and the lengths below measure a result's names whole. Other
// translators read the name up to its first U+0000.
#ifndef QD_KYT_COUNTED_NAMES_H
#define QD_KYT_COUNTED_NAMES_H

#include <cstddef>

#include "qd_kyt_export.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_result.h"

namespace qd {
namespace kyt {

// As the field form of Translator::TranslateName (fieldTypes and
// fieldTypeOffsets null for none), on `length` units of `name`.
QD_KYT_EXPORT unsigned TranslateCountedName(const Translator& translator,
                                            const unsigned short* name, size_t length,
                                            unsigned entityType, unsigned languageOfOrigin,
                                            unsigned capacity, TranslatorResult** results,
                                            const unsigned* fieldTypes,
                                            const size_t* fieldTypeOffsets, size_t offsetCount);

// The number of units of a result's translated and improved names.
QD_KYT_EXPORT size_t TranslatedNameLength(const TranslatorResult& result);
QD_KYT_EXPORT size_t ImprovedNameLength(const TranslatorResult& result);

} // namespace kyt
} // namespace qd

#endif
