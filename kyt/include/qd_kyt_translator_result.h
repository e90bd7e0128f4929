// One translation handed to the caller: the translated name with its
// confidence, optionally an improved form of the input with its own
// confidence, and annotations over spans of the translated name.
//
// Spans are arrays of size_t offsets read in pairs (start, exclusive end,
// in UTF-16 units of the translated name); a count is a number of offsets.
// Array getters return the result's own arrays (valid until it changes or
// is deleted), null when the annotation was never set.
//
// The caller deletes each result through this interface; the storage is
// freed inside the translator library.
#ifndef QD_KYT_TRANSLATOR_RESULT_H
#define QD_KYT_TRANSLATOR_RESULT_H

#include "qd_kyt_export.h"
#include "qd_ustring.h"

#include <cstddef>

namespace qd {
namespace kyt {

// Linguistic information about one token of a translation.
struct QD_KYT_EXPORT TokenInfo {
  qd_ustring pos;           // part of speech
  unsigned opaqueFlags = 0; // defined by the language translator
  qd_ustring gloss;         // meaning in words
};

class QD_KYT_EXPORT TranslatorResult {
 public:
  // Overall confidences within 205000 units in the last place (as floats),
  // improvement confidences within 4, and equal names; annotations and
  // token records take no part.
  virtual bool operator==(const TranslatorResult& other) const = 0;
  // NUL-terminated texts, never null.
  virtual const unsigned short* GetImprovedName() const = 0;
  virtual const unsigned short* GetTranslatedName() const = 0;
  virtual double GetOverallConfidence() const = 0;
  virtual double GetImprovementConfidence() const = 0;
  virtual ~TranslatorResult();
  virtual const unsigned* GetLanguageOfOrigin() const = 0;
  virtual size_t GetNumIndices() const = 0;
  virtual size_t GetNumLangOfOriginIndices() const = 0;
  virtual const size_t* GetUnknownIndices() const = 0;
  virtual size_t GetNumTokInfo() const = 0;
  virtual const size_t* GetLanguageOfOriginIndices() const = 0;
  virtual const TokenInfo* GetTokInfo() const = 0;
  // One span over the whole current translated name.
  virtual void setLanguageOfOrigin(unsigned language) = 0;
  // Copies count / 2 ids and count offsets.
  virtual void setLanguageOfOrigin(const unsigned* languages, const size_t* offsets,
                                   size_t count) = 0;
  virtual void SetFieldTypes(const unsigned* types, const size_t* offsets, size_t count) = 0;
  virtual void setUnknownIndices(const size_t* offsets, size_t count) = 0;
  virtual void setTokInfo(const TokenInfo* records, size_t count) = 0;
  virtual const unsigned* GetFieldTypes() const = 0;
  virtual size_t GetNumFieldTypeIndices() const = 0;
  virtual const size_t* GetFieldTypeIndices() const = 0;

  // Results are allocated, and freed when deleted through this interface,
  // inside the library, whatever module the caller is in.
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete(void* block, std::size_t size);
  static void operator delete[](void* block, std::size_t size);

 protected:
  TranslatorResult() = default;
  TranslatorResult(const TranslatorResult&) = default;
  TranslatorResult& operator=(const TranslatorResult&) = default;
};

} // namespace kyt
} // namespace qd

#endif
