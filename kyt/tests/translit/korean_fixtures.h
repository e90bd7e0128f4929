// The Korean translators' data, built under a temporary root at the paths
// the translators read: the surname dictionary (the popular surname
// syllables and four two-syllable surnames), the origin dictionary (a few
// decomposed tokens) and a small Korean-to-English model that reads 존 as
// John or Jon and 메리 as Mary.
#ifndef KYT_TESTS_TRANSLIT_KOREAN_FIXTURES_H
#define KYT_TESTS_TRANSLIT_KOREAN_FIXTURES_H

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "hmm_model_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "rook7_writer.h"
#include "temp_dir.h"
#include "translit_fixtures.h"

namespace koreantest {

inline const char* const kSurnameFile = "/vxpnc/data/kyt/ref/segmentation/ko/Hang_ko_surnames_LE.bin";
inline const char* const kOriginFile = "/vxpnc/data/kyt/ref/latn_kor/kor_origin_LE.bin";
inline const char* const kModelDirectory = "/vxpnc/data/kyt/ref/kor_eng/";
inline const char* const kModelFile = "/vxpnc/data/kyt/ref/kor_eng/qd_kor_eng_model.txt";

inline std::u16string ToU16(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// NFD by ICU: the form in which the engine looks tokens up.
inline std::u16string Decomposed(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString s = nfd->normalize(icu::UnicodeString::fromUTF8(utf8), status);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

inline std::string ToUtf8Decomposed(const std::string& utf8) {
  const std::u16string d = Decomposed(utf8);
  std::string out;
  icu::UnicodeString(d.data(), static_cast<int32_t>(d.size())).toUTF8String(out);
  return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A compact dictionary of the keys with 2-byte values, as the Korean
// dictionaries are opened.
inline std::string DictionaryImage(const std::vector<std::u16string>& keys) {
  qdtest::Rook7Writer::Options options;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> entries;
  for (const std::u16string& key : keys) entries.push_back({key, qdtest::Rook7Value16(1)});
  writer.AddEntryPoint("main", entries);
  return writer.Build();
}

inline std::vector<std::string> Surnames() {
  return {"김", "이", "박", "정", "최", "조", "강", "윤", "장", "신", "한", "오",
          "서", "전", "권", "황", "송", "안", "임", "류", "홍", "양", "유", "고",
          "문", "손", "배", "백", "허", "노", "남", "심", "주", "하", "곽", "성",
          "차", "우", "나", "진", "민", "지", "엄", "변", "원", "방", "채", "천",
          "남궁", "선우", "제갈", "황보"};
}

inline void WriteSurnames(const std::string& root) {
  std::vector<std::u16string> keys;
  for (const std::string& s : Surnames()) keys.push_back(ToU16(s));
  WriteFile(root + kSurnameFile, DictionaryImage(keys));
}

// Known tokens, decomposed: 서울 and 부산.
inline void WriteOrigins(const std::string& root) {
  WriteFile(root + kOriginFile, DictionaryImage({Decomposed("서울"), Decomposed("부산")}));
}

// Each cloud emits one jamo through one emitting state (the same topology
// for all, as the garbage model needs): j ᄌ, o ᅩ, hn ᆫ, n ᆫ, m ᄆ, a ᅦ,
// r ᄅ, y ᅵ. Names john (preferred over jon) and mary.
inline qdtest::HmmModelDef KoreanEnglishModel() {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}};
  const char* const clouds[] = {"j", "o", "hn", "n", "m", "a", "r", "y"};
  const char16_t jamo[] = {0x110C, 0x1169, 0x11AB, 0x11AB, 0x1106, 0x1166, 0x1105, 0x1175};
  for (const char* symbol : clouds) m.clouds.push_back({symbol, 0, ""});
  m.observations = {"\u110C", "\u1169", "\u11AB", "\u1106", "\u1166", "\u1105", "\u1175"};
  for (size_t i = 0; i < 8; ++i) {
    const size_t c = i + 2;
    m.transitions[{c, 0, 1}] = 1.0;
    m.transitions[{c, 1, 2}] = 1.0;
    m.emissions[{c, 1, jamo[i]}] = 1.0;
  }
  m.paths = {{{0, 2}, 0.5}, {{2, 3}, 1.0}, {{3, 4}, 0.6}, {{3, 5}, 0.4}, {{4, 1}, 1.0},
             {{5, 1}, 1.0}, {{0, 6}, 0.5}, {{6, 7}, 1.0}, {{7, 8}, 1.0}, {{8, 9}, 1.0},
             {{9, 1}, 1.0}};
  m.names = {{{2, 3, 4}, {1, 1, 1, 0.6, 1}}, {{2, 3, 5}, {1, 1, 1, 0.3, 1}}, {{6, 7, 8, 9}, {}}};
  return m;
}

inline void WriteModel(const std::string& root) {
  const std::string directory = root + kModelDirectory;
  std::filesystem::create_directories(directory);
  const qdtest::HmmModelFiles files = qdtest::WriteHmmModel(KoreanEnglishModel(), directory);
  std::filesystem::rename(files.description, root + kModelFile);
}

inline void WriteAll(const std::string& root) {
  WriteSurnames(root);
  WriteOrigins(root);
  WriteModel(root);
}

// An open environment on a root holding all three files, with a factory.
class WithKoreanData : public testing::Test {
 protected:
  void SetUp() override {
    WriteAll(root_.path());
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target) {
    return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
  }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

} // namespace koreantest

#endif
