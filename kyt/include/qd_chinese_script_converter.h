// The Chinese script converter: UTF-16 Chinese text from simplified into
// traditional characters or back, at one of three levels. Level 1 maps each
// unit of U+4E00..U+9FFF through a fixed code-point table (every other unit,
// surrogates included, passes unchanged); levels 2 and 3 segment the text
// with the Chinese analyzer and replace each known word by the orthographic
// (2) or lexemic (3) variant of the mapping dictionary of the source script,
// falling back to the table.
//
// Three ways in: ConvertBuffer for a whole buffer; SetBuffer, NextToken
// (and NoMoreData when it answers 3) for a token stream; ConvertToken for a
// token the caller got from its own Chinese analyzer.
//
// Results: 1 done, 2 end of input (NextToken), 3 the analyzer wants the
// end-of-data signal, -2 output full or a token cut short, -3 a level other
// than 1 to 3, -51 bad buffers, and -1 when the converter cannot convert:
// it has no implementation (default constructor), its coordinator was
// invalid, or the table, analyzer or dictionary that the current scripts
// and level need is missing. A -1 call writes nothing.
//
// A converter keeps per-call state: one thread at a time. Converters on one
// coordinator share only read-only resources.
#ifndef QD_CHINESE_SCRIPT_CONVERTER_H
#define QD_CHINESE_SCRIPT_CONVERTER_H

#include "qd_char16buf.h"
#include "qd_kyt_export.h"
#include "qd_opts.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"
#include "qd_xma_result.h"

#include <cstdint>
#include <memory>

// Which step produced a converted token.
enum QD_Q7Q_LevelUsed : uint32_t {
  QD_Q7Q_USED_CODEPOINT = 1,
  QD_Q7Q_USED_ORTHOGRAPHIC = 2,
  QD_Q7Q_USED_LEXEMIC = 3,
  QD_Q7Q_USED_COPY = 4, // copied unchanged
};

// One converted token. The token buffer (capacity from the caller) receives
// the converted text, zero-terminated when room is left; the dictionary-form
// buffer (capacity from the caller, 0 for none) receives the source text
// when it fits, and hasDictionaryForm tells whether it did. Type and offsets
// describe the source token.
class QD_Q7Q_Result : public QD_XMA_Result {
 public:
  uint32_t conversionLevel = 0; // a QD_Q7Q_LevelUsed value
};

namespace qd::kyt::internal {
class x_ChineseScriptConverter;
}

class QD_KYT_EXPORT QD_ChineseScriptConverter : public QD_Validator {
 public:
  // No implementation: invalid, and every conversion answers -1.
  QD_ChineseScriptConverter();
  // On the coordinator's resources; the coordinator must outlive the converter.
  explicit QD_ChineseScriptConverter(QD_Q7Q_Coordinator& coordinator);
  ~QD_ChineseScriptConverter() override;
  QD_ChineseScriptConverter(const QD_ChineseScriptConverter&) = delete;
  QD_ChineseScriptConverter& operator=(const QD_ChineseScriptConverter&) = delete;

  // A code-point table serves the two scripts and, at levels 2 and 3, the
  // analyzer and the mapping dictionary of the source script exist.
  bool IsValid() const override;

  // The whole input into the output, whose length is its capacity on entry
  // (at least the input's length) and the units written on return. Level 1
  // ends the output with a zero, so a complete conversion needs one unit
  // more than the input; levels 2 and 3 write no zero but also stop with -2
  // when the output fills up. Equal scripts copy the input (result 1).
  virtual int ConvertBuffer(const QD_Char16Buf& input, QD_Char16Buf& output);
  // Converts a token of the caller's own Chinese analyzer (its text, length
  // and type) into result's text; 1 or -2. Type, offsets and source text of
  // the result are not filled.
  virtual int ConvertToken(const QD_XMA_Result& token, QD_Q7Q_Result& result);

  // Token stream over the caller's buffer, which must stay alive and unchanged.
  void SetBuffer(const QD_Char16Buf& input);
  // 1 a token, 2 end of input, 3 call NoMoreData, -2 the token's conversion
  // was cut to the result's capacity; other analyzer results pass unchanged.
  int NextToken(QD_Q7Q_Result& result);
  void NoMoreData();

  QD_Q7Q_Locale GetSourceLocale() const;
  QD_Q7Q_Script GetSourceScript() const;
  QD_Q7Q_Locale GetDestinationLocale() const;
  QD_Q7Q_Script GetDestinationScript() const;
  // Replaces all five options, the level included, and chooses the table
  // again; the analyzer and dictionaries stay as they were made.
  void SetOptions(QD_Q7Q_InstanceOptions options);

 private:
  std::unique_ptr<qd::kyt::internal::x_ChineseScriptConverter> impl_;
};

#endif
