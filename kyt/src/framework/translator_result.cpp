// Results: copies of the names and annotations, and equality by units in
// the last place (the confidences are compared as floats).
#include "framework/translator_result.h"

#include <new>

#include "qd_kyt_exceptions.h"
#include "qd_nm_util.h"

namespace qd {
namespace kyt {

// Holds one translation result: two names with their confidences, and optional arrays for
// languages, unknown offsets, tokens and field types. Setters copy the caller's arrays in, and
// getters give out pointers into the object, which end with it or when the matching setter runs
// again. The outer class supplies only its destructor and allocation operators here; the class of
// the same name in internal holds the data.
TranslatorResult::~TranslatorResult() = default;

// These forward to the global operators. Each new form must stay matched with its delete form, as
// a block from new[] may not go to plain delete.
void* TranslatorResult::operator new(std::size_t size) { return ::operator new(size); }
void* TranslatorResult::operator new[](std::size_t size) { return ::operator new[](size); }
void TranslatorResult::operator delete(void* block, std::size_t) { ::operator delete(block); }
void TranslatorResult::operator delete[](void* block, std::size_t) { ::operator delete[](block); }

namespace internal {

namespace {

const unsigned short kEmpty[1] = {0};

// A null name is stored as the empty string, since a string cannot be built from a null pointer.
qd_ustring Copy(const unsigned short* text) {
  return text != nullptr ? qd_ustring(text) : qd_ustring();
}

template <class T>
std::vector<T> CopyArray(const T* items, size_t count, const char* what) {
  // A zero count accepts a null array and gives an empty vector, which is how a setter clears its
  // field.
  if (count == 0) return {};
  if (items == nullptr) {
    throw TranslatorComputationException(
        (std::string("Null ") + what + " with a non-zero count.").c_str());
  }
  return std::vector<T>(items, items + count);
}

// An empty array is reported as null, whereas an empty name is reported as a terminated empty
// text.
template <class T>
const T* DataOrNull(const std::vector<T>& items) {
  return items.empty() ? nullptr : items.data();
}

} // namespace

TranslatorResult::TranslatorResult(const unsigned short* translatedName, double overallConfidence,
                                   const unsigned short* improvedName, double improvementConfidence)
    : translatedName_(Copy(translatedName)),
      overallConfidence_(overallConfidence),
      improvedName_(Copy(improvedName)),
      improvementConfidence_(improvementConfidence) {}

TranslatorResult::TranslatorResult(const qd_ustring& translatedName, double overallConfidence,
                                   const qd_ustring& improvedName, double improvementConfidence)
    : translatedName_(translatedName),
      overallConfidence_(overallConfidence),
      improvedName_(improvedName),
      improvementConfidence_(improvementConfidence) {}

TranslatorResult::~TranslatorResult() = default;

void* TranslatorResult::operator new(std::size_t size) { return ::operator new(size); }
void* TranslatorResult::operator new[](std::size_t size) { return ::operator new[](size); }
void TranslatorResult::operator delete(void* block, std::size_t) { ::operator delete(block); }
void TranslatorResult::operator delete[](void* block, std::size_t) { ::operator delete[](block); }

bool TranslatorResult::operator==(const qd::kyt::TranslatorResult& other) const {
  // The tolerance scales with the value. Between 0.5 and 1 one float step is 2^-24, so 205000
  // steps are about 0.012, and the 4 allowed for the improvement confidence are about 0.00000024.
  // Languages, tokens and the other arrays are not compared.
  if (!QDNM::AlmostEqual2sComplement(static_cast<float>(other.GetOverallConfidence()),
                                     static_cast<float>(overallConfidence_), 205000)) {
    return false;
  }
  if (!QDNM::AlmostEqual2sComplement(static_cast<float>(other.GetImprovementConfidence()),
                                     static_cast<float>(improvementConfidence_), 4)) {
    return false;
  }
  return translatedName_ == other.GetTranslatedName() && improvedName_ == other.GetImprovedName();
}

const unsigned short* TranslatorResult::GetImprovedName() const {
  return improvedName_.empty() ? kEmpty : improvedName_.c_str();
}

const unsigned short* TranslatorResult::GetTranslatedName() const {
  return translatedName_.empty() ? kEmpty : translatedName_.c_str();
}

const unsigned* TranslatorResult::GetLanguageOfOrigin() const { return DataOrNull(languages_); }
const size_t* TranslatorResult::GetUnknownIndices() const { return DataOrNull(unknownOffsets_); }
const size_t* TranslatorResult::GetLanguageOfOriginIndices() const {
  return DataOrNull(languageOffsets_);
}
const TokenInfo* TranslatorResult::GetTokInfo() const { return DataOrNull(tokens_); }
const unsigned* TranslatorResult::GetFieldTypes() const { return DataOrNull(fieldTypes_); }
const size_t* TranslatorResult::GetFieldTypeIndices() const {
  return DataOrNull(fieldTypeOffsets_);
}

void TranslatorResult::setLanguageOfOrigin(unsigned language) {
  languages_.assign(1, language);
  // The one language covers the whole translated name: for 5 UTF-16 units the offsets are 0 and 5.
  languageOffsets_ = {0, translatedName_.size()};
}

void TranslatorResult::setLanguageOfOrigin(const unsigned* languages, const size_t* offsets,
                                           size_t count) {
  // count is the number of offsets, two for each language, so 4 offsets go with 2 languages. Both
  // arrays are copied before either field changes, so an exception leaves the old pair intact.
  std::vector<unsigned> ids = CopyArray(languages, count / 2, "language array");
  languageOffsets_ = CopyArray(offsets, count, "offset array");
  languages_ = std::move(ids);
}

void TranslatorResult::SetFieldTypes(const unsigned* types, const size_t* offsets, size_t count) {
  // The same order as for the languages keeps types and offsets from ever coming from different
  // calls.
  std::vector<unsigned> copied = CopyArray(types, count / 2, "field-type array");
  fieldTypeOffsets_ = CopyArray(offsets, count, "offset array");
  fieldTypes_ = std::move(copied);
}

void TranslatorResult::setUnknownIndices(const size_t* offsets, size_t count) {
  unknownOffsets_ = CopyArray(offsets, count, "offset array");
}

void TranslatorResult::setTokInfo(const TokenInfo* records, size_t count) {
  tokens_ = CopyArray(records, count, "token array");
}

} // namespace internal
} // namespace kyt
} // namespace qd
