/*
 * Lets names and results carry U+0000 inside them by working with explicit lengths. Both
 * directions probe with dynamic_cast for the library's own class and use its counted strings. Any
 * other implementation of the public interface is served through zero-terminated text, where the
 * length ends at the first U+0000.
 */
#include "qd_kyt_counted_names.h"

#include "framework/base_translator.h"
#include "framework/translator_result.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {

unsigned TranslateCountedName(const Translator& translator, const unsigned short* name,
                              size_t length, unsigned entityType, unsigned languageOfOrigin,
                              unsigned capacity, TranslatorResult** results,
                              const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                              size_t offsetCount) {
  // Null with length 0 passes and becomes an empty name.
  if (name == nullptr && length != 0)
    throw TranslatorComputationException("TranslateCountedName: null name with a length.");
  const qd_ustring text = name != nullptr ? qd_ustring(name, length) : qd_ustring();
  if (const auto* base = dynamic_cast<const internal::BaseTranslator*>(&translator)) {
    return base->TranslateCountedName(text, entityType, languageOfOrigin, capacity, results,
                                      fieldTypes, fieldTypeOffsets, offsetCount);
  }
  // As on the shared path, the field form needs both arrays.
  if (fieldTypes != nullptr && fieldTypeOffsets != nullptr) {
    return translator.TranslateName(text.c_str(), entityType, languageOfOrigin, capacity, results,
                                    fieldTypes, fieldTypeOffsets, offsetCount);
  }
  return translator.TranslateName(text.c_str(), entityType, languageOfOrigin, capacity, results);
}

namespace {

// Counts up to the terminator; null counts as 0.
size_t Measured(const unsigned short* text) {
  return text != nullptr ? qd_us_char_traits::length(text) : 0;
}

} // namespace

// For a stored name of the units A, 0, B the size is 3, where Measured would stop at 1.
size_t TranslatedNameLength(const TranslatorResult& result) {
  if (const auto* own = dynamic_cast<const internal::TranslatorResult*>(&result))
    return own->TranslatedName().size();
  return Measured(result.GetTranslatedName());
}

size_t ImprovedNameLength(const TranslatorResult& result) {
  if (const auto* own = dynamic_cast<const internal::TranslatorResult*>(&result))
    return own->ImprovedName().size();
  return Measured(result.GetImprovedName());
}

} // namespace kyt
} // namespace qd
