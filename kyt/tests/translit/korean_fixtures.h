// The Korean tests' fixture: an environment on a temporary root holding
// the Korean data (tests/support/korean_data_writer.h), and small helpers.
#ifndef KYT_TESTS_TRANSLIT_KOREAN_FIXTURES_H
#define KYT_TESTS_TRANSLIT_KOREAN_FIXTURES_H

#include <memory>
#include <string>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "korean_data_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"
#include "translit_fixtures.h"

namespace koreantest {

// Aliases for the writer's file names, so tests can name a data file through this header alone.
inline const char* const kSurnameFile = qdtest::kKoreanSurnameFile;
inline const char* const kOriginFile = qdtest::kKoreanOriginFile;
inline const char* const kModelFile = qdtest::kKoreanModelFile;

// Copies the units out before the UnicodeString is destroyed. Malformed UTF-8 comes out as U+FFFD,
// not as an error.
inline std::u16string ToU16(const std::string& utf8) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// NFD by ICU: the form in which the engine looks tokens up.
inline std::string ToUtf8Decomposed(const std::string& utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  std::string out;
  // toUTF8String appends to its argument, so out has to start empty.
  nfd->normalize(icu::UnicodeString::fromUTF8(utf8), status).toUTF8String(out);
  return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  qdtest::WriteFileUnder(path, "", bytes);
}
inline std::string DictionaryImage(const std::vector<std::u16string>& keys) {
  return qdtest::KoreanDictionaryImage(keys);
}
// The separate writers let a test put only part of the data on a root, where WriteAll puts all of
// it.
inline void WriteSurnames(const std::string& root) { qdtest::WriteKoreanSurnames(root); }
inline void WriteOrigins(const std::string& root) { qdtest::WriteKoreanOrigins(root); }
inline void WriteModel(const std::string& root) { qdtest::WriteKoreanModel(root); }
inline void WriteAll(const std::string& root) { qdtest::WriteKoreanData(root); }

// An open environment on a root holding all three files, with a factory.
class WithKoreanData : public testing::Test {
 protected:
  // The order matters: the data is on disk before the environment opens the root, and the factory
  // is made only once the environment exists.
  void SetUp() override {
    WriteAll(root_.path());
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  // The caller owns the translator. The pointer is null when the factory returns none, which tests
  // check before using it.
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target) {
    return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
  }

  // Members are destroyed in reverse order: the factory first, then the environment, and the
  // temporary directory last, so the root outlives everything opened on it. Keep this order when
  // adding members.
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

} // namespace koreantest

#endif
