// What the Japanese name translator relies on from its neighbours, checked
// on their own: the Unicode library's string source and sink, its UTF-32
// to UTF-16 encoding converters and the kana-to-romaji transform with its
// Hepburn and Kunrei tables, put together as the translator puts them; and
// the registry's Korean "moct" translator for Han text.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "encoding_converter_sink.h"
#include "kana_to_romaji_transform.h"
#include "korean_data_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "process_runner.h"
#include "reference_program.h"
#include "temp_dir.h"
#include "text_encoding.h"
#include "zh_translator_fixtures.h"

namespace {

using zhtest::U16;
using zhtest::Utf8;

// The translator's pipeline: a 16-bit string source with an explicit end,
// the transform, a UTF-32 to UTF-16-bytes converter, and a converting sink
// that decodes the bytes into a 16-bit string sink.
template <class Transform>
qd_ustring ThroughPipeline(const qd_ustring& text, size_t end) {
  StringChar16Source source(text.data(), text.data() + end);
  Transform romaji(source, nullptr);
  CharEncodingConverter bytes(romaji, Char32Encoding::UTF32(), CharEncoding::UTF16());
  StringChar16Sink collected;
  CharEncodingConverterSink decoder(CharEncoding::UTF16(), Char16Encoding::UTF16(), collected);
  decoder.Put(bytes);
  decoder.Flush();
  // c_str is terminated even when the text holds no unit.
  EXPECT_EQ(collected.c_str()[collected.size()], 0);
  return qd_ustring(collected.c_str());
}

// The transform's flag picks the table, as the two fixed classes do.
qd_ustring WithFlag(const qd_ustring& text, bool hepburn) {
  StringChar16Source source(text.data(), text.data() + text.size());
  KanaToRomajiTransform romaji(source, nullptr, hepburn);
  StringChar16Sink collected;
  collected.Put(romaji);
  collected.Flush();
  return qd_ustring(collected.c_str());
}

// kakasi (-Ha -Ka, -rhepburn and -rkunrei) is the reference for names in
// both kana; non-kana text passes unchanged, an astral kanji as its pair.
TEST(JaUnicodeServices, KanaToRomajiThroughThePipelineAgreesWithKakasi) {
  const char* const kana[] = {"さとう",   "しんじ",     "ふじた", "きょうこ",    "シュウイチ",
                              "はっとり", "じゅんぺい", "チエコ", "せいいちろう"};
  std::string input;
  for (const char* k : kana) input += std::string(k) + "\n";
  for (bool hepburn : {true, false}) {
    std::string output;
    ASSERT_TRUE(qdtest::RunReference(
        {"kakasi", "-iutf8", "-outf8", "-Ha", "-Ka", hepburn ? "-rhepburn" : "-rkunrei"}, "kakasi",
        input, &output));
    const std::vector<std::string> lines = qdtest::OutputLines(output);
    ASSERT_EQ(lines.size(), std::size(kana));
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(kana[i]);
      const qd_ustring text = U16(kana[i]);
      EXPECT_EQ(Utf8(hepburn ? ThroughPipeline<KanaToHebonRomajiTransform>(text, text.size())
                             : ThroughPipeline<KanaToKunreiRomajiTransform>(text, text.size())),
                lines[i]);
      EXPECT_EQ(Utf8(WithFlag(text, hepburn)), lines[i]);
    }
  }
  for (const char* other : {"A・𠮷", ""}) {
    const qd_ustring text = U16(other);
    EXPECT_EQ(Utf8(ThroughPipeline<KanaToHebonRomajiTransform>(text, text.size())), other);
    EXPECT_EQ(Utf8(ThroughPipeline<KanaToKunreiRomajiTransform>(text, text.size())), other);
  }
  // The source stops at its end, not at a zero unit.
  const qd_ustring name = U16("さとうたろう");
  EXPECT_EQ(Utf8(ThroughPipeline<KanaToHebonRomajiTransform>(name, 3)), "satou");
}

// The Korean scheme 207 reads Han text as Korean, as one result.
TEST(JaUnicodeServices, KoreanMoctTranslatorReadsHan) {
  qdtest::TempDir root;
  qdtest::WriteKoreanData(root.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> moct(
      factory->CreateTranslator(zhtest::Domain(500, 26, 1999), zhtest::Domain(215, 11, 207)));
  ASSERT_NE(moct, nullptr);
  struct Case {
    const char* han;
    const char* latin;
  };
  for (const Case& c : {Case{"朴", "Bak"}, Case{"瑞", "Seo"}}) {
    qd::kyt::TranslatorResult* results[4] = {};
    const qd_ustring text = U16(c.han);
    ASSERT_EQ(moct->TranslateName(text.c_str(), 0x10000, 26, 4, results), 1u) << c.han;
    EXPECT_EQ(Utf8(qd_ustring(results[0]->GetTranslatedName())), c.latin);
    delete results[0];
  }
}

} // namespace
