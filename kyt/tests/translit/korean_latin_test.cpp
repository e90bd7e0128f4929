// Korean romanisations back into Hangul through the registry: names by
// Revised Romanization, McCune-Reischauer and BGN, the hyphen and
// apostrophe rules, and Revised Romanization of single syllables there and
// back.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "korean_fixtures.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

const unsigned kGeoPolitical = 0x50000;
const QD_Text_Domain kHangul = Domain(286, 26, 1999);

class KoreanFromLatin : public koreantest::WithKoreanData {
 protected:
  std::string Best(qd::kyt::Translator& translator, const qd_ustring& name,
                   unsigned entityType = 0) {
    qd::kyt::TranslatorResult* result = nullptr;
    if (translator.TranslateName(name.c_str(), entityType, 0, 1, &result) != 1) return "<none>";
    const std::string out = ToUtf8(qd_ustring(result->GetTranslatedName()));
    delete result;
    return out;
  }
};

TEST_F(KoreanFromLatin, Names) {
  struct Case {
    int scheme;
    unsigned options;
    const char* latin;
    const char* hangul;
  } cases[] = {
      {207, 391, "Bak Seoyeon", "박 서연"},
      {207, 391, "BAK SEOYEON", "박 서연"},
      {207, 391, "Gyeonggi-do", "경기도"},
      {207, 391, "han-gang", "한강"}, // the hyphen says where the syllable starts
      {207, 391, "hangang", "항앙"},  // without it, the longest spelling wins
      {207, 391, "Seoul", "서울"},
      {207, 391, "Jongno-gu", "종노구"},
      {207, 391, "Ppalgan Ssangmun", "빨간 쌍문"},
      {207, 391, "Bbeokkugi", "뻐꾸기"},
      {203, 391, "Pak Sŏyŏn", "박 서연"},
      {203, 391, "Han'gŭl", "한글"},
      {203, 391, "Han\u2019gŭl", "한글"}, // a right single quotation mark
      {203, 391, "Sŏ-yŏn", "서연"},       // the halves are read apart and joined
      {203, 391, "Ch'oe Pusan", "최 부산"},
      {203, 391, "Kimp'o", "김포"},
      {203, 391, "Taegu", "대구"},
      {1, 391, "Pak Sŏyŏn", "박 서연"},
      {1, 391 | 0x200, "Bak Seoyeon", "박 서연"},
      {1, 391 | 0x400, "Gyeonggi-do", "경기도"},
  };
  for (const Case& c : cases) {
    for (int language : {26, 11}) {
      auto translator = Create(Domain(215, language, c.scheme), kHangul);
      ASSERT_NE(translator, nullptr) << c.scheme;
      translator->SetOptions(c.options);
      EXPECT_EQ(Best(*translator, FromUtf8(c.latin)), c.hangul) << c.scheme << " " << c.latin;
    }
  }
}

// Every syllable with no final consonant or one of the seven that Revised
// Romanization writes (k n t l m p ng), as one token: romanised and read
// back, it is the same syllable.
TEST_F(KoreanFromLatin, RevisedRomanizationOfSyllablesThereAndBack) {
  auto forward = Create(kHangul, Domain(215, 26, 207));
  auto back = Create(Domain(215, 26, 207), kHangul);
  const int finals[] = {0, 1, 4, 7, 8, 16, 17, 21}; // none, ᆨ ᆫ ᆮ ᆯ ᆷ ᆸ ᆼ
  int checked = 0;
  for (int initial = 0; initial < 19; ++initial) {
    for (int vowel = 0; vowel < 21; ++vowel) {
      for (int final : finals) {
        const unsigned short syllable =
            static_cast<unsigned short>(0xAC00 + (initial * 21 + vowel) * 28 + final);
        const qd_ustring hangul(1, syllable);
        qd::kyt::TranslatorResult* result = nullptr;
        ASSERT_EQ(forward->TranslateName(hangul.c_str(), kGeoPolitical, 26, 1, &result), 1u);
        const qd_ustring latin(result->GetTranslatedName());
        delete result;
        EXPECT_EQ(Best(*back, latin), ToUtf8(hangul)) << ToUtf8(latin);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 19 * 21 * 8);
}

} // namespace
