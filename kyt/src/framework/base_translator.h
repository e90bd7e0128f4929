// The base of every translator: the domains and settings, an environment
// reference, the one translate-and-rank path and the text toolkit the
// language translators share.
//
// A language translator implements the language work (the vector form of
// TranslateName, and the field form when it uses field information); the
// public TranslateName tests the name against the source script, runs the
// language work, normalises the confidences when they sum to 1 or more,
// sorts stably by overall confidence and cuts at the minimum confidence and
// at the caller's capacity. The language work's results are owned by the
// vector it fills; ownership leaves it only there, when the public
// TranslateName releases a result into the caller's array, so a result
// that is not handed out, or that was made before an exception, is freed.
#ifndef KYT_FRAMEWORK_BASE_TRANSLATOR_H
#define KYT_FRAMEWORK_BASE_TRANSLATOR_H

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/environment_handle.h"
#include "framework/translator_options.h"
#include "framework/translator_result.h"
#include "qd_kyt_translator.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class BaseTranslator : public qd::kyt::Translator {
 public:
  static const unsigned short SPACE; // U+0020, for joining tokens

  unsigned TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                         unsigned capacity, qd::kyt::TranslatorResult** results) const override;
  unsigned TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                         unsigned capacity, qd::kyt::TranslatorResult** results,
                         const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                         size_t offsetCount) const override;
  // The shared path on a name of a given length: the script test on every
  // run between U+0000 units, the language work on the whole name where the
  // translator reads it whole (framework/whole_name_work.h) and up to its
  // first U+0000 elsewhere, then ranking and cuts. A name without U+0000
  // gives what TranslateName gives.
  unsigned TranslateCountedName(const qd_ustring& name, unsigned entityType,
                                unsigned languageOfOrigin, unsigned capacity,
                                qd::kyt::TranslatorResult** results, const unsigned* fieldTypes,
                                const size_t* fieldTypeOffsets, size_t offsetCount) const;
  QD_Text_Domain GetSourceDomain() const override { return source_; }
  QD_Text_Domain GetTargetDomain() const override { return target_; }
  unsigned GetOptions() const override { return options_; }
  bool SetOptions(unsigned options) override;
  double GetMinimumConfidence() const override { return minimumConfidence_; }
  void SetMinimumConfidence(double confidence) override { minimumConfidence_ = confidence; }
  double GetGmThreshold() const override { return gmThreshold_; }
  void SetGmThreshold(double threshold) override { gmThreshold_ = threshold; }
  ~BaseTranslator() override;

  // NFKD, then the logical order of Arabic marks for the source script.
  // The languages add their own steps: the Persian letter forms of Pushto,
  // Persian, Dari and Western Farsi are the Arabic-script translators'
  // (arabic/arabic_script_transliterator.h).
  virtual qd_ustring preTranslateProcess(const unsigned short* name) const;
  // Rebuilds every result: names in NFC and logical order, confidences,
  // unknown spans and token records kept, other annotations dropped.
  virtual void postTranslateProcess(std::vector<std::unique_ptr<TranslatorResult>>& results) const;

  // The language work: appends results, in its own order.
  virtual void TranslateName(const unsigned short* name, unsigned entityType,
                             unsigned languageOfOrigin, unsigned capacity,
                             std::vector<std::unique_ptr<TranslatorResult>>& results) const = 0;
  // With field information; by default the field information is ignored.
  virtual void TranslateName(const unsigned short* name, unsigned entityType,
                             unsigned languageOfOrigin, unsigned capacity,
                             std::vector<std::unique_ptr<TranslatorResult>>& results,
                             const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                             size_t offsetCount) const;

  // Unicode normalization forms D, KD and C.
  static qd_ustring decomposeD(qd_ustring text);
  static qd_ustring decomposeKD(qd_ustring text);
  static qd_ustring compose(qd_ustring text);
  // For Arabic script: a shadda after fatha, damma, kasra or sukun moves in
  // front of them (decomposition puts it behind). Other scripts: unchanged.
  static qd_ustring orderLogically(qd_ustring text, QD_ISO15924_Code_enum script);
  // The white space between tokens: tab, space, no-break space, the spaces
  // U+2000 to U+200A and the ideographic space.
  static bool IsTokenSeparator(unsigned short unit) {
    return unit == 0x0009 || unit == 0x0020 || unit == 0x00A0 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x3000;
  }
  // Appends the tokens between white space, and for each its start and
  // exclusive end offsets.
  static void WhitespaceTokenize(const qd_ustring& text, std::vector<qd_ustring>& tokens,
                                 std::vector<size_t>& offsets);

 protected:
  // Takes one environment reference: throws when no environment is active.
  BaseTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target);

 private:
  QD_Text_Domain source_;
  QD_Text_Domain target_;
  unsigned options_ = kDefaultOptions;
  double minimumConfidence_ = 0.0;
  double gmThreshold_ = 0.0;
  EnvironmentHandle environment_;
};

// Ranking order: higher overall confidence first.
struct ResultComparator {
  bool operator()(const std::unique_ptr<TranslatorResult>& a,
                  const std::unique_ptr<TranslatorResult>& b) const {
    return a->GetOverallConfidence() > b->GetOverallConfidence();
  }
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
