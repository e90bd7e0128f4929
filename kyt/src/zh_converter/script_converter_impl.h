// The working part of QD_ChineseScriptConverter: the analyzer it owns, the
// dictionaries it borrows from the coordinator, the input cursor, the token
// area of 256 units and the truncation flag of the last step.
//
// Levels 2 and 3 convert each token by its type: a known word through the
// mapping dictionary of the source script (falling back to the table), an
// unknown or numeric word through the table, everything else copied. A
// dictionary variant is copied aligned with the source word: a control or
// separator unit of the source keeps its place and takes no variant unit.
#ifndef QD_KYT_ZH_SCRIPT_CONVERTER_IMPL_H
#define QD_KYT_ZH_SCRIPT_CONVERTER_IMPL_H

#include "qd_chinese_morphological_analyzer.h"
#include "qd_chinese_script_converter.h"
#include "zh_converter/mapping_dictionary.h"
#include "zh_converter/mapping_word_cache.h"

#include <cstdint>
#include <memory>

namespace qd::kyt::internal {

// Whether a unit of a source word keeps its place in the aligned copy of a
// variant (a control or a separator): by its character properties, and by
// the table the converter reads them from.
bool x_KeepsItsPlace(unsigned short unit);
bool x_KeepsItsPlaceFast(unsigned short unit);

class x_ChineseScriptConverter {
 public:
  static constexpr unsigned kTokenCapacity = 256;

  explicit x_ChineseScriptConverter(QD_Q7Q_Coordinator& coordinator);

  bool IsValid() const;
  int ConvertBuffer(const QD_Char16Buf& input, QD_Char16Buf& output);
  int ConvertToken(const QD_XMA_Result& token, QD_Q7Q_Result& result);
  void SetBuffer(const QD_Char16Buf& input);
  int NextToken(QD_Q7Q_Result& result);
  void NoMoreData();

  const QD_Q7Q_InstanceOptions& Options() const { return options_; }
  void SetOptions(const QD_Q7Q_InstanceOptions& options);

 private:
  bool ScriptsEqual() const { return options_.sourceScript == options_.destinationScript; }
  const QD_MappingDictionary* SourceDictionary() const;
  // 1 when the current scripts and level can be served (by a table, the
  // dictionary and, for the token stream, the analyzer), -3 for a level
  // outside 1 to 3, -1 otherwise.
  int Readiness(bool needsAnalyzer) const;

  int TokenLoop(const QD_Char16Buf& input, QD_Char16Buf& output);
  // NextToken once Readiness has said 1.
  int NextReadyToken(QD_Q7Q_Result& result);
  int NextCodePointToken(QD_Q7Q_Result& result);
  int NextAnalyzedToken(QD_Q7Q_Result& result);
  // Ends the analyzer's document and drops its remaining tokens.
  void FinishDocument();

  // The steps on the current token, writing into out; each returns the
  // level used and sets the truncation flag when out was too small.
  uint32_t ConvertByType(QD_Char16Buf& out);
  uint32_t ConvertWord(QD_Char16Buf& out);
  uint32_t TableConversion(QD_Char16Buf& out);
  uint32_t CopyUnchanged(QD_Char16Buf& out);
  void AlignedCopy(QD_Char16Buf& out, const QD_MappingDictionary::VariantView& variant);

  bool coordinatorValid_;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> analyzer_;
  const QD_MappingDictionary* simplified_;
  const QD_MappingDictionary* traditional_;
  const unsigned short* start_ = nullptr;
  const unsigned short* cursor_ = nullptr;
  const unsigned short* end_ = nullptr;
  const uint16_t* table_ = nullptr;
  // The current token: its text is the token's span of the input, which
  // keeps the separators that the analyzer leaves out of its own text.
  QD_XMA_Result token_;
  // The word looked up in the mapping dictionary: the analyzer's text.
  const unsigned short* key_ = nullptr;
  unsigned keyLength_ = 0;
  unsigned short tokenArea_[kTokenCapacity] = {};
  // Room for the analyzer's compound pattern, which the converter does not
  // use: without it every compound would come back as cut short.
  uint8_t patternArea_[255] = {};
  QD_Q7Q_InstanceOptions options_;
  // The mapping lookups of the words met so far.
  x_MappingWordCache wordCache_;
  bool truncated_ = false;
  // The analyzer has been given a buffer and not yet answered 2: its next
  // buffer would continue that document, not start a new one.
  bool documentOpen_ = false;
};

} // namespace qd::kyt::internal

#endif
