// Chinese script converters on one coordinator, each used by its own
// thread at once, at every level: every thread gets the single-threaded
// answers. Run under ThreadSanitizer by the CI.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qd_chinese_dictionary.h"
#include "qd_chinese_script_converter.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"
#include "zh_manpage_text.h"
#include "zh_mapping_builder.h"

namespace {

// One coordinator per conversion level serves a serial pass and then six threads, each with a
// converter of its own. The lexicon and both mapping dictionaries are built once, from the same
// word list, and reused for every level. This helper copies a zero-terminated array of 16-bit
// units into the string that the lexicon builder takes. Answers are gathered per thread and
// compared after the join with the serial ones for that level.
std::u16string SystemCopyright() {
  std::u16string text;
  for (const unsigned short* p = QD_ZhR7Dictionary::kSystemCopyright; *p; ++p) text.push_back(*p);
  return text;
}

// Works on a copy because the buffer type takes a non-const pointer. The output has room for twice
// the input plus one unit, so 4000 units get 8001, and is then cut to the length the converter
// reports.
std::u16string Convert(QD_ChineseScriptConverter& converter, const std::u16string& text) {
  std::u16string input = text;
  std::u16string out(text.size() * 2 + 1, u'\0');
  QD_Char16Buf in(reinterpret_cast<unsigned short*>(&input[0]), unsigned(input.size()));
  QD_Char16Buf output(reinterpret_cast<unsigned short*>(&out[0]), unsigned(out.size()));
  if (converter.ConvertBuffer(in, output) != 1) return u"<failed>";
  out.resize(output.length);
  return out;
}

TEST(ZhConverterThreads, ConvertersOnOneCoordinator) {
  // The words of jieba that the texts use most are enough to make the
  // analyzer and both dictionaries work.
  const std::vector<qdtest::ZhWord> jieba = qdtest::JiebaWords(qdtest::ReadJiebaDict());
  // The minimum keeps the end iterator inside the list when it holds fewer than 20000 words.
  std::vector<qdtest::ZhWord> lexicon(jieba.begin(),
                                      jieba.begin() + std::min<size_t>(jieba.size(), 20000));
  std::vector<std::u16string> words;
  for (const qdtest::ZhWord& w : lexicon) words.push_back(w.text);
  const qdtest::ZhMappingSet mappings = qdtest::OpenccMappings(words);
  qdtest::TempDir dir;
  const std::string seg = dir.write("seg.bin", qdtest::BuildZhLexicon(lexicon, SystemCopyright()));
  const std::string sc = dir.write("sc.bin", qdtest::BuildZhMappingDictionary(mappings.simplified));
  const std::string tc =
      dir.write("tc.bin", qdtest::BuildZhMappingDictionary(mappings.traditional));

  std::vector<std::u16string> texts = qdtest::ZhManPageTexts();
  ASSERT_FALSE(texts.empty()) << "install the Debian package 'manpages-zh'";
  // Both minimums make resize only shorten: without them a short list would gain empty texts and a
  // short text would be padded with zeros.
  texts.resize(std::min<size_t>(texts.size(), 8));
  for (std::u16string& t : texts) t.resize(std::min<size_t>(t.size(), 4000));

  for (QD_Q7Q_Level level :
       {QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    SCOPED_TRACE(level);
    QD_Q7Q_OptionSet set;
    set.SetConversionLevel(level);
    set.SetSegmentationDictionary(seg.c_str());
    set.SetSimplifiedConversionDictionary(sc.c_str());
    set.SetTraditionalConversionDictionary(tc.c_str());
    QD_Q7Q_Coordinator coordinator(set);
    ASSERT_TRUE(coordinator.IsValid());
    // Filled anew for each level, since the level can change the converted text.
    std::vector<std::u16string> serial;
    {
      QD_ChineseScriptConverter converter(coordinator);
      for (const std::u16string& t : texts) serial.push_back(Convert(converter, t));
    }
    constexpr int kThreads = 6;
    std::atomic<bool> go{false};
    std::vector<std::vector<std::u16string>> answers(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      // The index is captured by value because the loop goes on changing it while the threads run.
      threads.emplace_back([&, i] {
        QD_ChineseScriptConverter converter(coordinator);
        while (!go) std::this_thread::yield();
        // Each thread starts at a different text, so different texts are converted at the same
        // moment. With eight texts, thread 5 takes 5, 6, 7, 0 and so on.
        for (size_t k = 0; k < texts.size(); ++k)
          answers[i].push_back(Convert(converter, texts[(k + i) % texts.size()]));
      });
    }
    go = true;
    for (std::thread& t : threads) t.join();
    // The same rotation finds the serial answer: with eight texts, answer 4 of thread 5 belongs to
    // text (4 + 5) % 8 = 1.
    for (int i = 0; i < kThreads; ++i)
      for (size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(answers[i][k], serial[(k + i) % texts.size()]) << "thread " << i;
  }
}

} // namespace
