// The one implementation of the public result interface. Every annotation
// array is owned, absent until its setter runs and replaced whole by each
// later call.
#ifndef KYT_FRAMEWORK_TRANSLATOR_RESULT_H
#define KYT_FRAMEWORK_TRANSLATOR_RESULT_H

#include <cstddef>
#include <vector>

#include "qd_kyt_translator_result.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

using qd::kyt::TokenInfo;

class TranslatorResult : public qd::kyt::TranslatorResult {
 public:
  // Null names give empty ones.
  TranslatorResult(const unsigned short* translatedName, double overallConfidence,
                   const unsigned short* improvedName, double improvementConfidence);
  // Names kept whole, U+0000 included.
  TranslatorResult(const qd_ustring& translatedName, double overallConfidence,
                   const qd_ustring& improvedName, double improvementConfidence);
  // Virtual, so deleting through the public interface runs this destructor and then the operator
  // delete below with this class's size.
  ~TranslatorResult() override;

  bool operator==(const qd::kyt::TranslatorResult& other) const override;
  const unsigned short* GetImprovedName() const override;
  const unsigned short* GetTranslatedName() const override;
  double GetOverallConfidence() const override { return overallConfidence_; }
  double GetImprovementConfidence() const override { return improvementConfidence_; }
  const unsigned* GetLanguageOfOrigin() const override;
  // Counts single offsets, not spans; postTranslateProcess reads exactly this many from
  // GetUnknownIndices.
  size_t GetNumIndices() const override { return unknownOffsets_.size(); }
  size_t GetNumLangOfOriginIndices() const override { return languageOffsets_.size(); }
  // postTranslateProcess tests this for null before reading, and then hands null with a count of 0
  // to the rebuilt result.
  const size_t* GetUnknownIndices() const override;
  size_t GetNumTokInfo() const override { return tokens_.size(); }
  const size_t* GetLanguageOfOriginIndices() const override;
  const TokenInfo* GetTokInfo() const override;
  void setLanguageOfOrigin(unsigned language) override;
  void setLanguageOfOrigin(const unsigned* languages, const size_t* offsets, size_t count) override;
  void SetFieldTypes(const unsigned* types, const size_t* offsets, size_t count) override;
  void setUnknownIndices(const size_t* offsets, size_t count) override;
  void setTokInfo(const TokenInfo* records, size_t count) override;
  const unsigned* GetFieldTypes() const override;
  size_t GetNumFieldTypeIndices() const override { return fieldTypeOffsets_.size(); }
  const size_t* GetFieldTypeIndices() const override;

  void SetOverallConfidence(double value) { overallConfidence_ = value; }
  // The whole string, including what follows an embedded U+0000, which a reader stopping at the
  // first zero unit would lose.
  const qd_ustring& TranslatedName() const { return translatedName_; }
  const qd_ustring& ImprovedName() const { return improvedName_; }

  // Plain new, and so make_unique, comes here, while the global placement and nothrow forms are
  // hidden for this class. Each form must stay paired with its delete below.
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete(void* block, std::size_t size);
  static void operator delete[](void* block, std::size_t size);

 private:
  // Has no setter: postTranslateProcess changes the names by building a new result and carrying
  // over confidences, unknown offsets and token records.
  qd_ustring translatedName_;
  double overallConfidence_;
  qd_ustring improvedName_;
  double improvementConfidence_;
  // Positions in translatedName_, in UTF-16 units, so a changed name needs new ones. For a,
  // U+0308, space, b, offset 3 becomes 2 once composition merges the first two units.
  std::vector<size_t> unknownOffsets_;
  std::vector<TokenInfo> tokens_;
  std::vector<unsigned> languages_;
  std::vector<size_t> languageOffsets_;
  std::vector<size_t> fieldTypeOffsets_;
  std::vector<unsigned> fieldTypes_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
