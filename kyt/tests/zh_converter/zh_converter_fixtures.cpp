/*
 * Writes test lexicons and mapping dictionaries to one scratch directory, sets up a converter over
 * them, and runs it over a text in one call or token by token. The file helpers return paths,
 * which a ConverterPaths carries into ConverterRig. ConvertWhole and Stream then drive the rig's
 * converter and copy its results into plain structs, so a test can compare both ways of converting
 * the same text.
 */
#include "zh_converter/zh_converter_fixtures.h"

#include "qd_chinese_dictionary.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"

#include <set>

namespace qdkyttest {
namespace {

// All callers share this one directory, so different files need different names within a program.
qdtest::TempDir& Scratch() {
  static qdtest::TempDir dir;
  return dir;
}

std::u16string SystemCopyright() {
  std::u16string text;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) text.push_back(*p);
  return text;
}

} // namespace

std::string ScratchFile(const std::string& name, const std::string& bytes) {
  return Scratch().write(name, bytes);
}

std::string LexiconFile(const std::string& name, const std::vector<std::u16string>& words) {
  std::vector<qdtest::ZhWord> lexicon;
  for (const std::u16string& w : words) lexicon.push_back({w, {{0x1000, 0, 1, {}}}});
  return ScratchFile(name, qdtest::BuildZhLexicon(lexicon, SystemCopyright()));
}

std::string MappingFile(const std::string& name, const std::vector<qdtest::ZhMapping>& entries) {
  return ScratchFile(name, qdtest::BuildZhMappingDictionary(entries));
}

// The options must be set before the coordinator is built from them, and the coordinator must
// exist before the converter. The locale follows from the script: SC gives CN, anything else TW.
// An empty path leaves its dictionary option untouched.
ConverterRig::ConverterRig(QD_Q7Q_Level level, QD_Q7Q_Script source, QD_Q7Q_Script destination,
                           const ConverterPaths& paths) {
  set.SetConversionLevel(level);
  set.SetScriptOptions(source == QD_Q7Q_SCRIPT_SC ? QD_Q7Q_LOCALE_CN : QD_Q7Q_LOCALE_TW, source,
                       destination == QD_Q7Q_SCRIPT_SC ? QD_Q7Q_LOCALE_CN : QD_Q7Q_LOCALE_TW,
                       destination);
  if (!paths.segmentation.empty()) set.SetSegmentationDictionary(paths.segmentation.c_str());
  if (!paths.simplified.empty()) set.SetSimplifiedConversionDictionary(paths.simplified.c_str());
  if (!paths.traditional.empty()) set.SetTraditionalConversionDictionary(paths.traditional.c_str());
  coordinator = std::make_unique<QD_Q7Q_Coordinator>(set);
  converter = std::make_unique<QD_ChineseScriptConverter>(*coordinator);
}

Converted ConvertWhole(QD_ChineseScriptConverter& converter, const std::u16string& text,
                       unsigned extra) {
  // The input is copied because the buffer takes mutable units. With the default extra of 1, a
  // text of 4 units gets an output of 5, which leaves room for an equally long result and its
  // terminating zero.
  std::u16string input = text;
  std::u16string out(text.size() + extra, u'\0');
  QD_Char16Buf in(U(input), static_cast<unsigned>(input.size()));
  QD_Char16Buf output(U(out), static_cast<unsigned>(out.size()));
  Converted c;
  c.rc = converter.ConvertBuffer(in, output);
  // output.length now holds the units written rather than the capacity, so the partial text of a
  // conversion that stopped early is kept too.
  out.resize(output.length);
  c.text = out;
  return c;
}

std::vector<StreamToken> Stream(QD_ChineseScriptConverter& converter, const std::u16string& text,
                                unsigned capacity) {
  std::vector<StreamToken> tokens;
  converter.SetBuffer(
      QD_Char16Buf(const_cast<unsigned short*>(U(text)), static_cast<unsigned>(text.size())));
  std::vector<unsigned short> area(capacity), source(capacity);
  for (;;) {
    // The views are set anew each round, since the last token's length has replaced the capacity
    // in them.
    QD_Q7Q_Result r;
    qdkyttest::View(r.token, area.data(), capacity);
    qdkyttest::View(r.dictionaryForm, source.data(), capacity);
    const int rc = converter.NextToken(r);
    // After NoMoreData the same request is repeated, because the text held back until then still
    // has to come out as tokens.
    if (rc == 3) {
      converter.NoMoreData();
      continue;
    }
    if (rc == 2) break;
    StreamToken t;
    t.rc = rc;
    t.start = r.start;
    t.end = r.end;
    t.type = r.type;
    t.level = r.conversionLevel;
    t.text.assign(area.begin(), area.begin() + r.token.length);
    if (r.hasDictionaryForm)
      t.source.assign(source.begin(), source.begin() + r.dictionaryForm.length);
    tokens.push_back(t);
    if (rc != 1) break;
  }
  return tokens;
}

const JiebaConverterData& JiebaData() {
  static const JiebaConverterData data = [] {
    const std::vector<qdtest::ZhWord> jieba = qdtest::JiebaWords(qdtest::ReadJiebaDict());
    std::vector<std::u16string> words;
    for (const qdtest::ZhWord& w : jieba) words.push_back(w.text);
    const qdtest::ZhMappingSet mappings = qdtest::OpenccMappings(words);
    JiebaConverterData d;
    // Both directions use the same two mapping files; only the segmentation lexicon differs.
    d.simplifiedInput.simplified = d.traditionalInput.simplified =
        MappingFile("sc_mapping.bin", mappings.simplified);
    d.simplifiedInput.traditional = d.traditionalInput.traditional =
        MappingFile("tc_mapping.bin", mappings.traditional);
    d.simplifiedInput.segmentation =
        ScratchFile("zh_lex_jieba.bin", qdtest::BuildZhLexicon(jieba, SystemCopyright()));
    // The traditional lexicon: jieba's words and their s2t forms, a form
    // that equals a word of its own adding nothing.
    std::vector<qdtest::ZhWord> both = jieba;
    std::set<std::u16string> seen(words.begin(), words.end());
    // traditionalWords runs parallel to jieba, so index i pairs a form with the senses of its
    // word. When two words share a form, the first one's senses are taken.
    for (size_t i = 0; i < jieba.size(); ++i) {
      const std::u16string& form = mappings.traditionalWords[i];
      if (seen.insert(form).second) both.push_back({form, jieba[i].senses});
    }
    d.traditionalInput.segmentation =
        ScratchFile("zh_lex_jieba_tc.bin", qdtest::BuildZhLexicon(both, SystemCopyright()));
    return d;
  }();
  return data;
}

} // namespace qdkyttest
