// Fixtures of the Chinese script converter's tests: small lexicons and
// mapping dictionaries written to a scratch directory, converters over them,
// and (built once per program) the jieba lexicon with mapping dictionaries
// filled by opencc.
#ifndef QD_KYT_TEST_ZH_CONVERTER_FIXTURES_H
#define QD_KYT_TEST_ZH_CONVERTER_FIXTURES_H

#include "qd_chinese_script_converter.h"
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"
#include "zh_mapping_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace qdkyttest {

inline const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}
inline unsigned short* U(std::u16string& s) { return reinterpret_cast<unsigned short*>(&s[0]); }

// Points a view at a buffer (assignment would copy units instead).
inline void View(QD_Char16Buf& view, unsigned short* buffer, unsigned length) {
  view.buffer = buffer;
  view.length = length;
}

// A file in a scratch directory that lives until the program ends.
std::string ScratchFile(const std::string& name, const std::string& bytes);
// A system lexicon of the words (one noun sense each).
std::string LexiconFile(const std::string& name, const std::vector<std::u16string>& words);
std::string MappingFile(const std::string& name, const std::vector<qdtest::ZhMapping>& entries);

struct ConverterPaths {
  std::string segmentation;
  std::string simplified;
  std::string traditional;
};

// An option set, its coordinator and one converter on it.
struct ConverterRig {
  ConverterRig(QD_Q7Q_Level level, QD_Q7Q_Script source, QD_Q7Q_Script destination,
               const ConverterPaths& paths = {});
  QD_Q7Q_OptionSet set;
  std::unique_ptr<QD_Q7Q_Coordinator> coordinator;
  std::unique_ptr<QD_ChineseScriptConverter> converter;
};

struct Converted {
  int rc = 0;
  std::u16string text;
};
// ConvertBuffer into an output of `extra` units more than the input.
Converted ConvertWhole(QD_ChineseScriptConverter& converter, const std::u16string& text,
                       unsigned extra = 1);

struct StreamToken {
  int rc = 0;
  uint32_t start = 0, end = 0, type = 0, level = 0;
  std::u16string text, source;
};
// Every token of the stream over the text (NoMoreData on 3), up to 2 or an
// error, which ends the list as a token with that rc.
std::vector<StreamToken> Stream(QD_ChineseScriptConverter& converter, const std::u16string& text,
                                unsigned capacity = 256);

// The jieba lexicon (and, for traditional input, the one that also holds
// the s2t forms of its words) and the opencc-filled mapping dictionaries.
struct JiebaConverterData {
  ConverterPaths simplifiedInput;  // segmentation over the jieba words
  ConverterPaths traditionalInput; // segmentation over jieba words and their s2t forms
};
const JiebaConverterData& JiebaData();

} // namespace qdkyttest

#endif
