// Sixteen threads detect different texts through the Chinese, Japanese and
// Korean auto-detecting encodings at once, each many times over, and choose
// and decode exactly as one thread does. The texts are written by iconv.
// The first detections also load the tables of three table libraries from
// several threads at once.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "detection/cjk_detection_support.h"
#include "thread_stress.h"

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 40;

// The UTF-32 text in the given iconv charset; empty when iconv cannot.
std::string iconv_encode(const std::u32string& text, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string in;
  for (char32_t c : text)
    for (int shift = 0; shift < 32; shift += 8) in += static_cast<char>(c >> shift & 0xFF);
  std::string out(in.size() * 2 + 16, '\0');
  char* ip = &in[0];
  char* op = &out[0];
  size_t il = in.size(), ol = out.size();
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return "";
  out.resize(out.size() - ol);
  return out;
}

struct Text {
  CharEncoding& (*language)();
  std::string bytes;
  std::u32string original;
};

std::vector<Text> texts() {
  const std::u32string zh = U"编码自动检测：这段中文文本用于测试多线程下的选择是否与单线程一致。";
  const std::u32string tw = U"這段繁體中文文字用於測試多執行緒下的選擇是否一致。";
  const std::u32string ja = U"日本語の文章を自動的に判定します。漢字とひらがなとカタカナ。";
  const std::u32string ko = U"한국어 문장을 자동으로 판별합니다. 인코딩 검사를 여러 번 합니다.";
  const struct {
    CharEncoding& (*language)();
    const std::u32string& text;
    const char* charset;
  } sources[] = {
      {&CharEncoding::ChineseAutoDetect, zh, "GB2312"},
      {&CharEncoding::ChineseAutoDetect, zh, "GB18030"},
      {&CharEncoding::ChineseAutoDetect, tw, "BIG5"},
      {&CharEncoding::ChineseAutoDetect, zh, "UTF-8"},
      {&CharEncoding::ChineseAutoDetect, tw, "UTF-16"},
      {&CharEncoding::ChineseAutoDetect, U"plain ASCII text", "ASCII"},
      {&CharEncoding::JapaneseAutoDetect, ja, "CP932"},
      {&CharEncoding::JapaneseAutoDetect, ja, "EUC-JP"},
      {&CharEncoding::JapaneseAutoDetect, ja, "ISO-2022-JP"},
      {&CharEncoding::JapaneseAutoDetect, ja, "UTF-8"},
      {&CharEncoding::JapaneseAutoDetect, ja, "UTF-16"},
      {&CharEncoding::KoreanAutoDetect, ko, "EUC-KR"},
      {&CharEncoding::KoreanAutoDetect, ko, "CP949"},
      {&CharEncoding::KoreanAutoDetect, ko, "ISO-2022-KR"},
      {&CharEncoding::KoreanAutoDetect, ko, "UTF-8"},
      {&CharEncoding::KoreanAutoDetect, ko, "UTF-16"},
  };
  std::vector<Text> out;
  for (const auto& s : sources) {
    std::string bytes = iconv_encode(s.text, s.charset);
    EXPECT_FALSE(bytes.empty()) << s.charset;
    out.push_back({s.language, bytes, s.text});
  }
  return out;
}

// Windows of 7 bytes, so that each detection takes several scans.
std::vector<std::size_t> cuts(std::size_t size) {
  std::vector<std::size_t> c;
  for (std::size_t at = 7; at < size; at += 7) c.push_back(at);
  return c;
}

} // namespace

TEST(CJKDetectionThreads, SixteenThreadsChooseAsOneDoes) {
  cjk_test::LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  const std::vector<Text> all = texts();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads));
  std::vector<std::vector<cjk_test::Detection>> concurrent(kThreads);
  stress::run_together(kThreads, [&](int t) {
    const Text& text = all[static_cast<std::size_t>(t)];
    for (int round = 0; round < kRounds; ++round)
      concurrent[static_cast<std::size_t>(t)].push_back(
          cjk_test::Detect(text.language(), text.bytes, cuts(text.bytes.size()), false));
  });
  for (int t = 0; t < kThreads; ++t) {
    const Text& text = all[static_cast<std::size_t>(t)];
    cjk_test::Detection serial =
        cjk_test::Detect(text.language(), text.bytes, cuts(text.bytes.size()), false);
    ASSERT_NE(serial.chosen, nullptr) << t;
    // UTF-16 with its mark decodes without the mark.
    EXPECT_EQ(serial.decoded, std::vector<unsigned int>(text.original.begin(), text.original.end()))
        << t << " " << serial.chosen->Name();
    for (const cjk_test::Detection& d : concurrent[static_cast<std::size_t>(t)]) {
      EXPECT_EQ(d.chosen, serial.chosen) << t << " " << serial.chosen->Name();
      EXPECT_EQ(d.rating, serial.rating) << t;
      EXPECT_EQ(d.decoded, serial.decoded) << t;
    }
  }
}
